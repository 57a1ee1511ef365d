#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/GameEventController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Event/EventRewardReachWindowWidget.h"
#include "Classes/View/Event/NewEventLayer.h"
#include "Classes/View/Event/NewEventMemberLayers.h"
#include "Classes/View/Event/NewEventRewardScrollLayer.h"
#include "Classes/View/Event/NewEventSubmitItemsWindow.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The event screen as the entrance list opens it, once the event list has come: the challenge page, its standings, the
// member lists that its buttons open and the hand-in window of its tokens.
namespace test::pages {
namespace {

/// The running festival of the sandbox, with a ranking, player and alliance stages and a way to hand in tokens.
constexpr int32_t kFestival = 101;
constexpr int32_t kFestivalCamp = 1;
/// The festival's tokens, of which a new lord holds some.
constexpr int32_t kFestivalToken = 1000140;
constexpr int32_t kHeldTokens = 12;

/// The running war of the banners: a camp's challenge, for a lord who has yet to choose his camp, and its standings.
constexpr int32_t kBanners = 104;

/// Asks for the events, and opens the screen of one once they are here. Then it asks for the kingdoms' list, as the
/// game does a moment after the login (the page's game starts its controllers only as it needs them): the screen,
/// opened before it, as a player who opens the events at once sees it, shows the kingdoms taking part once it comes.
void openEvent(MainScene& scene, int32_t scheduleId, const std::function<void(MainScene&, NewEventLayer&)>& then) {
    EventManager::getInstance()->doGetEventInfo(0);
    whenReady(
        scene, [scheduleId] { return EventDataManager::getInstance()->getEventInfoData(scheduleId) != nullptr; },
        [&scene, scheduleId, then] {
            NewEventLayer* screen = scene.getNewEventLayer();
            screen->updateView4Type(scheduleId, false);
            scene.showNewEventLayer();
            WorldManager::getInstance()->doGetServerList();
            then(scene, *screen);
        });
}

void openFestival(MainScene& scene, const std::function<void(MainScene&, NewEventLayer&)>& then) {
    openEvent(scene, kFestival, then);
}

[[maybe_unused]] const bool kEventPages = addPages({
    {"NewEventLayer", Game, inCity([](MainScene& scene) { openFestival(scene, [](MainScene&, NewEventLayer&) {}); })},
    namedInCity("NewEventLayerRanking", screenOf<NewEventLayer>(),
                [](MainScene& scene) {
                    openFestival(scene, [](MainScene&, NewEventLayer& screen) {
                        screen.showPaimingView(screen.getScheduleId());
                    });
                }),
    namedInCity("NewEventLayerCamp", screenOf<NewEventLayer>(),
                [](MainScene& scene) { openEvent(scene, kBanners, [](MainScene&, NewEventLayer&) {}); }),
    namedInCity("NewEventLayerCampRanking", screenOf<NewEventLayer>(),
                [](MainScene& scene) {
                    openEvent(scene, kBanners, [](MainScene&, NewEventLayer& screen) {
                        screen.showPaimingView(screen.getScheduleId());
                    });
                }),
    {"NewEventAllianceMemberLayer", Game, inCity([](MainScene& scene) {
         EventDataManager::getInstance()->resetKingdomMembersInfo();
         scene.getNewEventAllianceMemberLayer()->updateAllianceMember(kEventKingdom, kFestival);
         scene.showNewEventAllianceMemberLayer();
     })},
    {"NewEventCampMemberLayer", Game, inCity([](MainScene& scene) {
         EventDataManager::getInstance()->resetCampMembersInfo();
         scene.getNewEventCampMemberLayer()->updateCampMember(kFestivalCamp, kFestival);
         scene.showNewEventCampMemberLayer();
     })},
    namedInCity("NewEventSubmitItemsWindow", screenOf<NewEventSubmitItemsWindow>(),
                [](MainScene& scene) {
                    openFestival(scene, [](MainScene&, NewEventLayer&) {
                        const auto event = EventDataManager::getInstance()->getEventInfoData(kFestival);
                        for (const auto& desc : event->getScoreDescs()) {
                            if (desc->getViewParam() != kFestivalToken) continue;
                            NewEventSubmitItemsWindow* window = NewEventSubmitItemsWindow::create();
                            WindowController::getInstance()->showWindowInMiddle(window);
                            window->setData(desc, kHeldTokens);
                        }
                    });
                }),
});

/// The past events of the sandbox: the hunt, with standings of every kind but camps.
constexpr int32_t kPastHunt = 99;

/// Asks for the past events, and runs `then` once they are here.
void whenHistory(MainScene& scene, std::function<void()> then) {
    EventManager::getInstance()->doGetEventHistory();
    whenReady(
        scene, [] { return EventDataManager::getInstance()->getEventHistoryData(kPastHunt) != nullptr; },
        std::move(then));
}

// The way into the events, its history tab, the windows of rank rewards and the pop-up of stages reached.
[[maybe_unused]] const bool kEventEntrancePages = addPages({
    {"NewEventEntranceLayer", Game, inCity([](MainScene& scene) { scene.showNewEventEntranceLayer(); })},
    namedInCity("NewEventEntranceLayerHistory",
                [](MainScene& scene) {
                    scene.showEventHistoryLayer();
                    return scene.find(ScreenId::NewEventEntranceLayer);
                }),
    namedInCity("NewEventRewardInfoWindow", screenOf<NewEventRewardInfoWindow>(),
                [](MainScene& scene) {
                    openFestival(scene, [](MainScene&, NewEventLayer&) {
                        GameEventController::getInstance()->showAllRankRewardInfoWindow(kFestival, kEventPersonal);
                    });
                }),
    namedInCity("NewEventRewardInfoWindowRank", screenOf<NewEventRewardInfoWindow>(),
                [](MainScene& scene) {
                    whenHistory(scene, [] {
                        GameEventController::getInstance()->showRankRewardInfoWindow(kPastHunt, 2, "(SLO)Freya", 4);
                    });
                }),
    namedInCity("NewEventRewardInfoWindowAlliance", screenOf<NewEventRewardInfoWindow>(),
                [](MainScene& scene) {
                    whenHistory(scene, [] {
                        GameEventController::getInstance()->showAllianceRankRewardInfoWindow(kPastHunt, 3, 1,
                                                                                             "(IRW)Iron Wardens");
                    });
                }),
    // The stages that the server reports reached, as its push posts them once the events are stored.
    namedInCity("EventRewardReachWindowWidget", screenOf<EventRewardReachWindowWidget>(),
                [](MainScene& scene) {
                    openFestival(scene, [](MainScene&, NewEventLayer&) {
                        const auto stage = [](int32_t index, int32_t score) {
                            return Value(ValueMap{{"schedule_id", kFestival},
                                                  {"show_type", kEventPersonal},
                                                  {"achieve_stage", index},
                                                  {"my_score", score}});
                        };
                        // The loading scene starts the controller that answers it.
                        GameEventController::getInstance();
                        notify(note::kUiReachEventStageReward, {{"list", ValueVector{stage(0, 5600), stage(1, 5600)}}});
                    });
                }),
});

}  // namespace
}  // namespace test::pages
