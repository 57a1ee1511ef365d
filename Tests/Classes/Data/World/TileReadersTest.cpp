// The two tile readers: a tile read from its JSON object and from the map message, whose bytes protoc makes from the
// schema itself.

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/Folders.h"

namespace {

using com::protobuf::vrk::MapData;

/// Two tiles that use every field that both forms carry: a city with titles and stationed troops, and a monster.
constexpr char kTiles[] = R"([
  {"cross_map_id": 5, "user_server_id": 9, "x": 100, "y": 200, "server_id": 7, "type": 2, "occupied": "u1",
   "occupied_name": "Anna", "occupied_alliance": "a1", "alliance_short_name": "AB", "alliance_name": "Alpha Beta",
   "level": 12, "is_guard": 1, "head": 3, "wild_value": 5000, "wild_rss_id": 4, "wild_gather_time": 1600000000,
   "wild_gather_value": 800, "wild_gather_speed": 1.5, "reinforce": 2, "reinforce_max": 6, "power": 9000000000,
   "kills": 77, "a_banner1": 1, "a_banner2": 2, "a_banner3": 3, "be_attack_time": 1600000100,
   "attack_time": 1600000200, "be_attack_ani": 4, "attack_ani": 5, "be_attack_status": 6, "resource_tile_id": 31,
   "is_open": 1, "has_capture": true, "tower_level": 8, "bounty": 250, "vip": 6, "vip_status": 1,
   "privilege": 4, "original_world_server_id": 3, "city_image": 11, "scout_effect_id": 2, "scout_effect_value": 40,
   "updateuid": "main", "sopid": 2, "wonder_status": 1, "wonder_status_time": 1600000300000,
   "wonder_close_time": 1600000400000, "avatar_attack_ani": 2, "avatar_attack_time": 1600000500,
   "lord_quest_id": 3, "user_camp_ids": [4, 8], "custom_head": "face.png",
   "buff": [{"id": 1, "uid": "u1", "buff_type": 12200, "starttime": 1600000000, "endtime": 1600003600, "status": 1,
             "data": {"original_world_server_id": 3, "world_server_id": 7, "invade_servers": [9, 11]}},
            {"id": 2, "uid": "u1", "buff_type": 12200, "starttime": 1, "endtime": 2},
            {"id": 3, "uid": "u1", "buff_type": 5, "endtime": 1600007200}],
   "kingdom_titles": [{"kingdom_title": 5, "world_server_id": 12}, {"kingdom_title": 2, "world_server_id": 30}],
   "kingdom_troops": [{"uid": "u2", "nickname": "Bo", "privilege": 2, "hero_name": "Hal", "level": 9,
                       "beast": "wolf", "troops": {"101": 30, "102": 5},
                       "beast_list": [{"id": 1, "level": 2, "quality": 3}, {"id": 4, "level": 5, "quality": 6}]}]},
  {"x": 101, "y": 201, "server_id": 7, "user_server_id": 4, "type": 13, "level": 20, "health": 400, "health_max": 1000,
   "monster_id": 7001, "updatetime": 1600000600, "energy": 5, "attack_streak": 2, "attack_buff_endtime": 1600000700,
   "attack_effect": 3, "skill_tips": "tip", "research": {"r1": 2}, "skill": {"s1": 1, "s2": 4},
   "monster_cfg": {"id": 7001, "level_monster": 20, "type_monster": 1, "name": "Boar", "image": "boar",
                   "size": 2, "power": 1200, "attack_type": 1, "coord": "1,2"}}
])";

/// Map fields of the schema, which the text form writes as entries.
bool isMapField(const std::string& name) { return name == "troops" || name == "research" || name == "skill"; }

// writeField and writeText call each other to follow nested messages, so one of the two has to be
// declared before both are defined.
void writeText(const ValueMap& message, std::string& text);

