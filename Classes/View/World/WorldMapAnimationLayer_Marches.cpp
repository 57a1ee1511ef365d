// How one march is drawn: where it stands, which way it faces, its figure, beast, name and head avatar.

#include <cmath>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/MarchDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapAnimationLayerSupport.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace world_animation {

// Builds and places what stands for a march on the map: its figure, an optional beast, a name
// label and a head avatar. showAnimation offers the march to the footprint code and then to each
// figure kind in turn, and the kind that accepts it goes through addAnimationArmature, which also
// adds the beast, label and avatar. Nodes are registered by sprite key, beasts under a longer key
// that holds their heading, and updateAnimationSpritePosition moves them along the route.
// getFixedPosition leaves the route's slope in routeSlope_, which placeBeast reads right after
// calling it.
int64_t now() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

// Figures and beasts share one registry, and this prefix is what tells them apart.
bool isBeastKey(const std::string& key) { return key.starts_with("beast"); }

// Gives the key a node should have if its march now has this sprite key. A beast keeps the heading
// from its old key: "beast_45_a_1" with "b_2" gives "beast_45_b_2". The result equals the old key
// as long as the march's sprite key is unchanged.
std::string expectedMarchKey(const std::string& key, const std::string& spriteKey) {
    if (!isBeastKey(key)) return spriteKey;
    const auto fields = string_split(key, "_");
    return "beast_" + (fields.size() > 1 ? fields[1] : "") + "_" + spriteKey;
}

// Opacity rises over the first 1000 units after the start and falls over the last 1000: 500 units
// in gives 127. Times before the start or after the end are clamped to 0. The start is tested
// first, so a very short march follows its fade-in where the two overlap.
uint8_t fadeOpacity(const MarchQueue& march, int64_t now) {
    const int64_t since = now - march.getStartTime();
    if (since <= 999) return static_cast<uint8_t>(std::max<int64_t>(since, 0) * 255 / 1000);
    const int64_t left = march.getEndTime() - now;
    if (left <= 999) return static_cast<uint8_t>(std::max<int64_t>(left, 0) * 255 / 1000);
    return 255;
}

// Null is ignored. The registries hold plain pointers, so a caller must also erase the entry, as
// the node may be gone after this.
void dropNode(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->removeFromParent();
}

BattleDelays battleDelays() {
    const auto row = ConfigManager::getInstance()->getDataConfig("base_battle");
    // Values are scaled by 1000, so 1.5 becomes 1500, to match the time differences in holdBack.
    if (!row) return {};
    // The row's first value is its second column.
    return {static_cast<int32_t>(row->getValue(1) * 1000), static_cast<int32_t>(row->getValue(2) * 1000)};
}

// Expects "r|g|b". Channels are clamped, so "300|-5|20" gives 255, 0, 20. Fewer than three values
// give white, further ones are ignored, and alpha is full.
engine::Color colorFromText(const std::string& text) {
    const std::vector<int32_t> rgb = getIntVectorFromString(text, "|");
    if (rgb.size() < 3) return engine::colors::kWhite;
    const auto channel = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
    return {channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), 255};
}

}  // namespace world_animation

using namespace world_animation;

