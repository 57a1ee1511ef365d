/*
 * Ranks and unlocks the chapter's quests, leads the player between the chapter windows and the
 * tutorial's dialogues, and draws reward lists with digit counts. These are free functions without
 * state of their own: quest status, the pending chapter and the claim's source stay in
 * QuestDataManager. The opening dialogue runs through playDialogue, and its end reopens the
 * chapter window before the claim's trail is cleared. Where the main scene or its tutorial layer
 * is missing, the dialogue and guide functions leave everything on screen as it was.
 */
#include "Classes/View/Quest/Chapter/ChapterFlow.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Toolkit/DigitAmount.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/ListView.h"

namespace game::chapter {

namespace {

QuestDataManager* chapterQuests() { return QuestDataManager::getInstance(); }

/// Where a quest stands in the list: open ones first, then by status (waiting for its claim, in progress, claimed or
/// anything later), then by order. Quests without data or a row come last, in the order of their ids.
std::tuple<int32_t, int32_t, int32_t> chapterRank(int32_t uniqueId) {
    // Higher than both lock values (0 and 1), so a quest without data or a row sorts behind the
    // locked ones too.
    constexpr int32_t kUnknown = 3;
    const auto quest = chapterQuests()->getChapterQuestData(uniqueId);
    const auto row = quest ? ChapterQuestDesc::getChapterQuestDesc(quest->getQuestId()) : nullptr;
    if (!row) return {kUnknown, 0, 0};
    const int32_t locked = prerequisitesClaimed(*row) ? 0 : 1;
    const int32_t status = quest->getStatus();
    // Waiting for the claim (1) before in progress (0); the claimed and later all tie, whatever their order.
    const int32_t statusRank = status == 1 ? 0 : status == 0 ? 1 : 2;
    // Compared from left to right: an open quest in progress with order 5 gives {0, 1, 5} and
    // stands before a locked one waiting for its claim, {1, 0, 1}, because the lock counts first.
    return {locked, statusRank, statusRank == 2 ? 0 : row->getOrder()};
}

}  // namespace

bool prerequisitesClaimed(const ChapterQuestDesc& quest) {
    const int32_t grade = chapterQuests()->getCurrentChapterQuestGrade();
    // An empty list of prerequisites passes, since all_of is true for no elements. Only status 2
    // counts as claimed here; a prerequisite that merely waits for its claim (1) keeps the quest
    // locked.
    return std::ranges::all_of(quest.unlockQuestIds(), [grade](int32_t questId) {
        const auto prerequisite = chapterQuests()->getChapterQuestDataByQuestId(questId, grade);
        return prerequisite && prerequisite->getStatus() == 2;
    });
}

bool isUnlocked(int32_t uniqueId) {
    const auto quest = chapterQuests()->getChapterQuestData(uniqueId);
    const auto row = quest ? ChapterQuestDesc::getChapterQuestDesc(quest->getQuestId()) : nullptr;
    return !row || prerequisitesClaimed(*row);
}

std::vector<int32_t> displayOrder(std::vector<int32_t> uniqueIds) {
    std::map<int32_t, std::tuple<int32_t, int32_t, int32_t>> ranks;
    // Ranks are worked out once per id before sorting, so the comparisons repeat no quest lookups
    // and see the same values throughout.
    for (const int32_t id : uniqueIds) ranks[id] = chapterRank(id);
    // Stable, so that equal ranks, such as two claimed quests, keep the order in which the caller
    // passed them.
    std::ranges::stable_sort(uniqueIds, [&ranks](int32_t a, int32_t b) { return ranks[a] < ranks[b]; });
    return uniqueIds;
}

void setGateHints(bool enabled) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* menu = scene ? dynamic_cast<NewMenuLayer*>(scene->getMenuLayer()) : nullptr;
    if (menu && menu->chapterQuestWidget) menu->chapterQuestWidget->hintsEnabled = enabled;
}

void reopenMainWindow() { NewChapterQuestMainWindow::showWindow(false, {}, {}); }

NewTutorialLayer* tutorialLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
}

bool playDialogue(int32_t dialogueId, std::function<void()> done) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    NewTutorialLayer* tutorial = tutorialLayer();
    // Tested before the panels close, so a false result has changed nothing and the caller can go
    // on by itself.
    if (!scene || !tutorial) return false;
    scene->closeUILayers();
    // The callback is copied into the queued action rather than run inside the tutorial's own
    // callback, so the next window opens after the dialogue's code has returned.
    tutorial->showNewChapterTaskGuideDialogue(
        dialogueId, [done = std::move(done)] { queueMainSceneAction([done](MainScene&) { done(); }); });
    return true;
}

void showTaskGuide(const std::string& guideId) {
    if (guideId.empty()) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    NewTutorialLayer* tutorial = tutorialLayer();
    if (!scene || !tutorial) return;
    scene->closeUILayers();
    tutorial->showTaskGuide(string_to_long(guideId));
}

bool playOpeningDialogue(int32_t chapterId) {
    const auto chapter = ChapterRewardDesc::getChapterRewardDesc(chapterId);
    if (!chapter || chapter->getStartDialogId() == 0) return false;
    // Runs only once the dialogue has ended. When this function returns false the trail is still
    // set, and clearing it with endClaimFlow is up to the caller.
    return playDialogue(chapter->getStartDialogId(), [] {
        setGateHints(false);
        reopenMainWindow();
        endClaimFlow();
    });
}

void endClaimFlow() {
    chapterQuests()->pendingChapterRewardId = -1;
    chapterQuests()->chapterRewardSource.clear();
}

void fillDigitRewardList(engine::ListView* list, engine::Widget* itemTemplate,
                         const std::vector<RewardContent::RewardInfo>& rewards) {
    if (!list || !itemTemplate) return;
    // Old items go first, so a refill replaces the rows. The template must not be an item of this
    // list; the callers detach it beforehand and hold it in a Ref.
    list->removeAllItems();
    list->setItemModel(itemTemplate);
    for (const RewardContent::RewardInfo& reward : rewards) {
        engine::Widget* item = list->pushBackDefaultItem();
        if (!item) continue;
        item->setVisible(true);
        game::ui::setImage(item, "Image_lv", ResourceController::getQualityBackground(reward.color));
        float moved = 0;
        float offset = 0;
        if (engine::Widget* first = ui_get_child_widget(item, "Image_6")) {
            moved = game::ui::drawDigitAmount(item, "Image_6", reward.count);
            const size_t digits = std::to_string(reward.count).size();
            // Width taken by the digits: a picture 20 wide at scale 0.5 with a count of 1500 gives
            // 20 x 0.5 x 4 = 40.
            offset = first->getContentSize().width * first->getScaleX() * static_cast<float>(digits);
        }
        setItemInfo(reward, item, offset);
        // The shift is added to each part's present position, so it may run just once per item.
        for (const char* part : {"Image_icon", "Image_item_font", "Label_name"}) {
            if (engine::Widget* widget = ui_get_child_widget(item, part))
                widget->setPositionX(widget->getPositionX() + moved);
        }
    }
    list->refreshView();
}

}  // namespace game::chapter
