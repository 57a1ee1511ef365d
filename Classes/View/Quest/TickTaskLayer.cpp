/*
 * Shows the timed quests of one kind as a scrolling list under a header with a refresh countdown,
 * and hands the player's starts, claims and refreshes to UserManager. The panel's fetchAndUpdate
 * stores the kind and requests the list; when the list notification arrives, the panel calls the
 * list layer's refreshView, which reads the quests from QuestDataManager and not from the
 * notification. Rows and reward lines are pooled between rebuilds, so the used counts, not the
 * vector sizes, tell what is on screen. A tap on a row's button dims the row buttons and marks
 * that one busy until a new list, a refusal or a lapsed wait. Per-frame updates drive the
 * countdowns and report a quest whose time is up.
 */
#include "Classes/View/Quest/TickTaskLayer.h"
#include "Classes/Constants/Time.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Boost/BoostLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kTimedHeader[] = "new/mission_new_09_1";
constexpr char kTimedDescription[] = "new/mission_new_10_1";
constexpr char kTimedBottomBar[] = "new/mission_new_06_1";
constexpr char kTimedEmpty[] = "new/mission_new_13_1";
constexpr char kTimedProgress[] = "new/mission_new_11_1";
constexpr char kTimedRow[] = "new/mission_new_07_1";
constexpr char kTimedRewardLine[] = "new/mission_new_08_1";
// Data id that initRewardWidget puts on a hero XP line and touchesBegan looks for, so that a touch
// on that line's amount opens the tip.
constexpr char kTimedHeroXp[] = "heroxp";
/// The tutorial's name of a daily quest's start button.
constexpr char kGuideStartButton[] = "button_dailyquest_start";
/// Posted by a wait of the list that lapsed, its 30 seconds gone without the list.
constexpr char kTimedWaitLapsed[] = "tick_task_wait_lapsed";
/// Posted by a wait of the list that its own request's refusal ended.
constexpr char kTimedWaitRefused[] = "tick_task_wait_refused";
// Added to the resource menu's height to get the header height before the description is counted.
constexpr float kTimedStripHeight = 64;
constexpr float kTimedListGap = 16;
constexpr int32_t kTimedListZOrder = 500;
/// The list's rows are brought up to date every fifth frame; the count wraps.
constexpr int32_t kTimedProgressFrames = 5;
// A multiple of kTimedProgressFrames, so the rhythm survives the wrap: the counter runs 1 to
// 10000, updates on 10000, goes back to 1 and updates next on 5, again five frames later.
constexpr int32_t kTimedFrameWrap = 10000;
constexpr float kTimedTipGap = 20;

/// The states of a timed quest as the list shows them.
constexpr int32_t kTimedStartable = 0;
// refreshView lays out the running quest first and by itself; the other three states follow in
// passes. A quest in a state not named here gets no row.
constexpr int32_t kTimedRunning = 1;
constexpr int32_t kTimedFinished = 2;
constexpr int32_t kTimedVipOffered = 4;
/// The effect whose total opens the VIP box.
constexpr int32_t kVipBoxEffect = 10;
/// The "quest_daily" row's values: the points the VIP box needs, and the level shown in its invitation.
constexpr int32_t kVipBoxNeedValue = 2;
// Used while the VIP box effect is below 1, when the box shows an invitation instead of points.
constexpr int32_t kVipBoxShownValue = 6;

/// The refresh item of each kind.
int32_t timedRefreshItem(Mission kind) {
    // The default covers the daily kind and whatever else is passed, so the caller gets an item id
    // in each case.
    switch (kind) {
        case kAllianceMission: return 1000071;
        case kVipMission: return 1000072;
        default: return 1000070;
    }
}

// Language keys for the panel's title and description. updateMenu searches the table by kind and
// leaves the menu as it is when the kind has no entry.
struct TimedKindTexts {
    Mission kind;
    const char* title;
    const char* description;
};
constexpr TimedKindTexts kTimedKindTexts[] = {
    {kDailyMission, "150001", "150301"},
    {kAllianceMission, "150002", "150400"},
    {kVipMission, "150003", "150301"},
};

// A missing parent or a missing label is passed over silently, so callers need not check that a
// layout was loaded.
void timedWrite(engine::Widget* parent, const char* name, const std::string& text) {
    if (engine::Text* label = parent ? ui_get_child_text(parent, name) : nullptr) game::ui::writeText(label, text);
}

}  // namespace

// Flattens a quest's reward into display lines in a fixed order: single item, item array,
// resources, then points. Lines for resources and points carry quality -1, which initRewardWidget
// reads as "no quality badge". Zero amounts are not filtered here; initRewardWidget drops counts
// below 1.
std::vector<TickTaskRewardCellInfo> tickTaskRewardLines(const ValueMap& reward) {
    std::vector<TickTaskRewardCellInfo> lines;
    const auto addItem = [&lines](int32_t id, int32_t count) {
        const auto [found, desc] = get_reward_item_desc(id, count);
        if (found) lines.push_back({desc.icon, "", tr(desc.name), desc.color, count});
    };
    // The single item has no amount of its own, so it counts as one.
    if (containsKey(reward, "itemid")) addItem(try_get_int_value(reward, "itemid"), 1);
    // An entry needs both its id and its amount; one that lacks either adds no line.
    forEachValueMapVector(reward, "item_array", [&](const ValueMap& item) {
        if (containsKey(item, "id") && containsKey(item, "nums"))
            addItem(try_get_int_value(item, "id"), try_get_int_value(item, "nums"));
    });
    // The resource keys are numbers kept as text. A key without a matching tier adds no line.
    for (const auto& [resource, amount] : try_get_value_map(reward, "rss")) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(std::atoi(resource.c_str()));
        if (tier) lines.push_back({tier->getIcon(), "", tr(tier->getName()), -1, amount.asInt()});
    }
    const struct {
        const char* key;
        const char* icon;
        const char* name;
    } points[] = {{"exp", "hero_xp_icon", "900406"},
                  {"alliance_contribution", "loyalty_icon", "900407"},
                  {"alliance_point", "glory_icon", "900408"},
                  {"vipchest_point", "vip_icon", "900409"}};
    for (const auto& point : points) {
        if (!containsKey(reward, point.key)) continue;
        // VIP points are listed only when the effect total, cut to a whole number, is at least 1:
        // a total of 0.9 becomes 0 and hides the line.
        if (std::string_view(point.key) == "vipchest_point" &&
            static_cast<int32_t>(getConfigEffectValue({kVipBoxEffect})) < 1)
            continue;
        lines.push_back({point.icon, "", tr(point.name), -1, try_get_int_value(reward, point.key)});
    }
    return lines;
}

