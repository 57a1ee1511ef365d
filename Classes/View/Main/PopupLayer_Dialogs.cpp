// The fixed dialogs of the popup layer: the confirmation of a cost, the out-of-diamonds window, the exit window, the
// message window and toasts, and the reconnect progress.

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/NetworkReconnectWindow.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

// The confirmation and the exit window are two separate widgets built from this one layout; they
// differ in which of its panels are shown and in the texts filled in.
constexpr char kDialogLayout[] = "new/window_g_1";
constexpr char kMessageLayout[] = "new/building_8_1";
constexpr char kProgressLayout[] = "new/synchronize_1";
/// Where the fixed dialogs stand, as a share of the layer's height.
constexpr float kDialogHeightShare = 0.7F;
constexpr engine::Vec2 kMessagePosition{320, 81};
/// Where the message window stands while the world map shows its full menu.
constexpr engine::Vec2 kMessageOverMenuPosition{320, 306};
/// Costs below these run without asking when the player asked to be asked only for large ones.
constexpr double kLoyaltyAskFrom = 500000;
// The bound itself already asks: in showConfirm a cost of 9,999 diamonds passes under it, while
// 10,000 does not.
constexpr double kDiamondAskFrom = 10000;
/// The reconnect bar's progress per second, in percent.
constexpr float kProgressPerSecond = 6.5F;
constexpr char kToastFont[] = "宋体";
constexpr char kToastBackground[] = "aaaa_lanbei2.png";
constexpr float kToastFontSize = 20;
// The text wraps at 420 inside a band of 500, which leaves 40 free on either side.
constexpr float kToastTextWidth = 420;
constexpr float kToastWidth = 500;
// This is the sum of the space above and below the text: a label 24 high makes a band 34 high,
// with 5 on each side.
constexpr float kToastPadding = 10;
constexpr float kToastRise = 80;
// This key has two jobs: it is the question that showOutOfCoins asks, and showMessage compares its
// text with it to open a confirmation instead of a message.
constexpr char kOutOfCoinsText[] = "W203005";
/// A purchase that the server has not credited this long after the store took the money is told to be on its way.
constexpr float kPurchaseNoticeDelay = 1.0F;
constexpr char kPurchaseNoticeText[] = "W203020";
// The product id is appended to this prefix, so the notices of different products wait under
// different timer names.
constexpr char kPurchaseNoticeTimer[] = "purchase-notice-";
/// Toasts float over whatever the screen shows for a moment; journeys find them by this name.
constexpr char kToastName[] = "PopupToast";

/// A named child of a fixed dialog; a missing one is a failed check, and the step that needed it is skipped.
engine::Widget* part(engine::Widget* root, std::string_view name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    VERIFY(widget);
    return widget;
}

/// The cost panel of the confirmation in place of its single button: the amount, the currency's icon and the button.
void fillCost(engine::Widget* window, const std::string& amount, const char* buttonKey, const char* icon) {
    // Panel_cost and Panel_1button both hold a button named Button_single. Showing one panel hides
    // the other, so a tap can be matched to the panel that is in use.
    game::ui::fill(window, {Fill::shown("Panel_cost"), Fill::hidden("Panel_1button")});
    if (engine::Widget* costPanel = part(window, "Panel_cost")) {
        game::ui::fill(costPanel, {Fill::shown("Panel_costdiamond"), Fill::hidden("Panel_costitem"),
                                   Fill::text("text_diamondcost", amount), Fill::key("Button_single", buttonKey),
                                   Fill::image("icon_diamond", icon)});
    }
}

/// The named button of a named panel, when the panel shows.
bool panelButtonClicked(engine::Widget* root, std::string_view panel, std::string_view button, engine::Touch* touch) {
    // The visibility test matters because a hidden panel is still a child and can be found by
    // name; without it, Button_single of the unused panel could take the tap.
    engine::Widget* holder = ui_get_child_widget(root, panel);
    return holder && holder->isVisible() && ui_child_is_clicked(holder, button, touch);
}

/// Builds a fixed dialog of the layer once: in the middle, hidden and leaving taps to the layer.
void placeDialog(engine::Node* layer, engine::Widget* dialog) {
    dialog->setAnchorPoint(engine::anchors::kMiddle);
    dialog->setPosition({layer->getContentSize().width / 2, layer->getContentSize().height * kDialogHeightShare});
    dialog->setLocalZOrder(PopupLayer::kDialogZOrder);
    dialog->setVisible(false);
    // The dialog takes no touches of its own. The layer's click methods compare the touch with the
    // dialog and its buttons instead.
    dialog->setEnabled(false);
    dialog->setTouchEnabled(false);
    layer->addChild(dialog);
}

