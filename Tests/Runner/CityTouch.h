#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

class ArmatureWidget;
class VillageLayer;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace test {

/// The city of the running main scene while it is shown; null otherwise.
VillageLayer* shownCity();

/// Whether the city is shown and at rest: not dragged, not gliding, not zooming, and past the moment after a zoom in
/// which a tap still belongs to it.
bool isCityAtRest(VillageLayer& city);

/// The figures that stand for the highest building of a type: its sprite, or the pieces in which the city draws the
/// wall; none when the city draws no such building.
std::vector<engine::Sprite*> buildingFigures(VillageLayer& city, int32_t type);
/// The building that stands on a plot, or else the plot's own sprite; null when the city has no such plot.
engine::Sprite* plotSprite(VillageLayer& city, int32_t positionId);

/// A point of the screen where the sprite is drawn in front of every other figure of the city, where the city takes
/// taps and no widget over the city catches them. The nearest to the middle of its picture is chosen.
std::optional<engine::Vec2> tapPoint(VillageLayer& city, engine::Sprite& sprite);

/// The tap points of one look at the city, as `tapPoint` finds them: what the city draws and what lies over it are
/// gathered once for all of them, so nothing in the scene may change while it is in use.
class CityTapPoints {
public:
    explicit CityTapPoints(VillageLayer& city);
    ~CityTapPoints();
    CityTapPoints(const CityTapPoints&) = delete;
    CityTapPoints& operator=(const CityTapPoints&) = delete;

    std::optional<engine::Vec2> of(engine::Sprite& sprite);
    std::optional<engine::Vec2> of(ArmatureWidget& figure);
    /// Whether a tap at the point reaches the sprite: it is drawn in front there, where the city takes taps and no
    /// widget over the city catches them.
    bool reaches(engine::Sprite& sprite, engine::Vec2 point);
    /// The figure of the city drawn in front at the point, or null.
    const engine::Node* frontFigure(engine::Vec2 point);

private:
    class Look;
    Look& look();

    VillageLayer& city_;
    std::unique_ptr<Look> look_;
};

/// The figures of the city's life that take a tap: the errands' figures once drawn, the fixed animations whose row says
/// what a tap on them does, and the bull's harvest pile while it shows. Those beside the building layer are drawn under
/// every building, and are left out.
std::vector<ArmatureWidget*> tappableFigures(VillageLayer& city);
/// A point of the screen where the figure takes a tap and no building, plot or decoration is drawn, where the city
/// takes taps and no widget over the city catches them: the nearest to the middle of its picture.
std::optional<engine::Vec2> tapPoint(VillageLayer& city, ArmatureWidget& figure);
/// The figure where the city draws one of the armature's, or null.
ArmatureWidget* cityFigure(VillageLayer& city, const std::string& armature);
/// The armature of the figure that takes a tap whose row's click is `click`, or empty where the city shows none.
std::string figureClicking(VillageLayer& city, const std::string& click);

/// What is wrong with the part of the map on the screen: empty when the view shows only the map, at a scale within its
/// limits.
std::string outsideMap(VillageLayer& city);

}  // namespace test