// Appends one field in text form and picks the syntax from the type of the value: x with 100
// becomes "x: 100 ", a nested object becomes "name { ... } ". Each piece ends with a space, so
// that the next can follow directly. The name must be the schema's own, as protoc rejects a field
// that it does not know.
void writeField(const std::string& name, const Value& value, std::string& text) {
    if (value.isMap()) {
        text += name + " { ";
        if (isMapField(name)) {
            for (const auto& [key, entry] : value.asValueMap()) {
                // The text form writes a map as a repeated entry with a key and a value, so each
                // round closes one entry and already opens the next. The value goes in without
                // quotes, which suits the numbers that these maps hold.
                text += "key: \"" + key + "\" value: " + entry.asString() + " } " + name + " { ";
            }
            // Takes back the entry that was opened last and has nothing in it: the name and the
            // three characters " { ". With {"r1": 2} the text "research { key: "r1" value: 2 }
            // research { " loses its tail. An empty map loses its first opening the same way and
            // writes nothing.
            text.resize(text.size() - name.size() - 3);
        } else {
            writeText(value.asValueMap(), text);
            text += "} ";
        }
    } else if (value.isVector()) {
        // A repeated field is its name written once per element: [4, 8] becomes "user_camp_ids: 4
        // user_camp_ids: 8 ". An empty list leaves no trace in the text, and an element that is
        // itself a map is written as a message.
        for (const Value& element : value.asValueVector()) writeField(name, element, text);
    } else if (value.isString()) {
        // The string goes between the quotes as it is, without escapes, so a string in kTiles must
        // hold no quote, backslash or line break.
        text += name + ": \"" + value.asString() + "\" ";
    } else {
        text += name + ": " +
                (value.getType() == Value::Type::Boolean ? (value.asBool() ? "true" : "false") : value.asString()) +
                " ";
    }
}

/// The protobuf text form of a JSON object whose keys are the schema's field names.
void writeText(const ValueMap& message, std::string& text) {
    // The order in which the map yields its fields does not matter, since the text form takes them
    // in any order. The elements of a list stay in sequence because writeField writes them in one
    // go.
    for (const auto& [name, value] : message) writeField(name, value, text);
}

/// The bytes of a MapData of these tiles, from protoc and the schema file.
std::string encode(const ValueVector& tiles) {
    std::string text;
    // The text is the content of the root message: each tile becomes one entry of its repeated
    // field map_data_list, in the order of the list.
    for (const Value& tile : tiles) writeField("map_data_list", tile, text);
    // The folder object has to live until the output is read. As a local it does: the return value
    // is built before locals are destroyed.
    const test::TemporaryFolder folder;
    const std::string input = folder.write("tiles.txt", text);
    const std::string output = (folder.path() / "tiles.bin").string();
    const auto root = test::sourceFolder();
    // With --encode, protoc reads the text form from standard input and writes the bytes to
    // standard output, hence the two redirections. The paths stand unquoted in a shell command, so
    // they must hold no spaces, and protoc must be found on the search path.
    const std::string command = "protoc --encode=com.protobuf.vrk.MapData --proto_path=" + root.string() + " " +
                                (root / "Classes/Data/World/map_data.proto").string() + " <" + input + " >" + output;
    // ASSERT_EQ would not compile here, as it needs a function that returns void. After a failure
    // the function goes on, and the caller checks for empty bytes itself.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return test::readFile(output);
}

