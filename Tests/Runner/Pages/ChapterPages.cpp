#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Quest/Chapter/ChapterMainWindow.h"
#include "Classes/View/Quest/Chapter/CityMiniEventRewardWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterGuestGateWidget.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestMainWindow.h"
#include "Classes/View/Quest/Chapter/NewChapterQuestRewardWindow.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"

// The chapter quests: the main menu's entrance, the chapter window it opens, the chapter's reward window, the city's
// chapter window and the pop-ups of a chapter's rewards and of a finished errand. The sandbox tells the chapter at
// login; the developed city has finished the first chapter's quests.
namespace test::pages {
namespace {

/// The errand's pop-up has faded its panels and rewards in.
constexpr float kErrandPanelsShown = 2.5f;

/// Food and wood, as the sandbox pays a chapter.
ValueMap chapterReward() { return {{"rss", ValueMap{{"600001", 2000}, {"600003", 2000}}}}; }

[[maybe_unused]] const bool kChapterPages = addPages({
    {"NewChapterQuestMainWindow", Game,
     inCity([](MainScene&) { NewChapterQuestMainWindow::showWindow(false, {}, {}); })},
    namedInCity("NewChapterGuestGateWidget",
                [](MainScene& scene) -> engine::Node* {
                    auto* menu = dynamic_cast<NewMenuLayer*>(scene.getMenuLayer());
                    return menu ? menu->chapterQuestWidget : nullptr;
                }),
    {"NewChapterQuestRewardWindow", Game, inCity([](MainScene&) {
         NewChapterQuestRewardWindow* window = NewChapterQuestRewardWindow::create();
         window->showWindowUIInfos(QuestDataManager::getInstance()->getCurrentChapterQuestGrade());
         WindowController::getInstance()->showWindowInMiddle(window);
     })},
    {"ChapterMainWindow", Game,
     inCity([](MainScene&) { WindowController::getInstance()->showWindowInMiddle(ChapterMainWindow::create()); })},
    // The city shows it when the chapter's own reward has come.
    {"ChapterQuestRewardsWindow", Game, inCity([](MainScene&) {
         receive("ecqdr", {{"id", -1}, {"reward", chapterReward()}});
     })},
    // The errand's update has come with its reward, and the city opens the pop-up once its figures have finished.
    // Named once its panels have faded in.
    {"CityMiniEventRewardWindowShown", Game, inCity([](MainScene& scene) {
         receive("escmes", {{"city_mini_event",
                             ValueMap{{"event_id", 1}, {"event_status", 3}, {"reward_content", chapterReward()}}}});
         queueMainSceneAction([](MainScene&) {
             WindowController::getInstance()->showWindowInMiddle(CityMiniEventRewardWindow::create(1));
         });
         scene.scheduleOnce("name the errand page", kErrandPanelsShown, [](float) {
             if (engine::Node* window = findVisible("CityMiniEventRewardWindow"))
                 window->setName("CityMiniEventRewardWindowShown");
         });
     })},
});

}  // namespace
}  // namespace test::pages