namespace {

constexpr const char* kMarchLabelFont = "宋体";
constexpr float kMarchLabelSize = 20;
// Beasts with a config are put at 1002 or 1004, just behind or in front of this, so the three
// values must keep their order.
constexpr int32_t kMarchZOrder = 1003;
// In view points above the march's position. The name label stands at 58, so the avatar comes
// above the name.
constexpr engine::Vec2 kHeadAvatarOffset{0, 122};
// Replaces the first offset as soon as the label's position is updated.
constexpr engine::Vec2 kLabelOffset{0, 58};
/// Where a name label stands when it is made, in tiles: 55 view points above the figure.
constexpr engine::Vec2 kFirstLabelOffset{0, -0.859375F};
constexpr const char* kBeastDefault = "attack_move_monster_1";
constexpr const char* kBeastBone = "Layer3";
constexpr uint8_t kBeastTintOpacity = 202;
// Every value getHeading can return. A beast's key contains its heading, so removal has to try
// each of them.
constexpr int32_t kHeadings[] = {0, 45, 90, 135, 180, 225, 270, 315};

std::string marchSheetPicture(const std::string& name) { return string_printf("ui/new/%s0.png", name); }
std::string marchSheetPlist(const std::string& name) { return string_printf("ui/new/%s0.plist", name); }

/// The shipped single-sheet armature `name`, standing in for `wanted` until that is at hand.
ArmatureWidget* makeArmature(const std::string& name, const std::string& wanted, int32_t sheets = 0) {
    return ArmatureWidget::create(marchSheetPicture(name), marchSheetPlist(name), name, wanted, sheets);
}

// The key passed in is the one the node is registered under, so the data id of a node leads back
// to its registry entry.
void mark(engine::Node* node, MapAnimationType type, const MarchQueue& march, const std::string& key) {
    node->setTag(type);
    node->setDataIndex(march.getId());
    node->setDataId(key);
}

engine::Color labelColor(MapAnimationType type) {
    switch (type) {
        case kMapAnimationSelf: return {100, 220, 255, 255};
        case kMapAnimationFriend: return {120, 250, 170, 255};
        default: return {255, 190, 0, 255};
    }
}

// A missing widget, armature or bone counts as size zero, so placeBeast then spaces by the other
// figure alone.
engine::Size boneSize(ArmatureWidget* widget) {
    engine::Armature* armature = widget ? widget->getArmature() : nullptr;
    engine::Bone* bone = armature ? armature->getBone(kBeastBone) : nullptr;
    return bone ? bone->getDisplaySize() : engine::Size();
}

void tintBeast(ArmatureWidget* beast, const std::string& colour) {
    if (colour.empty() || !beast->getArmature()) return;
    beast->setCascadeColorEnabled(true);
    // Colour passes down to the children but opacity does not, so the tint's opacity is set on the
    // one bone.
    beast->setCascadeOpacityEnabled(false);
    if (engine::Bone* bone = beast->getArmature()->getBone(kBeastBone)) {
        bone->setColor(colorFromText(colour));
        bone->setOpacity(kBeastTintOpacity);
    }
}

/// The pull-in of one end of a route along its main axis: the end stops `endPull` short of its tile, and the start
/// leaves its tile by `startShift`, or stands 10 points before the end where the route is shorter than that.
struct PullIn {
    float endPull;
    float startShift;
};

// From 0 to 500 with pulls of 64 and 64, the end is 436 and the start 64. From 0 to 100 the end is
// 36, and a start of 64 would lie beyond it, so the start becomes 26. The start thus stays behind
// the end in the direction of travel. Callers pass only ends that differ on this axis.
void pullIn(float start, float end, PullIn pull, float& startOut, float& endOut) {
    const float direction = end > start ? 1.0F : -1.0F;
    endOut = end - direction * pull.endPull;
    const float shifted = start + direction * pull.startShift;
    startOut = direction * (endOut - shifted) > 0 ? shifted : endOut - direction * 10;
}

}  // namespace

// Route geometry

