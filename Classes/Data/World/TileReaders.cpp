// The two readers of a tile, the JSON object and the map message, share one table of fields.

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Classes/Plugin/ValueReads.h"

using MapItem = com::protobuf::vrk::MapData_MapDataItem;

namespace {

/// Which reader compares a field before it stores it, raising NeedRefresh on a change.
enum Tested : uint8_t { kUntested = 0, kInJson = 1, kInItem = 2, kInBoth = 3 };
/// The map data sends some times in seconds.
constexpr int64_t kSeconds = 1000;

// The identity wrapper keeps T from being deduced through this parameter, so it comes from the
// member pointer alone and a lambda or nullptr can be passed. A lambda converts to such a pointer
// only if its return type is exactly T, which is why rows in the table spell out int64_t or
// double.
template <class T>
using ItemReader = std::type_identity_t<T> (*)(const MapItem&);
template <class T>
using Fallback = std::type_identity_t<T> (*)();

ValueMap toValueMap(const google::protobuf::Map<std::string, int32_t>& entries) {
    ValueMap map;
    for (const auto& [key, value] : entries) map.emplace(key, value);
    return map;
}

// Lays out the message's troops as value maps, because KingdomTroops_ has that form for both
// readers. The beasts are not among the keys: fromMapData takes them straight from the message.
ValueVector kingdomTroops(const MapItem& item) {
    ValueVector troops;
    for (const auto& troop : item.kingdom_troops()) {
        troops.emplace_back(ValueMap{{"uid", troop.uid()},
                                     {"nickname", troop.nickname()},
                                     {"privilege", troop.privilege()},
                                     {"hero_name", troop.hero_name()},
                                     {"level", troop.level()},
                                     {"beast", troop.beast()},
                                     {"troops", toValueMap(troop.troops())}});
    }
    return troops;
}

int32_t playerServer() { return GameUser::getInstance()->getServerId(); }
// Stands in for a missing server_id in JSON, so TileInOtherServer treats such a tile as lying in
// the player's kingdom. A missing user_server_id uses playerServer instead.
int32_t playerWorldServer() { return GameUser::getInstance()->getWorldServerId(); }

}  // namespace

// Ties each JSON key and message getter to one member of the tile. Both readers walk the same
// table and end in store(), so scaling and change detection are written once. Being nested in
// TileData, it can reach the private fields.
struct TileData::Reader {
    template <class T>
    struct Field {
        // Used by the JSON reader only; the message reader goes through fromItem.
        const char* key;
        T TileData::*member;
        /// Null where the message has no such field and the item leaves the record's value.
        ItemReader<T> fromItem;
        // A bit set of Tested values. Each reader masks it with its own bit, so kInJson makes the
        // JSON reader raise NeedRefresh on a change while the message reader stores silently.
        uint8_t tested = kInBoth;
        // Multiplies the incoming value in both readers; 1 leaves it as it is. store() applies it
        // to integer members other than bool and ignores it for the rest.
        int64_t scale = 1;
        /// The JSON reader's value for a missing key, if not the type's empty one.
        Fallback<T> fallback = nullptr;
    };

    template <class T>
    static constexpr Field<T> field(const char* key, T TileData::*member, ItemReader<T> fromItem,
                                    uint8_t tested = kInBoth, int64_t scale = 1, Fallback<T> fallback = nullptr) {
        return {key, member, fromItem, tested, scale, fallback};
    }

// The lambda returns by value, so its return type is the getter's type without reference. Where
// that differs from the member's type, the row needs a lambda of its own with a conversion.
#define FROM_ITEM(name) [](const MapItem& item) { return item.name(); }

