#pragma once

#include <cstdint>
#include <limits>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Forward.h"

/// The full-screen detail of one owned equipment: its information panel with effects and gem sockets, and a bar to
/// decompose it or to get more gems. It also answers the sockets: a gem set in, taken out, or looked at.
class NewEquipmentInfoLayer;

class EquipmentLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kWindowLayout[] = "new/forge_new_14_1";
    static constexpr char kCommandBarLayout[] = "new/forge_new_30_1";
    static constexpr float kCommandBarY = 150;
    static constexpr int32_t kNoEquipment = std::numeric_limits<int32_t>::max();

    static EquipmentLayer* create() { return createScreen<EquipmentLayer>(); }
    ~EquipmentLayer() override;

    bool init();
    void updateEquipment(int32_t equipmentId);
    bool onClick(engine::Touch* touch) override;

    void showBreakItemWindow();
    void hideBreakItemWindow();
    bool onBreakItemWindowClicked(engine::Touch* touch);
    void showConfirmBreakItemWindow();
    void hideConfirmBreakItemWindow();
    bool onConfirmBreakItemWindowClicked(engine::Touch* touch);

    void onInlayClicked(int32_t socket);
    void onRemoveClicked(int32_t socket, int32_t gemId);
    void onGemClicked(int32_t gemId);
    bool hasInlaidSameTypeGem(int32_t gemId) const;

    void onEquipmentDataUpdated(engine::Payload payload);
    void onLanguageDownloaded(engine::Payload payload);

    int32_t getEquipmentId() const { return equipmentId; }
    engine::Widget* getBreakButton() const { return breakButton; }
    engine::Widget* getBreakWindow() const { return breakWindow; }
    engine::Widget* getConfirmBreakWindow() const { return confirmBreakWindow; }
    NewEquipmentInfoLayer* getInfoLayer() const { return infoLayer; }

private:
    /// Takes a decompose window from the pool the first time, and shows it over the dimmed screen.
    void showWindow(engine::Widget*& window, const char* textKey);
    void hideWindow(engine::Widget* window);
    /// Sends the decomposition and closes this screen and the hero's places.
    void decompose();
    /// The inlay of a chosen gem into the socket, unless the equipment holds one of its kind already.
    void inlay(int32_t socket, int32_t gemId);

    NewEquipmentInfoLayer* infoLayer = nullptr;
    engine::Widget* breakWindow = nullptr;
    engine::Widget* confirmBreakWindow = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* commandBar = nullptr;
    engine::Widget* breakButton = nullptr;
    engine::Widget* getGemButton = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    int32_t equipmentId = kNoEquipment;
};