engine::Vec2 WorldMapAnimationLayer::getFixedPosition(MarchQueue& march, engine::Vec2 offset) {
    // The offset is in tiles and shifts both ends before they are turned into view points, so the
    // whole route moves.
    engine::Vec3 s = march.getStartVec3();
    engine::Vec3 e = march.getEndVec3();
    s.x += offset.x, s.y += offset.y, e.x += offset.x, e.y += offset.y;
    // The adjusted copy serves only to work out the march's progress below. The drawn line starts
    // from the unadjusted tile and gets its own correction in view points.
    engine::Vec3 fixedStart = s;
    WorldController::getInstance()->fixStartPosition(fixedStart, e, march);

    engine::Vec2 start = MapViewArea::getStartScreenPoint(s);
    const engine::Vec2 end = MapViewArea::getEndScreenPoint(e);
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // A vertical route gets a signed infinity instead of a division by zero, and a route whose
    // ends coincide gets 0.
    const float k = dx != 0 ? dy / dx : (dy == 0 ? 0 : std::copysign(INFINITY, dy));
    // Stored before the start is corrected in view points, so it is the slope between the
    // uncorrected ends. Every call overwrites it, whichever march it is for.
    routeSlope_ = k;
    WorldController::getInstance()->fixStartPosition(start, end, march);

    // If both ends coincide no branch below applies, and the march stands on that point.
    engine::Vec2 from = start;
    engine::Vec2 to = end;
    if (start.x == end.x && start.y != end.y) {
        pullIn(start.y, end.y, end.y < start.y ? PullIn{90, 64} : PullIn{64, 80}, from.y, to.y);
    } else if (start.y == end.y && start.x != end.x) {
        pullIn(start.x, end.x, {64, 64}, from.x, to.x);
    } else if (start != end) {
        // The axis with the larger change is pulled in and the other follows from the slope, which
        // keeps both ends on the line. For (0, 0) to (400, 200) the slope is 0.5, x runs from 64
        // to 336, and y from 32 to 168. Dividing by the slope happens only where it is steeper
        // than 1.
        if (std::fabs(k) > 1) {
            pullIn(start.y, end.y, end.y < start.y ? PullIn{90, 80} : PullIn{64, 64}, from.y, to.y);
            to.x = start.x + (to.y - start.y) / k;
            from.x = to.x - (to.y - from.y) / k;
        } else {
            pullIn(start.x, end.x, {64, 64}, from.x, to.x);
            to.y = start.y + (to.x - start.x) * k;
            from.y = to.y - (to.x - from.x) * k;
        }
    }
    const float p = march.getPositionPercent(fixedStart, e);
    return from + (to - from) * p;
}

// Headings run clockwise from up in steps of 45: up is 0, right 90, down 180, left 270. They name
// the movement to play and decide on which side the beast goes.
int32_t WorldMapAnimationLayer::getHeading(MarchQueue& march) const {
    engine::Vec2 start = MapViewArea::getStartScreenPoint(march);
    const engine::Vec2 end = MapViewArea::getEndScreenPoint(march);
    // The same correction as in getFixedPosition, so that the figure faces along the line it
    // walks.
    WorldController::getInstance()->fixStartPosition(start, end, march);
    const engine::Vec2 d = (end - start).normalized();
    // Turned by -90 degrees: (x, y) becomes (y, -x).
    float a = std::atan2(-d.x, d.y) * 57.29578F + 360;
    a -= std::floor(a / 360) * 360;
    const int32_t degrees = static_cast<int32_t>(std::floor(a));
    // Takes the first multiple of 45 within 22 degrees: 22 goes to 0, 23 to 45, 338 to 360.
    // Subtracting from 360 turns the counterclockwise angle into a clockwise heading, so 270
    // becomes 90, and 360 folds into 0.
    int32_t q = 0;
    while (q <= 360 && std::abs(q - degrees) >= 23) q += 45;
    return q == 0 || q >= 360 ? 0 : 360 - q;
}

// Recomputes each node's place from its march. A node without a march is left where it stands.
template <class Registry>
void WorldMapAnimationLayer::updateAnimationSpritePosition(Registry& registry) {
    for (const auto& [key, node] : registry) {
        const March march = getMarchQueue(node);
        if (!march) continue;
        const engine::Vec2 position = getFixedPosition(*march, {});
        if constexpr (std::is_same_v<Registry, std::map<std::string, engine::Label*>>) {
            node->setPosition(position + kLabelOffset);
        } else if constexpr (std::is_same_v<Registry, std::map<std::string, engine::Widget*>>) {
            node->setPosition(position + kHeadAvatarOffset);
        } else if (static_cast<void*>(&registry) == &headAvatarArmatures_) {
            // Head avatars have the same map type as the figures, so only the registry's address
            // tells the two apart.
            node->setPosition(position + kHeadAvatarOffset);
        } else if (isBeastKey(key)) {
            placeBeast(key, node, *march);
        } else {
            node->setPosition(position);
        }
    }
}

