/*
 * Lists the rewards of a claim and, on closing, carries on the flow that the claim began. The
 * rewards arrive as a map, either from the opener directly or through the quest change
 * notification, and both ways end in the same handler, which stores them, removes the waiting mark
 * and redraws. Which step follows the close depends on the source kept in QuestDataManager, so
 * that must be set before the player presses a button.
 */
#include "Classes/View/Quest/Chapter/ChapterQuestRewardsWindow.h"

#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/ListView.h"

namespace {

constexpr char kChapterRewardsLayout[] = "new/guide_007_1";
// Given to the window in init and searched for in isShowing, so the two must use the same text.
constexpr char kWindowName[] = "ChapterQuestRewardsWindow";

}  // namespace

ChapterQuestRewardsWindow::~ChapterQuestRewardsWindow() = default;

bool ChapterQuestRewardsWindow::init() {
    if (!UIWidget::init()) return false;
    if (!(root = loadLayout(this, kChapterRewardsLayout))) return false;
    setName(kWindowName);
    setContentSize(root->getContentSize());
    // The lambda settles which onRewardsGet overload runs: the one that takes a payload and
    // unpacks it.
    observe(this, note::kChapterQuestDataChange, [this](engine::Payload payload) { onRewardsGet(payload); });
    // The rewards come from the opener; the mark waits for them over the list, and gives up after 30 seconds. A post
    // of the change that carries no rewards is none of this wait's.
    showBusy(root, BusyNotifications{.reply = note::kChapterQuestDataChange, .answeredWithPayload = true});
    return true;
}

bool ChapterQuestRewardsWindow::isShowing() { return WindowController::getInstance()->hasWindowWithName(kWindowName); }

bool ChapterQuestRewardsWindow::isWaiting() const { return root && isBusy(root); }

void ChapterQuestRewardsWindow::onRewardsGet(engine::Payload payload) {
    // A payload that is not a ValueMap is ignored and leaves the waiting mark in place.
    if (const ValueMap* map = payload.as<ValueMap>()) onRewardsGet(*map);
}

void ChapterQuestRewardsWindow::onRewardsGet(const ValueMap& rewardMap) {
    // A map without "reward" also resets the content, so the list turns empty instead of keeping
    // older rewards.
    rewardContent = isValueMap(rewardMap, "reward")
                        ? RewardContent::getRewardContent(try_get_value_map(rewardMap, "reward"))
                        : nullptr;
    // Removed by hand because the opener may call this directly, without the notification that the
    // mark listens for.
    if (root) RequestingSprite::removeRequestingSprite(root);
    refreshView();
}

void ChapterQuestRewardsWindow::refreshView() {
    TutorialUIManager::getInstance()->forceUpdateTutorial();
    const auto chapter =
        ChapterRewardDesc::getChapterRewardDesc(QuestDataManager::getInstance()->getCurrentChapterQuestGrade());
    if (!chapter) return;
    fill({Fill::key("Label_top", "208203"), Fill::key("Button_2", "B100033")});
    engine::Widget* panel = child("Panel_3");
    auto* list = panel ? dynamic_cast<engine::ListView*>(ui_get_child_widget(panel, "ListView_1")) : nullptr;
    if (!list) return;
    // Once the template is held, the lookup is skipped; the item has left the list by then.
    if (engine::Widget* item = templateItem_ ? nullptr : ui_get_child_widget(list, "Panel_d")) {
        templateItem_ = item;
        item->removeFromParent();
    }
    game::chapter::fillDigitRewardList(
        list, templateItem_.get(),
        rewardContent ? rewardContent->getRewardInfos() : std::vector<RewardContent::RewardInfo>{});
}

bool ChapterQuestRewardsWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "closeBtn_click", [this] { closeWindowBeforeDoLogic(); }},
                            {"Button_2", "okBtn_click", [this] { closeWindowBeforeDoLogic(); }}});
}

void ChapterQuestRewardsWindow::closeWindowBeforeDoLogic() {
    QuestDataManager* data = QuestDataManager::getInstance();
    // A copy, since the steps below end in endClaimFlow, which empties the manager's own string.
    const std::string source = data->chapterRewardSource;
    // Without a source no claim flow is under way, so closing changes nothing in the quest data.
    if (source.empty()) return;
    data->claimingChapterQuestId = QuestDataManager::kNoChapterQuest;
    // When the dialogue starts, it clears the trail at its end; clearing here as well would be too
    // early. The fallback also covers a missing main scene or tutorial layer.
    if (source == game::chapter::kFromAllTaskReward) {
        // A chapter without an opening dialogue only closes the pop-up; the claim's trail is forgotten all the same.
        if (!game::chapter::playOpeningDialogue(data->pendingChapterRewardId)) game::chapter::endClaimFlow();
    } else if (source == game::chapter::kFromOneTaskReward) {
        game::chapter::reopenMainWindow();
        game::chapter::endClaimFlow();
    }
}
