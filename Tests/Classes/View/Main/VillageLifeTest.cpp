/*
 * Drives a village layer with simulated time and checks where its figures stand, which movement
 * they play and which commands go out. The fixture's constructor fills shared config tables and
 * player data, and a test may then add or replace entries. Calling city() creates the layer and
 * runs it just long enough for the ambience to appear, so data meant to shape the opening must be
 * in place before it. Tests then advance with seconds() or frames() and look at the layer's state
 * and child nodes. A test that checks sent commands first drains the earlier ones with
 * takeCommands().
 */
#include <algorithm>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Scene/ProgressTimer.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

using engine::Vec2;

namespace {

// These ids tie the data together: the tests look figures up by them in the layer's maps, and a
// mini event names its character by the id written as a string.
constexpr int32_t kPath = 9001;
constexpr int32_t kExpiredPath = 9002;
constexpr int32_t kCharacter = 9011;
constexpr int32_t kEvent = 9100;
constexpr int32_t kFarEvent = 9101;

// Builds one animation row. Points are "x;y" joined by "|", and the asset list is split the same
// way, with the movement name after the semicolon: "city_walker;city_walker_90" plays
// "city_walker_90". The release window is wide open, so a caller wanting an ended row overwrites
// "release_end" on the returned map.
ValueMap animation(int32_t id, int32_t type, const std::string& asset, const std::string& position) {
    return {{"id", id},  {"type", type},  {"asset", asset},        {"position", position},       {"speed", 200},
            {"rate", 1}, {"interval", 5}, {"release", "2020-1-1"}, {"release_end", "2099-12-31"}};
}

class VillageLifeTest : public test::GameViewTest {
protected:
    // Runs before each test body, so a test finds this data already present and can still change
    // it before it opens a city.
    VillageLifeTest() {
        BuildingDataManager::getInstance()->addBuilding(
            {{"id", 1}, {"itemid", 100000}, {"pos", 1}, {"level", 3}, {"status", 0}, {"uid", "u1"}});
        // Rows added through this local must reach the table the layer reads, so the tests count
        // on table() handing out a handle to shared rows and not a separate copy.
        auto rows = CityAnimationConfig::table();
        // Two legs of 200 units at speed 200 take one second each, two seconds for a round. The
        // timings in the path test rest on these numbers.
        rows.add(animation(kPath, 4, "city_walker;city_walker_90|city_walker;city_walker_0|city_walker;city_walker_180",
                           "1000;1000|1200;1000|1200;1200"));
        ValueMap expired =
            animation(kExpiredPath, 2, "city_farmer;city_farmer_90|city_farmer;city_farmer_270", "1000;900|1300;900");
        // The row differs from a walking one by its window, which closed in the past, so its
        // absence from the city shows that the dates are honoured.
        expired["release_end"] = "2021-1-1";
        rows.add(expired);
        // The character's roads: home - corner - errand, given in both directions, and a loop beside them.
        rows.add(animation(9020, 8, "", "500;500|800;500"));
        // Written from the errand back to the corner, against the way the character will walk it,
        // so a route is found only if roads can be used in reverse.
        rows.add(animation(9021, 8, "", "800;800|800;500"));
        // Starts and ends at the errand's own point, 800;800, so the search must cope with a
        // closed loop and still return the short route.
        rows.add(animation(9022, 8, "", "800;800|1000;800|1000;600|800;800"));
        // The character's home is the first point of road 9020. A start that touched no road would
        // leave it without a route.
        rows.add(animation(kCharacter, 7, "city_walker;city_walker", "500;500"));
        AbPlanConfig::table().add({{"id", "city_mini_event"}, {"a_plan", 1}, {"b_plan", 1}});
        GameUser::getInstance()->setAbPlan("a");
        QuestDataManager::getInstance()->addChapterQuestData({{"id", 1}, {"grade", 2}, {"quest_id", 1}});
        // Both events share one character and differ in place: 800;800 is the end of a road, while
        // 3000;100 is on none, which gives one reachable errand and one unreachable.
        for (const auto& [id, at] : {std::pair{kEvent, "800;800"}, std::pair{kFarEvent, "3000;100"}}) {
            CityMiniEventConfig::table().add({{"id", id},
                                              {"chapter", 2},
                                              {"xy_wait", at},
                                              {"ani_wait", "city_farmer;city_farmer"},
                                              {"handler", std::to_string(kCharacter)},
                                              {"ani_event_doing", "city_farmer;city_farmer_90"},
                                              {"ani_handler_doing", "city_walker;city_walker_0"},
                                              {"ani_event_done", "city_farmer;city_farmer_270"},
                                              {"ani_handler_done", "city_walker;city_walker_180"},
                                              {"time_quest", 10}});
        }
    }

