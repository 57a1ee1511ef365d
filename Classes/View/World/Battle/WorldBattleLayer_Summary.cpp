// The summary of the march setup screen: size against the march size, load or power, time and speed bonus, the
// deploy button, and the lineup of the lord, the beasts and the troops that go.

#include <cmath>
#include <limits>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/World/MarchDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Battle/MarchBeastScrollView.h"
#include "Classes/View/World/Battle/MarchRules.h"
#include "Classes/View/World/Battle/WorldBattleItemsLayer.h"
#include "Classes/View/World/Battle/WorldBattleLayer.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLineupLordLayout[] = "new/league_main_04_wars03_1";
constexpr char kLineupPairLayout[] = "new/league_main_04_wars04_1";
constexpr char kLineupCells[2][9] = {"Panel_11", "Panel_12"};
constexpr int32_t kWorldBattleSummaryGoldResource = 600005;
// A weight at or below this threshold counts as no weight at all, and summaryWeight then uses
// kSummaryTrophyWeight instead, for gold as well as for trophies.
constexpr double kSummaryNoWeight = 2.220446049250313e-16;
constexpr double kSummaryTrophyWeight = 1000;
constexpr int32_t kGatherMarch = 3;

/// A troop that goes, as the lineup shows it.
struct LineupTroop {
    std::string icon;
    std::string count;
};

/// What the carried amount is measured in: the icon beside it and the weight of one unit.
struct SummaryWeight {
    std::string icon;
    double weight = 1;
    // When set, the summary shows the carried amount against what the tile still holds; when
    // clear, it shows the amount alone.
    bool limited = false;
};

// Picks the unit by tile type. No tile, or a type without a tier row, gives the defaults: no icon,
// weight 1, not limited, so the panel keeps the icon it has. A gold weight of 0 comes back as
// 1000, while a weight of 5 stays 5.
SummaryWeight summaryWeight(const TileData* tile, int32_t resourceId) {
    if (!tile) return {};
    WorldController* world = WorldController::getInstance();
    const auto atLeastOne = [](double weight) { return weight > kSummaryNoWeight ? weight : kSummaryTrophyWeight; };
    switch (tile->getType()) {
        case TileData::kDiamond:
            return {"gold_icon", atLeastOne(world->getResourceWeightNew(kWorldBattleSummaryGoldResource)), true};
        case TileData::kTrophy:
            return {ResourceController::getTrophySmallIcon(), atLeastOne(world->getTrophyWeight()), true};
        case TileData::kMonster: return {"dra_newMonsterTypeMarch_icon", 1, false};
        default: break;
    }
    // The remaining tile types share one path: the type and the screen's resourceId are turned
    // into a world resource id, whose tier row supplies both the icon and the load of one unit.
    const auto tier = ResourceTierConfig::getResourceTierConfig(world->getWorldRssId(tile->getType(), resourceId));
    if (!tier) return {};
    return {tier->getIcon(), static_cast<double>(tier->getLoad()), true};
}

}  // namespace

// Follows changes of the march size while the screen is open. A stored 0 keeps the check off, so
// updateSoldiers must have stored a size before a change can trigger a recompute. Comparing first
// avoids rebuilding the lineup on each frame.
void WorldBattleLayer::update(float) {
    const int64_t now = AllianceController::getMarchingMax(warData);
    if (marchingMax != 0 && now != marchingMax) {
        marchingMax = now;
        updateSoldiers();
    }
}

