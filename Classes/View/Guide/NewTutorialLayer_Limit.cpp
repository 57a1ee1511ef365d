/*
 * Finds where the current step's target lies on the screen and draws the highlight over it: a hole
 * in the shade, a frame, an arrow and a pointer. showLimit picks the search by the step's area
 * type; each search gives up quietly when the target is covered or not ready, and a later call can
 * succeed. The holes are set in pixels, while the frame, the arrow and the target's centre are in
 * layer points, with pixelRatio_ leading from points to pixels. Within a search the circle hole
 * comes before the rectangular one, and finishHighlight comes last because it needs the finished
 * target frame. The handlers at the end show idle hints, only while no step is current.
 */
#include <initializer_list>
#include <map>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/IdleGuideWindow.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/NineSlice.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// With kind 6 this becomes map_resource_06.png.
constexpr const char* kWorldResourceFrame = "map_resource_%02d.png";
constexpr int32_t kWorldResourceKind = 6;
constexpr const char* kWorldResourceTarget = "resources_farm";
// In points; showCircleHole multiplies it by the pixel ratio.
constexpr float kDefaultCircleRadius = 50;
constexpr float kFrameGrowth = 1.2f;

/// Where the arrow sits for each direction: the anchor on the arrow and the side of the target it points at.
struct ArrowPlace {
    const char* movement;
    Vec2 anchor;
    Vec2 side;  // in halves of the target's width and height, from its centre
};
// A step's arrow direction is the place in this table counted from 1, so the order is part of the
// config's format. Direction 1 puts the arrow's top on the target's lower edge: it sits below the
// target and points up.
constexpr ArrowPlace kArrowPlaces[] = {
    {"up", {0.5f, 1}, {0, -1}},
    {"down", {0.5f, 0}, {0, 1}},
    {"left", {0, 0.5f}, {1, 0}},
    {"right", {1, 0.5f}, {-1, 0}},
};

/// The target's rectangle grown by the zoom of the step, or by a fifth around its centre without one.
Rect zoomedAround(Vec2 centre, Size size, const std::vector<float>& zoom) {
    // A target of 100 by 50 around (200, 100) without a zoom becomes 120 by 60 with its corner at
    // (140, 70). One lone zoom value counts as none.
    const float sx = zoom.size() >= 2 ? zoom[0] : kFrameGrowth;
    const float sy = zoom.size() >= 2 ? zoom[1] : kFrameGrowth;
    return {centre.x - size.width * sx / 2, centre.y - size.height * sy / 2, size.width * sx, size.height * sy};
}

/// The step's button, and the screen of the chain that holds it, itself or in a screen of its own.
std::pair<engine::Widget*, TouchChainNode*> guideButtonIn(const TouchChainOwner& chain) {
    // Searches depth first, and the first button found wins. For a button in a nested screen the
    // pair still names the outer screen, the one directly in the given chain, so callers judge
    // covering and drawing order by that screen's priority.
    for (TouchChainNode* screen : chain.getTouchChainNodes()) {
        int32_t index = 0;
        if (engine::Widget* button = screen->getUIButton(&index)) return {button, screen};
        if (const auto* owner = dynamic_cast<const TouchChainOwner*>(screen)) {
            if (engine::Widget* button = guideButtonIn(*owner).first) return {button, screen};
        }
    }
    return {};
}

}  // namespace

Rect NewTutorialLayer::getTargetFrame() const { return targetFrame_; }

bool NewTutorialLayer::isButtonCovered(MainScene& scene) {
    const auto [button, screen] = guideButtonIn(scene);
    // No button found is not the same as covered: the caller decides by the position it was given.
    if (!button || !screen) return false;
    if (button->isVisibleInTree() && screen->isTouchChainEnabled()) return false;
    // A button of a map or of the main menus, which the full-screen screens hide: a forced step closes them, and the
    // button comes back. A button of a screen that another covers waits for the player.
    const int32_t number = screen->getTouchChainPriority();
    const bool underScreens = number < MainScene::kFirstUILayerNumber || number == MainScene::kMenuLayerNumber ||
                              number == MainScene::kMenuBottomLayerNumber;
    if (current_->isForce() && underScreens && scene.hasUILayers()) scene.closeUILayers();
    // The answer is true even when the screens were just closed; the highlight is left to a later
    // call, which finds the button visible.
    return true;
}

