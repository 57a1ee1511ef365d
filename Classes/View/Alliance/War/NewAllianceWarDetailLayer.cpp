/*
 * Runs the detail screen of one war: it loads the pictures, builds the head and the slot list,
 * subscribes to the war and refreshes both when its data changes. A single popup window serves two
 * purposes, told apart by windowMode: buying missing banners and unlocking the slot kept in
 * pendingSlot. unlockSLot picks between them, and a finished purchase leads back to it. Requests
 * mark a button as busy, and while one is busy the window neither closes nor sends another.
 * Replies return as notifications, observed in init, which move the window on or close it.
 */
#include "Classes/View/Alliance/War/NewAllianceWarDetailLayer.h"

#include <cmath>
#include <utility>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/TeamAttackValidators.h"
#include "Classes/Logic/User/ItemValidators.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/War/AllianceWarDetailTableViewLayer.h"
#include "Classes/View/Alliance/War/AllianceWarTitleWidget.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// The window's alternative contents, which share its one frame, Panel_bg. This file uses Panel_t3
// for buying and Panel_t5 for unlocking.
constexpr const char* kWarDetailOtherPanels[] = {"Panel_t1", "Panel_t2", "Panel_t3",
                                                 "Panel_t4", "Panel_t5", "Panel_t6"};

/// The banners in the player's bag.
int32_t unlockItemsHeld() {
    const auto item = GameUser::getInstance()->getItem(NewAllianceWarDetailLayer::kUnlockItem);
    return item ? item->getCount() : 0;
}

/// Posted when the bag holds the banners that a purchase waits for: every other change of the bag is not its answer.
constexpr char kBannersArrived[] = "alliance_war_slot_banners_arrived";

void registerAllianceWarDetailScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceWarDetailLayer>(ScreenId::NewAllianceWarDetailLayer);
}
// Its initializer registers the screen during static initialization, so no other code here has to
// call it; nothing reads the value itself.
[[maybe_unused]] const bool kAllianceWarDetailScreensRegistered =
    ScreenRegistry::family(&registerAllianceWarDetailScreens);

}  // namespace

NewAllianceWarDetailLayer::~NewAllianceWarDetailLayer() {
    // Without a war nothing was subscribed. The manager is asked for with findInstance and
    // checked, since it may already be gone when the screen is destroyed.
    if (warId == kNoWar) return;
    if (AllianceManager* alliances = AllianceManager::findInstance()) alliances->doUnsubscrbeWarDetailUI(warId);
}

bool NewAllianceWarDetailLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, note::kUiAllianceWarDataUpdated, &NewAllianceWarDetailLayer::onWarDataUpdated);
    observe(this, note::kUiAlllianeWarDataDeleted, &NewAllianceWarDetailLayer::onWarDataDeleted);
    observe(this, note::kUiPushItemList, &NewAllianceWarDetailLayer::onBagChanged);
    // This name and the two below are the relays that buyItems and unlockWith pass to showBusy;
    // without these observers an answer would end the wait but leave the window where it was.
    observe(this, note::kUiAllianceWarSlotItemsBought, &NewAllianceWarDetailLayer::onItemListUpdated);
    observe(this, note::kUiAllianceWarSlotUnlocked, &NewAllianceWarDetailLayer::onSlotUnlocked);
    observe(this, note::kUiAllianceWarSlotUnlockEnded, &NewAllianceWarDetailLayer::onUnlockEnded);
    addUIMenu(kTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    overlay = game::ui::addMask(this, visibleSize_);
    scheduleUpdate();
    return true;
}

