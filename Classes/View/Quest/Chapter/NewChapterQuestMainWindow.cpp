/*
 * Runs the chapter quest screen from opening to closing. showWindow takes the window from the main
 * scene, lets initWindow load and place the layout, then asks the server side for the list. The
 * quest data notice comes back to onQuestDataChange, which lets refreshView rebuild the guide,
 * title, picture, rows and chapter reward from QuestDataManager. A touch goes to the rows first,
 * then to the chapter's reward row, and the cross is tested after them. The layout pointer stays
 * null until initWindow has run, and the notice handlers give up while what they need is null.
 */
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChapterNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestItemWidget.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kChapterWindowLayout[] = "new/interface_new_11_1";
constexpr char kChapterGuide[] = "mission_guide";
constexpr char kChapterPicture[] = "Chapter_task_3";
constexpr char kChapterCaption[] = "208205";
// Orders siblings only: the layout within the window, and the list and the reward row within their
// panels.
constexpr int32_t kChapterTopZOrder = 9999;
// Out of 255, so the mask is about half transparent.
constexpr uint8_t kChapterBackdropOpacity = 127;
constexpr float kChapterZoomSeconds = 0.3f;
constexpr float kChapterGuideDrop = 50;
constexpr float kChapterListX = -24;
constexpr float kChapterDescriptionWidth = 402;
constexpr float kChapterDescriptionFrame = 20;
/// Below this height to width the window is scaled down to fit.
constexpr float kChapterTallScreen = 1.4f;
constexpr float kChapterShortScale = 0.88f;
/// The chapter's own reward in a detail request.
constexpr int32_t kChapterQuestMainChapterOwnReward = -1;
/// Pictures for resources, items, gems and alliance gifts; framed ones for materials, equipment, cores and pieces.
constexpr game::ui::RewardSlot kChapterDetailSlot{.plain = {0, 1, 3, 5}, .framed = {2, 4, 6, 7}, .named = false};

}  // namespace

// The list.

NewChapterQuestMainTableViewWidget* NewChapterQuestMainTableViewWidget::create(int32_t height) {
    return createNoThrow<NewChapterQuestMainTableViewWidget>(height);
}

bool NewChapterQuestMainTableViewWidget::init(int32_t height) {
    // The view is 640 wide, the 585 of a cell and 55 more. A negative height is raised to zero.
    const engine::Size size{kCellWidth + 55, static_cast<float>(std::max(height, 0))};
    cellWidth = kCellWidth;
    cellHeight = kCellHeight;
    return makeTable(size, engine::TableView::Direction::Vertical);
}

// The empty check comes before anything is stored, so the earlier rows, chapter and owner stay
// together. The chapter and owner must be set before the reload, because tableCellAtIndex hands
// both to the rows it fills.
void NewChapterQuestMainTableViewWidget::updateItems(const std::vector<int32_t>& questIds, int32_t chapter,
                                                     NewChapterQuestMainTableViewWidget* table) {
    if (questIds.empty()) return;
    chapterId = chapter;
    owner = table;
    quests.clear();
    for (const int32_t id : questIds) {
        // An id without quest data is skipped, so there may be fewer rows than ids. A row index
        // therefore counts in quests, not in questIds.
        if (auto quest = QuestDataManager::getInstance()->getChapterQuestData(id)) quests.push_back(std::move(quest));
    }
    tableView->reloadData();
}

void NewChapterQuestMainTableViewWidget::scrollToBottom() {
    // A negative minimum offset is raised to 0, and a positive one is used as it stands.
    if (tableView) tableView->setContentOffset({0, std::max(tableView->minContainerOffset().y, 0.0f)});
}

int32_t NewChapterQuestMainTableViewWidget::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(quests.size());
}

engine::Widget* NewChapterQuestMainTableViewWidget::createItem(int32_t) { return NewChapterQuestItemWidget::create(); }