void NewTutorialLayer::showLimit() {
    if (!current_) return;
    // Done on each call, before anything is drawn, so that the drawing order follows the present
    // step's screen and not the last one's.
    if (MainScene* scene = getMainScene()) raisePointers(*scene);
    switch (current_->getTypeArea()) {
        case 0: return showUILimit();
        case 1: return showCityLimit();
        case 2: return showWorldLimit();
        case 3: return showViewAreaLimit();
        default: return;
    }
}

/// Screen buttons and view areas: the touch chain knows where the step's button lies.
void NewTutorialLayer::placeTarget(Rect target, bool viewArea) {
    const float x = target.origin.x;
    const float y = target.origin.y;
    const float w = target.size.width;
    const float h = target.size.height;
    targetShown_ = true;
    targetCenter_ = {x + w / 2, y + h / 2};
    const std::vector<float> zoom = getFloatVectorFromRegex(current_->getZoomArea());
    Rect frame;
    // Each branch keeps the target's centre. With x 100, width 40 and a zoom of 1.5 the frame runs
    // from 90 to 150, still around 120. A view area without a zoom is framed exactly as it is.
    if (zoom.size() >= 2) {
        frame = {x + w / 2 * (1 - zoom[0]), y + h / 2 * (1 - zoom[1]), w * zoom[0], h * zoom[1]};
    } else if (viewArea) {
        frame = target;
    } else {
        // The 0.1 is half of what kFrameGrowth adds; changing one without the other would push the
        // frame off the target's centre.
        frame = {x - 0.1f * w, y - 0.1f * h, kFrameGrowth * w, kFrameGrowth * h};
    }
    targetFrame_ = frame;
}

void NewTutorialLayer::showUILimit() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    Vec2 position(-1, -1);
    Size size(-1, -1);
    int32_t alignment = 0;
    scene->getChildUIButtonInfo(&position, &size, &alignment);
    // The values of -1 set above are still there when the scene found no button. The size counts
    // as missing only when both sides are -1.
    if (position == Vec2(-1, -1) || (size.width == -1 && size.height == -1)) return;
    // Checked before placeTarget, which sets targetShown_, so a covered button does not pass for a
    // shown one.
    if (isButtonCovered(*scene)) return;
    const bool viewArea = current_->isViewAreaLimit();
    placeTarget({position, size}, viewArea);
    const float r = pixelRatio_;
    const Size visible = getContentSize();
    // Alignment 1 measures from the top edge, the others from the bottom. With a frame 1000 high,
    // a ratio of 2, a layer 480 high and y at 400, it gives 1000 - 2 * 80 = 840 instead of 800.
    // Both agree when the layer's height times the ratio fills the frame.
    const float bottom = alignment == 1 ? frameSize_.height - r * (visible.height - position.y) : r * position.y;
    const float cx = r * position.x + r * size.width / 2;
    const float cy = bottom + r * size.height / 2;
    showCircleHole(cx, cy);
    // Must follow showCircleHole, which hides the rectangular hole when it draws its own; this
    // call shows it again if the step has a zoom.
    showRectHole(r * size.width, r * size.height, cx, cy);
    if (!viewArea) showArrow(targetCenter_.x, targetCenter_.y, size.width, size.height);
    finishHighlight();
}

// The same search serves both kinds; showUILimit asks isViewAreaLimit itself and then leaves out
// the arrow and the default growth of the frame.
void NewTutorialLayer::showViewAreaLimit() { showUILimit(); }

