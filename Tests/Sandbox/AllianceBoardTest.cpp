// The alliances' boards and gifts, as members and visitors use them.

#include <set>
#include <string>

#include "Tests/Sandbox/SandboxTest.h"

namespace {

using test::SandboxTest;

struct AllianceBoardTest : SandboxTest {
    std::string allianceId(Client& player, const std::string& name) {
        const Json reply = player.ask("gal", {{"page", 0}, {"keywords", name}});
        for (const Json& alliance : reply["alliance_list"]) {
            if (alliance["name"].asString() == name) return alliance["id"].asString();
        }
        return "";
    }

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }
};

TEST_F(AllianceBoardTest, AVisitorReadsTheGreetingsAndAMessageStaysOnTheBoardNewestFirst) {
    Client& anna = logIn("anna");
    const std::string pines = allianceId(anna, "Silent Pines");
    ASSERT_FALSE(pines.empty());

    const Json board = anna.ask("gacl", {{"alliance_id", pines}, {"page", 0}});
    ASSERT_EQ(board["list"].size(), 2u);
    EXPECT_FALSE(board["block_status"].asBool());
    EXPECT_EQ(board["list"].at(0)["language"].asString(), "fr");
    EXPECT_EQ(board["list"].at(0)["translated_message"].asString(), "We hunt together every evening. Ask to join us.");
    EXPECT_EQ(board["list"].at(1)["translated_message"].asString(), "");

    const Json written = anna.ask("wac", {{"alliance_id", pines}, {"content", "Hello from the hills"}});
    EXPECT_EQ(written["item_count"].asInt(), 3);
    EXPECT_EQ(written["list"].at(0)["content"].asString(), "Hello from the hills");
    EXPECT_EQ(written["list"].at(0)["uid"].asString(), anna.uid);
    EXPECT_EQ(written["list"].at(0)["alliance_id"].asString(), "");

    // Another reader, later, sees it too.
    Client& bert = logIn("bert");
    EXPECT_EQ(bert.ask("gacl", {{"alliance_id", pines}, {"page", 0}})["list"].at(0)["content"].asString(),
              "Hello from the hills");

    // A member writes under the alliance's flag and tag.
    const std::string amber = allianceId(bert, "Amber Coast");
    bert.ask("ja", {{"alliance_id", amber}});
    const Json signed_ = bert.ask("wac", {{"alliance_id", pines}, {"content", "Greetings"}})["list"].at(0);
    EXPECT_EQ(signed_["alliance_id"].asString(), amber);
    EXPECT_EQ(signed_["short_name"].asString(), "AMB");
}

// A message in another language than the game's comes translated into the game's; one in its own language, or one
// that the server has no words for in it, comes as it was written.
TEST_F(AllianceBoardTest, AMessageIsTranslatedIntoTheLanguageOfTheGameThatReadsIt) {
    const struct {
        const char* language;
        const char* french;
        const char* english;
    } readers[] = {
        {"de", "Wir jagen jeden Abend gemeinsam. Fragt, ob Ihr Euch uns anschließen könnt.",
         "Willkommen an unserer Tafel! Hinterlasst ein Wort, wenn Ihr vorbeikommt."},
        {"fr", "", ""},
        {"en", "We hunt together every evening. Ask to join us.", ""},
    };
    for (const auto& reader : readers) {
        Client& lord = logIn(std::string("reader-") + reader.language, {{"language", reader.language}});
        const Json board = lord.ask("gacl", {{"alliance_id", allianceId(lord, "Silent Pines")}, {"page", 0}});
        ASSERT_EQ(board["list"].size(), 2u) << reader.language;
        EXPECT_EQ(board["list"].at(0)["content"].asString(),
                  "Nous chassons ensemble chaque soir. Demandez à nous rejoindre.");
        EXPECT_EQ(board["list"].at(0)["translated_message"].asString(), reader.french) << reader.language;
        EXPECT_EQ(board["list"].at(1)["translated_message"].asString(), reader.english) << reader.language;
    }
}

