/*
 * Runs the quest list screen, from asking the server for the list to claiming a reward. The screen
 * first loads its picture sheet, then sends one list request, and the update notification builds
 * the header on first use and refreshes the table. The table holds only group keys, sorted into
 * display order, and each section looks its quests up again in the shared quest manager by key, so
 * sizes, rows and taps follow the manager's present state. A claim marks its button and the table
 * layer as busy before it is sent, and the quest-info notification that answers it runs the same
 * refresh as a new list.
 */
#include "Classes/View/Quest/TaskLayer.h"

#include <algorithm>
#include <tuple>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/QuestWidgets.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kQuestListTitle[] = "150000";
constexpr char kQuestListHeader[] = "new/mission_new_03_1";
constexpr char kQuestSectionHeader[] = "new/mission_new_04_1";
constexpr char kQuestLine[] = "new/mission_new_05_1";
constexpr char kQuestClaimButton[] = "Button_6";
constexpr int32_t kQuestListZOrder = 400;
// Above the table's order of 400, so rows that scroll up pass beneath the header.
constexpr int32_t kQuestHeaderZOrder = 500;
/// The header stands a little into the table's top room.
constexpr float kQuestHeaderLift = 3;
/// The tutorial's step that claims the first completed quest.
constexpr int32_t kQuestClaimGuideStep = 200024;
constexpr int32_t kTaskQuestCompleted = 1;

// Decides whether a line shows its claim button or its ordinary picture; a completed quest already
// claimed gets the picture.
bool questWaitsForClaim(const QuestData& quest) {
    return quest.getStatus() == kTaskQuestCompleted && quest.getClaimed() == 0;
}

// Both the table's size query and the section's own layout use this, so they agree. Three quests
// give 3 * 80 + 55 = 295; an empty section gives 0, without even the header's 55.
float sectionHeight(size_t count) {
    return count == 0 ? 0 : static_cast<float>(count) * TaskTableWidget::kLineHeight + TaskTableWidget::kHeaderHeight;
}

}  // namespace

// A section.

bool TaskTableWidget::init() {
    // Only the header is made here; the lines come with the first updateTask(key), when the number
    // of quests is known.
    if (!engine::Widget::init()) return false;
    rowWidth = game::ui::visibleSize().width;
    addWidget(this, headerWidget, kQuestSectionHeader);
    return true;
}

// Returns a pointer into the manager's own list, not a copy, so callers fetch it anew for each use
// instead of keeping it. The completed key yields a list even when that list is empty; null is
// only for an accepted group whose key is no longer in the map.
const QuestDataManager::QuestList* TaskTableWidget::getQuest(const std::string& key) {
    const auto* quests = QuestDataManager::getInstance();
    if (key == TaskInfoLayer::kCompletedKey) return &quests->getCompletedQuests();
    const auto group = quests->getAcceptedQuestMaps().find(key);
    return group == quests->getAcceptedQuestMaps().end() ? nullptr : &group->second;
}

// The completed section mixes quests of different types, so its title is fixed and the first
// quest's detail is ignored; elsewhere a missing detail gives an empty key.
std::string TaskTableWidget::getTypeName(const QuestDetail* detail, bool completedSection) {
    if (completedSection) return "150101";
    return detail ? detail->getTypeName() : "";
}

std::string TaskTableWidget::getTypeIcon(const QuestDetail* detail, bool completedSection) {
    if (completedSection) return "train_num_icon";
    return detail ? detail->getTypeIcon() : "";
}

bool TaskTableWidget::isResetNecessary(const std::string& key) const {
    const auto* quests = getQuest(key);
    if (!quests) return false;
    // A line whose button is still busy is rebuilt even when the count is unchanged, because the
    // new line comes without the old mark.
    const bool claiming = std::ranges::any_of(
        questWidgets, [this](engine::Widget* line) { return isBusy(ui_get_child_widget(line, kQuestClaimButton)); });
    return claiming || questWidgets.size() != quests->size();
}

bool TaskTableWidget::isUpdateNecessary(const std::string& key) const {
    const auto* quests = getQuest(key);
    if (!quests) return false;
    // This test has to come first: once it is false, lines and quests are equal in number, and the
    // loop below can index the quest list by line without running past its end.
    if (isResetNecessary(key)) return true;
    for (size_t i = 0; i < questWidgets.size(); ++i) {
        // Compares ids position by position, so the same quests in another order, such as 7, 9
        // turned into 9, 7, count as a change.
        if (!(*quests)[i] || questWidgets[i]->getDataIndex() != (*quests)[i]->getId()) return true;
    }
    return false;
}

