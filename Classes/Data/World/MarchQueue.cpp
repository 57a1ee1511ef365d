/*
 * Fills a march from either a JSON map or a protobuf message, and offers a few helpers for its
 * global id and troop count. Both readers remember the old leg, overwrite the fields, place the
 * two ends, read the speed-ups, drop the cached speeds and then read the attachment. They close
 * with finishRead, which compares the old leg with the new one. The JSON reader keeps several old
 * values when their members are missing, while the protobuf reader overwrites the fields it
 * handles, apart from an empty attachment.
 */
#include "Classes/Data/World/MarchQueue.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/march.pb.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace {

/// The number in a text such as "[12]", if it is at least `least`.
void readBracketed(std::string text, int32_t least, std::vector<int32_t>& list) {
    list.clear();
    if (text.empty()) return;
    for (const char bracket : {'[', ']'}) {
        if (const size_t at = text.find(bracket); at != std::string::npos) text.erase(at, 1);
    }
    // With a `least` of 1, "[12]" gives a list of 12 and "[0]" an empty list; with 0, as for the
    // qualities, "[0]" is kept.
    const int32_t number = Value(text).asInt();
    if (number >= least) list.push_back(number);
}

/// The JSON object of a text, or null.
Value parseObject(const std::string& text) {
    Value parsed = RapidJSONUtil::getValueFromJsonString(text);
    return parsed.isMap() ? parsed : Value();
}

/// A time of a JSON march, or `known` if the map has none that is a number or a text.
int64_t readTime(const ValueMap& map, std::string_view key, int64_t known) {
    if (!isBaseType(map, key)) return known;
    return string_to_timestamp(valuemap_safe_get(map, key).asString());
}

}  // namespace

void MarchQueue::fromValueMap(const ValueMap& map) {
    // Taken before any field changes, since finishRead needs the type, status and end time of the
    // march as it was.
    const Leg before = leg();
    Id_ = try_get_int_value(map, "id");
    UID_ = try_get_string_value(map, "uid");
    readFields(map);
    readBracketed(try_get_string_value(map, "beast"), 1, beasts);
    readBracketed(try_get_string_value(map, "beast_qua"), 0, beastQualities);
    const int32_t worldServer = GameUser::getInstance()->getWorldServerId();
    // Has to follow readFields, because the end points are built from the coordinates read there.
    // A missing server counts as the player's own kingdom.
    placeEnds(try_get_int_value(map, "from_server", worldServer), try_get_int_value(map, "to_server", worldServer));
    if (isValueMap(map, "march_content")) MarchContent_ = try_get_value_map(map, "march_content");
    Status_ = try_get_int_value(map, "status");
    // The known time goes in as the fallback, so an update without a usable start time does not
    // reset the march's clock.
    StartTime_ = readTime(map, "starttime", StartTime_);
    EndTime_ = readTime(map, "endtime", EndTime_);
    if (isValueMap(map, "attack_science")) {
        AttackScience_.clear();
        for (const auto& [id, value] : try_get_value_map(map, "attack_science"))
            AttackScience_[Value(id).asInt()] = value.asInt();
    }
    // A "boost_info" text that holds no object means that the march has no speed-ups; the rest is read all the same.
    if (!containsKey(map, "boost_map") && containsKey(map, "boost_info")) BoostInfo_.reset();
    readBoostInfo(map);
    // getVelocity returns cached speeds without checking them, so values worked out from the old
    // speed-ups must not outlive this read.
    speedCache_.clear();
    if (containsKey(map, "attachment")) {
        const Value& attachment = valuemap_safe_get(map, "attachment");
        if (attachment.isMap()) {
            Attachment_ = attachment.asValueMap();
        } else if (!readAttachment(attachment.asString())) {
            return;
        }
    }
    finishRead(before);
}