// The list.

TickTaskListLayer::~TickTaskListLayer() = default;

// Builds the fixed panels hidden and subscribes to the list's notifications. No row is made here;
// rows appear with the first refreshView, which also replaces the provisional borders set below.
bool TickTaskListLayer::init() {
    observe(this, note::kUiTickTaskListUpdated, &TickTaskListLayer::onTickTaskListUpdated);
    observe(this, note::kSetScrollviewTrue, &TickTaskListLayer::onSetScrollStart);
    observe(this, kTimedWaitLapsed, &TickTaskListLayer::onWaitLapsed);
    observe(this, kTimedWaitRefused, &TickTaskListLayer::onWaitRefused);
    // One queue object serves the layer's whole life: selectProcessingTask refills it and speedUp
    // passes it to the boost layer.
    speedUpQueue = std::make_shared<IQueue>();
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = 0;
    bottomBorder = kBottomRoom;
    actualHeight = height;
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    addPoolWidget(container, &poolWidgets_, emptyPanel, kTimedEmpty, {0, height / 3});
    if (emptyPanel) {
        emptyPanel->setVisible(false);
        fill(emptyPanel, {Fill::key("Label_2", "150302")});
    }
    addPoolWidget(container, &poolWidgets_, progressPanel, kTimedProgress);
    if (progressPanel) {
        progressPanel->setVisible(false);
        fill(progressPanel, {Fill::shown("Panel_3"), Fill::hidden("Panel_4")});
        fill(ui_get_child_widget(progressPanel, "Panel_3"),
             {Fill::text("Label_5", ""), Fill::percent("ProgressBar_15", 0)});
    }
    // The same layout is loaded a second time for the VIP box. Panel_3 is the running quest's half
    // and Panel_4 the box's, so each copy shows one half and hides the other.
    addPoolWidget(container, &poolWidgets_, vipBoxPanel, kTimedProgress);
    if (vipBoxPanel) {
        vipBoxPanel->setVisible(false);
        fill(vipBoxPanel, {Fill::hidden("Panel_3"), Fill::shown("Panel_4")});
    }
    game::quest::addHeroXpTip(this, xpTip, height * 0.5f);
    scheduleUpdate();
    return true;
}

// Entry point for the panel. The top border and the kind are stored because the refreshView
// without arguments is also called later by endWaitWithoutList. The tutorial is notified last,
// after the rows exist and guideStartButton has been set.
void TickTaskListLayer::refreshView(float top, Mission kind) {
    topBorder = top;
    mission = kind;
    refreshView();
    if (mission == kDailyMission)
        notify(guide::trigger::kNotification, ValueMap{{"id", guide::trigger::kFirstOpenDailyquestUI}});
}