// The template is defined in a source file, so other sources can link only against the registry
// types instantiated here. This one serves both figures and head avatar armatures.
template void WorldMapAnimationLayer::updateAnimationSpritePosition(Armatures&);
template void WorldMapAnimationLayer::updateAnimationSpritePosition(std::map<std::string, engine::Label*>&);
template void WorldMapAnimationLayer::updateAnimationSpritePosition(std::map<std::string, engine::Widget*>&);

// Sets the beast ahead of its troop on the route. The heading comes from the key, so it is the one
// the beast was created with, while the slope is the current one.
void WorldMapAnimationLayer::placeBeast(const std::string& key, ArmatureWidget* beast, MarchQueue& march) {
    const auto fields = string_split(key, "_");
    const int32_t heading = fields.size() > 1 ? string_to_long(fields[1]) : 0;
    const engine::Size beastSize = boneSize(beast);
    std::string troopKey;
    // A sprite key may itself contain underscores, so the remaining fields are joined again:
    // "beast_45_a_1" gives "a_1".
    for (size_t i = 2; i < fields.size(); ++i) troopKey += (i > 2 ? "_" : "") + fields[i];
    const auto troop = figures_.find(troopKey);
    const engine::Size troopSize = troop != figures_.end() ? boneSize(troop->second) : engine::Size();
    // Must come before routeSlope_ is read, since this call sets it for this march.
    const engine::Vec2 p = getFixedPosition(march, {});
    if (march.beasts.empty() || march.beastQualities.empty()) {
        beast->setPosition(p);
        return;
    }
    // Sizes are cut to whole numbers and halved as integers, so heights of 101 and 50 give a
    // distance of 75.
    const int32_t tw = static_cast<int32_t>(troopSize.width), th = static_cast<int32_t>(troopSize.height);
    const int32_t bw = static_cast<int32_t>(beastSize.width), bh = static_cast<int32_t>(beastSize.height);
    const auto a = static_cast<float>(th / 2 + bh / 2);
    const auto b = static_cast<float>(tw / 2 + bw / 2);
    const float k = routeSlope_;
    // Ahead of the troop: along the route's main axis, by half of both figures.
    engine::Vec2 offset;
    // Both helpers fix one axis and take the other from the slope, so the beast stays on the line:
    // at slope 2 and a distance of 80 the offset is (40, 80).
    const auto vertical = [&](float sign) { offset = {sign * a / k, sign * a}; };
    const auto horizontal = [&](float dx) { offset = {dx, k * dx}; };
    // Straight headings have a fixed main axis, while the diagonal ones choose it by the slope. At
    // heading 135 with slope -0.5 and a half-width sum of 60, the offset is (60, -30).
    switch (heading) {
        case 0: vertical(1); break;
        case 45: k >= 1 ? vertical(1) : horizontal(static_cast<float>(2 * (tw / 2))); break;
        case 90: horizontal(b); break;
        case 135: k > -1 ? horizontal(b) : vertical(-1); break;
        case 180: vertical(-1); break;
        case 225: k < 1 ? horizontal(-b) : vertical(-1); break;
        case 270: horizontal(-b); break;
        case 315: k > -1 ? horizontal(-b) : vertical(1); break;
        default: break;
    }
    // A vertical route has an infinite slope: the beast then keeps to the line.
    if (!std::isfinite(offset.x)) offset.x = 0;
    if (!std::isfinite(offset.y)) offset.y = 0;
    beast->setPosition(p + offset);
}

// Figures

struct WorldMapAnimationLayer::FigureKind {
    // Chooses the delay rule of holdBack: none, the one for returning troops, or the one for
    // heroes against monsters.
    enum Hold { kNoHold, kTroopHold, kHeroHold };
    // A plain function pointer, so the kinds can be constants built from lambdas without captures.
    bool (*draws)(const MarchQueue&);
    Hold hold;
    // Decides whether the label shows the hero's name or the player's nickname.
    bool hero;
    // Passed on when the animation name is looked up, and also picks the beast's first z order.
    bool male;
};

