// What the handlers read of the players' and the world's records, play writes. A round of play as two lords play it,
// in developed cities: every member that a command or a hook looks up in a record and finds missing is noted by where
// it was looked for, and every path that a record holds once a command has run is noted too. A path that was read and
// that no record ever held is a figure that nothing in play can move.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Classes/Plugin/ValueReads.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using sandbox::Context;
using sandbox::Json;
namespace world = sandbox::world;

/// The reads and the record paths of one round of play. A path folds array items into "[]" and numeric keys (ids,
/// levels, the players) into "#", and names its document by its kind: "player", "world/alliances".
struct FieldWatch {
    /// This command's lookups that found nothing, by the members that lacked them.
    std::multimap<uint64_t, std::string> missed;
    std::set<std::string> read;
    std::set<std::string> held;
    /// Whether the lookups count: only while the server runs a command of the round, not while the test reads.
    bool listening = false;
};

FieldWatch* fieldWatch = nullptr;

void noteFieldMissed(uint64_t members, const std::string& key) {
    if (fieldWatch && fieldWatch->listening) fieldWatch->missed.emplace(members, key);
}

/// As the game's record of what it reads of the server's frames folds them.
std::string foldFieldKey(const std::string& key) { return std::string(value_reads::foldKey(key)); }

std::string fieldDocumentKind(const std::string& name) { return name.starts_with("player/") ? "player" : name; }

void walkFields(FieldWatch& fields, const Json& value, const std::string& path) {
    fields.held.insert(path);
    if (value.isArray()) {
        for (const Json& item : value) walkFields(fields, item, path + "[]");
        return;
    }
    if (const uint64_t members = value.membersId()) {
        const auto [from, to] = fields.missed.equal_range(members);
        for (auto missed = from; missed != to; ++missed) fields.read.insert(path + "." + foldFieldKey(missed->second));
    }
    for (const auto& [key, member] : value.members()) walkFields(fields, member, path + "." + foldFieldKey(key));
}

// A miss stays with the object that had it: one made later where that one was freed is read as itself.
TEST(FieldWatchTest, AMissOnAFreedObjectIsNotCountedForOneMadeWhereItWas) {
    FieldWatch watch;
    fieldWatch = &watch;
    Json::watchMissedLookups(noteFieldMissed);
    Json::reuseFreedMemory(true);
    const auto lookUp = [&](const Json& object, const char* key) {
        watch.listening = true;
        EXPECT_TRUE(object[key].isNull());
        watch.listening = false;
    };
    uint64_t gone = 0;
    {
        const Json request{{"gold", 1}};
        gone = request.membersId();
        lookUp(request, "food");
    }
    const Json record{{"gold", 2}};
    lookUp(record, "wood");
    Json::reuseFreedMemory(false);
    Json::watchMissedLookups(nullptr);
    fieldWatch = nullptr;

    EXPECT_NE(record.membersId(), gone);
    walkFields(watch, record, "player");
    EXPECT_THAT(watch.read, testing::ElementsAre("player.wood"));
}

