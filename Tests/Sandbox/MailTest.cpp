#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class MailTest : public SandboxTest {
protected:
    MailTest() { rename(bert, "Bertram"); }

    Json letters(const Client& client) { return stateOf(client)["mail"]["letters"]; }
    /// The first of a player's mails of that kind.
    Json mailOf(const Client& client, int64_t subType) {
        for (const Json& letter : letters(client).values()) {
            if (letter["subtype"].asInt() == subType) return letter;
        }
        return {};
    }
    int64_t held(const Client& client, int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(client.uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    static bool refused(const Json& reply) { return reply["response_status"].asInt(status::kOk) != status::kOk; }
    /// What the report menu's share sends for a channel without a room or a partner.
    static Json shareOn(int64_t channel, const Json& report) {
        return {{"chat_channel", channel},
                {"chat_message", ""},
                {"chat_room_id", ""},
                {"private_chat_uid", ""},
                {"letter_id", report["id"]}};
    }
    /// The card of a shared report, as the bubble reads it from the message.
    static Json cardOf(const Json& message) {
        const Json cards = Json::parse(message["local_params"].asString()).value_or(Json());
        return cards.isArray() && cards.size() == 1 ? cards.at(0) : Json();
    }
    static constexpr int64_t kWorldChannel = 0;
    static constexpr int64_t kAllianceChannel = 1;
    const Json kStoneKeep = {{"alliance_name", "Stone Keep"},
                             {"alliance_shortname", "STK"},
                             {"banner1", 1},
                             {"banner2", 1},
                             {"banner3", 1},
                             {"language", "en"}};

    // Lords with a past, as a developed city has: one mail of every kind.
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
};

class NewLordMailTest : public SandboxTest {};

TEST_F(NewLordMailTest, ANewLordFindsTheWelcomeAndTheRealmsNoticesAndNoReportOfAPastHeNeverHad) {
    Client& newcomer = logIn("newcomer");
    Json letters;
    game().withPlayer(newcomer.uid, [&](Context& c) { letters = c.player["mail"]["letters"]; });
    std::set<std::string> topics;
    for (const Json& letter : letters.values()) {
        topics.insert(letter["topic"].asString());
        // Nothing of battles, scouting, shields, marches, gathering or trades (2, 3 but invitations, 7).
        const int64_t type = letter["type"].asInt();
        EXPECT_NE(type, 2) << letter["topic"].asString();
        EXPECT_NE(type, 7) << letter["topic"].asString();
        if (type == 3) EXPECT_EQ(letter["subtype"].asInt(), 3) << letter["topic"].asString();
    }
    EXPECT_TRUE(topics.count("Welcome to the realm"));
    EXPECT_TRUE(topics.count("Welcome, my lord"));
    EXPECT_FALSE(topics.count("Resources sent"));
    EXPECT_FALSE(topics.count("Peace shield raised"));
    EXPECT_FALSE(topics.count("Battle report"));
}

/// Whether every mail of the system folder that carries an attachment is a kingdom's notice (27 to 30), whose reader
/// claims it: the reward mails show their reward as one given ("reward_content") and offer no collect, so that an
/// attachment of theirs would mark a reward in its row that the reader cannot claim.
void expectOnlyClaimableAttachments(Game& game, const std::string& uid) {
    game.withPlayer(uid, [&](Context& c) {
        for (const Json& letter : c.player["mail"]["letters"].values()) {
            const int64_t kind = letter["subtype"].asInt();
            if (letter["type"].asInt() != mail::kSystem || (kind >= 27 && kind <= 30)) continue;
            EXPECT_TRUE(letter["attachment"].empty()) << letter["topic"].asString();
        }
    });
}

TEST_F(NewLordMailTest, TheWelcomesRewardIsGivenAsItComesWithNothingLeftToClaim) {
    Client& newcomer = logIn("newcomer");
    expectOnlyClaimableAttachments(game(), newcomer.uid);
    int64_t wood = 0;
    int64_t food = 0;
    game().withPlayer(newcomer.uid, [&](Context& c) {
        wood = city::amount(c, city::kWood);
        food = city::amount(c, city::kFood);
    });
    // The welcome's 2,000 of each are among the 3,000 that a new city holds.
    EXPECT_EQ(wood, 3000);
    EXPECT_EQ(food, 3000);
}

// The first day's letters are dated when the lord is made, however long after the world, and the steward's welcome
// stands on top.
TEST_F(NewLordMailTest, TheFirstDaysLettersAreDatedWhenTheLordIsMade) {
    advance(kDayMs);
    Client& newcomer = logIn("newcomer");
    const Json inbox = newcomer.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}});
    const int64_t joined = inbox["timestamp"].asInt() / kSecondMs;
    ASSERT_GT(inbox["list"].size(), 0u);
    EXPECT_EQ(inbox["list"][0]["subtype"].asInt(), 1) << inbox.dump();
    for (int32_t type : {1, 3, 4, 5, 8}) {
        const Json folder = newcomer.ask("glbnt", {{"type", type}, {"last_mail_id", 0}});
        for (const Json& letter : folder["list"]) {
            EXPECT_GE(letter["datatime"].asInt(), joined) << letter["topic"].asString();
            EXPECT_LE(letter["datatime"].asInt(), joined) << letter["topic"].asString();
        }
    }
}

