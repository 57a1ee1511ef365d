// How a stage is built from its rows: the background and its decorations, the world's border, the ground and walls,
// and one unit for each entry of the stage's list.

#include <box2d/box2d.h>

#include <array>
#include <functional>
#include <map>

#include "Classes/Constants/Strings.h"
#include "Classes/View/MiniGame/MiniAction.h"
#include "Classes/View/MiniGame/MiniGameLevels.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/SpringSprite.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"

namespace {

/// The menu bar at the bottom of the screen, which the world's area keeps clear of as it does of the top bar.
constexpr float kStageBottom = 150;
/// The world's height when the stage uses the fixed layout.
constexpr float kFixedStageHeight = 640;
// Points by which the lower decoration reaches up over the world's bottom edge.
constexpr float kDownDecoOverlap = 14;
// One below kFrontUnitZOrder and above kUnitZOrder: in the fixed layout the lower decoration
// covers ordinary units, but not the player, the end point or the collide keys.
constexpr int32_t kFrontDecoZOrder = 299;
constexpr int32_t kUpDecoZOrder = -2;
constexpr int32_t kUnitZOrder = 100;
constexpr int32_t kFrontUnitZOrder = 300;
// In metres, as Box2D takes it, while the rise, the lift and the size below are in points.
constexpr float kRoofHalfWidth = 10;
constexpr float kRoofRise = 320;
constexpr float kRoofLift = 0.03125f;
constexpr engine::Size kRoofSize{640, 1};
constexpr float kEdgeFriction = 0.2f;
constexpr float kWallFriction = 0.5f;
constexpr uint8_t kWallOpacity = 100;
// Unit ids of the two sloped walls. createWallObject gives them triangles where other walls get a
// box.
constexpr int32_t kWallRisingRight = 5110209;
constexpr int32_t kWallFallingRight = 5110208;
constexpr float kRailDamping = 0.2f;
constexpr float kRailAnchorHalf = 0.1f;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kSensorUnitSpeed = 64;
const b2Vec2 kRopeVelocity{0, 0};

// Plain stands for every type missing from the table below; createStageUnit falls back to it.
enum class Creator { Player, EndPoint, Rock, Monster, Wall, Plain };

/// The unit types that have a maker of their own; each of those names its unit's kind itself.
const std::map<int32_t, Creator>& stageUnitCreators() {
    static const std::map<int32_t, Creator> creators{{kPlayer, Creator::Player},
                                                     {kEndPoint, Creator::EndPoint},
                                                     {kRock, Creator::Rock},
                                                     {kMonster, Creator::Monster},
                                                     {kWall, Creator::Wall}};
    return creators;
}

/// The kind that a unit of every other type receives; "default" for a type without one.
const char* plainUnitKind(int32_t type) {
    // The kinds are compared as text elsewhere, such as "mirror" and "lightKey" in
    // drawReflectedRay or "woodBox" in playEffects, so their uneven capitals have to stay. Spikes
    // and fire traps share "death" and cannot be told apart by kind.
    static const std::map<int32_t, const char*> kinds{{9, "key"},
                                                      {kStartKey, "start_key"},
                                                      {10, "rest_key"},
                                                      {kSpikes, "death"},
                                                      {kFireTrap, "death"},
                                                      {kLift, "lift"},
                                                      {kSpring, "spring"},
                                                      {kBow, "Bow"},
                                                      {25, "ShootArea"},
                                                      {27, "DecorTrigger"},
                                                      {kRope, "rope"},
                                                      {11, "moveGround"},
                                                      {98, "roof"},
                                                      {kWoodBox, "woodBox"},
                                                      {kBalanceRail, "balanceRail"},
                                                      {kMirror, "mirror"},
                                                      {kLightSource, "lightSource"},
                                                      {kLightKey, "lightKey"},
                                                      {kCollideKey, "CollideKey"},
                                                      {kFire, "Fire"},
                                                      {kWater, "Water"},
                                                      {kDecoration, "Decoration"}};
    const auto found = kinds.find(type);
    return found != kinds.end() ? found->second : "default";
}

bool isOneOf(int32_t type, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Box2D multiplies the density by the shape's area to get the mass, so at equal size a rock weighs
// three times as much as the player.
float fixtureDensity(int32_t type) {
    switch (type) {
        case kRock:
        case kWoodBox: return 15;
        case kPlayer:
        case kMonster: return 5;
        case kWater: return 45;
        default: return 2;
    }
}

// Box2D combines two frictions as the root of their product. The player's 0 therefore removes
// friction against everything, and a monster's 0.05 on a stage line of 0.2 gives 0.1.
float fixtureFriction(int32_t type) {
    switch (type) {
        case kPlayer: return 0;
        case kMonster: return 0.05f;
        case kSpikes: return 0.5f;
        default: return 0.1f;
    }
}

/// Half of a length in points, whole, as the stage's layout counts it.
float half(int32_t points) { return float(points / 2); }

/// The numbers of a field list; text that is no number reads as 0.
std::vector<int32_t> fieldNumbers(const std::string& text) {
    std::vector<int32_t> numbers;
    // Empty text gives an empty list, not a single 0, and callers test the size before they read a
    // field.
    if (text.empty()) return numbers;
    for (const std::string& field : string_split(text, ";")) numbers.push_back(string_to_long(field));
    return numbers;
}

/// A point of a polyline in metres; one that is not two numbers is the world's origin.
b2Vec2 edgePoint(const std::string& text, engine::Vec2 origin) {
    const std::vector<std::string> numbers = string_split(text, ",");
    if (numbers.size() != 2) return {0, 0};
    // The origin is added in points, before the division: "100,50" in a world that starts at (20,
    // 150) becomes (120, 200) over the ratio.
    return {(float(string_to_long(numbers[0])) + origin.x) / MiniGameScene::kPtmRatio,
            (float(string_to_long(numbers[1])) + origin.y) / MiniGameScene::kPtmRatio};
}

/// Starts the unit's looping idle and hands each movement that its armature completes to `ended`, while the unit
/// lives.
void idleUntilMovementsEnd(MiniGameSprite* unit,
                           std::function<void(MiniGameSprite*, const std::string& movement)> ended) {
    unit->play("idle", engine::ArmatureAnimation::kAsInData, 1);
    engine::ArmatureAnimation* animation = unit->getArmature() ? unit->getArmature()->getAnimation() : nullptr;
    // A unit without an armature reports no movement, so nothing that waits for one ever runs for
    // it.
    if (!animation) return;
    animation->setMovementEventCallFunc(
        [weak = engine::Weak<MiniGameSprite>(unit), ended = std::move(ended)](
            engine::Armature*, engine::MovementEvent event, const std::string& movement) {
            MiniGameSprite* moved = weak.get();
            // Start and loop events are dropped here; only a movement that has come to its end is
            // passed on.
            if (event == engine::MovementEvent::Complete && moved) ended(moved, movement);
        });
}

}  // namespace

// Gravity only chooses between a falling body and one that stays put. The lift is made kinematic
// by createStageUnit instead.
b2BodyType MiniGameScene::getBodyType(int32_t gravity) { return gravity != 0 ? b2_dynamicBody : b2_staticBody; }

// Box2D copies the shape, so callers may pass a local one. The filter lets every pair touch;
// whether a fixture blocks or only reports is settled by the sensor flag, which
// initBoyWithShapeType sets afterwards.
b2Fixture* MiniGameScene::CreateFixture(b2Body* body, const b2Shape& shape, float density, float friction,
                                        MiniGameSprite* unit) {
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = 0;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    // A raw pointer from which contact and ray code gets back to the unit, so the unit has to live
    // as long as its body.
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(unit);
    return body->CreateFixture(&fixture);
}

// Lays out the stage's area and decorations and sets worldRect. This has to come before any unit
// or stage line is made, since their coordinates count from that rectangle's corner.
void MiniGameScene::initBg() {
    const PizzleSelectConfig::Ptr row = stageRow();
    if (!row || !contentBg || !downDeco) return;
    const engine::Size screen = getContentSize();
    const bool fixedLayout = row->getReplaceLv() >= 1;
    contentBg->setContentSize(row->StageSize);
    contentBg->setAnchorPoint(engine::anchors::kBottomLeft);
    // The fixed layout changes only the height used for centring; the background, and so
    // worldRect, keeps the row's own size.
    const float height = fixedLayout ? kFixedStageHeight : row->StageSize.height;
    // Centres the stage between the menu bar and the top bar. On a screen 1136 high, with a top
    // bar room of 106 and a height of 640, 240 points are left over and the stage starts at 150 +
    // 120 = 270.
    contentBg->setPosition((screen.width - row->StageSize.width) / 2,
                           kStageBottom + (screen.height - kStageBottom - game::minigame::kTopBarRoom - height) / 2);
    // Read only after size, anchor and position are set, because the box is made from all three.
    worldRect = contentBg->getBoundingBox();
    contentBg->setVisible(true);

    // Made on the first call and reused by later ones, which only change its picture and place.
    if (!upDeco) {
        upDeco = engine::Sprite::create();
        addChild(upDeco, kUpDecoZOrder);
    }
    // When the frame is not in the cache, the sprite keeps the picture it had.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(row->getUpDecoBg() + ".png")) {
        upDeco->setSpriteFrame(frame);
    }
    upDeco->setAnchorPoint(engine::anchors::kMiddleBottom);
    upDeco->setPosition(screen.width / 2, worldRect.maxY());
    upDeco->setVisible(true);

