// The city's ambient figures: fixed animations, walkers on paths, eagles, decorations, the random walker, the
// characters who walk the roads to a mini event, and the clouds over the mountains.
#include <algorithm>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;

namespace {

// The eagle's action removes it at the end of its flight, and nobody is told. A lookup of this tag
// on the top node is therefore how the timer learns that the sky is free again.
constexpr int32_t kEagleTag = 11111;
constexpr int32_t kRandomWalkerTag = 11112;
constexpr int32_t kEagleZOrder = 1700000000;
// Depth inside the building node, and far above kDepthBase, from which the depth of a figure there
// is counted down by its map y.
constexpr int32_t kFixedZOrder = 1300000000;
constexpr int32_t kGroundZOrder = 10;
constexpr int32_t kBackdropZOrder = 9;
constexpr int32_t kCloudZOrder = 20;
/// A tap while a character walks makes it hurry.
constexpr int64_t kHurriedSpeed = 100;
/// Animation ids that the bull-ox takes over while its guide runs.
constexpr int32_t kOxPaths[] = {35722, 35723, 35724};
constexpr int32_t kOxImages[] = {35720, 35721, 35725, 35726};

// The values are those of the configuration's type column. A row with a type that is not listed
// here falls to the default branch of initCityAnimation and goes into none of its lists.
enum AnimationType : int32_t {
    kFixed = 1,
    kLoopingPath = 2,
    kEagle = 3,
    kOneWayPath = 4,
    kImage = 5,
    kRandomWalker = 6,
    kRoad = 8,
};

// The server's time, so that what is active does not hang on the clock of the device.
int64_t now() { return server_timestamp(); }

using village::activeRow;

/// The ids that the player's test group leaves out.
std::vector<int32_t> excludedByPlan() {
    // Each feature adds at most one id, the one in the column of the player's plan. With plan "a"
    // the two rows give up to two ids; with a plan other than "a" or "b" the list stays empty and
    // nothing is left out.
    std::vector<int32_t> excluded;
    const std::string& plan = GameUser::getInstance()->getAbPlan();
    for (const char* feature : {"ani_chapter", "ani_npc"}) {
        const auto row = AbPlanConfig::getAbPlanConfig(feature);
        if (!row) continue;
        if (plan == "a") excluded.push_back(row->getAPlan());
        if (plan == "b") excluded.push_back(row->getBPlan());
    }
    return excluded;
}

// Reads the first armature name and the first animation name without a check, so a row has to pass
// village::isUsable or village::isWalkable before it gets here. The widget comes back without a
// parent; the caller puts it on the node and depth that suit its kind.
ArmatureWidget* makeFigure(const CityAnimationConfig& row, Vec2 position) {
    ArmatureWidget* widget = ArmatureWidget::create(row.getArmatureNames()[0]);
    widget->setPosition(position);
    widget->play(row.getAnimationNames()[0], engine::ArmatureAnimation::kAsInData, 1);
    return widget;
}

float uniform() { return engine::Random::real(0, 1); }

template <class Key>
bool contains(const std::vector<Key>& list, Key key) {
    return std::ranges::find(list, key) != list.end();
}

}  // namespace

// The steps for the city's animations and the particles guard themselves, by the initialised flag
// and the clouds pointer, so a second call adds neither again.
void VillageLayer::delayShowAni(float) {
    initBuildingAnimation();
    initCityMiniAnimation();
    initCityAnimation();
    initParticles();
}