// Rebuilds the list from the held quests. From the top come the VIP box (VIP kind only), the
// running quest's progress bar, the running quest's row, then finished, startable and VIP-offered
// quests. nextRowTop moves down and actualHeight grows by one row height per slot, so each step
// relies on the ones before it.
void TickTaskListLayer::refreshView() {
    const QuestDataManager::DailyQuests quests =
        QuestDataManager::getInstance()->getQuestsOfType(static_cast<QuestDataManager::Mission>(mission));
    bottomBorder = kBottomRoom;
    const engine::Size area{width, height - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    nextRowTop = height - topBorder - bottomBorder;
    // Must follow the two resets above and precede the rows, since the VIP box takes the topmost
    // slot and moves nextRowTop past it.
    updateVipWidget();

    // Rows stay in the container and are merely hidden; layOutRow shows again the ones it needs.
    for (engine::Widget* row : taskRows) row->setVisible(false);
    // Reward lines outlive their panels, as rewardLines holds them. They are detached before the
    // panels go, so that initRewardWidget can put them under new parents.
    for (const auto& line : rewardLines) {
        line->setVisible(false);
        line->removeFromParent();
    }
    taskRowCount = 0;
    rowQuestIds.clear();
    rewardLineCount = 0;
    for (engine::Widget* panel : rewardPanels) panel->removeFromParent();
    rewardPanels.clear();
    // A rebuild folds all rows: layOutRow enters each quest again as closed.
    expanded.clear();
    guideStartButton = nullptr;

    if (!quests.empty()) {
        if (emptyPanel) emptyPanel->setVisible(false);
        // Has to run before any row is laid out, because fillTaskRow dims a start button when
        // runningQuest is set.
        selectProcessingTask();
        if (progressPanel) progressPanel->setVisible(runningQuest != nullptr);
        if (runningQuest) {
            nextRowTop -= kRowHeight;
            actualHeight += kRowHeight;
            progressPanel->setPosition({0, nextRowTop});
            // The running quest takes two slots, the progress bar and directly below it an
            // ordinary row with its rewards.
            progressPanel->setDataIndex(runningQuest->getId());
            speedUpButton = ui_get_child_widget(ui_get_child_widget(progressPanel, "Panel_3"), "Button_6");
            layOutRow(*runningQuest);
        }
        // One pass per state gives the order: with quests in states 0, 2, 4 and 2, both finished
        // ones come first, then the startable one, then the VIP offer. Within a pass the
        // container's own order holds.
        for (const int32_t status : {kTimedFinished, kTimedStartable, kTimedVipOffered}) {
            for (const auto& [id, quest] : quests) {
                if (quest && quest->getStatus() == status) layOutRow(*quest);
            }
        }
        updateItemsView();
    } else {
        if (emptyPanel) emptyPanel->setVisible(true);
        if (progressPanel) progressPanel->setVisible(false);
        runningQuest.reset();
    }
    // The content is never shorter than the screen. This also covers the empty list and the case
    // where updateItemsView returned early for want of rows.
    actualHeight = std::max(actualHeight, height);
    resize();
}

// Takes the first quest in the running state as runningQuest, or leaves it empty. The row buttons
// are dimmed or brightened to match, and fillTaskRow then sets the final look of the rows that are
// in use.
void TickTaskListLayer::selectProcessingTask() {
    runningQuest.reset();
    for (const auto& [id, quest] :
         QuestDataManager::getInstance()->getQuestsOfType(static_cast<QuestDataManager::Mission>(mission))) {
        if (quest && quest->getStatus() == kTimedRunning) {
            runningQuest = quest;
            break;
        }
    }
    disableButtons(runningQuest != nullptr);
    if (!runningQuest) return;
    // The queue is refilled in place with the quest's id, times and boost info, so the boost
    // screen can work on a quest as it does on other queues.
    speedUpQueue->setId(runningQuest->getId());
    speedUpQueue->setStartTime(runningQuest->getStartTime());
    speedUpQueue->setEndTime(runningQuest->getEndTime());
    speedUpQueue->setUID(GameUser::getInstance()->getId());
    speedUpQueue->assignBoostInfo(runningQuest->getBoostInfo());
}

// Takes the next pooled row, or makes one when the pool is used up. taskRows, rowQuestIds and
// rewardPanels share one index, which updateItemsView and fillRow depend on; a row that can't be
// made returns before anything is added, so the three stay in step.
void TickTaskListLayer::layOutRow(const DailyQuestData& quest) {
    if (taskRowCount >= static_cast<int32_t>(taskRows.size())) {
        engine::Widget* made = newRow();
        if (!VERIFY(made)) return;
        container->addChild(made);
        taskRows.push_back(made);
    }
    engine::Widget* row = taskRows[static_cast<size_t>(taskRowCount++)];
    // The count has already been raised, so names start at Row_1 while the index starts at 0.
    row->setName("Row_" + std::to_string(taskRowCount));
    rowQuestIds.push_back(quest.getId());
    row->setVisible(true);
    row->setPosition({0, nextRowTop});
    expanded.try_emplace(quest.getId(), false);
    nextRowTop -= kRowHeight;
    actualHeight += kRowHeight;
    if (engine::Widget* panel = initRewardWidget(quest)) {
        // The panel lies one step above its row, since the row's background is stretched behind it
        // when the row is open. It stays hidden until then.
        panel->setLocalZOrder(row->getLocalZOrder() + 1);
        panel->setVisible(false);
        panel->setTag(quest.getId());
        // nextRowTop has already moved down, so this is the row's lower edge, where the rewards
        // begin.
        panel->setPosition({0, nextRowTop});
        container->addChild(panel);
        rewardPanels.push_back(panel);
    }
    fillTaskRow(row, quest);
    // Set again by each startable daily row, so the tutorial gets the last one laid out.
    if (quest.getStatus() == kTimedStartable && mission == kDailyMission)
        guideStartButton = ui_get_child_widget(row, "Button_7");
}

// Fills a row from its quest, both on a rebuild and when fillRow refreshes it in place. The state
// decides which button is visible: Button_8 claims, Button_7 starts, Button_6 is the VIP
// completion, and a running quest shows Image_10 with no button. onRowClick reads a button's
// brightness as its enabled flag.
void TickTaskListLayer::fillTaskRow(engine::Widget* row, const DailyQuestData& quest) {
    row->setDataIndex(quest.getId());
    engine::Widget* body = ui_get_child_widget(row, "Panel_3");
    fill(body, {Fill::key("Label_5", quest.getName()), Fill::image("Image_4", quest.getIcon())});
    const int32_t status = quest.getStatus();
    fill(row, {Fill::shown("Image_10", status == kTimedRunning), Fill::shown("Button_6", status == kTimedVipOffered),
               Fill::shown("Button_8", status == kTimedFinished), Fill::shown("Panel_12", status == kTimedStartable),
               Fill::shown("Button_7", status == kTimedStartable)});
    // A claim is bright even while another quest runs, which undoes the dimming that
    // selectProcessingTask applied to reused rows.
    if (status == kTimedFinished) fill(row, {Fill::key("Button_8", "B100058"), Fill::bright("Button_8", true)});
    if (status == kTimedVipOffered) fill(row, {Fill::key("Button_6", "B100133"), Fill::bright("Button_6", true)});
    if (status == kTimedStartable) {
        fill(ui_get_child_widget(row, "Panel_12"),
             {Fill::key("Label_11", "B100119"),
              Fill::text("Label_12", getTimeDiffDeviationString(quest.getTotalTime()))});
        // Only one quest runs at a time, so a start is dim as long as runningQuest is set.
        fill(row, {Fill::bright("Button_7", runningQuest == nullptr)});
    }
}

// Leaves out the pooled rows beyond taskRowCount, which are hidden and still hold an earlier
// quest's content.
std::vector<engine::Widget*> TickTaskListLayer::refilledRows() {
    return {taskRows.begin(), taskRows.begin() + taskRowCount};
}

// Looks the quest up again by its id instead of keeping a pointer, because the held list may have
// changed since the layout. A record out of range or a quest that is gone leaves the row
// untouched.
void TickTaskListLayer::fillRow(engine::Widget* row, int32_t record) {
    const QuestDataManager::DailyQuests& quests =
        QuestDataManager::getInstance()->getQuestsOfType(static_cast<QuestDataManager::Mission>(mission));
    if (record < 0 || static_cast<size_t>(record) >= rowQuestIds.size()) return;
    const auto quest = quests.find(rowQuestIds[static_cast<size_t>(record)]);
    if (row && quest != quests.end() && quest->second) fillTaskRow(row, *quest->second);
}

engine::Widget* TickTaskListLayer::newRow() {
    engine::Widget* made = nullptr;
    createWidget(made, kTimedRow);
    if (made) made->setAnchorPoint(engine::anchors::kTopLeft);
    return made;
}

// Hands out the next pooled line, creating it on demand. refreshView sets rewardLineCount back to
// 0, which puts the whole pool up for reuse. Returns null when the layout can't be loaded.
engine::Widget* TickTaskListLayer::takeRewardLine() {
    if (rewardLineCount >= static_cast<int32_t>(rewardLines.size())) {
        engine::Widget* made = nullptr;
        createWidget(made, kTimedRewardLine);
        if (!VERIFY(made)) return nullptr;
        made->setAnchorPoint(engine::anchors::kTopLeft);
        rewardLines.emplace_back(made);
    }
    engine::Widget* line = rewardLines[static_cast<size_t>(rewardLineCount++)].get();
    line->setVisible(true);
    return line;
}

// Builds the fold-out of a quest: a heading line, then one line per reward. Lines hang downwards
// from the panel's origin at negative heights. With three rewards of which one has count 0, the
// other two sit at -1 and -2 line heights and the panel is three lines high, heading included.
engine::Widget* TickTaskListLayer::initRewardWidget(const DailyQuestData& quest) {
    engine::Widget* panel = engine::Widget::create();
    panel->setAnchorPoint(engine::anchors::kBottomLeft);
    int32_t shown = 0;
    if (engine::Widget* first = takeRewardLine()) {
        first->setPosition({0, 0});
        fill(first, {Fill::hidden("Panel_11"), Fill::key("Label_17", "150303")});
        panel->addChild(first);
    }
    for (const TickTaskRewardCellInfo& info : tickTaskRewardLines(quest.getReward())) {
        // Skipped before a line is taken, so an empty reward leaves no gap.
        if (info.count < 1) continue;
        engine::Widget* line = takeRewardLine();
        if (!line) break;
        ++shown;
        line->setPosition({0, -kLineHeight * static_cast<float>(shown)});
        panel->addChild(line);
        engine::Widget* cell = ui_get_child_widget(line, "Panel_11");
        fill(line, {Fill::shown("Panel_11"), Fill::hidden("Label_17")});
        // A pooled line may still carry the hero XP mark of an earlier quest; without this reset,
        // touching it would open the XP tip on some other reward.
        line->setDataId("");
        line->setDataIndex(0);
        game::ui::setImage(cell, "Image_13", info.icon);
        engine::Text* amount = ui_get_child_text(cell, "Label_15");
        // The icon name is what identifies hero XP. The raw count goes into the data index, from
        // which touchesBegan fills the tip.
        if (info.icon == "hero_xp_icon") {
            line->setDataId(kTimedHeroXp);
            line->setDataIndex(info.count);
            game::quest::showBoostedHeroXp(cell, "Label_15", info.count);
        } else if (amount) {
            fill(cell, {Fill::text("Label_15", toThousandSeparatorString(info.count))});
            // Colour and underline are put back because the line may have served a differently
            // styled reward before.
            amount->setTextColor(engine::colors::kWhite);
            if (engine::Node* underline = amount->getChildByTag(HeroController::kHyperLinkTag))
                underline->removeFromParent();
        }
        if (info.quality < 0) {
            fill(cell, {Fill::hidden("Image_lv"), Fill::text("Label_14", info.name)});
        } else {
            // Qualities count from 0, while the text shows them from 1: quality 0 is passed as 1.
            fill(cell, {Fill::image("Image_lv", ResourceController::getQualityBackground(info.quality)),
                        Fill::text("Label_14", tr("900307", info.quality + 1, info.name))});
        }
    }
    panel->setContentSize({width, kLineHeight * static_cast<float>(1 + shown)});
    return panel;
}

// Moves the existing rows after a fold or unfold, without a rebuild. The first row's position is
// the fixed starting point. With row height R and the first of two rows open at panel height P,
// its rewards start at y - R, the second row stands at y - R - P, and the rows add 2R + P to the
// height.
void TickTaskListLayer::updateItemsView() {
    if (taskRowCount == 0) return;
    float y = taskRows.front()->getPositionY();
    // Counted afresh from the borders and the visible top panels, so repeated calls don't add up.
    actualHeight = topBorder + bottomBorder;
    if (vipBoxPanel && vipBoxPanel->isVisible()) actualHeight += kRowHeight;
    if (progressPanel && progressPanel->isVisible()) actualHeight += kRowHeight;
    for (int32_t i = 0; i < taskRowCount; ++i) {
        engine::Widget* row = taskRows[static_cast<size_t>(i)];
        engine::Widget* panel =
            i < static_cast<int32_t>(rewardPanels.size()) ? rewardPanels[static_cast<size_t>(i)] : nullptr;
        row->setPosition({0, y});
        actualHeight += kRowHeight;
        y -= kRowHeight;
        if (panel) panel->setPositionY(y);
        engine::Widget* back = ui_get_child_widget(row, "Image_2");
        if (back) {
            back->setAnchorPoint(engine::anchors::kTopLeft);
            // Anchored at its top left and placed at the row's top edge, the background grows
            // downwards when its height changes below.
            back->setPosition({(width - back->getContentSize().width) / 2, kRowHeight});
        }
        const bool open = isExpanded(static_cast<int32_t>(row->getDataIndex()));
        const float panelHeight = panel ? panel->getContentSize().height : 0;
        fill(ui_get_child_widget(row, "Panel_3"), {Fill::shown("Image_7", !open), Fill::shown("Image_8", open)});
        // An open row's background reaches behind the rewards. The same Image_2 is what onRowClick
        // tests to fold or unfold the row.
        if (back) back->setContentSize({back->getContentSize().width, open ? panelHeight + kRowHeight : kRowHeight});
        if (panel) panel->setVisible(open);
        if (open) {
            actualHeight += panelHeight;
            y -= panelHeight;
        }
    }
    actualHeight = std::max(actualHeight, height);
    resize();
}

// Without the player's VIP record the box keeps what it showed; without the quest_daily row it shows no numbers.
void TickTaskListLayer::updateVipWidget() {
    if (!vipBoxPanel) return;
    vipBoxPanel->setVisible(mission == kVipMission);
    if (mission != kVipMission) return;
    // The slot is taken before the record and config checks, so the rows below start at the same
    // place whatever the box can show.
    nextRowTop -= kRowHeight;
    actualHeight += kRowHeight;
    vipBoxPanel->setPosition({0, nextRowTop});
    if (!GameUser::getInstance()->getVipData()) return;
    engine::Widget* box = ui_get_child_widget(vipBoxPanel, "Panel_4");
    const auto row = ConfigManager::getInstance()->getDataConfig("quest_daily");
    if (!row) {
        fill(box, {Fill::hidden("Label_5"), Fill::hidden("Label_6"), Fill::hidden("ProgressBar_16")});
        return;
    }
    // Without the effect there are no points to show, so the bar and the countdown give way to an
    // invitation.
    if (static_cast<int32_t>(getConfigEffectValue({kVipBoxEffect})) < 1) {
        fill(box, {Fill::hidden("Label_6"), Fill::hidden("ProgressBar_16"),
                   Fill::text("Label_5", tr("150501", static_cast<int32_t>(row->getValue(kVipBoxShownValue))))});
        return;
    }
    const auto* quests = QuestDataManager::getInstance();
    const int64_t points = quests->getVipBoxCurrentPoints();
    const int64_t need = static_cast<int64_t>(row->getValue(kVipBoxNeedValue));
    const int64_t refresh = quests->getVipBoxRefresh();
    // The bar is the share of points in percent, so 30 of 120 gives 25. A need of 0 gives 0 and
    // avoids the division.
    fill(box, {Fill::shown("Label_6", refresh > 0), Fill::shown("ProgressBar_16"),
               Fill::text("Label_5", tr("900300", toThousandSeparatorString(points), toThousandSeparatorString(need))),
               Fill::percent("ProgressBar_16",
                             need == 0 ? 0 : static_cast<float>(points) * 100 / static_cast<float>(need))});
    if (refresh > 0 && server_timestamp() < refresh)
        fill(box, {Fill::text("Label_6", tr("150500", getTimestampDeviationString(refresh, true)))});
}

// Runs every fifth frame and keeps the countdowns moving between lists. Once the refresh time has
// passed, it asks for a new list and leaves the shown values alone, since they belong to the old
// one.
void TickTaskListLayer::updateProgress() {
    const auto* quests = QuestDataManager::getInstance();
    const int64_t now = server_timestamp();
    if (quests->getRefreshTime() < now) {
        game::quest::askForTimedQuests();
        return;
    }
    if (emptyPanel && emptyPanel->isVisible())
        timedWrite(emptyPanel, "Label_3", getTimestampDeviationString(quests->getRefreshTime(), true));
    if (progressPanel && progressPanel->isVisible() && runningQuest && runningQuest->getStatus() == kTimedRunning) {
        engine::Widget* running = ui_get_child_widget(progressPanel, "Panel_3");
        const int64_t end = runningQuest->getEndTime();
        if (now < end) {
            timedWrite(running, "Label_5", getTimestampDeviationString(end, true));
            fill(running, {Fill::percent("ProgressBar_15", runningQuest->getCompletePercent())});
        } else if (!completionRequested) {
            // Time is up: the completion is sent once. The flag blocks a repeat on later passes
            // and also row requests in onRowClick, until a list arrives or the wait ends.
            completionRequested = true;
            addLoadingSpriteToButton(speedUpButton);
            game::quest::completeTimedQuest(runningQuest->getId());
            // Released after its id has been used; the next refreshView picks the running quest
            // again.
            runningQuest.reset();
        }
    }
    if (vipBoxPanel && vipBoxPanel->isVisible()) {
        engine::Widget* box = ui_get_child_widget(vipBoxPanel, "Panel_4");
        const bool counting = now < quests->getVipBoxRefresh();
        fill(box, {Fill::shown("Label_6", counting)});
        if (counting)
            timedWrite(box, "Label_6", tr("150500", getTimestampDeviationString(quests->getVipBoxRefresh(), true)));
    }
}

void TickTaskListLayer::update(float) {
    frameCounter = frameCounter % kTimedFrameWrap + 1;
    if (frameCounter % kTimedProgressFrames == 0) updateProgress();
}

// Used by the panel when it opens the quest info popup, so the list doesn't scroll under it. The
// kSetScrollviewTrue notification turns vertical scrolling on again.
void TickTaskListLayer::setScrollStop() { scrollView->setDirection(engine::ScrollDirection::None); }

void TickTaskListLayer::onSetScrollStart(engine::Payload) {
    scrollView->setDirection(engine::ScrollDirection::Vertical);
}

// Only ends the list's own wait. The rows are rebuilt by the panel, which observes the same
// notification and calls refreshView with the current header height.
void TickTaskListLayer::onTickTaskListUpdated(engine::Payload) {
    completionRequested = false;
    game::quest::timedQuestsArrived();
}

void TickTaskListLayer::endWaitWithoutList() {
    // A completion that met no list is sent again once the list has been rebuilt, a few seconds later at the soonest.
    completionRequested = false;
    // The rows are laid out again from the list that the game holds, so each button looks as that list has it (a
    // claim bright while another quest runs, a start dim): none stays dim and deaf for a wait that has ended. A list
    // that still comes redraws them.
    refreshView();
}

void TickTaskListLayer::onWaitLapsed(engine::Payload) { endWaitWithoutList(); }

// The refused request is told by the game's error handling; the host rebuilds the list from what it holds.
void TickTaskListLayer::onWaitRefused(engine::Payload payload) {
    // The list ends its own wait first, then passes the refusal on, so that the panel's observer
    // runs with completionRequested already cleared.
    endWaitWithoutList();
    engine::NotificationCenter::getInstance()->post(note::kUiQuestWaitEnded, payload);
}

// Covers the spare pooled rows as well. Brightness doubles as the enabled flag, so dimming here is
// what makes onRowClick refuse further requests.
void TickTaskListLayer::disableButtons(bool off) {
    for (engine::Widget* row : taskRows) {
        fill(row, {Fill::bright("Button_6", !off), Fill::bright("Button_7", !off), Fill::bright("Button_8", !off)});
    }
}

// The busy mark ends on the next list, its request's refusal or 30 seconds. Only the next list says what a button
// looks like after the reply; without it, the buttons look as the list held before.
void TickTaskListLayer::addLoadingSpriteToButton(engine::Widget* button) {
    // A button that is already busy keeps its running wait, so no second one is started on it.
    if (!button || isBusy(button)) return;
    showBusy(button, BusyNotifications{.reply = note::kUiTickTaskListUpdated,
                                       .errorRelay = kTimedWaitRefused,
                                       .timeoutRelay = kTimedWaitLapsed});
}

// Gives the language key, not the text, of the boost screen's title; an unknown kind gives an
// empty key.
std::string TickTaskListLayer::getTaskBoostTitle() const {
    switch (mission) {
        case kDailyMission: return "201807";
        case kAllianceMission: return "201808";
        case kVipMission: return "201809";
        default: return "";
    }
}

engine::Widget* TickTaskListLayer::getTaskRow(int32_t index) const {
    return index >= 0 && index < taskRowCount ? taskRows[static_cast<size_t>(index)] : nullptr;
}

// An id that is not in the map counts as folded.
bool TickTaskListLayer::isExpanded(int32_t questId) const {
    const auto entry = expanded.find(questId);
    return entry != expanded.end() && entry->second;
}

// Only the start of a quest that this refresh laid out: a list with none to start lets the tutorial go on, rather
// than point at a row that shows another quest now or wait for a button that is not there.
engine::Widget* TickTaskListLayer::getUIButton(int32_t* index) {
    const NewTutorialConfig::TutorialUIButtonInfo* info = uiLimitedGuideButton(*this, nullptr);
    if (!info || info->key != kGuideStartButton) return nullptr;
    // The caller gets index 1 even when no button is returned below.
    if (index) *index = 1;
    if (guideStartButton && guideStartButton->isVisible()) return guideStartButton;
    TutorialUIManager::getInstance()->forceUpdateTutorial();
    return nullptr;
}

// The base class sees the touch first, so a scroll can begin on a reward line as well. Returns
// true only when the touch opened the hero XP tip.
bool TickTaskListLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    ScrollLayer::touchesBegan(touches, event);
    if (touches.empty() || !xpTip) return false;
    const engine::Touch* touch = touches.front();
    for (int32_t i = 0; i < rewardLineCount; ++i) {
        engine::Widget* line = rewardLines[static_cast<size_t>(i)].get();
        if (line->getDataId() != kTimedHeroXp || !line->isVisible()) continue;
        if (!ui_child_is_clicked(ui_get_child_widget(line, "Panel_11"), "Label_15", touch)) continue;
        const float y = convertToNodeSpace(touch->getLocation()).y;
        const float tipHeight = xpTip->getContentSize().height;
        // The tip stays at the touch if it fits below the resource menu, else it drops by its
        // height plus the gap. With a height of 1000, a menu of 100 and a tip of 200, a touch at
        // 600 leaves 300 and keeps 600; a touch at 800 leaves 100 and moves the tip to 580.
        xpTip->setPositionY(height - getUIResourceMenuHeight() - y >= tipHeight ? y : y - tipHeight - kTimedTipGap);
        game::quest::fillHeroXpTip(xpTip, line->getDataIndex());
        xpTip->setVisible(true);
        return true;
    }
    return false;
}

