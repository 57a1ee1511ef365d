// What no player could send is refused in words: texts past what the game's boxes let a player type, values of the
// wrong kind, and names with characters that no keyboard types.

#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Store.h"
#include "Sandbox/Text.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// So many of a character of two bytes, which counts as one.
std::string letters(size_t count) {
    std::string text;
    for (size_t index = 0; index < count; ++index) text += "\u00e4";
    return text;
}

class LimitsTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");

    /// The code of the refusal, or 0 for an answer that is none.
    static int64_t refusal(const Json& reply) {
        return reply["response_status"].asInt(status::kOk) == status::kOk ? 0 : reply["response_c"].asInt();
    }
    Json letter(const Json& topic, const Json& message, const Json& extra = Json::object()) {
        return anna.ask("wlbu", Json{{"user_id", bert.uid}, {"topic", topic}, {"message", message}}.with(extra));
    }
    /// The letters of bert's inbox that anna wrote, oldest first, by their subjects.
    std::vector<std::string> lettersFromAnna() {
        std::vector<std::pair<int64_t, std::string>> found;
        const Json state = stateOf(bert);
        for (const auto& [id, mail] : state["mail"]["letters"].members()) {
            if (mail["owner"] == anna.uid) found.emplace_back(mail["id"].asInt(), mail["topic"].asString());
        }
        std::ranges::sort(found);
        std::vector<std::string> topics;
        for (const auto& [id, topic] : found) topics.push_back(topic);
        return topics;
    }
};