double playerDiamonds() {
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    // Without a village the balance counts as 0, so a positive diamond cost is then treated as
    // more than the player can pay.
    return village ? village->getDiamond() : 0;
}

/// The name of a blocked player as lists show it: "(TAG)name", or the bare name without an alliance.
std::string shownName(const ValueMap& player) {
    // A field that fails the isBaseType check reads as empty, so a damaged tag costs the brackets
    // but not the name.
    const std::string nickname = isBaseType(player, "nickname") ? try_get_string_value(player, "nickname") : "";
    const std::string tag =
        isBaseType(player, "alliance_shortname") ? try_get_string_value(player, "alliance_shortname") : "";
    return tag.empty() ? nickname : "(" + tag + ")" + nickname;
}

}  // namespace

// The confirmation of a cost

void PopupLayer::initConfirmWindow() {
    // The window is built on first use and kept. If the layout cannot be created, confirmWindow_
    // stays null; callers therefore test it after this call, and the next call tries again.
    if (confirmWindow_) return;
    createWidget(confirmWindow_, kDialogLayout);
    if (!confirmWindow_) return;
    placeDialog(this, confirmWindow_);
    // Both button panels start hidden; showConfirm and fillCost choose the one to show each time
    // the window is used.
    game::ui::fill(confirmWindow_,
                   {Fill::hidden("Panel_2button"), Fill::hidden("Panel_1button"), Fill::key("text_name", "A10005")});
    confirmAction_ = nullptr;
}

void PopupLayer::runStoredAction(engine::Ref<engine::CallAction>& action) {
    // The action is moved out and the field cleared before anything runs. One stored action
    // therefore cannot run twice, and a confirmation opened by the action can store a new one that
    // is not wiped afterwards. The local reference keeps the action alive until its clone has been
    // started.
    const engine::Ref<engine::CallAction> running = std::move(action);
    action = nullptr;
    if (running) runAction(running->clone());
}

// Ends in one of three ways: the out-of-diamonds window, the confirm action run at once, or the
// question shown with both actions stored for onConfirmWindowClick. Either action may be null. If
// the window cannot be built, nothing runs at all.
void PopupLayer::showConfirm(const std::string& text, double cost, engine::CallAction* confirm,
                             engine::CallAction* cancel, bool loyalty) {
    initConfirmWindow();
    if (!confirmWindow_) return;
    int32_t setting = 0;
    double askFrom = 0;
    if (loyalty) {
        // While the loyalty option is closed to the player the setting counts as 0, so loyalty
        // costs run without a question.
        setting = FunctionDesc::isOpen("more_option_loyalty")
                      ? LocalDataManager::getInstance()->getLoyaltyPointCostAlert()
                      : 0;
        askFrom = kLoyaltyAskFrom;
    } else {
        // The balance is checked before the setting, so that a player who turned the question off
        // still cannot run a purchase that costs too much. With 300 diamonds and a cost of 500 the
        // out-of-diamonds window opens, and neither action runs. Loyalty costs get no such check
        // here.
        if (cost > 0 && playerDiamonds() < cost) {
            showOutOfCoins(static_cast<int32_t>(cost));
            return;
        }
        setting = LocalDataManager::getInstance()->getDiamondCostAlert();
        askFrom = kDiamondAskFrom;
    }
    // Setting 0 does not ask. Setting 1 asks from the threshold up, and also when the cost is 0,
    // since an action without a price is not a small cost. Other values ask each time. With
    // setting 1, 9,999 diamonds run at once, while 10,000 or a cost of 0 bring up the question.
    if (setting == 0 || (setting == 1 && cost > 0 && cost < askFrom)) {
        if (confirm) runAction(confirm->clone());
        return;
    }

    // The question is a language key or a finished text; a finished text is not in the table and shows as it is.
    game::ui::fill(confirmWindow_, {Fill::key("text_des", text), Fill::key("text_name", "A10006")});
    // A positive cost shows the panel with amount and icon; otherwise the plain one-button panel
    // appears. Each branch hides the panel of the other, because the window is reused and may
    // still show the last question's panel.
    if (cost > 0) {
        fillCost(confirmWindow_, toThousandSeparatorString(static_cast<long>(cost)), "B100033",
                 loyalty ? "loyalty_icon" : "gold_icon");
    } else {
        game::ui::fill(confirmWindow_, {Fill::hidden("Panel_cost"), Fill::shown("Panel_1button")});
        if (engine::Widget* oneButton = part(confirmWindow_, "Panel_1button")) {
            game::ui::fill(oneButton, {Fill::key("Button_single", "B100033")});
        }
    }
    // Both fields are replaced, even by null, so that an action left from an earlier question
    // cannot answer this one.
    confirmAction_ = confirm;
    cancelAction_ = cancel;
    showDialog(confirmWindow_, kDialogHeightShare);
}