// A lord who joins the alliance that invited him, from its list rather than from the letter, finds the invitation
// answered: it offers no join again.
TEST_F(NewLordMailTest, AnInvitationIsAnsweredOnceTheLordJoinsItsAllianceByAnyWay) {
    Client& newcomer = logIn("newcomer");
    const auto invitation = [&] {
        const Json folder = newcomer.ask("glbnt", {{"type", 3}, {"last_mail_id", 0}});
        for (const Json& letter : folder["list"]) {
            if (letter["subtype"].asInt() == 3) return letter;
        }
        return Json();
    };
    const Json before = invitation();
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ((*Json::parse(before["params"].asString()))["status"].asInt(), 0);
    const Json joined = newcomer.ask("ja", {{"alliance_id", before["owner_aid"]}});
    ASSERT_EQ(joined["response_status"].asInt(status::kOk), status::kOk) << joined.dump();
    EXPECT_EQ((*Json::parse(invitation()["params"].asString()))["status"].asInt(), 1);
}

// The steward's letters and the realm's notices come in the language that the lord's game plays in: German for a game
// in German, as filed for one in English, and in the language of the latest login.
TEST_F(NewLordMailTest, TheWelcomeComesInTheLanguageOfTheGame) {
    const auto welcome = [](Client& lord) {
        const Json inbox = lord.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}});
        for (const Json& letter : inbox["list"]) {
            if (letter["type"].asInt() == 1 && letter["subtype"].asInt() == 1) return letter;
        }
        return Json();
    };
    Client& german = logIn("german", {{"language", "de"}});
    const Json letter = welcome(german);
    EXPECT_EQ(letter["topic"].asString(), "Willkommen im Reich");
    EXPECT_EQ(letter["ownername"].asString(), "Euer Verwalter");
    EXPECT_FALSE(letter.has("texts"));
    const Json shown = german.ask("gld", {{"letter_id", letter["id"]}});
    EXPECT_NE(shown["message"].asString().find("Mein Herr"), std::string::npos) << shown.dump();
    std::set<std::string> notices;
    const Json notes = german.ask("glbnt", {{"type", 8}, {"last_mail_id", 0}});
    for (const Json& notice : notes["list"]) notices.insert(notice["topic"].asString());
    EXPECT_TRUE(notices.count("Die Straßen sind offen"));

    Client& english = logIn("english", {{"language", "en"}});
    EXPECT_EQ(welcome(english)["topic"].asString(), "Welcome to the realm");
    Client& again = logIn("german", {{"language", "en"}});
    EXPECT_EQ(welcome(again)["topic"].asString(), "Welcome to the realm");
}

TEST_F(MailTest, ADevelopedLordHasAMailOfEveryKindInItsFolder) {
    const Json all = letters(anna);
    std::set<int64_t> kinds;
    int64_t answers = 0;
    for (const Json& letter : all.values()) {
        kinds.insert(letter["subtype"].asInt());
        // One answer joins the thread of the letter before it; every other mail is a thread of its own.
        if (letter["reply_id"] != letter["id"]) ++answers;
        EXPECT_GT(letter["datatime"].asInt(), 0);
        EXPECT_EQ(letter["target_sid"], letter["owner_sid"]);
    }
    EXPECT_EQ(answers, 1);
    for (const Json& letter : all.values())
        std::cerr << "DBG " << letter["subtype"].asInt() << " " << letter["type"].asInt() << " "
                  << letter["topic"].asString() << "\n";
    // A mail of each kind (three messages, three gathering reports and two tax letters), and more than a page of
    // letters in the inbox.
    EXPECT_EQ(kinds.size(), 52u);
    EXPECT_EQ(all.size(), 57u + 27u);
    const Json inbox = anna.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}});
    EXPECT_EQ(inbox["list"].size(), 20u);
    EXPECT_EQ(inbox["count"], 27);

    const Json overview = anna.ask("glo");
    EXPECT_EQ(overview["gather_report"], 3);
    EXPECT_EQ(overview["message"], 3);
    EXPECT_EQ(overview["saved"], 2);
    EXPECT_EQ(anna.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}})["count"], overview["battle_report"]);
    const Json page = anna.ask("glbnt", {{"type", 4}, {"last_mail_id", 0}});
    EXPECT_EQ(page["list"].size(), 20u);
    EXPECT_EQ(page["type"], 4);
    EXPECT_TRUE(page["list"].at(0)["params"].isString());
    EXPECT_FALSE(page["list"].at(0).has("details"));
    const Json next = anna.ask("glbnt", {{"type", 4}, {"last_mail_id", page["list"].at(19)["id"]}});
    EXPECT_EQ(next["list"].size() + 20, page["count"].asInt());
    EXPECT_GT(page["list"].at(19)["datatime"].asInt(), next["list"].at(0)["datatime"].asInt());
}