TEST_F(AllianceBoardTest, TheBoardRefusesEmptyAndOverlongMessagesAndUnknownAlliances) {
    Client& anna = logIn("anna");
    const std::string pines = allianceId(anna, "Silent Pines");
    EXPECT_TRUE(refused(anna.ask("wac", {{"alliance_id", pines}, {"content", ""}})));
    EXPECT_TRUE(refused(anna.ask("wac", {{"alliance_id", pines}, {"content", std::string(601, 'a')}})));
    EXPECT_TRUE(refused(anna.ask("gacl", {{"alliance_id", "nowhere"}, {"page", 0}})));
    EXPECT_EQ(anna.ask("gacl", {{"alliance_id", pines}, {"page", 0}})["item_count"].asInt(), 2);
}

TEST_F(AllianceBoardTest, ABoardClosedToTheReadersAllianceSaysSoAndTakesNoMessageAndNamesItsWritersAsTheyAreNow) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");
    const auto found = [](Client& leader, const char* name, const char* tag) {
        return leader
            .ask("ca",
                 {{"alliance_name", name}, {"alliance_shortname", tag}, {"language", "en"}})["alliance_info"]["id"]
            .asString();
    };
    const std::string keep = found(anna, "Stone Keep", "STK");
    const std::string oaks = found(bert, "Oak Hall", "OAK");
    const Json read{{"alliance_id", keep}, {"page", 0}};
    EXPECT_FALSE(bert.ask("gacl", read)["block_status"].asBool());
    ASSERT_FALSE(refused(bert.ask("wac", {{"alliance_id", keep}, {"content", "Hail"}})));
    ASSERT_TRUE(anna.ask("aablba", {{"black_alliance_id", oaks}})["success"].asBool());

    // Bert's game is told that the board is closed to him, and a message of his is refused in its words.
    EXPECT_TRUE(bert.ask("gacl", read)["block_status"].asBool());
    const Json refusedMessage = bert.ask("wac", {{"alliance_id", keep}, {"content", "Hail again"}});
    EXPECT_EQ(refusedMessage["response_c"].asInt(), 120032);
    EXPECT_FALSE(anna.ask("gacl", read)["block_status"].asBool());
    EXPECT_FALSE(cara.ask("gacl", read)["block_status"].asBool());
    EXPECT_FALSE(refused(cara.ask("wac", {{"alliance_id", keep}, {"content", "Hello"}})));

    // His earlier message names him, and his alliance, as they are now.
    rename(bert, "Bertram");
    bert.ask("as", {{"name", "Oak Court"}});
    const Json page = anna.ask("gacl", read)["list"];
    const Json* hail = page.find("content", "Hail");
    ASSERT_NE(hail, nullptr);
    EXPECT_EQ((*hail)["nickname"], "Bertram");
    EXPECT_EQ((*hail)["name"], "Oak Court");
}

