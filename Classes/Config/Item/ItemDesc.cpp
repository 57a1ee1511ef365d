/*
 * Fills the display rows of items from a value map or a protobuf message, and puts together the
 * name that the player reads. Both sources end in the same fields, with the view types split at
 * "|". The name is worked out at each call from the text keys here, the item's ItemConfig row of
 * the same id and, where that row points to one, a piece of equipment.
 */
#include "Classes/Config/Item/ItemDesc.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Config/item.pb.h"
#include "Classes/Constants/Strings.h"

template class Table<ItemDesc>;

void ItemDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    ViewTypes_ = getIntVectorFromString(try_get_string_value(row, "view_type1"), "|");
}

// Copies field by field, so a new FIELD has to be added here by hand, while readFields() serves
// the value map.
void ItemDesc::fromProtoData(const com::protobuf::config::ItemProtoConfig& message) {
    Id_ = message.id();
    Name_ = message.name();
    Description_ = message.description();
    IconNum_ = message.icon_num();
    IconBg_ = message.icon_bg();
    Tips_ = message.tips();
    Tab_ = message.tab();
    Use_ = message.use();
    UseAll_ = message.useall();
    OrderBag_ = message.order_bag();
    SaleLevel_ = message.lv_sale();
    ViewType_ = message.view_type();
    Name2_ = message.name2();
    Info_ = message.info();
    Hide_ = message.hide();
    ViewTypes_ = getIntVectorFromString(message.view_type1(), "|");
}

std::string ItemDesc::getName() {
    if (Name2_.empty()) return tr(Name_);
    const auto rules = ItemConfig::getItemConfig(Id_);
    if (!rules) return tr(Name2_);

    // Tried for an item of whatever type: if `para1` finds equipment, {0} becomes the quality and
    // {1} the equipment's name. Otherwise an effect item shows `para2` with separators, such as
    // "1,500".
    if (const auto equipment = EquipmentConfig::getEquipmentConfig(rules->getPara1())) {
        const bool hasQuality = rules->getType() == ItemConfig::kEquipment;
        const std::string quality = hasQuality ? EquipmentConfig::getQualityNameKey(rules->getPara2()) : "";
        return tr(Name2_, tr(quality), tr(equipment->getName()));
    }
    return rules->getType() == ItemConfig::kEffect ? tr(Name2_, rules->getPara2()) : tr(Name2_);
}

void ItemDesc::addItemDesc(const com::protobuf::config::ItemProtoConfig& message) {
    const auto row = std::make_shared<ItemDesc>();
    row->fromProtoData(message);
    table().put(row);
}
