#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ItemActionRow.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class ItemConfig;

/// What the rows of "new/lords_new_05_1" that start a boost share: an action button that waits under the busy mark
/// while a boost starts, until its answer or its 30 seconds give it back.
class BoostWaitRow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/lords_new_05_1";

    /// Takes the list's width and the layout's height, and follows the boost's start and end.
    bool init();
    /// Puts the mark on the action button, unless it is waiting already.
    void startRequest();
    /// Takes the mark off every action button of the row.
    void stopRequest();
    /// A boost started from some row of the list.
    virtual void onBoostStarted(engine::Payload payload) = 0;
    void onBoostEnded(engine::Payload payload);

    engine::Widget* getActionButton() const { return actionButton_; }

protected:
    engine::Widget* actionButton_ = nullptr;
};

/// A row of an item list that boosts something: an item that the player holds is used, one of the store is bought
/// with gems or alliance loyalty and used at once, and a purchasable one opens its gift pack. Its states are the
/// action panels of its layout; what a use does first is the list's own.
class ItemBoostRowWidget : public BoostWaitRow {
public:
    bool init();
    void updateCell(int32_t itemId, bool boostStarted, int32_t startedItemId);
    void initItem();
    bool onClick(engine::Touch* touch);
    void onBoostStarted(engine::Payload payload) override;
    /// The purchase that a row's confirmation announced: only the row of that item buys it.
    void onBuyAndUse(engine::Payload payload);

    int32_t getItemId() const { return itemId_; }
    /// The action that the row offers, with the panel of its layout.
    game::ui::ItemRowAction getState() const { return state_; }

protected:
    /// Whether a row that offers its item's gift pack shows the count held, which is none.
    virtual bool showsGiftPackCount() const { return true; }
    /// Whether a purchase with alliance loyalty is confirmed first; without, a covered price buys at once.
    virtual bool confirmsLoyaltyPurchase() const { return true; }
    /// The held item is used, after what the list must check first.
    virtual void useHeld(const std::shared_ptr<ItemConfig>& item);
    /// Uses the item through the item controller, whose yes sends the use and dims the button.
    void useNow(const std::shared_ptr<ItemConfig>& item);
    /// The same, whose yes sends the use and then hands `used` the action button, null once it is gone.
    void useThroughController(const std::shared_ptr<ItemConfig>& item, std::function<void(engine::Widget*)> used);
    /// An item that the player lacks: its price is checked and confirmed (a loyalty price only where the list
    /// confirms one), and the yes announces the purchase (kUiBuyAndUseBoost); a gift-pack item opens its gift pack.
    void buy(const std::shared_ptr<ItemConfig>& item);

    int32_t itemId_ = 0;
    game::ui::ItemRowAction state_ = game::ui::ItemRowAction::None;
};