// Sorts the configured rows into id lists by type, then lets each init method build its figures
// from its own list. The lists stay in the ambience, where the update methods pick later eagles
// and random walkers from them.
void VillageLayer::initCityAnimation() {
    VillageAmbience& state = *ambience;
    // The lists below are appended to without being cleared, so a second pass would enter each id
    // twice.
    if (state.initialised) return;
    const int32_t performance = DeviceUtil::getInstance()->getPerformanceLevel();
    const bool small = DeviceUtil::getInstance()->isSmallMem();
    // The bull-ox needs both the player's state and the switch; with either missing, its path and
    // image rows are dropped below.
    const bool ox = UserDataManager::getInstance()->isCanShowTameBullOXGuide() && tameBullSwitchOpen;
    const std::vector<int32_t> excluded = excludedByPlan();
    // Read once, so that all rows are judged against the same moment.
    const int64_t time = now();
    for (const auto& [id, row] : BuildingConfigManager::getInstance()->getCityAnimationConfigs()) {
        // A device with little memory also skips the rows whose low-show value is 0.
        if (!row || !village::isActive(*row, time) || contains(excluded, id) || (small && row->getLowShow() == 0))
            continue;
        // The bull-ox's rows show only while it may: for a lord without a tamed bull they are none of the city's.
        const bool oxPath = std::ranges::find(kOxPaths, id) != std::end(kOxPaths);
        const bool oxImage = std::ranges::find(kOxImages, id) != std::end(kOxImages);
        // Performance below 2 costs the city its path walkers and random walkers, while fixed
        // figures, eagles, images and roads are still collected.
        switch (row->getType()) {
            case kFixed: state.staticIds.push_back(id); break;
            case kLoopingPath:
            case kOneWayPath:
                // For example, 35722 is dropped while the ox may not show and goes to oxPathIds
                // once it may. An id outside kOxPaths goes to movingIds either way.
                if (performance < 2 || (oxPath && !ox)) break;
                (oxPath ? state.oxPathIds : state.movingIds).push_back(id);
                break;
            case kEagle: state.eagleIds.push_back(id); break;
            case kImage:
                if (oxImage && !ox) break;
                (oxImage ? state.oxImageIds : state.imageIds).push_back(id);
                break;
            case kRandomWalker:
                if (performance >= 2) state.randomIds.push_back(id);
                break;
            // A road draws nothing. Its points are kept for makeNpcPath, which searches them for a
            // character's route.
            case kRoad: state.roads[id] = row->getPositionVector(); break;
            default: break;
        }
    }
    // These calls come after the loop because they read the lists that it has filled.
    initStaticAnimation();
    initMovingAnimation();
    initEagleAnimation();
    initStaticImage();
    initRandomMovingAnimation();
    initNpcAnimation();
    initTameBullOXStaticImage();
    initTamBullOXMovingAnimation();
    // Set last: updateMovingAnimation does nothing until all figures have been built.
    state.initialised = true;
}

// Fixed animations

void VillageLayer::initStaticAnimation() {
    VillageAmbience& state = *ambience;
    if (state.staticShown) return;
    const int32_t performance = DeviceUtil::getInstance()->getPerformanceLevel();
    for (const int32_t id : state.staticIds) {
        const auto row = activeRow(id);
        // Figures of floor 1 are also left out at performance 0 and 1.
        if (!row || !village::isUsable(*row) || (row->getFloor() == 1 && performance <= 1)) continue;
        // These two are passed over here, but addNewAnimation has no such test and can still put
        // them up by id.
        if (row->getClick() == "christmas_tree" || row->getClick() == "calendar") continue;
        ArmatureWidget* widget = makeFigure(*row, row->getPositionVector()[0]);
        // The floor chooses the node: 1 is the lower animation node, 2 the background, and any
        // other value the building node.
        if (row->getFloor() == 1) {
            lowerAnimationNode->addChild(widget, kGroundZOrder);
        } else if (row->getFloor() == 2) {
            backgroundNode->addChild(widget, kBackdropZOrder);
        } else {
            buildingNode->addChild(widget, kFixedZOrder);
        }
        // Kept by id, so that getAnimationPositionInfo and moveCameraToAnimation can find the
        // figure later.
        state.staticWidgets[id] = widget;
    }
    state.staticShown = true;
}

void VillageLayer::removeStaticAnimation() {
    VillageAmbience& state = *ambience;
    if (!state.staticShown) return;
    for (auto& [id, widget] : state.staticWidgets) widget->removeFromParent();
    state.staticWidgets.clear();
    // The lord-quest flag hung on one of them.
    lordQuestFlag = nullptr;
    // Plain pointers do not keep a node alive, so they must not outlast the figure that carried
    // it.
    lordQuestCountdown = nullptr;
    // staticIds is left as it is, so the next initStaticAnimation can build the figures again.
    state.staticShown = false;
}

void VillageLayer::addNewAnimation(int32_t id) {
    const auto row = activeRow(id);
    // An id that already has a figure is ignored, so repeated calls do not stack figures on one
    // place.
    if (!row || !village::isUsable(*row) || ambience->staticWidgets.contains(id)) return;
    ArmatureWidget* widget = makeFigure(*row, row->getPositionVector()[0]);
    if (row->getFloor() == 1) {
        lowerAnimationNode->addChild(widget, kGroundZOrder);
    } else {
        buildingNode->addChild(widget, kFixedZOrder);
    }
    ambience->staticWidgets[id] = widget;
    // Remembered as well, so that the figure is considered again when the fixed animations are
    // removed and rebuilt.
    if (!contains(ambience->staticIds, id)) ambience->staticIds.push_back(id);
}