bool TickTaskListLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    ScrollLayer::touchesMoved(touches, event);
    // Scrolling would leave the tip beside the wrong line, so it is hidden as soon as the list
    // moves.
    if (isMoving() && xpTip) xpTip->setVisible(false);
    return true;
}

// An open tip swallows the tap: it closes, and nothing beneath it reacts. Otherwise the rows in
// use are tried before the speed-up button.
bool TickTaskListLayer::onClick(engine::Touch* touch) {
    if (xpTip && xpTip->isVisible()) {
        xpTip->setVisible(false);
        return true;
    }
    for (int32_t i = 0; i < taskRowCount; ++i) {
        if (onRowClick(taskRows[static_cast<size_t>(i)], touch)) return true;
    }
    if (speedUpButton && ui_button_is_clicked(speedUpButton, touch)) speedUp();
    return false;
}

// The quest id comes from the row's data index, which fillTaskRow set. Buttons are tested before
// the background, because they lie on it and a tap on one must not also fold the row.
bool TickTaskListLayer::onRowClick(engine::Widget* row, engine::Touch* touch) {
    const int32_t id = static_cast<int32_t>(row->getDataIndex());
    // The lambdas capture nothing, which lets them convert to plain function pointers. fillTaskRow
    // shows at most one of these buttons per row, so their order here doesn't matter.
    const struct {
        const char* name;
        void (*request)(int32_t);
        const char* action;
    } buttons[] = {
        {"Button_8", [](int32_t quest) { UserManager::getInstance()->doDailyQuestReward(quest); },
         "getQuestRewardBtn_click"},
        {"Button_7", [](int32_t quest) { UserManager::getInstance()->doStartDailyQuest(quest); },
         "startQuestBtn_click"},
        {"Button_6", [](int32_t quest) { UserManager::getInstance()->doDailyQuestRewardVip(quest); },
         "autoCompleteQuestBtn_click"},
    };
    for (const auto& button : buttons) {
        engine::Widget* widget = ui_get_child_widget(row, button.name);
        if (!widget || !widget->isVisible() || !ui_is_clicked(widget, touch)) continue;
        // A dim button, or one tapped while a completion is pending, sends nothing, yet the tap
        // still counts as handled and does not unfold the row.
        if (!completionRequested && widget->isBright()) sendFromRow(widget, id, button.request, button.action);
        return true;
    }
    if (!ui_child_is_clicked(row, "Image_2", touch)) return false;
    const bool wasOpen = isExpanded(id);
    expanded[id] = !wasOpen;
    updateItemsView();
    logClick(wasOpen ? "hide_quest_reward" : "show_quest_reward", std::to_string(id));
    return true;
}