TEST_F(MailTest, TheUnreadCountsComeAtLoginAndAfterEachChange) {
    // Her developed city's past came before her first login.
    EXPECT_EQ(anna.last("eglo")["inbox"], 12);
    EXPECT_EQ(anna.ask("glo")["inbox"], 12);
    Json welcome;
    for (const Json& letter : letters(anna).values()) {
        if (letter["topic"] == "Welcome to the realm") welcome = letter;
    }
    ASSERT_FALSE(welcome.isNull());
    anna.ask("lr", {{"ids", Json::array({welcome["id"]})}});
    EXPECT_EQ(anna.last("eglo")["inbox"], 11);
    // A letter between lords carries no reward, which its reader could not show: the whole inbox goes, the letter
    // that she saved too, which stays in her saved folder until she deletes it there.
    for (const Json& letter : letters(anna).values()) {
        if (letter["subtype"] == 1) EXPECT_TRUE(letter["attachment"].empty()) << letter["topic"].asString();
    }
    const Json savedBefore = anna.ask("glbnt", {{"type", 6}, {"last_mail_id", 0}});
    const Json deleted = anna.ask("lda", {{"type", 1}, {"saved", 0}});
    EXPECT_EQ(deleted["ids"].size(), 28u);
    EXPECT_EQ(anna.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["count"], 0);
    EXPECT_EQ(anna.last("eglo")["inbox"], 0);
    const Json savedAfter = anna.ask("glbnt", {{"type", 6}, {"last_mail_id", 0}});
    ASSERT_EQ(savedAfter["list"].size(), savedBefore["list"].size());
    for (size_t i = 0; i < savedAfter["list"].size(); ++i) {
        EXPECT_EQ(savedAfter["list"].at(i)["id"], savedBefore["list"].at(i)["id"]);
        const Json ids = Json::array({savedAfter["list"].at(i)["id"]});
        EXPECT_EQ(anna.ask("ld", {{"ids", ids}, {"saved", 1}})["ids"], ids);
    }
    EXPECT_EQ(anna.ask("glbnt", {{"type", 6}, {"last_mail_id", 0}})["count"], 0);
    // Gone from both, none comes back to the inbox.
    EXPECT_EQ(anna.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["count"], 0);
}

// A thread is one row of its folder, which shows it unread while any of its messages is, as the folder's badge counts
// them, whatever its newest message: here bert's own answer, written after reading the last of anna's two letters.
TEST_F(MailTest, AThreadsRowIsUnreadWhileAnyOfItsMessagesIsAsTheBadgeCountsThem) {
    const auto answer = [](const Json& letter, const char* message) {
        return Json{{"topic", "Re: Hi"},
                    {"message", message},
                    {"reply_id", letter["reply_id"]},
                    {"original_mail_id", letter["id"]},
                    {"params", Json::object()}};
    };
    const auto inboxRow = [&](const Json& thread) {
        const Json inbox = bert.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
        const Json* row = inbox.find("reply_id", thread);
        return row ? *row : Json();
    };
    ASSERT_FALSE(refused(anna.ask("wl", {{"target_nickname", "Bertram"}, {"topic", "Hi"}, {"message", "Trade?"}})));
    const Json first = bert.last("pl")["letter_item"];
    const Json thread = first["reply_id"];
    bert.ask("lr", {{"ids", Json::array({first["id"]})}});
    ASSERT_FALSE(refused(bert.ask("lre", answer(first, "Gladly"))));
    const Json toAnna = anna.last("pl")["letter_item"];
    ASSERT_FALSE(refused(anna.ask("lre", answer(toAnna, "Wood for iron?"))));
    const Json older = bert.last("pl")["letter_item"];
    ASSERT_FALSE(refused(anna.ask("lre", answer(toAnna, "Or stone?"))));
    const Json newer = bert.last("pl")["letter_item"];
    const int64_t unread = bert.ask("glo")["inbox"].asInt();
    EXPECT_EQ(inboxRow(thread)["viewed"], 0);
    // He reads the newer and answers it; the older stays unread, in the badge and in the row.
    bert.ask("lr", {{"ids", Json::array({newer["id"]})}});
    ASSERT_FALSE(refused(bert.ask("lre", answer(newer, "Stone, then"))));
    EXPECT_EQ(bert.ask("glo")["inbox"].asInt(), unread - 1);
    const Json row = inboxRow(thread);
    EXPECT_EQ(row["ownername"], "Bertram") << row;
    EXPECT_EQ(row["group_size"], 5);
    EXPECT_EQ(row["viewed"], 0) << row;
    // Read, the row is read too; each message of the thread keeps its own mark.
    bert.ask("lr", {{"ids", Json::array({older["id"]})}});
    EXPECT_EQ(bert.ask("glo")["inbox"].asInt(), unread - 2);
    EXPECT_EQ(inboxRow(thread)["viewed"], 1);
    const Json messages = bert.ask("glg", {{"type", 1}, {"reply_id", thread}, {"last_mail_id", 0}})["list"];
    ASSERT_EQ(messages.size(), 5u);
    for (const Json& message : messages) EXPECT_EQ(message["viewed"], 1) << message;
}

