#pragma once

#include <unordered_map>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// The effect totals that the server computes from every source, and the city's buffs. The lists are always replaced
/// whole; a record handed out stays valid after that. Whole maps are for the main thread.
class EffectDataManager : public engine::Singleton<EffectDataManager> {
public:
    EffectDataManager();
    ~EffectDataManager();
    using BuffsByType = std::unordered_map<int32_t, std::shared_ptr<CityBuffData>>;

    /// The hero experience bonus: x points are shown as withPercentBonus(x, heroXPEffectPercent).
    int32_t heroXPEffectValue = 0;
    double heroXPEffectPercent = 0;

    void init() {}

    // City buffs. The index by type holds the first buff of each type in the server's list.
    void addCityBuffDatas(const ValueVector& buffs);
    void addCityBuffData(const ValueMap& buff);
    std::shared_ptr<CityBuffData> getCityBuffData(int32_t id) const;
    std::shared_ptr<CityBuffData> getCityBuffDataByType(int32_t type) const;
    const RecordMap<CityBuffData>& getCityBuffDatas() const { return cityBuffDatas_; }
    /// Whether some buff of that type runs now, by the server's clock.
    bool hasStatus(int32_t type) const;
    bool hasStatus(const std::vector<int32_t>& types) const;
    /// The same, for a tile's buffs.
    static bool hasStatus(const BuffsByType& buffsByType, int32_t type);

    // Effect totals
    void addEffectDatas(const ValueVector& effects);
    void addEffectData(const ValueMap& effect);
    std::shared_ptr<EffectData> getEffectData(int32_t effectId) const;
    const RecordMap<EffectData>& getEffectDatas() const { return effectDatas_; }
    /// A positive value or percent.
    bool hasEffectData(int32_t effectId) const;
    /// Only a map with both "value" and "percent" changes the bonus.
    void setHeroXPEffect(const ValueMap& bonus);

    void resetAllData();

private:
    Guard guard_{"EffectDataManager"};
    RecordMap<CityBuffData> cityBuffDatas_;
    RecordMap<CityBuffData> cityBuffDatasByType_;
    RecordMap<EffectData> effectDatas_;
};
