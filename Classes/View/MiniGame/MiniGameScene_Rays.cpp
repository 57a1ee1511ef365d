#include <algorithm>
#include <cmath>

#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/PuzzleDebugDraw.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Core/Log.h"

namespace {

/// A light key's name while it is lit.
constexpr char kLitKeyName[] = "doing";
/// The light key's "fire" plays at this speed: 200 frames' worth in the time of 123.
constexpr float kLightKeyFireSpeed = 1.6260163f;
/// How far a reflected ray reaches, in points.
constexpr float kReflectedRayLength = 1000;

float rayRadians(int32_t degrees) { return float(degrees) * b2_pi / 180; }

}  // namespace

void MiniGameScene::drawReflectedRay(b2Vec2 start, b2Vec2 end, int32_t angle) {
    if (!world) return;
    RayCastClosestCallback closest;
    world->RayCast(&closest, start, end);
    if (!closest.hit) {
        raySegments.emplace(start, end);
        rayPoints.push_back(start);
        return;
    }
    const b2Vec2 hitPoint = start + closest.fraction * (end - start);
    if (debugDraw) debugDraw->DrawSegment(start, hitPoint, b2Color(1, 0, 0));

    MiniGameSprite* unit = RayCastClosestCallback::unitOf(closest.fixture);
    const bool isMirror = unit && unit->getDataId() == "mirror";
    std::map<int32_t, b2Vec2> reflections;
    if (isMirror) {
        engine::log("cs====> meet mirror angle=%f", unit->getB2Body() ? unit->getB2Body()->GetAngle() : 0.f);
        // A mirror that this pass has reflected from already ends the beam, as does the bound on reflections:
        // mirrors that face each other would otherwise send it to and fro for ever.
        const bool seen = std::find(mirrorsHit.begin(), mirrorsHit.end(), unit) != mirrorsHit.end();
        if (!seen && mirrorsHit.size() < kMaxReflections) {
            reflections = calcReflectEndPoint(unit, angle);
            if (!reflections.empty()) mirrorsHit.push_back(unit);
        }
    }

    raySegments.emplace(hitPoint, start);
    const bool known = std::any_of(rayPoints.begin(), rayPoints.end(),
                                   [&](const b2Vec2& point) { return point.x == hitPoint.x && point.y == hitPoint.y; });
    if (!known) rayPoints.push_back(hitPoint);

    const float fraction = std::min(closest.fraction, 1.f);
    if (unit && unit->getDataId() == "lightKey") {
        lightKeysHit.push_back(unit);
        if (unit->getName() != kLitKeyName) lightKey(unit);
        return;
    }
    if (!isMirror || fraction == 1 || fraction == 0) return;
    for (const auto& [outgoing, farEnd] : reflections) {
        // The reflected ray leaves from the mirror's centre.
        const engine::Vec2 at = unit->getPosition();
        const b2Vec2 centre(at.x / kPtmRatio, at.y / kPtmRatio);
        beamJoins.emplace(hitPoint, centre);
        drawReflectedRay(centre, farEnd, outgoing);
    }
}

void MiniGameScene::lightKey(MiniGameSprite* key) {
    key->setName(kLitKeyName);
    ArmatureWidget* armature = key->getArmature();
    if (armature && armature->getAnimation()) armature->getAnimation()->setSpeedScale(kLightKeyFireSpeed);
    key->play("fire", -1, 0);
    if (!armature || !armature->getAnimation()) return;
    armature->getAnimation()->setMovementEventCallFunc(
        [key](engine::Armature*, engine::MovementEvent event, const std::string&) {
            if (event == engine::MovementEvent::Complete) key->doAction();
        });
}

std::map<int32_t, b2Vec2> MiniGameScene::calcReflectEndPoint(MiniGameSprite* mirror, int32_t angle) {
    if (!mirror) return {};
    const int32_t rotation = mirror->getRotationAngle();
    // m is the way the reflecting side faces and i the way the light comes from, on the same circle.
    int32_t facing = rotation;
    int32_t incoming = angle;
    if (rotation >= 180) {
        facing = rotation - 180;
    } else if (angle == 0) {
        incoming = 180;
    } else if (angle == 180) {
        incoming = 0;
    } else if (angle >= 360) {
        incoming = angle - 360;
    } else {
        incoming = 360 - angle;
    }
    const bool faces = facing - 90 >= 0
                           ? facing - 90 < incoming && incoming < facing + 90
                           : (facing + 270 < incoming && incoming < 360) || (0 <= incoming && incoming < facing + 90);
    if (!faces) return {};

    int32_t outgoing = angle >= 180 ? 2 * rotation - angle + 180 : 2 * rotation - angle - 180;
    if (outgoing >= 360) {
        outgoing -= 360;
    } else if (outgoing < 0) {
        outgoing += 360;
    }
    const engine::Vec2 at = mirror->getPosition();
    const float radians = rayRadians(outgoing);
    const b2Vec2 farEnd((at.x + kReflectedRayLength * std::sin(radians)) / kPtmRatio,
                        (at.y + kReflectedRayLength * std::cos(radians)) / kPtmRatio);
    return {{outgoing, farEnd}};
}
