#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Promotion/FacebookWindows.h"
#include "Classes/View/Menu/Promotion/RateWindowWidget.h"
#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"
#include "Classes/View/Menu/World/MarchQueueLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SideButtonsSample.h"

// The menus of the maps, their panels and the windows of the side buttons.
namespace test::pages {
namespace {

constexpr int64_t kHourSeconds = 3600;
constexpr int64_t kMinuteMs = 60'000;
constexpr int32_t kHeadquarters = 100000;

/// The announcement that the notice bar scrolls: a castle taken.
const ValueMap kCastleTaken{{"notice_id", 4}, {"notice_params", ValueVector{"Edric", "the Iron Keep"}}};

/// What the server's main-menu frame tells a lord who is being scouted and attacked, with buffs and events on: the
/// buffs "Rich Harvest", "War Cry" and "Grand Muster" take turns on the city buff panel.
ValueMap busyWeek() {
    const int64_t now = server_timestamp_seconds();
    const auto buff = [now](int32_t type, int64_t hours) {
        return ValueMap{{"starttime", now - 60}, {"endtime", now + hours * kHourSeconds}, {"buff_type", type}};
    };
    const auto event = [now](int32_t id, int32_t status, int64_t hours) {
        return ValueMap{{"schedule_id", id}, {"status", status}, {"endtime", now + hours * kHourSeconds}};
    };
    return {{"tips", ValueMap{{"buff", ValueVector{buff(700011, 2), buff(700031, 5), buff(700051, 8)}},
                              {"event_info_array", ValueVector{event(1, 3, 26), event(2, 2, 3)}},
                              {"updatetime", now},
                              {"tower", ValueMap{{"hostile", 2}, {"friendly", 0}, {"clash", 1}}},
                              {"alliance_help_times", 6}}}};
}

/// The player speaks in the world chat, as the chat's send button has it said: the bar's preview shows what the
/// sandbox keeps.
void chatInTheWorld(MainScene&) {
    constexpr int32_t kWorldChannel = 0;
    for (const char* line : {"Anyone near the iron vein at 120, 88?", "Rally at dusk, bring your cavalry."})
        UserManager::getInstance()->doSendMessage(kWorldChannel, line, "", "", "");
}

/// The player's marches in several states, as the main-menu frame brings them: scouting, marching, encamped,
/// gathering, reinforcing and rallying.
ValueVector marchesOut() {
    GameUser* user = GameUser::getInstance();
    const int64_t now = server_timestamp();
    const std::pair<int32_t, int64_t> kinds[] = {{6, 2}, {3, 9}, {13, 45}, {4, 3}, {10, 5}, {16, 4}};
    ValueVector marches;
    int32_t id = 100;
    for (const auto& [type, minutes] : kinds) {
        ++id;
        // Each march heads for a tile of its own round the city.
        marches.push_back(ValueMap{{"id", id},
                                   {"uid", user->getId()},
                                   {"march_type", type},
                                   {"status", 1},
                                   {"nickname", user->getUserName()},
                                   {"endX", 121 + id},
                                   {"endY", 88 - (id + 1) % 7},
                                   {"march_content", ValueMap{{"200101", 1200 * ((id + 1) % 4 + 1)}, {"200201", 300}}},
                                   {"attachment", ValueMap{{"rss_id", 600003}}},
                                   {"starttime", std::to_string(now - kMinuteMs)},
                                   {"endtime", std::to_string(now + minutes * kMinuteMs)}});
    }
    return marches;
}

/// The main-menu frame of a city at work: the headquarters going up and a study.
ValueMap jobsUnderWay() {
    const int64_t now = server_timestamp();
    ValueVector buildings;
    if (const auto headquarters = Building::getHighestLevelBuilding(kHeadquarters)) {
        buildings.push_back(ValueMap{{"id", 9001},
                                     {"type", 0},
                                     {"building_id", headquarters->getId()},
                                     {"status", 1},
                                     {"starttime", now - 20 * kMinuteMs},
                                     {"endtime", now + 95 * kMinuteMs}});
    }
    ValueVector research;
    if (const auto& sciences = ConfigManager::getInstance()->getScienceDescs(); !sciences.empty()) {
        research.push_back(ValueMap{{"id", 9003},
                                    {"type", 0},
                                    {"techid", sciences.begin()->first},
                                    {"status", 1},
                                    {"starttime", now / 1000 - 600},
                                    {"endtime", now / 1000 + 2700}});
    }
    return {{"queue", ValueMap{{"building_queue", buildings}, {"research_queue", research}}}};
}

/// The server's answer to the list of gold from invited friends: three gifts, three of ten collected today.
ValueMap friendsGold() {
    const int64_t now = server_timestamp();
    const auto gift = [now](int32_t id, int32_t diamonds, const char* name, int64_t minutes) {
        return ValueMap{
            {"id", id}, {"diamond", diamonds}, {"facebook_name", name}, {"timestamp", now + minutes * kMinuteMs}};
    };
    return {{"reward_times", 3},
            {"reward_times_max", 10},
            {"gift_list", ValueVector{gift(1, 120, "Maren Holt", 20 * 60), gift(2, 45, "Ivo Brandt", 3 * 60),
                                      gift(3, 300, "Selma Rook", 40)}}};
}

[[maybe_unused]] const bool kMenuPages = addPages({
    namedInCity("HudCity", sceneMode(MainScene::kCityMode), [](MainScene&) {}),
    namedInCity("HudWorldMap", sceneMode(MainScene::kWorldMapMode), [](MainScene& scene) { scene.switchToNextMode(); }),
    {"HudKingdomMap", Game,
     inWorld("HudKingdomMap", sceneMode(MainScene::kKingdomMapMode),
             [](MainScene& scene) { scene.switchToKingdomMapMode(); })},
    {"HudServerMap", Game,
     inWorld("HudServerMap", sceneMode(MainScene::kServerMapMode),
             [](MainScene& scene) { scene.switchToServerMapMode(); })},
    // As the full-screen button does.
    {"HudFullScreenMap", Game,
     inWorld("HudFullScreenMap", sceneMode(MainScene::kWorldMapMode),
             [](MainScene& scene) {
                 scene.getMenuLayer()->setShowMenuFlag(false);
                 scene.hideWorldMapAllMenu();
             })},
    namedInCity("NewMenuLayerPanels", sceneMode(MainScene::kCityMode), [](MainScene&) { receive("pmui", busyWeek()); }),
    namedInCity("BottomBarCity", sceneMode(MainScene::kCityMode), chatInTheWorld),
    namedInCity("WorldMapButtons", sceneMode(MainScene::kWorldMapMode),
                [](MainScene& scene) {
                    chatInTheWorld(scene);
                    scene.switchToNextMode();
                }),
    namedInCity("TopBar", screenOf<MarchQueueLayer>(), [](MainScene& scene) { scene.showMarchQueueLayer(); }),
    {"MarchQueueLayer", Game, inCity([](MainScene& scene) {
         receive("pmui", {{"queue", ValueMap{{"march_queue", marchesOut()}}}});
         scene.showMarchQueueLayer();
     })},
    {"QueuePanelWidget", Game, inCity([](MainScene&) { receive("pmui", jobsUnderWay()); })},
    {"ResourceMenuWidget", Game, inCity([](MainScene&) {})},
    {"QueuePanelUnlockWindow", Game,
     inCity([](MainScene&) { QueuePanelUnlockWindow::showWindow(QueuePanelUnlockWindow::kBuildingQueue); })},
    {"SystemNoticeWidget", Game, inCity([](MainScene&) { receive("pn", kCastleTaken); })},
    {"SideButtons", Game, scene(createSideButtonsSample)},
    namedInCity("SideRateWindow", screenOf<RateWindowWidget>(), [](MainScene&) { CommonPopupLayer::showRate(); }),
    namedInCity("SideFacebookLike", screenOf<FacebookLikeWindow>(),
                [](MainScene&) { WindowController::getInstance()->showWindow(FacebookLikeWindow::create()); }),
    namedInCity("SideFbGold", screenOf<FbGoldWindowWidget>(),
                [](MainScene&) {
                    receive("efggmg", friendsGold());
                    CommonPopupLayer::showFbGold();
                }),
});

}  // namespace
}  // namespace test::pages