// The first call only starts loading the pictures, and onResourceLoaded fills the screen
// afterwards. Later calls find the loader and fill it directly.
void NewAllianceWarDetailLayer::updateWarDetail(int32_t id) {
    warId = id;
    if (loader) {
        doUpdateWarDetail(id);
        return;
    }
    loader = std::make_shared<AsyncImageLoader>(kSheetTexture, kSheetPlist,
                                                [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

// Takes the id from the member rather than from the call that started the load, so the war asked
// for last is the one shown.
void NewAllianceWarDetailLayer::onResourceLoaded(engine::Texture*) { doUpdateWarDetail(warId); }

void NewAllianceWarDetailLayer::doUpdateWarDetail(int32_t id) {
    warId = id;
    const float menu = getUIResourceMenuHeight();
    // The head is created once and then reused for other wars, so its callbacks take the war's id
    // as an argument instead of capturing one.
    if (!title && (title = AllianceWarTitleWidget::create())) {
        title->setLocalZOrder(kTitleZOrder);
        title->onGotoButtonClicked = [this](int32_t war) { onGotoButtonClicked(war); };
        title->onReinforceButtonClicked = [this](int32_t war) { onReinforceButtonClicked(war); };
        addChild(title);
    }
    float titleHeight = 0;
    if (title) {
        // Filled before it is measured: a defence makes the head taller than an attack, and both
        // its position and the list's height depend on that.
        title->updateWarTitle(id);
        titleHeight = title->getContentSize().height;
        title->setPosition({0, visibleSize_.height - menu - titleHeight});
    }
    // The menu height is taken off twice, once above the head and once below the list. With 1136
    // visible, a menu of 100 and a head of 300, the head stands at 736 and the list is 636 high.
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - 2 * menu - titleHeight}, kListZOrder);
    if (list) list->updateWarDetail(id, static_cast<int32_t>(menu + titleHeight));
    AllianceManager::getInstance()->doSubscribeWarDetailUI(id);
}

void NewAllianceWarDetailLayer::update(float) {
    // The counter rises on every call, even before there is a head; the work below runs at counts
    // 0, 10, 20 and so on.
    if (frames++ % kProgressFrames != 0 || !title) return;
    title->updateWarProgress();
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(title->getWarId());
    // Closes the screens at the very second of the end, by the same corrected clock as the
    // progress bar. It comes last because it closes this screen too.
    if (war && client_timestamp() + GameUser::getInstance()->getTimeDiff() >= war->getEndTime()) closeLayers();
}

void NewAllianceWarDetailLayer::onWarDataUpdated(engine::Payload payload) {
    const auto* map = payload.as<ValueMap>();
    // Pushes about other wars are ignored, as are those that come before the head and the list are
    // built.
    if (!map || !title || !list || try_get_int_value(*map, "war_id") != warId) return;
    title->updateWarTitle(warId);
    list->updateWarDetail();
}

void NewAllianceWarDetailLayer::onWarDataDeleted(engine::Payload payload) {
    const auto* map = payload.as<ValueMap>();
    if (map && try_get_int_value(*map, "war_id") == warId) closeLayers();
}

// Closes from the innermost screen outwards. The scene is held in a local, so no member of this
// screen is read after its own closing has begun.
void NewAllianceWarDetailLayer::closeLayers() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeNewAllianceWarDetailLayer();
    scene->closeNewAllianceWarLayer();
    scene->closeNewAllianceLayer();
}

void NewAllianceWarDetailLayer::onGotoButtonClicked(int32_t id) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(id);
    if (!war) return;
    // An attack leads to the place it starts from, a defence to the place under attack. The server
    // goes along as the third coordinate, so the two must be chosen together.
    const bool attack = war->getWarTag() == WarTag::kAttack;
    const int32_t x = attack ? war->getStartX() : war->getEndX();
    const int32_t y = attack ? war->getStartY() : war->getEndY();
    const int32_t server = attack ? war->getStartServerId() : war->getEndServerId();
    WorldController::getInstance()->goToWorldMapFromUI(
        {static_cast<float>(x), static_cast<float>(y), static_cast<float>(server)});
}

void NewAllianceWarDetailLayer::onReinforceButtonClicked(int32_t id) {
    if (const auto war = AllianceDataManager::getInstance()->getAllianceWarData(id))
        CommonPopupLayer::showAllianceWarReinforce(war);
}

int32_t NewAllianceWarDetailLayer::numItemsToUnlockSlot(int32_t slotNumber) {
    // The inner division is a whole-number one, which groups the slots by three. Slot 3 gives 2 /
    // 3 - 1 = -1, and 2^-1 = 0.5 is cut to 0; slot 4 gives 2^0 = 1, slot 8 gives 2^1 = 2 and slot
    // 10 gives 4. kNoSlot must not get here: its power is far beyond an int32_t.
    return static_cast<int32_t>(std::pow(2.0, (slotNumber - 1) / 3 - 1));
}

bool NewAllianceWarDetailLayer::canUnlockSlotForMyself() const {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!war) return false;
    const std::string me = GameUser::getInstance()->getId();
    for (const AllianceWarData::Slot& slot : war->getSlots()) {
        // Both conditions are needed: a slot of another status does not stop him, even if it
        // carries his id.
        if (slot.status == AllianceWarData::Slot::kOwned && slot.uid == me) return false;
    }
    return true;
}