engine::TableViewCell* NewChapterQuestMainTableViewWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewChapterQuestItemWidget>(table, index, quests, &cell);
    // Without a row there is nothing to fill, and the cell goes back as prepareRow left it, null
    // included.
    if (!row) return cell;
    const auto& quest = quests[static_cast<size_t>(index)];
    // Names count from one while the index counts from zero: the row at index 0 is "Quest_1".
    row->setName("Quest_" + std::to_string(index + 1));
    row->setDataIndex(quest->getId());
    row->setDataId(quest->getUserId());
    row->updateChapterQuestTaskListItemInfo(quest, chapterId, index, owner);
    return cell;
}

bool NewChapterQuestMainTableViewWidget::onClick(engine::Touch* touch) {
    return std::ranges::any_of(shownRows<NewChapterQuestItemWidget>(),
                               [touch](NewChapterQuestItemWidget* row) { return row->onTouchBegan(touch); });
}

// The window.

NewChapterQuestMainWindow::~NewChapterQuestMainWindow() { game::chapter::setGateHints(true); }

// Loads no layout: only the observers, the mask and the frame update are set up here. The window
// can therefore exist, and receive notices, before initWindow has given it any content.
bool NewChapterQuestMainWindow::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    observe(this, note::kChapterQuestDataChange, &NewChapterQuestMainWindow::onQuestDataChange);
    observe(this, note::kClickOneItemCloseWindowNotice, &NewChapterQuestMainWindow::onCloseNotice);
    observe(this, note::kClickOneRewardItemShowDetail, &NewChapterQuestMainWindow::onShowRewardDetail);
    mask = game::ui::addMask(this, visibleSize_);
    if (mask) mask->setVisible(false);
    // Without this update() would not run, and the guide would not react to scrolling.
    scheduleUpdate();
    return true;
}

// More than a getter: each call makes the window visible, turns its touches on and runs onShow.
// The layout may still be missing on return, as loading it is left to initWindow.
NewChapterQuestMainWindow* NewChapterQuestMainWindow::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* window = scene ? scene->getNewChapterQuestMainWindow() : nullptr;
    if (!window) return nullptr;
    window->setVisible(true);
    window->setTouchChainEnabled(true);
    window->onShow();
    return window;
}

void NewChapterQuestMainWindow::showWindow(bool animated, engine::Vec2 from, engine::Vec2 /*anchor*/) {
    NewChapterQuestMainWindow* window = getPopupLayer();
    if (!window) return;
    // An entrance still running from an earlier call would go on moving the layout, and its last
    // step would ask for the list a second time. Both the window's fade and the layout's zoom are
    // stopped before the new start.
    window->stopAllActions();
    if (window->root) window->root->stopAllActions();
    // Must run after initWindow, which hides the mask again.
    const auto backdrop = [window] {
        if (!window->mask) return;
        window->mask->setOpacity(kChapterBackdropOpacity);
        window->mask->setVisible(true);
        window->mask->setScale(1);
    };
    if (!animated) {
        window->initWindow();
        backdrop();
        window->requestList();
        return;
    }
    // The layout grows out of the entrance to its place, as the window fades in.
    window->initWindow();
    engine::Widget* layout = window->root;
    if (!layout) return;
    // The targets are read after initWindow has set them and before the layout is shrunk to
    // nothing. On a short screen the zoom thus ends at 0.88 and not at 1.
    const engine::Vec2 place = layout->getPosition();
    const float scale = layout->getScale();
    layout->setPosition(from);
    layout->setScale(0);
    // Lets the window's opacity reach its children, so that the layout fades in with it.
    window->setCascadeOpacityEnabled(true);
    window->setOpacity(0);
    window->runAction(engine::fadeIn(kChapterZoomSeconds));
    // Move and zoom run side by side for 0.3 seconds. The mask and the request wait for their end,
    // so the busy mark is not put on a layout that is still growing.
    layout->runAction(engine::sequence(
        engine::spawn(engine::moveTo(kChapterZoomSeconds, place), engine::scaleTo(kChapterZoomSeconds, scale)),
        engine::call([window, backdrop] {
            backdrop();
            window->requestList();
        })));
}

void NewChapterQuestMainWindow::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewChapterQuestMainWindow();
}