    // Hangs from the world's bottom edge: with that edge at 270, its top lies at 284.
    downDeco->setAnchorPoint(engine::anchors::kMiddleTop);
    downDeco->setPosition(screen.width / 2, worldRect.minY() + kDownDecoOverlap);
    downDeco->setVisible(true);
    if (fixedLayout) downDeco->setLocalZOrder(kFrontDecoZOrder);

    // Entries look like "1;name;100;50": a kind, a name and a point counted from the world's lower
    // left corner. Entries with fewer than four fields are skipped.
    for (const std::string& entry : string_split(row->getBasicDeco(), "|")) {
        const std::vector<std::string> fields = string_split(entry, ";");
        if (fields.size() < 4) continue;
        const engine::Vec2 position(worldRect.minX() + float(string_to_long(fields[2])),
                                    worldRect.minY() + float(string_to_long(fields[3])));
        // Kind 1 is a picture filled in by the downloader, kind 2 an armature that plays at once;
        // any other kind adds nothing. Both are listed so that they can be found again later.
        if (fields[0] == "1") {
            engine::Sprite* picture = engine::Sprite::create();
            ImageDownloaderNode::downloadImage(picture, fields[1], fields[1]);
            picture->setPosition(position);
            addChild(picture);
            decoSprites.push_back(picture);
        } else if (fields[0] == "2") {
            ArmatureWidget* effect = ArmatureWidget::create(fields[1]);
            if (!effect) continue;
            effect->setPosition(position);
            addChild(effect);
            effect->play(fields[1]);
            effectNodes.push_back(effect);
        }
    }
    createWorldBorderBody();
}

