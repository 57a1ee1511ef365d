// Wonder labels and the search pointer.

#include <optional>
#include <string>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Classes/View/World/WorldMapSupport.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using Kind = WorldMapDataAreaLayer::Kind;
using engine::Vec2;
using engine::Vec3;

constexpr char kWonderLabelLayout[] = "new/world_map_30_1";
constexpr char kSearchPointer[] = "ui_eff_search01";
constexpr int32_t kWonderLabelBase = 13000;
constexpr float kTutorialTargetSize = 200;

/// What a wonder's label says in a status: a text key and, for a countdown, the time it counts to.
struct WonderState {
    // The key of the localized text that setWonderStateText writes into the label.
    std::string key;
    // Empty when the text stands alone; setWonderStateText then writes the key without a time
    // argument.
    std::optional<int64_t> until;
};

/// One rule for the label as drawn and as refreshed each second: protected and preparing wonders count down to their
/// status time, a contested level-1 wonder only says so, higher ones count down to the end of the contest, and a
/// closing one counts down to its close.
std::optional<WonderState> wonderState(const TileData& tile) {
    const int64_t statusTime = tile.getWonderStatusTime();
    const int32_t level = tile.getLevel();
    // A status outside 0 to 4 gives no state, and setWonderStateText then leaves the label's text
    // as it is.
    switch (tile.getWonderStatus()) {
        case 0:
        case 4: return WonderState{"303107", statusTime};
        case 1: return WonderState{"303104", statusTime};
        case 2:
            // A level-1 wonder counts down to its next phase as the others do; only once that time has passed does it
            // say that it is open to every alliance.
            if (level == 1 && statusTime < server_timestamp()) return WonderState{"303106", std::nullopt};
            return WonderState{"303104", statusTime};
        case 3:
            if (level == 1) return WonderState{"303106", std::nullopt};
            // The countdown of a level-3 wonder ends at the close at the latest. With a status
            // time of 500 and a close at 400 it shows 303107 counting to 400; with a close at 600
            // it falls through to 303105 counting to 500.
            if (level == 3 && statusTime >= tile.getWonderCloseTime()) {
                return WonderState{"303107", tile.getWonderCloseTime()};
            }
            return WonderState{"303105", statusTime};
        default: return std::nullopt;
    }
}

}  // namespace

// --- Wonder labels.

void WorldMapDataAreaLayer::showAlliancePanel(engine::Widget* label, const TileData& tile) {
    // Visibility is set both ways, because the same label is updated again after the wonder
    // changes hands and may come from the pool with another wonder's panel.
    engine::Widget* panel = ui_get_child_widget(label, "Panel_king");
    if (!panel) return;
    if (tile.getOccupiedAlliance().empty()) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    updateAllianceFlag(label, "Image_flag1", tile.getFlagShape(), "Image_flag2", tile.getFlagColor(), "Image_flag3",
                       tile.getFlagIcon());
}

// Shared by the first drawing and the refresh each second. With `drawing` set, status 0 writes
// nothing, so such a wonder gets its countdown from refreshWonderLabels.
void WorldMapDataAreaLayer::setWonderStateText(engine::Widget* label, const TileData& tile, bool drawing) {
    const auto state = wonderState(tile);
    if (!state || (drawing && tile.getWonderStatus() == 0)) return;
    if (state->until) {
        game::ui::setText(label, "Label_font", state->key, "%s",
                          getTimestampDeviationString(*state->until, true).c_str());
    } else {
        game::ui::setText(label, "Label_font", state->key);
    }
}

// The force flag is ignored: a label is positioned and filled on each call, whether it was
// registered, pooled or new.
void WorldMapDataAreaLayer::initWonderLabel(TileData& tile, bool) {
    const int64_t id = tile.getId();
    auto* label = obtain<engine::Widget>(Kind::WonderLabel, id, [] {
        engine::Widget* made = nullptr;
        // `made` stays null if the layout yields no widget; obtain then returns null and the tile
        // goes without a label.
        createWidget(made, kWonderLabelLayout);
        return made;
    });
    if (!label) return;
    // The label is anchored at its bottom middle, one tile further along y than the wonder's own
    // tile. An odd tile size shifts it by one more tile width.
    Vec2 position = MapViewArea::getViewPos(Vec3(tile.getX(), tile.getY() + 1, tile.getServerId()));
    if (tile.getTileSize() % 2 != 0) position.y -= MapViewArea::kTileWidth;
    label->setPosition(position);
    label->setLocalZOrder(getWorldZOrder(kWonderLabelBase, Vec3(tile.getX(), tile.getY() + 1, tile.getServerId())));
    label->setAnchorPoint({0.5f, 0});
    // Placed before the status check, so a wonder in status 0 is registered too and
    // refreshWonderLabels can find it.
    place(Kind::WonderLabel, id, label, &tile);

    const int32_t status = tile.getWonderStatus();
    if (status < 1 || status > 4) return;
    setWonderStateText(label, tile, true);
    if (status == 1) {
        // A reused label may still show the panel of the wonder it stood for before.
        if (engine::Widget* panel = ui_get_child_widget(label, "Panel_king")) panel->setVisible(false);
        return;
    }
    showAlliancePanel(label, tile);
    engine::Widget* panel = ui_get_child_widget(label, "Panel_king");
    // showAlliancePanel hides the panel when no alliance holds the wonder, so its visibility tells
    // whether there is a name to write.
    if (panel && panel->isVisible()) {
        game::ui::setText(label, "Label_name",
                          taggedName(tile.getOccupiedAllianceName(), tile.getOccupiedAllianceFullName()));
    }
}

