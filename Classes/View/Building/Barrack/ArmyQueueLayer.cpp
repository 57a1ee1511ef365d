/*
 * Runs the header band that shows a timed job of an army building: training, traps or healing. An
 * ArmyQueueKind holds the texts, events and notification in which these differ. refreshHeader
 * shows the band and reserves room for it, updateProgressBar moves it on and asks for completion
 * when the time is over, and its two buttons cancel the job or open the boost layer. Finish and
 * cancel requests both check isWaiting first, so that one does not go out while another is
 * pending.
 */
#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"

namespace army_queue {

const ArmyQueueKind kTraining{.boostType = 3,
                              .boostTitle = "201803",
                              .cancelQuestion = "A1400701",
                              .dataNote = note::kUiSoldierDataUpdated,
                              .cancelEvent = "cancelSoldierTraingingBtn_click",
                              .boostEvent = "speedSoldierTraingingBtn_click"};
const ArmyQueueKind kTraps{.boostType = 9,
                           .boostTitle = "201805",
                           .cancelQuestion = "A1401301",
                           .dataNote = note::kUiTrapDataUpdated,
                           .cancelEvent = "cancelTrpTrainingBtn_click",
                           .boostEvent = "boostTrpTrainingBtn_click"};
const ArmyQueueKind kHealing{.boostType = 4,
                             .boostTitle = "201804",
                             .cancelQuestion = "A1400801",
                             .dataNote = note::kUiHospitalDataUpdated,
                             .cancelEvent = "cancelRecoverBtn_click",
                             .boostEvent = "speedBtn_click"};

// A start time below 1 means that no job is set, and the second of the end time no longer counts:
// a job from 100 to 160 runs through 159. A null queue is not running.
bool isRunning(const IQueue* queue) {
    return queue && queue->getStartTime() >= 1 && server_timestamp() < queue->getEndTime();
}

std::string timeLeft(const IQueue& queue) { return tr(getTimestampDeviationString(queue.getEndTime(), true)); }

void showBoost(const std::shared_ptr<IQueue>& queue, const ArmyQueueKind& kind) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || !queue) return;
    // The boost layer receives the queue before it is shown, so that it opens on this job.
    if (auto* boostLayer = scene->getBoostLayer())
        boostLayer->updateBoostLayer(queue, UserManager::QueueType(kind.boostType), kind.boostTitle, false);
    scene->showBoostLayer();
}

// Returns false if there is no scene or no menu that can join the touch chain; nothing has changed
// then.
bool setBottomMenuShown(bool shown) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* menu = scene ? dynamic_cast<TouchChainNode*>(scene->getMenuBottomLayer()) : nullptr;
    if (!menu) return false;
    // Hidden, it takes no touches either: a tap on the panel over its place is the panel's.
    shown ? menu->showInChain() : menu->hideInChain();
    return true;
}

}  // namespace army_queue

// Stores the address and not a copy, so the kind has to outlive the layer, as the constants above
// do.
ArmyQueueLayer::ArmyQueueLayer(const ArmyQueueKind& kind) : kind_(&kind) {}

ArmyQueueLayer::~ArmyQueueLayer() = default;

void ArmyQueueLayer::tryLoadingPlist() {
    if (!sheetLoader) {
        sheetLoader = std::make_unique<AsyncImagesLoader>(
            std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/arm-0.pvr.ccz"},
            std::vector<std::string>{"plist/ironsmith-0.plist", "plist/arm-0.plist"},
            [this] { loadingResourceFinished(); });
    }
    loading = true;
}

void ArmyQueueLayer::loadingResourceFinished() {
    loading = false;
    refreshUI();
}

// The band starts hidden with an empty bar, and refreshHeader shows it once a job runs. A layout
// without the panel or its bar is refused here, because the later updates write to both.
bool ArmyQueueLayer::initHeader() {
    addPoolWidget(this, &poolWidgets_, headerWidget, kHeaderLayout, {0, getBuildingChildLayerHeight() - kHeaderHeight});
    engine::Widget* panel = headerWidget ? ui_get_child_widget(headerWidget, "Panel_1") : nullptr;
    if (!panel || !ui_get_child_widget(panel, "ProgressBar_1")) return false;
    headerWidget->setVisible(false);
    fill(panel, {Fill::percent("ProgressBar_1", 0)});
    return true;
}