// Lays the section out for the given key and then fills each line. Lines are kept and only
// refilled when their number still fits and no claim marks them; a group that is gone leaves the
// section untouched.
void TaskTableWidget::updateTask(const std::string& key) {
    const auto* quests = getQuest(key);
    if (!quests) return;
    const bool completedSection = key == TaskInfoLayer::kCompletedKey;
    if (!quests->empty() && quests->front()) {
        // All quests of an accepted group share one header, so the first quest's detail stands for
        // the whole section.
        const auto detail = QuestDetail::getQuestDetail(quests->front()->getId());
        if (detail) {
            fill(headerWidget, {Fill::image("Image_3", getTypeIcon(detail.get(), completedSection)),
                                Fill::key("Label_4", getTypeName(detail.get(), completedSection))});
        }
    }
    const size_t count = quests->size();
    setVisible(true);
    setContentSize({rowWidth, sectionHeight(count)});
    // Heights count from the bottom: with three quests the header sits at 240 and the lines at
    // 160, 80 and 0, which keeps the first quest on top.
    if (headerWidget) headerWidget->setPositionY(static_cast<float>(count) * kLineHeight);
    if (isResetNecessary(key)) {
        for (engine::Widget* line : questWidgets) line->removeFromParent();
        questWidgets.clear();
        for (size_t i = 0; i < count; ++i) {
            engine::Widget* line = nullptr;
            addWidget(this, line, kQuestLine, {0, static_cast<float>(count - 1 - i) * kLineHeight});
            if (!VERIFY(line)) continue;
            line->setName("Quest_" + std::to_string(i + 1));
            questWidgets.push_back(line);
        }
    }
    // Comes after the reset, so lines left from an earlier key are already removed when the
    // section is hidden.
    if (count == 0) {
        setContentSize({rowWidth, 0});
        setVisible(false);
        return;
    }
    for (size_t i = 0; i < questWidgets.size() && i < count; ++i) updateTask(questWidgets[i], (*quests)[i]);
}

void TaskTableWidget::updateTask(engine::Widget* line, const std::shared_ptr<QuestData>& quest) {
    if (!line || !quest) return;
    // The id stored here is what onClick, isUpdateNecessary and getUIButton later read to tell
    // which quest the line shows.
    line->setDataIndex(quest->getId());
    if (const auto detail = QuestDetail::getQuestDetail(quest->getId())) {
        // Starts from the unclaimed look, because a kept line may still show the button of the
        // quest it held before; the block below switches it back for a quest that waits for its
        // claim.
        game::ui::fill(line, {Fill::hidden(kQuestClaimButton), Fill::shown("Image_7"),
                              Fill::key("Label_3", detail->getName()), Fill::key("Label_4", detail->getQuestTip())});
    }
    if (questWaitsForClaim(*quest)) {
        game::ui::fill(line, {Fill::key(kQuestClaimButton, "B100058"), Fill::hidden("Image_7")});
    }
}

bool TaskTableWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(this, touch)) return false;
    const auto line =
        std::ranges::find_if(questWidgets, [touch](engine::Widget* each) { return ui_is_clicked(each, touch); });
    if (line == questWidgets.end()) return false;
    const int32_t id = static_cast<int32_t>((*line)->getDataIndex());
    // Looked up by id at the time of the tap, so the decision rests on the quest's current state
    // and not on what the line was filled with.
    const auto quest = QuestDataManager::getInstance()->getQuestData(id);
    engine::Widget* button = ui_get_child_widget(*line, kQuestClaimButton);
    // The status test is wider than questWaitsForClaim; the button's visibility narrows it, since
    // updateTask shows the button just for quests that wait. Any other tap on the line opens the
    // detail screen.
    if (quest && quest->getStatus() != 0 && quest->getClaimed() != 1 && button && button->isVisible() &&
        ui_is_clicked(button, touch)) {
        claim(button, id);
        return true;
    }
    UIManager::getInstance()->showTaskDetailLayer(id);
    return true;
}

// The holder's mark is the guard against a second claim; the claim's refusal or 30 seconds end it.
void TaskTableWidget::claim(engine::Widget* button, int32_t questId) {
    // The holder is a weak reference and may be null; then the button's own mark is the only
    // guard.
    engine::Node* holder = claimHolder.get();
    if (isBusy(button) || (holder && isBusy(holder))) return;
    if (holder) {
        showBusy(holder, note::kUiQuestInfoUpdated);
        RequestingSprite::hideRequestingSprite(holder);
    }
    showBusy(button, note::kUiQuestInfoUpdated);
    // Sent after both marks are set, so a second tap already finds them.
    UserManager::getInstance()->doQuestClaimReward(questId);
}

