/*
 * Brings the march, monster and kingdom title tables of the world behind one singleton. For a
 * table, a load fills it, the add methods take single rows, and the getters look rows up by id.
 * The lists of released ids aren't kept here: the inline methods hand them to ReleasedIds under
 * one Released value per list, where other code of the world reads them too.
 */
#pragma once

#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/MarchDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Guard.h"
#include "Engine/Core/Singleton.h"

/// The way to the world's titles, marches and monsters, from any thread. Each load drops the rows that are there.
class WorldConfigManager : public engine::Singleton<WorldConfigManager> {
public:
    WorldConfigManager();
    ~WorldConfigManager();
    void loadKingdomWarTitleDescs();
    void addKingdomWarTitleDescDesc(const ValueMap& row, bool replace);
    KingdomWarTitleDesc::Ptr getKingdomWarTitleDesc(int32_t id) const;
    void getKingdomWarTitleDescs(KingdomWarTitleDesc::RowMap& released) const;

    void loadMarchDescs();
    void addMarchDesc(const ValueMap& row, bool replace);
    MarchDesc::Ptr getMarchDesc(int32_t id) const;
    // Looks up by type instead of id, so the number passed here isn't one for getMarchDesc.
    MarchDesc::Ptr getMarchDescByType(int32_t type) const;
    void getMarchDescs(MarchDesc::RowMap& released) const;

    void loadMonsterDescs();
    /// The first description of an id stays.
    void addMonsterDesc(const ValueMap& row);
    void addMonsterDesc(const com::protobuf::vrk::MapData_MonsterCfg& message);
    MonsterDesc::Ptr getMonsterDesc(int32_t id) const;
    /// A copy, because map data adds monsters on another thread.
    MonsterDesc::RowMap getMonsterDescs() const;

    void setMarchDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::MarchDesc, ids); }
    void setKingdomWarTitleDescReleaseIds(const ValueVector& ids) {
        ReleasedIds::set(Released::KingdomWarTitleDesc, ids);
    }
    // The city lookup of WorldTables.cpp passes over a city whose id isn't in this list, whatever
    // its level range.
    void setCityConfigReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::CityConfig, ids); }
    void setSearchConfigReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::SearchConfig, ids); }
    std::vector<int32_t> getMarchDescReleaseIds() const { return ReleasedIds::get(Released::MarchDesc); }
    std::vector<int32_t> getKingdomWarTitleDescReleaseIds() const {
        return ReleasedIds::get(Released::KingdomWarTitleDesc);
    }
    std::vector<int32_t> getCityConfigReleaseIds() const { return ReleasedIds::get(Released::CityConfig); }
    std::vector<int32_t> getSearchConfigReleaseIds() const { return ReleasedIds::get(Released::SearchConfig); }

private:
    // Its mutex is recursive, so an operation under the lock may call another guarded method
    // without a deadlock. The name is the owner in the log when an operation throws; the caller
    // then gets an empty result.
    Guard guard_{"WorldConfigManager"};
};