TEST_F(MailTest, APastsRewardMailsCarryNothingThatTheirReadersCannotClaim) {
    expectOnlyClaimableAttachments(game(), anna.uid);
}

TEST_F(MailTest, AnAttachmentIsCreditedOnceAndKeepsItsMailUntilThen) {
    // The compensation notice.
    const Json reward = mailOf(anna, 14);
    const int64_t silver = held(anna, city::kGold);
    EXPECT_EQ(anna.ask("ld", {{"ids", Json::array({reward["id"]})}, {"saved", 0}})["ids"], Json::array());
    const Json collected = anna.ask("lgar", {{"letter_id", reward["id"]}});
    EXPECT_EQ(collected["letter_id"], reward["id"]);
    EXPECT_EQ(collected["attachment"]["rss"]["600004"], 3000);
    EXPECT_EQ(held(anna, city::kGold), silver + 3000);
    EXPECT_TRUE(refused(anna.ask("lgar", {{"letter_id", reward["id"]}})));
    EXPECT_EQ(held(anna, city::kGold), silver + 3000);
    EXPECT_TRUE(refused(anna.ask("lgar", {{"letter_id", 999999}})));

    // The update notice is what is left of the notices' rewards.
    const int64_t wood = held(anna, city::kWood);
    EXPECT_EQ(anna.ask("lgara", {{"type", 5}})["ids"].size(), 1u);
    EXPECT_EQ(held(anna, city::kWood), wood + 1000);
    EXPECT_EQ(anna.ask("ld", {{"ids", Json::array({reward["id"]})}, {"saved", 0}})["ids"], Json::array({reward["id"]}));
    EXPECT_TRUE(letters(anna)[reward["id"]].isNull());
}

TEST_F(MailTest, ReadingSavingAndDeletingTouchOnlyTheNamedMails) {
    const Json scout = mailOf(anna, 7);
    anna.ask("lr", {{"ids", Json::array({scout["id"], 999999})}});
    EXPECT_EQ(letters(anna)[scout["id"]]["viewed"], 1);
    EXPECT_EQ(anna.ask("la", {{"ids", Json::array({scout["id"]})}})["ids"], Json::array({scout["id"]}));
    // The saved folder holds the new player's two saved samples and now the scout report.
    const Json saved = anna.ask("glbnt", {{"type", 6}, {"last_mail_id", 0}});
    EXPECT_EQ(saved["count"], 3);
    EXPECT_TRUE(std::ranges::any_of(saved["list"], [&](const Json& mail) { return mail["id"] == scout["id"]; }));
    anna.ask("lu", {{"ids", Json::array({scout["id"]})}});
    EXPECT_EQ(anna.ask("glbnt", {{"type", 6}, {"last_mail_id", 0}})["count"], 2);

    anna.ask("lra", {{"type", 2}});
    EXPECT_EQ(anna.ask("glo")["battle_report"], 0);
    EXPECT_GT(anna.ask("glo")["system"].asInt(), 0);
    anna.ask("lda", {{"type", 7}, {"saved", 0}});
    EXPECT_EQ(anna.ask("glbnt", {{"type", 7}, {"last_mail_id", 0}})["count"], 0);
    EXPECT_GT(anna.ask("glbnt", {{"type", 2}, {"last_mail_id", 0}})["count"].asInt(), 0);
}