// The table.

bool TaskInfoLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + kHeaderRoom;
    bottomBorder = kBottomRoom;
    cellWidth = width;
    cellHeight = 1;
    actualHeight = topBorder + bottomBorder;
    cellCount = 0;
    initTableView();
    // During the enforced tutorial the list can't be dragged, which keeps the guided button in
    // place.
    if (tableView) tableView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial());
    if (std::ranges::find(guideStepIds_, kQuestClaimGuideStep) == guideStepIds_.end())
        guideStepIds_.push_back(kQuestClaimGuideStep);
    return true;
}

// Rebuilds the table from the manager's lists. The keys must be generated first, since the row
// count and every section height are read from them.
void TaskInfoLayer::updateTask() {
    generateData();
    cellCount = static_cast<int32_t>(groups.size());
    cellHeight = static_cast<float>(cellCount) * TaskTableWidget::kLineHeight - 25;
    actualHeight = topBorder + bottomBorder;
    // Sections differ in height, so the total is summed one by one: sections of two and three
    // quests add 215 + 295 = 510 to the borders.
    for (int32_t index = 0; index < cellCount; ++index) actualHeight += tableCellSizeForIndex(tableView, index).height;
    resetTableView();
    if (tableView) {
        tableView->setDirection(NewTutorialConfig::isInNewUserTutorial() ? engine::ScrollDirection::None
                                                                         : engine::ScrollDirection::Vertical);
    }
}

// The completed quests come first, then the groups by the type order of their first quest. A group that is gone,
// empty or without a table row has no order of its own and goes after the others, in the order of their keys.
void TaskInfoLayer::generateData() {
    groups.clear();
    // Added even when no quest is completed; the section then takes no height but keeps index 0.
    groups.emplace_back(kCompletedKey);
    for (const auto& [key, quests] : QuestDataManager::getInstance()->getAcceptedQuestMaps()) groups.push_back(key);
    // Tuples compare by their first number, then the second. Groups with type orders 5 and 2 plus
    // an empty one rank {1, 5}, {1, 2} and {2, 0}, so the list runs completed, order 2, order 5,
    // empty. The sort is stable, so equal ranks keep the order in which they were added.
    const auto rank = [](const std::string& key) {
        if (key == kCompletedKey) return std::tuple{0, 0};
        const auto* quests = TaskTableWidget::getQuest(key);
        if (!quests || quests->empty() || !quests->front()) return std::tuple{2, 0};
        const auto detail = QuestDetail::getQuestDetail(quests->front()->getId());
        return detail ? std::tuple{1, detail->getTypeOrder()} : std::tuple{2, 0};
    };
    std::ranges::stable_sort(groups, [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

int32_t TaskInfoLayer::numberOfCellsInTableView(engine::TableView*) { return cellCount; }

engine::Size TaskInfoLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(groups.size())) return {0, 0};
    const auto* quests = TaskTableWidget::getQuest(groups[static_cast<size_t>(index)]);
    // A group that vanished since the keys were generated gets height 0 instead of shifting the
    // indexes of the others.
    return {width, quests ? sectionHeight(quests->size()) : 0};
}

engine::Widget* TaskInfoLayer::createItem(int32_t) { return TaskTableWidget::create(); }

// A recycled section that shows the same quests in the same order keeps its texts.
engine::TableViewCell* TaskInfoLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(groups.size())) return nullptr;
    const std::string& key = groups[static_cast<size_t>(index)];
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<TaskTableWidget>(table, index, groups, &cell);
    if (!row) return cell;
    row->setName("Section_" + std::to_string(index + 1));
    // Set before the early return below, so a section that skips its refill has a claim holder
    // too.
    row->setClaimHolder(this);
    // False also for a group that is gone, which is why visibility is still set here: such a
    // section must not go on showing its old lines.
    if (!row->isUpdateNecessary(key)) {
        const auto* quests = TaskTableWidget::getQuest(key);
        row->setVisible(quests && !quests->empty());
        return cell;
    }
    row->setDataIndex(index);
    row->updateTask(key);
    return cell;
}

// Gives the key of the group at that index, not its quests; an index out of range gives an empty
// string.
std::string TaskInfoLayer::getQuests(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(groups.size()) ? groups[static_cast<size_t>(index)] : "";
}

bool TaskInfoLayer::onClick(engine::Touch* touch) {
    if (!tableView) return false;
    // Lifts the scroll lock that updateTask sets during the new user tutorial. It happens before
    // the tap is matched to a row, so a tap that hits nothing lifts it as well.
    tableView->setDirection(engine::ScrollDirection::Vertical);
    return clickShownRows<TaskTableWidget>(touch);
}

