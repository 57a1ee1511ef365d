/*
 * Parses a reward sent as a value map and flattens it into lines for display. fromValueMap gathers
 * resource amounts by id and a list of goods; getRewardInfos then looks each of them up in the
 * config tables for icon, name and quality. The reward stores nothing from those tables, so the
 * lines depend on what the tables hold at the time of the call.
 */
#include "Classes/Config/RewardContent.h"

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

using Info = RewardContent::RewardInfo;
using Goods = RewardContent::ItemInfo;

constexpr std::pair<const char*, int32_t> kNamedResources[] = {
    {"wood", ResourceId::kWood}, {"iron", ResourceId::kIron},   {"food", ResourceId::kFood},
    {"gold", ResourceId::kGold}, {"stone", ResourceId::kStone}, {"diamond", ResourceId::kDiamond},
};

template <class Row>
Info infoOf(const Goods& goods, Info::Type type, const Row& row, int32_t color) {
    return {goods.id, type, row.getIcon(), row.getName(), goods.nums, color};
}

template <class Row>
Info infoOf(const Goods& goods, Info::Type type, const Row& row) {
    return infoOf(goods, type, row, row.getColor());
}

/// An item whose first parameter names a piece of equipment is shown as that, in the quality of its second.
Info infoOfItem(const Goods& goods, ItemDesc& desc, const ItemConfig& rules) {
    // The first parameter is tried as an equipment id; when no row matches, the goods stay a plain
    // item of quality 0.
    const bool isEquipment = EquipmentConfig::getEquipmentConfig(rules.getPara1()) != nullptr;
    return {goods.id,   isEquipment ? Info::kEquipment : Info::kItem, desc.getIconBg(), desc.getName(),
            goods.nums, isEquipment ? rules.getPara2() : 0,           desc.getIconNum()};
}

// The first table that knows the id wins, so the order of the lookups decides the type if two
// tables share an id. An item needs both of its rows; with just one of them the search goes on to
// the other tables.
Info describe(const Goods& goods) {
    const int32_t id = goods.id;
    const auto rules = ItemConfig::getItemConfig(id);
    if (const auto desc = ItemDesc::getItemDesc(id); desc && rules) return infoOfItem(goods, *desc, *rules);
    if (const auto row = MaterialDesc::getMaterialDesc(id)) return infoOf(goods, Info::kMaterial, *row);
    if (const auto row = GemConfig::getGemConfig(id)) return infoOf(goods, Info::kGem, *row);
    if (const auto row = AllianceGiftDesc::getAllianceGiftDesc(id)) return infoOf(goods, Info::kAllianceGift, *row, -1);
    if (const auto row = CoreConfig::getCoreConfig(id)) return infoOf(goods, Info::kCore, *row);
    if (const auto row = PieceConfig::getPieceConfig(id)) return infoOf(goods, Info::kPiece, *row);
    // An id that no table knows still yields a line, with a stock icon and name, so the goods
    // aren't dropped.
    return {id, Info::kMaterial, "icon_material_0000", "901401", goods.nums, 0};
}

}  // namespace

std::shared_ptr<RewardContent> RewardContent::getRewardContent(const ValueMap& reward) {
    return makeRecord<RewardContent>(reward);
}

void RewardContent::fromValueMap(const ValueMap& reward) {
    // A reward names only what it gives.
    const value_reads::OptionalReads eachKindOrNone;
    readFields(reward);
    resources_.clear();
    for (const auto& [id, amount] : try_get_value_map(reward, "rss"))
        resources_[string_to_long(id)] = amount.asLongLong();
    // Runs after "rss" because a named key replaces the amount stored for the same id and does not
    // add to it: 100 wood under "rss" and 30 under "wood" leave 30.
    for (const auto& [key, id] : kNamedResources) {
        if (containsKey(reward, key)) resources_[id] = try_get_int_value(reward, key);
    }
    items_.clear();
    forEachValueMapVector(reward, "item_array", [this](const ValueMap& item) {
        // Goods with either key missing are skipped. Repeated ids stay separate entries.
        if (!containsKey(item, "id") || !containsKey(item, "nums")) return;
        items_.push_back({try_get_int_value(item, "id"), try_get_int_value(item, "nums")});
    });
}

std::vector<Info> RewardContent::getRewardInfos() const {
    std::vector<Info> infos{
        {0, Info::kAllianceContribution, "loyalty_icon", "900407", AllianceContribution_},
        {0, Info::kAlliancePoint, "glory_icon", "900408", AlliancePoint_},
    };
    for (const auto& [id, amount] : resources_) {
        // A resource without a row is left out here but stays in getResource.
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(id)) {
            infos.push_back(infoOf({0, num_to_int(amount)}, Info::kResource, *tier, Info::kNoColor));
        }
    }
    for (const Goods& goods : items_) infos.push_back(describe(goods));
    // The alliance lines go in unconditionally above, so this is what drops them when they are
    // zero, along with empty resources and goods.
    std::erase_if(infos, [](const Info& info) { return info.count <= 0; });
    return infos;
}

std::string Info::getDescription() const {
    // Quality is stored from 0 and shown from 1, so color 3 reads as 4.
    if (type == kMaterial || type == kGem) return tr("900308", count, int64_t{color} + 1, tr(name));
    return tr("900303", count, tr(name));
}