// Makes a new action on each call. It captures nothing, so it does not depend on the state of the
// layer by the time it runs.
engine::CallAction* PopupLayer::rechargeAction() {
    return engine::call([] {
        LogController::getInstance()->logRecharge(3);
        UIManager::getInstance()->showRechargeLayer();
    });
}

// Checks the balance again itself, so a call for a price that the player can pay, or for less than
// 1, does nothing. The window states the whole price and not the shortfall: a price of 500 with
// 300 diamonds in hand shows 500.
void PopupLayer::showOutOfCoins(int32_t needed) {
    if (needed < 1 || playerDiamonds() >= needed) return;
    initConfirmWindow();
    if (!confirmWindow_) return;
    // Diamonds are missing: the icon must not keep the loyalty mark of an earlier confirmation.
    fillCost(confirmWindow_, toThousandSeparatorString(needed), "B100189", "gold_icon");
    game::ui::fill(confirmWindow_, {Fill::key("text_des", kOutOfCoinsText)});
    confirmAction_ = rechargeAction();
    showDialog(confirmWindow_, 0.5F);
}

// Placing a dialog and its mask is this helper's own work, so that no show repeats it.
void PopupLayer::showDialog(engine::Widget* dialog, float heightShare) {
    // The place is set on every show because the same confirmation window stands at 0.7 of the
    // height for a question and at 0.5 when diamonds are missing.
    dialog->setAnchorPoint(engine::anchors::kMiddle);
    dialog->setPosition({getContentSize().width / 2, getContentSize().height * heightShare});
    dialog->setVisible(true);
    mask_->setVisible(true);
}

// The mask is one node shared by the confirmation, the exit window and the reconnect progress, so
// hiding it here takes it away for all of them.
void PopupLayer::hideDialog(engine::Widget* dialog) {
    dialog->setVisible(false);
    mask_->setVisible(false);
}

// Cancelling is decided first: a tap outside the window, on Button_30, or on Button_1 of the
// two-button panel. Confirming needs a tap on a button of a visible panel. A tap on the window
// that hits neither leaves it open. The answer is true in every case, even when nothing happened.
bool PopupLayer::onConfirmWindowClick(engine::Touch* touch) {
    const bool cancel = !ui_is_clicked(confirmWindow_, touch) ||
                        ui_child_is_clicked(confirmWindow_, "Button_30", touch) ||
                        panelButtonClicked(confirmWindow_, "Panel_2button", "Button_1", touch);
    const bool confirm = !cancel && (panelButtonClicked(confirmWindow_, "Panel_1button", "Button_single", touch) ||
                                     panelButtonClicked(confirmWindow_, "Panel_cost", "Button_single", touch) ||
                                     panelButtonClicked(confirmWindow_, "Panel_2button", "Button_2", touch));
    if (!cancel && !confirm) return true;
    // The dialog closes before the stored action starts; in the opposite order, a dialog that the
    // action opens could be hidden again together with its mask.
    hideDialog(confirmWindow_);
    if (cancel) {
        // The action that was not chosen is dropped first, so that a single question runs at most
        // one of its two actions.
        confirmAction_ = nullptr;
        runStoredAction(cancelAction_);
    } else {
        cancelAction_ = nullptr;
        runStoredAction(confirmAction_);
    }
    return true;
}

// The exit window

