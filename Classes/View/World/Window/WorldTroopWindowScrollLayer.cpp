/*
 * Turns a march or a tile's garrison into a flat list of rows and stacks a pooled widget for each
 * in a scrolling view. The static builders collect headings and data in reading order and touch no
 * widget, so the order of their pushes is the order on screen. The fill step then walks that list
 * once, gives each row its height and picks a panel of the row's layout by the row's type. The
 * stored widgets also serve as the mark that the list is filled, which keeps a second call from
 * stacking rows over the first.
 */
#include "Classes/View/World/Window/WorldTroopWindowScrollLayer.h"

#include <algorithm>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

using game::ui::Fill;
using Row = WorldTroopRowInfo;
using RowType = WorldTroopRowInfoType;

constexpr char kTroopRowLayout[] = "new/font_new_04_1";
/// The list is 700 high with a band of 50 over its rows, 590 wide, and its rows are 40 high.
constexpr float kTroopListHeight = 700;
constexpr float kTroopListWidth = 590;
constexpr float kTroopTopBorder = 50;
constexpr float kTroopBottomBorder = 0;
constexpr float kTroopRowHeight = 40;

/// The section of the lord, the total and the soldiers' heads: the hero's name and level, then the kinds.
void addHero(std::vector<Row>& rows, const std::string& name, const std::string& level) {
    rows.push_back({"301303", "301304", RowType::kSection});
    rows.push_back({name, level, RowType::kData});
}

// The second text stays empty in both rows, which makes fillTroopRow spread the single text across
// the row.
void addTotal(std::vector<Row>& rows, int64_t total) {
    rows.push_back({"301300", "", RowType::kSection});
    rows.push_back({toThousandSeparatorString(total), "", RowType::kData});
}

/// The soldiers of a content map (troop id as text to a count), those of a kind that the table knows.
void addSoldiers(std::vector<Row>& rows, const ValueMap& troops) {
    // The heading goes in before the counts are known, so an empty content map still shows it with
    // no rows below.
    rows.push_back({"301301", "301302", RowType::kSection});
    // The content comes in no order of its own: the rows follow the troop table's ids.
    std::vector<std::pair<int32_t, int32_t>> counts;
    // The ids turn into numbers before the sort: as text "10" would stand before "9", as numbers 9
    // comes first.
    for (const auto& [id, count] : troops) counts.emplace_back(string_to_long(id), count.asInt());
    std::ranges::sort(counts);
    for (const auto& [id, count] : counts) {
        // A troop id without a table row is left out here only. The total is worked out elsewhere,
        // so it can exceed the sum of the rows shown.
        const auto arm = ConfigManager::getInstance()->getArmDesc(id);
        if (arm) rows.push_back({arm->getName(), toThousandSeparatorString(count), RowType::kData});
    }
}

// A beast with a level or a quality is looked up by type and quality and shows its level; one with
// neither is looked up by its id alone. An unknown beast leaves just the heading.
void addBeast(std::vector<Row>& rows, const TileDataBeastListData& beast) {
    if (beast.level != 0 || beast.quality != 0) {
        rows.push_back({"130923", "301304", RowType::kSection});
        const auto super = SuperBeastConfig::getSuperBeastConfig(
            SuperBeastConfig::getSuperBeastIdByTypeAndQuality(beast.id, beast.quality));
        if (super) rows.push_back({super->getName(), std::to_string(beast.level), RowType::kData});
        return;
    }
    // The single space is not an empty text, so the row keeps its two-ended form with the right
    // end blank. An empty string would centre the name across the row instead.
    rows.push_back({"130923", " ", RowType::kSection});
    if (const auto plain = BeastConfig::getBeastConfig(beast.id))
        rows.push_back({plain->getName(), " ", RowType::kData});
}

/// Fills a row of a section or of data: the first text alone across the row, or the two texts at its two ends.
void fillTroopRow(engine::Widget* row, const Row& info) {
    // A player's row has labels of its own and leaves early. Its second text is the privilege
    // number written as text, and the nickname is set without tr, so a name that equals a text key
    // stays as it is.
    if (info.type == RowType::kPlayer) {
        game::ui::fill(row, {Fill::shown("Panel_3"), Fill::hidden("Panel_1"), Fill::hidden("Panel_2")});
        engine::Widget* panel = game::ui::getWidget(row, "Panel_3");
        game::ui::fill(panel, {Fill::text("Label_name", info.first)});
        game::ui::setAlliancePrivilegeImage(panel, "Image_15", string_to_long(info.second));
        return;
    }
    // The enum's value is part of the widget names: kSection gives Panel_1 and Label_name1, kData
    // gives Panel_2 and Label_name_left2. Renumbering the enum breaks these lookups.
    const int32_t n = static_cast<int32_t>(info.type);
    const std::string suffix = std::to_string(n);
    const bool paired = !info.second.empty();
    // All three panels are set each time, so the row does not depend on what its widget showed
    // before.
    game::ui::fill(row, {Fill::shown("Panel_1", n == 1), Fill::shown("Panel_2", n == 2), Fill::hidden("Panel_3")});
    engine::Widget* panel = game::ui::getWidget(row, "Panel_" + suffix);
    if (paired) {
        game::ui::fill(panel,
                       {Fill::hidden("Label_name" + suffix), Fill::text("Label_name_left" + suffix, tr(info.first)),
                        Fill::text("Label_name_right" + suffix, tr(info.second))});
    } else {
        game::ui::fill(panel, {Fill::text("Label_name" + suffix, tr(info.first)),
                               Fill::hidden("Label_name_left" + suffix), Fill::hidden("Label_name_right" + suffix)});
    }
}

}  // namespace