bool NewTutorialLayer::isMapCovered(MainScene& scene, bool city) {
    // A world target only needs the screens gone; a city target also needs the scene to be in city
    // mode.
    if (!scene.hasUILayers() && (!city || scene.getSceneMode() == MainScene::kCityMode)) return false;
    // A forced step brings its map back: the screens over it close, and another map gives way to the city. Any other
    // step waits, and shows nothing over the screen, which the player closes when they like.
    if (current_->isForce()) {
        if (city) {
            scene.switchToCityMode();
        } else {
            scene.closeUILayers();
        }
    }
    // Still true in the call that brings the map back, so nothing is drawn until a later call
    // finds the map open.
    return true;
}

void NewTutorialLayer::showCityLimit() {
    MainScene* scene = getMainScene();
    if (!scene || isMapCovered(*scene, true)) return;
    // The area is read twice: as numbers for the kind and the ids, and as text for names such as
    // para1 or button_monster.
    const std::vector<int32_t> ints = getIntVectorFromRegex(current_->getArea());
    const std::vector<std::string> parts = getStringVectorFromRegex(current_->getArea());
    if (ints.empty() || parts.empty()) return;
    auto* village = dynamic_cast<VillageLayer*>(scene->getVillageLayer());
    // The target's place is an offset from the screen's centre, which changes while the city moves
    // or zooms; the highlight waits until it rests.
    if (!village || !village->isVisible() || village->isMoving() || village->isScaling()) return;
    targetShown_ = true;
    Vec2 position(-1, -1);
    Size size(-1, -1);
    // The city answers the target's centre as an offset from the screen's centre, by the kind of target.
    switch (ints[0]) {
        case 1: {
            if (ints.size() < 2) break;
            int32_t positionId = ints[1];
            // The first listed plot without a building is taken. With 1, 5, 8, where plot 5 is
            // built on and 8 is free, plot 8 is chosen; when all are built on, the first, 5,
            // stays.
            for (size_t n = 1; n < ints.size(); ++n) {
                const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(ints[n]);
                if (plot && !plot->hasBuilding()) {
                    positionId = ints[n];
                    break;
                }
            }
            village->getBuildingPositionInfo(position, size, positionId);
            break;
        }
        case 2: {
            if (ints.size() < 2) break;
            int32_t type = ints[1];
            // The quest noted by showTaskGuide supplies the type here; if it cannot be found, the
            // number from the area stays.
            if (current_->isGoTo() && parts.size() >= 2 && parts[1] == "para1") {
                if (const auto quest = QuestDetail::getQuestDetail(goToQuestId_)) {
                    type = std::atoi(quest->getPara1().c_str());
                }
            }
            // A building passed to showGuideById goes before the type. It is good for one look
            // only: it is cleared right after, and later calls use the type.
            village->getBuildingInfo(position, size, buildingItemId_ >= 1 ? buildingItemId_ : type);
            buildingItemId_ = 0;
            break;
        }
        case 7:
            if (ints.size() >= 2) village->getAnimationPositionInfo(position, size, ints[1]);
            break;
        case 8: {
            static const std::map<std::string, int32_t, std::less<>> kGuideAnimationKinds{
                {"button_monster", 1}, {"button_monster_stone", 2}, {"button_monster_catch", 0}};
            // An unknown or missing name leaves the position at -1, and the check after the switch
            // ends the call.
            const auto kind = parts.size() >= 2 ? kGuideAnimationKinds.find(parts[1]) : kGuideAnimationKinds.end();
            if (kind != kGuideAnimationKinds.end()) village->getCityGuideAnimationInfo(position, size, kind->second);
            break;
        }
        default: break;
    }
    // Every kind that found nothing, and every unknown kind, ends here without a highlight.
    if (position == Vec2(-1, -1)) return;
    showCityTarget(position, size);
}