TEST_F(AllianceBoardTest, ALordBarredByTheAllianceWritesNothingOnItsBoardWhateverHisOwnAlliance) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");
    const std::string keep = anna.ask("ca", {{"alliance_name", "Stone Keep"},
                                             {"alliance_shortname", "STK"},
                                             {"language", "en"}})["alliance_info"]["id"]
                                 .asString();
    bert.ask("ca", {{"alliance_name", "Oak Hall"}, {"alliance_shortname", "OAK"}, {"language", "en"}});
    const Json read{{"alliance_id", keep}, {"page", 0}};
    ASSERT_TRUE(anna.ask("aablbu", {{"black_uid", bert.uid}})["success"].asBool());
    ASSERT_TRUE(anna.ask("aablbu", {{"black_uid", cara.uid}})["success"].asBool());
    // Bert leads an alliance that the Keep has not barred, and Cara has none: both are barred in person.
    for (Client* barred : {&bert, &cara}) {
        EXPECT_TRUE(barred->ask("gacl", read)["block_status"].asBool()) << barred->uid;
        EXPECT_EQ(barred->ask("wac", {{"alliance_id", keep}, {"content", "Let me in"}})["response_c"].asInt(), 120032)
            << barred->uid;
    }
    EXPECT_EQ(anna.ask("gacl", read)["list"].find("content", "Let me in"), nullptr);
    // Taken off the list, she writes again.
    const Json listed = anna.ask("gablbu", {{"page", 0}})["list"];
    const Json* entry = listed.find("user_id", cara.uid);
    ASSERT_NE(entry, nullptr);
    anna.ask("rablbu", {{"id", (*entry)["id"]}, {"page", 0}});
    EXPECT_FALSE(cara.ask("gacl", read)["block_status"].asBool());
    EXPECT_FALSE(refused(cara.ask("wac", {{"alliance_id", keep}, {"content", "Thank you"}})));
}

TEST_F(AllianceBoardTest, AlliesPurchasesBringGiftsThatOpenAndClear) {
    Client& anna = logIn("anna");
    EXPECT_TRUE(refused(anna.ask("gagiftl", {{"page", 0}})));
    anna.ask("ja", {{"alliance_id", allianceId(anna, "Iron Wardens")}});

    // The three allies whom nobody plays buy as soon as a member looks, and again a quarter of an hour later.
    Json gifts = anna.ask("gagiftl", {{"page", 0}});
    ASSERT_EQ(gifts["list"].size(), 3u);
    EXPECT_EQ(gifts["batch_num"].asInt(), 3);
    EXPECT_EQ(gifts["list"].at(0)["status"].asInt(), 0);
    EXPECT_FALSE(gifts["list"].at(0)["sender_name"].asString().empty());
    EXPECT_EQ(gifts["alliance_gift_level"].asInt(), 1);
    // A gift's content names the item that it gives, as its reward does; one of loyalty and points names none.
    for (const Json& gift : gifts["list"]) {
        const Json& items = gift["reward_content"]["item_array"];
        if (items.empty()) {
            EXPECT_EQ(gift["gift_content"], "") << gift;
            continue;
        }
        const std::optional<Json> content = Json::parse(gift["gift_content"].asString());
        ASSERT_TRUE(content.has_value()) << gift;
        EXPECT_EQ((*content)["item"][items.at(0)["id"].asString()].asInt(), items.at(0)["nums"].asInt()) << gift;
    }
    advance(15 * 60 * 1000);
    gifts = anna.ask("gagiftl", {{"page", 0}});
    ASSERT_EQ(gifts["item_count"].asInt(), 6);
    // Open-all offers as many as wait, up to its batch of five.
    EXPECT_EQ(gifts["batch_num"].asInt(), 5);
    EXPECT_FALSE(anna.last("pagi").isNull());
    EXPECT_EQ(anna.last("pmt")["type"], 2);
    EXPECT_EQ(anna.last("pmt")["params"]["nickname"], anna.last("pagi")["sender_name"]);

    const int64_t first = gifts["list"].at(0)["id"].asInt();
    const Json opened = anna.ask("agr", {{"giftid", first}, {"batch_num", 0}});
    EXPECT_EQ(opened["gift_item"]["id"].asInt(), first);
    EXPECT_EQ(opened["gift_item"]["status"].asInt(), 1);
    EXPECT_GT(opened["alliance_gift_exp"].asInt(), 0);
    EXPECT_EQ(opened["batch_num"].asInt(), 5);
    EXPECT_TRUE(refused(anna.ask("agr", {{"giftid", first}, {"batch_num", 0}})));

    // Open-all opens a batch of five, the rest here, and names the last one opened; nothing is left to open after it,
    // and open-all is offered no more.
    const Json all = anna.ask("agr", {{"giftid", 0}, {"batch_num", 1}});
    EXPECT_EQ(all["gift_item"]["status"].asInt(), 1);
    EXPECT_EQ(all["batch_num"].asInt(), 0);
    EXPECT_EQ(anna.ask("gagiftl", {{"page", 0}})["batch_num"].asInt(), 0);
    EXPECT_TRUE(refused(anna.ask("agr", {{"giftid", 0}, {"batch_num", 1}})));

    // Clearing one, then all that are done with.
    EXPECT_EQ(anna.ask("cag", {{"mode", 0}, {"giftid", first}})["item_count"].asInt(), 5);
    EXPECT_TRUE(refused(anna.ask("cag", {{"mode", 0}, {"giftid", first}})));
    EXPECT_EQ(anna.ask("cag", {{"mode", 1}, {"giftid", 0}})["item_count"].asInt(), 0);
}

