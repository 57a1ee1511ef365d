/*
 * Lists the player's busy marches as a scrolling column of rows and hands taps on a row's buttons
 * to the world controllers. updateMarchQueues covers the panel and asks the server; the reply
 * comes back as a note, on which onMarchQueueUpdated sets the tips, rebuilds the rows if the set
 * of marches changed and lays them out. The marches themselves stay in GameUser, so the button
 * handlers get only a march id and look the march up when they act.
 */
#include "Classes/View/Menu/World/MarchQueueLayer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Menu/World/MarchQueueItemWidget.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kTitle[] = "300900";
constexpr float kMarchQueueBottomBorder = 150;
constexpr int32_t kMarchQueueRowZOrder = 400;

/// The player's busy marches in ascending id.
std::vector<std::shared_ptr<MarchQueue>> busyMarches() {
    std::vector<std::shared_ptr<MarchQueue>> busy;
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && march->isBusy()) busy.push_back(march);
    }
    // Sorting here makes the rows independent of the order in which getMarchQueues yields the
    // marches, so a refresh does not shuffle them.
    std::sort(busy.begin(), busy.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    return busy;
}

}  // namespace

MarchQueueLayer* MarchQueueLayer::create() { return createScreen<MarchQueueLayer>(); }

bool MarchQueueLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    actualHeight = visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kMarchQueueBottomBorder;
    // The tip is placed while topBorder still holds the resource menu's height alone, and the call
    // fills in tipHeight for the second topBorder sum. If it ran after that sum, the tip's height
    // would be missing and the list would reach up under the tip.
    doInitTips();
    doInitEmptyTips();
    topBorder = getUIResourceMenuHeight() + tipHeight;
    if (emptyTipWidget) emptyTipWidget->setPosition({visible.width / 2, visible.height / 2});

    // With a visible height of 1280, a menu of 100 and a tip of 60, topBorder is 160 and the list
    // window is 1280 - 160 - 150 = 970 high.
    const float listHeight = visible.height - topBorder - bottomBorder;
    setContentSize({visible.width, listHeight});
    setScrollArea({visible.width, listHeight}, {0, kMarchQueueBottomBorder});
    actualHeight = topBorder + bottomBorder;
    resize();

    addUIMenu(kTitle);

    VERIFY(game::ui::addPanelFrame(this, backgroundWidget, visible));

    maskLayer = game::ui::addMask(this, visible);

    observe(this, note::kUiMarchQueuesUpdated, &MarchQueueLayer::onMarchQueueUpdated);
    return true;
}

void MarchQueueLayer::doInitTips() {
    if (tipWidget) return;
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    addTipWidget(this, tipWidget, &tipHeight, {0, visibleHeight - topBorder}, "300901");
    if (tipWidget) tipWidget->setVisible(false);
}

void MarchQueueLayer::doInitEmptyTips() {
    if (emptyTipWidget) return;
    addEmptyTipWidget(this, &poolWidgets_, emptyTipWidget, "300917");
    if (emptyTipWidget) emptyTipWidget->setVisible(false);
}

void MarchQueueLayer::showRequesting() {
    // A failed request takes the mask down too, so that the panel is not left covered.
    RequestingSprite::addRequestingSprite(
        this, {.reply = note::kUiMarchQueuesUpdated, .error = note::kUiMarchQueuesFailed}, maskLayer);
}

// The mask goes up before the request is sent, so the reply finds the spinner already waiting for
// it.
void MarchQueueLayer::updateMarchQueues() {
    showRequesting();
    WorldManager::getInstance()->doGetMarchQueues();
}

void MarchQueueLayer::onMarchQueueUpdated(engine::Payload) {
    const int64_t now = server_timestamp();
    int32_t count = 0;
    for (const auto& march : busyMarches()) {
        // A march can be busy and yet past its end time. Such a march is not counted, so a list of
        // nothing else shows the empty tip.
        if (march->getEndTime() >= now) ++count;
    }
    doUpdateTips(count);
    doUpdateEmptyTips(count);
    doUpdateMarchQueues();
}

