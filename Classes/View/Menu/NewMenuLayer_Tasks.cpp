// The HUD's task panel, its part in the tutorial (the buttons that guide steps point at, the slide-in of the side
// buttons), the trigger guides and the tame-bull guide.

#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/Promotion/FixedSideButtons.h"
#include "Classes/View/Menu/Promotion/OnlinePrizeGiftWidget.h"
#include "Classes/View/Menu/Promotion/PromotionButtons.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The glow of the task panel's background runs under this action tag.
constexpr int32_t kTaskGlowTag = 1024;
/// Presses on the task panel closer together than this are taken and do nothing.
constexpr int64_t kTaskPanelClickGapMs = 1000;
/// The trigger guides wait this long between two looks.
constexpr int64_t kTriggerCheckGapSeconds = 11;
/// The design width of the HUD: side panels slide in from its mirror image beyond the right edge.
constexpr float kMenuTasksDesignWidth = 640;
// The fades, the moves and the delay before the guide is notified share this time, so the
// notification goes out when the panels have arrived.
constexpr float kMenuTasksSlideSeconds = 0.3f;

/// The name of the button that the current step points at: the second part of its area, empty without a step that
/// limits the UI.
std::string guidedButtonName() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return "";
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    // An area with a single part gives an empty name. getUIButton and onGuideClick treat that like
    // having no guided button.
    return parts.size() >= 2 ? parts[1] : "";
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

/// Whether the trigger may run again: it has runs and not all of them are done.
bool taskTriggerHasRunsLeft(const std::string& trigger) {
    // A total of zero means the trigger never runs. With a total of 3 it may run after 2 completed
    // runs, but not after 3.
    const int32_t total = NewTutorialConfig::getTriggerTotalTimesByTrigger(trigger);
    return total > 0 && NewTutorialConfig::getTriggerCompleteTimesByTrigger(trigger) < total;
}

// A widget that was never created counts as not shown, so callers need no null test of their own.
bool shown(const engine::Node* node) { return node && node->isVisible(); }

bool touchOn(engine::Widget* parent, std::string_view name, const engine::Touch* touch) {
    return ui_child_is_clicked(parent, name, touch);
}

}  // namespace

// Each row joins a trigger's name, the HUD flag that arms it and the condition under which it may
// run. The table is built once and shared, so the conditions receive the HUD as an argument and
// the flags are pointers to members. Its order is the order in which the guides are tried.
const std::vector<NewMenuLayer::TriggerGuide>& NewMenuLayer::triggerGuides() {
    static const std::vector<TriggerGuide> guides = {
        {guide::trigger::kMianHelp, &NewMenuLayer::adsClickTrigger,
         [](NewMenuLayer& hud) {
             return shown(hud.allianceHelpPanel) && ui_is_visible(hud.allianceHelpPanel, "Panel_3");
         }},
        {guide::trigger::kIdleScoend3, &NewMenuLayer::taskClickTrigger,
         [](NewMenuLayer& hud) {
             // Both times are in seconds. If the last touch was at 1000 and the limit is 30, the
             // guide is ready from 1030 on.
             const int64_t idle = server_timestamp_seconds() - UserDataManager::getInstance()->lastTouchTime;
             // A limit of zero or less turns the idle guide off; without this test an idle time of
             // 0 would already satisfy it.
             return hud.idleTriggerSeconds > 0 && idle >= hud.idleTriggerSeconds &&
                    (shown(hud.taskPanel) || shown(hud.chapterQuestWidget));
         }},
        {guide::trigger::kEventScore508000, &NewMenuLayer::clickTriggerDone,
         [](NewMenuLayer& hud) { return shown(hud.eventPanel); }},
    };
    return guides;
}

void NewMenuLayer::raiseTriggerGuide(const TriggerGuide& guide) {
    // The guide is disarmed before its runs are counted, so one that has used them up is not tried
    // again at each look until something arms it anew.
    this->*guide.armed = false;
    if (!taskTriggerHasRunsLeft(guide.trigger)) return;
    // The pending mark is cleared only for a guide that really starts. One without runs leaves it
    // set, and the loop in tryCheckTriggerGuideUpdate goes on to the next row.
    triggerGuidePending = false;
    notify(guide::trigger::kNotification, ValueMap{{"id", guide.trigger}});
}