TEST_F(AllianceBoardTest, TheGiftLevelThatOpenedGiftsReachIsTheOneThatTheAlliancesProfileAndListsShow) {
    Client& anna = logIn("anna");
    const std::string wardens = allianceId(anna, "Iron Wardens");
    anna.ask("ja", {{"alliance_id", wardens}});
    int64_t level = 1;
    for (int32_t quarter = 0; quarter < 40 && level < 2; ++quarter) {
        anna.ask("gagiftl", {{"page", 0}});
        while (!refused(anna.ask("agr", {{"giftid", 0}, {"batch_num", 1}}))) {
        }
        level = anna.ask("gagiftl", {{"page", 0}})["alliance_gift_level"].asInt();
        advance(15 * 60 * 1000);
    }
    ASSERT_EQ(level, 2);
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", wardens}})["alliance"]["gift_level"].asInt(), level);
    Client& bert = logIn("bert");
    const Json found = bert.ask("gal", {{"page", 0}, {"keywords", "Iron Wardens"}});
    ASSERT_GT(found["alliance_list"].size(), 0u) << found;
    for (const Json& alliance : found["alliance_list"]) {
        if (alliance["id"].asString() == wardens) EXPECT_EQ(alliance["gift_level"].asInt(), level);
    }
}

TEST_F(AllianceBoardTest, AnUnopenedGiftExpiresAfterADay) {
    Client& anna = logIn("anna");
    anna.ask("ja", {{"alliance_id", allianceId(anna, "Iron Wardens")}});
    const int64_t id = anna.ask("gagiftl", {{"page", 0}})["list"].at(0)["id"].asInt();
    advance(24 * 3600 * 1000);
    // Opened from the row that still showed it: refused as expired, not as opened.
    const Json late = anna.ask("agr", {{"giftid", id}, {"batch_num", 0}});
    EXPECT_TRUE(refused(late));
    EXPECT_EQ(late["response_c"].asInt(), 120030);
    const Json gifts = anna.ask("gagiftl", {{"page", 0}});
    const Json* gift = gifts["list"].find("id", id);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ((*gift)["status"].asInt(), 2);
    EXPECT_EQ(anna.ask("agr", {{"giftid", id}, {"batch_num", 0}})["response_c"].asInt(), 120030);
}