void MarchQueueLayer::doUpdateTips(int32_t count) {
    doInitTips();
    if (tipWidget) tipWidget->setVisible(count > 0);
}

void MarchQueueLayer::doUpdateEmptyTips(int32_t count) {
    doInitEmptyTips();
    if (emptyTipWidget) emptyTipWidget->setVisible(count < 1);
}

namespace {

/// What each button of a row does in the list.
constexpr std::pair<std::function<void(int32_t)> MarchQueueItemWidget::*, void (MarchQueueLayer::*)(int32_t)>
    kRowButtons[] = {
        {&MarchQueueItemWidget::fallbackCallback, &MarchQueueLayer::doFallback},
        {&MarchQueueItemWidget::goToCallback, &MarchQueueLayer::doGoTo},
        {&MarchQueueItemWidget::showBoostCallback, &MarchQueueLayer::doShowBoost},
        {&MarchQueueItemWidget::goHomeCallback, &MarchQueueLayer::doGoHome},
        {&MarchQueueItemWidget::cancelCallback, &MarchQueueLayer::doCancel},
        {&MarchQueueItemWidget::infoCallback, &MarchQueueLayer::doInfo},
};

}  // namespace

void MarchQueueLayer::doInitMarchQueues() {
    const auto busy = busyMarches();
    // The rows belong to marches by id: a march that replaced another of the same count gets its own row.
    bool same = busy.size() == itemWidgets.size();
    // With rows for marches 4 and 7 and busy marches 4 and 9, the sizes agree but 9 has no row, so
    // all rows are made anew.
    for (size_t i = 0; same && i < busy.size(); ++i) same = itemWidgets.contains(busy[i]->getId());
    if (same) return;

    // The map holds bare pointers to children of the container, so it is emptied as soon as they
    // are detached; a row may no longer exist after that.
    for (auto& [id, row] : itemWidgets) row->removeFromParent();
    itemWidgets.clear();
    rowsRebuilt = true;
    for (const auto& march : busy) {
        MarchQueueItemWidget* row = MarchQueueItemWidget::create();
        // A row that could not be made stays out of the map. The sizes then differ, so the next
        // update tries again.
        if (!VERIFY(row)) continue;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setVisible(false);
        container->addChild(row, kMarchQueueRowZOrder);
        itemWidgets[march->getId()] = row;
        for (const auto& button : kRowButtons) {
            // The first member names the row's callback field, the second the method of this layer
            // that it runs. The callback keeps the layer as a bare pointer, so a row must not
            // outlive the layer.
            row->*button.first = [this, handler = button.second](int32_t id) { (this->*handler)(id); };
        }
    }
}

void MarchQueueLayer::doUpdateMarchQueues() {
    doInitMarchQueues();
    const int64_t now = server_timestamp();
    std::vector<std::pair<MarchQueue*, MarchQueueItemWidget*>> shown;
    for (const auto& march : busyMarches()) {
        const auto row = itemWidgets.find(march->getId());
        if (row == itemWidgets.end()) continue;
        row->second->setPosition({});
        const bool visible = now < march->getEndTime();
        row->second->setVisible(visible);
        if (visible) {
            row->second->updateMarchQueue(march.get());
            shown.emplace_back(march.get(), row->second);
        }
    }
    // Three shown rows add 3 * 245 = 735 to the borders; hidden rows take no space. The positions
    // further down are reckoned from height, which is read only after resize().
    actualHeight = topBorder + bottomBorder + MarchQueueItemWidget::kRowHeight * static_cast<float>(shown.size());
    resize();
    // New rows are read from the first; a refresh of the same rows keeps the place the player scrolled to.
    if (std::exchange(rowsRebuilt, false)) jumpToTop();
    // Rows stack downwards from the top of the list in ascending march id; the content's offset above the window
    // brings the first of them to its top.
    float y = height - topBorder - bottomBorder;
    // If height equals actualHeight, three rows start from y = 735 and land at 490, 245 and 0. A
    // row is anchored at its bottom left corner, so y is lowered before it is used.
    for (const auto& [march, row] : shown) {
        y -= MarchQueueItemWidget::kRowHeight;
        row->setPosition({0, y});
    }
}

