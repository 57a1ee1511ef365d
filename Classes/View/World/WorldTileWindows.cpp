/*
 * Fills the popup windows for a monster, its details and its resource, and lays out the list of
 * captives. The three tile windows work alike: the base class keeps the tile, then title, text,
 * button and icon go to fill() in one call. The text ends with a line that names the tile's place.
 */
#include "Classes/View/World/WorldTileWindows.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kBorder = 10;

// The text takes its arguments in this order: server, x, y.
std::string placeOf(const TileData& tile) {
    return ui_get_string_with_arg_3("900306", std::to_string(tile.getUserServerId()), std::to_string(tile.getX()),
                                    std::to_string(tile.getY()));
}

}  // namespace

void WorldPopupTileWindow::showWindow(const std::shared_ptr<TileData>& tile) { tile_ = tile; }

// A null tile is still stored, replacing the former one, but the window's contents are not filled
// again.
void NewWorldMonsterWindow::showWindow(const std::shared_ptr<TileData>& tile) {
    WorldPopupTileWindow::showWindow(tile);
    if (!tile) return;
    fill("300404", ui_get_string_with_arg_1("300405", std::to_string(tile->getLevel())) + "\n" + placeOf(*tile),
         "B100176", "icon_monster_0001");
}

// With -1 the tutorial manager is not asked at all.
bool NewWorldMonsterWindow::isInGuide() {
    return guideStepId_ != -1 && TutorialUIManager::getInstance()->isInGuide({guideStepId_});
}

void WorldMonsterDetailWindow::showWindow(const std::shared_ptr<TileData>& tile) {
    WorldPopupTileWindow::showWindow(tile);
    if (!tile) return;
    fill("300406", ui_get_string_with_arg_1("300405", std::to_string(tile->getLevel())) + "\n" + placeOf(*tile),
         "B100176", "icon_monster_0001");
}

void WorldMonsterResourceWindow::showWindow(const std::shared_ptr<TileData>& tile) {
    WorldPopupTileWindow::showWindow(tile);
    if (!tile) return;
    fill("300407", game::ui::getText("300408") + "\n" + placeOf(*tile), "B100176", "map_resource_0000");
}

// Clears the container first, so that repeated calls don't stack texts. The content is taken as
// the view's height plus both borders: a height of 400 gives 420.
void WorldCaptruedHeroWindowScrollLayer::showHeroList(int32_t /*serverId*/, const std::string& /*occupied*/) {
    width = getContentSize().width;
    height = getContentSize().height;
    topBorder = kBorder;
    bottomBorder = kBorder;
    container->removeAllChildren();
    auto* empty = engine::Text::create();
    empty->init(game::ui::getText("300411"), engine::fonts::kBody, 24);
    empty->setPosition({width / 2, height / 2});
    container->addChild(empty, 399);
    actualHeight = height + topBorder + bottomBorder;
    resize();
}
