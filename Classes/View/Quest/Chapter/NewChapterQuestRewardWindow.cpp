/*
 * Shows a finished chapter's rewards and carries the claim through to the next chapter.
 * showWindowUIInfos builds the grid from QuestDataManager, and claim() locks the window with the
 * claimed flag and sends the request. The wait turns the outcome into one of two notices: a
 * refusal or timeout unlocks the window, an answer starts the flight of the icons. The end of the
 * flight is a third notice, which leads to closeAndContinue. The id of the next chapter travels in
 * the data manager, so it can be read after the window has closed.
 */
#include "Classes/View/Quest/Chapter/NewChapterQuestRewardWindow.h"

#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChapterNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Quest/Chapter/ChapterQuestRewardsWindow.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"

namespace {

constexpr char kChapterRewardWindowLayout[] = "new/interface_new_12_1";
constexpr char kChapterGridPicture[] = "icon_item_0000";
// Handed to flyIcons and observed in init(); both must use the same name, or the window would not
// close after the flight.
constexpr char kChapterRewardFlightEnd[] = "CHAPTER_TOTAL_LOGIC_AFTER_FINISH_REWARD_ICON_CALLBACK";
/// Posted when the claim was refused or met no reply in time, so that the button may be used again.
constexpr char kChapterRewardClaimLost[] = "chapter_total_reward_claim_lost";
/// Posted with the claim's reply, also one that comes after the wait's 30 seconds.
constexpr char kChapterRewardClaimAnswered[] = "chapter_total_reward_claim_answered";
// Sent in place of a quest id to claim the reward of the chapter itself.
constexpr int32_t kChapterOwnRewardId = -1;
/// The grid: a column every 94 points from 80, a row every 90.
constexpr float kChapterGridX = 80;
constexpr float kChapterGridColumn = 94;
constexpr float kChapterGridRow = 90;
constexpr float kChapterGridTop = 80;

}  // namespace

NewChapterQuestRewardWindow::~NewChapterQuestRewardWindow() { game::chapter::setGateHints(false); }

bool NewChapterQuestRewardWindow::init() {
    if (!UIWidget::init()) return false;
    if (!(root = loadLayout(this, kChapterRewardWindowLayout))) return false;
    setContentSize(root->getContentSize());
    // The five panels are samples in the layout and stay hidden. Panel_a is the one cloned for
    // each reward, so every clone has to be made visible.
    fill({Fill::key("Label_up", "208205"), Fill::key("Label_1", "208203"), Fill::hidden("Panel_a"),
          Fill::hidden("Panel_b"), Fill::hidden("Panel_c"), Fill::hidden("Panel_d"), Fill::hidden("Panel_e")});
    iconTemplate = child("Panel_a");
    engine::Widget* background = child("Image_background");
    if (auto* light = background ? ArmatureWidget::create(ArmatureWidget::kRewardGlow) : nullptr) {
        fill({Fill::hidden("Image_light")});
        light->setAnchorPoint(engine::anchors::kMiddle);
        light->setPosition(background->getPosition());
        light->setVisible(true);
        light->play(ArmatureWidget::kRewardGlow);
        // The glow gets a global order of 1 and the picture 5, so the picture is drawn over the
        // glow.
        light->setGlobalZOrder(1);
        light->setLocalZOrder(1);
        if (engine::Widget* picture = child("Image_1")) picture->setGlobalZOrder(5);
        addChild(light);
    }
    fill({Fill::key("Button_1", "B100058")});
    observe(this, kChapterRewardFlightEnd, &NewChapterQuestRewardWindow::onRefreshUIAfterFlyIconsAniFinishCallback);
    observe(this, kChapterRewardClaimAnswered, &NewChapterQuestRewardWindow::onRewardClaimed);
    observe(this, kChapterRewardClaimLost, &NewChapterQuestRewardWindow::onClaimRefused);
    return true;
}

// The rewards come from the data manager's current chapter, not from the argument, which is only
// stored. Meant to run once for a window: the background grows from its present height, and the
// button moves from its present place.
void NewChapterQuestRewardWindow::showWindowUIInfos(int32_t chapter) {
    chapterId = chapter;
    rewards.clear();
    flyIcons.clear();
    QuestDataManager* data = QuestDataManager::getInstance();
    const auto current = ChapterRewardDesc::getChapterRewardDesc(data->getCurrentChapterQuestGrade());
    if (!current) return;
    nextChapterId = current->getNext();
    data->pendingChapterRewardId = nextChapterId;
    const auto reward = data->getChapterRewardContent();
    if (!reward) return;
    rewards = reward->getRewardInfos();
    engine::Widget* grid = child("Panel_group");
    if (rewards.empty() || !grid || !iconTemplate) return;
    // Rounds up: five rewards make one row, (5 + 4) / 5, and seven make two, (7 + 4) / 5.
    const size_t rows = (rewards.size() + kRewardsPerRow - 1) / kRewardsPerRow;
    const float rowCount = static_cast<float>(rows);
    // The grid grows before its cells go in: a cell placed first would follow the growth.
    grid->setContentSize({grid->getContentSize().width, kChapterGridRow * rowCount});
    for (size_t k = 0; k < rewards.size(); ++k) {
        engine::Widget* cell = widget_clone(iconTemplate);
        // The place is worked out from k, so a failed clone leaves a gap and the other cells stay
        // where they belong.
        if (!cell) continue;
        const auto column = static_cast<float>(k % kRewardsPerRow);
        const auto row = static_cast<float>(k / kRewardsPerRow);
        cell->setVisible(true);
        // With seven rewards in two rows the first cell is at 80, 160 - 90 = 70. The last, k = 6,
        // is in column 1 and row 1, at 80 + 94 = 174 and 160 - 90 - 90 = -20.
        cell->setPosition({kChapterGridX + kChapterGridColumn * column,
                           kChapterGridTop * rowCount - kChapterGridRow - kChapterGridRow * row});
        grid->addChild(cell);
        const RewardContent::RewardInfo& info = rewards[k];
        ImageDownloaderNode::downloadImage(cell, "Image_3", info.icon, kChapterGridPicture, false);
        show_item_num_icon(cell, ItemController::getItemIconNum(info.id));
        if (engine::Widget* icon = ui_get_child_widget(cell, "Image_3")) flyIcons.add(icon, info.icon);
    }
    // The layout already has room for one row: one row adds nothing, two add 90. The button goes
    // down by as much as the background grows.
    const float grown = kChapterGridRow * rowCount - kChapterGridRow;
    if (engine::Widget* background = child("Image_background")) {
        background->setContentSize({background->getContentSize().width, background->getContentSize().height + grown});
    }
    if (engine::Widget* button = child("Button_1")) button->setPositionY(button->getPositionY() - grown);
}

