#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
class Sprite;
class TextField;
class Touch;
class Event;
}  // namespace engine

/// The row of an item list: one item's picture, name, description, count, timer and price, with the one action panel
/// that its mode chooses. A tap on the panel's button goes to the list through the callbacks; the row only turns a
/// spinner on the pressed button while the list's request waits. Two special rows count the daily free energy and the
/// alliance's soul summons.
class ItemWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    /// Which action panel the row shows. The numbers are shared with the lists.
    enum class ButtonMode : int32_t {
        Plain = 0,
        Buy = 1,
        Use = 2,
        BuyAndUse = 3,
        Locked = 4,
        AllianceBuy = 5,
        Information = 6,
        AllianceBuyAndUse = 7,
        AllianceUse = 8,
        GiftBag = 9,
        UseMany = 10,
        Claim = 11,
    };

    /// What the list and the row share of one row.
    struct ItemInfo {
        ItemInfo(int32_t itemId, ButtonMode buttonMode) : id(itemId), mode(buttonMode) {}
        ItemInfo(int32_t itemId, ButtonMode buttonMode, int32_t key) : id(itemId), mode(buttonMode), itemKey(key) {}
        ItemInfo(int32_t itemId, int32_t shownPrice, ButtonMode buttonMode)
            : id(itemId), price(shownPrice), mode(buttonMode) {}

        /// kFreeEnergyId and kAllianceSoulId mark the special rows.
        int32_t id = 0;
        /// Below 0 the configured price shows.
        int32_t price = -1;
        ButtonMode mode = ButtonMode::Plain;
        /// The spinner shows: a request for this row waits.
        bool loading = false;
        /// The player's timed item that the row stands for; 0 for none.
        int32_t itemKey = 0;
    };

    static constexpr int32_t kFreeEnergyId = 88888888;
    static constexpr int32_t kAllianceSoulId = -100;

    static ItemWidget* create();

    /// Rebuilds the row from the info; the buttons of an item are lit or dimmed as `buttonsEnabled` says.
    void updateItem(const std::shared_ptr<ItemInfo>& info, bool buttonsEnabled);
    void updateItem(bool buttonsEnabled);
    /// The height that a row of this info needs.
    static int32_t getItemHeight(const ItemInfo& info);
    /// What the row needs beyond the plain row's layout; 0 without info.
    int32_t getItemOffsetHeight() const;
    void setButtonEnalbed(bool enabled);
    void setItemName(const std::string& name);
    void setItemPrice(int32_t price);
    void setItemCount(int32_t count);
    void setHasLoadingAnimation(bool loading);
    bool hasLoadingAnimation() const;
    /// Taken only while the gift mode is open.
    void setFavoriteEnabled(bool enabled);
    /// Whether the batch-use controls show.
    bool getPanelHdStatus() const;
    void showInfo();
    /// Handles a tap; says whether it was used.
    bool onClick(engine::Touch* touch);
    /// Passes a moving touch on to the batch-use slider.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void doUpdateFavorite();

    const std::shared_ptr<ItemInfo>& getInfo() const { return info_; }
    int32_t getUseCount() const { return useCount; }
    int32_t getUseAllCount() const { return useAllCount; }
    int32_t getOwnedCount() const { return ownedCount; }
    bool isExpired() const { return expired; }
    /// Chooses the batch-use count as the slider at this percentage would.
    void onSliderPercentChanged(int32_t percent);

    void update(float seconds) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}

    std::function<void(ItemWidget* row, int32_t itemId)> onBuyClicked = [](ItemWidget*, int32_t) {};
    std::function<void(ItemWidget* row, int32_t itemId, int32_t count)> onUseClicked = [](ItemWidget*, int32_t,
                                                                                          int32_t) {};
    std::function<void(ItemWidget* row, int32_t itemId)> onBuyAndUseClicked = [](ItemWidget*, int32_t) {};
    std::function<void(ItemWidget* row, int32_t itemId)> onGetReceiveClicked = [](ItemWidget*, int32_t) {};

    /// Set by the owner while it asks whether a moving touch belongs to this row.
    bool probeOnly = false;

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
    void tryUpdateItem();
    /// Loads the layout and the spinner the first time; false when the layout is missing.
    bool prepareLayout();
    void updateFreeEnergy();
    void updateAllianceSoul();
    void updatePicture(int32_t para1, int32_t para2, const std::string& icon, const std::string& numberIcon);
    void updateCountsAndTimer();
    void updatePanels();
    void buildBatchUse();
    void updateRewardItem();
    void updateExtraRow();
    void updateHeight();
    /// The panel of the mode's action, with its button; null when the row has none.
    engine::Widget* actionButton() const;
    bool clickAction(engine::Touch* touch);
    void spinOn(engine::Widget* button);
    void logAction(const std::string& action, int32_t count = 0, bool withCount = false) const;
    /// The time left of the timed item, in milliseconds of the server's clock; 0 when there is none.
    int64_t endTime() const;
    void showUseCount();
    /// The price that the alliance's shop asks for the row's item.
    int32_t alliancePrice() const;

    engine::Slider* slider_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    engine::TextField* numberField_ = nullptr;
    std::vector<engine::Widget*> rewardRows_;
    engine::Widget* equipmentRow_ = nullptr;
    engine::Widget* sendRow_ = nullptr;
    engine::Widget* soulRoot_ = nullptr;
    engine::Size panelSize_;
    /// The description's font as the layout gives it, before a long text shrinks it.
    float descriptionFont_ = 0;
    std::shared_ptr<ItemInfo> info_;
    engine::Sprite* spinner_ = nullptr;
    bool favoritesEnabled = false;
    int32_t useCount = 1;
    /// -2 when none may be used.
    int32_t useAllCount = 0;
    int32_t ownedCount = 0;
    bool expired = false;
};
