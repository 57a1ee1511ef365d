/*
 * Lists the busy research queues, fills their rows and acts on taps on the rows' buttons. The
 * row's tag ties it to its queue: fillQueueRow stores the queue's id there and queueOfRow looks
 * the queue up by it, so a row must be filled before it can be asked for its queue. Filling ends
 * with a refresh, which can then be repeated alone to move the time and the bar. Taps lead to the
 * alliance's help, the boost layer or a confirm window.
 */
#include "Classes/View/Building/Research/ResearchQueueRows.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace game::research {
namespace {

using game::ui::Fill;

/// The queue kind that the alliance's help and the speed-ups know research by.
constexpr int32_t kResearchQueueKind = 2;
constexpr char kSpeedUpTitle[] = "201801";

// Also makes the label visible, so one that was hidden appears with its text. A row without that
// label is left alone.
void writeLabel(engine::Widget* row, std::string_view name, const std::string& text) {
    auto* label = row->findWidget<engine::Text>(name);
    if (!label) return;
    label->setVisible(true);
    game::ui::writeText(label, text);
}

}  // namespace

std::vector<std::shared_ptr<ResearchQueue>> busyResearchQueues() {
    std::vector<std::shared_ptr<ResearchQueue>> busy;
    for (const auto& [id, queue] : BuildingDataManager::getInstance()->getResearchQueues()) {
        if (queue && queue->isBusy()) busy.push_back(queue);
    }
    return busy;
}

std::shared_ptr<ResearchQueue> queueOfRow(const engine::Widget* row) {
    return row ? BuildingDataManager::getInstance()->getResearchQueue(row->getTag()) : nullptr;
}

void fillQueueRow(engine::Widget* row, const ResearchQueue* queue) {
    if (!row || !queue) return;
    row->setTag(queue->getId());
    game::ui::fill(row, {Fill::key("Label_help", "B100008")});
    // Without a description of the technology the name label is left as it is, and the progress
    // below is still written.
    if (const auto desc = ConfigManager::getInstance()->getScienceDesc(queue->getTechId())) {
        writeLabel(row, "Label_10", tr(desc->getName()));
    }
    refreshQueueRow(row, queue);
}

void refreshQueueRow(engine::Widget* row, const ResearchQueue* queue) {
    if (!row || !queue) return;
    writeLabel(row, "Label_11", tr(getTimestampDeviationString(queue->getEndTime(), true)));
    // Asked once, so that the buttons, bars and captions agree. When help is possible, Button_5,
    // Label_help and ProgressBar_2 show; otherwise Button_3, Image_16 and ProgressBar_1 do. Only
    // the visible bar gets the percentage.
    const bool help = queue->canHelp();
    game::ui::fill(
        row, {Fill::shown("Button_3", !help), Fill::shown("Button_5", help), Fill::shown("Image_16", !help),
              Fill::shown("Label_help", help), Fill::shown("ProgressBar_1", !help), Fill::shown("ProgressBar_2", help),
              Fill::percent(help ? "ProgressBar_2" : "ProgressBar_1", queue->getCompletePercent())});
}

bool clickQueueRowButton(const std::string& screenClass, engine::Widget* row,
                         const std::shared_ptr<ResearchQueue>& queue, engine::Touch* touch, QueueRowEvents events) {
    if (!row || !queue) return false;
    // Copied out now because the confirm window's callback needs the id after this call has
    // returned.
    const int32_t queueId = queue->getId();
    // The queue is asked again at the tap, since its state may have changed after the row was last
    // refreshed. If it refuses, the tap goes on to the tests below.
    if (ui_child_is_clicked(row, "Button_5", touch) && queue->canHelp()) {
        game::ui::logClickAs(screenClass, events.help);
        AllianceManager::getInstance()->doCallAllianceHelp(kResearchQueueKind, queueId);
        return true;
    }
    if (ui_child_is_clicked(row, "Button_3", touch) && queue->canSpeedup()) {
        game::ui::logClickAs(screenClass, events.speedUp);
        MainScene* scene = controller::mainScene();
        // Without a scene or a boost layer nothing opens, yet the tap is logged and counts as
        // handled. The layer is given its queue before it is shown.
        if (BoostLayer* boosts = scene ? scene->getBoostLayer() : nullptr) {
            boosts->updateBoostLayer(queue, UserManager::kResearchQueue, kSpeedUpTitle, false);
            scene->showBoostLayer();
        }
        return true;
    }
    if (ui_child_is_clicked(row, "Button_4", touch)) {
        // The tap only opens the question; logging and cancelling wait in the callback. It
        // captures copies, because the reference to the screen's class may no longer be valid when
        // it runs.
        WindowController::getInstance()->showConfirmWindow("A10005", "A20009", engine::call([screenClass, queueId] {
                                                               game::ui::logClickAs(screenClass,
                                                                                    "cancelResearchBtn_click");
                                                               UserManager::getInstance()->doCancelResearch(queueId);
                                                           }),
                                                           {.okText = "B100033", .cancelText = "B100034"});
        return true;
    }
    return false;
}

}  // namespace game::research
