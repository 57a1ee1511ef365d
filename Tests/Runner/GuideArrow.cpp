/*
 * Checks that the tutorial's arrow points at what it should, and puts any miss into words. Both
 * checks first find the arrow's tip, then require the arrow to be wholly on the screen, and only
 * then test the target: a city figure through the city's own tap points, a widget through its box
 * and whether it is exposed at the tip. An empty string means that the arrow is right.
 */
#include "Tests/Runner/GuideArrow.h"

#include <fmt/format.h>

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/CityTouch.h"

using engine::Rect;
using engine::Vec2;

namespace test {
namespace {

// A node keeps its own visible flag when an ancestor is hidden, so the whole chain up to the root
// is asked. Null counts as shown, so the caller must rule it out first.
bool isArrowShown(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

/// What the city draws in front at the point, in words.
std::string figureAtTip(CityTapPoints& points, Vec2 point) {
    const engine::Node* front = points.frontFigure(point);
    if (const auto* building = dynamic_cast<const BuildingSprite*>(front)) {
        // The sprite gives only an id; the item and plot come from the city's data, which may have
        // dropped the building while its sprite is still drawn.
        const auto standing = BuildingDataManager::getInstance()->getBuilding(building->getBuildingId());
        return standing ? fmt::format("building {} on plot {}", standing->getItemId(), standing->getPos())
                        : "a building the city no longer holds";
    }
    if (const auto* plot = dynamic_cast<const BuildingPositionSprite*>(front)) {
        return fmt::format("plot {}", plot->getPositionId());
    }
    if (dynamic_cast<const BuildingShapeSprite*>(front)) return "a piece of the wall";
    return front ? "a decoration" : "no figure of the city";
}

std::string boxInWords(const Rect& box) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", box.minX(), box.minY(), box.maxX(), box.maxY());
}

}  // namespace

std::optional<Vec2> guideArrowTip() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* guide = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
    const ArmatureWidget* arrow = guide ? guide->getArrow() : nullptr;
    if (!arrow || !isArrowShown(arrow) || !arrow->getParent()) return std::nullopt;
    // The arrow's position is in its parent's space, so the parent converts it, not the arrow
    // itself.
    return arrow->getParent()->convertToWorldSpace(arrow->getPosition());
}

namespace {

/// What is wrong with the arrow itself: it must be drawn whole on the screen, where the player sees it.
std::string arrowOffScreen() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* guide = scene ? dynamic_cast<NewTutorialLayer*>(scene->getGuideLayer()) : nullptr;
    const ArmatureWidget* arrow = guide ? guide->getArrow() : nullptr;
    const engine::Armature* armature = arrow ? arrow->getArmature() : nullptr;
    if (!armature) return "the guide's arrow has no armature";
    const Rect box = armature->getWorldBoundingBox();
    const Rect screen({}, engine::Director::getInstance()->getVisibleSize());
    // Two opposite corners are enough for an upright box. On a 640 wide screen, a box from x 600
    // to 660 has its origin inside but its far corner outside, so it is reported.
    if (screen.contains(box.origin) && screen.contains({box.maxX(), box.maxY()})) return "";
    return fmt::format("the arrow is drawn at {}, beyond the screen", boxInWords(box));
}

}  // namespace

std::string arrowMissesFigure(engine::Sprite& figure, const std::string& what) {
    const std::optional<Vec2> tip = guideArrowTip();
    if (!tip) return "the guide shows no arrow";
    // Comes before the target's test, so an arrow that is partly cut off fails even if its tip
    // lies on the figure.
    if (std::string off = arrowOffScreen(); !off.empty()) return off;
    VillageLayer* city = shownCity();
    if (!city) return "the city is not shown";
    CityTapPoints points(*city);
    // Asks what a tap would reach, not whether the boxes overlap: a figure covered by another at
    // the tip counts as missed, and the message then names the one in front.
    if (points.reaches(figure, *tip)) return "";
    return fmt::format("the arrow's tip at ({:.0f}, {:.0f}) lies on {}, not on the {} drawn at {}", tip->x, tip->y,
                       figureAtTip(points, *tip), what, boxInWords(figure.getWorldBoundingBox()));
}

std::string arrowMissesWidget(const engine::Node& widget, const std::string& what) {
    const std::optional<Vec2> tip = guideArrowTip();
    if (!tip) return "the guide shows no arrow";
    if (std::string off = arrowOffScreen(); !off.empty()) return off;
    const Rect box = widget.getWorldBoundingBox();
    // The box alone is not enough, since something else may cover or clip the widget at the tip.
    if (box.contains(*tip) && engine::isExposedAt(widget, *tip)) return "";
    return fmt::format("the arrow's tip at ({:.0f}, {:.0f}) lies outside {} at {}", tip->x, tip->y, what,
                       boxInWords(box));
}

}  // namespace test
