#include "Tests/Runner/CityTouch.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Main/VillageAmbience.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Widget/Village/VillageParts.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/PanZoomView.h"
#include "Engine/Widgets/Widget.h"

using engine::Node;
using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace test {
namespace {

/// The city ignores taps this close to the bottom and the top of the screen, where the menus lie.
constexpr float kBottomStrip = 150;
constexpr float kTopStrip = 108;
/// Points tried across a sprite's box, each way.
constexpr int32_t kGrid = 9;
/// Rounding of the offsets and scales that the view computes.
constexpr float kTouchSlack = 0.5f;
constexpr float kScaleSlack = 0.001f;

bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent()) {
        if (node == ancestor) return true;
    }
    return false;
}

/// A widget outside the city, shown and taking touches, that lies over the point. A button counts even where its screen
/// takes its touches for it, as the menus' buttons do.
bool isCovered(Node& node, const VillageLayer& city, Vec2 point) {
    if (!node.isVisible() || &node == static_cast<const Node*>(&city)) return false;
    if (const auto* widget = dynamic_cast<const engine::Widget*>(&node);
        widget && (widget->isTouchEnabled() || dynamic_cast<const engine::Button*>(widget)) &&
        widget->getWorldBoundingBox().contains(point) && engine::isExposedAt(node, point)) {
        return true;
    }
    return std::ranges::any_of(node.getChildren(), [&](Node* child) { return isCovered(*child, city, point); });
}

/// The figure of the city drawn in front at the point: the last of the building layer's children, in drawing order,
/// whose picture is opaque there.
const Node* frontFigure(VillageLayer& city, Vec2 point) {
    Node* figures = city.getBuildingNode();
    figures->sortAllChildren();
    engine::Touch touch(point);
    const auto& children = figures->getChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* sprite = dynamic_cast<Sprite*>(child->get());
        if (sprite && isHit(sprite, &touch)) return sprite;
    }
    return nullptr;
}

}  // namespace

VillageLayer* shownCity() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || scene->getSceneMode() != MainScene::kCityMode) return nullptr;
    auto* city = dynamic_cast<VillageLayer*>(scene->getVillageLayer());
    if (!city) return nullptr;
    for (const Node* node = city; node; node = node->getParent()) {
        if (!node->isVisible()) return nullptr;
    }
    return isWithin(city, engine::Director::getInstance()->getRunningScene()) ? city : nullptr;
}

bool isCityAtRest(VillageLayer& city) { return !city.isMoving() && !city.isScaling(); }

std::vector<Sprite*> buildingFigures(VillageLayer& city, int32_t type) {
    if (Sprite* sprite = city.getHighestLevelBuildingSprite(type)) return {sprite};
    std::vector<Sprite*> pieces;
    if (type == BuildingType::kWall) pieces.assign(city.getWallSprites().begin(), city.getWallSprites().end());
    return pieces;
}

Sprite* plotSprite(VillageLayer& city, int32_t positionId) {
    for (const auto& [id, sprite] : city.getBuildingSprites()) {
        const auto building = BuildingDataManager::getInstance()->getBuilding(id);
        if (building && building->getPos() == positionId) return sprite;
    }
    const auto& plots = city.getPlotSprites();
    const auto plot = plots.find(positionId);
    return plot == plots.end() ? nullptr : plot->second;
}

std::optional<Vec2> tapPoint(VillageLayer& city, Sprite& sprite) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = sprite.getContentSize();
    const Vec2 middle = sprite.convertToWorldSpace({size.width / 2, size.height / 3});
    std::vector<Vec2> candidates;
    for (int32_t column = 0; column < kGrid; ++column) {
        for (int32_t row = 0; row < kGrid; ++row) {
            const Vec2 local{size.width * (column + 0.5f) / kGrid, size.height * (row + 0.5f) / kGrid};
            candidates.push_back(sprite.convertToWorldSpace(local));
        }
    }
    std::ranges::sort(candidates, {}, [&](Vec2 point) { return point.distance(middle); });
    Node* root = engine::Director::getInstance()->getRunningScene();
    for (const Vec2 point : candidates) {
        if (point.x < 0 || point.x > screen.width || point.y <= kBottomStrip || point.y >= screen.height - kTopStrip)
            continue;
        if (frontFigure(city, point) == &sprite && !isCovered(*root, city, point)) return point;
    }
    return std::nullopt;
}

std::vector<ArmatureWidget*> tappableFigures(VillageLayer& city) {
    std::vector<ArmatureWidget*> figures;
    const auto onTheLayer = [&](ArmatureWidget* figure) {
        return figure && figure->getParent() == city.getBuildingNode() && figure->isVisible();
    };
    for (const auto& [id, figure] : city.getMiniEventFigures()) {
        if (onTheLayer(figure) && figure->isReady()) figures.push_back(figure);
    }
    for (const auto& [id, figure] : city.getAmbience().staticWidgets) {
        const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
        if (row && !row->getClick().empty() && onTheLayer(figure)) figures.push_back(figure);
    }
    return figures;
}

std::optional<Vec2> tapPoint(VillageLayer& city, ArmatureWidget& figure) {
    engine::Armature* armature = figure.getArmature();
    if (!armature) return std::nullopt;
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const Rect box = ui_get_rect(armature);
    const Vec2 middle = armature->convertToWorldSpaceAR({box.center().x, box.minY() + box.size.height / 3});
    std::vector<Vec2> candidates;
    for (int32_t column = 0; column < kGrid; ++column) {
        for (int32_t row = 0; row < kGrid; ++row) {
            candidates.push_back(
                armature->convertToWorldSpaceAR({box.minX() + box.size.width * (column + 0.5f) / kGrid,
                                                 box.minY() + box.size.height * (row + 0.5f) / kGrid}));
        }
    }
    std::ranges::sort(candidates, {}, [&](Vec2 point) { return point.distance(middle); });
    Node* root = engine::Director::getInstance()->getRunningScene();
    for (const Vec2 point : candidates) {
        if (point.x < 0 || point.x > screen.width || point.y <= kBottomStrip || point.y >= screen.height - kTopStrip)
            continue;
        const engine::Touch touch(point);
        if (figure.isClick(&touch) && !frontFigure(city, point) && !isCovered(*root, city, point)) return point;
    }
    return std::nullopt;
}

ArmatureWidget* cityFigure(VillageLayer& city, const std::string& armature) {
    for (ArmatureWidget* figure : tappableFigures(city)) {
        if (figure->getArmature() && figure->getArmature()->getDataName() == armature) return figure;
    }
    return nullptr;
}

std::string outsideMap(VillageLayer& city) {
    engine::PanZoomView* view = city.getScrollView();
    if (!view) return "the city has no view";
    const float scale = view->getZoomScale();
    if (scale < view->getMinScale() - kScaleSlack || scale > view->getMaxScale() + kScaleSlack) {
        return fmt::format("the scale {} is outside {}..{}", scale, view->getMinScale(), view->getMaxScale());
    }
    const Rect shown = view->getViewRect();
    const Rect map = view->getContainer()->getWorldBoundingBox();
    if (shown.minX() < map.minX() - kTouchSlack || shown.maxX() > map.maxX() + kTouchSlack ||
        shown.minY() < map.minY() - kTouchSlack || shown.maxY() > map.maxY() + kTouchSlack) {
        return fmt::format("the view ({}, {}) to ({}, {}) leaves the map ({}, {}) to ({}, {})", shown.minX(),
                           shown.minY(), shown.maxX(), shown.maxY(), map.minX(), map.minY(), map.maxX(), map.maxY());
    }
    return "";
}

}  // namespace test