void MarchQueue::fromProtoData(const com::protobuf::config::MarchProto& march) {
    const Leg before = leg();
    Id_ = march.id();
    UID_ = march.uid();
    Identity_ = static_cast<Identity>(march.identity());
    BattlResultStatus_ = march.battle_status();
    readBracketed(march.beast(), 1, beasts);
    readBracketed(march.beast_qua(), 0, beastQualities);
    StartX_ = march.startx();
    StartY_ = march.starty();
    TargetName_ = march.target_name();
    EndX_ = march.endx();
    EndY_ = march.endy();
    placeEnds(march.from_server(), march.to_server());
    MarchType_ = march.march_type();
    // The message carries the whole troop list, so troops of an earlier read must not linger. Ids
    // become text to match the keys of the JSON form.
    MarchContent_.clear();
    for (const auto& [troop, count] : march.march_content()) MarchContent_[std::to_string(troop)] = count;
    Process_ = march.process();
    Status_ = march.status();
    StartTime_ = march.starttime();
    EndTime_ = march.endtime();
    AID_ = march.aid();
    HeroName_ = march.hero_name();
    Nickname_ = march.nickname();
    AllianceName_ = march.a_name();
    AllianceShortName_ = march.alliance_shortname();
    Head_ = march.head();
    Level_ = march.level();
    WarId_ = march.warid();
    Recall_ = march.recall();
    General_ = march.general();
    MarchImage_ = std::to_string(march.march_image());
    ApproximateSeed_ = march.approximate_seed();
    PositionParam_ = march.position_param();
    TargetUserId_ = march.target_uid();
    TargetMapType_ = march.target_map_type();
    WonderId_ = march.wonder_id();
    Avatar_ = march.avatar();
    AttackScience_ = {march.attack_science().begin(), march.attack_science().end()};
    // Most marches come without a speed-up record and with an empty "boost_info": that is no speed-ups.
    BoostInfo_.reset();
    if (march.has_boost_map()) {
        BoostInfo_.fromProtoData(march.boost_map());
    } else {
        BoostInfo_.fromValueMap(parseObject(march.boost_info()).asValueMap());
    }
    speedCache_.clear();
    // An empty attachment is passed over and the earlier one stays. Text that holds no object ends
    // the read before finishRead.
    if (!march.attachment().empty() && !readAttachment(march.attachment())) return;
    finishRead(before);
}

void MarchQueue::placeEnds(int32_t startServer, int32_t endServer) {
    const int32_t worldServer = GameUser::getInstance()->getWorldServerId();
    StartServerId_ = startServer == 0 ? worldServer : startServer;
    EndServerId_ = endServer == 0 ? worldServer : endServer;
    // The kingdom travels as the third coordinate, and getPositionPercent takes it from there. For
    // a player in kingdom 12, a start at (3, 4) with server 0 becomes (3, 4, 12).
    StartVec3_ = engine::Vec3(StartX_, StartY_, StartServerId_);
    EndVec3_ = engine::Vec3(EndX_, EndY_, EndServerId_);
}

bool MarchQueue::readAttachment(const std::string& text) {
    const Value attachment = parseObject(text);
    if (attachment.isNull()) return false;
    Attachment_ = attachment.asValueMap();
    return true;
}

void MarchQueue::finishRead(const Leg& before) {
    // Needs the new fields, so it runs after the read. An old type of none marks a march object
    // that held no march yet; reading the same march again therefore sends no second notice.
    if (before.type == code(Type::kNone) && isSelf() && isMarching()) notify("march_queue_start");
    // The same leg told again, as a reload tells it while its completion request is on its way, is completed once.
    if (leg() != before) UserCompleted_ = false;
}

std::string MarchQueue::getMarchQueueGlobalId(const std::string& uid, int32_t id) {
    return string_printf("%s_%d", uid, id);
}

int32_t MarchQueue::getIdFromGlobalId(const std::string& globalId) {
    // "77_3" gives 3 and "77" gives 0. The second piece is taken, not the last, so an "_" inside
    // the user id would shift the result.
    const std::vector<std::string> pieces = string_split(globalId, "_");
    return pieces.size() < 2 ? 0 : Value(pieces[1]).asInt();
}

int64_t MarchQueue::getTroopsCount() const {
    int64_t total = 0;
    // Adding with saturation keeps a huge total at the limit of the type instead of letting it
    // overflow.
    for (const auto& entry : MarchContent_) total = saturatingAdd(total, entry.second.asLongLong());
    return total;
}