namespace {

// Monster attacks and hero releases are left out because the hero kinds draw them. The listed
// march types get no troop figure either.
bool isTroop(const MarchQueue& q) {
    constexpr int32_t kHidden[] = {19, 64, 36, 45, 71};
    return q.canShowMarch() && !q.isMonsterAttacking() && !q.isMonsterAttackReturning() &&
           !q.isHeroReleaseReturning() && std::ranges::find(kHidden, q.getMarchType()) == std::end(kHidden);
}
bool isMonsterHero(const MarchQueue& q) { return q.isMonsterAttacking() || q.isMonsterAttackReturning(); }

using FigureKind = WorldMapAnimationLayer::FigureKind;
// The eight kinds, in the order in which a march is tested against them.
constexpr FigureKind kWorldMapAnimationMarchesScout{
    [](const MarchQueue& q) { return q.isScouting() || q.isScoutReturning(); }, FigureKind::kNoHold, false, true};
constexpr FigureKind kWorldMapAnimationMarchesGather{
    [](const MarchQueue& q) { return q.isGathering() || q.isGatherReturning(); }, FigureKind::kNoHold, false, true};
constexpr FigureKind kResourceHelp{
    [](const MarchQueue& q) { return q.isResourceHelping() || q.isResourceHelpReturning(); }, FigureKind::kNoHold,
    false, true};
constexpr FigureKind kSoldier{isTroop, FigureKind::kTroopHold, false, true};
constexpr FigureKind kMaleHero{[](const MarchQueue& q) { return isMonsterHero(q) && q.isGeneralMale(); },
                               FigureKind::kHeroHold, true, true};
constexpr FigureKind kFemaleHero{[](const MarchQueue& q) { return isMonsterHero(q) && q.isGeneralFemale(); },
                                 FigureKind::kHeroHold, true, false};
constexpr FigureKind kMaleHeroReleasing{
    [](const MarchQueue& q) { return q.isHeroReleaseReturning() && q.isGeneralMale(); }, FigureKind::kNoHold, true,
    true};
constexpr FigureKind kFemaleHeroReleasing{
    [](const MarchQueue& q) { return q.isHeroReleaseReturning() && q.isGeneralFemale(); }, FigureKind::kNoHold, true,
    false};

}  // namespace

// These eight wrappers differ only in the kind they pass, so a change to how figures are drawn
// belongs in showFigure or below it.
void WorldMapAnimationLayer::showScout(const March& q, MapAnimationType t) {
    showFigure(q, t, kWorldMapAnimationMarchesScout);
}
void WorldMapAnimationLayer::showGather(const March& q, MapAnimationType t) {
    showFigure(q, t, kWorldMapAnimationMarchesGather);
}
void WorldMapAnimationLayer::showResourceHelp(const March& q, MapAnimationType t) { showFigure(q, t, kResourceHelp); }
void WorldMapAnimationLayer::showSolider(const March& q, MapAnimationType t) { showFigure(q, t, kSoldier); }
void WorldMapAnimationLayer::showMaleHero(const March& q, MapAnimationType t) { showFigure(q, t, kMaleHero); }
void WorldMapAnimationLayer::showFemaleHero(const March& q, MapAnimationType t) { showFigure(q, t, kFemaleHero); }
void WorldMapAnimationLayer::showMaleHeroReleasing(const March& q, MapAnimationType t) {
    showFigure(q, t, kMaleHeroReleasing);
}
void WorldMapAnimationLayer::showFemaleHeroReleasing(const March& q, MapAnimationType t) {
    showFigure(q, t, kFemaleHeroReleasing);
}