// The order matters: the buttons go dim first so a second tap is refused, and the busy mark is up
// before the request leaves, so its reply or refusal finds the wait in place.
void TickTaskListLayer::sendFromRow(engine::Widget* button, int32_t id, void (*request)(int32_t), const char* action) {
    disableButtons(true);
    addLoadingSpriteToButton(button);
    request(id);
    logClick(action, std::to_string(id));
}

// The click is logged even if there is no main scene to open the boost layer in. The layer is
// given the queue before it is shown.
void TickTaskListLayer::speedUp() {
    logClick("speedBtn_click");
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (auto* boostLayer = scene->getBoostLayer())
        boostLayer->updateBoostLayer(speedUpQueue, UserManager::kQuestQueue, getTaskBoostTitle(), true);
    scene->showBoostLayer();
}

// The panel.

TickTaskLayer::~TickTaskLayer() = default;

// Builds the header, description, bottom bar and list. Nothing is requested yet; fetchAndUpdate
// does that once the kind is known. Fails if the list layer can't be created.
bool TickTaskLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiTickTaskListUpdated, &TickTaskLayer::onTickTaskListUpdated);
    observe(this, note::kUiQuestWaitEnded, &TickTaskLayer::onWaitEnded);
    addUIMenu("");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    headerHeight = getUIResourceMenuHeight() + kTimedStripHeight;
    addPoolWidget(this, &poolWidgets_, refreshHeader, kTimedHeader, {0, visibleSize_.height - headerHeight});
    fill(refreshHeader, {Fill::key("Label_3", "150300")});
    addPoolWidget(this, &poolWidgets_, descriptionPanel, kTimedDescription);
    addPoolWidget(this, &poolWidgets_, bottomBar, kTimedBottomBar, {0, 150});
    if (bottomBar) {
        engine::Widget* buttons = ui_get_child_widget(bottomBar, "Panel_5");
        fill(bottomBar, {Fill::hidden("Panel_4"), Fill::shown("Panel_5")});
        fill(buttons, {Fill::key("Button_3", "B100047"), Fill::key("Button_4", "B100120")});
        questInfoButton = ui_get_child_widget(buttons, "Button_3");
        refreshButton = ui_get_child_widget(buttons, "Button_4");
    }
    taskList = TickTaskListLayer::create();
    if (!VERIFY(taskList)) return false;
    game::ui::hangListLayer(this, taskList, kTimedListZOrder);
    taskList->onShow();
    // The header height without the description, kept so that updateMenu can add the description's
    // height anew each time.
    baseHeaderHeight = headerHeight;
    scheduleUpdate();
    return true;
}