// The slot is remembered because the taps and replies that follow do not carry it. The mode is set
// before the window is shown, as both show methods do nothing under the other mode. Slot 10 costs
// 4 banners: with 1 held the buying window opens, with 4 the unlocking one.
void NewAllianceWarDetailLayer::unlockSLot(int32_t slotNumber) {
    pendingSlot = slotNumber;
    const int32_t need = numItemsToUnlockSlot(slotNumber);
    if (unlockItemsHeld() < need) {
        windowMode = kBuyWindow;
        showBuyItemsWindow(need);
    } else {
        windowMode = kUnlockWindow;
        showUnlockSlotWindow(need);
    }
}

engine::Widget* NewAllianceWarDetailLayer::windowPanel(const char* name) const {
    return window ? ui_get_child_widget(window, name) : nullptr;
}

// Creates the window on first use and afterwards only clears its contents for the next purpose. If
// the layout fails to load, window stays null and the callers stop.
void NewAllianceWarDetailLayer::initWindow() {
    if (!window) {
        addPoolWidget(this, &poolWidgets_, window, kWindowLayout);
        if (!VERIFY(window)) return;
        window->setLocalZOrder(game::ui::kWindowZOrder);
        window->setAnchorPoint(engine::anchors::kMiddle);
        // The middle of the visible area is converted into this layer's own coordinates, and the
        // scale below undoes the layer's: at 0.8 the window gets 1.25 and appears at its full
        // size.
        window->setPosition(convertToNodeSpace({visibleSize_.width / 2, visibleSize_.height / 2}));
        window->setScale(1 / getScale());
        window->setVisible(true);
    }
    // The caller shows its own panel after this; in the other order it would be hidden again, and
    // without this step the buying and unlocking contents would overlap.
    for (const char* panel : kWarDetailOtherPanels) fill(window, {Fill::hidden(panel)});
}

void NewAllianceWarDetailLayer::showUnlockSlotWindow(int32_t need) {
    const auto desc = ItemDesc::getItemDesc(kUnlockItem);
    if (windowMode != kUnlockWindow || !desc) return;
    initWindow();
    if (!window) return;
    fill(window, {Fill::shown("Panel_t5")});
    fill(windowPanel("Panel_bg"), {Fill::key("Label_3", "136100")});
    engine::Widget* panel = windowPanel("Panel_t5");
    // The same price stands on both buttons, for the player himself and for any member. Only the
    // first is dimmed when he already holds a slot.
    fill(panel, {Fill::key("Label_1", "136101"), Fill::key("Label_3", "136102"), Fill::key("Label_2", "136103"),
                 Fill::image("Image_57", desc->getIconBg()), Fill::image("Image_56", desc->getIconBg()),
                 Fill::key("Label_52", "B100217"), Fill::text("Label_59", toThousandSeparatorString(need)),
                 Fill::key("Label_53", "B100216"), Fill::text("Label_58", toThousandSeparatorString(need)),
                 Fill::bright("Button_8", canUnlockSlotForMyself())});
    show_item_num_icon(panel, desc->getIconNum());
    window->setVisible(true);
    if (overlay) overlay->setVisible(true);
}

void NewAllianceWarDetailLayer::showBuyItemsWindow(int32_t need) {
    const auto desc = ItemDesc::getItemDesc(kUnlockItem);
    const auto item = ItemConfig::getItemConfig(kUnlockItem);
    if (windowMode != kBuyWindow || !desc || !item) return;
    initWindow();
    if (!window) return;
    const int32_t have = unlockItemsHeld();
    fill(window, {Fill::shown("Panel_t3")});
    fill(windowPanel("Panel_bg"), {Fill::key("Label_3", "136200")});
    engine::Widget* panel = windowPanel("Panel_t3");
    fill(panel, {Fill::text("Label_1", tr("136201", toThousandSeparatorString(need))),
                 Fill::image("Image_50", desc->getIconBg()), Fill::key("Label_49", "B100189")});
    show_item_num_icon(panel, desc->getIconNum());
    LanguageDownloaderNode::setText(panel, "Label_3", std::as_const(*desc).getName(), "", false);
    LanguageDownloaderNode::setText(panel, "Label_4", desc->getDescription(), "", false);
    const int32_t missing = need - have;
    // A gold price takes precedence over a loyalty one, and the sum covers only the missing
    // banners: needing 4 with 1 held at a price of 50 shows 150. An item with neither price leaves
    // the picture and the sum unfilled.
    if (item->getPrice() > 0) {
        fill(panel, {Fill::image("Image_51", "gold_icon"),
                     Fill::text("Label_50", num_to_english_text(item->getPrice() * missing))});
    } else if (item->getPriceAlliance() > 0) {
        fill(panel, {Fill::image("Image_51", "loyalty_icon"),
                     Fill::text("Label_50", num_to_english_text(item->getPriceAlliance() * missing))});
    }
    ui_set_text_with_arg_1(panel, "Label_2", "136202", toThousandSeparatorString(have));
    window->setVisible(true);
    if (overlay) overlay->setVisible(true);
}

