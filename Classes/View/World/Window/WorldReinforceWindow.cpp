/*
 * Shows a troop count against its limit for either a tile or an alliance war, and sends a request
 * to reinforce it. The showWindow overload that was called last sets source_, and reinforce reads
 * it to decide which id goes into the notification. Both overloads fill the labels through
 * showCount.
 */
#include "Classes/View/World/Window/WorldReinforceWindow.h"

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/World/TileData.h"

namespace {

constexpr char kReinforceLayout[] = "new/world_map_25_1";

}  // namespace

bool WorldReinforceWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kReinforceLayout)) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

void WorldReinforceWindow::showWindow(TileData& tile) {
    source_ = kTileSource;
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    showCount(tile.getReinforceCount(), tile.getReinforceMax());
}

void WorldReinforceWindow::showWindow(AllianceWarData& war) {
    source_ = kWarSource;
    warId_ = war.getId();
    // A war gives its target's place but no tile id, so 0 is stored; reinforce sends warId_ for
    // this source and does not read the tile id.
    setTile(0, war.getEndX(), war.getEndY(), war.getEndServerId());
    showCount(war.getDefenderTroopsTotal(), war.getDefenderTroopsMax());
}

void WorldReinforceWindow::showCount(int64_t count, int64_t most) {
    // The count and the limit share one label with a slash between them: 12 of 50 reads 12/50.
    fill({Fill::text("Label_31", toThousandSeparatorString(count) + "/" + toThousandSeparatorString(most)),
          Fill::key("Label_top", "135160"), Fill::lines("Label_20", "135161"), Fill::key("Label_30", "135162"),
          Fill::key("Button_left", "143005"), Fill::key("Button_right", "B100034")});
}

bool WorldReinforceWindow::onCloseClick(engine::Touch* touch) {
    return clicked("Button_28", touch) || clicked("Button_right", touch);
}

bool WorldReinforceWindow::onClick(engine::Touch* touch) {
    if (source_ != kTileSource && source_ != kWarSource) return false;
    return onClicks(touch, {{"Button_left", "", [this] { reinforce(); }}});
}

void WorldReinforceWindow::reinforce() {
    if (source_ == kTileSource) {
        // The key differs with the source, tile_id or war_id, and the receiver has to tell the two
        // requests apart by it.
        notify(note::kUiWorldReinforceEvent, {{"tile_id", getTileId()}});
    } else {
        notify(note::kUiWorldReinforceEvent, {{"war_id", warId_}});
    }
}
