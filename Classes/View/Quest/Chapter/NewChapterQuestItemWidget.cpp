/*
 * Fills and runs the rows of the chapter quest window, each showing either one quest or the
 * chapter's own reward. A fill first resets the reused row, then sets texts and buttons by the
 * quest's status, and last draws the rewards as loose icons or as a sideways list. A tap on a
 * button starts a dialogue, a guide, a claim or the reward window, and tells the main window
 * through a notice whether to close. A claim comes back as a notification that every row hears and
 * only the claimed quest's row answers, by letting its icons fly. The end of that flight is a
 * second notification, after which each row plays its unlock or asks for a rebuild.
 * QuestDataManager carries the claimed quest's id across these steps, because the row itself may
 * be gone by then.
 */
#include "Classes/View/Quest/Chapter/NewChapterQuestItemWidget.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChapterNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Item/Tips/ItemDetailsTipsLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestRewardWindow.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ArmatureAnimation.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Director.h"

namespace {

constexpr char kChapterRowLayout[] = "new/interface_new_13_1";
constexpr char kChapterRewardLayout[] = "new/interface_new_14_1";
constexpr char kChapterButtonGlow[] = "button_ani_1";
constexpr char kChapterUnlock[] = "ui_ani_task01";
constexpr char kChapterRewardPicture[] = "icon_item_0000";
constexpr char kChapterFlightEnd[] = "chapter_ui_logic_after_finish_reward_icon_callback";
constexpr int32_t kChapterIconZOrder = 500;
constexpr float kChapterIconX = 32;
constexpr float kChapterIconStep = 85;
constexpr float kChapterIconY = 51;
constexpr float kChapterIconTableX = -14;
constexpr float kChapterContentShift = 5;
constexpr float kChapterProgressLift = 3;
/// The main window closes for a dialogue or a window that takes over, and stays while a claim is sent.
constexpr int32_t kChapterCloseWindow = 1;
constexpr int32_t kChapterKeepWindow = -1;
/// After a finishing dialogue the claim goes out a moment after the window has opened again.
constexpr float kChapterClaimDelay = 0.1f;
/// The burst of a quest that opens plays once: each round of a looping one would build the window again.
constexpr int32_t kChapterUnlockOnce = 0;

// The payload is the address of this function's own parameter, so it is valid only until the
// function returns; an observer that needs the number later has to copy it.
void postCloseNotice(int32_t value) {
    engine::NotificationCenter::getInstance()->post(note::kClickOneItemCloseWindowNotice, &value);
}

}  // namespace

// A reward icon.

bool NewCQItem::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kChapterRewardLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setContentSize(ui_->getContentSize());
    return true;
}

void NewCQItem::updateItem(const RewardContent::RewardInfo& info, int32_t quest, int32_t position) {
    // The reward is copied before the panel is looked up, so getReward and the tip have their data
    // even when the layout lacks the panel.
    reward = info;
    questUniqueId = quest;
    index = position;
    engine::Widget* panel = child("Panel_4");
    if (!VERIFY(panel)) return;
    ImageDownloaderNode::downloadImage(panel, "Image_icon", reward.icon, kChapterRewardPicture, false);
    show_item_num_icon(panel, ItemController::getItemIconNum(reward.id));
    fill(panel, {Fill::text("Label_4", "x" + toThousandSeparatorString(reward.count))});
}

engine::Widget* NewCQItem::getIcon() const { return child("Image_icon"); }

bool NewCQItem::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!clicked("Panel_4", touch)) return false;
    ItemDetailsTipsLayer::showRewardDetailInfo(reward, this, {0, 0}, true);
    return true;
}

// The rewards in a list.

bool NewCQItemTableView::init() {
    // The view is 420 wide and a cell 84, so five cells fit side by side and the rest are reached
    // by scrolling.
    const engine::Size size{kWidth, kHeight};
    cellWidth = kCellWidth;
    cellHeight = kCellHeight;
    return makeTable(size, engine::TableView::Direction::Horizontal);
}

void NewCQItemTableView::updateItems(const std::vector<RewardContent::RewardInfo>& list, int32_t quest) {
    if (list.empty()) return;
    // The new list has to be in place before the reload, since the table asks
    // numberOfCellsInTableView and tableCellAtIndex, and both read it.
    rewards = list;
    questUniqueId = quest;
    tableView->reloadData();
}