// Closes the stage at the sides and adds the roof. The border has no bottom edge, so only the
// stage's own lines and walls hold a unit up.
void MiniGameScene::createWorldBorderBody() {
    const float left = worldRect.minX() / kPtmRatio, right = worldRect.maxX() / kPtmRatio;
    const float bottom = worldRect.minY() / kPtmRatio, top = worldRect.maxY() / kPtmRatio;
    b2BodyDef borderDef;
    b2Body* border = world->CreateBody(&borderDef);
    // The side edges carry no unit in their user data, so code that looks up a fixture's unit must
    // accept that there is none.
    for (auto [from, to] : {std::pair{b2Vec2(left, bottom), b2Vec2(left, top)}, {{right, bottom}, {right, top}}}) {
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        border->CreateFixture(&edge, 0);
    }

    MiniGameSprite* roof = MiniGameSprite::create();
    addChild(roof);
    roof->setAnchorPoint(engine::anchors::kBottomLeft);
    roof->setPTMRatio(kPtmRatio);
    b2BodyDef roofDef;
    b2Body* roofBody = world->CreateBody(&roofDef);
    b2PolygonShape box;
    // Half sizes: the roof is a flat strip 20 metres wide with no height.
    box.SetAsBox(kRoofHalfWidth, 0);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0;
    fixture.restitution = 0;
    fixture.density = 0;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(roof);
    roofBody->CreateFixture(&fixture);
    roof->setDataId("roof");
    roof->setB2Body(roofBody);
    roof->setContentSize(kRoofSize);
    // An extra reference besides the scene's own, because the fixture and the sprites list hold
    // plain pointers to the unit.
    roof->retain();
    roof->setLocalZOrder(kUnitZOrder);
    // The height counts from the world's bottom and ignores the stage's own height: with the
    // bottom at 270 the roof is placed at 590.03125. The body is attached before the position is
    // set, as in the other makers.
    roof->setPosition(worldRect.minX(), worldRect.minY() + kRoofRise + kRoofLift);
    sprites.push_back(roof);
}