void NewTutorialLayer::showCityTarget(Vec2 offset, Size size) {
    const Size visible = getContentSize();
    const float r = pixelRatio_;
    const std::vector<float> zoom = getFloatVectorFromRegex(current_->getZoomArea());
    // The third and fourth zoom values shift the holes and the frame, in pixels. The arrow and
    // targetCenter_ keep to the unshifted target.
    const float ox = zoom.size() >= 4 ? zoom[2] : 0;
    const float oy = zoom.size() >= 4 ? zoom[3] : 0;
    targetCenter_ = {offset.x + visible.width / 2, offset.y + visible.height / 2};
    const float cx = r * offset.x + frameSize_.width / 2 + ox;
    const float cy = r * offset.y + frameSize_.height / 2 + oy;
    showCircleHole(cx, cy);
    showRectHole(r * size.width, r * size.height, cx, cy);
    // Turns the pixel centre back into layer points for the frame. With a layer 640 wide, a frame
    // of 1280, a ratio of 2 and an offset of 100, cx is 840 and comes back as 420, the same as
    // targetCenter_ when there is no shift.
    const Vec2 centre(cx * visible.width / frameSize_.width, cy * visible.height / frameSize_.height);
    targetFrame_ = zoomedAround(centre, size, zoom);
    showArrow(targetCenter_.x, targetCenter_.y, size.width, size.height);
    finishHighlight();
}

void NewTutorialLayer::showWorldLimit() {
    MainScene* scene = getMainScene();
    if (!scene || scene->getSceneMode() == MainScene::kCityMode || isMapCovered(*scene, false)) return;
    const std::vector<std::string> parts = getStringVectorFromRegex(current_->getArea());
    // Only one kind of world target is handled, a resource tile named resources_farm; any other
    // area is left without a highlight.
    if (parts.size() < 2 || std::atoi(parts[0].c_str()) != kWorldResourceKind || parts[1] != kWorldResourceTarget)
        return;
    auto* map = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer());
    if (!map) return;
    // The tile's picture is scaled like the map's background, so that the highlight fits the tile
    // at the present zoom.
    const float scale = map->getBackgroundLayer() ? map->getBackgroundLayer()->getRealScale() : 1;
    targetShown_ = true;
    char frameName[32];
    std::snprintf(frameName, sizeof frameName, kWorldResourceFrame, kWorldResourceKind);
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    const Size tile = frame ? frame->getOriginalSize() : Size();
    const Size size(tile.width * scale, tile.height * scale);
    const Size visible = getContentSize();
    const float r = pixelRatio_;
    // The target is taken to be in the middle of the screen; nothing here looks for the tile on
    // the map, so the map has to be centred on it beforehand.
    targetCenter_ = {visible.width / 2, visible.height / 2};
    showCircleHole(frameSize_.width / 2, frameSize_.height / 2);
    showRectHole(r * size.width, r * size.height, frameSize_.width / 2, frameSize_.height / 2);
    targetFrame_ = zoomedAround(targetCenter_, size, getFloatVectorFromRegex(current_->getZoomArea()));
    showArrow(targetCenter_.x, targetCenter_.y, size.width, size.height);
    finishHighlight();
}

void NewTutorialLayer::raisePointers(MainScene& scene) {
    // A window that is drawn over the shade would hide the frame and the arrow that point into it: they are drawn as
    // it is, and after it.
    const TouchChainNode* screen = guideButtonIn(scene).second;
    const bool overWindows = screen && screen->getTouchChainPriority() >= screenTag(ScreenId::CommonPopupLayer);
    for (engine::Node* node : std::initializer_list<engine::Node*>{frame_, arrow_, pointer_}) {
        if (!node) continue;
        // The other case matters as well: the nodes are reused from step to step, and without the
        // reset to 0 they would stay above the windows after a step that pointed into one.
        node->setGlobalZOrder(overWindows ? static_cast<float>(MainScene::kGuideLayerNumber) : 0);
        node->setHoldsTreeZOrder(overWindows);
    }
}

void NewTutorialLayer::finishHighlight() {
    showRectParticle(targetFrame_);
    // The auto-click point counts y from the top, the frame from the bottom. In a layer 720 high,
    // a frame from y 100 with a height of 60 has its middle at 130, which becomes 590.
    autoClickPoint_ = {targetFrame_.origin.x + targetFrame_.size.width / 2,
                       getContentSize().height - (targetFrame_.origin.y + targetFrame_.size.height / 2)};
}