void VillageLayer::initStaticImage() {
    for (const int32_t id : ambience->imageIds) {
        const auto row = activeRow(id);
        engine::Sprite* sprite = row ? village::makeDecoration(*row) : nullptr;
        if (!sprite) continue;
        const Vec2 at = sprite->getPosition();
        // Decorations lie under the figures that walk past them, in the order of their place.
        const double depth = 1.2e9 + (10000.0 - at.x) * 100 + (10000.0 - at.y) * 10000;
        // One step down the map weighs as much as 100 steps to the left. At (4000, 3000) the depth
        // is 1200000000 + 600000 + 70000000 = 1270600000. The clamp comes before the cast because
        // converting a double outside the range of int32_t is undefined.
        buildingNode->addChild(sprite, static_cast<int32_t>(std::clamp(depth, 0.0, 2147483647.0)));
    }
}

// Walkers on paths

void VillageLayer::initMovingAnimation() {
    VillageAmbience& state = *ambience;
    state.moving.clear();
    for (const int32_t id : state.movingIds) {
        const auto row = activeRow(id);
        if (!row || !village::isWalkable(*row)) continue;
        const Vec2 start = row->getPositionVector()[0];
        ArmatureWidget* widget = makeFigure(*row, start);
        buildingNode->addChild(widget, village::figureDepth(start.y));
        // The walker starts on the path's first point with index 0; walkPath moves it on from
        // there.
        state.moving[id] = {widget, {start, 0}};
    }
}

void VillageLayer::updateMovingAnimation(float dt) {
    if (!ambience->initialised) return;
    for (auto& [id, walking] : ambience->moving) {
        const auto row = activeRow(id);
        // A row that is no longer active is not advanced, and its figure stays where it was.
        if (!row || !walking.widget) continue;
        // Moves the walker itself and reports what happened on the way. The last argument tells a
        // one-way path from a looping one.
        const village::PathStep step =
            village::walkPath(walking.walker, row->getPositionVector(), row->getAnimationNames().size(),
                              row->getSpeed(), dt, row->getType() == kOneWayPath);
        // The animation changes only when the walker reaches a point or starts over, not in every
        // frame; step.index picks the one for the new leg.
        if (step.outcome != village::PathStep::Moving) {
            walking.widget->play(row->getAnimationNames()[static_cast<size_t>(step.index)],
                                 engine::ArmatureAnimation::kAsInData, 1);
        }
        // Without cascading, the opacity set on the widget would not reach the children that are
        // drawn.
        walking.widget->setCascadeOpacityEnabled(true);
        walking.widget->setOpacity(village::walkOpacity(step));
        walking.widget->setPosition(walking.walker.position);
        // The depth follows y, so it has to be renewed with each move for the walker to pass
        // behind and in front of others correctly.
        walking.widget->setLocalZOrder(village::figureDepth(walking.walker.position.y));
    }
}

// Eagles

void VillageLayer::initEagleAnimation() {
    VillageAmbience& state = *ambience;
    // One eagle at a time: while a tagged one is on the top node, no other is made.
    if (state.eagleIds.empty() || topNode->getChildByTag(kEagleTag)) return;
    const int32_t id = village::pickCityAnimation(state.eagleIds, now(), uniform(), village::isUsable);
    const auto row = activeRow(id);
    // When the pick leads to no active row nothing flies, and the old interval stays in force
    // until the next try.
    if (!row) return;
    state.eagleElapsed = 0;
    state.eagleInterval = row->getInterval();
    // Only the ends of the path count; the eagle flies straight between them, whatever points lie
    // in the middle.
    const Vec2 start = row->getPositionVector().front();
    const Vec2 end = row->getPositionVector().back();
    ArmatureWidget* eagle = makeFigure(*row, start);
    // A flight of 3000 units at speed 150 takes 20 seconds. A speed of zero gives a duration of
    // zero rather than a division by it.
    const float seconds = row->getSpeed() > 0 ? start.distance(end) / row->getSpeed() : 0;
    eagle->runAction(engine::sequence(engine::moveTo(seconds, end), engine::removeSelf()));
    eagle->setTag(kEagleTag);
    topNode->addChild(eagle, kEagleZOrder);
}