// The busy mark is the one flag of the wait: a refusal, 30 seconds or the close end it, and a later open asks again.
void TickTaskLayer::fetchAndUpdate(Mission kind) {
    // While a wait is running, the whole call is dropped, a different kind included. The stored
    // kind therefore stays the one that the pending request was made for.
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiTickTaskListUpdated, .errorRelay = note::kUiQuestWaitEnded});
    mission = kind;
    UserManager::getInstance()->doGetDailyQuestList();
    // Title and description change at once, without waiting for the list, and headerHeight is then
    // ready when the reply triggers refreshView.
    updateMenu();
}

// Sets the texts of the current kind and fits the description to them. Since headerHeight changes
// here, this has to come before the list's refreshView, which takes its top border from it.
void TickTaskLayer::updateMenu() {
    const auto texts = std::ranges::find(kTimedKindTexts, mission, &TimedKindTexts::kind);
    if (texts == std::end(kTimedKindTexts)) return;
    setUIMenu(texts->title);
    if (!descriptionPanel) return;
    if (engine::Text* label = ui_get_child_text(descriptionPanel, "Label_3")) {
        // Measured before and after the text is set: a label that grows from 30 to 90 adds 60 to
        // both the panel and its background.
        const float before = label->getContentSize().height;
        game::ui::setMultiLineText(label, texts->description);
        const float grown = label->getContentSize().height - before;
        if (grown > 0) {
            const engine::Size size = descriptionPanel->getContentSize();
            descriptionPanel->setContentSize({size.width, size.height + grown});
            if (engine::Widget* back = ui_get_child_widget(descriptionPanel, "Image_2"))
                back->setContentSize({back->getContentSize().width, back->getContentSize().height + grown});
        }
    }
    // Starts from baseHeaderHeight, so switching kinds doesn't stack one description's height on
    // another.
    headerHeight = baseHeaderHeight + descriptionPanel->getContentSize().height;
    descriptionPanel->setPosition({0, visibleSize_.height - headerHeight});
}