void NewTutorialLayer::showCircleHole(float cx, float cy) {
    if (!current_ || !current_->isShade() || !circleHole_) return;
    if (masking_) masking_->setVisible(false);
    const std::vector<int32_t> circle = getIntVectorFromRegex(current_->getCircle());
    if (circle.size() < 3) return;
    const float r = pixelRatio_;
    // Exactly three numbers give a radius and an offset of its own; a longer list falls back to
    // the default radius with no offset, and a shorter one has already ended the call.
    const bool own = circle.size() == 3;
    const float radius = own ? static_cast<float>(circle[0]) : kDefaultCircleRadius;
    const float dx = own ? static_cast<float>(circle[1]) : 0;
    const float dy = own ? static_cast<float>(circle[2]) : 0;
    // The cast cuts towards zero. With 80, 10, -5 and a ratio of 1.5 the radius is 120 and the
    // shift 15 and -7, not -8.
    const auto whole = [r](float points) { return static_cast<float>(static_cast<int32_t>(points * r)); };
    if (rectHole_) rectHole_->setVisible(false);
    circleCentre_ = {cx + whole(dx), cy + whole(dy)};
    circleRadius_ = whole(radius);
    circleHole_->setParams(circleCentre_, circleRadius_);
    circleHole_->setFactor(current_->getShade());
    circleHole_->setVisible(true);
    stamp(circleHole_);
    const std::vector<int32_t> ani = getIntVectorFromRegex(current_->getAniCircle());
    if (ani.size() < 2 || !pointer_) return;
    stamp(pointer_);
    pointer_->setVisible(true);
    pointer_->play("stand");
    pointer_->setAnchorPoint({0.5f, 0.5f});
    // The pointer is placed in layer points, so dx and dy go in without the pixel ratio that the
    // hole's centre needs.
    pointer_->setPosition(targetCenter_.x + dx + ani[0], targetCenter_.y + dy + ani[1]);
    if (const MainScene* scene = getMainScene()) pointer_->setCameraMask(scene->getCameraMask());
    if (engine::Armature* armature = pointer_->getArmature()) {
        if (auto* bone = armature->getBone("Layer5")) armature->removeBone(bone);
    }
}

void NewTutorialLayer::showRectHole(float w, float h, float cx, float cy) {
    if (!current_ || !current_->isShade() || !rectHole_) return;
    if (masking_) masking_->setVisible(false);
    const std::vector<float> zoom = getFloatVectorFromRegex(current_->getZoomArea());
    // There is no default growth here: a step without two zoom values gets no rectangular hole.
    if (zoom.size() < 2) return;
    // The zoom widens the hole around its centre: a width of 200 at 400 with a zoom of 1.5 runs
    // from 250 to 550.
    rectHole_->setRectMin({cx - w * zoom[0] / 2, cy - h * zoom[1] / 2});
    rectHole_->setRectMax({cx + w * zoom[0] / 2, cy + h * zoom[1] / 2});
    rectHole_->setFactor(current_->getShade());
    rectHole_->setVisible(true);
    stamp(rectHole_);
}

void NewTutorialLayer::showRectParticle(const Rect& rect) {
    if (!current_ || !frame_ || current_->getArea().empty()) return;
    // Without a zoom no frame is drawn here, yet targetFrame_ is still set and finishHighlight
    // takes the auto-click point from it.
    if (getFloatVectorFromRegex(current_->getZoomArea()).size() < 2) return;
    // The rectangle's origin is its lower left corner, so the sprite must be anchored there to
    // cover it.
    frame_->setAnchorPoint({0, 0});
    frame_->setPosition(rect.origin);
    frame_->setContentSize(rect.size);
    frame_->setVisible(true);
}

