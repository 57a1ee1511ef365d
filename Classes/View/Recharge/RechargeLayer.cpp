/*
 * Runs the store screen as a chain of waits: load the picture sheet, ask for the offers, and fill
 * the table when the reply is announced. The relay sent at the end of that wait decides whether a
 * hint covers the list until a tap or drag puts it away. A credited purchase repeats the request
 * with a flag that makes the reply refresh the rows in place. The purchase-extra page follows a
 * parallel path with its own loader and flag, and hangs its wait on the shared header.
 */
#include "Classes/View/Recharge/RechargeLayer.h"

#include <utility>
#include <vector>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/ResourceDownloadController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Recharge/PurchaseExPageLayer.h"
#include "Classes/View/Recharge/RechargeItemsTableViewLayer.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kRechargeBackground[] = "new/general_4_1";
constexpr char kRechargeHeader[] = "new/recharge_new05_1";
constexpr char kRechargeHintBox[] = "new/qiandao_new07_1";
constexpr char kRechargeHintArmature[] = "slide_ani02_2";
/// Relayed by the wait for the offers once it has ended on their reply.
constexpr char kRechargeListArrived[] = "ui_recharge_list_arrived";
constexpr float kRechargeHeaderHeight = 70;
constexpr float kRechargeListTop = 80;
constexpr int32_t kRechargeListZOrder = 400;
constexpr int32_t kRechargeHintZOrder = 9998;
constexpr int32_t kRechargeHintArmatureZOrder = 9999;
constexpr uint8_t kRechargeHintOpacity = 200;
constexpr float kRechargeHintTipDrop = 100;
constexpr float kRechargeHintBoxDrop = 200;
constexpr double kRechargeBriefGold = 1000000000;

void registerRechargeScreens(ScreenRegistry& screens) {
    screens.add<RechargeLayer>(ScreenId::RechargeLayer, &RechargeLayer::updateRechargeList);
    screens.steps.showPurchaseExLayer = screenStep(&RechargeLayer::updatePurchaseExList);
}
// Initialising this constant hands the registration function to the registry at start-up; the
// value itself is not read.
[[maybe_unused]] const bool kRechargeScreensRegistered = ScreenRegistry::family(&registerRechargeScreens);

}  // namespace

// Gives back the hold that setAfterCloseFunc took on the action.
RechargeLayer::~RechargeLayer() {
    if (afterClose) afterClose->release();
}

void RechargeLayer::setAfterCloseFuncCallback(engine::CallAction* action) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a main scene or a store in it the call does nothing, and the action is not retained.
    if (RechargeLayer* store = scene ? scene->getRechargeLayer() : nullptr) store->setAfterCloseFunc(action);
}

void RechargeLayer::setAfterCloseFunc(engine::CallAction* action) {
    if (!action) return;
    // Retained before the old one is released, so that setting the same action again cannot free
    // it in between.
    action->retain();
    if (afterClose) afterClose->release();
    afterClose = action;
}

bool RechargeLayer::init() {
    const float width = visibleSize_.width;
    const float height = visibleSize_.height;
    setContentSize(visibleSize_);
    // The observers are in place before updateRechargeList can send a request, so no reply goes
    // unheard.
    observe(this, note::kUiExchangeDataUpdated, &RechargeLayer::onExchangeListUpdated);
    observe(this, note::kUiExchangeOk, &RechargeLayer::onPurchaseCredited);
    observe(this, kRechargeListArrived, &RechargeLayer::onRechargeListArrived);
    observe(this, note::kUiPurchaseExStatusUpdated, &RechargeLayer::onPurchaseExListUpdated);
    observe(this, note::kUiRechargeImageDownloaded, &RechargeLayer::onImageDownloaded);
    game::ui::addPanelFrame(this, background, visibleSize_);
    waitMask = game::ui::addMask(this, visibleSize_);

    hintLayer = engine::ColorLayer::create(engine::Color{0, 0, 0, kRechargeHintOpacity}, visibleSize_);
    hintLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    // Stays hidden until onRechargeListArrived finds that the hint has not been dismissed yet.
    hintLayer->setVisible(false);
    addChild(hintLayer, kRechargeHintZOrder);
    hintArmature = ArmatureWidget::create(kRechargeHintArmature);
    if (hintArmature) {
        hintArmature->setPosition({width * 0.5F, height * 0.5F});
        hintArmature->setVisible(false);
        hintLayer->addChild(hintArmature, kRechargeHintArmatureZOrder);
    }
    addEmptyTipWidget(hintLayer, &poolWidgets_, hintTip, "208018");
    if (hintTip) {
        // Subtracting moves the tip down from the middle: on a screen 960 high it sits at 380, and
        // the box below it at 280.
        hintTip->setPositionY(height * 0.5F - kRechargeHintTipDrop);
        hintTip->setVisible(false);
    }
    addWidget(hintLayer, hintButton, kRechargeHintBox);
    if (hintButton) {
        hintButton->setPosition(
            {(width - hintButton->getContentSize().width) * 0.5F, height * 0.5F - kRechargeHintBoxDrop});
        fill(hintButton, {Fill::key("Button_1", "A10005"), Fill::hidden("Button_1")});
        // Its box repeats the tip's words: the tip alone speaks.
        hintButton->setVisible(false);
    }
    scheduleUpdate();
    return true;
}