bool WorldTroopWindowScrollLayer::init() {
    if (!Layer::init()) return false;
    width = kTroopListWidth;
    height = kTroopListHeight;
    actualHeight = kTroopListHeight;
    topBorder = kTroopTopBorder;
    bottomBorder = kTroopBottomBorder;
    // 700 - 50 - 0 leaves 650 for the visible rows; the band above them stays outside the scroll
    // area.
    const float shown = kTroopListHeight - kTroopTopBorder - kTroopBottomBorder;
    setContentSize({width, shown});
    setScrollArea({width, shown}, {0, bottomBorder});
    return true;
}

std::vector<WorldTroopRowInfo> WorldTroopWindowScrollLayer::marchRows(const MarchQueue& march) {
    std::vector<Row> rows;
    // The hero's section needs both a general and a level, while the total is the march's own
    // count and not a sum over its content.
    if (march.getGeneral() > 0 && march.getLevel() > 0) {
        addHero(rows, march.getHeroName(), toThousandSeparatorString(march.getLevel()));
    }
    addTotal(rows, march.getTroopsCount());
    addSoldiers(rows, march.getMarchContent());
    return rows;
}

std::vector<WorldTroopRowInfo> WorldTroopWindowScrollLayer::tileRows(const TileData& tile) {
    std::vector<Row> rows;
    for (const Value& value : tile.getKingdomTroops()) {
        if (!value.isMap()) continue;
        const ValueMap& entry = value.asValueMap();
        // An entry that lacks one of these keys is skipped whole, so no player's name appears
        // without troops.
        if (!entry.contains("uid") || !entry.contains("nickname") || !entry.contains("troops")) continue;
        const std::string uid = try_get_string_value(entry, "uid");
        rows.push_back({try_get_string_value(entry, "nickname"), std::to_string(try_get_int_value(entry, "privilege")),
                        RowType::kPlayer});
        if (entry.contains("hero_name") && try_get_int_value(entry, "level") > 0) {
            addHero(rows, try_get_string_value(entry, "hero_name"), try_get_string_value(entry, "level"));
        }
        // The tile keeps the beasts of all its players in one list; the uid picks those of this
        // player, placed between the hero and the total.
        for (const TileDataBeastListData& beast : tile.getBeastList()) {
            if (beast.uid == uid) addBeast(rows, beast);
        }
        const ValueMap troops = try_get_value_map(entry, "troops");
        // Summed in 64 bits, since several 32-bit counts together can pass the 32-bit range.
        int64_t total = 0;
        for (const auto& [id, count] : troops) total += count.asInt();
        addTotal(rows, total);
        addSoldiers(rows, troops);
    }
    return rows;
}

void WorldTroopWindowScrollLayer::showTroop(const MarchQueue& march) {
    if (rows_.empty()) doShowTroop(marchRows(march));
}

void WorldTroopWindowScrollLayer::showTroop(const TileData& tile) {
    if (rows_.empty()) doShowTroop(tileRows(tile));
}

// Does not test for earlier rows itself; the showTroop overloads do. With 3 rows y starts at
// max(650, 120) = 650 and the rows stand at 610, 570 and 530. With 20 rows it starts at 800, and
// they run from 760 down to 0.
void WorldTroopWindowScrollLayer::doShowTroop(const std::vector<WorldTroopRowInfo>& rows) {
    // The rows hang from the top of the content, which grows past the view for a long list.
    float y = std::max(kTroopListHeight - topBorder - bottomBorder, kTroopRowHeight * float(rows.size()));
    for (const Row& info : rows) {
        y -= kTroopRowHeight;
        engine::Widget* row = nullptr;
        addPoolWidget(container, &poolWidgets_, row, kTroopRowLayout, {0, y});
        // A row that could not be made leaves a gap: y has already moved, so the rows after it
        // keep their places.
        if (!VERIFY(row)) continue;
        fillTroopRow(row, info);
        rows_.push_back(row);
    }
    // Counts the rows asked for, gaps included: 20 rows give 50 + 0 + 800 = 850. It has to be set
    // before resize() is called.
    actualHeight = topBorder + bottomBorder + kTroopRowHeight * float(rows.size());
    resize();
}