void NewTutorialLayer::showArrow(float cx, float cy, float w, float h) {
    if (!current_ || !arrow_) return;
    const std::vector<int32_t> arrow = getIntVectorFromRegex(current_->getArrow());
    // Three numbers are needed: the direction and an offset in x and y. A direction of 0 or less
    // means no arrow.
    if (arrow.size() < 3 || arrow[0] <= 0) return;
    stamp(arrow_);
    arrow_->setVisible(true);
    // Keeps the table access in range: for a direction above 4 the arrow is visible but keeps its
    // last movement and place.
    if (arrow[0] > static_cast<int32_t>(std::size(kArrowPlaces))) return;
    const ArrowPlace& place = kArrowPlaces[arrow[0] - 1];
    arrow_->play(place.movement);
    arrow_->setAnchorPoint(place.anchor);
    // For direction 1, a target of 100 by 60 around (300, 200) and offsets 0 and -10, the arrow's
    // top lands at (300, 160).
    arrow_->setPosition(cx + place.side.x * w / 2 + arrow[1], cy + place.side.y * h / 2 + arrow[2]);
}

void NewTutorialLayer::onGuideShowParticle(engine::Payload) {
    if (!current_ || !current_->isLimit()) return;
    // The frame and the arrow come back where they were last placed, as nothing is measured anew;
    // the hole comes back only for a step that shades.
    if (rectHole_) rectHole_->setVisible(current_->isShade());
    if (frame_) frame_->setVisible(true);
    if (arrow_) arrow_->setVisible(true);
}

void NewTutorialLayer::onGuideHideParticle(engine::Payload) {
    if (!current_ || !current_->isLimit()) return;
    // The list's type is spelled out because the three pointers are of different classes. The
    // circle hole and the pointer are left as they are.
    for (engine::Node* node : std::initializer_list<engine::Node*>{rectHole_, frame_, arrow_}) {
        if (node) node->setVisible(false);
    }
}

// The idle guide

bool NewTutorialLayer::isNewIdleGuide() { return GlobalData::getInstance()->booleanFromKey("new_idle_guide"); }

// Asked both when a hint is requested and when it arrives, since a tutorial step may have started
// in between. A hint that is still held blocks the next one.
bool NewTutorialLayer::isIdleGuideAllowed() const {
    return !NewTutorialConfig::isInNewUserTutorial() && !current_ && !idleGuide_ && isNewIdleGuide() &&
           FunctionDesc::isOpen("idle_guide") && LocalDataManager::getInstance()->isIdleGuideOn();
}

void NewTutorialLayer::onIdleGuideStart(engine::Payload payload) {
    const ValueMap* params = payload.as<ValueMap>();
    if (!isIdleGuideAllowed() || !params) return;
    // This only sends the request; the window is opened in onIdleGuideUpdate.
    UserManager::getInstance()->doGetIdleGuide(try_get_int_value(*params, "type"));
}

void NewTutorialLayer::onIdleGuideUpdate(engine::Payload) {
    if (!isIdleGuideAllowed()) return;
    idleGuide_ = IdleGuideDesc::getCurrentIdleGuideDesc();
    if (!idleGuide_) return;
    IdleGuideWindow* window = IdleGuideWindow::create();
    if (!window) return;
    window->updateIdleGuide(idleGuide_);
    // The shade is a fraction and the opacity runs to 255, so 0.5 gives 127.5.
    window->setMaskOpacity(static_cast<float>(idleGuide_->getShade() * 255.0));
    WindowController::getInstance()->showWindowInMiddle(window);
    const Size visible = getContentSize();
    window->setAnchorPoint({0.5f, 0.5f});
    // Comes after showWindowInMiddle, so that this place is the one that counts: centred across,
    // and at 60 percent of the height, 600 in a layer of 1000.
    window->setPosition(0.5f * visible.width, static_cast<float>(0.6 * visible.height));
}

void NewTutorialLayer::onIdleGuideClose(engine::Payload) {
    if (!NewTutorialConfig::isInNewUserTutorial() && isNewIdleGuide()) {
        // Dropping the held hint is what lets isIdleGuideAllowed accept the next one.
        idleGuide_ = nullptr;
    }
}