namespace {

/// The march, when the player still has it.
std::shared_ptr<MarchQueue> marchOf(int32_t marchId) { return GameUser::getInstance()->getMarchQueue(marchId); }

}  // namespace

void MarchQueueLayer::doFallback(int32_t marchId) {
    if (const auto march = marchOf(marchId)) WorldController::getInstance()->showTroopFallback(march);
}

void MarchQueueLayer::doGoTo(int32_t marchId) {
    if (!marchOf(marchId)) return;
    logClick("gotoBtn_click");
    // Only the id travels to the main thread. The march may be gone when the task runs, so it is
    // looked up a second time, and the task uses nothing of this layer, which may have closed by
    // then.
    engine::Scheduler::getInstance()->runOnMainThread([marchId] {
        const auto march = marchOf(marchId);
        if (!march) return;
        if (march->isTeamRalliedByLeader() || march->isTeamRalliedByMember()) {
            WorldController::getInstance()->goToAllianceWar(march);
        } else {
            WorldController::getInstance()->goToMap(march);
        }
    });
}

void MarchQueueLayer::doShowBoost(int32_t marchId) {
    const auto march = marchOf(marchId);
    if (!march) return;
    logClick("speedupBtn_click");
    WorldController::getInstance()->showBoost(march);
}

void MarchQueueLayer::confirmAndClose(int32_t marchId, const char* title, const char* message,
                                      void (*request)(int32_t)) {
    // The confirm window can outlast the list. The weak reference then gives null and just the
    // mask is skipped: the request and the queued close still run.
    engine::Weak<MarchQueueLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        title, message, engine::call([self, marchId, request] {
            if (MarchQueueLayer* layer = self.get()) layer->showRequesting();
            request(marchId);
            queueMainSceneAction([](MainScene& scene) { scene.closeMarchQueueLayer(); });
        }));
}

void MarchQueueLayer::doGoHome(int32_t marchId) {
    if (!marchOf(marchId)) return;
    logClick("recallBtn_click");
    confirmAndClose(marchId, "A200110", "A200111", [](int32_t id) { WorldManager::getInstance()->doMarchRecall(id); });
}

void MarchQueueLayer::doCancel(int32_t marchId) {
    if (!marchOf(marchId)) return;
    logClick("cancelAssemblyBtn_click");
    confirmAndClose(marchId, "A200134", "A200135", [](int32_t id) {
        // Time passes before the player answers, so the march is looked up again at the yes, and
        // one that has ended meanwhile is left alone.
        if (const auto march = marchOf(id)) WorldController::getInstance()->cancelTeamRally(march);
    });
}

void MarchQueueLayer::doInfo(int32_t marchId) {
    const auto march = marchOf(marchId);
    if (!march) return;
    logClick("showTroopBtn_click");
    CommonPopupLayer::showWorldTroop(march, nullptr);
}

bool MarchQueueLayer::onClick(engine::Touch* touch) {
    // While a request is pending or the mask shows, the tap counts as taken, so no row button can
    // start a second request.
    if (RequestingSprite::hasRequestingSprite(this) || (maskLayer && maskLayer->isVisible())) return true;
    for (const auto& [id, row] : itemWidgets) {
        if (row->isVisible() && ui_is_clicked(row, touch)) return row->onClick(touch);
    }
    return false;
}

namespace {

void registerMarchQueueScreens(ScreenRegistry& screens) {
    screens.add<MarchQueueLayer>(ScreenId::MarchQueueLayer, &MarchQueueLayer::updateMarchQueues);
}

// Nothing reads this constant. Its initialiser does the work: it registers the screen during
// static initialisation.
[[maybe_unused]] const bool kMarchQueueScreensRegistered = ScreenRegistry::family(&registerMarchQueueScreens);

}  // namespace