    // Returns with about 0.1 s of walking already done, since the ambience starts at 0.5 s of the
    // 0.6 s. Later timings in the tests have to include that tenth.
    VillageLayer* city() {
        VillageLayer* layer = add(VillageLayer::create());
        seconds(0.6f);  // the ambience comes half a second after the city
        return layer;
    }
};

TEST_F(VillageLifeTest, PathFiguresWalkTheirRowsWhileTheRowsAreActive) {
    VillageLayer* layer = city();
    const VillageAmbience& ambience = layer->getAmbience();
    // An assertion and not an expectation, because the at() below would throw if the path had no
    // figure.
    ASSERT_TRUE(ambience.moving.contains(kPath));
    EXPECT_FALSE(ambience.moving.contains(kExpiredPath));
    ArmatureWidget* walker = ambience.moving.at(kPath).widget;
    EXPECT_EQ(walker->getParent(), layer->getBuildingNode());
    const Vec2 start = walker->getPosition();
    seconds(0.5f);
    EXPECT_GT(walker->getPositionX(), start.x);
    EXPECT_EQ(walker->getPositionY(), 1000);
    // Lower on the map is in front.
    EXPECT_EQ(walker->getLocalZOrder(), VillageLayer::kDepthBase - 1000);
    // Past the first corner it goes up its last segment, fading as it goes, and then starts again.
    seconds(1.0f);
    // About 1.6 s into the round: the first leg ended at 1 s, so x rests at 1200 while y has
    // climbed some 120 of its 200 units.
    EXPECT_EQ(walker->getPositionX(), 1200);
    EXPECT_GT(walker->getPositionY(), 1000);
    EXPECT_LT(walker->getOpacity(), 255);
    EXPECT_EQ(walker->getAnimation()->getCurrentMovementName(), "city_walker_0");
    seconds(0.6f);
    // About 2.2 s in, the two-second round is over and the figure is back on its first leg, with
    // full opacity and that leg's movement restored.
    EXPECT_EQ(walker->getPositionY(), 1000);
    EXPECT_LT(walker->getPositionX(), 1200);
    EXPECT_EQ(walker->getOpacity(), 255);
    EXPECT_EQ(walker->getAnimation()->getCurrentMovementName(), "city_walker_90");
}

TEST_F(VillageLifeTest, ACharacterWalksTheRoadsToItsEventAndReportsItsArrival) {
    VillageLayer* layer = city();
    ASSERT_TRUE(layer->getMiniEventFigures().contains(kEvent));
    ASSERT_TRUE(layer->getAmbience().npcs.contains(kCharacter));
    ArmatureWidget* character = layer->getAmbience().npcs.at(kCharacter).widget;
    EXPECT_EQ(character->getPosition(), Vec2(500, 500));
    // Throws away what opening the city sent, so that the count at the end covers the run alone.
    takeCommands();

    // The far event lies on no road: the character stays where it is.
    layer->npcStartRun(kFarEvent);
    EXPECT_FALSE(layer->isNpcRunning());

    layer->npcStartRun(kEvent);
    ASSERT_TRUE(layer->isNpcRunning());
    ASSERT_EQ(layer->getAmbience().roadPaths.size(), 1u);
    // The route holds the shared corner once, although two roads list it, and takes the second
    // road from its last point to its first.
    EXPECT_EQ(layer->getAmbience().roadPaths.front(), (std::vector<Vec2>{{500, 500}, {800, 500}, {800, 800}}));
    seconds(0.3f);
    EXPECT_EQ(character->getAnimation()->getCurrentMovementName(), "city_walker_90");
    EXPECT_GT(character->getPositionX(), 500);
    // Each leg is 300 units, 1.5 s at speed 200. At 1.8 s the character is therefore past the
    // corner and on the second leg, with the movement changed.
    seconds(1.5f);
    EXPECT_EQ(character->getAnimation()->getCurrentMovementName(), "city_walker_0");
    // The whole route takes 3 s and 3.8 s have now passed, so the run is over and the character
    // stands exactly on the last point.
    seconds(2);
    EXPECT_FALSE(layer->isNpcRunning());
    EXPECT_EQ(character->getPosition(), Vec2(800, 800));
    const std::vector<std::string> sent = takeCommands();
    // Exactly one report: arriving must send the command, and the frames after the arrival must
    // not repeat it.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "scmes"), 1);
}

TEST_F(VillageLifeTest, ACharacterThatCannotGoOnStopsAndLeavesTheCityToTaps) {
    VillageLayer* layer = city();
    layer->npcStartRun(kEvent);
    ASSERT_TRUE(layer->isNpcRunning());
    seconds(0.3f);
    // The character's row ends while it walks: it goes no further, and the city does not wait for it.
    ValueMap ended = animation(kCharacter, 7, "city_walker;city_walker", "500;500");
    ended["release_end"] = "2021-1-1";
    // Added under an id that is already in the table, this row has to take the place of the
    // fixture's one, and the walking character has to notice it during the run.
    CityAnimationConfig::table().add(ended);
    // Only 2.3 s of the 3 s route have passed by the check, so a stopped run comes from the ended
    // row and not from an arrival.
    seconds(2);
    EXPECT_FALSE(layer->isNpcRunning());
}

TEST_F(VillageLifeTest, ARunWhoseRouteALaterErrandOnNoRoadTookAwayEnds) {
    VillageLayer* layer = city();
    layer->npcStartRun(kEvent);
    ASSERT_TRUE(layer->isNpcRunning());
    seconds(0.3f);
    // Unlike a far errand asked for at rest, this request comes in the middle of a run. The check
    // follows 0.5 s into a 3 s route, too early for an arrival, so the flag must have been cleared
    // because the route is gone.
    layer->npcStartRun(kFarEvent);
    seconds(0.2f);
    EXPECT_FALSE(layer->isNpcRunning());
}

TEST_F(VillageLifeTest, MiniEventsFollowThePlanAndTheirStatus) {
    {
        // With no plan set the mini events are off: no figure stands in the city, and the login
        // gift is open without any errand.
        GameUser::getInstance()->setAbPlan("");
        VillageLayer* layer = city();
        EXPECT_TRUE(layer->getMiniEventFigures().empty());
        EXPECT_TRUE(layer->isLoginGiftUnlocked());
        // Takes the first city out of the scene before the plan and the event data change, so the
        // checks below concern the second one alone.
        layer->removeFromParent();
    }
    GameUser::getInstance()->setAbPlan("a");
    // Status 3 marks an event as done. It is stored before the second city opens, because the
    // figures are chosen from it at that moment.
    QuestDataManager::getInstance()->addCityMiniEventDatas(
        {{"list", ValueVector{ValueMap{{"event_id", kFarEvent}, {"event_status", 3}}}}});
    // Replaces the fixture's row for this id with one that has "function_done", the field that
    // names the feature a finished event unlocks.
    CityMiniEventConfig::table().add({{"id", kFarEvent},
                                      {"chapter", 2},
                                      {"xy_wait", "3000;100"},
                                      {"ani_wait", "city_farmer;city_farmer"},
                                      {"handler", std::to_string(kCharacter)},
                                      {"function_done", "login_gift"}});
    VillageLayer* layer = city();
    // A done event shows no figure and unlocks its feature.
    EXPECT_TRUE(layer->getMiniEventFigures().contains(kEvent));
    EXPECT_FALSE(layer->getMiniEventFigures().contains(kFarEvent));
    EXPECT_TRUE(layer->isLoginGiftUnlocked());

    ArmatureWidget* figure = layer->getMiniEventFigures().at(kEvent);
    EXPECT_EQ(figure->getLocalZOrder(), 1200010000);
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementName(), "city_farmer");
    // Status 2 arrives as a notification to an open city. One message must switch both partners:
    // the event's figure to its "ani_event_doing" movement and the character to its
    // "ani_handler_doing" one.
    notify("city_mini_event_status_updated", {{"event_id", kEvent}, {"event_status", 2}});
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementName(), "city_farmer_90");
    EXPECT_EQ(layer->getAmbience().npcs.at(kCharacter).widget->getAnimation()->getCurrentMovementName(),
              "city_walker_0");
}