// The shared condition for the glow and the guide figure: city mode, a recommended quest, no
// tutorial step in progress and the task guide switched on. It does not look at the panel's
// visibility, which updateTaskInfo adds.
bool NewMenuLayer::canShowTaskArmature() {
    MainScene* scene = getMainScene();
    return scene && scene->getSceneMode() == MainScene::kCityMode &&
           !QuestDataManager::getInstance()->getRecommendQuests().empty() &&
           !TutorialUIManager::getInstance()->isSteping() && LocalDataManager::getInstance()->isTaskGuideOn();
}

// Refreshes the badge and the quest text first and then brings the glow and the two armatures in
// line with what may be shown now.
void NewMenuLayer::updateTaskInfo() {
    if (!taskPanel || !taskPanelText) return;
    updateTaskButtonInfo();
    updateRecommendTaskInfo();
    // This is worked out after the two updates because updateRecommendTaskInfo may start the glow
    // and the armature by itself without regard to the panel's visibility. The lines below stop or
    // hide them again if the panel is hidden.
    const bool show = canShowTaskArmature() && taskPanel->isVisible();
    if (engine::Widget* glow = ui_get_child_widget(taskPanel, "Image_bg")) {
        const bool glowing = glow->getActionByTag(kTaskGlowTag) != nullptr;
        if (glowing && !show) glow->stopActionByTag(kTaskGlowTag);
        if (!glowing && show) initTaskHighlight();
    }
    // The armature is made once and from then on only shown or hidden.
    if (taskArmature) {
        taskArmature->setVisible(show && !inBuildingEditMode);
    } else if (show) {
        initTaskArmature();
    }
    if (taskPanelArmature && getMainScene()) {
        taskPanelArmature->setVisible(taskPanel->isVisible() && canShowAllTips("") && isVillageMode() &&
                                      LocalDataManager::getInstance()->isTaskGuideOn() && !inBuildingEditMode);
    }
}

int32_t NewMenuLayer::completedTaskCount() const {
    // The number of completed quests held locally is the starting value, used when the tips bring
    // no usable one.
    int32_t count = static_cast<int32_t>(QuestDataManager::getInstance()->getCompletedQuests().size());
    if (const std::shared_ptr<ValueMap> tips = GameUser::getInstance()->getTips();
        tips && isValueMap(*tips, "daily_quest")) {
        const ValueMap& daily = try_get_value_map(*tips, "daily_quest");
        const Value& completed = valuemap_safe_get(daily, "cq_complete_nums");
        // The value must be a real number; null, text, booleans and containers are refused. It
        // replaces the local count and is not added to it: 2 local quests and a value of 5 give 5,
        // and a value of 0 gives 0.
        if (!completed.isNull() && !completed.isString() && completed.isScalar() &&
            completed.getType() != Value::Type::Boolean) {
            count = completed.asInt();
        }
    }
    return count;
}

// The badge's data index remembers the quest it was last set for, so an update with the same quest
// changes nothing. A completed quest shows the badge, and without one the tip label takes its
// place.
void NewMenuLayer::updateTaskButtonInfo() {
    if (!taskPanel) return;
    const auto& completed = QuestDataManager::getInstance()->getCompletedQuests();
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    engine::Widget* tip = ui_get_child_widget(taskPanel, "Label_3");
    engine::Widget* badge = ui_get_child_widget(taskPanel, "Panel_8");
    if (!VERIFY(tip) || !VERIFY(badge)) return;
    if (completed.empty()) {
        if (recommended.empty()) {
            tip->setVisible(true);
            badge->setVisible(false);
        } else if (badge->getDataIndex() != recommended.front()->getId()) {
            // The id of the recommended quest is noted on the badge while it is being hidden, so
            // later updates with the same quest skip this step.
            badge->setDataIndex(recommended.front()->getId());
            tip->setVisible(true);
            badge->setVisible(false);
        }
        return;
    }
    const int32_t first = completed.front()->getId();
    // The id that a recommended quest left on the hidden badge does not stand for that quest once it is done: the
    // badge shows it for claiming all the same.
    if (badge->getDataIndex() == first && badge->isVisible()) return;
    // Both labels are checked before anything is switched, so a layout that lacks one keeps its
    // tip and does not show a half-filled badge.
    if (!VERIFY(ui_get_child_text(badge, "Label_5")) || !VERIFY(ui_get_child_text(badge, "Label_10"))) return;
    tip->setVisible(false);
    badge->setVisible(true);
    badge->setDataIndex(first);
    game::ui::writeText(ui_get_child_text(badge, "Label_5"), tr("B100058"));
    game::ui::writeText(ui_get_child_text(badge, "Label_10"), std::to_string(completedTaskCount()));
}

