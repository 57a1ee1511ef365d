/*
 * Settles on one way to get or use an item and carries it out when the action button is tapped.
 * `showBuffWindow` stores what the caller asked for, and `initWindow` weighs the count owned
 * against the count required and sets `mode` and `actionButton`, which `onClick` and `act` read
 * later. Requests go out through `wait`, which has their outcome relayed as one of two
 * notifications of the dialog's own. `init` observes both: one closes the window, the other clears
 * `requested`. A caller's callback takes the place of the request, though not of opening a gift
 * bag.
 */
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"

#include <utility>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

/// The camera of the scene's interface, when it has one of its own, and the default one.
constexpr uint16_t kUICameraMask = 16;
constexpr uint16_t kDefaultCameraMask = 1;
/// Whatever the flow needs, the dialog buys or uses one at a time.
constexpr int32_t kOne = 1;
/// Posted by the wait of the dialog's request when the server refused it.
constexpr char kBuyItemConfirmRefused[] = "ui_buy_item_confirm_refused";
/// The request's own answer came: the purchase or use is done. A change of the bag alone may be another request's.
constexpr char kBuyItemConfirmDone[] = "ui_buy_item_confirm_done";

}  // namespace

void BuyItemConfirmDialog::showWindow(int32_t itemId, Callback callback, int32_t count, const std::string& message) {
    if (BuyItemConfirmDialog* dialog = getPopupLayer())
        dialog->showBuffWindow(itemId, std::move(callback), count, message);
}

BuyItemConfirmDialog* BuyItemConfirmDialog::getPopupLayer() {
    return popupOf<BuyItemConfirmDialog>(ScreenId::BuyItemConfirmDialog);
}

void BuyItemConfirmDialog::closeLayer() { closeInScene(ScreenId::BuyItemConfirmDialog); }

// True when the item's config has a use-pop value of exactly 1; an item without a config counts as
// not usable. The answer decides both whether an owned item gets the use offer and whether a store
// offer becomes buy-and-use.
bool BuyItemConfirmDialog::isCanUseDirectly(int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    return config && config->getUsePop() == 1;
}

bool BuyItemConfirmDialog::init() {
    if (!initFrame()) return false;
    observe(this, kBuyItemConfirmDone, &BuyItemConfirmDialog::onItemListUpdated);
    // A refusal leaves the window open and drops the flag, so that a done notification arriving
    // afterwards doesn't close it.
    observe(this, kBuyItemConfirmRefused, [this](engine::Payload) { requested = false; });
    return true;
}

// The item, count and text must be stored before `initWindow`, which reads all three. The callback
// can follow, since it is first looked at when the action button is tapped.
void BuyItemConfirmDialog::showBuffWindow(int32_t item, Callback action, int32_t count, const std::string& text) {
    itemId = item;
    requiredCount = count;
    message = text;
    initWindow();
    callback = std::move(action);
}