void NewChapterQuestMainWindow::requestList() {
    // A mark already on the layout is kept and no second one is added, but the request goes out
    // either way. The mark waits for the same notice that onQuestDataChange observes.
    if (root && !isBusy(root)) showBusy(root, note::kChapterQuestDataChange);
    UserManager::getInstance()->doGetChapterQuestList();
}

// Runs at every opening. The layout is loaded once and kept, while its place, visibility and the
// pointers to its parts are set again each time. If loading fails the root stays null, and the
// next opening tries again.
void NewChapterQuestMainWindow::initWindow() {
    if (!root) {
        root = loadLayout(this, kChapterWindowLayout);
        if (!VERIFY(root)) return;
    }
    root->setAnchorPoint(engine::anchors::kMiddle);
    const float width = visibleSize_.width;
    const float height = visibleSize_.height;
    // A 768 by 1024 screen has a ratio of about 1.33, so the layout is centred and scaled to 0.88.
    // A 750 by 1334 one has about 1.78, keeps its scale and sits slightly above the middle, at 55
    // percent of the height.
    if (height / width < kChapterTallScreen) {
        root->setPosition({width / 2, height / 2});
        root->setScale(kChapterShortScale);
    } else {
        root->setPosition({width / 2, height * 0.55f});
    }
    root->setLocalZOrder(kChapterTopZOrder);
    root->setVisible(true);
    if (mask) mask->setVisible(false);
    questListPanel = child("Panel_group");
    rewardRowPanel = child("Panel_group_3");
    descriptionLabel = child("Label_1");
    titleLabel = child("Label_up");
    captionLabel = child("Label_9");
    rewardDetailPanel = child("Panel_03");
    // A missing part does not stop the opening. Code that uses one of these pointers has to allow
    // for null.
    for (engine::Widget* part :
         {questListPanel, rewardRowPanel, descriptionLabel, titleLabel, captionLabel, rewardDetailPanel}) {
        VERIFY(part);
    }
    if (rewardDetailPanel) rewardDetailPanel->setVisible(false);
}

bool NewChapterQuestMainWindow::isWindowShowing() { return root && root->isVisible(); }

void NewChapterQuestMainWindow::onQuestDataChange(engine::Payload) {
    // A notice that comes before the layout is loaded is dropped, and dataReady stays false.
    if (!root) return;
    // Set here and not cleared again in this class, so a window that once had its list answers
    // touches fully at later openings too.
    dataReady = true;
    refreshView();
}