bool ArmyQueueLayer::isQueueRunning() const { return army_queue::isRunning(defaultQueue().get()); }

// A finish request marks the layer itself as busy and a cancel request marks the button, so both
// have to be looked at.
bool ArmyQueueLayer::isWaiting() const {
    engine::Widget* cancel = headerWidget ? ui_get_child_widget(headerWidget, "Button_4") : nullptr;
    return isBusy(const_cast<ArmyQueueLayer*>(this)) || (cancel && isBusy(cancel));
}

void ArmyQueueLayer::refreshHeader() {
    if (!headerWidget) return;
    if (!isQueueRunning()) {
        headerWidget->setVisible(false);
        return;
    }
    // Each call with a running job adds the band's height, so topBorder must be set back to its
    // base before a refresh; otherwise the content would slide further down every time.
    topBorder += kHeaderHeight;
    headerWidget->setVisible(true);
    headerWidget->setPosition({0, getBuildingChildLayerHeight() - kHeaderHeight});
    fill(headerWidget, {Fill::shown("Panel_1"), Fill::hidden("Panel_7")});
    engine::Widget* panel = ui_get_child_widget(headerWidget, "Panel_1");
    fill(panel, {Fill::shown("ProgressBar_1"), Fill::shown("Button_3"), Fill::hidden("ProgressBar_2"),
                 Fill::hidden("Button_5")});
    // isQueueRunning returns false for a null queue, which is why the queue is used here without a
    // check.
    const auto queue = defaultQueue();
    const std::string text = batchText(*queue);
    // A batch of a type that the tables do not know keeps the line that the band showed.
    if (!text.empty()) fill(panel, {Fill::text("Label_10", text)});
    fill(panel, {Fill::text("Label_11", army_queue::timeLeft(*queue))});
}

void ArmyQueueLayer::updateProgressBar() {
    if (!headerWidget || !headerWidget->isVisible()) return;
    const auto queue = defaultQueue();
    // Equal times mean a job without length, such as an idle queue with both at 0. Leaving here
    // keeps it from being reported as finished below.
    if (!queue || queue->getStartTime() == queue->getEndTime()) return;
    fill(ui_get_child_widget(headerWidget, "Panel_1"), {Fill::text("Label_11", army_queue::timeLeft(*queue)),
                                                        Fill::percent("ProgressBar_1", queue->getCompletePercent())});
    // The end has to be strictly in the past: with an end of 160 the request goes out at 161 at
    // the earliest. A job whose end time has changed may be asked for again.
    if (queue->getEndTime() < server_timestamp() && !isWaiting() && completionAskedFor_ != queue->getEndTime()) {
        // A refused finish is not sent again for the same end: the next state of the job decides.
        completionAskedFor_ = queue->getEndTime();
        showBusy(this, kind_->dataNote);
        sendComplete(queue->getId());
    }
}

bool ArmyQueueLayer::onHeaderClick(engine::Touch* touch) {
    engine::Widget* panel =
        headerWidget && headerWidget->isVisible() ? ui_get_child_widget(headerWidget, "Panel_1") : nullptr;
    return onClicks(panel, touch,
                    {{"Button_4", "", [this] { cancelQueue(); }}, {"Button_3", "", [this] { speedUpQueue(); }}});
}

void ArmyQueueLayer::cancelQueue() {
    if (isWaiting()) return;
    // The game goes on while the question is open, so the conditions are checked again when the
    // player agrees: the layer may be gone, which the weak pointer shows, the job may have ended,
    // or a request may be pending. The queue's id is read at that moment for the same reason.
    engine::Weak<ArmyQueueLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", kind_->cancelQuestion, engine::call([self] {
            const auto queue = self ? self->defaultQueue() : nullptr;
            if (!queue || self->isWaiting()) return;
            // The button is marked before the request is sent, so that another confirmation finds
            // isWaiting true and stops.
            self->showBusy(ui_get_child_widget(self->headerWidget, "Button_4"), self->kind_->dataNote);
            self->sendCancel(queue->getId());
            self->logClick(self->kind_->cancelEvent);
        }));
}

void ArmyQueueLayer::speedUpQueue() {
    const auto queue = defaultQueue();
    if (!queue) return;
    army_queue::showBoost(queue, *kind_);
    logClick(kind_->boostEvent);
}