/// Every field of a tile, for comparing two of them.
ValueMap fieldsOf(const TileData& tile) {
    // Titles are kept as a list of pairs in the order in which the tile returns them, so a
    // difference in sorting between the two readers shows up as well.
    ValueVector titles;
    for (const auto& title : tile.getKingdomTitles()) titles.push_back(ValueVector{title.title, title.serverId});
    ValueVector beasts;
    for (const auto& beast : tile.getBeastList())
        beasts.push_back(ValueVector{beast.id, beast.level, beast.quality, beast.uid});
    ValueMap buffs;
    for (const auto& [type, buff] : tile.getBuffs()) {
        // Kingdom 11 is one of the invade_servers of the first buff in kTiles, so the last element
        // tells whether the nested data object was read: true for type 12200, false for type 5,
        // which comes without data.
        buffs[std::to_string(type)] = ValueVector{buff->getId(), buff->getStartTime(), buff->getEndTime(),
                                                  buff->getOriginalWorldServerId(), buff->isInWarKingdoms(11)};
    }
    // The city has no monster_cfg, so this can be null. The placeholders "none" and -1 at the end
    // of the map keep both tiles comparable with the same set of keys.
    const auto monster = tile.getMonsterDesc();
    // The keys are labels of this test, not the names of the JSON: wild_gather_time, for instance,
    // comes back as gather_start. A getter added to TileData is compared just when it gets an
    // entry here, under a label that is not yet taken.
    return {{"id", tile.getId()},
            {"user_server_id", tile.getUserServerId()},
            {"server_id", tile.getServerId()},
            {"x", tile.getX()},
            {"y", tile.getY()},
            {"z", tile.getVec3().z},
            {"type", int32_t{tile.getType()}},
            {"occupied", tile.getOccupied()},
            {"occupied_name", tile.getOccupiedName()},
            {"alliance", tile.getOccupiedAlliance()},
            {"alliance_name", tile.getOccupiedAllianceName()},
            {"alliance_full", tile.getOccupiedAllianceFullName()},
            {"level", tile.getLevel()},
            {"guard", tile.getIsGuard()},
            {"head", tile.getHead()},
            {"wild", tile.getWildValue()},
            {"rss", tile.getWildRSSID()},
            {"gather_start", tile.getWildGatherStartTime()},
            {"gather_value", tile.getWildGatherValue()},
            {"gather_speed", tile.getWildGatherSpeed()},
            {"reinforce", tile.getReinforceCount()},
            {"reinforce_max", tile.getReinforceMax()},
            {"power", tile.getPower()},
            {"kills", tile.getKills()},
            {"shape", tile.getFlagShape()},
            {"color", tile.getFlagColor()},
            {"icon", tile.getFlagIcon()},
            {"attacked", tile.getAttackedTime()},
            {"attack", tile.getAttackTime()},
            {"be_ani", tile.getBeAttackAni()},
            {"ani", tile.getAttackAni()},
            {"status", tile.getAttackedStatus()},
            {"resource", tile.getResourceId()},
            {"health", tile.getMonsterHealth()},
            {"health_max", tile.getMonsterHealthMax()},
            {"monster", tile.getMonsterId()},
            {"monster_time", tile.getMonsterUpdateTime()},
            {"skill", tile.getKillMonsterSkillRequired()},
            {"tips", tile.getSkillTips()},
            {"custom_head", tile.getCustomHead()},
            {"research", tile.getMonsterResearch()},
            {"streak", tile.getMonsterAttackStreak()},
            {"buff_end", tile.getMonsterBuffEndTime()},
            {"effect", tile.getMonsterEffect()},
            {"energy", tile.getMonsterEnergy()},
            {"open", tile.getAllianceOpen()},
            {"capture", tile.getHasCapture()},
            {"tower", tile.getTowerLevel()},
            {"bounty", tile.getBounty()},
            {"vip", tile.getVipLevel()},
            {"vip_status", tile.getVipStatus()},
            {"privilege", tile.getPrivilege()},
            {"signature", tile.getClientSignature()},
            {"troops", tile.getKingdomTroops()},
            {"beasts", beasts},
            {"titles", titles},
            {"camps", tile.getUserCampIds()},
            {"original", tile.getOriginalWorldServerId()},
            {"scout_id", tile.getScoutEffectId()},
            {"scout_value", tile.getScoutEffectValue()},
            {"clear", tile.getClearWhenAdd()},
            {"refresh", tile.getNeedRefresh()},
            {"image", tile.getCityImage()},
            {"update_uid", tile.getUpdateUid()},
            {"sop", tile.getSOPId()},
            {"wonder", tile.getWonderStatus()},
            {"wonder_time", tile.getWonderStatusTime()},
            {"wonder_close", tile.getWonderCloseTime()},
            {"avatar_ani", tile.getAvatarAttackAni()},
            {"avatar_time", tile.getAvatarAttackTime()},
            {"quest", tile.getLordQuestId()},
            {"monster_name", monster ? monster->getName() : "none"},
            {"monster_size", monster ? monster->getSize() : -1},
            {"buffs", buffs}};
}