// updateTaskButtonInfo returns early while the badge already shows the same quest, so a count that
// changes behind that quest is written here.
void NewMenuLayer::updateCompletedTaskNumber() {
    if (!taskPanel) return;
    engine::Widget* badge = ui_get_child_widget(taskPanel, "Panel_8");
    engine::Text* count = badge ? ui_get_child_text(badge, "Label_10") : nullptr;
    if (!VERIFY(count)) return;
    count->setVisible(true);
    game::ui::writeText(count, std::to_string(completedTaskCount()));
}

void NewMenuLayer::updateRecommendTaskInfo() {
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    // With no quest to recommend the text, the headline and the panel's armature all go. The data
    // index stays, so if the same quest returns its text is shown again without the animation.
    if (recommended.empty()) {
        if (taskPanelText) taskPanelText->setVisible(false);
        initTaskHeadline();
        if (taskPanelArmature) taskPanelArmature->setVisible(false);
        return;
    }
    const std::shared_ptr<QuestData>& quest = recommended.front();
    if (taskPanelText && taskPanelText->getDataIndex() != quest->getId()) {
        // The id is stored before the detail is looked up. A quest without a detail therefore
        // keeps the previous text and is not looked up again at each update.
        taskPanelText->setDataIndex(quest->getId());
        if (const QuestDetail::Ptr detail = QuestDetail::getQuestDetail(quest->getId())) {
            const std::string text = tr(detail->getQuestTip());
            if (text != taskPanelText->getString()) {
                using namespace engine;
                // The new text is set while transparent and appears after 0.6 s. Meanwhile the
                // armature plays its activity animation, and the closing call switches it to the
                // standing one.
                taskPanelText->setOpacity(0);
                if (taskPanelArmature) taskPanelArmature->stopAllActions();
                taskPanelText->setString(text);
                ArmatureWidget* glow = taskPanelArmature;
                taskPanelText->runAction(sequence(delay(0.6f), fadeIn(0.01f), call([glow] {
                                                      if (glow) glow->play("stand", -1, -1);
                                                  })));
                if (taskPanelArmature) taskPanelArmature->play("activity", -1, -1);
            }
        }
        taskPanelText->setVisible(true);
        initTaskHeadline();
    }
    // Both calls test their own conditions and do nothing if the glow or the armature already
    // exists, so repeated updates don't stack them.
    initTaskHighlight();
    initTaskArmature();
}

void NewMenuLayer::initTaskHighlight() {
    if (!taskPanel || !canShowTaskArmature()) return;
    engine::Widget* glow = ui_get_child_widget(taskPanel, "Image_bg");
    // The tag shows whether the pulse is already running. A second one would fight with it over
    // the opacity.
    if (!glow || glow->getActionByTag(kTaskGlowTag)) return;
    using namespace engine;
    // The pulse begins with a fade in, so the glow starts from nothing. One round takes 2 + 2 = 4
    // seconds.
    glow->setOpacity(0);
    Action* pulse = repeatForever(sequence(fadeIn(2.0f), fadeOut(2.0f)));
    pulse->setTag(kTaskGlowTag);
    glow->runAction(pulse);
}

void NewMenuLayer::initTaskArmature() {
    if (!taskPanel || taskArmature || !canShowTaskArmature()) return;
    // The armature is added to the HUD and not to the panel, one z step above it and offset by
    // (230, 110). It does not follow the panel's visibility, so updateTaskInfo has to hide it
    // separately.
    taskArmature = game::ui::playArmature(this, "mission_guide", taskPanel->getPosition() + engine::Vec2(230, 110),
                                          taskPanel->getLocalZOrder() + 1);
    if (taskArmature) taskArmature->setVisible(!inBuildingEditMode);
}

// Removes the headline if there is one. Clearing the pointer lets the callers repeat this on each
// update.
void NewMenuLayer::initTaskHeadline() {
    if (!taskHeadline) return;
    taskHeadline->removeFromParent();
    taskHeadline = nullptr;
}

