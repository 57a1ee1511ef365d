#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AvatarHallConfig;

/// The list of the lord's heads page: every head and every frame that the avatar hall has made available, four to a
/// row under their two titles, a lock on those the player does not own, and a mark on the chosen one of each.
class LordHeadsItemsLayer : public ScrollLayer {
public:
    static constexpr float kBottomInset = 245;
    /// Below the resource bar, the preview's room.
    static constexpr float kPreviewRoom = 150;
    static constexpr float kRowHeight = 110;
    static constexpr size_t kSlotsPerRow = 4;
    /// Before anything is chosen.
    static constexpr int32_t kNothingChosen = 2147483647;

    using SlotMap = std::map<int32_t, engine::Widget*>;

    static LordHeadsItemsLayer* create() { return createScreen<LordHeadsItemsLayer>(); }
    ~LordHeadsItemsLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Lists the heads and the frames anew and chooses the lord's current look.
    void updateHeads();
    void selectHead(int32_t number);
    /// Frame 0 is the default frame.
    void selectHeadBord(int32_t number);

    int32_t getSelectedHead() const { return selectedHead; }
    int32_t getSelectedFrame() const { return selectedFrame; }
    const SlotMap& getHeadPanels() const { return headPanels; }
    const SlotMap& getFramePanels() const { return framePanels; }
    const SlotMap& getLockedHeadPanels() const { return lockedHeadPanels; }
    const SlotMap& getLockedFramePanels() const { return lockedFramePanels; }
    const std::vector<engine::Widget*>& getHeadWidgets() const { return headWidgets; }

private:
    /// A title with the text of `key` whose top stands at `top`; gives its bottom.
    float addTitle(const std::string& key, float top);
    /// Rows of four slots for `count` entries from `top` down, the slots in use into `slots`; gives the rows' bottom.
    float addSlotRows(size_t count, std::vector<engine::Widget*>& slots, float top);
    /// A slot of a head or a frame; the lockable ones that the player does not own go to `locked`.
    void fillSlot(engine::Widget* slot, const AvatarHallConfig& row, bool frame, SlotMap& locked);
    void markChosen(const SlotMap& slots, int32_t chosen);

    SlotMap headPanels;
    SlotMap lockedHeadPanels;
    SlotMap lockedFramePanels;
    SlotMap framePanels;
    int32_t selectedHead = kNothingChosen;
    int32_t selectedFrame = 1000;
    std::vector<std::shared_ptr<AvatarHallConfig>> headConfigs;
    std::vector<std::shared_ptr<AvatarHallConfig>> frameConfigs;
    std::vector<engine::Widget*> headWidgets;
    std::vector<engine::Widget*> frameWidgets;
    std::vector<engine::Widget*> titles;
    std::vector<engine::Widget*> rows;
};

/// The lord's heads page: the chosen head in the chosen frame at the top, the list below, and the button that applies
/// the choice with a head-change item, bought first when the player has none.
class LordHeadsLayer : public TouchChainMiddleLayer {
public:
    static LordHeadsLayer* create() { return createScreen<LordHeadsLayer>(); }
    ~LordHeadsLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool init();

    /// Makes and fills the list, once.
    void updateHeads();
    void setPreViewHead(const std::string& name, bool animated);
    void setPreViewBorder(const std::string& name, bool animated);
    void closeSelf();
    void OnImageResDataUpdated(engine::Payload payload);

    LordHeadsItemsLayer* getItemsLayer() const { return itemsLayer; }
    engine::Widget* getPreviewPanel() const { return previewPanel; }
    engine::Widget* getConfirmButton() const { return confirmButton; }
    /// Runs just before a change is sent.
    void setOnChangeLordHead(std::function<void()> callback) { onChangeLordHead = std::move(callback); }

private:
    void confirm();
    /// The change is paid with one held item or, after the purchase confirmation, bought with it.
    void sendChange(int32_t headValue, bool custom);
    /// A locked slot hit offers its unlock item, or the offer or the store that sells it; false if none was hit.
    bool offerUnlock(engine::Touch* touch, const LordHeadsItemsLayer::SlotMap& locked, const char* keyPrefix);

    engine::Widget* previewPanel = nullptr;
    std::function<void()> onChangeLordHead = [] {};
    LordHeadsItemsLayer* itemsLayer = nullptr;
    engine::Widget* backgroundPanel = nullptr;
    engine::Widget* bodyPanel = nullptr;
    engine::Widget* confirmButton = nullptr;
};
