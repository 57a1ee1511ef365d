/*
 * Reads effects and city buffs and answers which kingdoms a buff concerns. A buff comes from a
 * JSON map or from a protobuf map message; both readers bring its times to milliseconds and set
 * fromMapMessage. The kingdom queries follow that flag to the protobuf part or to the data map, so
 * it has to match the reader that filled the buff last. EffectDesc's text method at the end shows
 * an effect as a percentage or as a plain value.
 */
#include "Classes/Data/Effect/EffectData.h"

#include <algorithm>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/World/map_data.pb.h"

namespace {

/// The server sends seconds; 0 and below mean "never" and stay as they are.
int64_t secondsToMs(int64_t seconds) { return seconds >= 1 ? saturatingMultiply(seconds, kMsPerSecond) : seconds; }

}  // namespace

void EffectData::fromValueMap(const ValueMap& map) {
    VERIFY(containsKey(map, "id"));
    VERIFY(containsKey(map, "uid"));
    VERIFY(containsKey(map, "effect_id"));
    readFields(map);
}

void CityBuffData::fromValueMap(const ValueMap& map) {
    fromMapMessage = false;
    readFields(map);
    StartTime_ = secondsToMs(try_get_longlong_value(map, "starttime"));
    EndTime_ = secondsToMs(try_get_longlong_value(map, "endtime"));
    // Taken from the data map that readFields has just filled, so it has to come after that call.
    Itemid_ = try_get_int_value(Data_, "item_id");
}

void CityBuffData::fromProto(const com::protobuf::vrk::MapData_Buff& buff) {
    fromMapMessage = true;
    Id_ = buff.id();
    UID_ = buff.uid();
    Type_ = buff.buff_type();
    Status_ = buff.status();
    StartTime_ = secondsToMs(buff.starttime());
    EndTime_ = secondsToMs(buff.endtime());
    setProtoData(buff.data());
    Itemid_ = 0;
}

const com::protobuf::vrk::MapData_BuffData& CityBuffData::getProtoData() const {
    // Both branches name objects that outlive the call, so a reference can be returned and callers
    // need no null check.
    return ProtoData_ ? *ProtoData_ : com::protobuf::vrk::MapData_BuffData::default_instance();
}

void CityBuffData::setProtoData(const com::protobuf::vrk::MapData_BuffData& value) {
    // Copies of the buff that share the old object keep it. A reference taken from getProtoData
    // before this call stays valid only while such a copy lives.
    ProtoData_ = std::make_shared<const com::protobuf::vrk::MapData_BuffData>(value);
}

ValueMap CityBuffData::toValueMap() const {
    // Times go out in milliseconds as "start_time" and "end_time", whereas fromValueMap takes
    // seconds from "starttime" and "endtime".
    return {{"id", Id_},     {"uid", UID_},      {"type", Type_}, {"start_time", StartTime_}, {"end_time", EndTime_},
            {"data", Data_}, {"status", Status_}};
}

int32_t CityBuffData::getOriginalWorldServerId() const {
    return fromMapMessage ? getProtoData().original_world_server_id()
                          : try_get_int_value(Data_, "original_world_server_id");
}

int32_t CityBuffData::getWorldServerId() const {
    return fromMapMessage ? getProtoData().world_server_id() : try_get_int_value(Data_, "world_server_id");
}

bool CityBuffData::isInWarKingdoms(int32_t kingdomId) const {
    if (fromMapMessage)
        return std::ranges::find(getProtoData().invade_servers(), kingdomId) != getProtoData().invade_servers().end();
    const ValueVector& servers = try_get_value_vector(Data_, "invade_servers");
    return std::ranges::any_of(servers, [kingdomId](const Value& server) { return server.asInt() == kingdomId; });
}

bool CityBuffData::isKingdomEventServer(int32_t kingdomId) const {
    // With original kingdom 3, present kingdom 7 and invaders 9 and 12, the answer is true for 3,
    // 7, 9 and 12 and false for 8.
    return kingdomId == getOriginalWorldServerId() || kingdomId == getWorldServerId() || isInWarKingdoms(kingdomId);
}

std::string EffectDesc::getEffectText(const std::shared_ptr<EffectData>& effect) const {
    // A missing effect reads as zero, so the description still yields a text.
    if (!effect) return getEffectText(0.0);
    return getEffectText(ShowType_ == kPercent ? effect->getEffectPercent() : effect->getEffectValue());
}