/// A value as a text with the keys of its maps in order, and integers of any width alike.
std::string canonical(const Value& value) {
    if (value.isMap()) {
        // The members are copied into an ordered map, because two equal maps may yield their keys
        // in different orders and would then give different texts. Each member is followed by a
        // comma, the last one too: {"s2": 4, "s1": 1} becomes "{s1:1,s2:4,}".
        std::map<std::string, std::string> members;
        for (const auto& [key, member] : value.asValueMap()) members.emplace(key, canonical(member));
        std::string text = "{";
        for (const auto& [key, member] : members) text += key + ":" + member + ",";
        return text + "}";
    }
    if (value.isVector()) {
        std::string text = "[";
        for (const Value& element : value.asValueVector()) text += canonical(element) + ",";
        return text + "]";
    }
    // Strings get quotes so that the text "5" and the number 5 stay different, while 5 as a 32-bit
    // and as a 64-bit integer both give 5.
    return value.isString() ? "\"" + value.asString() + "\"" : value.asString();
}

// Equal sizes, and each name of one map found in the other, together mean that both have the same
// names. A failed size check leaves just this helper, not the test that called it.
void expectAlike(const ValueMap& fromJson, const ValueMap& fromMessage) {
    ASSERT_EQ(fromJson.size(), fromMessage.size());
    for (const auto& [name, value] : fromMessage) EXPECT_EQ(canonical(fromJson.at(name)), canonical(value)) << name;
}

class TileReadersTest : public test::GameTest {
protected:
    TileReadersTest() {
        // The player's two servers differ from each other and from the servers 1 and 2 used below,
        // so a test can tell which of them a tile fell back on.
        GameUser::getInstance()->setServerId(9);
        GameUser::getInstance()->setWorldServerId(7);
    }

    WorldDataManager* world = WorldDataManager::getInstance();
};

TEST_F(TileReadersTest, TheSameTilesReadAlikeFromJsonAndFromTheMessage) {
    const ValueVector tiles = RapidJSONUtil::getValueFromJsonString(kTiles).asValueVector();
    const std::string bytes = encode(tiles);
    ASSERT_FALSE(bytes.empty());
    // A tile is looked up by its place: x, y and, as the third coordinate, the kingdom that it
    // lies in.
    const engine::Vec3 city(100, 200, 7);
    const engine::Vec3 monster(101, 201, 7);

    world->addTileDatas({{"proto_map_data", ValueByteArray{bytes}}});
    const auto fromMessage = world->getTileData(city);
    ASSERT_NE(fromMessage, nullptr);
    // The fields are copied out as plain values here, since the manager is emptied and filled
    // again before the comparison.
    const ValueMap cityFromMessage = fieldsOf(*fromMessage);
    const ValueMap monsterFromMessage = fieldsOf(*world->getTileData(monster));

    // Stored tiles are updated in place. Without the reset, the JSON would be read into the tiles
    // that the message has filled, and a field that the JSON reader leaves alone would still seem
    // to match.
    world->resetAllData();
    world->addTileDatas({{"map_data", tiles}});
    ASSERT_NE(world->getTileData(city), nullptr);
    ValueMap cityFromJson = fieldsOf(*world->getTileData(city));
    // The one difference: a troop read from JSON keeps its beasts, which the message sends apart.
    ASSERT_TRUE(cityFromJson["troops"].editValueVector().at(0).editValueMap().erase("beast_list"));
    // From here on it is enough to check one of the two against literal values, as they are known
    // to agree.
    expectAlike(cityFromJson, cityFromMessage);
    expectAlike(fieldsOf(*world->getTileData(monster)), monsterFromMessage);

    // And both read what was sent: the id from the place, times sent in seconds in milliseconds, titles sorted.
    EXPECT_EQ(cityFromMessage.at("id").asLongLong(), (200 + 49 * 1024) * 100000LL + 100 + 50 * 512);
    // Sent as 1600000000 in seconds, so the reader multiplies by 1000.
    EXPECT_EQ(cityFromMessage.at("gather_start").asLongLong(), 1600000000000);
    // This one is sent in milliseconds already and must come back unscaled, unlike
    // wild_gather_time.
    EXPECT_EQ(cityFromMessage.at("wonder_time").asLongLong(), 1600000300000);
    // Nine billion does not fit into 32 bits, so a narrowing anywhere on the way would show here.
    EXPECT_EQ(cityFromMessage.at("power").asLongLong(), 9000000000);
    // Sent as title 5 of server 12 and then title 2 of server 30; the smaller title comes first
    // after reading.
    EXPECT_EQ(RapidJSONUtil::getJsonString(cityFromMessage.at("titles")), "[[2,30],[5,12]]");
    // The entries of beast_list carry no uid. The "u2" is that of the troop in which they were
    // sent.
    EXPECT_EQ(RapidJSONUtil::getJsonString(cityFromMessage.at("beasts")), R"([[1,2,3,"u2"],[4,5,6,"u2"]])");
    EXPECT_EQ(cityFromMessage.at("troops").asValueVector().at(0).asValueMap().at("troops").asValueMap().at("101"), 30);
    // The signature starts with server, x, y, type and level, and the bounty of 250 appears with
    // six decimals. The text is compared whole, so a change to the order or the number format of
    // any part breaks this line.
    EXPECT_EQ(cityFromMessage.at("signature"), "7_100_200_2_12_1_6_1_250.000000_0_0_0_11");
    // The first buff of a type stays.
    EXPECT_EQ(canonical(cityFromMessage.at("buffs")),
              "{12200:[1,1600000000000,1600003600000,3,true,],"
              "5:[3,0,1600007200000,0,false,],}");
    EXPECT_EQ(monsterFromMessage.at("monster_name"), "Boar");
    // The monster's updatetime is sent in seconds too: 1600000600 becomes milliseconds.
    EXPECT_EQ(monsterFromMessage.at("monster_time").asLongLong(), 1600000600000);
    EXPECT_EQ(canonical(monsterFromMessage.at("skill")), "{s1:1,s2:4,}");
}