TEST_F(AllianceBoardTest, SoulsSummonAMonsterForOfficersOnlyAndTheSummonsIsLogged) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    // A newcomer of a seeded alliance sees its members' souls and the monsters, but may not summon.
    anna.ask("ja", {{"alliance_id", allianceId(anna, "Iron Wardens")}});
    const Json info = anna.ask("gami");
    EXPECT_EQ(info["soul"].asInt(), 600);
    EXPECT_EQ(info["soul_max"].asInt(), 1000);
    ASSERT_EQ(info["monster_cfg_list"].size(), 3u);
    // The last monster's release ends at one moment, which its page counts down to, and the next week's follows.
    const int64_t releaseEnd = info["monster_cfg_list"].at(2)["release_end"].asInt();
    ASSERT_GT(releaseEnd, info["timestamp"].asInt());
    advance(sandbox::kHourMs);
    EXPECT_EQ(anna.ask("gami")["monster_cfg_list"].at(2)["release_end"].asInt(), releaseEnd);
    advance(releaseEnd - info["timestamp"].asInt());
    EXPECT_EQ(anna.ask("gami")["monster_cfg_list"].at(2)["release_end"].asInt(), releaseEnd + 7 * sandbox::kDayMs);
    const Json log = anna.ask("gamsl")["list"];
    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(refused(anna.ask("sam", {{"monster_id", 1}})));
    anna.ask("qa");

    // A founder gives souls with soul items and summons once they reach the cost.
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    EXPECT_TRUE(refused(anna.ask("sam", {{"monster_id", 1}})));
    anna.ask("bi", {{"item_id", 1041202}, {"item_nums", 2}, {"use", true}});
    // The page that is open hears the souls that the items gave, with the giver's count of gifts.
    EXPECT_EQ(anna.last("egami")["soul"].asInt(), 400);
    EXPECT_EQ(anna.last("egami")["my_soul_times"].asInt(), 1);
    EXPECT_EQ(anna.ask("gami")["soul"].asInt(), 400);
    // The soul log names her as she is called now.
    rename(anna, "Annika");
    EXPECT_EQ(anna.ask("gamsl")["list"].at(0)["nickname"], "Annika");
    EXPECT_TRUE(refused(anna.ask("sam", {{"monster_id", 2}})));
    const Json summoned = anna.ask("sam", {{"monster_id", 1}});
    EXPECT_EQ(summoned["soul"].asInt(), 100);
    EXPECT_EQ(summoned["monster"]["status"].asInt(), 1);
    // Her alliance badge counts the monster that is out as her summons is answered.
    EXPECT_EQ(anna.last("pmui")["tips"]["alliance_monster_nums"], 1);
    EXPECT_TRUE(refused(anna.ask("sam", {{"monster_id", 1}})));
    const Json history = anna.ask("gammh", {{"page", 0}});
    ASSERT_EQ(history["item_count"].asInt(), 1);
    EXPECT_NE(history["my_history"].at(0)["params"].asString().find("40101"), std::string::npos);
    // Its time over, it is gone, from its page and from the map.
    const Json& out = summoned["monster"];
    const sandbox::world::Place place{static_cast<int32_t>(out["x"].asInt()), static_cast<int32_t>(out["y"].asInt()),
                                      static_cast<int32_t>(out["world_server_id"].asInt())};
    const auto monsterOnTile = [&] {
        Json tile;
        game().withPlayer(anna.uid, [&](sandbox::Context& c) { tile = sandbox::world::tileAt(c, place); });
        return tile["monster_id"].asInt();
    };
    EXPECT_EQ(monsterOnTile(), out["monster_id"].asInt());
    advance(3601 * 1000);
    EXPECT_EQ(monsterOnTile(), 0);
    EXPECT_EQ(anna.ask("gami")["monster"]["status"].asInt(), 0);
}