// Needs a loaded layout, as root is used without a test; onQuestDataChange sees to that. It may
// run any number of times: the guide and the reward row are made anew, while the list widget is
// kept and only gets new rows.
void NewChapterQuestMainWindow::refreshView() {
    QuestDataManager* data = QuestDataManager::getInstance();
    if (data->isAllChapterComplete()) {
        // The close is queued and not run here, in the middle of the notice that led to this call.
        queueMainSceneAction([](MainScene&) { closeLayer(); });
        return;
    }
    // The pointer is cleared along with the widget because update() reads it every frame, and
    // creating the new guide may fail or be skipped.
    if (guideArmature) guideArmature->removeFromParent();
    guideArmature = nullptr;
    root->removeChildByTag(kGuideTag);
    if (questListPanel && (guideArmature = ArmatureWidget::create(kChapterGuide))) {
        guideArmature->setAnchorPoint(engine::anchors::kMiddleBottom);
        guideArmature->play(kChapterGuide);
        // Centred under the list if the panel is anchored on its left: a panel at x 20 that is 600
        // wide puts the guide at 320. It stands 50 points below the panel's own y.
        guideArmature->setPosition({questListPanel->getPositionX() + questListPanel->getContentSize().width / 2,
                                    questListPanel->getPositionY() - kChapterGuideDrop});
        guideArmature->setVisible(false);
        guideArmature->setTag(kGuideTag);
        root->addChild(guideArmature);
    }

    const auto quests = data->getChapterQuestData();
    // With no quests the title, rows and reward of the last refresh stay as they are.
    if (quests.empty()) return;
    // Status 2 is what counts as claimed. With four of five quests at 2 the guide still shows;
    // with all five it is hidden, and update() keeps it so.
    const auto claimed =
        std::ranges::count_if(quests, [](const auto& entry) { return entry.second->getStatus() == 2; });
    allQuestsClaimed = claimed == std::ssize(quests);
    if (guideArmature) guideArmature->setVisible(!allQuestsClaimed);

    std::vector<int32_t> ids;
    for (const auto& [id, quest] : quests) ids.push_back(id);
    // The ids come in the container's order; displayOrder settles the order of the rows.
    ids = game::chapter::displayOrder(std::move(ids));

    // The title and chapterId come from the chapter of the first quest, the picture and the story
    // from the data manager's current chapter. If either config row is missing, the part that
    // depends on it keeps its former value.
    const auto& first = quests.begin()->second;
    const auto firstRow = ChapterQuestDesc::getChapterQuestDesc(first->getQuestId());
    const auto firstChapter = firstRow ? ChapterRewardDesc::getChapterRewardDesc(firstRow->getChapter()) : nullptr;
    if (firstChapter) {
        fill({Fill::key("Label_up", firstChapter->getName())});
        chapterId = firstChapter->getId();
    }
    if (const auto chapter = ChapterRewardDesc::getChapterRewardDesc(data->getCurrentChapterQuestGrade())) {
        ImageDownloaderNode::downloadImage(root, "Image_1", chapter->getImg(), kChapterPicture, false);
        fillDescription(chapter->getDes());
    }
    fill({Fill::key("Label_9", kChapterCaption)});

    if (questListPanel) {
        const auto height = static_cast<int32_t>(questListPanel->getContentSize().height);
        // Made at the first refresh with data and then kept. Its height is the panel's at that
        // moment, and later refreshes only exchange the rows.
        if (!questTable) {
            questListPanel->removeAllChildren();
            questTable = NewChapterQuestMainTableViewWidget::create(height);
            if (questTable) {
                questTable->setAnchorPoint(engine::anchors::kBottomLeft);
                questTable->setPositionX(kChapterListX);
                questTable->setLocalZOrder(kChapterTopZOrder);
                questListPanel->addChild(questTable);
            }
        }
        // The list passes itself as the owner, which each row receives when it is filled.
        if (questTable) questTable->updateItems(ids, chapterId, questTable);
    }

    const auto reward = data->getChapterRewardContent();
    if (reward && rewardRowPanel) {
        // The old row goes before the pointer is overwritten. If no new one can be made, the
        // pointer is null, which onClick tests.
        if (chapterRewardRow) chapterRewardRow->removeFromParent();
        rewardRowPanel->removeAllChildren();
        chapterRewardRow = NewChapterQuestItemWidget::create();
        if (chapterRewardRow) {
            chapterRewardRow->setName("ChapterReward");
            chapterRewardRow->setLocalZOrder(kChapterTopZOrder);
            chapterRewardRow->setPositionX(kChapterListX);
            chapterRewardRow->setAnchorPoint(engine::anchors::kBottomLeft);
            chapterRewardRow->updateChapterQuestItemInfo(reward->getRewardInfos(), chapterId);
            rewardRowPanel->addChild(chapterRewardRow);
        }
    }
}

void NewChapterQuestMainWindow::fillDescription(const std::string& key) {
    auto* label = dynamic_cast<engine::Text*>(descriptionLabel);
    if (!label) return;
    const std::string text = tr(key);
    // Counts bytes, not characters: in UTF-8, 20 characters of three bytes make 60 and take the
    // wrapped form, while 50 plain Latin letters still go on one line.
    if (text.size() <= kShortDescription) {
        game::ui::writeText(label, text);
        return;
    }
    // Automatic sizing is turned off first, so that the fixed width of 402 holds and the text
    // wraps within it.
    label->setAutoSize(false);
    label->setContentSize({kChapterDescriptionWidth, label->getContentSize().height});
    label->setAlignment(engine::TextAlign::Left);
    label->setVerticalAlignment(engine::TextVerticalAlign::Center);
    game::ui::setMultiLineText(label, text, {.raw = true});
    // The frame is sized after the text is set, because it follows the label's height: a label 90
    // high gives a frame of 110.
    if (engine::Widget* back = child("Image_2")) {
        back->setContentSize({back->getContentSize().width, label->getContentSize().height + kChapterDescriptionFrame});
    }
}