int32_t NewCQItemTableView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rewards.size());
}

engine::Widget* NewCQItemTableView::createItem(int32_t) { return NewCQItem::create(); }

engine::TableViewCell* NewCQItemTableView::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* item = prepareRow<NewCQItem>(table, index, rewards, &cell);
    // Without a row widget there is nothing to fill, and the table gets whatever cell prepareRow
    // has set, or null.
    if (!item) return cell;
    const RewardContent::RewardInfo& reward = rewards[static_cast<size_t>(index)];
    item->setDataIndex(reward.id);
    item->updateItem(reward, questUniqueId, index);
    return cell;
}

bool NewCQItemTableView::onClick(engine::Touch* touch) {
    return std::ranges::any_of(shownRows<NewCQItem>(), [touch](NewCQItem* item) { return item->onTouchBegan(touch); });
}

// The row.

NewChapterQuestItemWidget::~NewChapterQuestItemWidget() = default;

bool NewChapterQuestItemWidget::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kChapterRowLayout)) return false;
    setContentSize(ui_->getContentSize());
    lockPanel = child("Panel_1");
    contentPanel = child("Panel_2");
    rewardPanel = child("Panel_3");
    extraPanel = child("Panel_4");
    completePanel = child("Panel_complete");
    goButton = child("Button_1");
    claimButton = child("Button_2");
    progressLabel = child("Label_3");
    for (engine::Widget* part :
         {lockPanel, contentPanel, rewardPanel, extraPanel, completePanel, goButton, claimButton, progressLabel}) {
        // A missing part does not make init fail, which is why the lines below test each pointer
        // before they use it.
        VERIFY(part);
    }
    if (lockPanel) lockPanel->setVisible(false);
    if (extraPanel) extraPanel->setVisible(false);
    // Both shifts are added to the layout's position, so they belong here, where they run once per
    // widget. In a refresh they would add up: a row reused three times would stand 15 too far to
    // the right.
    if (contentPanel) contentPanel->setPositionX(contentPanel->getPositionX() + kChapterContentShift);
    if (progressLabel) progressLabel->setPositionY(progressLabel->getPositionY() + kChapterProgressLift);
    // Every row observes both notices, whichever quest it shows, so the callbacks themselves must
    // work out whether they are meant.
    observe(this, note::kUiChapterRewardGetRefreshBtn, &NewChapterQuestItemWidget::onClickOKCallback);
    observe(this, kChapterFlightEnd, &NewChapterQuestItemWidget::onRefreshUIAfterFlyIconsAniFinishCallback);
    return true;
}