// Claims the first completed quest when the touch hits the badge or one of its parts. The result
// is false even after a claim, so the caller can't tell from it whether something happened.
bool NewMenuLayer::onCompletedTaskClick(engine::Touch* touch) {
    if (!taskPanel || !ui_is_visible(taskPanel, "Panel_8") || !ui_is_clicked(taskPanel, touch)) return false;
    engine::Widget* badge = ui_get_child_widget(taskPanel, "Panel_8");
    const bool onBadge = ui_is_clicked(badge, touch) || touchOn(taskPanel, "Label_10", touch) ||
                         touchOn(taskPanel, "Label_5", touch) || touchOn(taskPanel, "Image_9", touch);
    const auto& completed = QuestDataManager::getInstance()->getCompletedQuests();
    // The badge may still be on screen after the last completed quest has gone from the list, so
    // the list is tested before its front is read.
    if (onBadge && !completed.empty()) {
        const int32_t id = completed.front()->getId();
        UserManager::getInstance()->doQuestClaimReward(id);
        logClickEvent("QuestClaimReward_click", std::to_string(id));
    }
    return false;
}

// Handles presses on the text part of the panel by starting the guide of the first recommended
// quest that has one. True means that the press is used up.
bool NewMenuLayer::onTaskPanelClicked(engine::Touch* touch) {
    if (!taskPanel || !LocalDataManager::getInstance()->isTaskGuideOn() || !ui_is_clicked(taskPanel, touch))
        return false;
    if (touchOn(taskPanel, "Panel_6", touch) || touchOn(taskPanel, "Label_3", touch)) {
        const int64_t now = server_timestamp();
        // After a press at 5000 ms one at 5600 is swallowed, and one at 6000 counts again. A
        // swallowed press does not move the stored time, so steady tapping still acts about once a
        // second.
        if (now - lastTaskPanelClickTime < kTaskPanelClickGapMs) return true;
        lastTaskPanelClickTime = now;
        // Converted to seconds for tryCheckTriggerGuideUpdate, which shares this field; a press so
        // puts off the next look at the trigger guides.
        lastActionTime = now / kMsPerSecond;
        // raiseTriggerGuide disarms the idle guide. A press on the panel arms it again, provided
        // that the guide is in use and has runs left.
        if (!taskClickTrigger && idleTriggerSeconds >= 1)
            taskClickTrigger = taskTriggerHasRunsLeft(guide::trigger::kIdleScoend3);
        triggerGuidePending = true;
        for (const auto& quest : QuestDataManager::getInstance()->getRecommendQuests()) {
            const QuestDetail::Ptr detail = QuestDetail::getQuestDetail(quest->getId());
            // Quests without a detail or without a guide are passed over, so the guide may belong
            // to a later quest than the one whose text is shown.
            if (!detail || detail->getGuideX().empty()) continue;
            if (MainScene* scene = getMainScene()) {
                if (auto* guide = dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer())) guide->showTaskGuide(detail);
                logClickEvent("recommendTaask_inMainScene_click", std::to_string(quest->getId()));
            }
            return true;
        }
    }
    // Reached when the press missed the text part or no quest has a guide. Then only the picture
    // still counts as a hit.
    return touchOn(taskPanel, "Image_3", touch);
}

void NewMenuLayer::initQuestPanel() {
    // A second call keeps the widget that exists. If creating it fails the pointer stays null, and
    // a later call tries again.
    if (menuQuestWidget) return;
    menuQuestWidget = MenuQuestWidget::create();
    if (!menuQuestWidget) return;
    menuQuestWidget->setAnchorPoint({0, 0});
    menuQuestWidget->setPosition({0, 600});
    menuQuestWidget->setVisible(false);
    menuQuestWidget->setEnabled(true);
    menuQuestWidget->setTouchEnabled(true);
    addChild(menuQuestWidget, 40);
}

// Slides the side panels and buttons in and then reports to the guide. The position of each widget
// at the time of the call is taken as its final place, so they must be at rest when this runs.
void NewMenuLayer::showAllTips() {
    using namespace engine;
    // The side panels come in from beyond the right edge, the buttons from beyond the left.
    for (Widget* panel : {cityBuffPanel, kingdomBuffPanel, eventPanel}) {
        if (!panel) continue;
        const Vec2 home = panel->getPosition();
        panel->setVisible(true);
        panel->setOpacity(0);
        // The start is the mirror image of the final place beyond the right edge: for x = 560 it
        // is 560 + 2 * 80 = 720, which lies 80 past the width of 640.
        panel->setPosition({home.x + 2 * std::abs(kMenuTasksDesignWidth - home.x), home.y});
        panel->runAction(spawn(fadeIn(kMenuTasksSlideSeconds), moveTo(kMenuTasksSlideSeconds, home)));
    }
    for (Widget* button :
         std::initializer_list<Widget*>{onlinePrizeGiftWidget, firstPurchaseGiftWidget, casinoWidget, blogWidget}) {
        if (!button) continue;
        const Vec2 home = button->getPosition();
        button->setVisible(true);
        button->setOpacity(0);
        // The start is one widget width further left, so a button 100 wide with its place at x = 0
        // begins at -100.
        button->setPosition({home.x - button->getContentSize().width, home.y});
        button->runAction(spawn(fadeIn(kMenuTasksSlideSeconds), moveTo(kMenuTasksSlideSeconds, home)));
    }
    // The wait runs on the HUD itself and so does not depend on which of the widgets exist. The
    // flag is set before the notification, so its receivers already find it true.
    runAction(sequence(delay(kMenuTasksSlideSeconds), call([this] {
                           unlockGuideDone = true;
                           notify(note::kGuideWaitingUpdate, ValueMap{{"command", "jiesuo"}});
                       })));
}