// Force skips the area test but not the test for being in progress.
void WorldMapAnimationLayer::showAnimation(const March& march, MapAnimationType type, bool force) {
    if (!march || !isInProgress(*march)) return;
    if (!force && !meetsArea(*march)) return;
    showFootprint(march, type);
    // The order matters: all kinds register under the same sprite key, so when a march fits
    // several, the first one draws it and the later ones find the key taken.
    showScout(march, type);
    showGather(march, type);
    showResourceHelp(march, type);
    showSolider(march, type);
    showMaleHero(march, type);
    showFemaleHero(march, type);
    showMaleHeroReleasing(march, type);
    showFemaleHeroReleasing(march, type);
}

// Tells whether a march must wait for a battle to play out, and records its id if so. A march
// whose recall value is 1 is never held. Trails and troop figures use the same rule, so they
// appear together.
bool WorldMapAnimationLayer::holdBack(MarchQueue& march, bool heroRule) {
    if (march.getRecall() == 1) return false;
    const BattleDelays delays = battleDelays();
    const auto since = static_cast<int32_t>(now() - march.getStartTime());
    bool held = false;
    if (heroRule) {
        // The monster delay is inclusive and the tile delay below is not: at a delay of 1500, a
        // march 1500 units old is held here but released there. An id in attackMonsterAnimations_
        // prolongs the hold past the delay.
        held = march.getMarchType() == 25 &&
               (since <= delays.monster || attackMonsterAnimations_.contains(march.getGlobalId()));
    } else {
        constexpr int32_t kReturns[] = {7, 37, 20, 42, 72, 77};
        held = std::ranges::find(kReturns, march.getMarchType()) != std::end(kReturns) && since < delays.tile;
    }
    if (held) (march.isSelf() ? delayedMyAnimations_ : delayedOtherAnimations_).insert(march.getGlobalId());
    return held;
}

void WorldMapAnimationLayer::showFigure(const March& march, MapAnimationType type, const FigureKind& kind) {
    if (!spriteBatchNode_ || !kind.draws(*march)) return;
    // Tested only after the kind has accepted the march, because holdBack records the id of what
    // it holds and would otherwise queue marches of other kinds.
    if (kind.hold != FigureKind::kNoHold && holdBack(*march, kind.hold == FigureKind::kHeroHold)) return;
    addAnimationArmature(march, type, figures_, kind.hero, kind.male);
}