TEST_F(VillageLifeTest, TheCalendarStandsInTheCityOnlyOnceItsErrandIsDone) {
    constexpr int32_t kCalendar = 9030;
    CityAnimationConfig::table().add(animation(kCalendar, 3, "city_farmer;city_farmer", "600;600"));
    // The calendar's function entry points to its figure through "json", which holds the animation
    // id as text.
    FunctionDesc::addFunctionDesc({{"id", "calendar"}, {"open", 1}, {"json", std::to_string(kCalendar)}});
    AbPlanConfig::table().add({{"id", "login_gift"}, {"a_plan", 1}, {"b_plan", 1}});
    ActivityDataManager::getInstance()->addCheckinDatas(ValueVector{ValueMap{{"calendar_id", 901}}});
    {
        // The player holds a calendar, but the errand that brings the login gift is not done yet.
        VillageLayer* layer = city();
        frames(1);
        // Holding a calendar is not enough: at this point no event row names "login_gift" as its
        // "function_done", so the gift stays locked and its figure away.
        EXPECT_FALSE(layer->getAmbience().staticWidgets.contains(kCalendar));
        layer->removeFromParent();
    }
    CityMiniEventConfig::table().add({{"id", kFarEvent},
                                      {"chapter", 2},
                                      {"xy_wait", "3000;100"},
                                      {"ani_wait", "city_farmer;city_farmer"},
                                      {"handler", std::to_string(kCharacter)},
                                      {"function_done", "login_gift"}});
    // The row above says what the errand unlocks and this status 3 says it is done. Both are
    // needed before the calendar may stand in the new city.
    QuestDataManager::getInstance()->addCityMiniEventDatas(
        {{"list", ValueVector{ValueMap{{"event_id", kFarEvent}, {"event_status", 3}}}}});
    VillageLayer* layer = city();
    frames(1);
    EXPECT_TRUE(layer->getAmbience().staticWidgets.contains(kCalendar));
}