// Finds the widget that the current guide step points at. The caller must pass a valid pointer, as
// found is written through it. It may be set to 1 although the result is null, for instance when
// the queue panel does not exist. Names without a special case go to the base class.
engine::Widget* NewMenuLayer::getUIButton(int32_t* found) {
    const std::string name = guidedButtonName();
    if (name.empty()) return nullptr;
    if (contains(name, "click_puzzle_entrance")) {
        *found = 1;
        // If the entrance is hidden the search goes on below, where the name still needs a row in
        // the button table.
        if (shown(miniGameWidget)) return miniGameWidget;
    }
    if (contains(name, "button_researchqueue_speedup")) {
        *found = 1;
        return queuePanelWidget ? queuePanelWidget->getResearchBoostButton() : nullptr;
    }
    const auto buttons = NewTutorialConfig::tutorialUIButtonInfos();
    // Only buttons that the table assigns to this very class are answered from here on. The two
    // cases above come before this test and need no row.
    const bool ours = std::any_of(buttons.begin(), buttons.end(), [&](const auto& info) {
        return info.key == name && info.screenClass == runtimeClassName(typeid(*this));
    });
    if (!ours) return nullptr;
    const auto fromTable = [&] { return TouchChainNodeLayer::getUIButton(found); };
    if (name == "button_mianqueue_free") {
        *found = 1;
        return queuePanelWidget ? queuePanelWidget->getFreeButton() : nullptr;
    }
    if (name == "button_mianqueue_help") {
        MainScene* scene = getMainScene();
        // While a popup window covers the HUD the button is not offered, and found stays as the
        // caller set it.
        if (scene && scene->getPopupLayer() && scene->getPopupLayer()->isWindowShowing()) return nullptr;
        // Clearing the flag allows updateAllianceHelp to push the guide forward again once there
        // is nothing to help.
        allianceHelpGuideFlag = false;
        *found = 1;
        return queuePanelWidget ? queuePanelWidget->getHelpButton() : nullptr;
    }
    if (name == "button_mian_help") {
        if (shown(allianceHelpPanel) || (allianceHelpPanel && ui_is_visible(allianceHelpPanel, "Panel_3"))) {
            return allianceHelpPanel;
        }
        return fromTable();
    }
    if (name == "button_citybuff") {
        *found = 1;
        if (shown(cityBuffPanel) && shown(cityBuffButton)) return cityBuffPanel;
        return fromTable();
    }
    if (name == "hero_info") {
        *found = 1;
        if (shown(profileWidget) && shown(heroHeadButton)) return heroHeadButton;
        return fromTable();
    }
    if (name == "button_worldmap_search") {
        *found = 1;
        if (!worldSearchMenuWidget) return fromTable();
        // Asking for this button has a side effect: it switches the scene to the world map, where
        // the search is used.
        if (MainScene* scene = getMainScene()) scene->switchToWorldMode({0, 0, 0});
        return worldSearchMenuWidget;
    }
    return fromTable();
}

// Tells whether a touch counts as a press on the guided button. Search, the research boost and,
// with the new guide, the visible puzzle entrance accept a touch anywhere; the tips button has its
// own area, and the rest is left to the base class.
bool NewMenuLayer::onGuideClick(engine::Touch* touch) {
    const std::string name = guidedButtonName();
    if (name.empty()) return TouchChainNodeLayer::onGuideClick(touch);
    if (name == "button_worldmap_search") return true;
    if (NewTutorialConfig::isUseNewForceGuide() && contains(name, "click_puzzle_entrance") && shown(miniGameWidget)) {
        return true;
    }
    if (contains(name, "button_researchqueue_speedup")) return true;
    if (name != "button_main_tips") return TouchChainNodeLayer::onGuideClick(touch);
    int32_t found = 0;
    engine::Widget* button = getUIButton(&found);
    if (!button) return TouchChainNodeLayer::onGuideClick(touch);
    // The tips button is tested where the guide draws it: its anchor at (1, 147).
    const engine::Size size(button->getContentSize().width * button->getScaleX(),
                            button->getContentSize().height * button->getScaleY());
    const engine::Vec2 anchor = button->getAnchorPoint();
    // The rectangle's corner lies left of and below the anchor point by the anchor's share of the
    // scaled size. A button of 80 by 60 with its anchor in the middle covers x from -39 to 41 and
    // y from 117 to 177.
    const engine::Rect area(1 - anchor.x * size.width, 147 - anchor.y * size.height, size.width, size.height);
    return button->isVisible() && button->isBright() && area.contains(touch->getLocation());
}