    // One row serves both readers, so a new field is added here once. Some rows treat the sources
    // differently: hero_name, hero_level and isFirstRequest are reset by each message, while
    // kingdom_title has no message getter and keeps its earlier value. health and updatetime are
    // untested, so a change in these alone does not raise NeedRefresh.
    static const auto& fields() {
        // A tuple, since each row has its own member type. It is built on the first call and
        // shared by all later reads.
        static const auto kFields = std::make_tuple(
            field("cross_map_id", &TileData::Id_, FROM_ITEM(cross_map_id)),
            field("user_server_id", &TileData::UserServerId_, FROM_ITEM(user_server_id), kInBoth, 1, playerServer),
            field("x", &TileData::X_, FROM_ITEM(x)), field("y", &TileData::Y_, FROM_ITEM(y)),
            field("server_id", &TileData::ServerId_, FROM_ITEM(server_id), kInBoth, 1, playerWorldServer),
            field(
                "type", &TileData::Type_, [](const MapItem& item) { return static_cast<Type>(item.type()); }, kInItem),
            field("occupied", &TileData::Occupied_, FROM_ITEM(occupied)),
            field("occupied_name", &TileData::OccupiedName_, FROM_ITEM(occupied_name)),
            field("occupied_alliance", &TileData::OccupiedAlliance_, FROM_ITEM(occupied_alliance)),
            field("alliance_short_name", &TileData::OccupiedAllianceName_, FROM_ITEM(alliance_short_name)),
            field("alliance_name", &TileData::OccupiedAllianceFullName_, FROM_ITEM(alliance_name)),
            field("level", &TileData::Level_, FROM_ITEM(level)),
            field("is_guard", &TileData::IsGuard_, FROM_ITEM(is_guard)),
            field("head", &TileData::Head_, FROM_ITEM(head)),
            field("wild_value", &TileData::WildValue_, FROM_ITEM(wild_value)),
            field("wild_rss_id", &TileData::WildRSSID_, FROM_ITEM(wild_rss_id)),
            field(
                "wild_gather_time", &TileData::WildGatherStartTime_,
                [](const MapItem& item) { return int64_t{item.wild_gather_time()}; }, kInBoth, kSeconds),
            field("wild_gather_value", &TileData::WildGatherValue_,
                  [](const MapItem& item) { return double(item.wild_gather_value()); }),
            field("wild_gather_speed", &TileData::WildGatherSpeed_, FROM_ITEM(wild_gather_speed)),
            field("reinforce", &TileData::ReinforceCount_, FROM_ITEM(reinforce)),
            field("reinforce_max", &TileData::ReinforceMax_, FROM_ITEM(reinforce_max)),
            field("power", &TileData::Power_, FROM_ITEM(power)), field("kills", &TileData::Kills_, FROM_ITEM(kills)),
            field("a_banner1", &TileData::FlagShape_, FROM_ITEM(a_banner1)),
            field("a_banner2", &TileData::FlagColor_, FROM_ITEM(a_banner2)),
            field("a_banner3", &TileData::FlagIcon_, FROM_ITEM(a_banner3)),
            field(
                "be_attack_time", &TileData::AttackedTime_,
                [](const MapItem& item) { return int64_t{item.be_attack_time()}; }, kInBoth, kSeconds),
            field(
                "attack_time", &TileData::AttackTime_, [](const MapItem& item) { return int64_t{item.attack_time()}; },
                kInBoth, kSeconds),
            field("be_attack_ani", &TileData::BeAttackAni_, FROM_ITEM(be_attack_ani)),
            field("attack_ani", &TileData::AttackAni_, FROM_ITEM(attack_ani)),
            field("be_attack_status", &TileData::AttackedStatus_, FROM_ITEM(be_attack_status)),
            field("resource_tile_id", &TileData::ResourceId_, FROM_ITEM(resource_tile_id)),
            field("health", &TileData::MonsterHealth_, FROM_ITEM(health), kUntested),
            field("health_max", &TileData::MonsterHealthMax_, FROM_ITEM(health_max)),
            field("monster_id", &TileData::MonsterId_, FROM_ITEM(monster_id)),
            field(
                "updatetime", &TileData::MonsterUpdateTime_,
                [](const MapItem& item) { return int64_t{item.updatetime()}; }, kUntested, kSeconds),
            field(
                "research", &TileData::MonsterResearch_,
                [](const MapItem& item) { return toValueMap(item.research()); }, kInJson),
            field(
                "skill", &TileData::KillMonsterSkillRequired_,
                [](const MapItem& item) { return toValueMap(item.skill()); }, kInJson),
            field("skill_tips", &TileData::SkillTips_, FROM_ITEM(skill_tips)),
            field("custom_head", &TileData::CustomHead_, FROM_ITEM(custom_head)),
            field("attack_streak", &TileData::MonsterAttackStreak_, FROM_ITEM(attack_streak)),
            field(
                "attack_buff_endtime", &TileData::MonsterBuffEndTime_,
                [](const MapItem& item) { return int64_t{item.attack_buff_endtime()}; }, kInBoth, kSeconds),
            field("attack_effect", &TileData::MonsterEffect_, FROM_ITEM(attack_effect)),
            field("energy", &TileData::MonsterEnergy_, FROM_ITEM(energy)),
            field(
                "is_open", &TileData::AllianceOpen_, [](const MapItem& item) { return item.is_open() != 0; },
                kUntested),
            field("has_capture", &TileData::HasCapture_, FROM_ITEM(has_capture)),
            field("tower_level", &TileData::TowerLevel_, FROM_ITEM(tower_level)),
            field("bounty", &TileData::Bounty_, [](const MapItem& item) { return double(item.bounty()); }),
            field(
                "hero_name", &TileData::HeroName_, [](const MapItem&) { return std::string(); }, kInJson),
            field(
                "hero_level", &TileData::HeroLevel_, [](const MapItem&) { return 0; }, kInJson),
            field("vip", &TileData::VipLevel_, FROM_ITEM(vip)),
            field("vip_status", &TileData::VipStatus_, FROM_ITEM(vip_status)),
            field("privilege", &TileData::Privilege_, FROM_ITEM(privilege)),
            field("kingdom_troops", &TileData::KingdomTroops_, kingdomTroops, kInJson),
            field("kingdom_title", &TileData::KingdomTitle_, nullptr),
            field(
                "isFirstRequest", &TileData::IsFirstRequest_, [](const MapItem&) { return 0; }, kInJson),
            field("original_world_server_id", &TileData::OriginalWorldServerId_, FROM_ITEM(original_world_server_id)),
            field("city_image", &TileData::CityImage_, FROM_ITEM(city_image)),
            field("scout_effect_id", &TileData::ScoutEffectId_, FROM_ITEM(scout_effect_id)),
            field("scout_effect_value", &TileData::ScoutEffectValue_, FROM_ITEM(scout_effect_value)),
            field("updateuid", &TileData::UpdateUid_, FROM_ITEM(updateuid)),
            field("sopid", &TileData::SOPId_, FROM_ITEM(sopid)),
            field("wonder_status", &TileData::WonderStatus_, FROM_ITEM(wonder_status)),
            field("wonder_status_time", &TileData::WonderStatusTime_, FROM_ITEM(wonder_status_time)),
            field("wonder_close_time", &TileData::WonderCloseTime_, FROM_ITEM(wonder_close_time)),
            field("avatar_attack_ani", &TileData::AvatarAttackAni_, FROM_ITEM(avatar_attack_ani)),
            field("avatar_attack_time", &TileData::AvatarAttackTime_,
                  [](const MapItem& item) { return int64_t{item.avatar_attack_time()}; }),
            field("lord_quest_id", &TileData::LordQuestId_, FROM_ITEM(lord_quest_id)),
            field(
                "user_camp_ids", &TileData::UserCampIds_,
                [](const MapItem&
                       item) { return std::vector<int32_t>(item.user_camp_ids().begin(), item.user_camp_ids().end()); },
                kUntested));
        return kFields;
    }

#undef FROM_ITEM

