#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Classes/View/CommonPopupLayer.h"
#include "Engine/Core/Geometry.h"
#include "Tests/Runner/Pages/PageHelpers.h"

class MarchQueue;
class TileData;

namespace sandbox {
class Context;
class Json;
}  // namespace sandbox

// What the pages of the world map and of its tiles' windows share.
namespace test::pages {

/// The player's own city on the world map.
engine::Vec3 home();
/// The world map centred on the tile, as the world button and the go-to of a tile show it, under the page's name
/// where the page is not named after the map.
void showWorld(MainScene& scene, engine::Vec3 tile, const std::string& page = {});
std::optional<engine::Vec3> nearestFreeField();
std::shared_ptr<TileData> tileAt(engine::Vec3 tile);
/// The player's march that is at work on a tile, which the tile's window shows, if there is one.
std::shared_ptr<MarchQueue> marchAtWork();
bool marchOnItsWay();
/// Sends some of each kind of soldier in the barracks to gather on the field, as the march's setup screen does.
void marchToGather(engine::Vec3 field);
/// The world map neither moves nor zooms: a window opened now takes the next tap, as a player's would.
bool worldAtRest();
/// The window of the tile, as the world window layer opens a tapped tile's; null when the tile gets none.
engine::Node* openTileWindow(engine::Vec3 position);
/// The one window that the world window layer shows now, under the page's name; null when it shows none.
engine::Node* nameLayerWindow(const std::string& page);
/// The common popup in the slot takes the page's name.
void nameWindow(CommonPopupLayer::Slot slot, const std::string& page);
/// A window of the world's common popups, opened on the world map round the player's city once the map knows a tile
/// that `find` looks for, by `open` on that tile; the window in `slot` takes the page's name.
Screen tileWindow(const std::string& page, std::optional<engine::Vec3> (*find)(), CommonPopupLayer::Slot slot,
                  std::function<void(engine::Vec3)> open);

/// The page, which first puts a field or hoard of the tile type, of level 1, on a free tile a few steps from the
/// player's city in the runner's sandbox, unless one of its type lies there already, so that the page does not hang on
/// where the map's seed put one. The map brings it when the world is shown.
Screen withTileBesideTheCity(Screen page, int32_t type);

}  // namespace test::pages
