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

/// Room for the rounding of a box worked out forwards against a point brought back into a figure's own space.
constexpr float kBoxSlack = 1;

bool liesNear(const Rect& box, Vec2 point, float slack) {
    return point.x >= box.minX() - slack && point.x <= box.maxX() + slack && point.y >= box.minY() - slack &&
           point.y <= box.maxY() + slack;
}

/// Whether the point lies where the city takes taps: on the screen, clear of the menus' strips.
bool isInTheCitysStrip(Vec2 point, engine::Size screen) {
    return point.x >= 0 && point.x <= screen.width && point.y > kBottomStrip && point.y < screen.height - kTopStrip;
}

}  // namespace

/// What the city draws and what lies over it, gathered once for the many points that the tap points of one look try:
/// the scene does not change between them.
class CityTapPoints::Look {
public:
    explicit Look(VillageLayer& city) : city_(city) {
        Node* figures = city.getBuildingNode();
        figures->sortAllChildren();
        const auto& children = figures->getChildren();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* sprite = dynamic_cast<Sprite*>(child->get());
            if (sprite && sprite->isVisible()) figures_.push_back({sprite, sprite->getWorldBoundingBox()});
        }
    }

    /// The figure of the city drawn in front at the point: the last of the building layer's children, in drawing
    /// order, whose picture is opaque there. A figure whose box lies clear of the point is not asked.
    const Node* frontFigure(Vec2 point) const {
        engine::Touch touch(point);
        for (const auto& [sprite, box] : figures_) {
            if (liesNear(box, point, kBoxSlack) && isHit(sprite, &touch)) return sprite;
        }
        return nullptr;
    }

    /// Whether the sprite is the figure drawn in front at the point, as `frontFigure` tells: its own picture is asked
    /// first, and then only those drawn after it.
    bool isFrontAt(Sprite& sprite, Vec2 point) const {
        const auto own = std::ranges::find(figures_, &sprite, &std::pair<Sprite*, Rect>::first);
        if (own == figures_.end() || !liesNear(own->second, point, kBoxSlack)) return false;
        engine::Touch touch(point);
        if (!isHit(own->first, &touch)) return false;
        return std::none_of(figures_.begin(), own, [&](const std::pair<Sprite*, Rect>& figure) {
            return liesNear(figure.second, point, kBoxSlack) && isHit(figure.first, &touch);
        });
    }

    /// Whether a widget outside the city, shown and taking touches, lies over the point. A button counts even where
    /// its screen takes its touches for it, as the menus' buttons do.
    bool isCovered(Vec2 point) {
        if (!coversFound_) {
            if (Node* root = engine::Director::getInstance()->getRunningScene()) findCovers(*root);
            coversFound_ = true;
        }
        return std::ranges::any_of(covers_, [&](const Shown& cover) {
            return cover.box.contains(point) && engine::isExposedAt(*cover.node, point);
        });
    }

private:
    struct Shown {
        Node* node;
        Rect box;
    };

    void findCovers(Node& node) {
        if (!node.isVisible() || &node == static_cast<const Node*>(&city_)) return;
        if (const auto* widget = dynamic_cast<const engine::Widget*>(&node);
            widget && (widget->isTouchEnabled() || dynamic_cast<const engine::Button*>(widget)))
            covers_.push_back({&node, widget->getWorldBoundingBox()});
        for (Node* child : node.getChildren()) findCovers(*child);
    }

    const VillageLayer& city_;
    std::vector<std::pair<Sprite*, Rect>> figures_;
    std::vector<Shown> covers_;
    bool coversFound_ = false;
};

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

CityTapPoints::CityTapPoints(VillageLayer& city) : city_(city) {}
CityTapPoints::~CityTapPoints() = default;

CityTapPoints::Look& CityTapPoints::look() {
    if (!look_) look_ = std::make_unique<Look>(city_);
    return *look_;
}

std::optional<Vec2> tapPoint(VillageLayer& city, Sprite& sprite) { return CityTapPoints(city).of(sprite); }

std::optional<Vec2> tapPoint(VillageLayer& city, ArmatureWidget& figure) { return CityTapPoints(city).of(figure); }

std::optional<Vec2> CityTapPoints::of(Sprite& sprite) {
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
    for (const Vec2 point : candidates) {
        if (!isInTheCitysStrip(point, screen)) continue;
        if (look().isFrontAt(sprite, point) && !look().isCovered(point)) return point;
    }
    return std::nullopt;
}

bool CityTapPoints::reaches(Sprite& sprite, Vec2 point) {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    return isInTheCitysStrip(point, screen) && look().isFrontAt(sprite, point) && !look().isCovered(point);
}

const Node* CityTapPoints::frontFigure(Vec2 point) { return look().frontFigure(point); }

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
    // A harvest pile lies on the picture of its pile, which shows while the bull's work may be harvested.
    for (const auto& [resource, pile] : city.getHarvestPiles()) {
        const Node* picture = pile ? pile->getParent() : nullptr;
        if (picture && pile->isVisible() && picture->isVisible() && picture->getParent() == city.getBuildingNode())
            figures.push_back(pile);
    }
    return figures;
}

std::optional<Vec2> CityTapPoints::of(ArmatureWidget& figure) {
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
    for (const Vec2 point : candidates) {
        if (!isInTheCitysStrip(point, screen)) continue;
        const engine::Touch touch(point);
        if (!figure.isClick(&touch)) continue;
        if (!look().frontFigure(point) && !look().isCovered(point)) return point;
    }
    return std::nullopt;
}

ArmatureWidget* cityFigure(VillageLayer& city, const std::string& armature) {
    for (ArmatureWidget* figure : tappableFigures(city)) {
        if (figure->getArmature() && figure->getArmature()->getDataName() == armature) return figure;
    }
    return nullptr;
}

std::string figureClicking(VillageLayer& city, const std::string& click) {
    for (ArmatureWidget* figure : tappableFigures(city)) {
        for (const auto& [id, shown] : city.getAmbience().staticWidgets) {
            const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
            if (shown == figure && row && row->getClick() == click && figure->getArmature())
                return figure->getArmature()->getDataName();
        }
    }
    return {};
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
