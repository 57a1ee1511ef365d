/*
 * Turns the JSON text of a help call into a map and reads that map by kind of job: two named
 * numbers for building, research and forging, a list of entries for the hospital. It also tells
 * whether a call is left that the player can help with.
 */
#include "Classes/Data/Alliance/AllianceHelpData.h"

#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"

void AllianceHelpData::fromValueMap(const ValueMap& map) {
    readFields(map);
    if (!map.contains("queue_content")) return;
    const Value content = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "queue_content"));
    // Text that is no JSON object describes no job.
    QueueContent_ = content.isMap() ? content.asValueMap() : ValueMap{};
}

// Callers pick the getter that fits QueueType_, which is checked first because the keys differ by
// job.
std::pair<int32_t, int32_t> AllianceHelpData::contentPair(int32_t type, const char* first, const char* second) const {
    VERIFY(QueueType_ == type);
    return {try_get_int_value(QueueContent_, first), try_get_int_value(QueueContent_, second)};
}

std::pair<int32_t, int32_t> AllianceHelpData::getBuildingQueueContent() const {
    return contentPair(kBuilding, "building_id", "building_lv");
}

std::pair<int32_t, int32_t> AllianceHelpData::getResearchQueueContent() const {
    return contentPair(kResearch, "tech_id", "tech_lv");
}

std::pair<int32_t, int32_t> AllianceHelpData::getEquipmentForgeQueueContent() const {
    return contentPair(kEquipmentForge, "equipment_id", "equipment_quality");
}

std::vector<std::pair<int32_t, int32_t>> AllianceHelpData::getHospitalQueueContent() const {
    VERIFY(QueueType_ == kHospital);
    std::vector<std::pair<int32_t, int32_t>> troops;
    // Each key is a troop id as text: {"3": 50} gives (3, 50).
    for (const auto& [id, count] : QueueContent_) troops.emplace_back(std::atoi(id.c_str()), count.asInt());
    return troops;
}

bool AllianceHelpPageData::hasHelp() const {
    const std::string& self = GameUser::getInstance()->getId();
    return findFirst([&](const AllianceHelpData& help) {
               // A call with 4 of 5 helps still counts, one with 5 of 5 does not.
               return help.getUserId() != self && help.getHelp() < help.getHelpMax();
           }) != nullptr;
}