// Looks for a trigger guide to start, at most once in eleven seconds, and only when the bull
// guide, the gift windows, the kingdom battle view, building edit mode and a running tutorial step
// leave room for it.
void NewMenuLayer::tryCheckTriggerGuideUpdate() {
    if (!triggerCheckStarted) return;
    const int64_t now = server_timestamp_seconds();
    if (now - lastActionTime < kTriggerCheckGapSeconds) return;
    // The time is stored before the other tests, so a look that fails at one of them also waits
    // the full gap before the next.
    lastActionTime = now;
    if (canContinueTameBullGuide || !isFixCheckTameBullOXGuideStatus()) return;
    // With a main pack or a visible gift bag the guides wait until the rich window has been shown
    // and its popup closed. Without either of them this condition is skipped.
    if (hasMainPack || shown(giftBagWidget)) {
        if (!richWindowShown) return;
        firstRechargeViewClosed = RechargeController::getInstance()->richBagPopupClosed;
        if (!firstRechargeViewClosed) return;
    }
    if (isNewUser || inBuildingEditMode || WorldDataManager::getInstance()->hasKingdomBattleEvent ||
        !kingdomBattleViewClosed) {
        return;
    }
    if (TutorialUIManager::getInstance()->isSteping() || !triggerGuidePending) return;
    for (const TriggerGuide& guide : triggerGuides()) {
        // Starting a guide clears the pending mark, so one look starts no more than one. The
        // others stay armed for later.
        if (!triggerGuidePending) break;
        if (this->*guide.armed && guide.ready(*this)) raiseTriggerGuide(guide);
    }
}

bool NewMenuLayer::isFixCheckTameBullOXGuideStatus() {
    const std::shared_ptr<TameBullOXData> bull = UserDataManager::getInstance()->tameBullOXData;
    // False only while the bull trigger is open and the bull has a status of at least 1 but no
    // positive position yet. Status 1 with position 0 holds the trigger guides back; position 12,
    // or no bull data at all, lets them go on.
    return !(tameBullTriggerOpen && bull && bull->getOX_status() >= 1 && string_to_long(bull->getOX_bullox_pos()) <= 0);
}

void NewMenuLayer::tryStartTameBullOXGuide(bool resume) {
    UserDataManager* user = UserDataManager::getInstance();
    if (!tameBullTriggerOpen || !user->tameBullOXData) return;
    // The answer is kept in a member because tryCheckTriggerGuideUpdate starts no trigger guide
    // while it is true.
    canContinueTameBullGuide = user->isCanContiueTameBullOXGuide();
    if (!canContinueTameBullGuide) return;
    const auto markRunning = [user] {
        // While this is set, updateCityBuff hides its panel and updateEvent leaves the ticker
        // alone.
        user->bullGuideRunning = true;
        user->bullGuideAlarmState = 1;
    };
    if (resume) {
        const int32_t stepId = user->tameBullOXData->getOX_guide_step();
        const NewTutorialConfig::Ptr step = stepId > 0 ? NewTutorialConfig::getNewTutorialConfig(stepId) : nullptr;
        // A saved step is resumed only if it still exists, has a key of at least 1 and does not
        // belong to the trigger for the finished catch. Otherwise nothing is marked as running and
        // no step is forced.
        if (step && step->getTrigger() != guide::trigger::kNiutouguaiCatchFinished && step->getKey() >= 1) {
            markRunning();
            TutorialUIManager::getInstance()->forceUpdateTutorial(step->getKey());
        }
        return;
    }
    // The guide is marked as running before the notification, so receivers that update the HUD
    // already see that state. The resumed case keeps the same order.
    markRunning();
    notify(note::kUiNewAlarmNewuserMonsterStarted);
}