TEST_F(VillageLifeTest, ATapOnTheDialOfAFinishedErrandClaimsIt) {
    // Taken once, in milliseconds, so that the start and end times below keep a fixed distance:
    // 20000 behind and 600000 ahead make a span of 620 s.
    const int64_t now = server_timestamp();
    QuestDataManager::getInstance()->addCityMiniEventDatas(
        {{"list",
          ValueVector{ValueMap{
              {"event_id", kEvent}, {"event_status", 2}, {"start_time", now - 20000}, {"end_time", now + 600000}}}}});
    VillageLayer* layer = city();
    ASSERT_TRUE(layer->getMiniEventFigures().contains(kEvent));
    // The dial stands over the running errand's figure and counts down.
    engine::Widget* dial = nullptr;
    for (engine::Node* child : layer->getBuildingNode()->getChildren()) {
        // The dial is found by its z order among the building node's children. The cast gives null
        // for a node that is not a widget, which the assertion below catches.
        if (child->getLocalZOrder() == VillageLayer::kChapterZOrder) dial = dynamic_cast<engine::Widget*>(child);
    }
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(dial->isVisible());
    // The data index carries the event id, which links the dial to its errand.
    EXPECT_EQ(dial->getDataIndex(), kEvent);
    // Found running as the city opens, the errand is measured by its own start and end: 600 of its 620 s are left.
    auto* timer =
        dial->getChildByName<engine::Widget>("Panel_1")->getChildByName<engine::ProgressTimer>("chapter_timer");
    ASSERT_NE(timer, nullptr);
    // 600 / 620 * 100 is about 96.8. The tolerance of 0.5 percent points equals roughly 3 s of the
    // span, enough for the time spent opening the city.
    EXPECT_NEAR(timer->getPercentage(), 600.0f / 620 * 100, 0.5f);
    // The map must be moved before the dial's middle is turned into world coordinates. A point
    // taken earlier would belong to the old scroll position and the tap would miss.
    layer->centerMoveToByAnimated(layer->getMiniEventFigures().at(kEvent)->getPosition(), false);
    frames(2);
    const Vec2 middle =
        dial->convertToWorldSpace({dial->getContentSize().width / 2, dial->getContentSize().height / 2});
    // Empties the list so that the check after the early tap sees that tap's commands alone.
    takeCommands();
    engine::Touch early(middle);
    EXPECT_FALSE(layer->onClick(&early));  // before its end the dial asks nothing and the tap is not taken
    EXPECT_TRUE(takeCommands().empty());

    // Its time is up.
    QuestDataManager::getInstance()->addCityMiniEventDatas(
        {{"list",
          ValueVector{ValueMap{
              {"event_id", kEvent}, {"event_status", 2}, {"start_time", now - 20000}, {"end_time", now - 1}}}}});
    // Gives the layer a frame to take in the new end time, now one millisecond in the past, before
    // the same spot is tapped again.
    frames(1);
    engine::Touch finger(middle);
    EXPECT_TRUE(layer->onClick(&finger));
    const std::vector<std::string> sent = takeCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "scmes"), 1);
    // The done animations play, and the errand is complete once the server's update with its reward has come too:
    // the figure leaves the city.
    seconds(1.5f);
    // Still present after the animations had 1.5 s to play, since the server's answer is the
    // second condition for leaving.
    EXPECT_TRUE(layer->getMiniEventFigures().contains(kEvent));
    // The raw strings and the id join into one JSON object with status 3 and a reward, the form in
    // which the server reports the errand as finished.
    test::receive("escmes", R"({"city_mini_event":{"event_id":)" + std::to_string(kEvent) +
                                R"(,"event_status":3,"reward_content":{"rss":{"600003":300}}}})");
    frames(2);
    EXPECT_FALSE(layer->getMiniEventFigures().contains(kEvent));
}

