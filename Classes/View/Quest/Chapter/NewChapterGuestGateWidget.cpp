/*
 * Draws the chapter entrance and decides when it should ask for attention. Two paths run side by
 * side: refreshView redraws the icon and the progress text when setData or one of three
 * notifications calls for it, while update settles the hand and the glow in every frame. They
 * share the quest data of QuestDataManager, but only update looks at hintsEnabled. That flag goes
 * on in init once the hand exists and off with the tap that opens the chapter window, so the next
 * frame hides both hints.
 */
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"

namespace {

constexpr char kGateLayout[] = "new/interface_new_10_1";
constexpr char kGateGuide[] = "mission_guide";
constexpr char kGateGlow[] = "ani_task_01";
constexpr char kGateIcon[] = "interface_new_113";
constexpr char kGateComplete[] = "208206";
constexpr int32_t kGateGuideZOrder = 20;
constexpr int32_t kGateGlowZOrder = 90;
constexpr float kGateGuideX = 140;
constexpr float kGateGuideDrop = 20;
constexpr float kGateGlowY = -18;

/// A quest waits for its claim, or every quest is claimed (also when the chapter has none), so the chapter's reward
/// waits.
bool gateHasClaim() {
    // Looked at in every frame, so read in place.
    const auto& quests = QuestDataManager::getInstance()->chapterQuests();
    // Statuses 0, 1, 2 give true through the 1, and 2, 2, 2 give true through the second test; 0,
    // 2 gives false, as nothing can be claimed yet.
    const bool oneWaits = std::ranges::any_of(quests, [](const auto& entry) { return entry.second->getStatus() == 1; });
    const bool allClaimed =
        std::ranges::all_of(quests, [](const auto& entry) { return entry.second->getStatus() == 2; });
    return oneWaits || allClaimed;
}

}  // namespace

NewChapterGuestGateWidget* NewChapterGuestGateWidget::create() { return createScreen<NewChapterGuestGateWidget>(); }

NewChapterGuestGateWidget::~NewChapterGuestGateWidget() = default;

bool NewChapterGuestGateWidget::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kGateLayout)) return false;
    setName("NewChapterGuestGateWidget");
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    if ((guideArmature = ArmatureWidget::create(kGateGuide))) {
        guideArmature->setName(kGateGuide);
        // The height is measured from the bottom, so the hand sits 20 below the top edge: in a
        // layout 120 high its y is 100.
        guideArmature->setPosition({kGateGuideX, ui_->getContentSize().height - kGateGuideDrop});
        addChild(guideArmature, kGateGuideZOrder);
        guideArmature->play(kGateGuide);
        guideArmature->setVisible(false);
        hintsEnabled = true;
    }
    engine::Widget* panel = child("Panel_2");
    // The glow needs its panel. If either is missing, claimArmature stays null and update returns
    // at its first line, so the hand never shows either.
    if (panel && (claimArmature = ArmatureWidget::create(kGateGlow))) {
        claimArmature->setPositionY(kGateGlowY);
        claimArmature->setAnchorPoint(engine::anchors::kBottomLeft);
        claimArmature->play("stand");
        claimArmature->setLocalZOrder(kGateGlowZOrder);
        claimArmature->setVisible(false);
        panel->addChild(claimArmature);
    }
    // The first draw may find no chapter data and then changes nothing; the notifications observed
    // below fill the entrance in later.
    refreshView();
    for (const char* name : {note::kChapterQuestDataChange, note::kUiQuestListUpdated, note::kUiMainUiUpdated}) {
        observe(this, name, &NewChapterGuestGateWidget::onDataChanged);
    }
    scheduleUpdate();
    return true;
}

void NewChapterGuestGateWidget::setData(engine::Vec2 from) {
    openFrom = from;
    refreshView();
}

void NewChapterGuestGateWidget::refreshView() {
    if (!ui_) return;
    QuestDataManager* quests = QuestDataManager::getInstance();
    const auto chapter = ChapterRewardDesc::getChapterRewardDesc(quests->getCurrentChapterQuestGrade());
    const auto chapterQuests = quests->getChapterQuestData();
    // Without a chapter or quests the last picture and text stay as they are.
    if (!chapter || chapterQuests.empty()) return;
    ImageDownloaderNode::downloadImage(ui_, "Image_3", chapter->getIcon(), kGateIcon, false);
    const std::string name = tr(chapter->getName());
    // A chapter with two of five quests done reads as its name followed by "(2/5)"; a complete one
    // gets a fixed text in place of the count.
    const std::string text = quests->isChapterComplete()
                                 ? name + tr(kGateComplete)
                                 : name + "(" + std::to_string(quests->getChapterCompleteNums()) + "/" +
                                       std::to_string(chapterQuests.size()) + ")";
    fill({Fill::text("Label_1", text)});
}

bool NewChapterGuestGateWidget::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    if (clicked("Panel_1", touch)) {
        NewChapterQuestMainWindow::showWindow(true, openFrom, {});
        hintsEnabled = false;
        logClick("newChapterGate_click");
        return true;
    }
    // A touch on the picture outside the panel is reported as taken too, but opens nothing.
    return clicked("Image_3", touch);
}

void NewChapterGuestGateWidget::update(float) {
    if (!guideArmature || !claimArmature || !ui_) return;
    engine::Widget* picture = child("Image_1");
    if (!hintsEnabled) {
        guideArmature->setVisible(false);
        claimArmature->setVisible(false);
        if (picture) picture->setVisible(true);
        return;
    }
    // While a guide step points somewhere the hand waits, so that the player sees one thing to tap, as the task
    // panel's hand does.
    const int64_t idle = server_timestamp_seconds() - UserDataManager::getInstance()->lastTouchTime;
    guideArmature->setVisible(idle >= kIdleSeconds && !TutorialUIManager::getInstance()->isSteping());
    if (!gateHasClaim()) return;
    claimArmature->setVisible(true);
    if (picture) picture->setVisible(false);
}