void VillageLayer::updateEagleAnimation(float dt) {
    VillageAmbience& state = *ambience;
    // Time in the air does not count. With a flight of 20 seconds and an interval of 30, eagles
    // start about 50 seconds apart.
    if (state.eagleIds.empty() || topNode->getChildByTag(kEagleTag)) return;
    state.eagleElapsed += dt;
    if (state.eagleElapsed >= state.eagleInterval) {
        state.eagleElapsed = 0;
        initEagleAnimation();
    }
}

// The random walker

void VillageLayer::initRandomMovingAnimation() {
    VillageAmbience& state = *ambience;
    if (state.randomIds.empty() || buildingNode->getChildByTag(kRandomWalkerTag)) return;
    // Cleared before the pick, so that a failed pick leaves no walker behind and the update goes
    // back to counting the interval.
    state.random = {};
    state.randomId = 0;
    const int32_t id = village::pickCityAnimation(state.randomIds, now(), uniform(), village::isWalkable);
    const auto row = activeRow(id);
    if (!row) return;
    state.randomElapsed = 0;
    state.randomInterval = row->getInterval();
    const Vec2 start = row->getPositionVector()[0];
    ArmatureWidget* walker = makeFigure(*row, start);
    walker->setTag(kRandomWalkerTag);
    buildingNode->addChild(walker, village::figureDepth(start.y));
    // doUpdateRandomMovingAnimation finds the row of the walk by this id, so it must change
    // together with the walker.
    state.randomId = id;
    state.random = {walker, {start, 0}};
}

void VillageLayer::updateRandomMovingAnimation(float dt) {
    VillageAmbience& state = *ambience;
    // Either a walker is on its way or the interval is counted, never both in one frame.
    if (state.random.widget) {
        doUpdateRandomMovingAnimation(dt);
        return;
    }
    if (state.randomIds.empty()) return;
    state.randomElapsed += dt;
    if (state.randomElapsed >= state.randomInterval) {
        state.randomElapsed = 0;
        initRandomMovingAnimation();
    }
}

void VillageLayer::doUpdateRandomMovingAnimation(float dt) {
    VillageAmbience& state = *ambience;
    const auto row = activeRow(state.randomId);
    if (!row || !state.random.widget) return;
    const village::PathStep step = village::walkPath(state.random.walker, row->getPositionVector(),
                                                     row->getAnimationNames().size(), row->getSpeed(), dt, true);
    if (step.outcome == village::PathStep::Restart) {
        // At the end of its walk the walker leaves, and another comes after the interval.
        state.random.widget->removeFromParent();
        // Emptying the record drops the pointer to the removed widget and sends the next frames to
        // the interval count, which has stood at zero since this walker was made.
        state.random = {};
        state.randomId = 0;
        return;
    }
    ArmatureWidget* widget = state.random.widget;
    // The restart has been dealt with above, so only a newly reached point changes the animation.
    if (step.outcome == village::PathStep::NextPoint) {
        widget->play(row->getAnimationNames()[static_cast<size_t>(step.index)], engine::ArmatureAnimation::kAsInData,
                     1);
    }
    widget->setCascadeOpacityEnabled(true);
    widget->setOpacity(village::walkOpacity(step));
    widget->setPosition(state.random.walker.position);
    widget->setLocalZOrder(village::figureDepth(state.random.walker.position.y));
}

// Characters of the mini events

namespace {

/// "x;y" of a mini event's place.
bool eventPoint(const CityMiniEventConfig& event, Vec2* point) {
    const std::vector<int32_t> xy = getIntVectorFromString(event.getXyWait(), ";");
    // "1200;850" becomes the point (1200, 850). With fewer than two numbers the caller's point is
    // left untouched, which initNpcAnimation relies on to keep a character at home.
    if (xy.size() < 2) return false;
    *point = {static_cast<float>(xy[0]), static_cast<float>(xy[1])};
    return true;
}

}  // namespace