// Adds up the rows, then hands the totals to updateSummary and lets updateLineup read the rows
// again for itself. Without a tile the march type falls back to 1, so the summary can still be
// filled.
void WorldBattleLayer::updateSoldiers() {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    const int32_t marchType = tile ? code(MarchQueue::getMarchType(*tile)) : 1;
    if (marchType == kGatherMarch) {
        notify(guide::trigger::kNotification, ValueMap{{"id", guide::trigger::kFirstOpenGatherUI}});
    }
    // Starts above any speed an int32_t can hold, so that the first smaller value wins. A march
    // speed of at least 1 replaces it and acts as a ceiling: with 60 there, troops of 80 and 50
    // march at 50, while troops of 80 alone march at 60.
    float speed = static_cast<float>(std::numeric_limits<int32_t>::max()) + 1;
    if (const auto desc = WorldConfigManager::getInstance()->getMarchDescByType(marchType);
        desc && desc->getSpeed() >= 1) {
        speed = static_cast<float>(desc->getSpeed());
    }
    double power = 0;
    double load = 0;
    int64_t count = 0;
    const bool monster = tile && tile->getType() == TileData::kMonster;
    for (const engine::Widget* row : itemsLayer ? itemsLayer->getItems() : WorldManager::TroopWidgets{}) {
        // A row carries its state on the widget: the custom text is the chosen number with
        // thousand separators, and the custom tag is the key of the barrack record.
        const int64_t n = fromThousandSeparatorString(row->getCustomText());
        count += n;
        const auto barrack = GameUser::getInstance()->getBarrackData(row->getCustomTag());
        const auto troop = barrack ? ConfigManager::getInstance()->getArmDesc(barrack->getSoldierId()) : nullptr;
        if (!troop) continue;
        // A row with nobody chosen must not slow the march, so its speed is skipped; its load and
        // power come to 0 anyway.
        if (n >= 1) speed = std::min(speed, static_cast<float>(troop->getSpeed()));
        if (monster) power += static_cast<double>(troop->getPower() * n);
        load += troop->getActualLoad(takeLord) * static_cast<double>(n);
    }
    // Stored before updateSummary, which prints it beside the count, and kept as the value that
    // update compares against.
    marchingMax = AllianceController::getMarchingMax(warData);
    updateSummary(tile, marchType, speed, load, power, count);
    updateLineup();
}

// Label_left2 is written in stages and the last write stays: first the raw load, then the carried
// amount, then the troops' power if the target is a monster. Keep that order when adding a case.
void WorldBattleLayer::updateSummary(const std::shared_ptr<TileData>& tile, int32_t marchType, float speed, double load,
                                     double power, int64_t count) {
    if (!summaryPanel) return;
    fill(summaryPanel,
         {Fill::text("Label_left1", game::ui::getText("900300", "%s|%s", toThousandSeparatorString(count).c_str(),
                                                      toThousandSeparatorString(marchingMax).c_str())),
          Fill::text("Label_left2", toThousandSeparatorString(load))});
    WorldController* world = WorldController::getInstance();
    bool inWarZone = false;
    if (const auto village = GameUser::getInstance()->getVillage()) {
        const engine::Vec3 city(village->getX(), village->getY(), GameUser::getInstance()->getWorldServerId());
        const int64_t seconds =
            count < 1 ? 0 : world->getTroopMarchTime(city, targetPos, speed, takeLord, debuffPercent);
        fill(summaryPanel,
             {Fill::text("Label_right1",
                         game::ui::getText("300611", std::vector<std::string>{getTimeDiffDeviationString(seconds)}))});
        // The war zone check needs the city's position, so without a village it stays false and
        // the speed bonus below is worked out as outside the zone.
        inWarZone = world->isInWarZone(city, targetPos);
    }
    const float bonus = world->getTroopMarchBuff(takeLord, static_cast<MarchType>(marchType), inWarZone, 0);
    fill(summaryPanel,
         {Fill::text("Label_right2", game::ui::getText("300612", "%s%%", toThousandSeparatorString(bonus).c_str()))});

    const SummaryWeight weight = summaryWeight(tile.get(), resourceId);
    if (!weight.icon.empty()) fill(summaryPanel, {Fill::image("Image_left2", weight.icon)});
    const int64_t carried = march_rules::carriedAmount(load, weight.weight);
    if (tile && weight.limited) {
        // Carrying 500 where 900 are left reads "500/900". From 900 upward the text 301123 takes
        // over, with the same two numbers.
        const int64_t left = tile->getWildValue();
        fill(summaryPanel,
             {Fill::text("Label_left2",
                         carried < left ? toThousandSeparatorString(carried) + "/" + toThousandSeparatorString(left)
                                        : game::ui::getText(
                                              "301123", std::vector<std::string>{toThousandSeparatorString(carried),
                                                                                 toThousandSeparatorString(left)}))});
    } else {
        fill(summaryPanel, {Fill::text("Label_left2", toThousandSeparatorString(carried))});
    }
    // Any carried amount lights the button; a gold march that loads less than its least is refused by the tap, which
    // says why.
    if (commandBar) fill(commandBar, {Fill::bright("Button_right", carried > 0)});
    if (tile && tile->getType() == TileData::kMonster) {
        // The monster's own row gives the strength to beat, and the tile's power stands in if
        // there is no row. Equal power is enough for the good colour: 1000 against 1000 passes,
        // 999 does not.
        const int64_t strength = tile->getMonsterDesc() ? tile->getMonsterDesc()->getPower() : tile->getPower();
        fill(summaryPanel, {Fill::text("Label_left2", toThousandSeparatorString(power))});
        if (auto* label = dynamic_cast<engine::Text*>(game::ui::getWidget(summaryPanel, "Label_left2"))) {
            label->setTextColor(power >= static_cast<double>(strength) ? game::ui::kGoodText : game::ui::kShortText);
        }
    } else if (auto* label = dynamic_cast<engine::Text*>(game::ui::getWidget(summaryPanel, "Label_left2"))) {
        // Puts the plain colour back, since the same label may still wear the monster colours from
        // an earlier update.
        label->setTextColor(engine::Color::hex(0xF2E8D0));
    }
}