// Creates the figure with its beast, label and avatar. A key already registered stops the call
// unless rebuildArmatures_ holds true for the march. That mark is used up here, so a second
// matching kind does not build the figure again.
void WorldMapAnimationLayer::addAnimationArmature(const March& march, MapAnimationType type, Armatures& registry,
                                                  bool hero, bool male) {
    MarchQueue& q = *march;
    const std::string key = q.getAnimationSpriteId();
    const std::string globalId = q.getGlobalId();
    if (const auto old = registry.find(key); old != registry.end()) {
        const auto rebuild = rebuildArmatures_.find(globalId);
        if (rebuild == rebuildArmatures_.end() || !rebuild->second) return;
        rebuildArmatures_.erase(rebuild);
        dropNode(old->second);
        registry.erase(old);
    }
    const int32_t heading = getHeading(q);

    std::string name;
    MarchDesc::RowMap descs;
    WorldConfigManager::getInstance()->getMarchDescs(descs);
    const int32_t avatar = q.getMarchImage().empty() ? -1 : string_to_long(q.getMarchImage());
    // The first row of the march's type that yields a name wins. If none does, the name stays
    // empty and the figure is still created and registered.
    for (const auto& [id, desc] : descs) {
        if (desc->getType() != q.getMarchType()) continue;
        name = desc->getMarchAnimatinName(male, q.isBattleFail(), avatar);
        if (!name.empty()) break;
    }

    ArmatureWidget* figure = makeArmature(name, name);
    figure->setAnchorPoint(engine::anchors::kMiddle);
    mark(figure, type, q, key);
    figure->setName(globalId);
    figure->setPosition(getFixedPosition(q, {}));
    // Movements are named after the armature and the heading, so "a" at heading 90 plays "a_90".
    const std::string movement = fmt::format("{}_{}", name, heading);
    figure->play(movement, movement, -1, -1, "", 0);
    spriteBatchNode_->addChild(figure, kMarchZOrder);
    registry[key] = figure;
    // Only own marches are noted for a pending download. The map is keyed by armature name, so a
    // later march waiting for the same one replaces the earlier id.
    if (!figure->isReady() && !name.empty() && type == kMapAnimationSelf) pendingDownloads_[name] = q.getId();

    // Only the first beast and the first quality decide what is drawn.
    if (!q.beasts.empty() && !q.beastQualities.empty()) {
        const auto config = BaseBeastConfig::getBaseBeastConfig(q.beasts.front(), q.beastQualities.front());
        const std::string wanted = config ? config->getMMarch() : "";
        const std::string colour = config ? config->getColor() : "";
        const int32_t sheets = config ? config->getMMarchNum() : 0;
        ArmatureWidget* beast = makeArmature(kBeastDefault, wanted, sheets);
        tintBeast(beast, colour);
        // Three methods rely on this layout: expectedMarchKey and placeBeast split it, and
        // removeMarchDrawings rebuilds it for each heading.
        const std::string beastKey = fmt::format("beast_{}_{}", heading, key);
        beast->setAnchorPoint(engine::anchors::kMiddle);
        mark(beast, type, q, beastKey);
        beast->setName(globalId);
        // Starts on the troop's own point. placeBeast moves it ahead when positions are next
        // updated.
        beast->setPosition(getFixedPosition(q, {}));
        spriteBatchNode_->addChild(beast, name.empty() ? q.getMarchType() : (male ? 800 : 900));
        registry[beastKey] = beast;
        const std::string standIn = "attack_move_monster_1_" + std::to_string(heading);
        const std::string walk = fmt::format("{}_{}", wanted, heading);
        // The tint and heading are passed along only while the wanted armature is not yet
        // downloaded.
        if (ArmatureDownloadController::isArmatureDownloaded(wanted, sheets)) {
            beast->play(standIn, walk, -1, -1, "", 0);
        } else {
            beast->play(standIn, walk, -1, -1, colour, heading);
        }
        // Headings 315, 0 and 45 lead up the screen, so the beast in front is farther away and
        // goes behind the figure at 1003. For the others it goes in front of it.
        if (config) beast->setLocalZOrder(heading == 315 || heading <= 45 ? 1002 : 1004);
    }
    // Both calls skip a key they already have, so rebuilding a figure keeps its label and avatar.
    addAnimationLabel(march, type, hero);
    addAnimationMarchHeadAvatar(march, type, false);
}

// Names

void WorldMapAnimationLayer::addAnimationLabel(const March& march, MapAnimationType type, bool hero) {
    const std::string key = march->getAnimationSpriteId();
    if (!labelBatchNode_ || labels_.contains(key)) return;
    const std::string& name = hero ? march->getHeroName() : march->getNickname();
    const std::string& tag = march->getAllianceShortName();
    // Tag "ABC" and name "Nick" give "(ABC)Nick". Without an alliance the name stands alone.
    auto* label = engine::Label::create(tag.empty() ? name : "(" + tag + ")" + name, kMarchLabelFont, kMarchLabelSize);
    label->setTextColor(labelColor(type));
    label->setAnchorPoint(engine::anchors::kMiddle);
    // This offset is in tiles and goes through the route computation, unlike the view point offset
    // added on later updates.
    label->setPosition(getFixedPosition(*march, kFirstLabelOffset));
    mark(label, type, *march, key);
    labels_[key] = label;
    labelBatchNode_->addChild(label, kMarchZOrder);
}

// Head avatars