void BuyItemConfirmDialog::initWindow() {
    // The window survives from one show to the next, so the camera is set just once, on the call
    // that finds no `ui_` yet.
    const bool first = !ui_;
    if (!loadWindow(kLayout, kHeightShare)) return;
    if (first) {
        const MainScene* scene = UIManager::getInstance()->getMainScene();
        const uint16_t camera = scene && scene->isUseUICamera() ? kUICameraMask : kDefaultCameraMask;
        ui_->setCameraMask(camera, true);
        if (mask_) mask_->setCameraMask(camera, true);
    }
    // The panel to show comes last in the list because the same list has just hidden it. Panel_3
    // is the form without a message, Panel_4 the one with it.
    fill({Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4"),
          Fill::shown(message.empty() ? "Panel_3" : "Panel_4")});
    engine::Widget* panel = child(message.empty() ? "Panel_3" : "Panel_4");
    const auto held = GameUser::getInstance()->getItem(itemId);
    // An item with no entry in the bag counts as zero owned.
    const int32_t owned = held ? held->getCount() : 0;

    const auto config = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    // Without a config, a description or the panel there is nothing to offer; the window stays up
    // without a new offer being chosen.
    if (!config || !desc || !panel) return;
    // Kept for the coin check in `act`, which runs at the tap, long after this config has gone out
    // of scope.
    price = config->getPrice();
    // A caller names the line by its text key ("A10002" for the lord quests' renewal); a finished text stays as it is.
    if (!message.empty()) fill(panel, {Fill::key("Label_99", message)});
    fill(panel, {Fill::hidden("Button_y"), Fill::text("Label_30", tr(desc->getDescription())),
                 Fill::text("Label_31", tr("140302", owned)), Fill::image("Image_33", desc->getIconBg())});
    LanguageDownloaderNode::setText(panel, "Label_29", std::as_const(*desc).getName(), "");
    show_item_num_icon(panel, desc->getIconNum());

    // With 3 owned and 5 required the item is lacking; with 5 owned it is not. The first test
    // covers a required count of 0, where an empty bag must still lead to a purchase and not to a
    // use.
    const bool lacking = owned < 1 || owned < requiredCount;
    fill(panel, {Fill::hidden("Panel_24"), Fill::hidden("Panel_25"), Fill::hidden("Panel_26")});
    // The order of the branches is the order of preference: a gift bag beats the normal store,
    // which beats the alliance store. Use is offered only when enough are owned. An item that fits
    // no branch leaves all three offer panels hidden.
    if (lacking && UserDataManager::getInstance()->isPurchaseItem(itemId)) {
        mode = kGiftBag;
        actionButton = ui_get_child_button(panel, "Button_y");
        fill(panel, {Fill::key("Button_y", "B100197"), Fill::key("Label_4", "200713")});
    } else if (lacking && ItemController::isNormalStoreItem(config)) {
        // The currency's picture follows the item's gold type, with the gold icon standing in when
        // that type has no tier config.
        const auto tier = ResourceTierConfig::getResourceTierConfig(config->getTypeGold());
        offerFromStore("Panel_25", kBuy, kBuyAndUse, config->getPrice(), tier ? tier->getIcon() : "gold_icon");
    } else if (lacking && ItemController::isAllianceStoreItem(config)) {
        offerFromStore("Panel_26", kAllianceBuy, kAllianceBuyAndUse, config->getPriceAlliance(), "loyalty_icon");
    } else if (!lacking && isCanUseDirectly(itemId)) {
        mode = kUse;
        engine::Widget* use = ui_get_child_widget(panel, "Panel_24");
        actionButton = ui_get_child_button(use, "Button_3");
        fill(panel, {Fill::key("Label_4", "B100020"), Fill::shown("Panel_24")});
        if (use) fill(use, {Fill::key("Button_3", "B100020")});
    }
}

// Turns a pair of modes into the one that applies. For the normal store, an item usable directly
// gets `kBuyAndUse` and the caption B100181, another gets `kBuy` and 200713. If the store's panel
// is missing, `mode` and `actionButton` stay untouched.
void BuyItemConfirmDialog::offerFromStore(const char* store, Mode buy, Mode buyAndUse, double cost,
                                          const std::string& currency) {
    engine::Widget* panel = child(message.empty() ? "Panel_3" : "Panel_4");
    engine::Widget* offer = ui_get_child_widget(panel, store);
    if (!offer) return;
    const bool direct = isCanUseDirectly(itemId);
    const char* caption = direct ? "B100181" : "200713";
    mode = direct ? buyAndUse : buy;
    actionButton = ui_get_child_button(offer, "Button_3");
    fill(panel, {Fill::shown(store), Fill::key("Label_4", caption)});
    // The button's own text is emptied because the price, the currency's picture and the caption
    // are separate widgets on the offer panel.
    fill(offer, {Fill::text("Button_3", ""), Fill::text("Label_30", toThousandSeparatorString(cost)),
                 Fill::image("Image_33", currency), Fill::key("Label_29", caption)});
}