// A member gives souls as often as his page counts down, and no more than the alliance holds at most; a soul item
// that would give more, or give them to no alliance, stays in his bag.
TEST_F(AllianceBoardTest, ASoulItemPastTheMembersTimesOrTheAlliancesMostIsRefusedAndKept) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    constexpr int32_t kTenSouls = 1041200;
    constexpr int32_t kTwoHundredSouls = 1041202;
    const auto use = [&](int32_t item) {
        return anna.ask("ui", {{"item_id", item}, {"item_nums", 1}, {"bag_flag", false}});
    };
    giveItems(anna, kTenSouls, 6);
    giveItems(anna, kTwoHundredSouls, 2);
    // In no alliance the item has no one to give to.
    EXPECT_EQ(use(kTenSouls)["response_c"].asInt(), 120002);
    EXPECT_EQ(itemsOf(anna, kTenSouls), 6);

    // The seeded alliance holds 600 of its 1,000: two gifts of 200 fill it, and another ten find no room.
    anna.ask("ja", {{"alliance_id", allianceId(anna, "Iron Wardens")}});
    use(kTwoHundredSouls);
    EXPECT_EQ(use(kTwoHundredSouls)["response_status"].asInt(), 200);
    EXPECT_EQ(anna.ask("gami")["soul"].asInt(), 1000);
    EXPECT_EQ(use(kTenSouls)["response_c"].asInt(), 120034);
    EXPECT_EQ(itemsOf(anna, kTenSouls), 6);
    EXPECT_EQ(anna.ask("gami")["my_soul_times"].asInt(), 2);
    anna.ask("qa");

    // A founder's alliance has room, and she gives five times, as her page says she may, and not a sixth.
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    const Json page = anna.ask("gami");
    ASSERT_EQ(page["my_soul_times_max"].asInt(), 5);
    for (int64_t gift = 1; gift <= 5; ++gift) {
        ASSERT_EQ(use(kTenSouls)["response_status"].asInt(), 200) << gift;
        EXPECT_EQ(anna.last("egami")["my_soul_times"].asInt(), gift);
    }
    EXPECT_EQ(use(kTenSouls)["response_c"].asInt(), 120033);
    EXPECT_EQ(itemsOf(anna, kTenSouls), 1);
    // Nor does the page's buy and use take her diamonds for a gift that she may not give.
    constexpr int32_t kDiamonds = 600005;
    giveResource(anna, kDiamonds, 1000);
    const int64_t diamonds = resourceOf(anna, kDiamonds);
    EXPECT_EQ(anna.ask("bi", {{"item_id", kTenSouls}, {"item_nums", 1}, {"use", true}})["response_c"].asInt(), 120033);
    EXPECT_EQ(resourceOf(anna, kDiamonds), diamonds);
    EXPECT_EQ(itemsOf(anna, kTenSouls), 1);
    EXPECT_EQ(anna.ask("gami")["soul"].asInt(), 50);
}

TEST_F(AllianceBoardTest, OfficersInviteTheLordsWithoutAnAllianceOnceAndMayWithdraw) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    EXPECT_TRUE(refused(anna.ask("gpipl", {{"page", 0}})));
    // A newcomer may see the lords but not invite them.
    anna.ask("ja", {{"alliance_id", allianceId(anna, "Iron Wardens")}});
    Json offered = anna.ask("gpipl", {{"page", 0}})["list"];
    ASSERT_NE(offered.find("user_id", bert.uid), nullptr);
    EXPECT_EQ(offered.find("user_id", anna.uid), nullptr);
    EXPECT_TRUE(refused(anna.ask("iam", {{"target_uid", bert.uid}})));
    anna.ask("qa");

    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    EXPECT_TRUE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    EXPECT_FALSE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    offered = anna.ask("gpipl", {{"page", 0}})["list"];
    EXPECT_GT((*offered.find("user_id", bert.uid))["invited_id"].asInt(), 0);
    // The list names him as he is called now.
    rename(bert, "Bertram");
    const Json invited = anna.ask("gail", {{"page", 0}});
    ASSERT_EQ(invited["list"].size(), 1u);
    EXPECT_EQ(invited["list"].at(0)["invited_uid"].asString(), bert.uid);
    EXPECT_EQ(invited["list"].at(0)["nickname"], "Bertram");
    const int64_t id = invited["list"].at(0)["id"].asInt();
    EXPECT_EQ(anna.ask("dai", {{"invited_id", id}})["invited_id"].asInt(), id);
    EXPECT_TRUE(refused(anna.ask("dai", {{"invited_id", id}})));
    EXPECT_TRUE(anna.ask("gail", {{"page", 0}})["list"].empty());
}