// The list begins one gap below the description; the kind goes along so both layers show the same
// one.
void TickTaskLayer::refreshView() {
    if (taskList) taskList->refreshView(headerHeight + kTimedListGap, mission);
}

// The countdown follows a new list on the next frame, not a second later.
void TickTaskLayer::onTickTaskListUpdated(engine::Payload) {
    game::quest::timedQuestsArrived();
    secondTimer = 1;
    refreshView();
}

// With no new list to show, the rows are laid out again from the quests still held.
void TickTaskLayer::onWaitEnded(engine::Payload) { refreshView(); }

// Gathers frame times until a second is full. The remainder is dropped, so 1.3 restarts at 0, but
// the countdown doesn't drift, as its text is worked out from the refresh time itself.
void TickTaskLayer::update(float dt) {
    secondTimer += dt;
    if (secondTimer < 1) return;
    secondTimer = 0;
    schedulePerSecond();
}

// A past refresh time asks for the list at most once every few seconds, however many screens see it.
void TickTaskLayer::schedulePerSecond() {
    const int64_t refresh = QuestDataManager::getInstance()->getRefreshTime();
    if (refresh < server_timestamp()) {
        // While the panel's own request is under way, no further one is made.
        if (!isBusy(this)) game::quest::askForTimedQuests();
        return;
    }
    timedWrite(refreshHeader, "Label_4", getTimestampDeviationString(refresh, true));
}

