#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Button;
class ScrollView;
class Touch;
}  // namespace engine

/// The question before a core piece's timer starts: it lasts its duration from the moment it is worn.
class DressConfirmWindow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/forge_core_20_1";

    static DressConfirmWindow* create() { return createScreen<DressConfirmWindow>(); }

    bool init();
    void updateEffects(int32_t duration);
    bool isCloseClicked(engine::Touch* touch) const { return clicked("Button_close", touch); }
    bool isCancelClicked(engine::Touch* touch) const { return clicked("Button_red", touch); }
    bool isOkClicked(engine::Touch* touch) const { return clicked("Button_blue", touch); }

private:
    engine::Widget* layout = nullptr;
};

/// The lower half of the equipment places: the selected equipment's name and level, its buttons, and its effects,
/// as differences against the one worn at the place when another is selected. Every button hands the selected
/// equipment's id to its owner's callback.
class PlaceInfoBottomWidget : public UIWidget {
public:
    using EquipmentEffect = EquipmentEffectWidget::EquipmentEffect;
    using Callback = std::function<void(int32_t equipmentId)>;

    static constexpr char kLayout[] = "new/lords_new_09_1";
    static constexpr float kConfirmWindowY = 334;

    static PlaceInfoBottomWidget* create() { return createScreen<PlaceInfoBottomWidget>(); }
    ~PlaceInfoBottomWidget() override;

    bool init();
    void onExit() override;

    /// `positionIndex` is the place's index from 0 when the place opens, -1 when another cell is chosen.
    void updateEquipment(int32_t equipmentId, int32_t presetId, int32_t positionIndex);
    /// Redraws the selected equipment after its gems changed, in the form it was shown.
    void updateEquipment();
    bool onClick(engine::Touch* touch);

    std::vector<EquipmentEffect> getEffects(int32_t equipmentId) const;
    std::vector<EquipmentEffect> diffEffects(int32_t wornId, int32_t otherId) const;
    static EquipmentEffect diffEffect(const EquipmentEffect& worn, const EquipmentEffect& other);
    void updateEffects(const std::vector<EquipmentEffect>& groups);

    bool canEquip(int32_t equipmentId) const;
    bool isEquipped(int32_t equipmentId) const;
    bool hasGems(int32_t equipmentId) const;
    /// A place that opens compares with what it holds itself.
    void forgetWornEquipment() { wornId = 0; }
    void showConfirmWindow(int32_t duration);
    void hideConfirmWindow();

    Callback onEquip = [](int32_t) {};
    Callback onUnequip = [](int32_t) {};
    Callback onInstall = [](int32_t) {};
    Callback onViewGems = [](int32_t) {};
    engine::Button* tutorialEquipButton = nullptr;

    engine::Widget* getLayout() const { return layout; }
    engine::Widget* getEquipButton() const { return equipButton; }
    DressConfirmWindow* getConfirmWindow() const { return confirmWindow; }
    const std::vector<EquipmentEffectWidget*>& getEffectWidgets() const { return effectWidgets; }
    int32_t getWornId() const { return wornId; }
    int32_t getSelectedId() const { return selectedId; }
    bool isWorn() const { return equipped == 1; }

private:
    void clearEffectWidgets();
    void equipOrConfirm();
    void showHelp();

    DressConfirmWindow* confirmWindow = nullptr;
    engine::Widget* layout = nullptr;
    engine::Widget* equipButton = nullptr;
    engine::Widget* installButton = nullptr;
    engine::Widget* gemsButton = nullptr;
    engine::Widget* helpButton = nullptr;
    engine::ScrollView* effectScroll = nullptr;
    std::vector<EquipmentEffectWidget*> effectWidgets;
    int32_t equipped = 0;
    int32_t wornId = 0;
    int32_t selectedId = 0;
    int32_t presetId = 0;
};