// Brings the row back to the look of an open quest in progress, from which both fills start. It
// must run before the new data is drawn, because later steps change only the parts that they need.
void NewChapterQuestItemWidget::resetUIHideShow() {
    fill({Fill::hidden("Panel_1"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4"), Fill::hidden("Panel_complete"),
          Fill::hidden("Image_5"), Fill::hidden("Button_2"), Fill::hidden("Button_3"), Fill::shown("Panel_2"),
          Fill::shown("Button_1"), Fill::shown("Image_6"), Fill::shown("Label_3")});
    // A reused row leaves the wait and the dimmed claim of the quest that it showed before.
    if (claimButton) RequestingSprite::removeRequestingSprite(claimButton);
    fill({Fill::bright("Button_2", true)});
    // The pointers are dropped together with the nodes: onTouchBegan and the drawing go by
    // rewardTable and rewardIcons, and would otherwise call into removed widgets.
    if (rewardTable) rewardTable->removeFromParent();
    rewardTable = nullptr;
    for (NewCQItem* icon : rewardIcons) icon->removeFromParent();
    rewardIcons.clear();
    if (rewardPanel) rewardPanel->removeAllChildren();
}

void NewChapterQuestItemWidget::updateChapterQuestTaskListItemInfo(std::shared_ptr<ChapterQuestData> data,
                                                                   int32_t chapter, int32_t index,
                                                                   NewChapterQuestMainTableViewWidget* owner) {
    resetUIHideShow();
    ownerTable = owner;
    quest = std::move(data);
    chapterId = chapter;
    rowIndex = index;
    // A null quest leaves the row reset, with both ids at -1, and the refresh is skipped.
    questId = quest ? quest->getQuestId() : -1;
    questUniqueId = quest ? quest->getId() : -1;
    isQuestRow_ = true;
    if (quest) refreshView();
}

void NewChapterQuestItemWidget::refreshView() {
    if (!quest) return;
    // The quest is looked up again by its unique id, so that the row shows the manager's present
    // entry and not the one it was filled with. If the entry or its configuration is gone, the row
    // keeps its last look.
    const auto current = QuestDataManager::getInstance()->getChapterQuestData(questUniqueId);
    const auto row = current ? ChapterQuestDesc::getChapterQuestDesc(current->getQuestId()) : nullptr;
    if (!row) return;
    quest = current;
    // A quest without an unlock condition is open at once; otherwise its prerequisites have to be
    // claimed.
    unlocked = row->getUnlock().empty() || game::chapter::prerequisitesClaimed(*row);
    fill({Fill::shown("Panel_1", !unlocked), Fill::shown("Panel_2", unlocked), Fill::key("Label_2", "208204")});
    // A locked row ends here: it gets no progress, buttons or rewards, and its reward panel stays
    // hidden from the reset.
    if (!unlocked) return;
    fill({Fill::text("Label_3", tr(row->getName()) + "(" + std::to_string(quest->getParam()) + "/" +
                                    toThousandSeparatorString(row->getTotal()) + ")"),
          Fill::key("Button_1", "B100071"), Fill::key("Button_2", "B100058"), Fill::key("Button_3", "B100058"),
          Fill::hidden("Button_3")});
    rewardContent = quest->getRewardContent();
    rewards = rewardContent ? rewardContent->getRewardInfos() : std::vector<RewardContent::RewardInfo>{};
    // Status 0 offers the way to the quest, 1 the claim with its glow, and 2 the done mark.
    // Another value keeps the buttons as they were before the switch.
    switch (quest->getStatus()) {
        case 0: fill({Fill::shown("Button_1"), Fill::hidden("Button_2"), Fill::hidden("Panel_complete")}); break;
        case 1:
            fill({Fill::hidden("Button_1"), Fill::shown("Button_2"), Fill::hidden("Panel_complete")});
            putButtonGlow("Button_2");
            break;
        case 2:
            fill({Fill::hidden("Button_1"), Fill::hidden("Button_2"), Fill::shown("Panel_complete"),
                  Fill::key("Label_8", "207826")});
            break;
        default: break;
    }
    drawItemsTableViewOrLineUI();
}

void NewChapterQuestItemWidget::updateChapterQuestItemInfo(const std::vector<RewardContent::RewardInfo>& list,
                                                           int32_t chapter) {
    // An empty list returns before the reset, so the row keeps what it showed.
    if (list.empty()) return;
    resetUIHideShow();
    questId = -1;
    // With no quest held, goToQuest, claimQuest, refreshView and the reply to a claim all return
    // early, so this row cannot act for the quest it showed before.
    quest.reset();
    isQuestRow_ = false;
    chapterId = chapter;
    unlockPlayed = true;
    questUniqueId = -1;
    const bool ready = isCanGetAllReward();
    // Without a name the row has no rule under it either.
    fill({Fill::hidden("Label_3"), Fill::hidden("Image_6"), Fill::hidden("Button_1"), Fill::hidden("Button_2"),
          Fill::hidden("Panel_complete"), Fill::key("Button_3", "B100058"), Fill::bright("Button_3", ready)});
    if (ready) putButtonGlow("Button_3");
    rewards = list;
    drawItemsTableViewOrLineUI();
}

bool NewChapterQuestItemWidget::isCanGetAllReward() {
    const auto quests = QuestDataManager::getInstance()->getChapterQuestData();
    // Statuses 2, 2, 1 still hold the chapter's reward back; the last 1 has to become 2 first.
    return std::ranges::all_of(quests, [](const auto& entry) { return entry.second->getStatus() == 2; });
}

// The table's own mark, hidden, holds the claim's wait: a row that the table reuses for another quest loses its own.
bool NewChapterQuestItemWidget::isClaimPending() const {
    // The table's mark is shared by its rows, so a claim sent from one row also holds back a claim
    // from any other until the mark is gone.
    return (claimButton && isBusy(claimButton)) || (ownerTable && isBusy(ownerTable));
}

void NewChapterQuestItemWidget::putButtonGlow(const char* name) {
    engine::Widget* button = child(name);
    if (!button) return;
    // The last glow may sit on another button, where only the pointer finds it; the tag finds one
    // left on this button. Clearing both keeps glows from piling up when a row is filled again.
    if (buttonArmature) buttonArmature->removeFromParent();
    button->removeChildByTag(kButtonGlowTag);
    const engine::Size size = button->getContentSize();
    // Half the size is the button's centre: on a button of 160 by 60 the glow is put at 80, 30.
    buttonArmature = game::ui::playArmature(button, kChapterButtonGlow, {size.width / 2, size.height / 2});
    if (buttonArmature) buttonArmature->setTag(kButtonGlowTag);
}

void NewChapterQuestItemWidget::drawItemsTableViewOrLineUI() {
    if (!rewardPanel) return;
    rewardPanel->setVisible(true);
    // The set is built anew by each draw, so that it names the icons now on the row. A draw during
    // a flight leaves it empty, and the first draw after the flight fills it again.
    flyIcons.clear();
    // Five rewards still go in the line; the sixth moves them all into the list.
    if (rewards.size() <= kRewardsInLine) {
        // This only forgets the icons. Taking them off the panel is the work of resetUIHideShow,
        // so a reset has to come before a redraw, or the new icons would lie over the old ones.
        rewardIcons.clear();
        for (size_t i = 0; i < rewards.size(); ++i) {
            NewCQItem* icon = NewCQItem::create();
            if (!icon) continue;
            icon->setVisible(true);
            icon->setTag(kRewardTag + static_cast<int32_t>(i));
            icon->updateItem(rewards[i], questUniqueId, static_cast<int32_t>(i));
            // The icons stand 85 apart from x 32: the five places are 32, 117, 202, 287 and 372.
            // An icon that could not be created leaves its place empty, since the position follows
            // the reward's index.
            icon->setPosition({kChapterIconX + kChapterIconStep * static_cast<float>(i), kChapterIconY});
            rewardPanel->addChild(icon, kChapterIconZOrder);
            rewardIcons.push_back(icon);
            if (!flying && icon->getIcon()) flyIcons.add(icon->getIcon(), rewards[i].icon);
        }
        return;
    }
    // The list is created once and then refilled, until a reset removes it.
    if (!rewardTable && (rewardTable = NewCQItemTableView::create())) {
        rewardTable->setAnchorPoint(engine::anchors::kBottomLeft);
        rewardTable->setPositionX(kChapterIconTableX);
        rewardTable->setTag(kRewardTag);
        rewardPanel->addChild(rewardTable);
    }
    if (!rewardTable) return;
    rewardTable->updateItems(rewards, questUniqueId);
    if (flying) return;
    // This has to follow updateItems, so that the icons belong to the new rewards. Only rows that
    // the table is showing are collected, so rewards scrolled out of view do not fly.
    for (NewCQItem* icon : rewardTable->shownRows<NewCQItem>()) {
        if (icon->getIcon()) flyIcons.add(icon->getIcon(), icon->getReward().icon);
    }
}

bool NewChapterQuestItemWidget::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (clicked("Button_1", touch)) {
        goToQuest();
        return true;
    }
    // The second test catches a touch on a claim button that is still waiting. claimQuest then
    // returns without sending, but the row has taken the touch, so it does not pass on to
    // something else.
    if (clicked("Button_2", touch) ||
        (claimButton && claimButton->isVisible() && isBusy(claimButton) && ui_is_clicked(claimButton, touch))) {
        claimQuest();
        return true;
    }
    if (clicked("Button_3", touch)) {
        claimChapter();
        return true;
    }
    // A touch outside the rewards is refused, which leaves it to whoever asks next; inside, it
    // counts as taken only if an icon accepts it.
    if (!rewardPanel || !ui_is_clicked(rewardPanel, touch)) return false;
    if (rewardTable && rewardTable->onClick(touch)) return true;
    return std::ranges::any_of(rewardIcons, [touch](NewCQItem* icon) { return icon->onTouchBegan(touch); });
}