void PopupLayer::initBackWindow() {
    if (backWindow_) return;
    createWidget(backWindow_, kDialogLayout);
    if (!backWindow_) return;
    placeDialog(this, backWindow_);
    // These texts do not change between shows, so they are filled once, when the window is built.
    game::ui::fill(backWindow_, {Fill::shown("Panel_2button"), Fill::hidden("Panel_1button"),
                                 Fill::key("text_name", "L10019"), Fill::key("text_des", "L10018"),
                                 Fill::key("Button_1", "B100033"), Fill::key("Button_2", "B100034")});
}

void PopupLayer::showBackWindow() {
    // A second request while the window is open changes nothing. Otherwise the window appears
    // where placeDialog put it, as its place does not vary between shows.
    if (backWindow_ && backWindow_->isVisible()) return;
    initBackWindow();
    if (!backWindow_) return;
    backWindow_->setVisible(true);
    mask_->setVisible(true);
}

bool PopupLayer::onBackWindowClick(engine::Touch* touch) {
    // A tap beside the window closes it, as its cross and its cancel button do.
    if (!ui_is_clicked(backWindow_, touch)) return hideDialog(backWindow_), true;
    // Here Button_1 accepts and Button_2 declines, the reverse of the two-button panel in
    // onConfirmWindowClick. Keep this in mind when moving code between the two.
    onClicks(backWindow_, touch,
             {{"Button_30", "", [this] { hideDialog(backWindow_); }},
              {"Button_2", "", [this] { hideDialog(backWindow_); }},
              {"Button_1", "", [this] { leaveGame(); }}});
    return true;
}

// The operation is logged before the logout, and touches are switched off so that no tap starts
// something during the fade. The game exits only at the end of the scene's 0.3-second fade;
// without a main scene the method stops after the logout.
void PopupLayer::leaveGame() {
    LogController::getInstance()->logOperation("exit_game", "", "");
    MainScene* scene = getMainScene();
    if (scene) scene->setTouchChainEnabled(false);
    SFSClient::getInstance()->logout();
    if (scene) {
        scene->runAction(
            engine::sequence(engine::fadeOut(0.3F), engine::call([] { DeviceUtil::getInstance()->exitGame(); })));
    }
}

// Messages

void PopupLayer::initWindow() {
    // The two flip actions are created together with the window, so they exist whenever
    // messageWindow_ does. That is why showMessage and onPurchaseEnded test the window alone
    // before cloning them.
    if (messageWindow_) return;
    createWidget(messageWindow_, kMessageLayout);
    if (!messageWindow_) return;
    messageWindow_->setAnchorPoint(engine::anchors::kMiddle);
    messageWindow_->setPosition(kMessagePosition);
    messageWindow_->setLocalZOrder(kMessageWindowZOrder);
    messageWindow_->setGlobalZOrder(static_cast<float>(kMessageWindowZOrder));
    messageWindow_->setVisible(false);
    messageWindow_->setEnabled(false);
    messageWindow_->setTouchEnabled(false);
    addChild(messageWindow_);
    // It turns about its upright axis until it stands edge-on; the flip in is the same turn backwards.
    flipOutAction_ = engine::orbitCamera(0.3F, 0, 90, 0, 0);
    flipInAction_ = flipOutAction_->reverse();
}