void NewAllianceWarDetailLayer::hideWindow() {
    if (window) window->setVisible(false);
    if (overlay) overlay->setVisible(false);
}

bool NewAllianceWarDetailLayer::isSelfWindowShowing() { return window && window->isVisible(); }

// As the window's cross: a window whose request waits stays until its answer.
bool NewAllianceWarDetailLayer::closeOnBackKey() {
    if (!isSelfWindowShowing()) return TouchChainMiddleLayer::closeOnBackKey();
    if (!isWindowBusy()) hideWindow();
    return true;
}

// Looks at the buttons of both panels whatever the mode, so one check serves closing, buying and
// unlocking alike.
bool NewAllianceWarDetailLayer::isWindowBusy() {
    for (const char* panel : {"Panel_t3", "Panel_t5"}) {
        for (const char* button : {"Button_8", "Button_9"}) {
            if (isBusy(ui_get_child_widget(windowPanel(panel), button))) return true;
        }
    }
    return false;
}

bool NewAllianceWarDetailLayer::onClick(engine::Touch* touch) {
    // Without the window, taps go to the head's buttons. With it, each tap is reported as taken,
    // so nothing behind the window reacts.
    if (!isSelfWindowShowing()) return title && title->onClick(touch);
    const bool onClose = ui_child_is_clicked(windowPanel("Panel_bg"), "Button_4", touch);
    // The cross lies within the window, so it is tested first and then treated like a tap outside:
    // both close the window unless a request is waiting.
    if (ui_is_clicked(window, touch) && !onClose) {
        onWindowClicked(touch);
    } else if (!isWindowBusy()) {
        hideWindow();
    }
    return true;
}

void NewAllianceWarDetailLayer::onWindowClicked(engine::Touch* touch) {
    if (windowMode == kUnlockWindow) {
        const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
        // The war may have gone while the window was open, and without a slot there is no cost to
        // work out.
        if (!war || !ItemDesc::getItemDesc(kUnlockItem) || pendingSlot == kNoSlot) return;
        engine::Widget* panel = windowPanel("Panel_t5");
        onClicks(panel, touch,
                 {{"Button_8", "", [this, panel] { unlockWith(kForMyself, ui_get_child_widget(panel, "Button_8")); }},
                  {"Button_9", "", [this, panel] { unlockWith(kForAnyone, ui_get_child_widget(panel, "Button_9")); }}});
        return;
    }
    onClicks(windowPanel("Panel_t3"), touch,
             {{"Button_8", "",
               [this] {
                   if (!isWindowBusy()) hideWindow();
               }},
              {"Button_9", "", [this] {
                   const auto item = ItemConfig::getItemConfig(kUnlockItem);
                   if (!item) return;
                   // Counted at the tap, since the bag may have changed since the window was
                   // filled. If the gold purchase is not taken up, the loyalty price below is
                   // tried, where there is one.
                   const int32_t missing = numItemsToUnlockSlot(pendingSlot) - unlockItemsHeld();
                   // The whole sum is checked and confirmed, as the window shows it.
                   if (item->getPrice() > 0 &&
                       game::ui::confirmItemPurchase(
                           kUnlockItem, game::ui::ItemPrice::Gold, [this] { buyItems(); }, {}, missing))
                       return;
                   if (item->getPriceAlliance() > 0)
                       game::ui::confirmItemPurchase(
                           kUnlockItem, game::ui::ItemPrice::Loyalty, [this] { buyItems(); }, {}, missing);
               }}});
}

