/*
 * Shows one monster's name and its hunting texts in a popup. init loads the layout and gives the
 * widget its size; showWindow can then fill the same labels for one tile after another. The name
 * comes from the monster's config row, while the five lower texts have fixed keys.
 */
#include "Classes/View/World/Window/Monster/WorldMonsterDetailWindow.h"

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"

namespace {

constexpr char kMonsterDetailLayout[] = "new/world_map_06_1";

}  // namespace

bool WorldMonsterDetailWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kMonsterDetailLayout)) return false;
    fill({Fill::image("Image_h", "image_mail_11")});
    setContentSize(ui_->getContentSize());
    return true;
}

bool WorldMonsterDetailWindow::onCloseClick(engine::Touch* touch) { return clicked("Button_close", touch); }

void WorldMonsterDetailWindow::showWindow(TileData& tile) {
    // A tile without a monster is refused before setTile, so the window stays about its former
    // tile.
    if (!tile.isMonster()) return;
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    const auto desc = tile.getMonsterDesc();
    if (!desc) return;
    LanguageDownloaderNode::setText(ui_, "Label_top", desc->getName(), desc->getName());
    LanguageDownloaderNode::setText(
        ui_, "Label_11",
        LanguageDownloaderNode::TextInfo{
            .templateKey = "301400", .packKey = desc->getName(), .arguments = {desc->getName()}});
    fill({Fill::key("Label_12", "301401"), Fill::key("Label_13", "301402"), Fill::key("Label_14", "301403"),
          Fill::key("Label_15", "301404"), Fill::key("Label_16", "301405")});
}