/// What the round reads and does not write, each for its reason. Keep it short: a path here is one that this check
/// no longer watches.
const std::map<std::string, const char*> kFieldsNotWrittenInTheRound = {
    // Written by commands that the round does not play: the account's binding, language, device lock and PIN.
    {"player.account.bindings", "bind"},
    {"player.account.language", "a login's language"},
    {"player.account.locked_device", "the device lock"},
    {"player.account.pin", "the PIN"},
    {"player.account.sealed_pin", "the PIN"},
    // The battle pass's purchase, tasks and claims, and its season's ranking, which comes after its days.
    {"player.battle_pass.bought", "the pass's purchase"},
    {"player.battle_pass.exp", "the pass's tasks"},
    {"player.battle_pass.flags", "the pass's claims"},
    {"player.battle_pass.reward_times", "the pass's claims"},
    {"player.battle_pass.season_gold", "the pass's purchase"},
    {"player.battle_pass.tasks", "the pass's tasks"},
    {"world/battle_pass.rankings", "the season's ranking"},
    {"player.casino.halls", "the casino"},
    {"player.chat.notices", "a room that closes or puts out a lord while he is away"},
    {"player.chat.sent", "chat"},
    {"player.checkin.#.user_reward", "the check-in's claims"},
    {"player.custom_head.ban_end", "the custom head's review"},
    {"player.custom_head.ban_start", "the custom head's review"},
    {"player.custom_head.check", "the custom head's upload"},
    {"player.custom_head.used", "the custom head's review"},
    {"player.custom_head.worn", "the custom head's review"},
    {"player.deeds.alliance_war_fail", "a rally's strike"},
    {"player.deeds.alliance_war_win", "a rally's strike"},
    {"player.embassy", "a reinforcement"},
    {"player.events.#.camp", "an event's camp"},
    {"player.facebook.gifts", "the social gifts"},
    {"player.forge.presets", "the forge's presets"},
    {"player.forge.room", "the armoury chest"},
    {"player.general.poison_end", "a keeper's hemlock on a captive hero"},
    {"player.invite.paid", "the invitations' rewards"},
    {"player.market.exchanged.#", "the black market's exchanges"},
    {"player.offers", "the offers' purchases"},
    {"player.quests.chapters", "the chapters' claims"},
    {"player.settings", "the settings"},
    {"player.temples", "the temple"},
    {"player.treasure.free_day", "the treasure's free draw"},
    {"player.trigger_guides", "the guides"},
    {"player.warehouse", "the warehouse"},
    {"player.wheel.free_day", "the wheel's free turn"},
    {"world/alliance_blacklists.#", "an alliance's blacklist"},
    {"world/alliances.#.helps", "a call for help"},
    {"world/kingdoms.#.battle", "a king's battle against another kingdom"},
    // The fights for the kingdom city and the wonders, whose holders bless the kingdom.
    {"world/kingdoms.#.city", "the kingdom city's war"},
    {"world/kingdoms.#.name", "a kingdom that its king renamed"},
    {"world/wonders.#.#.garrison", "a wonder's fight"},
    {"world/wonders.#.#.since", "a wonder taken"},
    {"world/wonders.#.#.troops", "a wonder's fight"},
    // Looked up only to find that there is none: the alliance of a lord without one, a rally's free places.
    {"world/alliances.", "no alliance"},
    {"world/wars.#.slots[].uid", "a free place"},
    // Features that other tests of this program register.
    {"player.alarm", "a test's feature"},
    {"player.drills", "a test's feature"},
    {"player.haste", "a test's feature"},
    {"player.forge_haste", "a test's feature"},
    {"player.formula_charms", "a test's feature"},
};

/// The beast that a developed lord keeps at home.
constexpr int32_t kKeptWolf = 800001;

class FieldsTest : public SandboxTest {
protected:
    FieldsTest() {
        options.developedCities = true;
        options.watchDocuments = [this](const std::string& name, const Json& document) {
            walkFields(fields, document, fieldDocumentKind(name));
        };
        fieldWatch = &fields;
        Json::watchMissedLookups(noteFieldMissed);
    }
    ~FieldsTest() override {
        Json::watchMissedLookups(nullptr);
        fieldWatch = nullptr;
    }

