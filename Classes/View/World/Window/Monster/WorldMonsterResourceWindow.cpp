/*
 * Shows what is left on a spoils tile: name, description, icon and remaining amount. init has to
 * load the layout before showWindow fills it, and each call overwrites the texts of the last.
 */
#include "Classes/View/World/Window/Monster/WorldMonsterResourceWindow.h"

#include "Classes/Config/Texts.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/World/TileData.h"

namespace {

constexpr char kMonsterSpoilsLayout[] = "new/world_map_monster2_1";

}  // namespace

bool WorldMonsterResourceWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kMonsterSpoilsLayout)) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

bool WorldMonsterResourceWindow::onCloseClick(engine::Touch* touch) { return clicked("Button_close", touch); }

void WorldMonsterResourceWindow::showWindow(TileData& tile) {
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    const auto desc = TileDesc::getTileDesc(tile.getResourceId());
    // Without a config row, the title and the description both fall back to text 300217, while the
    // icon and the amount still come from the tile.
    fill(
        {Fill::text("Label_top", desc ? desc->getNameStr() : game::ui::getText("300217")),
         Fill::key("Label_11", desc ? desc->getDesc() : "300217"),
         Fill::image("Image_icon", WorldController::getInstance()->getSmallIcon(tile)),
         Fill::text("Label_18", ui_get_string_with_arg_1("300218", toThousandSeparatorString(tile.getRemainValue())))});
}
