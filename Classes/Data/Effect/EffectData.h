#pragma once

#include <memory>

#include "Classes/Constants/Record.h"
#include "Classes/Constants/ValueReaders.h"

namespace com::protobuf::vrk {
class MapData_Buff;
class MapData_BuffData;
}  // namespace com::protobuf::vrk

/// The server's total of one effect, and the share of each source in it. Percentages: 12.5 is +12.5 %.
class EffectData {
    RECORD(EffectData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, EffectId, "effect_id");
    FIELD(int32_t, EffectValue, "effect_value");
    FIELD(double, EffectPercent, "effect_percent");
    FIELD(double, DetailPercentAvatar, "detail_percent_avatar");
    FIELD(double, DetailPercentBuilding, "detail_percent_building");
    FIELD(double, DetailPercentEquipment, "detail_percent_equipment");
    FIELD(double, DetailPercentItem, "detail_percent_item");
    FIELD(double, DetailPercentSkill, "detail_percent_skill");
    FIELD(double, DetailPercentVIP, "detail_percent_vip");
    FIELD(double, DetailPercentTech, "detail_percent_tech");
    FIELD(double, DetailPercentKingdom, "detail_percent_kingdom");
    FIELD(double, DetailPercentClub, "detail_percent_club");
    FIELD(int32_t, DetailValueAvatar, "detail_value_avatar");
    FIELD(int32_t, DetailValueBuilding, "detail_value_building");
    FIELD(int32_t, DetailValueEquipment, "detail_value_equipment");
    FIELD(int32_t, DetailValueItem, "detail_value_item");
    FIELD(int32_t, DetailValueSkill, "detail_value_skill");
    FIELD(int32_t, DetailValueVIP, "detail_value_vip");
    FIELD(int32_t, DetailValueTech, "detail_value_tech");
    FIELD(int32_t, DetailValueKingdom, "detail_value_kingdom");
    FIELD(int32_t, DetailValueClub, "detail_value_club");

    /// Every field is read, to 0 or "" where the map lacks it; a missing id, uid or effect id is logged.
    void fromValueMap(const ValueMap& map);
};

/// A timed state of a city: of the player's own, from JSON, or of a world tile's occupant, from the map message.
/// Times are milliseconds of the server clock.
class CityBuffData {
    RECORD(CityBuffData);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UID, "uid");
    FIELD(int32_t, Type, "buff_type");
    PROPERTY(int64_t, StartTime);
    PROPERTY(int64_t, EndTime);
    FIELD(int32_t, Status, "status");
    /// The item that started the buff, from "data".
    PROPERTY(int32_t, Itemid);
    FIELD(ValueMap, Data, "data");
    /// The buff's part of the map message; the message's empty one until fromProto gives it.
    const com::protobuf::vrk::MapData_BuffData& getProtoData() const;
    void setProtoData(const com::protobuf::vrk::MapData_BuffData& value);

    void fromValueMap(const ValueMap& map);
    void fromProto(const com::protobuf::vrk::MapData_Buff& buff);
    ValueMap toValueMap() const;

    int32_t getOriginalWorldServerId() const;
    int32_t getWorldServerId() const;
    bool isInWarKingdoms(int32_t kingdomId) const;
    bool isKingdomEventServer(int32_t kingdomId) const;
    /// Whether the buff ends later than `now`.
    bool isRunningAt(int64_t now) const { return EndTime_ > now; }

    /// Whether ProtoData, rather than Data, holds the kingdoms.
    bool fromMapMessage = false;

private:
    /// Shared between copies and never changed in place: a new message replaces it.
    std::shared_ptr<const com::protobuf::vrk::MapData_BuffData> ProtoData_;
};

/// Files the buffs of a record's "buff" list under their types; the first buff of a type stays.
template <class Buffs>
void addBuffsByType(const ValueMap& map, Buffs& buffs) {
    forEachValueMapVector(map, "buff", [&](const ValueMap& entry) {
        auto buff = makeRecord<CityBuffData>(entry);
        buffs.emplace(buff->getType(), std::move(buff));
    });
}