    /// Runs a part of the round with its lookups counted.
    template <class Play>
    decltype(auto) play(Play part) {
        fields.listening = true;
        decltype(auto) result = part();
        fields.listening = false;
        fields.missed.clear();
        return result;
    }
    Json ask(Client& client, const std::string& command, const Json& params = Json::object()) {
        return play([&] { return client.ask(command, params); });
    }
    void pass(int64_t milliseconds) {
        play([&] { return advance(milliseconds), 0; });
    }
    Client& lord(const std::string& device) {
        return play([&]() -> Client& { return logIn(device); });
    }
    world::Place cityOf(const Client& client) {
        world::Place place;
        game().withPlayer(client.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    }
    /// The nearest tile of the type round the lord's city, within a few tiles.
    world::Place nearest(const Client& client, int32_t type) {
        const world::Place home = cityOf(client);
        world::Place found;
        game().withPlayer(client.uid, [&](Context& c) {
            for (int32_t reach = 2; reach <= 30 && found.serverId == 0; reach += 2) {
                for (int32_t dx = -reach; dx <= reach && found.serverId == 0; ++dx) {
                    for (int32_t dy = -reach; dy <= reach && found.serverId == 0; ++dy) {
                        const world::Place place{home.x + dx, home.y + dy, home.serverId};
                        if ((place.x + place.y) % 2 != 0) continue;
                        const Json tile = world::tileAt(c, place);
                        if (tile["type"].asInt() == type && tile["occupied"].asString().empty()) found = place;
                    }
                }
            }
        });
        return found;
    }
    Json send(Client& client, const world::Place& to, int32_t type, size_t slotIndex, bool hero = false) {
        const Json extra = hero ? Json{{"general", 1}} : Json::object();
        return play([&] { return march(client, to, type, 100, slotIndex, extra); });
    }

    FieldWatch fields;
};

TEST_F(FieldsTest, EveryFieldThatAHandlerReadsIsWrittenInPlay) {
    Client& anna = lord("anna");
    Client& bert = lord("bert");
    const world::Place bertsCity = cityOf(bert);

    // The profiles, the hero, the boards.
    for (Client* who : {&anna, &bert}) {
        ask(anna, "gu", {{"target_id", who->uid}});
        ask(anna, "ghi", {{"target_id", who->uid}});
    }
    for (const int32_t type : {1, 2, 5, 6, 7}) ask(anna, "grl", {{"tab", 0}, {"type", type}});
    ask(anna, "gbp");
    ask(anna, "gbprl", {{"type", 2}});

    // His map shows the area round his city, whose marches his game is to hear of.
    const int64_t tile = world::tileId(bertsCity);
    ask(bert, "sma",
        {{"cross_map_area", Json::array({{{"minX", tile % 100000 - 8},
                                          {"minY", tile / 100000 - 20},
                                          {"maxX", tile % 100000 + 8},
                                          {"maxY", tile / 100000 + 20}}})}});
    // A fight: she scouts his city, where his wolf guards the wall, and attacks it; a monster hunt and a gathering
    // march; time to come home.
    ask(bert, "mdfa", {{"field_id", 1}, {"monster_id", kKeptWolf}});
    ask(anna, "s",
        {{"endX", bertsCity.x},
         {"endY", bertsCity.y},
         {"to_server", bertsCity.serverId},
         {"march_type", 6},
         {"queueid", slot(anna, 0)},
         {"map_id", 1}});
    pass(10 * sandbox::kMinuteMs);
    // The hero leads the attack, with the grey wolf that a developed lord keeps.
    const Json attack = play([&] {
        return march(anna, bertsCity, 4, 100, 2, {{"general", 1}, {"beast", Json::array({kKeptWolf})}});
    });
    EXPECT_FALSE(attack.has("response_c")) << attack;
    send(anna, nearest(anna, world::kMonster), 60, 1);
    send(bert, nearest(bert, world::kFood), 3, 0);
    for (int32_t hour = 0; hour < 6; ++hour) pass(sandbox::kHourMs);

    // An alliance of the two: its page, its members and its statistics, once its leader has written its slogan and
    // news announcement and changed its tag.
    const Json founded = ask(anna, "ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    const Json alliance = founded["alliance_info"]["id"];
    ask(anna, "as", {{"slogan", "Hold fast"}, {"news_announcement", "Muster at dawn"}});
    ask(anna, "as", {{"short_name", "STN"}});
    ask(bert, "ja", {{"alliance_id", alliance}});
    // Her soul items summon the alliance's monster, which stands on the map while the round goes on.
    ask(anna, "bi", {{"item_id", 1041202}, {"item_nums", 2}, {"use", true}});
    ask(anna, "sam", {{"monster_id", 1}});
    ask(anna, "gai", {{"alliance_id", alliance}});
    ask(anna, "gaml", {{"alliance_id", alliance}});
    ask(anna, "gas", {{"alliance_id", alliance}});
    // Their board and news, read; the daily quests looked at; her answer to the steward's welcome, which he answers.
    ask(bert, "wac", {{"alliance_id", alliance}, {"content", "Well met"}});
    ask(anna, "gacl", {{"alliance_id", alliance}, {"page", 0}});
    ask(anna, "gan", {{"page", 0}});
    ask(anna, "gdql");
    // She blocks him, and what he wrote to her before, and what he writes to her then, waits nowhere among her unread
    // messages.
    ask(bert, "scm",
        {{"chat_channel", 3},
         {"chat_message", "Anna, a word"},
         {"chat_room_id", ""},
         {"private_chat_uid", anna.uid},
         {"chat_params", ""}});
    ask(anna, "ab", {{"black_uid", bert.uid}});
    ask(bert, "scm",
        {{"chat_channel", 3},
         {"chat_message", "Anna?"},
         {"chat_room_id", ""},
         {"private_chat_uid", anna.uid},
         {"chat_params", ""}});
    // In the room of her city's neighbour she says a word and takes it back.
    const Json room = ask(anna, "ocr")["chat_room_list"].at(0)["id"];
    const Json word = ask(anna, "scm",
                          {{"chat_channel", 2},
                           {"chat_message", "Wrong room"},
                           {"chat_room_id", room},
                           {"private_chat_uid", ""},
                           {"chat_params", ""}})["chat_list"]
                          .at(0);
    ask(anna, "rcm", {{"chat_channel", 2}, {"chat_room_id", room}, {"chat_message_id", word["id"]}});
    const Json mail = stateOf(anna)["mail"]["letters"];
    for (const Json& letter : mail.values()) {
        if (letter["texts"] == "welcome_letter") {
            ask(anna, "lre", {{"original_mail_id", letter["id"]}, {"topic", "Re: Welcome"}, {"message", "Thanks"}});
            // Saved, and deleted from the inbox, it stays in the saved folder.
            ask(anna, "la", {{"ids", Json::array({letter["id"]})}});
            ask(anna, "ld", {{"ids", Json::array({letter["id"]})}, {"saved", 0}});
        }
    }
    // His caravan brings her some of each resource; she researches, buys gems and claims the first purchase's gift.
    const world::Place annasCity = cityOf(anna);
    ask(bert, "rh",
        {{"endX", annasCity.x},
         {"endY", annasCity.y},
         {"to_server", annasCity.serverId},
         {"queueid", slot(bert, 1)},
         {"rss", {{"600000", 100}, {"600001", 100}, {"600002", 100}, {"600003", 100}, {"600004", 100}}}});
    ask(anna, "ri", {{"techid", 400100}});
    ask(anna, "ps", testStorePurchase(anna.uid, "order-1", "voz.gems.large"));
    // The gift that her purchase brings him, opened.
    ask(bert, "agr", {{"giftid", 0}, {"batch_num", 1}});
    ask(anna, "fpr");
    // She claims a finished quest, and trains a few troops, whom the quests count.
    ask(anna, "gcr", {{"quest_detail_id", 101}});
    ask(anna, "st",
        {{"queueid", stateOf(anna)["queue"]["training_queue"].at(0)["id"]},
         {"soldier_id", 200101},
         {"soldier_nums", 5}});
    for (int32_t hour = 0; hour < 3; ++hour) pass(sandbox::kHourMs);
    for (Client* who : {&anna, &bert}) ask(anna, "gu", {{"target_id", who->uid}});
    ask(anna, "gas", {{"alliance_id", alliance}});
    ask(anna, "gbprl", {{"type", 2}});

    std::vector<std::string> unwritten;
    for (const std::string& path : fields.read) {
        if (!fields.held.contains(path) && !kFieldsNotWrittenInTheRound.contains(path)) unwritten.push_back(path);
    }
    EXPECT_TRUE(unwritten.empty()) << "read, and never written in play:\n"
                                   << fmt::format("{}", fmt::join(unwritten, "\n"));
    // The watch saw the round: what the profile reads of the deeds, and what the battles wrote there.
    EXPECT_TRUE(fields.held.contains("player.deeds.attack_win"));
    EXPECT_TRUE(fields.held.contains("player.user.power"));
}

}  // namespace
}  // namespace test
