/*
 * Gives access to the title, march and monster tables, with each operation run inside guard_. The
 * manager's methods work on the static table of each row class, so code that calls table()
 * directly reaches the same rows without passing this guard. Loading starts from a reset table,
 * while the add methods change single rows.
 */
#include "Classes/Config/World/WorldConfigManager.h"

namespace {

// The reset must come first, so that load() doesn't meet the rows of an earlier load. Callers pass
// the whole function to guard_, which keeps both steps in one guarded call.
template <class Row>
void reload() {
    Row::table().reset();
    Row::table().load();
}

// Builds a new map by id from the released rows; if an id came twice, the first row would stay.
template <class Row>
typename Row::RowMap releasedRows(Released ids) {
    typename Row::RowMap rows;
    for (const auto& row : Row::table().released(ids)) rows.emplace(row->getId(), row);
    return rows;
}

}  // namespace

void WorldConfigManager::loadKingdomWarTitleDescs() { guard_(reload<KingdomWarTitleDesc>); }

void WorldConfigManager::addKingdomWarTitleDescDesc(const ValueMap& row, bool replace) {
    guard_([&] { KingdomWarTitleDesc::table().addOrRefill(row, replace); });
}

KingdomWarTitleDesc::Ptr WorldConfigManager::getKingdomWarTitleDesc(int32_t id) const {
    return guard_([&] { return KingdomWarTitleDesc::table().find(id); });
}

void WorldConfigManager::getKingdomWarTitleDescs(KingdomWarTitleDesc::RowMap& released) const {
    // Replaces whatever the caller's map held before.
    released = guard_([] { return releasedRows<KingdomWarTitleDesc>(Released::KingdomWarTitleDesc); });
}

void WorldConfigManager::loadMarchDescs() { guard_(reload<MarchDesc>); }

void WorldConfigManager::addMarchDesc(const ValueMap& row, bool replace) {
    guard_([&] { MarchDesc::table().addOrRefill(row, replace); });
}

MarchDesc::Ptr WorldConfigManager::getMarchDesc(int32_t id) const {
    return guard_([&] { return MarchDesc::table().find(id); });
}

MarchDesc::Ptr WorldConfigManager::getMarchDescByType(int32_t type) const {
    return guard_(
        [&] { return MarchDesc::table().findIf([&](const auto& march) { return march.getType() == type; }); });
}

void WorldConfigManager::getMarchDescs(MarchDesc::RowMap& released) const {
    released = guard_([] { return releasedRows<MarchDesc>(Released::MarchDesc); });
}

void WorldConfigManager::loadMonsterDescs() { guard_(reload<MonsterDesc>); }

void WorldConfigManager::addMonsterDesc(const ValueMap& row) {
    guard_([&] { MonsterDesc::table().addOrRefill(row, false); });
}

void WorldConfigManager::addMonsterDesc(const com::protobuf::vrk::MapData_MonsterCfg& message) {
    guard_([&] {
        // A fresh row is filled before it is put into the table, so the table never holds it half
        // filled. Whether it changed is of no interest for a new row. Its effects stay at their
        // defaults, as a message brings none.
        const auto monster = std::make_shared<MonsterDesc>();
        monster->fromProto(message);
        MonsterDesc::table().put(monster, false);
    });
}

MonsterDesc::Ptr WorldConfigManager::getMonsterDesc(int32_t id) const {
    return guard_([&] { return MonsterDesc::table().find(id); });
}

MonsterDesc::RowMap WorldConfigManager::getMonsterDescs() const {
    // The copy is made inside the guard, so the caller can walk through it after the guard has
    // ended.
    return guard_([] { return MonsterDesc::table().all().copy(); });
}

WorldConfigManager::WorldConfigManager() = default;
WorldConfigManager::~WorldConfigManager() = default;
