/*
 * Holds the player's effects by effect id and the city buffs both by id and by type. The list
 * methods empty their maps and then add entry by entry; the single-entry methods update a known
 * object in place, so those who hold its pointer see the change. Each access to the maps goes
 * through guard_, while the reading of a server map happens outside it. The status queries compare
 * a buff's end with the server clock, so a buff that has ended may still be stored.
 */
#include "Classes/Data/Effect/EffectDataManager.h"

#include <algorithm>

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Time.h"

using game::map::getOrDefault;

void EffectDataManager::addCityBuffDatas(const ValueVector& buffs) {
    guard_([&] {
        cityBuffDatas_.clear();
        cityBuffDatasByType_.clear();
    });
    // The maps are empty by now, so each id gets a new object; pointers handed out before the
    // reload keep the old buffs and are no longer updated.
    forEachValueMapVector(buffs, [&](const ValueMap& buff) { addCityBuffData(buff); });
}

void EffectDataManager::addCityBuffData(const ValueMap& map) {
    if (!containsKey(map, "id")) return;
    auto buff = getCityBuffData(try_get_int_value(map, "id"));
    if (!buff) buff = std::make_shared<CityBuffData>();
    buff->fromValueMap(map);
    guard_([&] {
        cityBuffDatas_.emplace(buff->getId(), buff);
        // The first buff of a type keeps this place, and a second one is reached only through its
        // id. For a known buff with an unchanged type both calls leave the maps as they are.
        cityBuffDatasByType_.emplace(buff->getType(), buff);
    });
}

std::shared_ptr<CityBuffData> EffectDataManager::getCityBuffData(int32_t id) const {
    return guard_([&] { return getOrDefault(cityBuffDatas_, id); });
}

std::shared_ptr<CityBuffData> EffectDataManager::getCityBuffDataByType(int32_t type) const {
    return guard_([&] { return getOrDefault(cityBuffDatasByType_, type); });
}

bool EffectDataManager::hasStatus(int32_t type) const {
    // Any buff of the type counts: the first of a list may have ended while a later one runs.
    const int64_t now = server_timestamp();
    // If two buffs of one type end at 1000 and 3000 and the clock says 2000, the second makes this
    // true. The search therefore runs over the map by id, as the map by type holds just one of
    // them.
    return guard_([&] {
        return std::ranges::any_of(cityBuffDatas_, [&](const auto& entry) {
            return entry.second->getType() == type && entry.second->isRunningAt(now);
        });
    });
}

bool EffectDataManager::hasStatus(const std::vector<int32_t>& types) const {
    return std::ranges::any_of(types, [this](int32_t type) { return hasStatus(type); });
}

bool EffectDataManager::hasStatus(const BuffsByType& buffsByType, int32_t type) {
    const auto found = buffsByType.find(type);
    // Works on the caller's map instead of the manager's own, and a null entry counts as not
    // running.
    return found != buffsByType.end() && found->second && found->second->isRunningAt(server_timestamp());
}

void EffectDataManager::addEffectDatas(const ValueVector& effects) {
    guard_([&] { effectDatas_.clear(); });
    forEachValueMapVector(effects, [&](const ValueMap& effect) { addEffectData(effect); });
}

void EffectDataManager::addEffectData(const ValueMap& map) {
    if (!containsKey(map, "effect_id")) return;
    const int32_t effectId = try_get_int_value(map, "effect_id");
    auto effect = getEffectData(effectId);
    if (!effect) effect = std::make_shared<EffectData>();
    // The object is filled before it is stored, so a new effect is not found by other callers
    // while half read.
    effect->fromValueMap(map);
    guard_([&] { effectDatas_.emplace(effectId, effect); });
}

std::shared_ptr<EffectData> EffectDataManager::getEffectData(int32_t effectId) const {
    return guard_([&] { return getOrDefault(effectDatas_, effectId); });
}

bool EffectDataManager::hasEffectData(int32_t effectId) const {
    const auto effect = getEffectData(effectId);
    // Either part is enough: value 0 with 0.5 percent counts, while value -3 with 0 percent does
    // not.
    return effect && (effect->getEffectValue() >= 1 || effect->getEffectPercent() > 0);
}

void EffectDataManager::setHeroXPEffect(const ValueMap& bonus) {
    // Both parts are needed; a bonus that lacks one leaves the earlier pair unchanged, so value
    // and percent stay from the same map.
    if (!containsKey(bonus, "value") || !containsKey(bonus, "percent")) return;
    heroXPEffectValue = try_get_int_value(bonus, "value");
    heroXPEffectPercent = try_get_double_value(bonus, "percent");
}

void EffectDataManager::resetAllData() {
    // Everything is emptied in one guarded step, so that buffs and effects of the old state go
    // together.
    guard_([&] {
        cityBuffDatas_.clear();
        cityBuffDatasByType_.clear();
        effectDatas_.clear();
        heroXPEffectValue = 0;
        heroXPEffectPercent = 0;
    });
}

EffectDataManager::EffectDataManager() = default;
EffectDataManager::~EffectDataManager() = default;
