/*
 * Lays out the bonuses of one troop or trap type as text rows, grouped by source. updateView is
 * the way in: it gathers the matching effects into one list per source, removes the old rows, and
 * then builds a title and, for sources with entries, a header followed by the bonuses. A cursor
 * moves down by one row while actualHeight grows by the same step, so the two have to change
 * together. If no effect matches, the layer is left without rows.
 */
#include "Classes/View/Building/Barrack/ArmInfoScrollLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kEffectRowLayout[] = "new/army_build_new_9_1";
constexpr int32_t kEffectRowZOrder = 9999;
constexpr int32_t kPercentShown = 1;
constexpr int32_t kValueShown = 0;
/// The list lies between these bands of the dismissal window, each with a tenth of the screen more.
constexpr double kEffectTopBand = 400;
constexpr double kEffectBottomBand = 150;

/// A source of bonuses: how it reads its share of an effect, and the title of its block.
struct EffectSource {
    // Pointers to getters let one loop serve all the sources; an effect's show type decides which
    // of the two is called.
    int32_t (EffectData::*value)() const;
    double (EffectData::*percent)() const;
    const char* title;
};
// The position in this table is also the index into effectInfos and the order of the blocks on
// screen, so a new source needs kSourceCount raised with it.
constexpr std::array<EffectSource, ArmInfoScrollLayer::kSourceCount> kEffectSources{{
    {&EffectData::getDetailValueSkill, &EffectData::getDetailPercentSkill, "900800"},
    {&EffectData::getDetailValueEquipment, &EffectData::getDetailPercentEquipment, "900801"},
    {&EffectData::getDetailValueTech, &EffectData::getDetailPercentTech, "900802"},
    {&EffectData::getDetailValueBuilding, &EffectData::getDetailPercentBuilding, "900803"},
    {&EffectData::getDetailValueItem, &EffectData::getDetailPercentItem, "900804"},
    {&EffectData::getDetailValueVIP, &EffectData::getDetailPercentVIP, "900805"},
    {&EffectData::getDetailValueKingdom, &EffectData::getDetailPercentKingdom, "900806"},
    {&EffectData::getDetailValueClub, &EffectData::getDetailPercentClub, "900807"},
    {&EffectData::getDetailValueAvatar, &EffectData::getDetailPercentAvatar, "900808"},
}};

}  // namespace

ArmInfoScrollLayer* ArmInfoScrollLayer::create() { return createScreen<ArmInfoScrollLayer>(); }

bool ArmInfoScrollLayer::init() { return ScrollLayer::init(); }

// The sign comes from the description and not from the amount, whose own sign is dropped: with
// sign 0, both 300 and -300 read as "-300".
std::string ArmInfoScrollLayer::valueText(const EffectInfo& info) {
    std::string text = (info.sign > 0 ? "+" : "-") + num_to_text(std::abs(info.value));
    if (info.showType == kPercentShown) text += "%";
    return text;
}

// Reads armId and can raise found but does not clear it, so updateView sets both beforehand.
// Entries keep the key order of the map, and one effect appears under each source that contributes
// to it.
void ArmInfoScrollLayer::updateEffectInfoVectors(std::map<int32_t, int32_t> effects) {
    for (auto& list : effectInfos) list.clear();
    for (size_t source = 0; source < kEffectSources.size(); ++source) {
        const EffectSource& from = kEffectSources[source];
        for (const auto& [order, effectId] : effects) {
            const auto desc = EffectDesc::getEffectDesc(effectId);
            if (!desc || desc->getSoldierIds().empty() ||
                std::ranges::find(desc->getSoldierIds(), armId) == desc->getSoldierIds().end())
                continue;
            const auto data = EffectDataManager::getInstance()->getEffectData(desc->getEffect());
            if (!data) continue;
            double value = 0;
            // Sources that give nothing are left out. A percentage is compared with a small
            // tolerance, because a sum of fractions can miss zero by a rounding error; a plain
            // value comes from an integer and is compared exactly.
            if (desc->getShowType() == kPercentShown) {
                value = ((*data).*from.percent)();
                if (std::abs(value) <= std::numeric_limits<float>::epsilon()) continue;
            } else if (desc->getShowType() == kValueShown) {
                value = ((*data).*from.value)();
                if (value == 0) continue;
            } else {
                continue;
            }
            effectInfos[source].push_back({desc->getName(), desc->getShowType(), value, desc->getSign()});
            found = true;
        }
    }
}

void ArmInfoScrollLayer::updateView(std::map<int32_t, int32_t> effects, int32_t id) {
    found = false;
    armId = id;
    updateEffectInfoVectors(std::move(effects));
    // Nothing here keeps a row alive once it has left its parent, so the list of pointers is
    // emptied right after.
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    if (!found) return;

    // With a height of 1000 this is 100, so the borders become 500 and 250 and the list gets the
    // remaining 250.
    const double tenth = height * 0.19999999999999996 * 0.5;
    topBorder = static_cast<float>(kEffectTopBand + tenth);
    bottomBorder = static_cast<float>(kEffectBottomBand + tenth);
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, bottomBorder});
    // The title row is counted here because it does not go through nextRow. Rows are anchored at
    // their lower-left corner, so the first one starts a full row height below the top of the
    // area.
    actualHeight = topBorder + bottomBorder + kRowHeight;
    cursor = area - kRowHeight;

    if (engine::Widget* title = getItem()) {
        title->setPositionY(cursor);
        fill(title, {Fill::key("Label_79", "140718"), Fill::hidden("Label_80"), Fill::hidden("Label_81"),
                     Fill::hidden("Label_82")});
    }
    for (size_t source = 0; source < kEffectSources.size(); ++source) {
        if (!effectInfos[source].empty()) updateEffectView(effectInfos[source], kEffectSources[source].title);
    }
    actualHeight = std::max(actualHeight, height);
    resize();
}

// Adds the row to rows, which is how the next updateView finds it for removal. The result is null
// if the layout gives no widget.
engine::Widget* ArmInfoScrollLayer::getItem() {
    engine::Widget* row = nullptr;
    addWidget(container, row, kEffectRowLayout);
    if (!row) return nullptr;
    row->setLocalZOrder(kEffectRowZOrder);
    row->setAnchorPoint({0, 0});
    row->setVisible(true);
    rows.push_back(row);
    return row;
}

// A block takes one row more than it has entries: three bonuses add 4 * 32 = 128 to the height.
// The cursor moves before the row is made, so a row that fails leaves a gap and does not shift the
// others.
void ArmInfoScrollLayer::updateEffectView(std::vector<EffectInfo> entries, std::string titleKey) {
    const auto nextRow = [this] {
        cursor -= kRowHeight;
        actualHeight += kRowHeight;
        engine::Widget* row = getItem();
        if (row) row->setPositionY(cursor);
        return row;
    };
    if (engine::Widget* header = nextRow()) {
        fill(header, {Fill::key("Label_80", titleKey), Fill::hidden("Label_79"), Fill::hidden("Label_81"),
                      Fill::hidden("Label_82")});
    }
    for (const EffectInfo& entry : entries) {
        engine::Widget* row = nextRow();
        if (!row) continue;
        fill(row, {Fill::hidden("Label_79"), Fill::hidden("Label_80"), Fill::key("Label_81", entry.name),
                   Fill::text("Label_82", tr(valueText(entry)))});
    }
}