/// The bull-ox's stall, figure at work and piles, and its ways to the wood's field and back.
void addBullOxRows() {
    auto rows = CityAnimationConfig::table();
    for (const auto& [id, picture] : {std::pair{35720, "niutouguai_body"}, std::pair{35721, "niutouguai_body"},
                                      std::pair{35725, "harvest_rocks"}, std::pair{35726, "harvest_wood"}}) {
        rows.add(animation(id, 5, picture, "1500;520"));
    }
    // The two ways mirror each other: 35724 ends at 1300;500, where 35722 begins. Each is a single
    // leg of 200 units, one second at speed 200.
    rows.add(animation(35724, 4, "city_walker;city_walker_270|city_walker;city_walker_90", "1500;500|1300;500"));
    rows.add(animation(35722, 4, "city_walker;city_walker_90|city_walker;city_walker_270", "1300;500|1500;500"));
}

TEST_F(VillageLifeTest, TheChaptersFigureStandsWhileTheLordHasAChapterToPlay) {
    constexpr int32_t kChapterFigure = 9031;
    ValueMap row = animation(kChapterFigure, 1, "city_farmer;city_farmer", "600;600");
    // The click value marks this row as the chapter's figure, which ties its visibility to the
    // chapter data.
    row["click"] = "chapter_pop";
    CityAnimationConfig::table().add(row);
    VillageLayer* layer = city();
    frames(1);
    // The pointer is used through the whole test: the figure is hidden and shown again as the same
    // widget, not removed and rebuilt.
    ArmatureWidget* figure = layer->getAmbience().staticWidgets.at(kChapterFigure);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(figure->isVisible());
    // The last chapter's quests gone, every chapter is done: the figure goes, and comes back with a chapter.
    QuestDataManager::getInstance()->parseChapterQuestData({{"chapter_quests", ValueVector{}}});
    frames(1);
    EXPECT_FALSE(figure->isVisible());
    // Adding a chapter to a city that is already open must be enough to bring the figure back on
    // the next frame.
    QuestDataManager::getInstance()->addChapterQuestData({{"id", 2}, {"grade", 3}, {"quest_id", 1}});
    frames(1);
    EXPECT_TRUE(figure->isVisible());
}