void NewChapterQuestItemWidget::goToQuest() {
    if (!quest) return;
    const auto current = QuestDataManager::getInstance()->getChapterQuestData(questUniqueId);
    const auto row = current ? ChapterQuestDesc::getChapterQuestDesc(current->getQuestId()) : nullptr;
    if (!row) return;
    logClick("chapterQuestGotoBtn_click");
    const std::string guide = row->getGuideX();
    if (row->getStartDialogId() != 0) {
        // The guide is captured by value, because the row may be gone when the dialogue ends. If
        // the dialogue cannot be shown, the window stays open.
        if (!game::chapter::playDialogue(row->getStartDialogId(), [guide] { game::chapter::showTaskGuide(guide); })) {
            return;
        }
    } else if (!guide.empty()) {
        // The layer is checked first, so that the window does not close for a guide that has
        // nowhere to appear. With neither a dialogue nor a guide the window simply closes.
        if (!game::chapter::tutorialLayer()) return;
        game::chapter::showTaskGuide(guide);
    }
    postCloseNotice(kChapterCloseWindow);
}

void NewChapterQuestItemWidget::claimQuest() {
    if (!quest || isClaimPending()) return;
    const auto current = QuestDataManager::getInstance()->getChapterQuestData(questUniqueId);
    const auto row = current ? ChapterQuestDesc::getChapterQuestDesc(current->getQuestId()) : nullptr;
    if (!row) return;
    logClick("claimBtn_click");
    QuestDataManager* data = QuestDataManager::getInstance();
    // Set before either path below: the dialogue's end reads it to know what to claim, and
    // onClickOKCallback compares it to find the row whose icons fly.
    data->claimingChapterQuestId = questUniqueId;
    if (row->getFinishDialogId() != 0) {
        // The claim goes out once the dialogue has ended and the window is open again; it keeps the quest's id, since
        // this row has gone with the window by then.
        const bool shown = game::chapter::playDialogue(row->getFinishDialogId(), [] {
            game::chapter::setGateHints(false);
            game::chapter::reopenMainWindow();
            MainScene* scene = UIManager::getInstance()->getMainScene();
            if (!scene) return;
            const int32_t claiming = QuestDataManager::getInstance()->claimingChapterQuestId;
            // The delay runs on the main scene and holds the id by value, so it depends neither on
            // this row nor on a later change of the manager's id.
            scene->runAction(engine::sequence(engine::delay(kChapterClaimDelay), engine::call([claiming] {
                                                  UserManager::getInstance()->doGetChapterQuestReward(claiming);
                                                  QuestDataManager* quests = QuestDataManager::getInstance();
                                                  quests->pendingChapterRewardId = -1;
                                                  quests->chapterRewardSource = game::chapter::kFromOneTaskReward;
                                              })));
        });
        // If the dialogue does not come up, nothing is sent and no wait is marked, so the button
        // can be tapped again.
        if (shown) postCloseNotice(kChapterCloseWindow);
        return;
    }
    data->chapterRewardSource.clear();
    // The mark is the guard against a second claim: its refusal or 30 seconds give the button back.
    if (ownerTable) {
        showBusy(ownerTable, BusyNotifications{.reply = note::kUiChapterRewardGetRefreshBtn});
        RequestingSprite::hideRequestingSprite(ownerTable);
    }
    // The marks go on before the request, so that a reply always finds them. The notice that ends
    // the wait is the same one that starts the icons' flight.
    showBusy(claimButton, BusyNotifications{.reply = note::kUiChapterRewardGetRefreshBtn});
    UserManager::getInstance()->doGetChapterQuestReward(questUniqueId);
    postCloseNotice(kChapterKeepWindow);
}