// Gives a unit with a static body at the world's origin and no fixture. Since it is not moved, the
// caller can write the fixture's points directly in world coordinates.
MiniGameSprite* MiniGameScene::createStaticUnit(const std::string& kind) {
    b2BodyDef definition;
    b2Body* body = world->CreateBody(&definition);
    MiniGameSprite* unit = MiniGameSprite::create();
    unit->setPTMRatio(kPtmRatio);
    unit->setB2Body(body);
    unit->retain();
    unit->setDataId(kind);
    addChild(unit);
    sprites.push_back(unit);
    return unit;
}

// Reads polylines such as "0,0;100,0;100,80|200,0;300,0". Each pair of neighbouring points becomes
// a unit of its own, so the first line here gives two and the second one; a line of a single point
// gives none.
void MiniGameScene::parseEdgePoint(const std::string& baseCoord) {
    const engine::Vec2 origin = worldRect.origin;
    for (const std::string& line : string_split(baseCoord, "|")) {
        std::vector<b2Vec2> points;
        for (const std::string& point : string_split(line, ";")) points.push_back(edgePoint(point, origin));
        for (size_t i = 1; i < points.size(); ++i) {
            const b2Vec2 from = points[i - 1], to = points[i];
            const float dx = from.x - to.x, dy = from.y - to.y;
            // A slope of 45 degrees or more counts as wall. A step of 3 across and 4 up compares
            // 16 with 9 and is a wall; 4 across and 3 up is ground.
            const bool steep = from.x == to.x || dy * dy >= dx * dx;
            MiniGameSprite* unit = createStaticUnit(steep ? "wall" : "ground");
            b2EdgeShape edge;
            edge.SetTwoSided(from, to);
            b2FixtureDef fixture;
            fixture.shape = &edge;
            fixture.friction = kEdgeFriction;
            fixture.density = 0;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(unit);
            unit->getB2Body()->CreateFixture(&fixture);
            // Both ends are kept in metres, unlike the sprites' positions, which are in points.
            unit->setStartPos({from.x, from.y});
            unit->setEndPos({to.x, to.y});
        }
    }
}

// An entry is "x;y;unit id", with the point counted from the world's lower left corner. Entries
// that are too short or name an unknown unit are skipped without stopping the stage.
void MiniGameScene::createStageUnit(const std::string& entry) {
    const std::vector<std::string> fields = string_split(entry, ";");
    if (fields.size() < 3) return;
    const float x = float(string_to_long(fields[0])), y = float(string_to_long(fields[1]));
    const PizzleUnitConfig::Ptr row = PizzleUnitConfig::getPizzleUnitConfig(string_to_long(fields[2]));
    if (!row) return;
    const auto found = stageUnitCreators().find(row->getType());
    switch (found != stageUnitCreators().end() ? found->second : Creator::Plain) {
        case Creator::Player: createPlayer(row, x, y); return;
        case Creator::EndPoint: createEndPoint(row, x, y); return;
        case Creator::Rock: createGravityObject(row, x, y); return;
        case Creator::Monster: createMonster(row, x, y); return;
        case Creator::Wall: createWallObject(row, x, y); return;
        case Creator::Plain: break;
    }
    // A kinematic body moves only by the velocity it is given; neither gravity nor the weight of
    // what stands on it shifts the lift.
    const b2BodyType bodyType = row->getType() == kLift ? b2_kinematicBody : getBodyType(row->getGravity());
    MiniGameSprite* unit = createGameSprite(row, {x, y}, bodyType, plainUnitKind(row->getType()));
    if (!unit) return;
    switch (row->getType()) {
        case kBow:
            unit->play("idle", engine::ArmatureAnimation::kAsInData, engine::ArmatureAnimation::kAsInData);
            break;
        // The rope's row names its hook by the switch id, and its first action parameter is the
        // hook's direction, 0 if absent. The hook is made now, hidden, and removerRope later finds
        // it by the same id.
        case kRope: {
            const std::vector<int32_t> parameters = fieldNumbers(row->getActionParam());
            createRope(row->getSwitchId(), parameters.empty() ? 0 : parameters[0]);
            break;
        }
        // One pointer each for fire and water: if a stage lists several, the last one is kept.
        case kFire: fireSprite = unit; break;
        case kWater: waterSprite = unit; break;
        default: break;
    }
}