// Each touch that gets here counts as taken, also while a claim is under way and the button does
// nothing.
bool NewChapterQuestRewardWindow::onClickAndStay(engine::Touch* touch) {
    if (!claimed) onClicks(touch, {{"Button_1", "", [this] { claim(); }}});
    return true;
}

// The cross lets the player leave a window whose claim cannot go through.
bool NewChapterQuestRewardWindow::onClickAndClose(engine::Touch* touch) {
    return !claimed && onClicks(touch, {{"Button_close", "closeBtn_click"}});
}

// The flag is set first, so that a second tap cannot send the claim again while the first is under
// way.
void NewChapterQuestRewardWindow::claim() {
    claimed = true;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (scene->getSceneMode() != MainScene::kCityMode) {
        scene->switchToCityMode();
        game::chapter::setGateHints(true);
    }
    logClick("claimChapterRewardBtn_click");
    QuestDataManager* data = QuestDataManager::getInstance();
    data->pendingChapterRewardId = nextChapterId;
    // Marks the claim as coming from this window; the handler at the end of the flight compares it
    // to decide whether a dialogue may play.
    data->chapterRewardSource = game::chapter::kFromAllTaskReward;
    // The icons fly once the reward has come, on time or late; a refusal or 30 seconds give the button back.
    showBusy(child("Button_1"), BusyNotifications{.reply = note::kUiChapterRewardGetRefreshBtn,
                                                  .okRelay = kChapterRewardClaimAnswered,
                                                  .errorRelay = kChapterRewardClaimLost,
                                                  .timeoutRelay = kChapterRewardClaimLost});
    // Sent after the wait is set up, so that the relays are in place when the reply comes.
    UserManager::getInstance()->doGetChapterQuestReward(kChapterOwnRewardId);
}

// The flag is set again because the reply may come after the timeout, when onClaimRefused has
// already cleared it.
void NewChapterQuestRewardWindow::onRewardClaimed(engine::Payload) {
    // The reward is taken: the button takes no tap and stays grey while its icons fly and the window closes.
    claimed = true;
    fill({Fill::bright("Button_1", false)});
    MainScene* scene = UIManager::getInstance()->getMainScene();
    PopupLayer* popups = scene ? scene->getPopupLayer() : nullptr;
    // Without the pop-up layer no icons fly and no notice of their end would come, so the window
    // closes at once and skips the dialogue.
    if (!popups) return closeAndContinue(false);
    // Copies fly, and the icons in the grid stay in place.
    popups->flyIcons(getFlyWidgets(), kChapterRewardFlightEnd);
}

void NewChapterQuestRewardWindow::onClaimRefused(engine::Payload) { claimed = false; }

void NewChapterQuestRewardWindow::onRefreshUIAfterFlyIconsAniFinishCallback(engine::Payload) {
    QuestDataManager* data = QuestDataManager::getInstance();
    // With no source recorded, the chapter window opens again without trying the dialogue.
    if (data->chapterRewardSource.empty()) return closeAndContinue(false);
    data->claimingChapterQuestId = QuestDataManager::kNoChapterQuest;
    closeAndContinue(data->chapterRewardSource == game::chapter::kFromAllTaskReward);
}

void NewChapterQuestRewardWindow::closeAndContinue(bool dialogue) {
    doCloseWindow();
    // The pop-up of what the chapter brought stands over the city: the next chapter opens when it closes, so that
    // its dialogue is neither hidden under the pop-up nor told twice.
    if (dialogue && ChapterQuestRewardsWindow::isShowing()) return;
    // Read from the data manager and not from nextChapterId, so nothing of the window is needed
    // once it has closed.
    const int32_t next = QuestDataManager::getInstance()->pendingChapterRewardId;
    // Without a dialogue wanted, playOpeningDialogue is not even called and the chapter window
    // opens. With one wanted, that window opens only if the dialogue did not start.
    if (!dialogue || !game::chapter::playOpeningDialogue(next)) game::chapter::reopenMainWindow();
}
