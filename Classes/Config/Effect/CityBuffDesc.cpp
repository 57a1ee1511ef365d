/*
 * Splits the buffs between two tables by their Show value. KingdomBuffRow inherits the source and
 * the parsing of CityBuffDesc and differs only in its filter, so loading has to fill both tables.
 */
#include "Classes/Config/Effect/CityBuffDesc.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<CityBuffDesc>;

namespace {

bool isKingdomBuff(const CityBuffDesc::Ptr& buff) {
    constexpr int32_t kKingdomShow = 5;
    return buff->getShow() == kKingdomShow;
}

/// The rows that the city's table leaves out.
struct KingdomBuffRow : CityBuffDesc {
    // Hides the inherited filter with its exact opposite, so no row is in both tables or in
    // neither.
    static void prepareRows(std::vector<std::shared_ptr<KingdomBuffRow>>& rows) {
        std::erase_if(rows, std::not_fn(isKingdomBuff));
    }
};

}  // namespace

void CityBuffDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    ItemIds_ = getIntVectorFromString(Content_, "|");
    StatusIds_ = getIntVectorFromString(Status_, "|");
}

void CityBuffDesc::prepareRows(List& rows) { std::erase_if(rows, isKingdomBuff); }

void CityBuffDesc::loadCityBuffDesc() {
    table().load();
    Table<KingdomBuffRow>::load();
}

std::map<int32_t, CityBuffDesc::Ptr> CityBuffDesc::getKingdomBuffDescs() {
    std::map<int32_t, Ptr> rows;
    // The hint affects only speed; the map orders the ids itself.
    for (const auto& [id, row] : Table<KingdomBuffRow>::all()) rows.emplace_hint(rows.end(), id, row);
    return rows;
}