// The common maker behind all units except walls, stage lines and the roof. The order counts: the
// shape sets the unit's shape centre, the position uses that centre, and the type parameters need
// the body in its final place. Returns null for a missing row, which its callers rely on.
MiniGameSprite* MiniGameScene::createGameSprite(const PizzleUnitConfig::Ptr& config, engine::Vec2 position,
                                                b2BodyType type, const std::string& kind) {
    if (!config) return nullptr;
    const std::vector<int32_t> size = fieldNumbers(config->getShapeParam());
    // Only a list of exactly two numbers counts as a size. A circle, with one, gets 0 and is
    // therefore placed by its centre, while a box is placed by its lower left corner.
    const int32_t width = size.size() == 2 ? size[0] : 0, height = size.size() == 2 ? size[1] : 0;
    const int32_t unitType = config->getType();
    MiniGameSprite* unit = unitType == kSpring ? SpringSprite::create() : MiniGameSprite::create();
    if (!unit) return nullptr;

    b2BodyDef definition;
    definition.type = type;
    definition.position.Set(0, 0);
    definition.angle = 0;
    definition.allowSleep = true;
    definition.awake = true;
    definition.enabled = true;
    definition.fixedRotation = isOneOf(unitType, {kEndPoint, kRope, kWoodBox, kBow, kWater}) || kind == "lift";
    // Box2D sweeps bullet bodies against other moving bodies too, so these do not pass through one
    // another at speed.
    definition.bullet = isOneOf(unitType, {kRock, kSensorUnit, kWoodBox});
    // Bodies with scale 0 hang where they are put, even if they are dynamic.
    definition.gravityScale =
        isOneOf(unitType, {kSensorUnit, kMirror}) || kind == "anchorAndRope" || kind == "lift" ? 0 : 1;
    b2Body* body = world->CreateBody(&definition);
    initBoyWithShapeType(body, config, unit);

    addChild(unit);
    unit->setB2Body(body);
    unit->initWithConfig(config, kPtmRatio);
    unit->retain();
    unit->setLocalZOrder(kUnitZOrder);
    const engine::Vec2 centre = unitType == kWater ? engine::Vec2() : unit->getShapeCenter();
    // Turns the entry's corner into a centre: a box of "80;60" at (100, 50) lands at (140, 80)
    // from the world's corner, plus its shape centre. half() cuts to whole points, so a width of
    // 81 also adds 40.
    unit->setPosition(centre.x + worldRect.minX() + position.x + half(width),
                      centre.y + worldRect.minY() + position.y + half(height));
    if (unitType == kCollideKey) {
        // Taken after the position is set; the index is the unit's x in whole points, so 350.5
        // gives 350.
        unit->setDataIndex(static_cast<int64_t>(unit->getPositionX()));
        unit->setLocalZOrder(kFrontUnitZOrder);
    } else if (unitType == kEndPoint) {
        unit->setLocalZOrder(kFrontUnitZOrder);
    }
    unit->setDataId(kind);
    // The unit's own name carries its state; its touch area is named for the hand: its kind and its unit id.
    if (engine::Node* area = unit->getChildByTag(MiniGameSprite::kTouchAreaTag))
        area->setName(kind + "_" + std::to_string(config->getId()));
    // Click 3 acts as soon as the unit is made. A light key is left out because its action waits
    // for a ray: lightKey calls doAction once the "fire" movement has ended.
    if (config->getClick() == 3 && unitType != kLightKey) unit->doAction();
    if (config->getClick() == 1) clickSprites.push_back(unit);
    if (config->getClick() == 2) holdSprites.push_back(unit);
    // Comes after setPosition because the balance rail's pin is placed from the body's position.
    initSpriteWithTypeParams(unit, config->getTypeParams());
    sprites.push_back(unit);
    return unit;
}