// Kind 2 is a toast that rises at once, kind 1 a toast that waits its turn in pendingToasts_, and
// any other kind uses the message window. Toasts ignore icon and count. Nothing shows during the
// new-user tutorial, or when both text and count are empty.
void PopupLayer::showMessage(const std::string& icon, const std::string& text, const std::string& count, int32_t kind) {
    if (NewTutorialConfig::isInNewUserTutorial() || (text.empty() && count.empty())) return;
    if (text == kOutOfCoinsText) {
        // The cost of 0 skips the balance check and selects the plain button. As with any other
        // confirmation, setting 0 runs the action, here the recharge screen, without a question.
        showConfirm(kOutOfCoinsText, 0, rechargeAction(), nullptr, false);
        return;
    }
    if (kind == 1 || kind == 2) {
        engine::Label* label = engine::Label::create(text, kToastFont, kToastFontSize);
        // The width is fixed and the height left at 0, so that the label grows downwards with its
        // lines. The band's height is then taken from the finished label, which is why the text is
        // laid out first.
        label->setArea({kToastTextWidth, 0});
        label->setAlignment(engine::TextAlign::Center);
        label->setVerticalAlignment(engine::TextVerticalAlign::Center);
        label->setLineBreakWithoutSpace(true);
        const float height = label->getContentSize().height + kToastPadding;
        // The band stretches to the text and keeps its rounded ends.
        engine::Sprite* toast = engine::NineSlice::create(std::string(kToastBackground));
        if (!VERIFY(toast)) return;
        toast->setName(kToastName);
        toast->setAnchorPoint(engine::anchors::kMiddle);
        toast->setContentSize({kToastWidth, height});
        label->setPosition({kToastWidth / 2, height / 2});
        toast->addChild(label);
        toast->setPosition({getContentSize().width / 2, getContentSize().height * 0.75F});
        // The toast starts transparent so that fadeIn has something to do, and opacity cascades so
        // that the label fades together with its band.
        toast->setOpacity(0);
        toast->setCascadeOpacityEnabled(true);
        toast->setLocalZOrder(kToastZOrder);
        addChild(toast);
        toast->setVisible(false);
        if (kind == 2) {
            toast->setVisible(true);
            // The spawn lasts as long as its longest part, so this toast lives 0.8 + 0.2 + 0.1 =
            // 1.1 seconds and then removes itself from the layer.
            toast->runAction(engine::sequence(
                engine::spawn({engine::ease(engine::Easing::SineOut, engine::moveBy(0.8F, {0, kToastRise})),
                               engine::fadeIn(0.1F)}),
                engine::delay(0.2F), engine::fadeOut(0.1F), engine::removeSelf()));
        } else {
            // A waiting toast is already a hidden child of the layer; the queue only settles when
            // it rises. The uses of pendingToasts_ in updatePerSecond and getPendingToastCount go
            // through toastGuard_ as well, and new ones should too.
            toastGuard_([&] { pendingToasts_.emplace_back(toast); });
        }
        return;
    }

    initWindow();
    if (!messageWindow_) return;
    // A new message takes the place of a purchase notice, so the notice is forgotten here.
    // Otherwise onPurchaseEnded would flip away a message that has nothing to do with the
    // purchase.
    purchaseNoticeProduct_.reset();
    if (part(messageWindow_, "icon_type")) {
        ImageDownloaderNode::downloadImage(messageWindow_, "icon_type", icon, "icon_material_0000");
    }
    show_item_num_icon(messageWindow_, count);
    game::ui::fill(messageWindow_, {Fill::key("text_des", text)});
    // While the layer has no parent there is no scene to ask, and the message takes its ordinary
    // place.
    MainScene* scene = getParent() ? getMainScene() : nullptr;
    SceneMainMenu* menu = scene ? scene->getMenuLayer() : nullptr;
    messageWindow_->setPosition(menu && menu->isShowWorldMapAllMenu() ? kMessageOverMenuPosition : kMessagePosition);
    messageWindow_->setVisible(true);
    // A message still turning is cut off, so that its remaining steps do not flip the new one away
    // early. The new sequence takes 0.3 + 1.0 + 0.3 = 1.6 seconds. It ends with the window
    // edge-on, not hidden, so isVisible does not tell whether a message is being shown.
    messageWindow_->stopAllActions();
    messageWindow_->runAction(engine::sequence(flipInAction_->clone(), engine::delay(1.0F), flipOutAction_->clone()));
}

void PopupLayer::updatePerSecond(float) {
    // Takes at most one toast per call, the oldest first, so that queued toasts do not rise on top
    // of each other at the same moment. The reference returned keeps the toast alive once it has
    // left the queue.
    const engine::Ref<engine::Sprite> toast = toastGuard_([&]() -> engine::Ref<engine::Sprite> {
        if (pendingToasts_.empty()) return nullptr;
        engine::Ref<engine::Sprite> oldest = pendingToasts_.front();
        pendingToasts_.pop_front();
        return oldest;
    });
    // A toast that was taken off the layer while it waited is dropped without being shown.
    if (!toast || !toast->getParent()) return;
    toast->setVisible(true);
    // A queued toast stays longer than a direct one: 0.8 + 0.5 + 0.5 = 1.8 seconds, with slower
    // fades.
    toast->runAction(
        engine::sequence(engine::spawn({engine::ease(engine::Easing::SineOut, engine::moveBy(0.8F, {0, kToastRise})),
                                        engine::fadeIn(0.5F)}),
                         engine::delay(0.5F), engine::fadeOut(0.5F), engine::removeSelf()));
}