// Finds the claim button of the first completed quest. The result is null when nothing is
// completed or when that quest's line is not among the rows now shown.
engine::Widget* TaskInfoLayer::getUIButton(int32_t* index) {
    if (index) *index = 1;
    const auto& completed = QuestDataManager::getInstance()->getCompletedQuests();
    if (completed.empty() || !completed.front()) return nullptr;
    for (TaskTableWidget* row : shownRows<TaskTableWidget>()) {
        for (engine::Widget* line : row->getQuestWidgets()) {
            if (line->getDataIndex() == completed.front()->getId()) return ui_get_child_widget(line, kQuestClaimButton);
        }
    }
    return nullptr;
}

TaskLayer* TaskInfoLayer::getTaskLayer() { return dynamic_cast<TaskLayer*>(getParent()); }

// The screen.

TaskLayer::~TaskLayer() = default;

bool TaskLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiQuestListUpdated, &TaskLayer::onTaskListUpdated);
    // The answer to a claim arrives as quest info, so it shares the handler and the claimed
    // quest's line is brought up to date.
    observe(this, note::kUiQuestInfoUpdated, &TaskLayer::onTaskListUpdated);
    addUIMenu(kQuestListTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    dimMask = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    if (dimMask) dimMask->setVisible(false);
    return true;
}

void TaskLayer::updateTask() {
    // The loader is kept after the first call, so later calls go straight to the request. The
    // texture argument is not used there, hence the null.
    if (sheetLoader) {
        onResourceLoaded(nullptr);
        return;
    }
    sheetLoader = std::make_shared<AsyncImageLoader>(game::quest::kTaskSheetTexture, game::quest::kTaskSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

// One request at a time: the busy mark and its mask stand until the list, a refusal, 30 seconds or the close.
void TaskLayer::onResourceLoaded(engine::Texture*) {
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiQuestListUpdated}, dimMask);
    UserManager::getInstance()->doGetQuestList();
}

void TaskLayer::onTaskListUpdated(engine::Payload) {
    const float resourceBar = getUIResourceMenuHeight();
    // Built on the first update and then reused. It must exist before the table, whose height is
    // taken from the header's position; if it can't be made, the next notification tries again.
    if (!headerWidget) {
        addWidget(this, headerWidget, kQuestListHeader,
                  {0, visibleSize_.height - resourceBar - TaskInfoLayer::kHeaderRoom + kQuestHeaderLift});
        if (!VERIFY(headerWidget)) return;
        headerWidget->setLocalZOrder(kQuestHeaderZOrder);
        fill(headerWidget, {Fill::image("Image_10", "quest_icon"), Fill::key("Label_11", "150100")});
    }
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    if (!recommended.empty() && recommended.front()) {
        if (const auto detail = QuestDetail::getQuestDetail(recommended.front()->getId())) {
            // Keeps the recommended quest's id for onClick, which opens the detail screen with it.
            headerWidget->setDataIndex(recommended.front()->getId());
            fill(headerWidget,
                 {Fill::image("Image_9", detail->getIcon()), Fill::key("Label_5", recommended.front()->getName()),
                  Fill::key("Label_6", detail->getQuestTip())});
        }
    }
    if (!infoLayer) {
        infoLayer = TaskInfoLayer::create();
        if (!VERIFY(infoLayer)) return;
        infoLayer->setAnchorPoint(engine::anchors::kBottomLeft);
        infoLayer->setPosition({0, 0});
        infoLayer->setContentSize({visibleSize_.width, headerWidget->getPositionY()});
        game::ui::hangInChain(this, infoLayer, kQuestListZOrder);
    }
    infoLayer->updateTask();
    // Both guide messages go out last, when the header and the table have been given the new list.
    notify(note::kGuideWaitingUpdate, ValueMap{{"command", "open_quest"}});
    notify(note::kGuideWaitingUpdate, ValueMap{{"command", "collect_reward"}});
}

bool TaskLayer::onClick(engine::Touch* touch) {
    if (!headerWidget || !headerWidget->isVisible() || !ui_is_clicked(headerWidget, touch)) return false;
    // Without a recommended quest's id the header still takes the tap, but opens nothing.
    if (headerWidget->getDataIndex() > 0)
        UIManager::getInstance()->showTaskDetailLayer(static_cast<int32_t>(headerWidget->getDataIndex()));
    return true;
}

MainScene* TaskLayer::getMainScene() {
    // Null when the parent is some other kind of node, and that null is handed on to the caller.
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}