TEST_F(VillageLifeTest, ACityWithoutATamedBullShowsNoneOfItsFigures) {
    addBullOxRows();
    // Clears the bull's data before the city opens, so the rows exist in the config while the
    // player has no bull to go with them.
    UserDataManager::getInstance()->tameBullOXData.reset();
    VillageLayer* layer = city();
    const VillageAmbience& ambience = layer->getAmbience();
    // The id is streamed into the message, so a failure tells which of the looped figures was
    // present.
    for (const int32_t id : {35720, 35721, 35725, 35726}) EXPECT_FALSE(std::ranges::count(ambience.imageIds, id)) << id;
    for (const int32_t id : {35722, 35724}) EXPECT_FALSE(ambience.moving.contains(id)) << id;
    EXPECT_TRUE(ambience.oxMoving.empty());
    EXPECT_FALSE(layer->getBuildingNode()->getChildByName("niutouguai_body"));
    EXPECT_FALSE(layer->getBuildingNode()->getChildByName("harvest_wood"));
    // The path of another figure walks as ever.
    EXPECT_TRUE(ambience.moving.contains(kPath));
}

TEST_F(VillageLifeTest, TheBullOxWalksToItsFieldAndBackAndLeavesItsHarvest) {
    addBullOxRows();
    // Status 2 with an end time one hour ahead keeps the production running for the whole walk, so
    // it cannot end by itself during the test.
    UserDataManager::getInstance()->addTameBullOXData(
        {{"status", 2}, {"pro_resource", 600001}, {"pro_end_time", server_timestamp() + 3600000}, {"pos", "2"}});
    VillageLayer* layer = city();
    const VillageAmbience& ambience = layer->getAmbience();
    ASSERT_TRUE(ambience.oxMoving.contains(35724));
    ASSERT_TRUE(ambience.oxMoving.contains(35722));
    ArmatureWidget* toField = ambience.oxMoving.at(35724).widget;
    ArmatureWidget* back = ambience.oxMoving.at(35722).widget;
    // Wood: out along its field's path first, while the way back waits hidden.
    EXPECT_TRUE(toField->isVisible());
    EXPECT_FALSE(back->isVisible());
    // The ox has walked for about 0.1 s, some 20 units from 1500 towards 1300, so it is already on
    // its way but not yet at the field.
    EXPECT_LT(toField->getPositionX(), 1500);
    EXPECT_FALSE(layer->isTameBullHarvestMarked());
    // Brings the walk to about 1.1 s, just past the one second the way out takes, so the ox has
    // turned but is not home yet.
    seconds(1);
    // At the field's end the harvest waits: the wood pile shows beside the ox at home.
    EXPECT_TRUE(layer->isTameBullHarvestMarked());
    EXPECT_FALSE(toField->isVisible());
    EXPECT_TRUE(back->isVisible());
    const auto visible = [layer](const char* name) {
        auto* sprite = layer->getBuildingNode()->getChildByName(name);
        // A missing sprite counts as not visible, so the last check holds whether the pile is
        // hidden or removed.
        return sprite && sprite->isVisible();
    };
    EXPECT_TRUE(visible("harvest_wood"));
    EXPECT_FALSE(visible("harvest_rocks"));
    // Its production over, the ox and its pictures go.
    UserDataManager::getInstance()->addTameBullOXData({{"status", 3}, {"pos", "2"}});
    frames(2);
    EXPECT_TRUE(layer->getAmbience().oxMoving.empty());
    EXPECT_FALSE(visible("harvest_wood"));
}

}  // namespace