TEST_F(MailTest, LettersReachTheirPlayerAndRepliesShareTheirThread) {
    EXPECT_TRUE(refused(anna.ask("wlbu", {{"user_id", "nobody"}, {"topic", "Hi"}, {"message", "?"}})));
    EXPECT_TRUE(refused(anna.ask("wl", {{"target_nickname", "Bert"}, {"topic", "Hi"}, {"message", "?"}})));
    ASSERT_EQ(anna.ask("muh", {{"head", 10000002}})["head"], 10000002);
    // A portrait that she has not uploaded is not hers to sign with.
    EXPECT_FALSE(refused(anna.ask("wl", {{"target_nickname", "Bertram"},
                                         {"topic", "Hi"},
                                         {"message", "Trade?"},
                                         {"params", {{"custom_head", "head_someone_1"}}}})));
    const Json letter = bert.last("pl")["letter_item"];
    EXPECT_EQ(letter["message"], "Trade?");
    EXPECT_EQ(letter["ownerhead"], 10000002);
    EXPECT_FALSE(Json::parse(letter["params"].asString()).value_or(Json()).has("custom_head")) << letter;
    EXPECT_EQ(letter["owner"], anna.uid);
    EXPECT_EQ(letter["target"], bert.uid);
    EXPECT_EQ(letter["reply_id"], letter["id"]);

    bert.ask("lre", {{"topic", "Re: Hi"}, {"message", "Gladly"}, {"reply_id", 0}, {"original_mail_id", letter["id"]}});
    const Json answer = anna.last("pl")["letter_item"];
    EXPECT_EQ(answer["reply_id"], letter["id"]);
    EXPECT_EQ(answer["owner"], bert.uid);
    EXPECT_EQ(answer["ownerhead"], bert.ask("gu")["head"]);
    EXPECT_EQ(bert.last("pl")["letter_item"]["reply_id"], letter["id"]);
    // The writer's own copy is one that he has read; the one that he answers waits to be read.
    EXPECT_EQ(bert.last("pl")["letter_item"]["viewed"], 1);
    EXPECT_EQ(answer["viewed"], 0);
    const Json thread = bert.ask("glg", {{"type", 1}, {"reply_id", letter["id"]}, {"last_mail_id", 0}});
    EXPECT_EQ(thread["list"].size(), 2u);
    EXPECT_EQ(thread["history_list"].size(), 2u);
    const Json inbox = bert.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
    EXPECT_EQ(inbox.find("reply_id", letter["id"]) ? (*inbox.find("reply_id", letter["id"]))["group_size"] : Json(), 2);
    // A writer renamed, with a new face, since is shown as he is now.
    rename(anna, "Annika");
    anna.ask("muh", {{"head", 10000003}});
    const Json reread = bert.ask("gld", {{"target", ""}, {"letter_id", letter["id"]}});
    EXPECT_EQ(reread["ownername"], "Annika");
    EXPECT_EQ(reread["ownerhead"], 10000003);

    EXPECT_NE(bert.ask("gcl", {{"type", 1}, {"page", 0}})["list"].find("target_uid", anna.uid), nullptr);
    EXPECT_EQ(anna.ask("gcl", {{"keyword", "ERT"}, {"type", 3}, {"page", 0}})["list"].at(0)["target_uid"], bert.uid);
    EXPECT_EQ(anna.ask("subn", {{"nickname", "bert"}})["list"].at(0)["user_id"], bert.uid);
    EXPECT_EQ(anna.ask("subn", {{"nickname", "nobody"}})["list"], Json::array());
    EXPECT_EQ(anna.ask("subn", {{"nickname", "  "}})["response_status"], status::kLogicError);
}

// The composer checks the name typed ("cn": a name that is taken is a lord's), in whatever case; the letter goes to the
// lord whom the check found, and only a whole name finds one.
TEST_F(MailTest, ALetterReachesTheLordWhoseNameTheComposersCheckFoundInWhateverCase) {
    const Json letter = {{"topic", "Hi"}, {"message", "Trade?"}, {"params", Json::object()}};
    Json received;
    for (const char* typed : {"Bertram", "bertram", "BERTRAM"}) {
        EXPECT_EQ(anna.ask("cn", {{"nickname", typed}})["flag"], false) << typed;
        const Json sent = anna.ask("wl", letter.with({{"target_nickname", typed}}));
        EXPECT_FALSE(refused(sent)) << typed << sent;
        const Json arrived = bert.last("pl")["letter_item"];
        EXPECT_NE(arrived["id"], received["id"]) << typed;
        EXPECT_EQ(arrived["owner"], anna.uid) << typed;
        received = arrived;
    }
    EXPECT_EQ(anna.ask("cn", {{"nickname", "bertra"}})["flag"], true);
    EXPECT_EQ(anna.ask("wl", letter.with({{"target_nickname", "bertra"}}))["response_c"], 110002);
}

TEST_F(MailTest, AllianceLettersGoToTheMembersAndTheKingsLetterIsRefused) {
    EXPECT_EQ(anna.ask("wal", {{"topic", "All"}, {"message", "Hold"}})["flag"], false);
    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    EXPECT_EQ(anna.ask("wal", {{"topic", "All"}, {"message", "Hold"}})["flag"], true);
    const Json toBert = bert.last("pl")["letter_item"];
    EXPECT_EQ(toBert["type"], 3);
    EXPECT_EQ(anna.last("pl")["letter_item"]["message"], "Hold");
    EXPECT_EQ(anna.last("pl")["letter_item"]["viewed"], 1);
    EXPECT_EQ(toBert["viewed"], 0);
    // The alliance's letters are of their own kind, which its folder opens as letters, and so are the answers to them,
    // a lord's or the game's.
    EXPECT_EQ(toBert["subtype"], 23);
    const auto answer = [](const Json& letter) {
        return Json{{"topic", "Re: " + letter["topic"].asString()},
                    {"message", "Aye"},
                    {"reply_id", letter["reply_id"]},
                    {"original_mail_id", letter["id"]},
                    {"params", {{"favorite", Json::array()}}}};
    };
    ASSERT_FALSE(refused(bert.ask("lre", answer(toBert))));
    EXPECT_EQ(anna.last("pl")["letter_item"]["subtype"], 23);
    EXPECT_EQ(anna.last("pl")["letter_item"]["reply_id"], toBert["reply_id"]);
    const Json before = letters(anna).values();
    const Json* fromTheGame = before.find("topic", "Rally at dawn");
    ASSERT_NE(fromTheGame, nullptr);
    ASSERT_FALSE(refused(anna.ask("lre", answer(*fromTheGame))));
    // The letter, her copy of her answer and the game's answer.
    int64_t thread = 0;
    for (const Json& letter : letters(anna).values()) {
        if (letter["reply_id"] != (*fromTheGame)["id"]) continue;
        ++thread;
        EXPECT_EQ(letter["subtype"], 23) << letter;
    }
    EXPECT_EQ(thread, 3);
    // Anna, the first developed lord to come, is the kingdom's king; Bert is not.
    EXPECT_TRUE(refused(bert.ask("skl", {{"server_id", 1}, {"topic", "Hear"}, {"message", "ye"}})));
}