void WorldMapDataAreaLayer::refreshWonderLabels() {
    const int64_t now = server_timestamp();
    for (const auto& [id, node] : drawings(Kind::WonderLabel).registry) {
        const auto tile = WorldDataManager::getInstance()->getTileData(id);
        auto* label = static_cast<engine::Widget*>(node.get());
        // Once the status time has passed, the label keeps its last text instead of counting below
        // zero, until the tile is drawn again.
        if (!tile || !label || tile->getWonderStatusTime() < now) continue;
        setWonderStateText(label, *tile, false);
        const int32_t status = tile->getWonderStatus();
        // Status 4 and a level-1 wonder in status 3 keep the panel as initWonderLabel left it.
        if (status >= 1 && status <= 3 && !(status == 3 && tile->getLevel() == 1)) showAlliancePanel(label, *tile);
    }
}

// --- The search pointer.

void WorldMapDataAreaLayer::doWhenSearchBack(engine::Payload) {
    const auto result = WorldDataManager::getInstance()->getSearchResult();
    if (!result) {
        hideSearchPointerInfo(nullptr);
        return;
    }
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || !scene->getWorldMapLayer()) return;
    const Vec3 tile(static_cast<float>(result->getPosX()), static_cast<float>(result->getPosY()),
                    static_cast<float>(result->getServerId()));
    UserDataManager* user = UserDataManager::getInstance();
    const float seconds = user->worldSearchShortMove ? 0.6f : 1.5f;
    // The short move holds for one search; the next takes 1.5 seconds again unless the flag is set
    // anew.
    user->worldSearchShortMove = false;
    // The move starts before the tile is looked up, so the map travels even when no pointer will
    // be shown there.
    if (auto* map = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer())) map->goTo(tile, seconds, true);

    const auto found = WorldDataManager::getInstance()->getTileData(tile);
    if (!found || found->isEmptyTile()) {
        hideSearchPointerInfo(nullptr);
        return;
    }
    // Kept for refreshSearchPointer, which looks this tile up again.
    searchTile_ = tile;
    // The pointer is built once and then moved from result to result, until hideSearchPointerInfo
    // drops it.
    if (!searchPointer_) {
        searchPointer_ = engine::Sprite::create();
        auto* effect = ArmatureWidget::create(kSearchPointer);
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->play(kSearchPointer, engine::ArmatureAnimation::kAsInData, 1);
        searchPointer_->addChild(effect);
        if (searchPointerBatchNode_) searchPointerBatchNode_->addChild(searchPointer_);
        searchPointer_->setDataIndex(TileData::generateId(tile));
    }
    searchPointer_->setPosition(MapViewArea::getViewPos(Vec3(tile.x, tile.y - 0.1f, tile.z)));
    // Grows with the target: a tile size of 1 gives a scale of 0.85, a size of 2 gives 1.7.
    searchPointer_->setScale(static_cast<float>(found->getTileSize()) * 0.85f);
    searchPointer_->setVisible(true);
    if (result->getIsNeedOpenAuto()) {
        // Cleared before the click is posted, so handling the same result again does not open the
        // tile a second time.
        result->setIsNeedOpenAuto(false);
        notify(note::kUiWorldTileClicked,
               ValueMap{{"x", result->getPosX()}, {"y", result->getPosY()}, {"server_id", result->getServerId()}});
    }
}

// Drops the node altogether, so the next successful search builds a new one and its effect starts
// afresh.
void WorldMapDataAreaLayer::hideSearchPointerInfo(engine::Payload) {
    if (!searchPointer_) return;
    searchPointer_->removeFromParent();
    searchPointer_ = nullptr;
}

// Hides the pointer while its tile has no data and shows it again once the data is back; the node
// itself is kept.
void WorldMapDataAreaLayer::refreshSearchPointer() {
    if (searchPointer_)
        searchPointer_->setVisible(WorldDataManager::getInstance()->getTileData(searchTile_) != nullptr);
}

engine::Widget* WorldMapDataAreaLayer::getUIButton(int32_t* found) {
    // Without a pointer on the map or outside the monster guide step there is no target, and
    // *found stays untouched.
    if (!backgroundLayer_ || !searchPointer_ || !world_map::isMonsterGuideStep()) return nullptr;
    const Vec3 tile = MapViewArea::getTile(searchPointer_->getPosition());
    auto* target = engine::Widget::create();
    target->setContentSize({kTutorialTargetSize, kTutorialTargetSize});
    target->setPosition(tile.x + 64, tile.y + 64);
    // `found` may be null. The target returned here has not been added to any parent.
    if (found) *found = 1;
    return target;
}