TEST_F(TileReadersTest, AMissingKeyResetsTheFieldAndTheServersFallBackOnThePlayers) {
    TileData tile;
    // The first read fills the fields, with servers 1 and 2, so that the second one has something
    // to reset.
    tile.fromValueMap(json(R"({"x": 3, "y": 5, "server_id": 1, "user_server_id": 2, "level": 4, "occupied": "u",
        "kingdom_troops": [{"uid": "u", "beast_list": [{"id": 1}]}], "monster_cfg": {"id": 1, "name": "Rat"}})"));
    ASSERT_NE(tile.getMonsterDesc(), nullptr);
    tile.fromValueMap(json(R"({"x": 3, "y": 5})"));
    // A missing server_id takes the player's world server and a missing user_server_id the
    // player's own server; neither keeps the 1 or 2 of the first read.
    EXPECT_EQ(tile.getServerId(), 7);
    EXPECT_EQ(tile.getUserServerId(), 9);
    EXPECT_EQ(tile.getLevel(), 0);
    EXPECT_EQ(tile.getOccupied(), "");
    // The beasts were sent inside kingdom_troops, so they have to go when that key is missing.
    EXPECT_TRUE(tile.getBeastList().empty());
    EXPECT_EQ(tile.getMonsterDesc(), nullptr);
    // The id is built from the server after the fallback: kingdom 7, not the 1 of the first read.
    EXPECT_EQ(tile.getId(), TileData::generateId(engine::Vec3(3, 5, 7)));
}