TEST_F(MailTest, AnAnsweredInvitationStaysAnsweredInTheLetterAndCannotBeAnsweredAgain) {
    const Json invitation = mailOf(anna, 3);
    ASSERT_TRUE(invitation.has("id"));
    const Json answer = {{"alliance_id", invitation["owner_aid"]}, {"operating_letter_id", invitation["id"]}};
    EXPECT_FALSE(refused(anna.ask("rai", answer)));

    // The folder fetched again says that the invitation was answered, so its buttons stay dimmed.
    const Json folder = anna.ask("glbnt", {{"type", 3}, {"last_mail_id", 0}})["list"];
    const Json* listed = folder.find("id", invitation["id"]);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(Json::parse((*listed)["params"].asString()).value_or(Json())["status"], 1);
    EXPECT_TRUE(refused(anna.ask("rai", answer)));
}

TEST_F(MailTest, AReportCanBeShownElsewhereAndPagedThrough) {
    const Json battle = mailOf(anna, 12);
    // Another lord's mail is his own until he shares it.
    const Json fromAnna = {{"target", anna.uid}, {"letter_id", battle["id"]}};
    EXPECT_EQ(bert.ask("gld", fromAnna)["response_c"], 110001);
    EXPECT_EQ(bert.ask("gbd", {{"mail_id", battle["id"]}, {"page", 0}, {"target", anna.uid}})["response_c"], 110001);
    const Json details = anna.ask("gbd", {{"mail_id", battle["id"]}, {"page", 0}, {"target", ""}});
    EXPECT_EQ(details["item_count"], 2);
    // The own side is the lord, by his name.
    EXPECT_EQ(details["detail_list"].at(0)["n"], stateOf(anna)["user"]["nickname"]);
    EXPECT_NE(details["detail_list"].at(0)["n"].asString(), "");
    EXPECT_EQ(anna.ask("gbd", {{"mail_id", battle["id"]}, {"page", 1}, {"target", ""}})["detail_list"], Json::array());
    // Shared to the alliance, the report is a message of its channel, which the members read.
    EXPECT_TRUE(refused(anna.ask("brs", shareOn(kAllianceChannel, battle))));
    const Json made = anna.ask("ca", kStoneKeep);
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    const Json shared = anna.ask("brs", shareOn(kAllianceChannel, battle));
    EXPECT_EQ(shared["chat_channel"], 1);
    EXPECT_EQ(shared["chat_list"].at(0)["uid"], anna.uid);
    EXPECT_EQ(shared["chat_list"].at(0)["type"], 4);
    EXPECT_EQ(bert.last("egcml")["chat_list"].at(0)["message"], battle["topic"]);
    const Json channel = bert.ask("gcml", {{"chat_channel", 1}})["chat_list"];
    ASSERT_EQ(channel.size(), 1u);
    // Its card names the report, its outcome and both sides, which the bubble shows and its tap opens.
    for (const Json& message : {channel.at(0), bert.last("egcml")["chat_list"].at(0), shared["chat_list"].at(0)}) {
        const Json card = cardOf(message);
        EXPECT_EQ(card["letter_id"], battle["id"]);
        EXPECT_EQ(card["subtype"], 12);
        EXPECT_EQ(card["battle_status"], 1);
        EXPECT_EQ(card["battle_new_status"], 1);
        EXPECT_EQ(card["my_uid"], anna.uid);
        EXPECT_EQ(card["my_alliance_short_name"], "STK");
        EXPECT_EQ(card["my_alliance_name"], "Stone Keep");
        EXPECT_EQ(card["other_nickname"], "Bandit camp");
    }
    // Its readers open it from the bubble, and page through its fight.
    const Json shown = bert.ask("gld", fromAnna);
    EXPECT_EQ(shown["id"], battle["id"]);
    EXPECT_TRUE(shown["params"].isString());
    EXPECT_FALSE(shown.has("shared"));
    EXPECT_EQ(bert.ask("gbd", {{"mail_id", battle["id"]}, {"page", 0}, {"target", anna.uid}})["item_count"], 2);
    // Her other letters stay hers.
    const Json letter = mailOf(anna, 1);
    ASSERT_TRUE(letter.has("id"));
    EXPECT_EQ(bert.ask("gld", {{"target", anna.uid}, {"letter_id", letter["id"]}})["response_c"], 110001);
}