void NewChapterQuestItemWidget::claimChapter() {
    const int32_t grade = QuestDataManager::getInstance()->getCurrentChapterQuestGrade();
    const auto chapter = ChapterRewardDesc::getChapterRewardDesc(grade);
    if (!chapter) return;
    logClick("claimChapterRewardBtn_click");
    // The reward window may open only after this row has gone with its window, so the chapter is
    // copied and the closure does not touch the row.
    const int32_t shownChapter = chapterId;
    const auto openRewardWindow = [shownChapter] {
        NewChapterQuestRewardWindow* window = NewChapterQuestRewardWindow::create();
        if (!window) return;
        window->showWindowUIInfos(shownChapter);
        WindowController::getInstance()->showWindowInMiddle(window);
    };
    QuestDataManager* data = QuestDataManager::getInstance();
    if (chapter->getFinishDialogId() != 0) {
        const bool shown = game::chapter::playDialogue(chapter->getFinishDialogId(), [openRewardWindow] {
            game::chapter::setGateHints(false);
            openRewardWindow();
        });
        // A dialogue that fails to show leaves everything unchanged, with the window still open
        // for another tap.
        if (!shown) return;
        // The next chapter's id and the source are stored only once the dialogue is up; a single
        // quest's claim sets the id to -1 instead.
        data->pendingChapterRewardId = chapter->getNext();
        data->chapterRewardSource = game::chapter::kFromAllTaskReward;
        postCloseNotice(kChapterCloseWindow);
        return;
    }
    openRewardWindow();
    data->chapterRewardSource.clear();
    postCloseNotice(kChapterCloseWindow);
}