// Whoever the slot is for, a reply ends the wish to join: only an unlock for himself makes the player join.
void NewAllianceWarDetailLayer::unlockWith(SlotType type, engine::Widget* button) {
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    // A second tap during a wait stops here, so one unlock is not sent twice.
    if (!war || isWindowBusy()) return;
    const int32_t cost = numItemsToUnlockSlot(pendingSlot);
    // An unlock that its own check stops is not sent, and shows why; the alert is no answer to wait for, since any
    // alert shown while an unlock waits would end that wait too.
    if (!UnlockTeamAttackValidator(war, kUnlockItem, cost).validate()) {
        AllianceManager::getInstance()->doUnlockTeamAttack(war, kUnlockItem, cost, type);
        return;
    }
    // Set before sending, as the reply carries only a flag and onSlotUnlocked has to know whether
    // the player meant to join. A failure and a timeout share one relay, which clears it again.
    joinAfterUnlock = type == kForMyself;
    showBusy(button, BusyNotifications{.reply = note::kUiAllianceTeamAttackUnlockOk,
                                       .okRelay = note::kUiAllianceWarSlotUnlocked,
                                       .errorRelay = note::kUiAllianceWarSlotUnlockEnded,
                                       .timeoutRelay = note::kUiAllianceWarSlotUnlockEnded});
    AllianceManager::getInstance()->doUnlockTeamAttack(war, kUnlockItem, cost, type);
}

void NewAllianceWarDetailLayer::buyItems() {
    engine::Widget* button = ui_get_child_widget(windowPanel("Panel_t3"), "Button_9");
    if (pendingSlot == kNoSlot || isWindowBusy() || !button) return;
    // Counted anew after the confirmation: if 4 are needed and a second banner has come in
    // meanwhile, 2 are bought and not the 3 first counted.
    const int32_t missing = numItemsToUnlockSlot(pendingSlot) - unlockItemsHeld();
    // As for the unlock: a purchase that its own check stops shows why and is not waited for.
    if (!BuyItemValidator(kUnlockItem, missing).validate()) {
        UserManager::getInstance()->doBuyItem(kUnlockItem, missing, false);
        return;
    }
    // The reply waited for is the name that onBagChanged posts once enough banners are held, and
    // it is relayed to onItemListUpdated. The wait is set up before the request is sent, so that
    // an early answer still finds it.
    showBusy(button, BusyNotifications{.reply = kBannersArrived, .okRelay = note::kUiAllianceWarSlotItemsBought});
    UserManager::getInstance()->doBuyItem(kUnlockItem, missing, false);
}

// Any change of the bag may be the purchase's: the one that brings the slot's banners is, and ends its wait (or, come
// after the wait's 30 seconds, still turns the window into the unlock).
void NewAllianceWarDetailLayer::onBagChanged(engine::Payload) {
    // Outside the buying window a change of the bag concerns no purchase. The slot check also
    // keeps kNoSlot out of the cost formula.
    if (!isSelfWindowShowing() || windowMode != kBuyWindow || pendingSlot == kNoSlot) return;
    if (unlockItemsHeld() >= numItemsToUnlockSlot(pendingSlot)) notify(kBannersArrived);
}

// The bag came after a purchase: the window unlocks the slot now, or closes when the banners are still too few.
void NewAllianceWarDetailLayer::onItemListUpdated(engine::Payload) {
    if (!isSelfWindowShowing() || windowMode != kBuyWindow || pendingSlot == kNoSlot) return;
    if (unlockItemsHeld() < numItemsToUnlockSlot(pendingSlot)) {
        hideWindow();
        return;
    }
    // Goes through the choice again: with enough banners held it now sets the unlocking mode and
    // refills the same window. The unlock still waits for the player's tap.
    unlockSLot(pendingSlot);
}

void NewAllianceWarDetailLayer::onSlotUnlocked(engine::Payload payload) {
    // The wish is taken and cleared before any of the checks below can return, so it cannot carry
    // over to a later unlock made for someone else.
    const bool join = std::exchange(joinAfterUnlock, false);
    const auto* reply = payload.as<ValueMap>();
    const auto war = AllianceDataManager::getInstance()->getAllianceWarData(warId);
    if (!reply || !war || !containsKey(*reply, "flag")) return;
    // A flag of 0 means no joining, even when the slot was meant for the player, but the window
    // closes either way. A reply without the flag leaves it open.
    if (try_get_int_value(*reply, "flag") != 0 && join) WorldController::getInstance()->joinTeamRally(warId);
    hideWindow();
}

// After an error or a timeout the window stays open for another try; only the wish to join is
// dropped, and unlockWith sets it afresh.
void NewAllianceWarDetailLayer::onUnlockEnded(engine::Payload) { joinAfterUnlock = false; }
