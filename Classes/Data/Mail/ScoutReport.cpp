/*
 * Turns the params of a scout report into typed sections when a screen first asks for them. Most
 * getters fill a member once and then hand out a reference to it, which lasts no longer than the
 * report. The lord's section is rebuilt on every call, and the resources are returned by value
 * without being kept.
 */
#include "Classes/Data/Mail/ScoutReport.h"

#include "Classes/Data/Effect/EffectData.h"

namespace {

/// Reads an array of objects once, while the member is still empty.
template <class Entry, class Read>
const std::vector<Entry>& cachedList(std::vector<Entry>& member, const ValueVector& list, Read read) {
    // Emptiness stands for "not read yet", so a section that holds no entries is simply read again
    // on the next call.
    if (member.empty()) forEachValueMapVector(list, [&](const ValueMap& element) { member.push_back(read(element)); });
    return member;
}

}  // namespace

const CountMap& ScoutReport::cached(CountMap& member, std::string_view key) {
    if (member.empty()) member = counts(key);
    return member;
}

const CountMap& ScoutReport::getTraps() {
    if (!traps_.empty()) return traps_;
    // A repeated trap id keeps its first count, since emplace() doesn't overwrite: id 3 with 10
    // and then with 5 stays at 10.
    forEachValueMapVector(list("traps"), [&](const ValueMap& trap) {
        // Only whole entries count.
        if (containsKey(trap, "trap_id") && containsKey(trap, "trap_nums"))
            traps_.emplace(try_get_int_value(trap, "trap_id"), try_get_int_value(trap, "trap_nums"));
    });
    return traps_;
}

const ValueVector& ScoutReport::getReinforceUsers() {
    if (reinforceUsers_.empty()) reinforceUsers_ = list("reinforce_user");
    return reinforceUsers_;
}

const std::vector<ScoutReport::ScoutBuilding>& ScoutReport::getBuildings() {
    return cachedList(buildings_, list("building"), [](const ValueMap& building) {
        return ScoutBuilding{try_get_int_value(building, "id"), try_get_int_value(building, "level")};
    });
}

const std::vector<ScoutReport::ScoutMonster>& ScoutReport::getMonsters() {
    return cachedList(monsters_, list("beast"), [](const ValueMap& beast) {
        return ScoutMonster{try_get_int_value(beast, "id"), try_get_int_value(beast, "level"),
                            try_get_int_value(beast, "quality")};
    });
}

const ScoutReport::ScoutReportLordInfo& ScoutReport::getLordInfo() {
    // Level and status start at -1, so a value missing from the params differs from a real 0. The
    // effects are cleared because each call appends them again. A reference from an earlier call
    // sees all of this change.
    lord_.level = -1;
    lord_.status = -1;
    lord_.effects.clear();
    if (!isValueMap(params(), "lord")) return lord_;
    const ValueMap& lord = object("lord");
    lord_.atHome = try_get_bool_value(lord, "home", lord_.atHome);
    lord_.name = try_get_string_value(lord, "name", lord_.name);
    lord_.level = try_get_int_value(lord, "lv", lord_.level);
    lord_.status = try_get_int_value(lord, "status", lord_.status);
    forEachValueMapVector(lord, "effect",
                          [&](const ValueMap& effect) { lord_.effects.push_back(makeRecord<EffectData>(effect)); });
    return lord_;
}

ResourceInfo ScoutReport::getResource() const {
    ResourceInfo resources;
    resources.readResources(params(), true);
    return resources;
}
