#include "Classes/Data/Equipment/EquipmentForgeQueue.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace {

/// The server writes the seconds as text, or as a number that reads the same way.
void readSeconds(const ValueMap& map, std::string_view key, int64_t& milliseconds) {
    if (containsKey(map, key))
        milliseconds = saturatingMultiply(string_to_timestamp(try_get_string_value(map, key)), kMsPerSecond);
}

}  // namespace

void EquipmentForgeQueue::fromValueMap(const ValueMap& map) {
    VERIFY(containsKey(map, "id"));
    VERIFY(containsKey(map, "uid"));
    VERIFY(containsKey(map, "process"));
    VERIFY(containsKey(map, "status"));
    Id_ = try_get_int_value(map, "id", Id_);
    UID_ = try_get_string_value(map, "uid", UID_);
    Status_ = try_get_int_value(map, "status", Status_);
    mergeFields(map);
    readSeconds(map, "starttime", StartTime_);
    readSeconds(map, "endtime", EndTime_);

    // A "boost_info" that is no object means no speed-ups; the materials are read all the same, so that they never
    // stay those of the job before.
    if (containsKey(map, "boost_map")) {
        BoostInfo_.fromValueMap(try_get_value_map(map, "boost_map"));
    } else if (const Value boosts = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "boost_info"));
               boosts.isMap()) {
        BoostInfo_.fromValueMap(boosts.asValueMap());
    } else {
        BoostInfo_.reset();
    }
    if (containsKey(map, "materials")) {
        const Value materials = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "materials"));
        Materials_ = materials.isMap() ? materials.asValueMap() : ValueMap{};
    }
}

bool EquipmentForgeQueue::canSpeedup() const { return isBusy() && EndTime_ > server_timestamp(); }
