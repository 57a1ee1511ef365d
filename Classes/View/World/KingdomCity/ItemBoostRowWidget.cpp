/*
 * Fills one row of an item list, works out what its action button does, and carries a tap through
 * to a use or a purchase. updateCell sets the action from the count held; onClick counts again and
 * goes to buy or useHeld. A confirmed purchase is not sent from the dialog: it goes out as
 * kUiBuyAndUseBoost, the row whose itemId_ matches sends it, and for a Buy row kUiBoostStarted
 * then puts the other rows on hold. A row needs updateCell before it can react to a tap, since
 * actionButton_ is null until then.
 */
#include "Classes/View/World/KingdomCity/ItemBoostRowWidget.h"

#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"

namespace {

using game::ui::ItemRowAction;

// An item that the player has no record of counts as 0, so callers need no null check.
int32_t itemBoostRowHeldCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

// The two states in which Label_4 gets the real count; in other states updateCell writes 0 there
// or hides the label.
bool isHeld(ItemRowAction action) { return action == ItemRowAction::Use || action == ItemRowAction::AllianceUse; }

}  // namespace

// The rows that wait for a boost.

bool BoostWaitRow::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({game::ui::visibleSize().width, getLordNew05Height()});
    observe(this, note::kUiBoostStarted, &BoostWaitRow::onBoostStarted);
    // The rows dim their action while a boost starts; its answer or its 30 seconds give it back.
    observe(this, note::kUiBoostOk, &BoostWaitRow::onBoostEnded);
    observe(this, note::kUiBoostExpired, &BoostWaitRow::onBoostEnded);
    return true;
}

// The busy check makes a second call do nothing: the buying row comes here from onBuyAndUse and
// again when it hears its own kUiBoostStarted.
void BoostWaitRow::startRequest() {
    if (actionButton_ && !isBusy(actionButton_)) {
        showBusy(actionButton_, BusyNotifications{.reply = note::kUiBoostOk, .timeoutRelay = note::kUiBoostExpired});
    }
}

// Goes over the row's buttons rather than actionButton_ alone, because a row that is filled again
// may carry the mark on the button of its earlier state.
void BoostWaitRow::stopRequest() {
    for (engine::Widget* button : game::ui::itemRowButtons(ui_)) RequestingSprite::removeRequestingSprite(button);
}

// Gives back the brightness alone; startRequest has already handed the mark the same two
// notifications, as its reply and its timeoutRelay.
void BoostWaitRow::onBoostEnded(engine::Payload) {
    if (actionButton_) actionButton_->setBright(true);
}

// A row of an item list.

bool ItemBoostRowWidget::init() {
    if (!BoostWaitRow::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    observe(this, note::kUiBuyAndUseBoost, &ItemBoostRowWidget::onBuyAndUse);
    return true;
}

void ItemBoostRowWidget::initItem() {
    setContentSize({game::ui::visibleSize().width, getLordNew05Height()});
    // The layout is loaded on the first fill and kept; later fills reset what it shows.
    if (!ui_) {
        addWidget(this, ui_, kLayout);
        // The row is narrower than the list: it stands in the middle.
        if (ui_) ui_->setPositionX((getContentSize().width - ui_->getContentSize().width) / 2);
    }
    fill({Fill::hidden("Panel_hd"), Fill::hidden("Panel_29"), Fill::hidden("Label_6")});
    stopRequest();
    // Until updateCell picks a button again, the null makes onClick refuse taps and the boost
    // handlers do nothing. It stays null when the item has no config.
    actionButton_ = nullptr;
}

void ItemBoostRowWidget::updateCell(int32_t itemId, bool boostStarted, int32_t startedItemId) {
    itemId_ = itemId;
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc) return;
    initItem();
    fill({Fill::hidden("Panel_18"), Fill::hidden("Panel_19")});
    game::ui::hideItemRowActions(ui_);
    const auto item = ItemConfig::getItemConfig(itemId);
    if (!item) return;
    const int32_t count = itemBoostRowHeldCount(itemId);
    // The state is fixed here and stays until the next fill, even if the count held changes in
    // between.
    state_ = game::ui::itemRowAction(itemId, count != 0);
    actionButton_ = game::ui::showItemRowAction(ui_, *item, state_);
    if (actionButton_) {
        actionButton_->setBright(!boostStarted);
        // A row filled while a boost is starting joins the wait. If item 7 started it, the row of
        // item 9 is blocked too but its mark is hidden, while the row of item 7 shows it.
        if (boostStarted) {
            startRequest();
            if (itemId != startedItemId) RequestingSprite::hideRequestingSprite(actionButton_);
        }
    }
    game::ui::setImage(ui_, "Image_5", desc->getIconBg());
    show_item_num_icon(ui_, desc->getIconNum());
    if (state_ == ItemRowAction::GiftPack && !showsGiftPackCount()) {
        fill({Fill::hidden("Label_4")});
    } else {
        fill({Fill::text("Label_4", tr("140302", isHeld(state_) ? count : 0))});
    }
    fill({Fill::key("Label_32", desc->getName()), Fill::key("Label_7", desc->getDescription())});
}