bool RechargeLayer::hidesBottomMenu(bool revealed) { return revealed; }

bool RechargeLayer::hidesTopMenu(bool revealed) { return revealed; }

// The first opening asks for the offers only once the sheet of their pictures is there.
void RechargeLayer::updateRechargeList() {
    // On the first opening the callback makes the request; later openings find imageLoaded set and
    // ask directly. If both ask, the busy check in requestRechargeList drops the second while the
    // first is still waited for.
    recharge::loadSheet(imageLoader, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    if (imageLoaded) requestRechargeList();
}

void RechargeLayer::loadingResourceFinished(engine::Texture*) {
    imageLoaded = true;
    addHeader();
    requestRechargeList();
}

// The header also carries the wait for the purchase-extra campaign, which may come before the offers.
void RechargeLayer::addHeader() {
    // Both sheet callbacks come through here, in either order; the test keeps the header and the
    // top menu copy from being added twice.
    if (!header) {
        UIMenuTopLayer::addUIMenuTopCopy();
        addWidget(this, header, kRechargeHeader, {0, visibleSize_.height - kRechargeHeaderHeight});
        if (header) {
            fill(header, {Fill::key("Label_7", "202300")});
            closeButton = ui_get_child_widget(header, "Button_close");
        }
    }
}

void RechargeLayer::requestRechargeList(bool afterPurchase) {
    // A request made during a wait is dropped before it can change refreshAfterPurchase, so the
    // pending reply is handled as the kind it was asked for.
    if (isBusy(this)) return;
    refreshAfterPurchase = afterPurchase;
    // The wait goes up before the request is sent, so that even a quick reply finds it in place.
    showBusy(this, {.reply = note::kUiExchangeDataUpdated, .okRelay = kRechargeListArrived}, waitMask);
    UserManager::getInstance()->doGetExchangeList();
}

void RechargeLayer::onRechargeListArrived(engine::Payload) {
    // dismissHint sets this flag, so the hint comes with each list until it has been dismissed
    // once.
    if (LocalDataManager::getInstance()->isOpenStoreFlag()) {
        hintLayer->setVisible(false);
        return;
    }
    hintLayer->setVisible(true);
    if (hintTip) hintTip->setVisible(true);
    if (hintArmature) {
        hintArmature->setVisible(true);
        hintArmature->play(kRechargeHintArmature, -1, -1);
    }
}

// A credited purchase changes what the open store shows: the bag's purchases left, the streak's level and the offers
// that it unlocked or used up.
void RechargeLayer::onPurchaseCredited(engine::Payload) {
    // Without a table there are no rows to refresh yet, and a hidden store is left as it is.
    if (isVisible() && tableView) requestRechargeList(true);
}

void RechargeLayer::onExchangeListUpdated(engine::Payload) {
    // Reading the flag also clears it, so it counts for one reply only. This path keeps the scroll
    // position and skips the log entries below, which belong to an opening of the store.
    if (std::exchange(refreshAfterPurchase, false)) {
        if (tableView) tableView->updateItems(true);
        updateGold();
        return;
    }
    std::vector<int32_t> ids;
    for (const auto& [id, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        if (bag) ids.push_back(bag->getId());
    }
    LogController::getInstance()->logRecharge(ids);
    VAZIZO::getInstance()->gameEventLogByHttp("open_mall", "1");
    doUpdateRechargeList();
}

void RechargeLayer::doUpdateRechargeList() {
    // The table is made on the first reply and reused afterwards, so the touch chain gets it only
    // once.
    if (!tableView) {
        tableView = RechargeItemsTableViewLayer::create();
        if (!tableView) return;
        tableView->setAnchorPoint(engine::anchors::kBottomLeft);
        tableView->setPosition({0, 0});
        // The list stops 80 below the top edge, clear of the header placed at 70: a screen 960
        // high gives a list of 880.
        tableView->setContentSize({visibleSize_.width, visibleSize_.height - kRechargeListTop});
        tableView->setTouchChainPriority(kRechargeListZOrder);
        addChild(tableView, kRechargeListZOrder);
        addTouchChainNode(tableView);
    }
    tableView->updateItems();
    updateGold();
}

void RechargeLayer::onImageDownloaded(engine::Payload) {
    auto& inFlight = ResourceDownloadController::downloadDatas;
    for (const auto& bag : inFlight) {
        // One bag still loading puts off the rebuild for all: with two in flight, the first
        // notification returns here and the second rebuilds the list once.
        if (!ResourceDownloadController::isResourcesDownloaded(bag)) return;
    }
    // Emptied before the rebuild, because updateItems may add newly missing bags, which a later
    // clear would lose.
    inFlight.clear();
    doUpdateRechargeList();
}

void RechargeLayer::updateGold() {
    const auto village = GameUser::getInstance()->getVillage();
    if (!village || !header) return;
    const double gold = village->getDiamond();
    const auto whole = static_cast<long long>(gold);
    // 999999999 is written out with thousand separators, and from 1000000000 on the brief form is
    // used. The cast above drops a fraction, so 12.9 shows as 12.
    fill(header, {Fill::text("Label_nu", gold >= kRechargeBriefGold ? num_to_english_brief_text(whole)
                                                                    : toThousandSeparatorString(whole))});
}

void RechargeLayer::update(float) {
    // Counts only frames in which the hint is on show; onClick and touchesMoved compare the count
    // with kHintFrames. The gold is rewritten every frame, so a change appears without a
    // notification.
    if (isHintShown()) ++hintFrames;
    updateGold();
}

bool RechargeLayer::isHintShown() const {
    return hintLayer && hintLayer->isVisible() && hintArmature && hintArmature->isVisible();
}

// Call it only while isHintShown holds: it uses the hint layer and the armature without null
// checks of its own.
void RechargeLayer::dismissHint() {
    LocalDataManager::getInstance()->setOpenStoreFlag(true);
    hintLayer->setVisible(false);
    hintArmature->setVisible(false);
    hintArmature->stopAllActions();
    if (hintTip) hintTip->setVisible(false);
}

bool RechargeLayer::onClick(engine::Touch* touch) {
    // The tap that puts the hint away does nothing more: the tip promises no more than that.
    if (isHintShown()) {
        // Until kHintFrames frames have been counted, a tap is taken but leaves the hint up.
        if (hintFrames >= kHintFrames) dismissHint();
        return true;
    }
    // The close button comes with the header, so before the sheet has loaded there is nothing to
    // click and the touch is declined.
    if (!closeButton || !ui_button_is_clicked(closeButton, touch)) return false;
    close();
    return true;
}

void RechargeLayer::close() {
    // The action runs while this layer still exists. Closing may destroy the layer, so nothing
    // after it uses a member.
    if (afterClose) afterClose->execute();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeRechargeLayer();
    VAZIZO::getInstance()->gameEventLogByHttp("close_mall", "1");
}

// Only a hint on show holds the list still; a store whose hint never showed scrolls at once.
bool RechargeLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    if (!isHintShown()) return TouchChainMiddleLayer::touchesMoved(touches, event);
    // Early moves are swallowed. The first move after enough frames dismisses the hint without
    // reaching the base class, and the moves after it scroll the list.
    if (hintFrames < kHintFrames) return true;
    dismissHint();
    return false;
}

// The purchase-extra page opens once its campaign has come and the sheet of its pictures is there.
void RechargeLayer::updatePurchaseExList() {
    // This page has a loader and flag of its own because either page may be opened first, and each
    // callback has to start its own request.
    recharge::loadSheet(imageLoaderPEX, [this](engine::Texture* texture) { loadingResourceFinishedPEX(texture); });
    if (imageLoadedPEX) requestPurchaseExList();
}

void RechargeLayer::loadingResourceFinishedPEX(engine::Texture*) {
    imageLoadedPEX = true;
    addHeader();
    requestPurchaseExList();
}

void RechargeLayer::requestPurchaseExList() {
    // The busy state sits on the header and not on the layer, so a wait for the offers does not
    // block this request. Without a header nothing is asked.
    if (!header || isBusy(header)) return;
    showBusy(header, BusyNotifications{.reply = note::kUiPurchaseExStatusUpdated});
    UserManager::getInstance()->doGetPurchaseExStatus();
}

void RechargeLayer::onPurchaseExListUpdated(engine::Payload) {
    // A reply without campaigns opens no page.
    if (!RechargeDataManager::getInstance()->getPurchaseExDatas().empty()) doUpdatePurchaseExList();
}

void RechargeLayer::doUpdatePurchaseExList() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The page may not have been made yet; one that exists has its index refreshed before it is
    // shown.
    if (PurchaseExPageLayer* page = scene->getPurchaseExPageLayer()) page->refreshPageIndex();
    scene->showPurchaseExPageLayer();
}