void VillageLayer::initNpcAnimation() {
    VillageAmbience& state = *ambience;
    state.npcs.clear();
    for (const int32_t id : state.npcIds) {
        const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
        if (!row || !village::isUsable(*row)) continue;
        // The character stands at the place of its latest accepted or running event.
        CityMiniEventConfig::Ptr event;
        int64_t latest = 0;
        for (const auto& [eventId, candidate] : CityMiniEventConfig::getCityMiniEventConfigs()) {
            // An event names its character by the animation id, written as text in the handler.
            if (!candidate || string_to_long(candidate->getHandler()) != id) continue;
            const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(eventId);
            if (!data || (data->getEventStatus() != 1 && data->getEventStatus() != 2)) continue;
            // Of events updated at 100, 300 and 200 the one at 300 wins. On a tie the one visited
            // later does, and the first match is taken whatever its time.
            if (!event || data->getUpdateTime() >= latest) {
                event = candidate;
                latest = data->getUpdateTime();
            }
        }
        const Vec2 home = row->getPositionVector()[0];
        Vec2 position = home;
        if (event) eventPoint(*event, &position);
        ArmatureWidget* widget = makeFigure(*row, position);
        // The tag carries the id of the character's event; 0 means that it has none, and
        // updateNpcMovingAnimation then leaves it standing.
        widget->setTag(event ? event->getId() : 0);
        // The widget's data index serves as its walking speed, in whole units per second.
        // hurryRunners overwrites it and npcStartRun sets it back.
        widget->setDataIndex(static_cast<int64_t>(row->getSpeed()));
        buildingNode->addChild(widget, village::figureDepth(home.y));
        state.npcs[id] = {widget, {position, 0}};
    }
}

// Sends the event's character from where it stands to the event's place. Nothing moves here: the
// route goes into roadPaths, and updateNpcMovingAnimation walks it once npcRunning is set. An
// event without a character, a place or a complete route starts no run.
void VillageLayer::npcStartRun(int32_t eventId) {
    VillageAmbience& state = *ambience;
    const auto event = CityMiniEventConfig::getCityMiniEventConfig(eventId);
    if (!event) return;
    const int32_t handler = string_to_long(event->getHandler());
    const auto found = state.npcs.find(handler);
    if (found == state.npcs.end() || !found->second.widget) return;
    VillageAmbience::Walking& npc = found->second;
    npc.widget->setTag(eventId);
    npc.walker.position = npc.widget->getPosition();
    // A route of one point, the start. makeNpcPath takes the start from here and puts the found
    // route in its place.
    state.roadPaths = {{npc.walker.position}};
    Vec2 target;
    if (!eventPoint(*event, &target)) return;
    makeNpcPath(target);
    if (state.roadPaths.empty()) return;
    const auto& route = state.roadPaths.front();
    // The route must lead from the character's own position right to the target; otherwise the run
    // is not started.
    if (route.empty() || !village::samePoint(route.front(), npc.walker.position) ||
        !village::samePoint(route.back(), target))
        return;
    const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(handler);
    // Also undoes the hurry of an earlier run, so each run begins at the configured speed.
    npc.widget->setDataIndex(row ? static_cast<int64_t>(row->getSpeed()) : 0);
    npc.walker.index = 0;
    npcRunning = true;
}

// Raises the speed of all characters, not just the one under way; for the others it is reset when
// their own run starts.
void VillageLayer::hurryRunners() {
    for (auto& [id, npc] : ambience->npcs) {
        if (npc.widget) npc.widget->setDataIndex(kHurriedSpeed);
    }
}

void VillageLayer::makeNpcPath(Vec2 target) {
    VillageAmbience& state = *ambience;
    if (state.roadPaths.empty() || state.roadPaths.front().empty()) return;
    // Searched before the clear below, because the start point lives in the very list that is
    // cleared.
    std::vector<Vec2> route = village::findRoadRoute(state.roadPaths.front().front(), target, state.roads);
    state.roadPaths.clear();
    // An empty roadPaths is the sign that no route was found, and both npcStartRun and the update
    // test for it.
    if (!route.empty()) state.roadPaths.push_back(std::move(route));
}