// Runs every frame and hides the guide while the list is dragged or still rolling. It comes back
// at rest unless every quest is claimed.
void NewChapterQuestMainWindow::update(float) {
    if (!guideArmature || !questTable || !questTable->getTableView()) return;
    const engine::TableView* table = questTable->getTableView();
    const bool moving = table->isMoving() || table->isDragging();
    guideArmature->setVisible(!moving && !allQuestsClaimed);
}

// While the window shows, each touch is reported as taken, even one that hits nothing.
bool NewChapterQuestMainWindow::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    // Before the list comes only the cross works, so that a lost reply leaves a window that can be closed.
    if (!dataReady) {
        if (clicked("Button_close", touch)) closeLayer();
        return true;
    }
    // The order matters: the reward row is asked only if no list row took the touch. The cross is
    // tested whatever the rows said, but the item tips are closed only by a touch that nothing
    // took.
    bool taken = questTable && questTable->onClick(touch);
    if (!taken && chapterRewardRow && ui_is_clicked(chapterRewardRow, touch))
        taken = chapterRewardRow->onTouchBegan(touch);
    if (rewardDetailPanel && rewardDetailPanel->isVisible()) rewardDetailPanel->setVisible(false);
    if (clicked("Button_close", touch)) {
        logClick("closeBtn_click");
        closeLayer();
    } else if (!taken) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeItemDetailsTipsLayer();
    }
    return true;
}

bool NewChapterQuestMainWindow::isInGuide() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && step->getId() == guideStepId;
}

bool NewChapterQuestMainWindow::onGuideClick(engine::Touch*) { return isInGuide(); }

void NewChapterQuestMainWindow::onCloseNotice(engine::Payload payload) {
    const int32_t* value = payload.as<int32_t>();
    // Only a payload that holds the integer 1 closes the window; another type or value is ignored.
    if (value && *value == 1) queueMainSceneAction([](MainScene&) { closeLayer(); });
}

// Fills and shows the detail panel for one reward. The request names a quest by its unique id, or
// the chapter itself by -1, and a place counted from zero in that reward's list.
void NewChapterQuestMainWindow::onShowRewardDetail(engine::Payload payload) {
    if (!rewardDetailPanel) return;
    const ValueMap& request = paramsOf(payload);
    const int32_t questId = try_get_int_value(request, "questUniqueid");
    const int32_t index = try_get_int_value(request, "index");
    std::shared_ptr<RewardContent> reward;
    if (questId == kChapterQuestMainChapterOwnReward) {
        reward = QuestDataManager::getInstance()->getChapterRewardContent();
    } else if (const auto quest = QuestDataManager::getInstance()->getChapterQuestData(questId)) {
        reward = quest->getRewardContent();
    }
    if (!reward) return;
    const auto rewards = reward->getRewardInfos();
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // three rewards, 0 to 2 pass and 3 is refused.
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) return;
    const RewardContent::RewardInfo& info = rewards[static_cast<size_t>(index)];
    // The panel is reused, and the description is written below only if there is one. Without this
    // clearing, a reward with no description would show that of the one before.
    fill(rewardDetailPanel, {Fill::text("Label_25", ""), Fill::text("Label_22", "")});
    game::ui::fillRewardSlot(rewardDetailPanel, info, kChapterDetailSlot);
    const game::ui::RewardTip tip = game::ui::rewardTipOf(info);
    fill(rewardDetailPanel,
         {Fill::text("Label_22", tip.name), Fill::text("Label_24", "x" + toThousandSeparatorString(info.count))});
    if (!tip.description.empty()) fill(rewardDetailPanel, {Fill::key("Label_25", tip.description)});
    rewardDetailPanel->setVisible(true);
}