size_t PopupLayer::getPendingToastCount() {
    // Counts the toasts still waiting; one that has begun to rise has already left the queue.
    return toastGuard_([&] { return pendingToasts_.size(); });
}

// Notifications

void PopupLayer::onMessageUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Both keys are needed; an update that lacks one is ignored.
    if (containsKey(params, "icon") && containsKey(params, "text")) {
        showMessage(try_get_string_value(params, "icon"), try_get_string_value(params, "text"), "", 0);
    }
}

void PopupLayer::onErrorUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Error texts show only when production_mode is "test". Response 173 stays silent even then,
    // while a missing response code reads as 0 and lets the message through.
    if (GlobalData::getInstance()->stringFromKey("production_mode") != "test") return;
    if (!containsKey(params, "error_message") || try_get_int_value(params, "response_c", 0) == 173) return;
    showMessage("icon_tip0", try_get_string_value(params, "error_message"), "", 0);
}

void PopupLayer::showExchangeOK(engine::Payload payload) {
    if (!payload) return;
    const ValueMap& params = paramsOf(payload);
    // Rewards sent along with the answer open the information screen; without them a plain message
    // has to do.
    if (containsKey(params, "reward_info")) {
        UIManager::getInstance()->showInfo(note::kUiExchangeOk, valuemap_safe_get(params, "reward_info"));
    } else {
        showMessage("gold_icon", "W203008", "", 0);
    }
}

void PopupLayer::showExchangeError(engine::Payload) { showMessage("gold_icon", "W203009", "", 0); }

void PopupLayer::showPurchaseCompleting(engine::Payload payload) {
    const std::string productId = try_get_string_value(paramsOf(payload), "product_id");
    // A sale that the server credits at once needs no word of it: its reward says so.
    scheduleOnce(std::string(kPurchaseNoticeTimer) + productId, kPurchaseNoticeDelay, [this, productId](float) {
        // The delay has passed by now, so the purchase is checked again; one that ended in the
        // meantime gets no notice.
        if (!VAZIZO::getInstance()->isPurchaseUnderWay(productId)) return;
        showMessage("gold_icon", kPurchaseNoticeText, "", 0);
        // This must come after showMessage, which resets the field for each message it puts in the
        // window. Set earlier, the notice would be forgotten at once and onPurchaseEnded could not
        // take it down.
        purchaseNoticeProduct_ = productId;
    });
}

// Takes down the purchase notice early, but only if the window still holds the notice of this very
// product. The end of another purchase, or a message shown since, leaves the window alone.
void PopupLayer::onPurchaseEnded(engine::Payload payload) {
    if (!purchaseNoticeProduct_ || *purchaseNoticeProduct_ != try_get_string_value(paramsOf(payload), "product_id"))
        return;
    purchaseNoticeProduct_.reset();
    // No running action means that the notice has already flipped out by itself; flipping it again
    // would turn an edge-on window back through view.
    if (!messageWindow_ || messageWindow_->getNumberOfRunningActions() == 0) return;
    messageWindow_->stopAllActions();
    messageWindow_->runAction(flipOutAction_->clone());
}

void PopupLayer::onAddBlacklist(engine::Payload payload) {
    if (!payload) return;
    WindowController::getInstance()->showAlertWindow("W10012",
                                                     ui_get_string_with_arg_1("W60065", shownName(paramsOf(payload))));
}

void PopupLayer::onDeleteBlacklist(engine::Payload payload) {
    if (!payload) return;
    const ValueMap& params = paramsOf(payload);
    if (!containsKey(params, "del_list")) return;
    // The names are joined with a comma between them, as in "(TAG)one, two". An empty list still
    // opens the alert, with no names in it.
    std::string names;
    forEachValueMapVector(try_get_value_vector(params, "del_list"), [&](const ValueMap& player) {
        if (!names.empty()) names += ", ";
        names += shownName(player);
    });
    WindowController::getInstance()->showAlertWindow("W10000", ui_get_string_with_arg_1("W30029", names));
}

// Reconnecting

void PopupLayer::initAutoRetryProgressWidget() {
    if (progressPanel_) return;
    addWidget(this, progressPanel_, kProgressLayout);
    if (!progressPanel_) return;
    progressPanel_->setAnchorPoint(engine::anchors::kMiddle);
    progressPanel_->setPosition({getContentSize().width / 2, getContentSize().height * kDialogHeightShare});
    progressPanel_->setLocalZOrder(kDialogZOrder);
    progressPanel_->setGlobalZOrder(static_cast<float>(kDialogZOrder));
}