// One frame of a character's run: choose the animation for the heading, step along the current
// leg, take the camera along, and go to the next leg at its end. Reaching the last point reports
// the event and ends the run.
void VillageLayer::updateNpcMovingAnimation(float dt) {
    VillageAmbience& state = *ambience;
    if (!npcRunning) return;
    // A run that lost its route, as when a later errand lies on no road, is over.
    if (state.roadPaths.empty()) {
        npcRunning = false;
        return;
    }
    const std::vector<Vec2>& route = state.roadPaths.front();
    bool walking = false;
    for (auto& [id, npc] : state.npcs) {
        const auto row = activeRow(id);
        if (!row || !npc.widget || npc.widget->getTag() == 0) continue;
        walking = true;
        const size_t i = static_cast<size_t>(npc.walker.index);
        // The index stands on the last point: for a route of three points that is 2, and 2 + 1 >=
        // 3. The character is put exactly there, its event is reported with status 1, and the run
        // ends.
        if (i + 1 >= route.size()) {
            npc.widget->setPosition(route.back());
            UserManager::getInstance()->doSetCityMiniEventSt(npc.widget->getTag(), 1);
            npcRunning = false;
            return;
        }
        const Vec2 a = route[i];
        const Vec2 b = route[i + 1];
        const Vec2 direction = b - a;
        const std::vector<std::string> assets = string_split(row->getAssets(), ";");
        const std::string prefix = assets.empty() ? std::string() : assets.front();
        // The movement is named after the first asset and the heading: asset "walker" with heading
        // 3 gives "walker_3".
        const std::string animation = prefix + "_" + std::to_string(village::walkHeading(direction));
        // Compared with the movement now playing, so that the animation is not started afresh in
        // every frame.
        if (npc.widget->getArmature() && npc.widget->getAnimation() &&
            npc.widget->getAnimation()->getCurrentMovementName() != animation) {
            npc.widget->play(animation, engine::ArmatureAnimation::kAsInData, 1);
        }
        const float length = direction.length();
        const float speed = static_cast<float>(npc.widget->getDataIndex());
        // The direction divided by its length, times the distance of this frame. On a leg of (300,
        // 400), 500 long, speed 100 and dt 0.05 make 5 units, a step of (3, 4).
        if (length > 0) npc.walker.position += direction * (speed * dt / length);
        // A step past the end of the leg is pulled back to its end point, so a long frame or a
        // hurried speed cannot leave the road. A leg without length is finished at once, with no
        // division by zero.
        if (length <= 0 || npc.walker.position.distance(a) >= length) npc.walker.position = b;
        npc.widget->setPosition(npc.walker.position);
        npc.widget->setLocalZOrder(village::figureDepth(npc.walker.position.y));
        // A duration of zero pins the camera to the character in each frame, and the current scale
        // is kept within its limits.
        centerMoveToAndChangeScaleInDuration(npc.walker.position, getRealClampedScale(getRealScale()), 0);
        if (std::abs(npc.walker.position.x - b.x) < 1 && std::abs(npc.walker.position.y - b.y) < 1) {
            npc.walker.index = static_cast<int32_t>(i + 1);
        }
    }
    // A character whose row ended on the way walks no further, and the city no longer holds its taps for it.
    if (!walking) npcRunning = false;
}

// Queries and the camera

void VillageLayer::getAnimationPositionInfo(Vec2& position, engine::Size& size, int32_t id) {
    const auto found = ambience->staticWidgets.find(id);
    // Without a figure both results keep what the caller put in them.
    if (found == ambience->staticWidgets.end() || !found->second) return;
    ArmatureWidget* widget = found->second;
    const engine::Size box = widget->getArmature() ? widget->getArmature()->getContentSize() : engine::Size{};
    const float scale = getRealScale();
    size = box * scale;
    // The widget's position is taken as the foot of the figure, so half the height is added to
    // reach its middle: a figure 200 high at y 1000 is centred on 1100. Without an armature the
    // box is empty and the foot itself is used.
    position = getScreenCenterOffset({widget->getPositionX(), widget->getPositionY() + box.height * 0.5f});
}

void VillageLayer::moveCameraToAnimation(int32_t id) {
    Vec2 point;
    // A fixed animation goes before a mini event's figure of the same id.
    if (const auto fixed = ambience->staticWidgets.find(id); fixed != ambience->staticWidgets.end() && fixed->second) {
        point = fixed->second->getPosition();
    } else if (const auto figure = miniEventFigures.find(id); figure != miniEventFigures.end() && figure->second) {
        point = figure->second->getPosition();
    }
    // The zero point stands for "no figure found", and the camera then stays where it is.
    if (point == Vec2{}) return;
    centerMoveToAndChangeScaleInDuration(point, getRealClampedScale(minScale), kCameraSeconds);
}

void VillageLayer::initParticles() {
    // The clouds appear only where the switch is on, and the kept pointer stops a second set from
    // being added.
    if (!GlobalData::getInstance()->booleanFromKey("city_moutain") || ambience->clouds) return;
    engine::ParticleSystem* clouds = engine::ParticleSystem::create("ui/new/cloud1.plist");
    if (!clouds) return;
    clouds->setAnchorPoint(engine::anchors::kMiddle);
    clouds->setPosition({4500, 3500});
    backgroundNode->addChild(clouds, kCloudZOrder);
    ambience->clouds = clouds;
}
