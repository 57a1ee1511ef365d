/*
 * Fills ordinary and super beasts from their two tables and finds them through a common base. A
 * lookup tries the ordinary beasts first, then the super beasts by id, and with a quality given
 * also by type. Lookups by type and quality are remembered in a shared map, which
 * getAllActiveConfig() uses as well.
 */
#include "Classes/Config/Beast/BeastConfig.h"

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Time.h"

template class Table<BeastConfig>;
template class Table<SuperBeastConfig>;

namespace {

/// The super beasts that have been found, by type and quality.
struct FoundSuperBeasts {
    std::map<std::pair<int32_t, int32_t>, int32_t> ids;
};

}  // namespace

std::shared_ptr<BaseBeastConfig> BaseBeastConfig::getBaseBeastConfig(int32_t id) {
    if (auto beast = BeastConfig::getBeastConfig(id)) return beast;
    return SuperBeastConfig::getSuperBeastConfig(id);
}

std::shared_ptr<BaseBeastConfig> BaseBeastConfig::getBaseBeastConfig(int32_t id, int32_t quality) {
    if (auto beast = getBaseBeastConfig(id)) return beast;
    return SuperBeastConfig::getSuperBeastConfig(SuperBeastConfig::getSuperBeastIdByTypeAndQuality(id, quality));
}

void BeastConfig::fromValueMap(const ValueMap& row) {
    // Two calls are needed, since the base and the derived class each declare their own record of
    // columns.
    BaseBeastConfig::readFields(row);
    readFields(row);
    BeastType_ = kOrdinary;
    Release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
}

bool BeastConfig::isShow() const { return server_timestamp() >= Release_; }

void SuperBeastConfig::fromValueMap(const ValueMap& row) {
    BaseBeastConfig::readFields(row);
    readFields(row);
    BeastType_ = kSuper;
    // The super beasts are listed together, as one type ahead of the others.
    TypeName_ = "144535";
    // The type order moves into the order, and the type order becomes 0: a row with type order 7
    // ends with order 7 and type order 0. The value read from the order column is lost.
    Order_ = std::exchange(TypeOrder_, 0);
    Color_.clear();
}

int32_t SuperBeastConfig::getSuperBeastIdByTypeAndQuality(int32_t type, int32_t quality) {
    auto& found = engine::processState<FoundSuperBeasts>().ids;
    if (const auto known = found.find({type, quality}); known != found.end()) return known->second;
    const Ptr beast = table().findIf([&](const auto& row) { return row.Type_ == type && row.Quality_ == quality; });
    // A miss is not remembered, so a row added later can still be found. A hit is, and later calls
    // skip the search.
    if (!beast) return 0;
    return found[{type, quality}] = beast->getId();
}

void SuperBeastConfig::getAllActiveConfig(std::vector<int32_t>& out) {
    std::map<int32_t, int32_t> idsByType;
    // The first released id of a type stays; try_emplace ignores those that follow.
    for (const Ptr& beast : table().released(Released::SuperBeast)) idsByType.try_emplace(beast->Type_, beast->Id_);
    out.clear();
    for (auto [type, id] : idsByType) {
        // `id` is a copy, so the map keeps its value. The player's own beast takes the place of
        // the released id, whether or not it is released itself; if its type and quality match no
        // row, 0 goes into the list.
        if (const auto owned = player::Beast::call(type))
            id = getSuperBeastIdByTypeAndQuality(owned->beastId, owned->quality);
        out.push_back(id);
    }
}