// Shape codes: 1 is a box, or a triangle for water, 2 a circle, 3 an edge and 5 a pentagon. An
// unknown code or too few numbers leave the body without a fixture, so it touches nothing.
void MiniGameScene::initBoyWithShapeType(b2Body* body, const PizzleUnitConfig::Ptr& config, MiniGameSprite* unit) {
    if (!body || !config) return;
    const std::vector<int32_t> p = fieldNumbers(config->getShapeParam());
    const int32_t type = config->getType();
    const float density = fixtureDensity(type), friction = fixtureFriction(type);
    const auto metres = [](float points) { return points / kPtmRatio; };
    b2Fixture* fixture = nullptr;
    switch (config->getShape()) {
        case 1: {
            if (p.size() < 2) break;
            b2PolygonShape box;
            // Here the type parameters shift the shape away from the body's origin. With "30;0"
            // the box moves 30 to the left and the unit's centre 30 to the right, so the box stays
            // where the entry puts it while the body's origin lies 30 points to its right.
            if (config->getActionType() == 3 || type == kDecoration) {
                const std::vector<int32_t> offset = fieldNumbers(config->getTypeParams());
                const float tx = offset.size() >= 2 ? float(offset[0]) : 0;
                const float ty = offset.size() >= 2 ? float(offset[1]) : 0;
                box.SetAsBox(metres(half(p[0])), metres(half(p[1])), {metres(-tx), metres(-ty)}, 0);
                unit->setShapeCenter(tx, ty);
            } else if (type == kWater) {
                // A triangle standing on its point, its upper corners drawn in by 2 points.
                // "40;30" gives (-18, 15), (18, 15) and (0, -15).
                const std::array<b2Vec2, 3> corners{b2Vec2(metres(half(4 - p[0])), metres(half(p[1]))),
                                                    b2Vec2(metres(half(p[0] - 4)), metres(half(p[1]))),
                                                    b2Vec2(0, metres(-half(p[1])))};
                box.Set(corners.data(), int32(corners.size()));
            } else {
                box.SetAsBox(metres(half(p[0])), metres(half(p[1])));
            }
            // The full size in points, which playEffects halves to find the unit's foot.
            unit->setBodyWH(engine::Size(float(p[0]), float(p[1])));
            fixture = CreateFixture(body, box, density, friction, unit);
            break;
        }
        case 2: {
            if (p.empty()) break;
            b2CircleShape circle;
            // The single number is a diameter: 50 makes a radius of 25 points.
            circle.m_radius = metres(half(p[0]));
            unit->setBodyWH(engine::Size(float(p[0]), float(p[0])));
            fixture = CreateFixture(body, circle, density, friction, unit);
            break;
        }
        case 3: {
            if (p.size() < 4) break;
            b2EdgeShape edge;
            // Both ends are relative to the body. No body size is recorded for an edge.
            edge.SetTwoSided({metres(float(p[0])), metres(float(p[1]))}, {metres(float(p[2])), metres(float(p[3]))});
            fixture = CreateFixture(body, edge, density, friction, unit);
            break;
        }
        case 5: {
            if (p.size() < 2) break;
            const float w = half(p[0]), h = half(p[1]);
            // A box whose underside comes to a shallow point: "60;100" has sides from 50 down to
            // -48 and its tip at (0, -50). The corners are not in order round the shape, which is
            // fine because Box2D builds the convex hull itself.
            const std::array<b2Vec2, 5> corners{b2Vec2(metres(-w), metres(2 - h)), b2Vec2(metres(-w), metres(h)),
                                                b2Vec2(metres(w), metres(h)), b2Vec2(0, metres(-h)),
                                                b2Vec2(metres(w), metres(2 - h))};
            b2PolygonShape pentagon;
            pentagon.Set(corners.data(), int32(corners.size()));
            unit->setBodyWH(engine::Size(float(p[0]), float(p[1])));
            fixture = CreateFixture(body, pentagon, density, friction, unit);
            break;
        }
        default: break;
    }
    if (!fixture) return;
    if (type == kWater) fixture->SetSensor(false);
    if (type == kSensorUnit) fixture->SetSensor(true);
    // Comes last and so overrides the water's line above. Mind the sense: a row whose getThrough
    // is zero gets a sensor, which reports contacts but lets bodies pass.
    if (!config->getThrough()) fixture->SetSensor(true);
}