    template <class T>
    static void store(TileData& tile, const Field<T>& field, T value, bool tested) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            // Scaling has to come before the comparison, because the member already holds
            // milliseconds. An incoming 1500 seconds becomes 1500000 and equals the stored value;
            // unscaled, it would look like a change on every read.
            if (field.scale != 1) value = static_cast<T>(saturatingMultiply(value, field.scale));
        }
        // The flag is only raised here, never lowered, so a change found in one field survives
        // later fields that match. The comparison must precede the move, which overwrites the old
        // value.
        if (tested && !(tile.*field.member == value)) tile.NeedRefresh_ = 1;
        tile.*field.member = std::move(value);
    }

    static void read(TileData& tile, const ValueMap& map) {
        // The fold over the comma operator calls readJson for each row in table order.
        std::apply([&](const auto&... fields) { (readJson(tile, fields, map), ...); }, Reader::fields());
    }

    static void read(TileData& tile, const MapItem& item) {
        std::apply([&](const auto&... fields) { (readItem(tile, fields, item), ...); }, Reader::fields());
    }

    template <class T>
    static void readJson(TileData& tile, const Field<T>& field, const ValueMap& map) {
        // A missing key does not keep the old value: the member falls back to this one. A level of
        // 5 followed by an object without "level" becomes 0 and, being tested, raises NeedRefresh.
        T value = field.fallback ? field.fallback() : T{};
        if (const Value* found = record::find(map, field.key)) record::convert(*found, value);
        // kInBoth is 3, and 3 & 1 is nonzero, so the field is tested. kInItem is 2, and 2 & 1 is
        // 0, so the value is stored without a comparison.
        store(tile, field, std::move(value), field.tested & kInJson);
    }

    template <class T>
    static void readItem(TileData& tile, const Field<T>& field, const MapItem& item) {
        // With a null getter the member is left alone, unlike in the JSON reader, which resets a
        // field that it does not find.
        if (field.fromItem) store(tile, field, field.fromItem(item), field.tested & kInItem);
    }
};