// In the new join flow a lord who plays is offered the alliance that invites him over his main menu.
TEST_F(AllianceBoardTest, ALordWhoPlaysIsOfferedTheAllianceThatInvitesHimAtOnce) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string keep = anna.ask("ca", {{"alliance_name", "Stone Keep"},
                                             {"alliance_shortname", "STK"},
                                             {"language", "en"}})["alliance_info"]["id"]
                                 .asString();
    ASSERT_TRUE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    const Json offer = bert.last("egiba");
    EXPECT_EQ(offer["invite_uid"].asString(), anna.uid);
    EXPECT_EQ(offer["alliance"], bert.ask("gai", {{"alliance_id", keep}})["alliance"]);
    EXPECT_EQ(offer["alliance"]["name"], "Stone Keep");
}

// "Other Players" asks for the page after the one shown; past the last one the list starts again.
TEST_F(AllianceBoardTest, TheSuggestedLordsComeAPageAtATimeAndStartAgainAfterTheLast) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    Json shown = anna.ask("gpipl", {{"page", 0}});
    const Json first = shown["list"];
    ASSERT_FALSE(first.empty());
    std::set<std::string> seen;
    for (int round = 0; round < 20 && !(round > 0 && shown["page"].asInt() == 0); ++round) {
        for (const Json& lord : shown["list"]) EXPECT_TRUE(seen.insert(lord["user_id"].asString()).second);
        shown = anna.ask("gpipl", {{"page", shown["page"].asInt() + 1}});
    }
    EXPECT_EQ(shown["page"].asInt(), 0);
    EXPECT_EQ(shown["list"], first);
    EXPECT_TRUE(seen.contains(bert.uid));
    EXPECT_FALSE(seen.contains(anna.uid));
}

TEST_F(AllianceBoardTest, ALordWhomNobodyPlaysTakesUpAnInvitationAfterAWhile) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    std::string idle;
    const Json lords = anna.ask("gpipl", {{"page", 0}})["list"];
    for (const Json& lord : lords) {
        if (lord["user_id"].asString() != bert.uid) idle = lord["user_id"].asString();
    }
    ASSERT_FALSE(idle.empty());
    EXPECT_TRUE(anna.ask("iam", {{"target_uid", idle}})["success"].asBool());
    EXPECT_TRUE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    advance(4 * sandbox::kSecondMs);
    EXPECT_EQ(anna.ask("gail", {{"page", 0}})["list"].size(), 2u);

    advance(5 * sandbox::kSecondMs);
    // The lord whom nobody plays has joined; bert, who plays, still has his invitation to answer.
    const Json invited = anna.ask("gail", {{"page", 0}})["list"];
    ASSERT_EQ(invited.size(), 1u);
    EXPECT_EQ(invited.at(0)["invited_uid"].asString(), bert.uid);
    EXPECT_EQ(anna.last("pai")["alliance_info"]["member"].asInt(), 2);
    const Json members = anna.ask("gaml", {{"alliance_id", stateOf(anna)["user"]["alliance_id"].asString()}});
    EXPECT_NE(members["alliance_member_list"].find("id", idle), nullptr);

    // Made an officer, he gathers a rally for the alliance, and only one while it stands.
    const Json asked{{"page", 0}, {"war_tag", 0}};
    EXPECT_TRUE(anna.ask("gawl", asked)["alliance_war_list"].empty());
    anna.ask("mamp", {{"target_id", idle}, {"privilege", 4}});
    advance(sandbox::kSecondMs);
    advance(sandbox::kSecondMs);
    const Json wars = anna.ask("gawl", asked)["alliance_war_list"];
    ASSERT_EQ(wars.size(), 1u);
    EXPECT_EQ(wars.at(0)["att_uid"].asString(), idle);
}

using AllianceMonsterMapTest = test::RivalAlliancesTest;