// Makes a static wall with its own code instead of createGameSprite; the size comes from the
// sprite after initWithConfig, not from the row's shape parameter.
MiniGameSprite* MiniGameScene::createWallObject(const PizzleUnitConfig::Ptr& config, float x, float y) {
    if (!config) return nullptr;
    MiniGameSprite* unit = MiniGameSprite::create();
    if (!unit) return nullptr;
    unit->initWithConfig(config, kPtmRatio);
    unit->retain();
    const engine::Size size = unit->getContentSize();
    const float w = size.width, h = size.height;
    b2BodyDef definition;
    b2Body* body = world->CreateBody(&definition);
    const auto metres = [](float points) { return points / kPtmRatio; };
    b2PolygonShape shape;
    if (config->getId() == kWallRisingRight || config->getId() == kWallFallingRight) {
        const bool rising = config->getId() == kWallRisingRight;
        // Both triangles have the right angle at the bottom, on the right for the rising slope and
        // on the left for the falling one.
        const std::array<b2Vec2, 3> corners{
            b2Vec2(metres(-w / 2), metres(-h / 2)),
            rising ? b2Vec2(metres(w / 2), metres(-h / 2)) : b2Vec2(metres(-w / 2), metres(h / 2)),
            rising ? b2Vec2(metres(w / 2), metres(h / 2)) : b2Vec2(metres(w / 2), metres(-h / 2))};
        shape.Set(corners.data(), int32(corners.size()));
    } else {
        shape.SetAsBox(metres(w / 2), metres(h / 2));
    }
    CreateFixture(body, shape, 0, kWallFriction, unit);
    // The kind is "ground" although the type is a wall; "wall" is given only to steep stage lines.
    unit->setDataId("ground");
    unit->setPTMRatio(kPtmRatio);
    unit->setB2Body(body);
    // The entry gives the lower left corner, so half the size is added. These halves are exact,
    // unlike those of half().
    unit->setPosition(worldRect.minX() + x + w / 2, worldRect.minY() + y + h / 2);
    unit->setOpacity(kWallOpacity);
    addChild(unit);
    sprites.push_back(unit);
    return unit;
}

MiniGameSprite* MiniGameScene::createPlayer(const PizzleUnitConfig::Ptr& config, float x, float y) {
    MiniGameSprite* unit = createGameSprite(config, {x, y}, getBodyType(config ? config->getGravity() : 0), "boy");
    // Set even when the unit could not be made, so that player never keeps pointing at an earlier
    // one.
    player = unit;
    if (!unit) return nullptr;
    unit->setLocalZOrder(kFrontUnitZOrder);
    if (b2Body* body = unit->getB2Body()) {
        // The player starts without gravity whatever its row says; removerRope is one place that
        // sets the scale to 1.
        body->SetGravityScale(0);
        body->SetFixedRotation(true);
    }
    // The end of a movement drives the player on. After "squat", which squatUp plays on landing,
    // the speed from the row's first action parameter comes back and the walk resumes, unless the
    // game is over or the player is dead.
    idleUntilMovementsEnd(unit, [this](MiniGameSprite* boy, const std::string& movement) {
        if (movement.find("squat") != std::string::npos) {
            const std::vector<int32_t> parameters =
                boy->getConfig() ? fieldNumbers(boy->getConfig()->getActionParam()) : std::vector<int32_t>{};
            boy->setSpeed(float(parameters.empty() ? 0 : parameters[0]));
            startMove(boy, nullptr);
        } else if (movement.find("dead") != std::string::npos) {
            // The body is queued and not destroyed here. The death set off by setDeath marks the
            // game as over only now, when its animation has ended, whereas setVictory marks it at
            // once.
            if (b2Body* body = boy->getB2Body()) bodiesToDestroy.push_back(body);
            gameOver = true;
        }
    });
    return unit;
}

MiniGameSprite* MiniGameScene::createEndPoint(const PizzleUnitConfig::Ptr& config, float x, float y) {
    return createGameSprite(config, {x, y}, getBodyType(config ? config->getGravity() : 0), "end");
}

MiniGameSprite* MiniGameScene::createGravityObject(const PizzleUnitConfig::Ptr& config, float x, float y) {
    return createGameSprite(config, {x, y}, getBodyType(config ? config->getGravity() : 0), "rock");
}

MiniGameSprite* MiniGameScene::createMonster(const PizzleUnitConfig::Ptr& config, float x, float y) {
    MiniGameSprite* unit = createGameSprite(config, {x, y}, getBodyType(config ? config->getGravity() : 0), "monster");
    if (!unit) return nullptr;
    if (b2Body* body = unit->getB2Body()) {
        // createGameSprite does not list monsters among the units that cannot turn, so the
        // rotation is locked here.
        body->SetFixedRotation(true);
        body->SetLinearVelocity({0, 0});
    }
    // A finished attack returns the monster to its idle loop. A finished death queues the body and
    // hides the sprite, but unlike the player's does not end the game.
    idleUntilMovementsEnd(unit, [this](MiniGameSprite* monster, const std::string& movement) {
        if (movement.find("attack") != std::string::npos) {
            monster->play("idle", engine::ArmatureAnimation::kAsInData, 1);
        } else if (movement.find("dead") != std::string::npos) {
            if (b2Body* body = monster->getB2Body()) bodiesToDestroy.push_back(body);
            monster->setVisible(false);
        }
    });
    return unit;
}