TEST_F(MailTest, AScoutOrAHuntSharedIntoChatShowsItsTargetOnItsCardAndItsSharerAsHeStandsNow) {
    const Json scout = mailOf(anna, 7);
    const Json hunt = mailOf(anna, 24);
    ASSERT_TRUE(scout.has("id") && hunt.has("id"));
    EXPECT_EQ(cardOf(anna.ask("brs", shareOn(kWorldChannel, scout))["chat_list"].at(0))["other_nickname"], "Bertram");
    const Json card = cardOf(anna.ask("brs", shareOn(kWorldChannel, hunt))["chat_list"].at(0));
    EXPECT_EQ(card["subtype"], 24);
    EXPECT_EQ(card["monster_name"], "monster_name_wolf");
    EXPECT_EQ(card["monster_level"], 1);
    EXPECT_EQ(card["monster_cirt"], 1);

    // Renamed, the sharer is named anew on the cards that stand in the channel.
    rename(anna, "Annabel");
    int64_t cards = 0;
    const Json channel = bert.ask("gcml", {{"chat_channel", kWorldChannel}})["chat_list"];
    for (const Json& message : channel) {
        if (message["type"].asInt() != 4) continue;
        ++cards;
        EXPECT_EQ(cardOf(message)["my_nickname"], "Annabel");
        EXPECT_EQ(cardOf(message)["my_alliance_short_name"], "");
    }
    EXPECT_EQ(cards, 2);

    // A rally's card, of a lord who marched in it, names the city that it attacked as the other side, its lord as he
    // stands now, and not the rally's leader, whom the report names as the attacker.
    Client& cara = logIn("cara");
    const Json rallied = operate(
        anna, "file report",
        {{"report",
          {{"type", 2},
           {"subtype", 12},
           {"topic", "Rally report"},
           {"params",
            {{"battle_status", 3},
             {"battle_new_status", 3},
             {"battle_flag", 1},
             {"contents",
              {{"att", {{"uid", cara.uid}, {"name", "Cara"}}}, {"def", {{"uid", bert.uid}, {"name", "Bertram"}}}}}}}}},
         {"march", Json::object()}});
    ASSERT_TRUE(rallied.has("mail_id")) << rallied;
    rename(bert, "Bertrand");
    const Json shared =
        cardOf(anna.ask("brs", shareOn(kWorldChannel, {{"id", rallied["mail_id"]}}))["chat_list"].at(0));
    EXPECT_EQ(shared["battle_status"], 3);
    EXPECT_EQ(shared["other_uid"], bert.uid);
    EXPECT_EQ(shared["other_nickname"], "Bertrand");
    EXPECT_EQ(shared["my_nickname"], "Annabel");
}

TEST_F(MailTest, ALettersSenderShowsTheTagOfHisAllianceAsItStandsAndAnInvitationItsFigures) {
    const Json made = anna.ask("ca", kStoneKeep);
    ASSERT_FALSE(refused(made));
    ASSERT_FALSE(refused(anna.ask(
        "wlbu",
        {{"server_id", kServerId}, {"user_id", bert.uid}, {"topic", "Our border"}, {"message", "Let us talk."}})));
    constexpr int32_t kCharter = 1000080;
    buy(anna, kCharter, 1);
    ASSERT_TRUE(anna.ask("as", {{"name", "Granite Hall"}, {"short_name", "GRH"}})["flag"].asBool());
    const Json inbox = bert.ask("glbnt", {{"type", 1}, {"last_mail_id", 0}})["list"];
    const Json* letter = inbox.find("topic", "Our border");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ((*letter)["owner_a_shortname"], "GRH");
    EXPECT_EQ((*letter)["owner_a_name"], "Granite Hall");

    // The realm's invitation shows the alliance that invites as it stands: a new member counts.
    const auto members = [&] {
        const Json folder = bert.ask("glbnt", {{"type", 3}, {"last_mail_id", 0}})["list"];
        const Json* listed = folder.find("subtype", 3);
        return listed ? Json::parse((*listed)["params"].asString()).value_or(Json())["member"].asInt() : -1;
    };
    const int64_t before = members();
    ASSERT_GT(before, 0);
    Client& cara = logIn("cara");
    const Json invitation = mailOf(cara, 3);
    ASSERT_TRUE(invitation.has("id"));
    ASSERT_FALSE(refused(cara.ask(
        "ja",
        {{"alliance_id", invitation["owner_aid"]}, {"from_invited_letter_id", invitation["id"]}, {"invite_uid", ""}})));
    EXPECT_EQ(members(), before + 1);
}