void NewChapterQuestItemWidget::onClickOKCallback(engine::Payload) {
    // With quest 12 being claimed, the rows of 11 and 13 stop here and only the row of 12 lets its
    // icons fly.
    if (!isQuestRow_ || !quest || questUniqueId != QuestDataManager::getInstance()->claimingChapterQuestId) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    PopupLayer* popups = scene ? scene->getPopupLayer() : nullptr;
    // Without the popup layer nothing flies, so no flight end is announced from here and the row
    // does not count as flying.
    if (!popups) return;
    // The reward is taken: the claim stays grey while its icons fly, until the row is drawn again.
    fill({Fill::bright("Button_2", false)});
    popups->flyIconsFast(getFlyWidgets(), kChapterFlightEnd);
    // Until the flight ends, a redraw of this row does not collect its icons for another flight.
    flying = true;
}

void NewChapterQuestItemWidget::onRefreshUIAfterFlyIconsAniFinishCallback(engine::Payload) {
    // Cleared before any rebuild, so that the draw which follows collects the icons again.
    flying = false;
    if (!isQuestRow_ || unlockPlayed || !quest) return rebuildWindow();
    const auto current = QuestDataManager::getInstance()->getChapterQuestData(questUniqueId);
    const auto row = current ? ChapterQuestDesc::getChapterQuestDesc(current->getQuestId()) : nullptr;
    // Only a quest that depends on others, all of them claimed by now, has an unlock to play.
    // Other rows ask for the rebuild at once.
    if (!row || row->unlockQuestIds().empty() || !game::chapter::prerequisitesClaimed(*row)) return rebuildWindow();
    playUnlock();
}

// The entrance on the main menu observes the same notice, so its progress text is brought up to
// date as well.
void NewChapterQuestItemWidget::rebuildWindow() { notify(note::kChapterQuestDataChange); }

void NewChapterQuestItemWidget::playUnlock() {
    if (ownerTable) ownerTable->scrollToBottom();
    engine::Widget* stage = child("Panel_14");
    // A burst left from an earlier round is removed first, by pointer and then by tag, so that two
    // do not overlap on the stage.
    if (unlockArmature) unlockArmature->removeFromParent();
    unlockArmature = nullptr;
    if (stage) stage->removeChildByTag(kUnlockTag);
    if (lockPanel) lockPanel->setVisible(false);
    const engine::Size size = stage ? stage->getContentSize() : engine::Size{};
    unlockArmature = stage ? game::ui::playArmature(stage, kChapterUnlock, {size.width / 2, size.height / 2},
                                                    kChapterIconZOrder, kChapterUnlock, kChapterUnlockOnce)
                           : nullptr;
    engine::ArmatureAnimation* animation = unlockArmature ? unlockArmature->getAnimation() : nullptr;
    if (!animation) {
        // With no stage or animation no event would ever arrive, so the unlock counts as played
        // and the rebuild follows directly.
        unlockPlayed = true;
        return rebuildWindow();
    }
    unlockArmature->setTag(kUnlockTag);
    // The callback can fire after the row is destroyed, so it holds a weak reference and does
    // nothing once the row is gone.
    engine::Weak<NewChapterQuestItemWidget> self(this);
    animation->setMovementEventCallFunc([self](engine::Armature*, engine::MovementEvent event, const std::string&) {
        NewChapterQuestItemWidget* row = self.get();
        if (!row) return;
        if (event == engine::MovementEvent::Complete) {
            if (row->unlockArmature) {
                row->unlockArmature->stopAllActions();
                row->unlockArmature->setVisible(false);
            }
            // Marked before the rebuild below, so that a later flight end does not play the burst
            // on this row again.
            row->unlockPlayed = true;
        }
        row->rebuildWindow();
    });
}