// Rebuilds the list from nothing on each call, in the order lord, beasts, troops. Label_text is
// the placeholder for an empty lineup, so its visibility depends on whether any cell went in.
void WorldBattleLayer::updateLineup() {
    auto* list =
        lineupPanel ? dynamic_cast<engine::ListView*>(game::ui::getWidget(lineupPanel, "ListView_1")) : nullptr;
    if (!list) return;
    list->removeAllItems();
    bool inserted = false;
    const auto lord = GameUser::getInstance()->getGeneral();
    if (takeLord) {
        // If the lord is to go but has no record, the list stays empty under the placeholder, and
        // neither beasts nor troops are added.
        if (!lord) {
            fill(lineupPanel, {Fill::shown("Label_text")});
            return;
        }
        engine::Widget* cell = nullptr;
        createWidget(cell, kLineupLordLayout);
        if (cell) {
            game::ui::setHeroHead(cell, "Image_icon", lord->getHead());
            list->pushBackCustomItem(cell);
            inserted = true;
        }
    }
    // The beasts that can be shown: one whose record or row is missing is left out, and the troops follow at once.
    std::vector<std::string> beastIcons;
    for (const int32_t id : beastLayer ? beastLayer->selectedBeastIds : std::vector<int32_t>{}) {
        const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(id);
        const auto row =
            beast ? BaseBeastConfig::getBaseBeastConfig(beast->getBeastId(), beast->getQuality()) : nullptr;
        if (row) beastIcons.push_back(row->getIcon());
    }
    std::vector<LineupTroop> troops;
    for (const engine::Widget* row : itemsLayer ? itemsLayer->getItems() : WorldManager::TroopWidgets{}) {
        if (fromThousandSeparatorString(row->getCustomText()) <= 0) continue;
        if (!GameUser::getInstance()->getBarrackData(row->getCustomTag())) continue;
        const auto troop = ConfigManager::getInstance()->getArmDesc(row->getCustomTag());
        // A troop without a description row keeps its place and its count, with an empty icon
        // name.
        troops.push_back({troop ? troop->getMarchIcon() : "", row->getCustomText()});
    }
    // Beasts and troops are treated as one run of entries, two to a list item. One beast and two
    // troops make 3 entries: the first pair holds the beast and troop 0, the second holds troop 1
    // and a hidden cell.
    const size_t entries = beastIcons.size() + troops.size();
    for (size_t k = 0; k < entries; k += 2) {
        engine::Widget* pair = nullptr;
        createWidget(pair, kLineupPairLayout);
        if (!pair) break;
        for (size_t side = 0; side < 2; ++side) {
            engine::Widget* cell = game::ui::getWidget(pair, kLineupCells[side]);
            if (!cell) continue;
            const size_t index = k + side;
            cell->setVisible(index < entries);
            if (index >= entries) continue;
            if (index < beastIcons.size()) {
                // A beast has no number, so the count and its dark backing are hidden; the troop
                // branch shows that backing again.
                fill(cell, {Fill::hidden("Label_font"), Fill::hidden("Image_black")});
                ImageDownloaderNode::downloadImage(cell, "Image_icon", beastIcons[index], "icon_material_0000");
            } else {
                // Troop entries follow the beasts, so the beasts' number is taken off: with one
                // beast, entry 1 is troop 0.
                const LineupTroop& troop = troops[index - beastIcons.size()];
                fill(cell, {Fill::image("Image_icon", troop.icon), Fill::text("Label_font", troop.count),
                            Fill::shown("Image_black")});
            }
        }
        list->pushBackCustomItem(pair);
        inserted = true;
    }
    fill(lineupPanel, {Fill::shown("Label_text", !inserted)});
}