// A lord's letter shows him under the alliance that he is in now, as it shows his name now, in its row and its reader;
// an alliance's letter stays the alliance's in whose name he wrote it.
TEST_F(MailTest, ALettersWriterShowsTheAllianceThatHeIsInNowAndAnAllianceLetterItsOwn) {
    Client& cara = logIn("cara");
    const auto join = [&](Client& lord, const Json& made) {
        return lord.ask(
            "ja", {{"alliance_id", made["alliance_info"]["id"]}, {"from_invited_letter_id", 0}, {"invite_uid", ""}});
    };
    const Json keep = anna.ask("ca", kStoneKeep);
    const Json hold =
        cara.ask("ca", Json(kStoneKeep).merge({{"alliance_name", "Wolf Hold"}, {"alliance_shortname", "WLF"}}));
    ASSERT_FALSE(refused(join(bert, keep)));
    ASSERT_FALSE(refused(bert.ask(
        "wlbu",
        {{"server_id", kServerId}, {"user_id", cara.uid}, {"topic", "From the keep"}, {"message", "Well met."}})));
    ASSERT_TRUE(
        bert.ask("wal", {{"topic", "Muster"}, {"message", "At dawn."}, {"params", Json::object()}})["flag"].asBool());
    const auto seen = [&](Client& reader, int32_t folder, const char* topic) {
        const Json list = reader.ask("glbnt", {{"type", folder}, {"last_mail_id", 0}})["list"];
        const Json* row = list.find("topic", topic);
        if (!row) return std::vector<Json>{};
        const Json read = reader.ask("gld", {{"target", ""}, {"letter_id", (*row)["id"]}});
        return std::vector<Json>{
            Json::array({(*row)["owner_aid"], (*row)["owner_a_shortname"], (*row)["owner_a_name"]}),
            Json::array({read["owner_aid"], read["owner_a_shortname"], read["owner_a_name"]})};
    };
    const auto as = [](const Json& made, const char* tag, const char* name) {
        const Json shown = Json::array({made["alliance_info"]["id"], tag, name});
        return std::vector<Json>{shown, shown};
    };
    ASSERT_TRUE(bert.ask("qa")["flag"].asBool());
    ASSERT_FALSE(refused(join(bert, hold)));
    EXPECT_EQ(seen(cara, 1, "From the keep"), as(hold, "WLF", "Wolf Hold"));
    EXPECT_EQ(seen(anna, 3, "Muster"), as(keep, "STK", "Stone Keep"));
    ASSERT_TRUE(bert.ask("qa")["flag"].asBool());
    const Json none = Json::array({"", "", ""});
    EXPECT_EQ(seen(cara, 1, "From the keep"), (std::vector<Json>{none, none}));
}

// The battle's detail window asks for the first page of its participants alone: that page names everyone who fought,
// a rally's marches and every ally who stood in the city that it struck.
TEST_F(MailTest, TheFirstPageOfABattlesDetailNamesEveryoneWhoFought) {
    const auto cityOf = [&](const Client& client) {
        world::Place place;
        game().withPlayer(client.uid, [&](Context& c) { place = world::cityOf(c); });
        return place;
    };
    const Json ours = anna.ask("ca", kStoneKeep);
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", ours["alliance_info"]["id"]}})));
    Client& carl = logIn("carl");
    const Json theirs = carl.ask("ca", {{"alliance_name", "Wolf Hold"}, {"alliance_shortname", "WLF"}});
    ASSERT_FALSE(refused(theirs)) << theirs;
    // Eight allies send fifty militia each to stand in carl's city.
    std::vector<std::string> defenders = {carl.uid};
    int64_t longest = 0;
    for (int32_t n = 0; n < 8; ++n) {
        Client& ally = logIn("ally" + std::to_string(n));
        ASSERT_FALSE(refused(ally.ask("ja", {{"alliance_id", theirs["alliance_info"]["id"]}})));
        const Json sent = march(ally, cityOf(carl), 11, 50);
        ASSERT_FALSE(refused(sent)) << sent;
        longest = std::max(longest, sent["endtime"].asInt() - sent["starttime"].asInt());
        defenders.push_back(ally.uid);
    }
    advance(longest);
    // Anna's rally, which bert joins, strikes it.
    const Json called = march(anna, cityOf(carl), 16, 50, 0, {{"rally_time_index", 1}});
    ASSERT_FALSE(refused(called)) << called;
    ASSERT_FALSE(refused(march(bert, cityOf(anna), 15, 30, 0, {{"warid", called["warid"]}})));
    advance(300 * kSecondMs);
    const Json leading = marchOf(anna, called["id"]);
    ASSERT_EQ(leading["march_type"], 18) << leading;
    advance(leading["endtime"].asInt() - leading["starttime"].asInt());
    Json report;
    for (const Json& letter : letters(anna).values()) {
        if (letter["subtype"] == 12 && letter["params"]["contents"]["def"]["uid"] == carl.uid) report = letter;
    }
    ASSERT_FALSE(report.isNull()) << "the rally filed no report of its battle";

    const Json detail = anna.ask("gbd", {{"mail_id", report["id"]}, {"page", 0}, {"target", anna.uid}});
    EXPECT_EQ(detail["item_count"], 11);
    EXPECT_GE(detail["per_page_limit"].asInt(), 11);
    std::vector<std::string> named;
    for (const Json& row : detail["detail_list"]) named.push_back(row["uid"].asString());
    std::vector<std::string> fought = {anna.uid, bert.uid};
    fought.insert(fought.end(), defenders.begin(), defenders.end());
    EXPECT_EQ(named, fought) << detail;
}

}  // namespace
}  // namespace test