bool TickTaskLayer::onClick(engine::Touch* touch) {
    if (questInfoButton && ui_button_is_clicked(questInfoButton, touch)) {
        CommonPopupLayer::showQuestInfo(mission);
        VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                    {"1", runtimeTypeName(typeid(TickTaskLayer))},
                                                    {"2", "questInfoBtn_click"},
                                                    {"3", "mission_type"},
                                                    {"4", static_cast<int32_t>(mission)}});
        if (taskList) taskList->setScrollStop();
        return true;
    }
    if (refreshButton && ui_button_is_clicked(refreshButton, touch)) {
        const int32_t item = timedRefreshItem(mission);
        // The kind is copied into the callback, so pressing the popup's button later refreshes the
        // kind that was shown at the tap.
        ItemController::getInstance()->showBuyItemConfigWnd(
            item, [kind = mission] { refreshQuests(kind); }, 1, "");
        return true;
    }
    return false;
}

// With the refresh item in the bag it is spent; otherwise its price in gems, after a confirmation. The panel may be
// gone by the player's answer, so the steps hold only the kind.
void TickTaskLayer::refreshQuests(Mission kind) {
    const int32_t item = timedRefreshItem(kind);
    // Shared by both ways of paying, so the log entry and the request are the same whether an item
    // or gems are used.
    const auto send = [kind] {
        VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                    {"1", runtimeTypeName(typeid(TickTaskLayer))},
                                                    {"2", "questRefreshBtn_click_success"},
                                                    {"3", "mission_type"},
                                                    {"4", static_cast<int32_t>(kind)}});
        UserManager::getInstance()->doRefreshDailyQuest(kind);
    };
    const auto held = GameUser::getInstance()->getItem(item);
    if (held && held->getCount() >= 1) {
        send();
        return;
    }
    const auto config = ItemConfig::getItemConfig(item);
    // An item without a config has no price to confirm, so the refresh ends here. The same happens
    // next if hasEnoughCoins refuses the price.
    if (!config) return;
    const auto price = static_cast<int32_t>(config->getPrice());
    if (!hasEnoughCoins(price)) return;
    // send runs only if the player confirms; a refusal has no handler.
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(item, 0), price, engine::call(send), nullptr);
}