// The steps depend on each other. The table read fills the coordinates that readPosition needs and
// the troops that the beasts are taken from, and finishReading comes last because it copies the
// final state of NeedRefresh.
void TileData::fromValueMap(const ValueMap& tile) {
    Reader::read(*this, tile);
    readPosition();

    std::vector<TileDataBeastListData> beasts;
    // Walks the troops just stored by the table read. Each beast is given the uid of the troop
    // that it is nested in, so the flat list still tells the owners apart.
    for (const Value& troop : KingdomTroops_) {
        const ValueMap& owner = troop.asValueMap();
        const std::string uid = try_get_string_value(owner, "uid");
        forEachValueMapVector(owner, "beast_list", [&](const ValueMap& beast) {
            beasts.push_back({try_get_int_value(beast, "id"), try_get_int_value(beast, "level"),
                              try_get_int_value(beast, "quality"), uid});
        });
    }
    // Replaced without a comparison: the beasts are nested in kingdom_troops, which the table read
    // has already tested for changes.
    BeastList_ = std::move(beasts);

    std::vector<TileDataKingdomTitle> titles;
    forEachValueMapVector(tile, "kingdom_titles", [&](const ValueMap& title) {
        titles.push_back({try_get_int_value(title, "kingdom_title"), try_get_int_value(title, "world_server_id")});
    });
    readTitles(std::move(titles));

    // Only a tile where a monster stands holds the monster's part.
    const Value* monster = [&] {
        // The lambda ends this object's lifetime right after the one lookup, so it does not extend
        // to the reads below.
        const value_reads::OptionalReads onlyForAMonster;
        return record::find(tile, "monster_cfg");
    }();
    if (monster && monster->isMap()) {
        // An existing description is updated in place, so whoever holds the pointer from
        // getMonsterDesc sees the new values. A new object is made only when there was none.
        if (!monsterDesc_) monsterDesc_ = std::make_shared<MonsterDesc>();
        if (monsterDesc_->fromValueMap(monster->asValueMap())) NeedRefresh_ = 1;
        WorldConfigManager::getInstance()->addMonsterDesc(monster->asValueMap());
    } else {
        // Reached when the key is missing or its value is not a map. Other holders of the pointer
        // keep the old object alive.
        monsterDesc_.reset();
    }

    // Held to the end of the function, so getBuffs on another thread waits until the map is
    // complete and the signature is rebuilt.
    std::lock_guard lock(mutex_);
    const Value* buffs = record::find(tile, "buff");
    // Buffs are not compared one by one. Having the key now or any buff before counts as a change;
    // only none before and no key now leaves the flag alone.
    if (buffs || !buffs_.empty()) NeedRefresh_ = 1;
    buffs_.clear();
    if (buffs) {
        // emplace does not overwrite, so if two buffs have the same type, the first one in the
        // list stays and the later one is dropped.
        for (auto& buff : makeRecords<CityBuffData>(buffs->asValueVector())) buffs_.emplace(buff->getType(), buff);
    }
    finishReading();
}