TEST_F(TileReadersTest, OnlyARealChangeRaisesTheChangeFlag) {
    ValueMap city = json(R"({"x": 4, "y": 6, "server_id": 7, "level": 3, "health": 10,
        "wild_gather_time": 1600000000, "kingdom_titles": [{"kingdom_title": 5, "world_server_id": 12},
        {"kingdom_title": 2, "world_server_id": 30}]})");
    // The id that the server sends with a tile is the one that the client computes.
    city["cross_map_id"] = TileData::generateId(engine::Vec3(4, 6, 7));
    TileData tile;
    // A new tile starts with the flag raised, before anything has been read.
    EXPECT_EQ(tile.getNeedRefresh(), 1);
    tile.fromValueMap(city);
    EXPECT_TRUE(tile.getClearWhenAdd());

    // One change to the city: the JSON object is laid over its keys, and raised is the value that
    // the refresh flag must then have.
    struct Case {
        const char* change;
        int32_t raised;
    };
    // Health may change without raising the flag; level, gathering time, titles, the sent id and
    // the presence of buffs may not. The title case keeps two entries and alters one number, so
    // comparing the sizes of the lists would not be enough.
    for (const Case& entry : {Case{R"({})", 0}, Case{R"({"health": 11})", 0}, Case{R"({"level": 4})", 1},
                              Case{R"({"wild_gather_time": 1600000001})", 1},
                              Case{R"({"kingdom_titles": [{"kingdom_title": 6, "world_server_id": 12},
                                   {"kingdom_title": 2, "world_server_id": 30}]})",
                                   1},
                              Case{R"({"cross_map_id": 1})", 1}, Case{R"({"buff": []})", 1}}) {
        // A key of the change replaces the whole value of that key, lists included, and the other
        // keys stay as in the city.
        ValueMap update = city;
        for (auto& [key, value] : json(entry.change)) update[key] = value;
        // Reading the plain city first undoes the change of the case before. That may raise the
        // flag itself, so the flag is cleared afterwards and what is checked comes from the update
        // alone.
        tile.fromValueMap(city);
        tile.setNeedRefresh(0);
        tile.fromValueMap(update);
        EXPECT_EQ(tile.getNeedRefresh(), entry.raised) << entry.change;
        // This flag is set anew by a read: it was true after the first one and has to be false
        // again when nothing changed.
        EXPECT_EQ(tile.getClearWhenAdd(), entry.raised == 1) << entry.change;
        // The sent id is compared but not taken over: with "cross_map_id": 1 the flag goes up, yet
        // the id is still the one computed from the place.
        EXPECT_EQ(tile.getId(), TileData::generateId(engine::Vec3(4, 6, 7))) << entry.change;
    }
}

TEST_F(TileReadersTest, TheMessageLeavesTheTitleAndDropsAMonsterAsAChange) {
    MapData data;
    // The tile stays owned by data; the pointer is used to fill it and later to change it between
    // two reads.
    auto* item = data.add_map_data_list();
    item->set_x(2);
    item->set_y(2);
    item->set_server_id(7);
    item->set_type(10);
    // Set to the computed id, so that a mismatch of ids cannot be what raises the flag further
    // down.
    item->set_cross_map_id(TileData::generateId(engine::Vec3(2, 2, 7)));
    item->mutable_monster_cfg()->set_id(9);
    TileData tile;
    // The JSON gives the tile a title and a hero name, neither of which the message sets. The
    // message then keeps the first and empties the second.
    tile.fromValueMap(json(R"({"x": 2, "y": 2, "server_id": 7, "kingdom_title": 4, "hero_name": "Hal"})"));
    tile.fromMapData(*item);
    EXPECT_EQ(tile.getKingdomTitle(), 4);
    EXPECT_EQ(tile.getHeroName(), "");
    ASSERT_NE(tile.getMonsterDesc(), nullptr);

    // Removes the submessage altogether, so the next read finds no monster where the tile still
    // has one.
    item->clear_monster_cfg();
    tile.setNeedRefresh(0);
    tile.fromMapData(*item);
    EXPECT_EQ(tile.getMonsterDesc(), nullptr);
    EXPECT_EQ(tile.getNeedRefresh(), 1);
    // The same message once more: the monster is already gone, so its absence no longer counts as
    // a change.
    tile.setNeedRefresh(0);
    tile.fromMapData(*item);
    EXPECT_EQ(tile.getNeedRefresh(), 0);
}

TEST_F(TileReadersTest, ADamagedMessageKeepsTheTilesBeforeTheFault) {
    MapData data;
    for (int32_t x : {10, 12}) {
        auto* item = data.add_map_data_list();
        item->set_x(x);
        item->set_y(10);
        item->set_server_id(7);
        item->set_type(2);
    }
    std::string bytes = data.SerializeAsString();
    // The tiles are serialized in order, so the cut falls into the second one, whose stated length
    // then reaches past the end. The bytes of the tile at x 10 are whole, and that tile must be
    // stored although parsing fails later.
    bytes.resize(bytes.size() - 3);
    world->addTileDatas({{"proto_map_data", ValueByteArray{bytes}}});
    EXPECT_NE(world->getTileData(engine::Vec3(10, 10, 7)), nullptr);
}

}  // namespace
