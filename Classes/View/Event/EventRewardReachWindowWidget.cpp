/*
 * Builds the pop-up for event stages that have just been reached. init() loads the layout into
 * body_, which showRewardReach() then fills, so init() has to succeed first. The last entry of the
 * list decides the event, the score and the kind of stages, and from these come the texts, the bar
 * and its marks. The whole list is handed on to a scroll layer that shows the rewards. A tap on
 * either button is reported back through onClickAndClose().
 */
#include "Classes/View/Event/EventRewardReachWindowWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/View/Building/ProgressIncrease.h"
#include "Classes/View/Event/EventStages.h"
#include "Classes/View/Event/NewEventRewardScrollLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr char kReachMarkLayout[] = "new/event_change_list_scale_txt_pop_1_1";

/// The kinds of stages a push reports, with the line of the score and the targets of each.
struct ReachKind {
    // Null marks a show type without a score line; showRewardReach() then leaves that label alone.
    const char* scoreKey = nullptr;
    std::vector<int64_t> targets;
};

// Pairs a show type with its score text and target list. A type not listed here yields a null key
// and no targets, so no marks are drawn and stagePercent() returns 100 for the empty list.
ReachKind reachKind(const EventInfoData& event, int32_t showType) {
    switch (showType) {
        case kEventPersonal: return {"2000901", event.getTargetSolo()};
        case kEventAlliance: return {"2000902", event.getAllianceTargetScores()};
        case kEventKingdom: return {"2000906", event.getTargetKingdom()};
        case kEventCamp: return {"2000905", event.getTargetCamp()};
        default: return {};
    }
}

}  // namespace

bool EventRewardReachWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    body_ = loadLayout(this, kLayout);
    if (!VERIFY(body_)) return false;
    if (UIManager::getInstance()->getMainScene()) body_->setCameraMask(panelCameraMask(), true);
    // The window takes its size from the body, so this has to follow the loading of the layout.
    setContentSize(body_->getContentSize());
    return true;
}

// An empty list, a last entry that is not a map, or a schedule id without event data returns
// before anything is written, and the window keeps what it showed.
void EventRewardReachWindowWidget::showRewardReach(const ValueVector& list) {
    if (list.empty() || !list.back().isMap()) return;
    const ValueMap& last = list.back().asValueMap();
    const int32_t scheduleId = try_get_int_value(last, "schedule_id");
    const auto event = EventDataManager::getInstance()->getEventInfoData(scheduleId);
    if (!event) return;
    LanguageDownloaderNode::setText(body_, "Label_1", event->getName(), event->getName());
    ImageDownloaderNode::downloadImage(body_, "Image_icon1", event->getIconBig(), "events_solo_icon");

    const int32_t showType = try_get_int_value(last, "show_type");
    const int64_t score = try_get_longlong_value(last, "my_score");
    const ReachKind kind = reachKind(*event, showType);
    engine::Widget* panel = child("Panel_2");
    engine::Widget* barPanel = child("Panel_ProgressBar");
    if (!VERIFY(panel && barPanel)) return;
    if (kind.scoreKey) {
        game::ui::setText(panel, "Label_14", kind.scoreKey, "%s",
                          toThousandSeparatorString(static_cast<long long>(score)).c_str());
    }
    // Without targets there is no last target to show, and no mark.
    const std::vector<int64_t>& targets = kind.targets;
    // The test for an empty list comes first in both expressions, because back() on an empty
    // vector is undefined. With a last target of 300 a score of 300 shows the red image, while 299
    // does not.
    fill(panel, {Fill::shown("Image_red", !targets.empty() && targets.back() <= score),
                 Fill::text("Label_13", targets.empty() ? "" : game::event::targetText(targets.back()))});
    // The bar is emptied first, and the action then moves it to the stage percent within
    // kBarSeconds.
    fill(barPanel, {Fill::percent("ProgressBar_1", 0)});
    if (engine::Widget* bar = ui_get_child_widget(barPanel, "ProgressBar_1"))
        bar->runAction(ProgressIncrease::create(kBarSeconds, game::event::stagePercent(targets, score)));
    const auto count = static_cast<int64_t>(targets.size());
    // Marks stand only between stages: the last target is the end of the bar and is written in
    // Label_13 instead. Four targets give three marks, one target gives none.
    for (int64_t i = 0; i + 1 < count; ++i) {
        engine::Widget* mark = nullptr;
        createWidget(mark, kReachMarkLayout);
        if (!mark) continue;
        mark->setAnchorPoint(engine::anchors::kMiddle);
        barPanel->addChild(mark);
        // The division is done in whole numbers before the multiplication: with four targets 602 /
        // 4 is 150, so the marks stand at 150, 300 and 450. The loop body needs at least two
        // targets, so count is never zero here.
        mark->setPosition({static_cast<float>(kMarkSpan / count * (i + 1)), kMarkY});
        const int64_t target = targets[static_cast<size_t>(i)];
        fill(mark,
             {Fill::shown("Image_red", score >= target), Fill::text("Label_txt", game::event::targetText(target))});
    }
    fill({Fill::key("Button_down", "B100083")});

    engine::Widget* place = child("Panel_22");
    NewEventRewardScrollLayer* rewards = NewEventRewardScrollLayer::createRewardLayer(kRewardStages);
    if (!VERIFY(place) || !rewards) return;
    place->addChild(rewards);
    rewards->setVisible(true);
    rewards->setTouchChainEnabled(true);
    rewards->onShow();
    // The layer gets one schedule id and one type for all entries, both read from the last one.
    // They and the list are set before updateScrollLayer() is called.
    rewards->setScheduleId(scheduleId);
    rewards->setEventType(static_cast<EventType>(showType));
    rewards->setEventReachedVector(list);
    rewards->updateScrollLayer();
}

// Returns true for the two buttons and false for any other touch.
bool EventRewardReachWindowWidget::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) {
        logClick("closeBtn_click");
        return true;
    }
    if (clicked("Button_down", touch)) {
        logClick("goBtn_click");
        // The action is queued and captures nothing from this window, so it does not matter
        // whether the window still exists when it runs.
        queueMainSceneAction([](MainScene& scene) { scene.showNewEventEntranceLayer(); });
        return true;
    }
    return false;
}