// Follows the same order as fromValueMap, but takes beasts, titles, monster and buffs from the
// typed message. A plain field that the message leaves out reads as its protobuf default, which
// then replaces the old value.
void TileData::fromMapData(const MapItem& item) {
    Reader::read(*this, item);
    readPosition();

    std::vector<TileDataBeastListData> beasts;
    // Read from the message rather than from KingdomTroops_, whose maps hold no beast list when
    // kingdomTroops built them.
    for (const auto& troop : item.kingdom_troops()) {
        for (const auto& beast : troop.beast_list()) {
            beasts.push_back({beast.id(), beast.level(), beast.quality(), troop.uid()});
        }
    }
    BeastList_ = std::move(beasts);

    std::vector<TileDataKingdomTitle> titles;
    for (const auto& title : item.kingdom_titles()) titles.push_back({title.kingdom_title(), title.world_server_id()});
    readTitles(std::move(titles));

    if (item.has_monster_cfg()) {
        if (!monsterDesc_) monsterDesc_ = std::make_shared<MonsterDesc>();
        if (monsterDesc_->fromProto(item.monster_cfg())) NeedRefresh_ = 1;
        WorldConfigManager::getInstance()->addMonsterDesc(item.monster_cfg());
    } else if (monsterDesc_) {
        // The flag is raised only if there was a description to remove, so repeated messages for a
        // tile without a monster do not ask for a redraw.
        monsterDesc_.reset();
        NeedRefresh_ = 1;
    }

    std::lock_guard lock(mutex_);
    // Here an empty list counts as no buffs. Two messages in a row without buffs leave the flag
    // alone, while the same buffs sent twice raise it each time.
    if (item.buff_size() > 0 || !buffs_.empty()) NeedRefresh_ = 1;
    buffs_.clear();
    for (const auto& message : item.buff()) {
        auto buff = std::make_shared<CityBuffData>();
        buff->fromProto(message);
        // std::move is only a cast, and the pointer is not taken over until emplace runs, so
        // getType can still be called in the same argument list.
        buffs_.emplace(buff->getType(), std::move(buff));
    }
    finishReading();
}

// Needs X_, Y_ and ServerId_ from the table read. The id computed here replaces the one read from
// cross_map_id, so the stored id always agrees with the position. UpdatedAt_ moves forward on
// every read, even if nothing changed.
void TileData::readPosition() {
    Vec3_ = engine::Vec3(X_, Y_, ServerId_);
    Id_ = generateId(Vec3_);
    UpdatedAt_ = server_timestamp();
}

void TileData::readTitles(std::vector<TileDataKingdomTitle> titles) {
    // Sorting first makes the comparison ignore the order in which titles arrive: (3, 1), (1, 2)
    // and (1, 2), (3, 1) are equal and cause no redraw. The order is title, then kingdom, and
    // getKingdomTitle relies on it to return the lowest title.
    std::ranges::sort(titles);
    if (titles != KingdomTitles_) NeedRefresh_ = 1;
    KingdomTitles_ = std::move(titles);
}

void TileData::finishReading() {
    // Also true when this read changed nothing but an earlier change is still waiting to be drawn,
    // since NeedRefresh_ is then still 1.
    ClearWhenAdd_ = NeedRefresh_ != 0;
    // A tile of type 2 at (10, 20) in kingdom 3 starts with "3_10_20_2_". Fields that are not
    // listed, such as the occupier or the monster's health, do not alter the signature. The bounty
    // is written with six decimals, so 1.5 becomes 1.500000.
    ClientSignature_ = fmt::format("{}_{}_{}_{}_{}_{}_{}_{}_{:f}_{}_{}_{}_{}", ServerId_, X_, Y_, int32_t{Type_},
                                   Level_, IsGuard_, AttackedStatus_, HasCapture_ ? 1 : 0, Bounty_, KingdomTitle_,
                                   MonsterId_, MonsterUpdateTime_, CityImage_);
}