// Text input is closed before the windows, so that no open field or keyboard outlives the window
// it was typed for.
void PopupLayer::clearForReconnect() {
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    closeAllWindows();
}

// A retry clears the screens without exception; the reconnect after a stay in the background may
// spare them.
void PopupLayer::onAppWillAutoRetry(engine::Payload) { showReconnectProgress(true); }

void PopupLayer::onAppDidEnterBackground(engine::Payload) { leftAtMs_ = client_timestamp(); }

void PopupLayer::onAppWillAutoReconnect(engine::Payload) {
    // Back from a short stay in the background, while the session still has its player, the reconnect only reloads
    // that player's state, which every open screen hears: what the player was doing, the map and a half-written text
    // stay. A new login, a long absence or a connection that failed otherwise clears them.
    const bool shortStay = leftAtMs_ > 0 && client_timestamp() - leftAtMs_ < kLongAbsenceMs;
    // The time is used up by one reconnect. The next one, without a new stay in the background,
    // finds 0 here, does not count as a short stay and clears the screens.
    leftAtMs_ = 0;
    showReconnectProgress(!(shortStay && SFSClient::getInstance()->hasUser()));
}

void PopupLayer::showReconnectProgress(bool clearScreens) {
    // While the progress is showing, a second notification neither clears the screens again nor
    // sets the bar back to zero.
    if (progressPanel_ && progressPanel_->isVisible()) return;
    if (clearScreens) {
        clearForReconnect();
        if (MainScene* scene = getParent() ? getMainScene() : nullptr) {
            scene->closeUILayers();
            scene->switchToCityMode();
        }
    }
    initAutoRetryProgressWidget();
    if (!progressPanel_) return;
    // With an outside screen or the PIN entry open, the progress and its mask stay hidden so as
    // not to cover it. The screens have been cleared by this point if that was asked for; only the
    // display is left out.
    const bool hidden = VAZIZO::getInstance()->isOutsideScreenOpen() || EnterForegroundPinCodeWindow::isShow();
    progressPanel_->setVisible(!hidden);
    mask_->setVisible(!hidden);
    if (hidden) return;
    game::ui::fill(progressPanel_, {Fill::key("Label_8", "901102"), Fill::percent("ProgressBar_4", 0)});
    mask_->setOpacity(kClosedMaskOpacity);
}

void PopupLayer::advanceProgress(float seconds) {
    if (auto* bar = ui_get_child_loadingbar(progressPanel_, "ProgressBar_4")) {
        // Growth follows elapsed time and not the number of calls: half a second adds 3.25
        // percent, and a bar that starts at 0 needs about 15.4 seconds to fill.
        bar->setPercent(bar->getPercent() + kProgressPerSecond * seconds);
    }
}

void PopupLayer::onAppDidAutoRetry(engine::Payload) {
    if (progressPanel_) progressPanel_->setVisible(false);
    mask_->setVisible(false);
    // For most players the reconnect ends with the progress hidden. In the new-user tutorial the
    // screens are cleared even if showReconnectProgress spared them, and the tutorial is set up
    // again from the city view.
    if (!NewTutorialConfig::isInNewUserTutorial()) return;
    clearForReconnect();
    if (MainScene* scene = getParent() ? getMainScene() : nullptr) {
        scene->closeUILayers();
        scene->switchToCityMode();
    }
    TutorialUIManager::getInstance()->syncNewUserTutorial();
    TutorialUIManager::getInstance()->initNewUserTutorial();
}

void PopupLayer::onAppAutoRetryExpired(engine::Payload payload) {
    // The old windows are closed before the new one is created and shown; closing them later would
    // close the reconnect window as well.
    clearForReconnect();
    if (progressPanel_) progressPanel_->setVisible(false);
    mask_->setVisible(false);
    NetworkReconnectWindow* window = NetworkReconnectWindow::create();
    if (!window) return;
    // The special case is told to the window before it is shown, so that the player does not first
    // see the ordinary content.
    if (try_get_string_value(paramsOf(payload), "trouble") == "cannot_store") window->tellServerCannotStore();
    showWindow(window);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    window->setAnchorPoint(engine::anchors::kMiddle);
    window->setPosition({visible.width / 2, visible.height / 2});
}