// Makes the hook that belongs to a rope, at the world's corner, out of sight and with its body
// disabled, so it touches nothing until it is enabled. A repeated id is only logged, and a second
// hook is still made.
void MiniGameScene::createRope(int32_t unitId, int32_t direction) {
    if (getSpriteById(unitId)) engine::log("createRope Duplicate ID");
    const PizzleUnitConfig::Ptr row = PizzleUnitConfig::getPizzleUnitConfig(unitId);
    if (!row) return;
    MiniGameSprite* rope = createGameSprite(row, {0, 0}, b2_dynamicBody, "anchorAndRope");
    if (!rope) return;
    rope->setRotation(getAngleDiffWithDirection(8, direction));
    rope->setVisible(false);
    if (b2Body* body = rope->getB2Body()) {
        body->SetLinearVelocity(kRopeVelocity);
        body->SetEnabled(false);
    }
}

void MiniGameScene::bulletFire(int32_t unitId, int32_t direction) {
    engine::log("bulletFireAction bulletFire");
    createBullet(PizzleUnitConfig::getPizzleUnitConfig(unitId), direction);
}

MiniGameSprite* MiniGameScene::createBullet(const PizzleUnitConfig::Ptr& config, int32_t direction) {
    engine::log("bulletFireAciton createBullet");
    // Starts at rest 500 points below the world's lower left corner, outside the stage. The body
    // is dynamic whatever gravity the row gives. An unknown unit id arrives as a null row and ends
    // in the test below.
    MiniGameSprite* bullet = createGameSprite(config, {0, -500}, b2_dynamicBody, "bullet");
    if (!bullet) return nullptr;
    // Directions 2 and 8 have fixed turns; the others are measured from 6, so a bullet for 6 is
    // the reference.
    const float turn = direction == 2 ? 270 : direction == 8 ? 90 : getAngleDiffWithDirection(6, direction);
    bullet->setRotation(turn);
    if (b2Body* body = bullet->getB2Body()) body->SetLinearVelocity({0, 0});
    bullet->setVisible(true);
    return bullet;
}

// Reads the type parameters of the two unit types that use them here. For a balance rail they are
// the pivot's x and y from the rail's centre, then optionally the lower and upper angle in
// degrees.
void MiniGameScene::initSpriteWithTypeParams(MiniGameSprite* unit, const std::string& typeParams) {
    if (!unit || typeParams.empty()) return;
    const std::vector<int32_t> fields = fieldNumbers(typeParams);
    if (unit->getType() == kBalanceRail && fields.size() >= 2) {
        b2Body* rail = unit->getB2Body();
        if (!rail) return;
        rail->SetAngularDamping(kRailDamping);
        const b2Vec2 anchor(float(fields[0]) / kPtmRatio, float(fields[1]) / kPtmRatio);
        b2BodyDef anchorDef;
        // The offset is added without turning it, which holds because the rail's body is made at
        // angle 0.
        anchorDef.position = rail->GetPosition() + anchor;
        b2Body* pin = world->CreateBody(&anchorDef);
        b2PolygonShape box;
        box.SetAsBox(kRailAnchorHalf, kRailAnchorHalf);
        pin->CreateFixture(&box, 0);
        b2RevoluteJointDef joint;
        joint.bodyA = rail;
        joint.bodyB = pin;
        joint.localAnchorA = anchor;
        joint.localAnchorB.Set(0, 0);
        // The pin's small box sits inside the rail, so without this the two would push each other
        // apart.
        joint.collideConnected = false;
        joint.enableLimit = true;
        // Box2D measures the joint's angle as body B against body A, here the pin against the
        // rail, so the rail's own turn has the opposite sign. Limits of -10 and 40 let the rail
        // turn from -40 to 10 degrees. Without four fields it may swing 90 degrees either way.
        joint.lowerAngle = fields.size() >= 4 ? float(fields[2]) * kRadiansPerDegree : -b2_pi / 2;
        joint.upperAngle = fields.size() >= 4 ? float(fields[3]) * kRadiansPerDegree : b2_pi / 2;
        joint.enableMotor = false;
        world->CreateJoint(&joint);
        // Hands the pin to the unit, because no other pointer to it is kept here.
        unit->addExtraBody(pin);
    } else if (unit->getType() == kSensorUnit && !fields.empty()) {
        // The numbers themselves are not used: any non-empty list gives the same speed.
        unit->setSpeed(kSensorUnitSpeed);
    }
}
