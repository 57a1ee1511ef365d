/*
 * Fills a window for a map tile known only by its position (x, y, server id) and turns taps on its
 * two action buttons into work queued for after the window has closed. showWindow stores the tile
 * first, and position() later rebuilds the same triple, so the tests at a tap ask about the tile
 * that was filled. Each button's test thus runs twice, once for its look and again at the tap, and
 * the second answer decides.
 */
#include "Classes/View/World/Window/City/WorldEmptyTileWindow.h"

#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/City/CityWindowParts.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kEmptyTileWindowName[] = "WorldEmptyTileWindow";
/// What a march to a tile that the map holds no record of would do: go there and camp.
constexpr auto kEmptyTileMarch = MarchType::kGotoCamp;
/// No resource is chosen for the camp.
constexpr auto kEmptyTileNoResource = static_cast<MarchType>(-1);

}  // namespace

bool WorldEmptyTileWindow::init() {
    // addPoolWidget sets ui_ from the layout; without it there is no size to take over, so init
    // stops here.
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

// The server id travels in z. A float holds whole numbers exactly up to 16,777,216, so values
// within that range come back unchanged.
engine::Vec3 WorldEmptyTileWindow::position() const {
    return {static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(serverId_)};
}

void WorldEmptyTileWindow::showWindow(engine::Vec3 position) {
    // Must come first: the kingdom, the ground's name and the place below are read from the
    // members that this call sets.
    setTile(TileData::generateId(position), static_cast<int32_t>(position.x), static_cast<int32_t>(position.y),
            static_cast<int32_t>(position.z));
    // The map may hold no record for a free tile, so a null result is normal and falls back to the
    // camping march.
    const auto tile = WorldDataManager::getInstance()->getTileData(position);
    WorldDataManager::getInstance()->setOriginalTileType(tile ? MarchQueue::getMarchType(*tile) : kEmptyTileMarch);

    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    const std::string shown = std::to_string(game::city::shownKingdom(serverId_));
    auto* cross = WorldCrossServerController::getInstance();
    fill({Fill::shown("Panel_1"), Fill::shown("Panel_2"), Fill::hidden("Panel_3"),
          Fill::text("Label_top", tr(tmx ? tmx->getTMXName(serverId_, x_, y_) : std::string())),
          Fill::text("Label_21", game::city::kingdomName(serverId_)),
          Fill::text("Label_22", tr("300305", shown, std::to_string(x_), std::to_string(y_))),
          Fill::key("Button_21", "B100035"), Fill::bright("Button_21", cross->canMoveCity(position)),
          Fill::key("Button_22", "B100036"), Fill::bright("Button_22", cross->canOccupySpace(position))});
}

// Every click of this window reports under its plain name, the bookmark and the cross as much as its actions.
bool WorldEmptyTileWindow::onBookmarkClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_2", "", [] { game::ui::logClickAs(kEmptyTileWindowName, "bookmarkBtn_click"); }}});
}

bool WorldEmptyTileWindow::onCloseClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_1", "", [] { game::ui::logClickAs(kEmptyTileWindowName, "closeBtn_click"); }}});
}

bool WorldEmptyTileWindow::onClick(engine::Touch* touch) {
    using game::city::queueWindowAction;
    auto* cross = WorldCrossServerController::getInstance();
    // Copied into the queued lambdas by value, because they run when this window is already closed
    // and its members must not be read.
    const engine::Vec3 at = position();
    // A dimmed button still closes the window, without acting.
    if (ui_is_clicked(child("Button_21"), touch)) {
        if (cross->canMoveCity(at)) {
            queueWindowAction(kEmptyTileWindowName, "moveCityBtn_click",
                              [at] { WorldController::getInstance()->showMoveCity(at); });
        }
        return true;
    }
    if (ui_is_clicked(child("Button_22"), touch)) {
        if (cross->canOccupySpace(at)) {
            queueWindowAction(kEmptyTileWindowName, "occupyBtn_click",
                              [at] { WorldController::getInstance()->showOccupy(at, kEmptyTileNoResource); });
        }
        return true;
    }
    return false;
}