TEST_F(LimitsTest, ALetterIsTextWithinWhatTheComposerLetsAPlayerType) {
    const struct {
        Json topic;
        Json message;
        Json extra;
        int64_t code;
    } cases[] = {
        {letters(511), letters(500), Json::object(), 0},
        {"Hello", "Two\nlines\tand a tab", {{"params", {{"favorite", Json::array()}}}}, 0},
        {letters(512), "Hello", Json::object(), 110005},
        {"Hello", letters(501), Json::object(), 110006},
        {Json{{"topic", "an object"}}, "Hello", Json::object(), 110005},
        {"Hello", Json::array({"an", "array"}), Json::object(), 110006},
        {Json(), "Hello", Json::object(), 110005},
        {std::string("a\0b", 3), "Hello", Json::object(), 110005},
        {"Hello", "\xFF\xFE no UTF-8", Json::object(), 110006},
        {"Hello", "Hello", {{"params", {{"favorite", std::string(20'000, 'x')}}}}, 110007},
        {"Hello", "Hello", {{"params", "a text"}}, 110007},
    };
    for (const auto& entry : cases) {
        const Json reply = letter(entry.topic, entry.message, entry.extra);
        EXPECT_EQ(refusal(reply), entry.code)
            << entry.topic.dump().substr(0, 40) << " " << entry.message.dump().substr(0, 40);
    }
    EXPECT_EQ(lettersFromAnna().size(), 2u);
    // A reply too, and the letter that a king writes to his kingdom.
    ASSERT_EQ(refusal(letter("Hello", "Hello")), 0);
    int64_t received = 0;
    const Json state = stateOf(bert);
    for (const auto& [id, mail] : state["mail"]["letters"].members())
        if (mail["owner"] == anna.uid) received = std::max(received, mail["id"].asInt());
    EXPECT_EQ(refusal(bert.ask("lre", {{"original_mail_id", received}, {"topic", letters(512)}, {"message", "Hi"}})),
              110005);
    EXPECT_EQ(refusal(bert.ask("lre", {{"original_mail_id", received}, {"topic", "Re: Hello"}, {"message", "Hi"}})), 0);
}

TEST_F(LimitsTest, AFullFolderLetsItsOldestLetterGoForANewOne) {
    for (int32_t index = 0; index < 305; ++index) ASSERT_EQ(refusal(letter(std::to_string(index), "Hello")), 0);
    const std::vector<std::string> kept = lettersFromAnna();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), "304");
    size_t inbox = 0;
    const Json state = stateOf(bert);
    for (const auto& [id, mail] : state["mail"]["letters"].members())
        inbox += mail["type"].asInt() == 1 && mail["archived"].asInt() == 0;
    // The letters that the lord saved stay beside them.
    EXPECT_EQ(inbox, 300u);
    EXPECT_LT(kept.size(), 305u);
    EXPECT_EQ(kept.front(), std::to_string(305 - kept.size()));
}

TEST_F(LimitsTest, SettingsAreTheGamesOwnKeysEachOfItsKind) {
    const struct {
        Json params;
        int64_t code;
    } cases[] = {
        {{{"block_word", 1}}, 0},
        {{{"item_auto_use", true}}, 0},
        {{{"push", Json::array({1, 0, 1})}}, 0},
        {{{"translate", {{"de", 1}}}}, 0},
        {{{"no_such_setting", 1}}, 125001},
        {{{"block_word", std::string(100'000, 'x')}}, 125002},
        {{{"push", Json::array({"on"})}}, 125002},
        {{{"push", Json(std::vector<Json>(65, Json(1)))}}, 125002},
        {{{"translate", "de"}}, 125002},
        {{{"translate", {{std::string(17, 'x'), 1}}}}, 125002},
        {{{"language", Json::array({"de"})}}, 125002},
    };
    for (const auto& entry : cases) EXPECT_EQ(refusal(anna.ask("setting", entry.params)), entry.code) << entry.params;
    Json many = Json::object();
    for (int32_t index = 0; index < 70; ++index) many["l" + std::to_string(index)] = 1;
    EXPECT_EQ(refusal(anna.ask("setting", {{"translate", many}})), 125002);
    EXPECT_EQ(stateOf(anna)["settings"]["translate"], (Json{{"de", 1}}));
    EXPECT_FALSE(stateOf(anna)["settings"].has("no_such_setting"));
}

TEST_F(LimitsTest, HeadlinesRoomsAndChatLinesStayWithinTheGamesBoxes) {
    EXPECT_EQ(refusal(anna.ask("muhl", {{"headlines", letters(50)}})), 0);
    EXPECT_EQ(refusal(anna.ask("muhl", {{"headlines", letters(51)}})), 121015);
    EXPECT_EQ(refusal(anna.ask("muhl", {{"headlines", Json{{"a", 1}}}})), 121015);
    EXPECT_EQ(anna.ask("gu")["headlines"], letters(50));
    ASSERT_EQ(refusal(anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}})), 0);
    EXPECT_EQ(refusal(anna.ask("as", {{"slogan", letters(20)}, {"announcement", "Two\nlines"}})), 0);
    EXPECT_EQ(refusal(anna.ask("as", {{"slogan", letters(21)}})), 120029);
    EXPECT_EQ(refusal(anna.ask("as", {{"announcement", letters(501)}})), 120029);
    EXPECT_EQ(refusal(anna.ask("as", {{"news_announcement", Json::array()}})), 120029);
    EXPECT_EQ(refusal(anna.ask("wag", {{"guide_title", "Rules"}, {"guide_content", "Be kind.\nShare."}})), 0);
    EXPECT_EQ(refusal(anna.ask("wag", {{"guide_title", letters(65)}, {"guide_content", "Be kind."}})), 120029);
    EXPECT_EQ(refusal(anna.ask("wag", {{"guide_title", "Rules"}, {"guide_content", Json{{"a", 1}}}})), 120029);

    EXPECT_EQ(refusal(anna.ask("ccro", {{"room_name", letters(65)}, {"room_information", ""}})), 600014);
    EXPECT_EQ(refusal(anna.ask("ccro", {{"room_name", "ab\u202ec"}, {"room_information", ""}})), 600014);
    EXPECT_EQ(refusal(anna.ask("ccro", {{"room_name", "Council"}, {"room_information", letters(257)}})), 600015);
    const Json room = anna.ask("ccro", {{"room_name", letters(64)}, {"room_information", letters(256)}});
    ASSERT_EQ(refusal(room), 0);
    EXPECT_EQ(refusal(anna.ask("scri", {{"room_id", room["room_id"]}, {"information", letters(257)}})), 600015);
    EXPECT_EQ(refusal(anna.ask("scri", {{"room_id", room["room_id"]}, {"information", "Welcome\nall"}})), 0);

    const auto say = [&](const Json& message, const Json& params) {
        return refusal(anna.ask("scm", {{"chat_channel", 0}, {"chat_message", message}, {"chat_params", params}}));
    };
    EXPECT_EQ(say("Hello", R"({"x":1,"y":2})"), 0);
    EXPECT_EQ(say("Hello", std::string(4097, 'x')), 600016);
    EXPECT_EQ(say("Hello", Json{{"x", 1}}), 600016);
    EXPECT_EQ(say(std::string("a\0b", 3), ""), 600012);
}

TEST_F(LimitsTest, NamesHoldNoCharactersThatNoKeyboardTypes) {
    const std::string controls("ab\u0001\u202e\u0000c", 7);
    for (const std::string& name : {controls, std::string("ab\u200fcd"), std::string("ab\ncd")}) {
        EXPECT_EQ(refusal(anna.ask("mun", {{"nickname", name}, {"use_item", false}})), 121001);
        EXPECT_FALSE(anna.ask("cn", {{"nickname", name}})["flag"].asBool());
        EXPECT_EQ(refusal(anna.ask("ca", {{"alliance_name", name + "xyz"}, {"alliance_shortname", "ABC"}})), 120007);
        EXPECT_EQ(refusal(anna.ask("psn", {{"presets_id", 1}, {"name", name}})), 121016);
    }
    EXPECT_NE(anna.ask("gu")["nickname"].asString().find("ab"), 0u);
    // A name of letters beyond the Latin ones is a name.
    EXPECT_EQ(refusal(anna.ask("mun", {{"nickname", "Ægir Þór"}, {"use_item", false}})), 0);
    EXPECT_EQ(anna.ask("gu")["nickname"], "Ægir Þór");
}

// An accented letter may be typed as one character or as the letter and its accent, and its accents in either order:
// both spellings read the same, so they are one name, of a lord or of an alliance, kept as the composed one reads.
TEST_F(LimitsTest, NamesThatReadAlikeAreOneNameHoweverTheirAccentsAreSpelled) {
    const struct {
        const char* composed;
        const char* decomposed;
    } spellings[] = {
        {"Ren\u00e9e", "Rene\u0301e"},
        {"Vi\u1ec7t", "Vie\u0323\u0302t"},
        {"Vi\u1ec7t", "Vi\u00ea\u0323t"},
        {"\u00c5sa", "\u212bsa"},
        {"\ud55c\uad6d", "\u1112\u1161\u11ab\u1100\u116e\u11a8"},
        {"\u1f82ra", "\u03b1\u0313\u0300\u0345ra"},
    };
    for (const auto& [one, other] : spellings) {
        SCOPED_TRACE(Json(other).dump());
        EXPECT_EQ(composed(other), one);
        EXPECT_EQ(composed(one), one);
    }
    // What has no composed form, or is no UTF-8, stays as it is.
    EXPECT_EQ(composed("q\u0301 \u0301"), "q\u0301 \u0301");
    EXPECT_EQ(composed("\xFF\xFE"), "\xFF\xFE");
    // The marks of an emoji stand as they are.
    EXPECT_EQ(composed("Anna \u2764\ufe0f"), "Anna \u2764\ufe0f");

    EXPECT_EQ(refusal(anna.ask("mun", {{"nickname", "Ren\u00e9e"}, {"use_item", false}})), 0);
    for (const char* name : {"Rene\u0301e", "rENe\u0301E"}) {
        SCOPED_TRACE(Json(name).dump());
        EXPECT_EQ(refusal(bert.ask("mun", {{"nickname", name}, {"use_item", false}})), 121002);
        EXPECT_FALSE(bert.ask("cn", {{"nickname", name}})["flag"].asBool());
    }
    // Twelve letters with their accents apart are twelve letters.
    EXPECT_EQ(refusal(bert.ask("mun", {{"nickname", "Be\u0301a\u0300trice\u0302 Mo\u0308"}, {"use_item", false}})), 0);
    EXPECT_EQ(bert.ask("gu")["nickname"], "B\u00e9\u00e0tric\u00ea M\u00f6");
    // Either spelling finds the lord, and a letter to her name reaches her.
    EXPECT_EQ(bert.ask("subn", {{"nickname", "ene\u0301"}})["list"].size(), 1u);
    EXPECT_EQ(refusal(bert.ask("wl", {{"target_nickname", "Rene\u0301e"}, {"topic", "Hello"}, {"message", "Hi"}})), 0);

    giveResource(anna, city::kGold, 100000);
    giveResource(bert, city::kGold, 100000);
    EXPECT_EQ(refusal(anna.ask("ca", {{"alliance_name", "Caf\u00e9 Noir"}, {"alliance_shortname", "CAF"}})), 0);
    EXPECT_FALSE(bert.ask("can", {{"alliance_name", "Cafe\u0301 Noir"}})["legal"].asBool());
    EXPECT_EQ(refusal(bert.ask("ca", {{"alliance_name", "Cafe\u0301 Noir"}, {"alliance_shortname", "NOI"}})), 120006);
    EXPECT_EQ(refusal(bert.ask("ca", {{"alliance_name", "Cre\u0300me"}, {"alliance_shortname", "CRM"}})), 0);
    const Json listed = bert.ask("gal", {{"page", 0}, {"keywords", "Cr"}})["alliance_list"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.at(0)["name"], "Cr\u00e8me");
}

// What shows nothing, and marks stacked past what a letter holds, are no typing: not in a name, where two lords would
// read the same, nor in a line of chat or a letter. What keyboards do type with them stays: accents, a Persian word's
// joiner, an emoji's family and a flag.
TEST_F(LimitsTest, TypedTextsHoldNothingInvisibleNorMarksStackedPastALetter) {
    std::string zalgo = "Anna";
    for (int mark = 0; mark < 200; ++mark) zalgo += "\u0301";
    const struct {
        std::string text;
        bool asName;
        bool asLine;
    } cases[] = {
        {"Ann\u200ba", false, false},
        {"\u2060Anna", false, false},
        {"Anna\ufeff", false, false},
        {"An\u00adna", false, false},
        {"\u3164", false, false},
        {zalgo, false, false},
        {"\u0301Anna", false, false},
        {"Anna\u200d", false, false},
        {"An\u200d\u200dna", false, false},
        {"Nguy\u1ec5n Vi\u0323\u0302t", true, true},
        {"Ann\u200ca", false, true},
        {"\U0001f468\u200d\U0001f469\u200d\U0001f467", false, true},
        {"\U0001f3f4\U000e0067\U000e0062\U000e0065\U000e006e\U000e0067\U000e007f", true, true},
        {"Anna \u2764\ufe0f", true, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(Json(entry.text).dump());
        EXPECT_EQ(refusal(anna.ask("mun", {{"nickname", entry.text}, {"use_item", false}})) == 0, entry.asName);
        EXPECT_EQ(
            refusal(anna.ask("scm", {{"chat_channel", 0}, {"chat_message", entry.text}, {"chat_params", ""}})) == 0,
            entry.asLine);
        EXPECT_EQ(refusal(letter("Hello", entry.text)) == 0, entry.asLine);
        EXPECT_EQ(refusal(letter(entry.text, "Hello")) == 0, entry.asLine);
    }
}

// A comment on a lord's board and a message on an alliance's are what their boxes take, as the letters are, and a
// board keeps its latest hundred, so that neither the save nor a reader's page grows without end.
TEST_F(LimitsTest, BoardsTakeWhatTheirBoxesTakeAndKeepTheirLatest) {
    ASSERT_EQ(refusal(anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}})), 0);
    std::string keep;
    game().withPlayer(anna.uid, [&](Context& c) { keep = alliance::allianceOf(c); });
    const auto comment = [&](const Json& text) {
        return refusal(anna.ask("wuc", {{"target_uid", anna.uid}, {"target_server_id", 1}, {"comment", text}}));
    };
    const auto onBoard = [&](const Json& text) {
        return refusal(anna.ask("wac", {{"alliance_id", keep}, {"content", text}}));
    };
    const struct {
        Json text;
        bool onLords;
        bool onAlliances;
    } cases[] = {
        {letters(150), true, true},
        {"Two\nlines", true, true},
        {letters(151), true, false},
        {letters(500), true, false},
        {letters(501), false, false},
        {std::string(900'000, 'x'), false, false},
        {std::string("a\0b", 3), false, false},
        {"a\u0007b", false, false},
        {"abc\u202edef", false, false},
        {"\xFF\xFE", false, false},
        {Json::array({"a"}), false, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.text.dump().substr(0, 40));
        EXPECT_EQ(comment(entry.text) == 0, entry.onLords);
        EXPECT_EQ(onBoard(entry.text) == 0, entry.onAlliances);
    }

    for (int n = 0; n < 120; ++n) {
        ASSERT_EQ(comment("Comment " + std::to_string(n)), 0);
        ASSERT_EQ(onBoard("Message " + std::to_string(n)), 0);
    }
    const Json thread = anna.ask("gucs", {{"target_uid", anna.uid}});
    ASSERT_EQ(thread["list"].size(), 100u);
    EXPECT_EQ(thread["list"].at(99)["content"], "Comment 119");
    EXPECT_EQ(thread["list"].at(0)["content"], "Comment 20");
    const Json board = anna.ask("gacl", {{"alliance_id", keep}, {"page", 0}});
    EXPECT_EQ(board["item_count"], 100);
    EXPECT_EQ(board["list"].at(0)["content"], "Message 119");
    EXPECT_EQ(anna.ask("gacl", {{"alliance_id", keep}, {"page", 4}})["list"].at(19)["content"], "Message 20");
}

// A save of an older sandbox kept a lord's name typed with its accents apart under that spelling: the name is still
// taken in every spelling, as most keyboards type it too, and its owner lets go of it as he renames himself.
TEST_F(LimitsTest, ANameThatAnOlderSandboxKeptAsTypedIsTakenInEverySpelling) {
    rename(anna, "Zoe");
    restart();
    {
        // As the older sandbox wrote it: the key is the name as typed, in lower case.
        Store older(options.stateFolder);
        Json& names = older.open("world/nicknames");
        names.erase("zoe");
        names["zoe\u0308"] = anna.uid;
        older.open("player/" + anna.uid)["lord"]["nickname"] = "Zoe\u0308";
        older.commit();
    }
    Client& annaAgain = logIn("anna");
    Client& bertAgain = logIn("bert");
    ASSERT_EQ(annaAgain.uid, anna.uid);
    for (const char* spelling : {"Zo\u00eb", "Zoe\u0308", "zo\u00eb", "ZOE\u0308"}) {
        SCOPED_TRACE(Json(spelling).dump());
        EXPECT_EQ(bertAgain.ask("cn", {{"nickname", spelling}})["flag"], Json(false));
        EXPECT_EQ(refusal(bertAgain.ask("mun", {{"nickname", spelling}, {"use_item", false}})), 121002);
    }
    EXPECT_EQ(bertAgain.ask("cn", {{"nickname", "Zoe"}})["flag"], Json(true));
    EXPECT_EQ(annaAgain.ask("cn", {{"nickname", "Zo\u00eb"}})["flag"], Json(true)) << "her own name";
    rename(annaAgain, "Anna Maria");
    rename(bertAgain, "Zo\u00eb");
    EXPECT_EQ(bertAgain.ask("gu")["nickname"], "Zo\u00eb");
}

// Logins make new lords within limits that no household meets: twenty a day on one device, and thirty a minute on the
// server; beyond them the game is told that the servers take no logins for now, and nothing is made.
TEST_F(LimitsTest, LoginsMakeLordsWithinADevicesAndAMinutesShare) {
    // The device that starts over: each logout and login makes a new lord, twenty in a day.
    std::set<std::string> lords;
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(logIn("shared-tablet", {{"device_logout", true}}).loginError(), "14");
        Client& lord = logIn("shared-tablet");
        EXPECT_EQ(lord.loginError(), "") << round;
        lords.insert(lord.uid);
    }
    EXPECT_EQ(lords.size(), 20u);
    logIn("shared-tablet", {{"device_logout", true}});
    EXPECT_EQ(logIn("shared-tablet").loginError(), "20");

    // The server: anna, bert and the tablet's twenty made 22 this minute, so eight more new devices may.
    for (int device = 0; device < 8; ++device)
        EXPECT_EQ(logIn("device " + std::to_string(device)).loginError(), "") << device;
    EXPECT_EQ(logIn("one too many").loginError(), "20");
    EXPECT_EQ(logIn("anna").loginError(), "") << "a lord who exists logs in as ever";
    // A clock set back an hour holds the counts for their minute, not for the hour.
    engine::Clock::advance(-kHourMs);
    EXPECT_EQ(logIn("one too many").loginError(), "20");
    engine::Clock::advance(kMinuteMs);
    EXPECT_EQ(logIn("one too many").loginError(), "");
}

TEST_F(LimitsTest, ALordOwnsAtMostTwentyChatRoomsAndIsToldSo) {
    Json first;
    for (int room = 0; room < 20; ++room) {
        const Json made = anna.ask("ccro", {{"room_name", "Room " + std::to_string(room)}});
        ASSERT_EQ(refusal(made), 0) << room;
        if (room == 0) first = made["room_id"];
    }
    const Json refused = anna.ask("ccro", {{"room_name", "Room 20"}});
    EXPECT_EQ(refusal(refused), 600017);
    EXPECT_EQ(refused["error_data_array"], Json::array({20}));
    // Another lord still may, and one that deletes a room may make another.
    EXPECT_EQ(refusal(bert.ask("ccro", {{"room_name", "Bert's"}})), 0);
    ASSERT_EQ(refusal(anna.ask("dcr", {{"room_id", first}})), 0);
    EXPECT_EQ(refusal(anna.ask("ccro", {{"room_name", "Room 20"}})), 0);
}

}  // namespace
}  // namespace test