void WorldMapAnimationLayer::addAnimationMarchHeadAvatar(const March& march, MapAnimationType type, bool) {
    // Both forms are kept under the plain sprite key, which the removal pass and the refresh look for.
    const std::string key = march->getAnimationSpriteId();
    if (!headAvatarMarchBatchNode_ || headAvatarArmatures_.contains(key) || headAvatarWidgets_.contains(key)) return;
    // Values below 1 mean that no avatar is drawn.
    if (march->getAvatar() < 1) return;
    const auto row = AvatarHallConfig::getAvatarHallConfig(march->getAvatar());
    if (!row) return;
    const std::string& icon = row->getIcon();
    const std::string& json = row->getJson();
    const engine::Vec2 position = getFixedPosition(*march, {}) + kHeadAvatarOffset;
    ArmatureWidget* armature = makeArmature(icon, icon);
    // The animated form needs a built armature and both names. Otherwise the pooled widget with a
    // downloaded picture is used, so a march has at most one of the two forms.
    if (armature->getArmature() && !icon.empty() && !json.empty() && spriteBatchNode_) {
        armature->setAnchorPoint(engine::anchors::kMiddle);
        mark(armature, type, *march, key);
        armature->setName(march->getGlobalId());
        armature->setPosition(position);
        armature->play(json, json, -1, -1, "", 0);
        // The avatar is created but hidden while the march is collecting, so the key stays
        // registered. Visibility is set only at creation, and refreshHeadAvatarUIShowOrHide brings
        // it up to date by creating the avatar anew.
        armature->setVisible(!march->isCollecting());
        spriteBatchNode_->addChild(armature, kMarchZOrder);
        headAvatarArmatures_[key] = armature;
        return;
    }
    engine::Widget* widget = UIPoolManager::getInstance()->getWidget("new/world_map_16e2_1");
    if (!widget) return;
    ImageDownloaderNode::downloadImage(widget, "Image_1", row->getAvatarHallIcon(), "icon_material_0000");
    widget->setAnchorPoint(engine::anchors::kMiddle);
    mark(widget, type, *march, key);
    widget->setPosition(position);
    widget->setVisible(!march->isCollecting());
    headAvatarMarchBatchNode_->addChild(widget, kMarchZOrder);
    headAvatarWidgets_[key] = widget;
}

// The two forms live in separate registries, so both are searched. An absent key does nothing.
void WorldMapAnimationLayer::removeHeadAvatars(const std::string& key) {
    if (const auto found = headAvatarArmatures_.find(key); found != headAvatarArmatures_.end()) {
        dropNode(found->second);
        headAvatarArmatures_.erase(found);
    }
    if (const auto found = headAvatarWidgets_.find(key); found != headAvatarWidgets_.end()) {
        dropNode(found->second);
        headAvatarWidgets_.erase(found);
    }
}

void WorldMapAnimationLayer::refreshHeadAvatarUIShowOrHide(const March& march, MapAnimationType type, bool force) {
    if (!march || !isInProgress(*march) || (!force && !meetsArea(*march)) || !headAvatarMarchBatchNode_) return;
    // The old avatar has to go first, since adding does nothing while its key is registered.
    removeHeadAvatars(march->getAnimationSpriteId());
    addAnimationMarchHeadAvatar(march, type, force);
}

// The march may be null. The flag and the lookup of head avatars need only the footprint key, but
// figures are stored under the march's sprite key and are skipped without it.
void WorldMapAnimationLayer::removeMarchDrawings(const std::string& footprintKey, const March& march) {
    if (const auto flag = flags_.find(footprintKey); flag != flags_.end()) {
        dropNode(flag->second);
        flags_.erase(flag);
    }
    if (march) {
        const std::string key = march->getAnimationSpriteId();
        std::vector<std::string> keys{key};
        // The heading the beast was created with is not known here and may differ from the march's
        // present one, so every possible beast key is tried.
        for (const int32_t heading : kHeadings) keys.push_back(fmt::format("beast_{}_{}", heading, key));
        for (const std::string& figureKey : keys) {
            if (const auto figure = figures_.find(figureKey); figure != figures_.end()) {
                dropNode(figure->second);
                figures_.erase(figure);
            }
        }
    }
    removeHeadAvatars(footprintKey);
}