bool ItemBoostRowWidget::onClick(engine::Touch* touch) {
    if (!ui_ || !actionButton_ || !ui_is_clicked(this, touch) || !ui_button_is_clicked(actionButton_, touch)) {
        return false;
    }
    // A tap on a waiting button is consumed without effect, so it can't send a second request.
    if (isBusy(actionButton_)) return true;
    const auto item = ItemConfig::getItemConfig(itemId_);
    if (!item) return false;
    if (!ItemDesc::getItemDesc(itemId_)) return true;
    logClick("itemBoost_click", std::to_string(itemId_));
    // Counted afresh, because the stock may have changed since updateCell. If the last one is gone
    // while state_ is still Use, buy falls to its default and sends nothing; if one has arrived
    // while state_ is Buy, it is used instead of bought.
    if (itemBoostRowHeldCount(itemId_) < 1) {
        buy(item);
    } else {
        useHeld(item);
    }
    return true;
}

void ItemBoostRowWidget::buy(const std::shared_ptr<ItemConfig>& item) {
    const int32_t id = item->getId();
    // Holds the id by value and not the row, so an answer that comes later doesn't depend on this
    // widget.
    const auto buyAndUse = [id] { notify(note::kUiBuyAndUseBoost, ValueMap{{"id", id}}); };
    switch (state_) {
        case ItemRowAction::Buy: game::ui::confirmItemPurchase(id, game::ui::ItemPrice::Gold, buyAndUse); break;
        case ItemRowAction::AllianceBuy:
            // Without the dialog the truncated price is checked here, 12.9 as 12, and the purchase
            // is announced at once if checkAllianceBuy agrees.
            if (confirmsLoyaltyPurchase()) {
                game::ui::confirmItemPurchase(id, game::ui::ItemPrice::Loyalty, buyAndUse);
            } else if (AllianceDataManager::getInstance()->checkAllianceBuy(
                           static_cast<int32_t>(std::trunc(item->getPriceAlliance())), true)) {
                buyAndUse();
            }
            break;
        case ItemRowAction::GiftPack: ItemController::getInstance()->openGiftPanel(id); break;
        default: break;
    }
}

void ItemBoostRowWidget::useHeld(const std::shared_ptr<ItemConfig>& item) { useNow(item); }

void ItemBoostRowWidget::useNow(const std::shared_ptr<ItemConfig>& item) {
    useThroughController(item, [](engine::Widget* pressed) {
        if (pressed) pressed->setBright(false);
    });
}

void ItemBoostRowWidget::useThroughController(const std::shared_ptr<ItemConfig>& item,
                                              std::function<void(engine::Widget*)> used) {
    // The yes may come after the row was refilled or removed. The copied id keeps the use on the
    // tapped item, and the weak reference gives null once the button is gone.
    const int32_t id = itemId_;
    const engine::Weak<engine::Widget> button(actionButton_);
    ItemController::getInstance()->useCityBuff(
        item,
        [id, button, used = std::move(used)] {
            UserManager::getInstance()->doUseItem(id, 1, true);
            used(button.get());
        },
        nullptr, true);
}

void ItemBoostRowWidget::onBuyAndUse(engine::Payload payload) {
    if (try_get_int_value(paramsOf(payload), "id") != itemId_) return;
    // A loyalty purchase leaves here with neither the mark nor kUiBoostStarted, so it doesn't put
    // the other rows on hold.
    if (state_ == ItemRowAction::AllianceBuy) {
        AllianceManager::getInstance()->doPurchaseItem(itemId_, 1, true);
        return;
    }
    // The mark first, so that it holds the purchase and ends on its refusal as on its answer.
    startRequest();
    if (state_ == ItemRowAction::Buy) UserManager::getInstance()->doBuyItem(itemId_, 1, true);
    notify(note::kUiBoostStarted, ValueMap{{"id", itemId_}});
}

void ItemBoostRowWidget::onBoostStarted(engine::Payload payload) {
    const ValueMap& started = paramsOf(payload);
    if (!containsKey(started, "id") || !actionButton_) return;
    // Every row waits for the bought item's use; only its own row shows the mark.
    startRequest();
    if (try_get_int_value(started, "id") != itemId_) RequestingSprite::hideRequestingSprite(actionButton_);
}