bool BuyItemConfirmDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // Asks which panel is visible instead of testing `message` again, so taps are matched against
    // what the player sees.
    engine::Widget* panel = ui_is_visible(ui_, "Panel_3")   ? child("Panel_3")
                            : ui_is_visible(ui_, "Panel_4") ? child("Panel_4")
                                                            : nullptr;
    if (!panel) return false;
    if (actionButton && ui_button_is_clicked(actionButton, touch)) {
        // The gift bag is tested before the callback, so it opens even when the caller supplied
        // one.
        if (mode == kGiftBag) {
            openGiftBag();
        } else if (callback) {
            // The flow goes on once this tap is over, as the dialog closes.
            queueMainSceneAction([run = callback](MainScene&) { run(); });
            closeLayer();
        } else {
            act();
        }
        return true;
    }
    if (onClicks(panel, touch, {{"Button_31", "", [] { closeLayer(); }}})) return true;
    // A tap outside the panel is reported as handled but does not close the window; one inside the
    // panel that hits neither button is reported as not handled.
    return !ui_is_clicked(panel, touch);
}

void BuyItemConfirmDialog::act() {
    // The lambdas below capture this copy by value, so a request that is sent later still names
    // the item it was made for.
    const int32_t item = itemId;
    switch (mode) {
        case kAllianceBuy:
            return wait(note::kUiPurchaseAllianceItemOk, note::kLogicErrorMessage,
                        [item] { AllianceManager::getInstance()->doPurchaseItem(item, kOne, false); });
        case kAllianceBuyAndUse: {
            const auto buyAndUse = [item] { AllianceManager::getInstance()->doPurchaseItem(item, kOne, true); };
            const auto config = ItemConfig::getItemConfig(item);
            // With the function closed, or without a config to take the price from, the request
            // goes out at once. Otherwise the player first confirms the loyalty price, and the
            // same request is sent from the confirmation.
            if (!FunctionDesc::isOpen("more_option_loyalty") || !config) {
                return wait(note::kUiPurchaseAllianceItemOk, note::kLogicErrorMessage, buyAndUse);
            }
            // The confirmation answers later, so its callback carries its own reference to the
            // dialog in place of a bare `this`.
            engine::Ref<BuyItemConfirmDialog> self(this);
            UIManager::getInstance()->showConfirm(
                getBuyItemConfirmString(item, 0), config->getPriceAlliance(), engine::call([self, buyAndUse] {
                    self->wait(note::kUiPurchaseAllianceItemOk, note::kLogicErrorMessage, buyAndUse);
                }),
                nullptr, true);
            return;
        }
        case kBuy:
        case kBuyAndUse: {
            // The cast drops any fraction, so a price of 99.9 is checked as 99. When the check
            // fails nothing is sent: the button does not turn busy and `requested` keeps its
            // value.
            if (!hasEnoughCoins(static_cast<double>(static_cast<int64_t>(price)))) return;
            const bool use = mode == kBuyAndUse;
            return wait(note::kUiBuyItemOk, note::kUiBuyItemError,
                        [item, use] { UserManager::getInstance()->doBuyItemDirectly(item, kOne, use); });
        }
        case kUse:
            return wait(note::kUiUseItemOk, note::kUiUseItemError,
                        [item] { UserManager::getInstance()->doUseItem(item, kOne, false); });
        default: return;
    }
}

void BuyItemConfirmDialog::wait(const std::string& reply, const std::string& errorNotification,
                                const std::function<void()>& request) {
    // The busy state lives on the action button and doubles as the guard against a second tap, so
    // without a button nothing is sent.
    if (!actionButton || isBusy(actionButton)) return;
    // Its own answer or refusal ends the request; another request's, or a change of the bag that another brings, does
    // not. After the wait's 30 seconds the request may still be answered, and its answer still closes the dialog.
    showBusy(actionButton, BusyNotifications{.reply = reply,
                                             .okRelay = kBuyItemConfirmDone,
                                             .error = errorNotification,
                                             .errorRelay = kBuyItemConfirmRefused});
    // Set before the request goes out. If an answer were delivered while `request` is still
    // running, `onItemListUpdated` would otherwise find the flag down and leave the window open.
    requested = true;
    request();
}

void BuyItemConfirmDialog::openGiftBag() {
    ItemController::getInstance()->showGiftBagLayer(itemId);
    closeLayer();
}

// Other replies refresh the bag too; only the answer to this dialog's request closes it.
void BuyItemConfirmDialog::onItemListUpdated(engine::Payload /*payload*/) {
    if (requested) closeLayer();
}