// The summoned monster stands on a free tile by the summoner's city, where its own alliance's members hunt it: each
// blow takes its health, which its page shows, and its slayer takes one of the rewards that its odds window lists.
TEST_F(AllianceMonsterMapTest, TheSummonedMonsterStandsOnTheMapForItsMembersToHuntForTheRewardsOfItsBox) {
    constexpr int32_t kHuntBeast = 24;
    const auto refused = [](const Json& reply) { return reply["response_status"].asInt() != 200; };
    const auto tileOf = [&](const Json& monster) {
        Json tile;
        game().withPlayer(anna.uid, [&](sandbox::Context& c) {
            tile = sandbox::world::tileAt(
                c, {static_cast<int32_t>(monster["x"].asInt()), static_cast<int32_t>(monster["y"].asInt()),
                    static_cast<int32_t>(monster["world_server_id"].asInt())});
        });
        return tile;
    };
    anna.ask("bi", {{"item_id", 1041202}, {"item_nums", 2}, {"use", true}});
    const Json box = anna.ask("gami")["monster_cfg_list"].find("id", 1)->operator[]("item_box");
    EXPECT_EQ(box, "1060001;1060002;1010105");

    const Json monster = anna.ask("sam", {{"monster_id", 1}})["monster"];
    ASSERT_EQ(monster["status"], 1);
    EXPECT_EQ(monster["health"], 200000);
    EXPECT_EQ(monster["health_max"], 200000);
    const Json tile = tileOf(monster);
    EXPECT_EQ(tile["monster_id"], 400701) << tile;
    EXPECT_EQ(tile["health"], 200000);
    const Json city = stateOf(anna)["village"];
    EXPECT_LE(std::abs(monster["x"].asInt() - city["x"].asInt()), 6);
    EXPECT_LE(std::abs(monster["y"].asInt() - city["y"].asInt()), 6);
    const sandbox::world::Place place{static_cast<int32_t>(monster["x"].asInt()),
                                      static_cast<int32_t>(monster["y"].asInt()),
                                      static_cast<int32_t>(monster["world_server_id"].asInt())};

    // Another alliance's lord may not hunt it; a member of its own does, and its page shows the blow.
    EXPECT_TRUE(refused(march(carl, place, kHuntBeast, 100)));
    const auto held = [&] {
        int64_t sum = 0;
        for (const Json& item : box.split(';')) sum += itemsOf(bert, static_cast<int32_t>(item.asInt()));
        return sum;
    };
    const auto home = [&] {
        for (int32_t step = 0; step < 120 && marchOf(bert, slot(bert, 0))["status"].asInt() != 0; ++step)
            advance(30 * 1000);
    };
    const int64_t heldBefore = held();
    ASSERT_FALSE(refused(march(bert, place, kHuntBeast, 100)));
    home();
    const Json struck = anna.ask("gami")["monster"];
    ASSERT_EQ(struck["status"], 1) << struck;
    EXPECT_LT(struck["health"].asInt(), 200000);
    EXPECT_EQ(struck["health"], tileOf(monster)["health"]);
    EXPECT_EQ(held(), heldBefore);

    // Struck until it falls: it is gone from its page and its tile, and its slayer holds one of its rewards.
    for (int32_t blow = 0; blow < 5 && anna.ask("gami")["monster"]["status"] == 1; ++blow) {
        const int64_t militia = stateOf(bert)["army"]["troops"][std::to_string(test::kMilitia)].asInt();
        const Json sent = march(bert, place, kHuntBeast, militia);
        ASSERT_FALSE(refused(sent)) << blow << sent;
        home();
    }
    const Json slain = anna.ask("gami")["monster"];
    EXPECT_EQ(slain["status"], 0) << slain;
    EXPECT_NE(tileOf(monster)["monster_id"], 400701);
    EXPECT_EQ(held(), heldBefore + 1);
}

}  // namespace
