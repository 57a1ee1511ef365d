#include <map>

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int64_t kWorld = 0;
constexpr int64_t kAlliance = 1;
constexpr int64_t kRoom = 2;
constexpr int64_t kPrivate = 3;

class ChatTest : public SandboxTest {
protected:
    Json say(Client& from, int64_t channel, const std::string& text, const Json& where = Json::object()) {
        return from.ask(
            "scm", Json{{"chat_channel", channel}, {"chat_message", text}, {"chat_params", R"({"x":1})"}}.merge(where));
    }

    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
};

TEST_F(ChatTest, AWorldMessageReachesThoseOnlineAndStaysInTheChannel) {
    const Json sent = say(anna, kWorld, "Hello, kingdom");
    const Json& message = sent["chat_list"].at(0);
    EXPECT_EQ(message["uid"], anna.uid);
    EXPECT_TRUE(message["id"].isString());
    EXPECT_EQ(message["chat_params"], R"({"x":1})");
    EXPECT_EQ(bert.last("egcml")["chat_list"].at(0)["message"], "Hello, kingdom");

    Client& cara = logIn("cara");
    // The kingdom had talked before; the newest message is the last.
    const Json listed = cara.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    EXPECT_EQ(listed.at(listed.size() - 1)["id"], message["id"]);
    EXPECT_EQ(say(anna, kWorld, " \t ")["response_status"], status::kLogicError);
    EXPECT_TRUE(cara.ask("gcml", {{"chat_channel", kAlliance}})["chat_list"].empty());

    for (int i = 0; i < 100; ++i) say(cara, kWorld, "again");
    const Json kept = anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    EXPECT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.at(0)["uid"], cara.uid);
}

TEST_F(ChatTest, APrivateMessageIsKeptByBothAndARevokedOneIsRevokedForBoth) {
    const Json sent = say(anna, kPrivate, "Psst", {{"chat_room_id", ""}, {"private_chat_uid", bert.uid}});
    const Json pushed = bert.last("egcml");
    EXPECT_EQ(pushed["private_chat_uid"], anna.uid);
    EXPECT_EQ(pushed["chat_list"].at(0)["message"], "Psst");
    EXPECT_EQ(bert.ask("gcml", {{"chat_channel", kPrivate}, {"private_chat_uid", anna.uid}})["chat_list"].size(), 1u);

    // The recall names the channel, the message's room ("" for a private one) and the message, as the bubble's menu
    // sends it; only its writer recalls it.
    const Json& written = sent["chat_list"].at(0);
    const Json recall{
        {"chat_channel", kPrivate}, {"chat_room_id", written["room_id"]}, {"chat_message_id", written["id"]}};
    EXPECT_EQ(bert.ask("rcm", recall)["response_status"], status::kLogicError);
    const Json recalled = anna.ask("rcm", recall);
    ASSERT_NE(recalled["response_status"], status::kLogicError) << recalled.dump();
    EXPECT_NE(recalled["chat_list"].at(0)["revoke_time"].asString(), "0");
    EXPECT_NE(bert.last("ercm")["chat_list"].at(0)["revoke_time"].asString(), "");
    EXPECT_EQ(bert.last("ercm")["private_chat_uid"], anna.uid);
    const Json kept = bert.ask("gcml", {{"chat_channel", kPrivate}, {"private_chat_uid", anna.uid}});
    EXPECT_FALSE(kept["chat_list"].at(0)["revoke_time"].isNull());

    EXPECT_EQ(say(anna, kPrivate, "Me", {{"private_chat_uid", anna.uid}})["response_status"], status::kLogicError);
}

TEST_F(ChatTest, AMessageIsRecalledOnlyWithinTheThreeMinutesThatItsMenuOffersIt) {
    const auto recall = [](const Json& said) {
        return Json{{"chat_channel", kWorld}, {"chat_room_id", said["room_id"]}, {"chat_message_id", said["id"]}};
    };
    const Json early = say(anna, kWorld, "Too late")["chat_list"].at(0);
    advance(170 * 1000);
    const Json late = say(anna, kWorld, "Just in time")["chat_list"].at(0);
    advance(11 * 1000);
    EXPECT_EQ(anna.ask("rcm", recall(early))["response_c"], 600019);
    EXPECT_EQ(anna.ask("rcm", recall(late))["response_status"], status::kOk);
    const Json listed = bert.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    ASSERT_NE(listed.find("id", early["id"]), nullptr);
    EXPECT_EQ((*listed.find("id", early["id"]))["revoke_time"], "0");
    EXPECT_NE((*listed.find("id", late["id"]))["revoke_time"], "0");
}

TEST_F(ChatTest, ABubbleShowsItsSendersNameBadgeAndTitlesAsTheyStandAndTheKingdomHearsOfATitlesGrant) {
    const Json said = say(bert, kWorld, "Before")["chat_list"].at(0);
    EXPECT_EQ(said["vip_status"], 0);
    EXPECT_EQ(said["kingdom_titles"].size(), 0u);

    constexpr int32_t kVipDay = 1041400;
    giveItems(bert, kVipDay, 1);
    ASSERT_NE(bert.ask("ui", {{"item_id", kVipDay}, {"item_nums", 1}})["response_status"], status::kLogicError);
    operate(anna, "crown lord");
    constexpr int64_t kTreasurer = 4;
    ASSERT_NE(anna.ask("skt", {{"server_id", kServerId},
                               {"target_uid", bert.uid},
                               {"kingdom_title", kTreasurer}})["response_status"],
              status::kLogicError);
    // A line of the system, which the game words as the grant of that title.
    const Json grant = bert.last("egcml")["chat_list"].at(0);
    EXPECT_EQ(bert.last("egcml")["chat_channel"], kWorld);
    EXPECT_EQ(grant["type"], 1);
    // Sent by the system, whose line offers no lord to see or to write to.
    EXPECT_EQ(grant["uid"], "SYSTEM");
    EXPECT_EQ(grant["local_id"], "203601");
    EXPECT_EQ(Json::parse(grant["local_params"].asString()).value_or(Json()),
              Json::array({stateOf(bert)["user"]["nickname"], kTreasurer}));
    const Json world = anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    EXPECT_NE(world.find("local_id", "203601"), nullptr);

    // His earlier line shows him as he stands now, as his new one does.
    rename(bert, "Bertram");
    const Json after = say(bert, kWorld, "After")["chat_list"].at(0);
    const Json listed = anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    const Json* before = listed.find("id", said["id"]);
    ASSERT_NE(before, nullptr);
    for (const Json& shown : {after, *before}) {
        EXPECT_EQ(shown["nickname"], "Bertram");
        EXPECT_EQ(shown["vip_status"], 1);
        EXPECT_GE(shown["vip"].asInt(), 1);
        EXPECT_EQ(shown["kingdom_titles"], Json::array({kTreasurer}));
    }
}

TEST_F(ChatTest, ARoomIsForItsMembers) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", "Welcome"}});
    EXPECT_EQ(anna.ask("ccro", {{"room_name", "Council"}})["response_status"], status::kLogicError);
    const Json where = {{"chat_room_id", room["room_id"]}};
    EXPECT_EQ(say(bert, kRoom, "Let me in", where)["response_status"], status::kLogicError);
    bert.ask("jcr", {{"room_name", "Council"}});
    say(bert, kRoom, "Thanks", where);
    EXPECT_EQ(anna.last("egcml")["chat_list"].at(0)["message"], "Thanks");
    EXPECT_EQ(anna.ask("gcrm", {{"room_id", room["room_id"]}})["members"].size(), 2u);
    EXPECT_EQ(bert.ask("ocr")["room_list"].at(0)["room_name"], "Council");
    EXPECT_EQ(bert.ask("dcr", {{"room_id", room["room_id"]}})["response_status"], status::kLogicError);
    bert.ask("lcr", {{"room_id", room["room_id"]}});
    EXPECT_TRUE(bert.ask("ocr")["room_list"].empty());
}

TEST_F(ChatTest, AClosedRoomIsToldToItsMembersAndNotToItsOwner) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}});
    bert.ask("jcr", {{"room_name", "Council"}});
    anna.ask("dcr", {{"room_id", room["room_id"]}});
    EXPECT_EQ(bert.last("pcrmpn")["room_name"], "Council");
    // The game words a closed room's notice by its operation, -1.
    EXPECT_EQ(bert.last("pcrmpn")["operation"], -1);
    EXPECT_TRUE(anna.last("pcrmpn").isNull());
    EXPECT_TRUE(bert.ask("ocr")["room_list"].empty());
}

TEST_F(ChatTest, ARoomThatALordIsNoLongerInLeavesNothingUnreadForHim) {
    Client& cara = logIn("cara");
    const auto open = [&](const std::string& name) {
        const Json room = anna.ask("ccro", {{"room_name", name}, {"room_information", ""}});
        bert.ask("jcr", {{"room_name", name}});
        cara.ask("jcr", {{"room_name", name}});
        return room["room_id"];
    };
    const auto unread = [](Client& who) { return who.last("pmui")["tips"]["chat_unread_message_nums"].asInt(); };
    const Json council = open("Council");
    const Json market = open("Market");
    const Json watch = open("Watch");
    for (const Json& room : {council, market, watch}) say(anna, kRoom, "News!", {{"chat_room_id", room}});
    say(bert, kRoom, "Heard.", {{"chat_room_id", council}});
    EXPECT_EQ(unread(bert), 3);
    EXPECT_EQ(unread(cara), 4);
    EXPECT_EQ(unread(anna), 1);
    // Bert leaves one, cara is put out of another, and the owner closes the third.
    bert.ask("lcr", {{"room_id", market}});
    EXPECT_EQ(unread(bert), 2);
    anna.ask("mcrmp", {{"room_id", watch}, {"target_uid", cara.uid}, {"operation", 32903}, {"operation_params", 0}});
    EXPECT_EQ(unread(cara), 3);
    anna.ask("dcr", {{"room_id", council}});
    EXPECT_EQ(unread(anna), 0);
    EXPECT_EQ(unread(bert), 1);
    EXPECT_EQ(unread(cara), 1);
    EXPECT_EQ(bert.ask("ocr")["chat_room_list"].size(), 1u);
}

TEST_F(ChatTest, AnAllianceMessageReachesTheMembersOnly) {
    Client& cara = logIn("cara");
    EXPECT_TRUE(cara.ask("gcml", {{"chat_channel", kAlliance}})["chat_list"].empty());
    EXPECT_EQ(say(cara, kAlliance, "Anyone?")["response_status"], status::kLogicError);

    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_NE(made["response_status"], status::kLogicError) << made.dump();
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    say(anna, kAlliance, "Muster at dawn");
    EXPECT_EQ(bert.last("egcml")["chat_list"].at(0)["message"], "Muster at dawn");
    EXPECT_EQ(bert.ask("gcml", {{"chat_channel", kAlliance}})["chat_list"].size(), 1u);
    EXPECT_TRUE(cara.ask("gcml", {{"chat_channel", kAlliance}})["chat_list"].empty());
}

TEST_F(ChatTest, AMessageCarriesItsSendersAllianceAndTimeAndWhatIsNotAllowedChangesNothing) {
    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_NE(made["response_status"], status::kLogicError) << made.dump();
    const Json message = say(anna, kWorld, "For the keep")["chat_list"].at(0);
    EXPECT_EQ(message["a_shortname"], "STK");
    EXPECT_EQ(message["a_id"], made["alliance_info"]["id"].asString());
    // Seconds, as the bubbles read them.
    EXPECT_LT(std::stoll(message["timestamp"].asString()), 100000000000LL);

    std::string longest;
    for (int i = 0; i < 500; ++i) longest += "\u00e9";
    EXPECT_NE(say(anna, kWorld, longest)["response_status"], status::kLogicError);
    const size_t kept = anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"].size();
    struct Refused {
        int64_t channel;
        std::string text;
        Json where;
        int64_t code;
    };
    const Json room = bert.ask("ccro", {{"room_name", "Hall"}});
    anna.ask("jcr", {{"room_name", "Hall"}});
    anna.ask("lcr", {{"room_id", room["room_id"]}});
    const Refused refused[] = {
        {kWorld, "", {}, 600001},
        {kWorld, longest + "!", {}, 600012},
        {kRoom, "Still here?", {{"chat_room_id", room["room_id"]}}, 600003},
    };
    for (const Refused& row : refused) {
        const Json answer = say(anna, row.channel, row.text, row.where.isNull() ? Json::object() : row.where);
        EXPECT_EQ(answer["response_status"], status::kLogicError) << row.text.size();
        EXPECT_EQ(answer["response_c"], row.code) << row.text.size();
    }
    EXPECT_EQ(anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"].size(), kept);
    EXPECT_TRUE(bert.ask("gcml", {{"chat_channel", kRoom}, {"chat_room_id", room["room_id"]}})["chat_list"].empty());
}

TEST_F(ChatTest, PrivateMessagesCountAsUnreadUntilTheirListIsRead) {
    say(bert, kPrivate, "Are you there?", {{"private_chat_uid", anna.uid}});
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"], 1);
    say(bert, kPrivate, "Anna?", {{"private_chat_uid", anna.uid}});
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"], 2);
    // The sender's own count does not move.
    EXPECT_EQ(bert.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 0);
    EXPECT_EQ(anna.ask("gcml", {{"chat_channel", kPrivate}, {"private_chat_uid", bert.uid}})["chat_list"].size(), 2u);
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"], 0);
}

TEST_F(ChatTest, LordsWhomNobodyPlaysSpeakNowAndThen) {
    advance(30 * 1000);
    EXPECT_TRUE(anna.last("egcml").isNull());
    advance(31 * 1000);
    const Json first = anna.last("egcml");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first["chat_channel"], kWorld);
    const Json& line = first["chat_list"].at(0);
    EXPECT_NE(line["uid"], anna.uid);
    EXPECT_NE(line["uid"], bert.uid);
    EXPECT_FALSE(line["nickname"].asString().empty());
    // What they say stays in the channel, in order.
    advance(40 * 1000);
    const Json world = anna.ask("gcml", {{"chat_channel", kWorld}})["chat_list"];
    ASSERT_GE(world.size(), 2u);
    EXPECT_LT(std::stoll(world.at(0)["id"].asString()), std::stoll(world.at(world.size() - 1)["id"].asString()));
    // Every third time one of them writes to the player himself, which waits unread.
    anna.frames.clear();
    advance(40 * 1000);
    const auto written = std::find_if(anna.frames.begin(), anna.frames.end(), [](const Json& frame) {
        return frame["cmd"] == "egcml" && frame["params"]["chat_channel"] == kPrivate;
    });
    ASSERT_NE(written, anna.frames.end());
    EXPECT_EQ((*written)["params"]["private_chat_uid"], (*written)["params"]["chat_list"].at(0)["uid"]);
    EXPECT_GE(anna.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 1);
    // The writer, whom she does not know, asks to be her contact; she hears of it as of any lord's invitation.
    const Json invited = anna.last("egccpi");
    EXPECT_EQ(invited["tips_type"], 3);
    ASSERT_EQ(invited["received_invites"].size(), 1u);
    EXPECT_EQ(invited["received_invites"].at(0)["uid"], (*written)["params"]["private_chat_uid"]);
    EXPECT_EQ(anna.ask("gccpi")["received_invites"].size(), 1u);
}

TEST_F(ChatTest, AListAskedForWithoutItsRoomOrPartnerIsEmptyButANamedUnknownOneIsRefused) {
    say(anna, kPrivate, "Psst", {{"private_chat_uid", bert.uid}});
    constexpr int64_t kNotRefused = 0;
    const struct {
        int64_t channel;
        Json where;
        int64_t refusal;
    } cases[] = {
        {kPrivate, {{"private_chat_uid", ""}}, kNotRefused},
        {kRoom, {{"chat_room_id", ""}}, kNotRefused},
        {kPrivate, Json::object(), kNotRefused},
        {kPrivate, {{"private_chat_uid", "nobody"}}, 600004},
        {kRoom, {{"chat_room_id", "404"}}, 600002},
        // A channel that does not exist is told as such, not as a missing alliance.
        {9, Json::object(), 600011},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.channel);
        SCOPED_TRACE(entry.where.dump());
        const Json reply = anna.ask("gcml", Json{{"chat_channel", entry.channel}}.merge(entry.where));
        if (entry.refusal != kNotRefused) {
            EXPECT_EQ(reply["response_status"], status::kLogicError);
            EXPECT_EQ(reply["response_c"].asInt(), entry.refusal);
        } else {
            EXPECT_TRUE(reply["chat_list"].isArray());
            EXPECT_TRUE(reply["chat_list"].empty());
        }
    }
    // Sending still needs a partner, and a channel.
    EXPECT_EQ(say(anna, kPrivate, "To whom?")["response_status"], status::kLogicError);
    EXPECT_EQ(say(anna, 9, "Anyone?")["response_c"].asInt(), 600011);
}

TEST_F(ChatTest, AnAcceptedInvitationMakesContactsOfBoth) {
    // Bert is in an alliance: his contacts' lists name his rank in it.
    const Json open = bert.ask("gal", {{"page", 0}, {"keywords", "Iron Wardens"}})["alliance_list"];
    ASSERT_FALSE(open.empty());
    bert.ask("ja", {{"alliance_id", open.at(0)["id"]}});
    const int64_t bertsRank = anna.ask("gu", {{"target_id", bert.uid}})["privilege"].asInt();
    ASSERT_GT(bertsRank, 0);
    anna.ask("ccir", {{"target_id", bert.uid}});
    EXPECT_EQ(bert.last("egccpi")["tips_type"], 3);
    EXPECT_EQ(anna.ask("gccpi")["sent_invites"].at(0)["uid"], bert.uid);
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    EXPECT_EQ(anna.last("eocr")["tips_type"], 2);
    // Her pending panel no longer lists what he took up.
    EXPECT_TRUE(anna.last("egccpi")["sent_invites"].empty());
    // Her open contacts panel, which that push refills, lists him at once, as one that a lord whom nobody plays
    // accepted would.
    const Json told = anna.last("eocr");
    ASSERT_TRUE(told.has("chat_contacts_list") && told.has("chat_room_list")) << told.dump();
    EXPECT_NE(told["chat_contacts_list"].find("target_id", bert.uid), nullptr);
    EXPECT_EQ(anna.ask("gccl")["chat_contacts_list"].at(0)["uid"], bert.uid);
    EXPECT_EQ(anna.ask("gccl")["chat_contacts_list"].at(0)["privilege"].asInt(), bertsRank);
    EXPECT_EQ(bert.ask("gccl")["chat_contacts_list"].at(0)["privilege"].asInt(), 0);
    // The places a report can be shared to name the contact.
    const Json places = anna.ask("ocr");
    EXPECT_EQ(places["chat_contacts_list"].at(0)["target_id"], bert.uid);
    EXPECT_TRUE(places["chat_room_list"].empty());
    EXPECT_EQ(bert.ask("gccl")["chat_contacts_list"].at(0)["uid"], anna.uid);
    EXPECT_EQ(bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}})["response_status"], status::kLogicError);
    anna.ask("dcc", {{"target_id", bert.uid}});
    EXPECT_TRUE(bert.ask("gccl")["chat_contacts_list"].empty());
}

TEST_F(ChatTest, TheContactsPanelListsUnreadCountsARoomsCreatorAndItsLastWord) {
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}});
    bert.ask("jcr", {{"room_name", "Council"}});
    say(bert, kRoom, "First", {{"chat_room_id", room["room_id"]}});
    const Json second = say(bert, kRoom, "Second", {{"chat_room_id", room["room_id"]}})["chat_list"].at(0);
    say(bert, kPrivate, "Psst", {{"private_chat_uid", anna.uid}});

    const Json places = anna.ask("ocr");
    EXPECT_EQ(places["chat_contacts_list"].at(0)["unread_message_nums"], 1);
    const Json& listed = places["chat_room_list"].at(0);
    EXPECT_EQ(listed["create_uid"], anna.uid);
    EXPECT_EQ(listed["unread_message_nums"], 2);
    EXPECT_EQ(listed["last_message"].at(0)["message"], "Second");
    // A word recalled is not the room's last: the one before it is.
    bert.ask("rcm", {{"chat_channel", kRoom}, {"chat_room_id", room["room_id"]}, {"chat_message_id", second["id"]}});
    EXPECT_EQ(anna.ask("ocr")["chat_room_list"].at(0)["last_message"].at(0)["message"], "First");
    // Read, the counts are gone.
    anna.ask("gcml", {{"chat_channel", kRoom}, {"chat_room_id", room["room_id"]}});
    EXPECT_EQ(anna.ask("ocr")["chat_room_list"].at(0)["unread_message_nums"], 0);
}

TEST_F(ChatTest, RoomRightsGoFromMoreAuthorityToLessAndAKickedMemberIsOut) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}});
    Client& cara = logIn("cara");
    bert.ask("jcr", {{"room_name", "Council"}});
    cara.ask("jcr", {{"room_name", "Council"}});
    const auto levels = [&] {
        std::map<std::string, int64_t> byUid;
        const Json listed = anna.ask("gcrm", {{"room_id", room["room_id"]}});
        for (const Json& member : listed["members"]) byUid[member["uid"].asString()] = member["chat_privilege"].asInt();
        return byUid;
    };
    EXPECT_EQ(levels()[anna.uid], 0);
    EXPECT_EQ(levels()[bert.uid], 3);
    const auto rights = [&](Client& who, const std::string& target, int64_t operation, int64_t back) {
        return who.ask("mcrmp", {{"room_id", room["room_id"]},
                                 {"target_uid", target},
                                 {"operation", operation},
                                 {"operation_params", back}});
    };
    // A plain member moderates nobody, and nothing changes.
    EXPECT_EQ(rights(cara, bert.uid, 32902, 0)["response_status"], status::kLogicError);
    EXPECT_EQ(levels()[bert.uid], 3);
    // Her room manager, whence she makes him a moderator, lists him so at once: the change has no answer of its own.
    const auto listedLevel = [&](const Client& uid) {
        const Json told = anna.last("egcrm");
        const Json* member = told["members"].find("uid", uid.uid);
        return member ? (*member)["chat_privilege"].asInt() : -1;
    };
    rights(anna, bert.uid, 32901, 0);
    EXPECT_EQ(listedLevel(bert), 2);
    EXPECT_EQ(levels()[bert.uid], 2);
    // A moderator silences a member but makes no admin.
    rights(bert, cara.uid, 32902, 0);
    EXPECT_EQ(levels()[cara.uid], 4);
    // Silenced, she still reads the room, but what she says goes nowhere.
    const Json inRoom{{"chat_room_id", room["room_id"]}};
    EXPECT_EQ(say(cara, kRoom, "Let me speak!", inRoom)["response_c"], 600018);
    EXPECT_TRUE(
        anna.ask("gcml", Json{{"chat_channel", kRoom}, {"private_chat_uid", ""}}.merge(inRoom))["chat_list"].empty());
    EXPECT_EQ(rights(bert, cara.uid, 32900, 0)["response_status"], status::kLogicError);
    EXPECT_EQ(rights(bert, anna.uid, 32902, 0)["response_status"], status::kLogicError);
    rights(bert, cara.uid, 32902, 1);
    EXPECT_EQ(levels()[cara.uid], 3);
    EXPECT_EQ(say(cara, kRoom, "Thank you.", inRoom)["response_status"], status::kOk);
    // A barred member says nothing either, until the bar is lifted.
    rights(anna, cara.uid, 32904, 0);
    EXPECT_EQ(say(cara, kRoom, "Hello?", inRoom)["response_c"], 600018);
    rights(anna, cara.uid, 32904, 1);
    EXPECT_TRUE(cara.last("pcrmpn").isNull());
    rights(anna, cara.uid, 32903, 0);
    EXPECT_EQ(listedLevel(cara), -1);
    EXPECT_EQ(levels().count(cara.uid), 0u);
    // Her game hears it, and leaves the room.
    EXPECT_EQ(cara.last("pcrmpn")["room_name"], "Council");
    EXPECT_EQ(cara.last("pcrmpn")["operation"], 32903);
    EXPECT_TRUE(bert.last("pcrmpn").isNull());
}

TEST_F(ChatTest, AnInvitationRefusedOrWithdrawnLeavesBothPendingPanels) {
    Client& cara = logIn("cara");
    anna.ask("ccir", {{"target_id", bert.uid}});
    anna.ask("ccir", {{"target_id", cara.uid}});
    EXPECT_EQ(anna.ask("gccpi")["sent_invites"].size(), 2u);
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 1}});
    const Json left = anna.last("egccpi")["sent_invites"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.at(0)["uid"], cara.uid);
    EXPECT_FALSE(anna.last("egccpi").has("tips_type"));
    // Withdrawn, it leaves cara's panel, and her count of invitations, at once.
    EXPECT_EQ(cara.last("egccpi")["received_invites"].size(), 1u);
    anna.ask("ccird", {{"target_id", cara.uid}});
    EXPECT_TRUE(cara.last("egccpi")["received_invites"].empty());
    EXPECT_TRUE(anna.ask("gccpi")["sent_invites"].empty());
    EXPECT_TRUE(anna.ask("gccl")["chat_contacts_list"].empty());
}

TEST_F(ChatTest, AContactWhoLogsInOrIsStruckOffIsToldToTheContactWhoPlays) {
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    Client& bertAgain = logIn("bert");
    const Json told = anna.last("eocr");
    EXPECT_EQ(told["tips_type"], 1);
    const Json* listed = told["chat_contacts_list"].find("target_id", bert.uid);
    ASSERT_NE(listed, nullptr) << told.dump();
    EXPECT_EQ((*listed)["online"], 1);
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_online_contacts_nums"], 1);
    // Struck from his contacts, she leaves his panel, and he hers.
    bertAgain.ask("dcc", {{"target_id", anna.uid}});
    EXPECT_TRUE(anna.last("eocr")["chat_contacts_list"].empty());
    EXPECT_FALSE(anna.last("eocr").has("tips_type"));
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_online_contacts_nums"], 0);
    EXPECT_TRUE(bertAgain.ask("ocr")["chat_contacts_list"].empty());
}

TEST_F(ChatTest, ARoomsOwnerAndItsAdminsWordItsWelcome) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", "Welcome"}});
    bert.ask("jcr", {{"room_name", "Council"}});
    const auto word = [&](Client& who, const std::string& text) {
        return who.ask("scri", {{"room_id", room["room_id"]}, {"information", text}});
    };
    EXPECT_EQ(word(bert, "Mine now")["response_c"], 600013);
    anna.ask("mcrmp",
             {{"room_id", room["room_id"]}, {"target_uid", bert.uid}, {"operation", 32900}, {"operation_params", 0}});
    EXPECT_EQ(word(bert, "Speak freely")["response_status"], status::kOk);
    EXPECT_EQ(bert.ask("jcr", {{"room_name", "Council"}})["room_information"], "Speak freely");
    word(anna, "Speak kindly");
    EXPECT_EQ(bert.ask("jcr", {{"room_name", "Council"}})["room_information"], "Speak kindly");
}

TEST_F(ChatTest, ALordWhomNobodyPlaysTakesUpAnInvitationAfterAFewSeconds) {
    // The first world line names a lord whom nobody plays.
    advance(61 * 1000);
    const std::string lord = anna.last("egcml")["chat_list"].at(0)["uid"].asString();
    ASSERT_FALSE(lord.empty());
    EXPECT_EQ(anna.ask("ccir", {{"target_id", anna.uid}})["response_status"], status::kLogicError);
    anna.ask("ccir", {{"target_id", lord}});
    EXPECT_EQ(anna.ask("gccpi")["sent_invites"].at(0)["uid"], lord);
    advance(6 * 1000);
    EXPECT_TRUE(anna.ask("gccpi")["sent_invites"].empty());
    EXPECT_EQ(anna.last("eocr")["tips_type"], 2);
    EXPECT_EQ(anna.ask("ocr")["chat_contacts_list"].at(0)["target_id"], lord);
}

TEST_F(ChatTest, TheBlacklistHoldsEachPlayerOnceAndNamesWhomEachChangeConcerns) {
    // What he said to her before she blocked him waits no longer among her unread messages, as her game hides it.
    say(bert, kPrivate, "Hello", {{"private_chat_uid", anna.uid}});
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"], 1);
    const Json added = anna.ask("ab", {{"black_uid", bert.uid}});
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 0);
    EXPECT_FALSE(added["nickname"].asString().empty());
    const Json list = anna.ask("ab", {{"black_uid", bert.uid}})["blacklist"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.at(0).has("a_shortname"));
    EXPECT_TRUE(list.at(0).has("custom_head"));
    EXPECT_EQ(anna.ask("ab", {{"black_uid", "nobody"}})["response_status"], status::kLogicError);
    // What he says to her, alone or in a room, her game hides, so it waits nowhere among her unread messages.
    const Json room = bert.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}});
    anna.ask("jcr", {{"room_name", "Council"}});
    say(bert, kPrivate, "Anna?", {{"private_chat_uid", anna.uid}});
    say(bert, kRoom, "Anyone?", {{"chat_room_id", room["room_id"]}});
    EXPECT_EQ(anna.last("egcml")["chat_list"].at(0)["message"], "Anyone?");
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 0);
    // Nor is it the room's last word under its name in her contacts panel: the one before it, by another, is.
    say(anna, kRoom, "Here", {{"chat_room_id", room["room_id"]}});
    say(bert, kRoom, "Still here?", {{"chat_room_id", room["room_id"]}});
    const Json lastWord = anna.ask("ocr")["chat_room_list"].at(0)["last_message"];
    ASSERT_EQ(lastWord.size(), 1u);
    EXPECT_EQ(lastWord.at(0)["message"], "Here");
    EXPECT_EQ(bert.ask("ocr")["chat_room_list"].at(0)["last_message"].at(0)["message"], "Still here?");
    // Renamed since, he is listed, and lifted, under the name that he bears now.
    rename(bert, "Bertram");
    EXPECT_EQ(anna.ask("gb")["blacklist"].at(0)["nickname"], "Bertram");
    const Json lifted = anna.ask("db", {{"ids", Json::array({list.at(0)["id"]})}});
    EXPECT_TRUE(lifted["blacklist"].empty());
    ASSERT_EQ(lifted["del_list"].size(), 1u);
    EXPECT_EQ(lifted["del_list"].at(0)["nickname"], "Bertram");
    say(bert, kPrivate, "Friends again?", {{"private_chat_uid", anna.uid}});
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"], 1);
}

// Her game hides a blocked lord's words in her rooms as in private: what he said there before she blocked him leaves
// each room's unread count, and the menu's count, which sums them, with it; what others said still waits.
TEST_F(ChatTest, ABlockedLordsWordsLeaveTheUnreadCountOfEveryRoom) {
    Client& cara = logIn("cara");
    Client& dave = logIn("dave");
    // As the chat box sends a message: its channel, its text, the room or the partner, and no parameters.
    const auto speak = [](Client& from, int64_t channel, const std::string& text, const Json& room,
                          const std::string& partner = "") {
        from.ask("scm", {{"chat_channel", channel},
                         {"chat_message", text},
                         {"chat_room_id", room},
                         {"private_chat_uid", partner},
                         {"chat_params", ""}});
    };
    const Json council = bert.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}})["room_id"];
    const Json watch = cara.ask("ccro", {{"room_name", "Watch"}, {"room_information", ""}})["room_id"];
    for (Client* lord : {&anna, &cara, &dave}) lord->ask("jcr", {{"room_name", "Council"}});
    for (Client* lord : {&anna, &bert}) lord->ask("jcr", {{"room_name", "Watch"}});
    anna.ask("ab", {{"black_uid", dave.uid}});
    // What she read already is read; then bert, cara and dave speak, and she too.
    speak(bert, kRoom, "Before", council);
    anna.ask("gcml", {{"chat_channel", kRoom}, {"chat_room_id", council}, {"private_chat_uid", ""}});
    speak(bert, kRoom, "One", council);
    speak(cara, kRoom, "Two", council);
    speak(dave, kRoom, "Hidden", council);
    speak(anna, kRoom, "Mine", council);
    speak(bert, kRoom, "Three", council);
    speak(bert, kRoom, "Watch out", watch);
    speak(cara, kRoom, "Quiet night", watch);
    speak(bert, kPrivate, "Psst", "", anna.uid);
    const auto roomCounts = [&] {
        std::map<std::string, int64_t> counts;
        const Json rooms = anna.ask("ocr")["chat_room_list"];
        for (const Json& room : rooms) counts[room["name"].asString()] = room["unread_message_nums"].asInt();
        return counts;
    };
    ASSERT_EQ(roomCounts(), (std::map<std::string, int64_t>{{"Council", 3}, {"Watch", 2}}));
    ASSERT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 6);

    anna.ask("ab", {{"black_uid", bert.uid}});
    EXPECT_EQ(roomCounts(), (std::map<std::string, int64_t>{{"Council", 1}, {"Watch", 1}}));
    EXPECT_EQ(anna.last("pmui")["tips"]["chat_unread_message_nums"].asInt(), 2);
    // Cara's counts are hers, untouched.
    const Json carasRooms = cara.ask("ocr")["chat_room_list"];
    for (const Json& room : carasRooms)
        EXPECT_EQ(room["unread_message_nums"].asInt(), room["name"] == "Council" ? 5 : 1) << room["name"];
}

TEST_F(ChatTest, TheBlacklistHoldsAsManyLordsAsTheGameLetsAPlayerBlock) {
    constexpr int64_t kPlaces = 50;
    for (int64_t i = 0; i < kPlaces; ++i) {
        // Lords come to the kingdom at no more than a few dozen a minute.
        if (i % 20 == 19) advance(60'000);
        Client& lord = logIn("lord" + std::to_string(i));
        const Json blocked = anna.ask("ab", {{"black_uid", lord.uid}});
        ASSERT_EQ(blocked["response_status"].asInt(status::kOk), status::kOk) << blocked;
    }
    const Json full = anna.ask("ab", {{"black_uid", bert.uid}});
    EXPECT_EQ(full["response_c"], 600020) << full;
    EXPECT_EQ(anna.ask("gb")["blacklist"].size(), static_cast<size_t>(kPlaces));
    // One already on it is no new place: blocking him again is answered with the list as it stands.
    const Json again = anna.ask("ab", {{"black_uid", anna.ask("gb")["blacklist"].at(0)["black_uid"]}});
    EXPECT_EQ(again["response_status"].asInt(status::kOk), status::kOk) << again;
    EXPECT_EQ(again["blacklist"].size(), static_cast<size_t>(kPlaces));
}

TEST_F(ChatTest, ACommentIsToldToTheBoardsOwnerAndOnlyItsWriterOrOwnerDeletesIt) {
    EXPECT_TRUE(anna.last("pucs").isNull());
    // A writer who reads the board hears of the own comment too: that is how it comes into the writer's thread.
    anna.ask("suc", {{"subscribe_type", 0}, {"subscribe_uid", bert.uid}});
    const Json written = anna.ask("wuc", {{"target_uid", bert.uid}, {"target_server_id", 1}, {"comment", "Nice city"}});
    EXPECT_TRUE(written["flag"].asBool());
    const Json sync = bert.last("pucs");
    EXPECT_EQ(sync["sync_type"], "ADD");
    EXPECT_EQ(sync["comment_item"]["content"], "Nice city");
    EXPECT_EQ(anna.last("pucs")["comment_uid"], bert.uid);
    // The owner answers on the own board, and the own thread holds each comment once: Anna's and his answer.
    bert.ask("wuc", {{"target_uid", bert.uid}, {"target_server_id", 1}, {"comment", "Thanks"}});
    EXPECT_EQ(bert.ask("gucs", {{"target_uid", bert.uid}})["list"].size(), 2u);
    bert.ask("duc", {{"comment_id", bert.last("pucs")["comment_id"]}, {"comment_uid", bert.uid}});
    EXPECT_EQ(bert.ask("gucl", {{"target_uid", bert.uid}, {"last_comment_time", 0}})["list"].size(), 1u);
    // Anna's comment stands in the thread of the board where she wrote it, as its push brought it there.
    EXPECT_EQ(bert.ask("gucs", {{"target_uid", bert.uid}})["list"].size(), 1u);
    EXPECT_TRUE(bert.ask("gucs", {{"target_uid", anna.uid}})["list"].empty());

    Client& cara = logIn("cara");
    const Json id = written["comment"]["id"];
    EXPECT_EQ(cara.ask("duc", {{"comment_id", id}, {"comment_uid", bert.uid}})["response_status"], status::kLogicError);
    bert.ask("duc", {{"comment_id", id}, {"comment_uid", bert.uid}});
    EXPECT_TRUE(bert.ask("gucl", {{"target_uid", bert.uid}})["list"].empty());
}

TEST_F(ChatTest, AThreadHoldsWhatItsPushesBroughtWhileItWasOpenAndNothingElse) {
    Client& cara = logIn("cara");
    const auto write = [](Client& writer, const Client& owner, const char* text) {
        return writer.ask("wuc", {{"target_uid", owner.uid}, {"target_server_id", 1}, {"comment", text}});
    };
    // Anna reads Bert's board and opens its thread, as the board's write button does.
    anna.ask("suc", {{"subscribe_type", 0}, {"subscribe_uid", bert.uid}});
    write(anna, bert, "Nice city");
    anna.ask("gucs", {{"target_uid", bert.uid}});
    // Bert answers on his board, Cara writes there too, and Bert writes on Anna's board.
    write(bert, bert, "Thank you");
    write(cara, bert, "Agreed");
    write(bert, anna, "Visit me");

    // What the pushes brought into the thread of Bert's board, as the game keeps it.
    std::vector<Json> arrived;
    for (const Json& frame : anna.frames) {
        const Json& sync = frame["params"];
        if (frame["cmd"] == "pucs" && sync["sync_type"] == "ADD" && sync["comment_uid"] == bert.uid)
            arrived.push_back(sync["comment_item"]["id"]);
    }
    ASSERT_EQ(arrived.size(), 3u);
    const Json reopened = anna.ask("gucs", {{"target_uid", bert.uid}})["list"];
    ASSERT_EQ(reopened.size(), arrived.size());
    for (size_t i = 0; i < arrived.size(); ++i) EXPECT_EQ(reopened.at(i)["id"], arrived[i]);
    // Bert's word on Anna's board is in the thread of her board, which its push names.
    EXPECT_EQ(anna.last("pucs")["comment_uid"], anna.uid);
    const Json own = anna.ask("gucs", {{"target_uid", anna.uid}})["list"];
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.at(0)["content"], "Visit me");

    // A writer renamed since is named as he is now.
    rename(cara, "Carina");
    EXPECT_EQ(anna.ask("gucs", {{"target_uid", bert.uid}})["list"].at(2)["nickname"], "Carina");
    EXPECT_EQ(anna.ask("gucl", {{"target_uid", bert.uid}, {"last_comment_time", 0}})["list"].at(0)["nickname"],
              "Carina");
}

TEST_F(ChatTest, ABubbleNamesTheAllianceThatItsSenderIsInNowAndAnAlliancesChannelKeepsItsOwnLines) {
    const Json keep = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_NE(keep["response_status"], status::kLogicError) << keep.dump();
    const std::string keepId = keep["alliance_info"]["id"].asString();
    ASSERT_NE(bert.ask("ja", {{"alliance_id", keepId}})["response_status"], status::kLogicError);
    say(bert, kWorld, "The keep stands");
    say(bert, kAlliance, "At the gate");
    Client& cara = logIn("cara");
    const auto bertsLine = [&](Client& reader, int64_t channel) {
        const Json list = reader.ask("gcml", {{"chat_channel", channel}})["chat_list"];
        const Json* line = list.find("uid", bert.uid);
        return line ? *line : Json();
    };
    const Json before = bertsLine(cara, kWorld);
    EXPECT_EQ(before["a_id"], keepId);
    EXPECT_EQ(before["a_shortname"], "STK");

    // Bert leaves the keep: a lord without an alliance is offered no join to the keep through his old line.
    ASSERT_NE(bert.ask("qa")["response_status"], status::kLogicError);
    const Json alone = bertsLine(cara, kWorld);
    EXPECT_EQ(alone["a_id"], "") << alone;
    EXPECT_EQ(alone["a_shortname"], "") << alone;
    EXPECT_EQ(alone["a_is_open"], 0) << alone;

    // He founds his own: his lines carry it, its tag and whether it lets anyone in.
    const Json hall = bert.ask("ca", {{"alliance_name", "Granite Hall"}, {"alliance_shortname", "GRH"}});
    ASSERT_NE(hall["response_status"], status::kLogicError) << hall.dump();
    const Json founded = bertsLine(cara, kWorld);
    EXPECT_EQ(founded["a_id"], hall["alliance_info"]["id"].asString()) << founded;
    EXPECT_EQ(founded["a_shortname"], "GRH") << founded;
    EXPECT_EQ(founded["a_is_open"], std::min<int64_t>(hall["alliance_info"]["is_open"].asInt(), 1)) << founded;

    // The keep's channel still holds what he said in it, as a line of the keep, which its members' games list.
    const Json kept = bertsLine(anna, kAlliance);
    EXPECT_EQ(kept["message"], "At the gate") << kept;
    EXPECT_EQ(kept["a_id"], keepId) << kept;
    EXPECT_EQ(kept["a_shortname"], "STK") << kept;
}

TEST_F(ChatTest, ASilencedOrBarredMemberWhoLeavesARoomOrIsPutOutFindsHisMarkWhenHeJoinsAgain) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}});
    const Json roomId = room["room_id"];
    bert.ask("jcr", {{"room_name", "Council"}});
    const Json inRoom{{"chat_room_id", roomId}};
    const auto levelOfBert = [&] {
        const Json members = anna.ask("gcrm", {{"room_id", roomId}})["members"];
        const Json* member = members.find("uid", bert.uid);
        return member ? (*member)["chat_privilege"].asInt() : -1;
    };
    const auto rights = [&](int64_t operation, int64_t back) {
        return anna.ask(
            "mcrmp",
            {{"room_id", roomId}, {"target_uid", bert.uid}, {"operation", operation}, {"operation_params", back}});
    };
    struct Case {
        const char* what;
        int64_t mark;
        bool kicked;
    } const kCases[] = {{"silenced, leaves", 32902, false},
                        {"barred, leaves", 32904, false},
                        {"silenced, put out", 32902, true},
                        {"barred, put out", 32904, true}};
    for (const Case& each : kCases) {
        SCOPED_TRACE(each.what);
        rights(each.mark, 0);
        const int64_t marked = levelOfBert();
        ASSERT_GE(marked, 4);
        if (each.kicked) {
            rights(32903, 0);
        } else {
            bert.ask("lcr", {{"room_id", roomId}});
        }
        ASSERT_EQ(levelOfBert(), -1);
        // Out of the room, he is named as such to a moderator who sets his rights, and nothing changes.
        EXPECT_EQ(rights(each.mark, 1)["response_c"], 600021);
        EXPECT_EQ(levelOfBert(), -1);
        bert.ask("jcr", {{"room_name", "Council"}});
        EXPECT_EQ(levelOfBert(), marked);
        EXPECT_EQ(say(bert, kRoom, "I am back", inRoom)["response_c"], 600018);
        // Lifted, the mark is gone for good.
        rights(each.mark, 1);
        EXPECT_EQ(levelOfBert(), 3);
        bert.ask("lcr", {{"room_id", roomId}});
        bert.ask("jcr", {{"room_name", "Council"}});
        EXPECT_EQ(levelOfBert(), 3);
        EXPECT_EQ(say(bert, kRoom, "Thank you", inRoom)["response_status"], status::kOk);
    }
}

TEST_F(ChatTest, APrivateChatThatALordCanNoLongerOpenLeavesNothingUnreadForHim) {
    const auto unread = [](Client& who) { return who.last("pmui")["tips"]["chat_unread_message_nums"].asInt(); };
    const Json toAnna{{"private_chat_uid", anna.uid}};
    const Json toBert{{"private_chat_uid", bert.uid}};
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    say(bert, kPrivate, "Are you there?", toAnna);
    say(bert, kPrivate, "Answer me", toAnna);
    say(anna, kPrivate, "Later", toBert);
    ASSERT_EQ(unread(anna), 2);
    ASSERT_EQ(unread(bert), 1);
    // Struck off, neither finds the other among his contacts, where a private chat opens: none of it waits any more.
    bert.ask("dcc", {{"target_id", anna.uid}});
    EXPECT_EQ(unread(anna), 0);
    EXPECT_EQ(unread(bert), 0);

    // A lord whom nobody plays writes to her and asks to be her contact; she refuses him, and his words go with him.
    advance(61 * 1000);
    for (int tick = 0; tick < 3 && anna.ask("gccpi")["received_invites"].empty(); ++tick) advance(41 * 1000);
    const Json received = anna.ask("gccpi")["received_invites"];
    ASSERT_EQ(received.size(), 1u) << received;
    ASSERT_GT(unread(anna), 0);
    anna.ask("ccire", {{"target_id", received.at(0)["uid"]}, {"operation", 1}});
    EXPECT_TRUE(anna.ask("gccpi")["received_invites"].empty());
    EXPECT_EQ(unread(anna), 0);
}

TEST_F(ChatTest, ALordWhomNobodyPlaysAndWhomThePlayerBlockedNoLongerWritesToHerNorAsksToBeHerContact) {
    std::map<std::string, size_t> blockedWith;  // a blocked lord and what he had written to her when she blocked him
    const auto written = [&](const std::string& lord) { return stateOf(anna)["chat"]["private"][lord].size(); };
    advance(61 * 1000);
    for (int tick = 0; tick < 40; ++tick) {
        advance(41 * 1000);
        for (const auto& [lord, count] : blockedWith) {
            EXPECT_EQ(written(lord), count) << "tick " << tick;
        }
        for (const std::string& lord : stateOf(anna)["chat"]["received"].keys()) {
            EXPECT_FALSE(blockedWith.contains(lord)) << "tick " << tick;
            anna.ask("ccire", {{"target_id", lord}, {"operation", 1}});
            anna.ask("ab", {{"black_uid", lord}});
            blockedWith[lord] = written(lord);
        }
    }
    EXPECT_FALSE(blockedWith.empty());
}

TEST_F(ChatTest, EveryChangeOfALordsContactsRoomsOrWaitingWordsRefillsHisContactsPanel) {
    Client& cara = logIn("cara");
    // The contacts panel of a lord's game, as the last list that it was told fills it, and a row of it.
    const auto row = [](Client& who, const char* list, const char* key, const Json& id) {
        const Json told = who.last("eocr");
        const Json* found = told[list].find(key, id);
        return found ? *found : Json();
    };
    const auto roomRow = [&](Client& who, const Json& id) { return row(who, "chat_room_list", "id", id); };
    const auto contactRow = [&](Client& who, const Client& contact) {
        return row(who, "chat_contacts_list", "target_id", contact.uid);
    };
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}})["room_id"];
    EXPECT_FALSE(roomRow(anna, room).isNull());
    for (Client* member : {&bert, &cara}) {
        member->ask("jcr", {{"room_name", "Council"}});
        EXPECT_FALSE(roomRow(*member, room).isNull()) << member->uid;
    }
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    EXPECT_FALSE(contactRow(bert, anna).isNull());
    EXPECT_FALSE(bert.last("eocr").has("tips_type"));
    EXPECT_EQ(anna.last("eocr")["tips_type"], 2);

    // What waits for her shows on her rows as it comes, a recalled word leaves the room's row, and what she reads goes.
    say(bert, kPrivate, "Psst", {{"private_chat_uid", anna.uid}});
    say(bert, kRoom, "Hear me", {{"chat_room_id", room}});
    const Json slip = say(bert, kRoom, "Forget that", {{"chat_room_id", room}})["chat_list"].at(0);
    EXPECT_EQ(contactRow(anna, bert)["unread_message_nums"], 1);
    EXPECT_EQ(roomRow(anna, room)["unread_message_nums"], 2);
    EXPECT_EQ(roomRow(anna, room)["last_message"].at(0)["message"], "Forget that");
    bert.ask("rcm", {{"chat_channel", kRoom}, {"chat_room_id", room}, {"chat_message_id", slip["id"]}});
    EXPECT_EQ(roomRow(anna, room)["last_message"].at(0)["message"], "Hear me");
    anna.ask("gcml", {{"chat_channel", kPrivate}, {"private_chat_uid", bert.uid}});
    EXPECT_EQ(contactRow(anna, bert)["unread_message_nums"], 0);
    anna.ask("gcml", {{"chat_channel", kRoom}, {"chat_room_id", room}});
    EXPECT_EQ(roomRow(anna, room)["unread_message_nums"], 0);
    // Blocked, his word leaves her room's row; lifted, it is back.
    anna.ask("ab", {{"black_uid", bert.uid}});
    EXPECT_TRUE(roomRow(anna, room)["last_message"].empty());
    anna.ask("db", {{"ids", Json::array({anna.ask("gb")["blacklist"].at(0)["id"]})}});
    EXPECT_EQ(roomRow(anna, room)["last_message"].at(0)["message"], "Hear me");

    // Leaving, being put out, striking off a contact and closing the room leave the rows of those who did or met it.
    cara.ask("lcr", {{"room_id", room}});
    EXPECT_TRUE(roomRow(cara, room).isNull());
    bert.ask("dcc", {{"target_id", anna.uid}});
    EXPECT_TRUE(contactRow(bert, anna).isNull());
    EXPECT_TRUE(contactRow(anna, bert).isNull());
    anna.ask("mcrmp", {{"room_id", room}, {"target_uid", bert.uid}, {"operation", 32903}, {"operation_params", 0}});
    EXPECT_TRUE(roomRow(bert, room).isNull());
    cara.ask("jcr", {{"room_name", "Council"}});
    anna.ask("dcr", {{"room_id", room}});
    EXPECT_TRUE(roomRow(cara, room).isNull());
    EXPECT_TRUE(roomRow(anna, room).isNull());
}

TEST_F(ChatTest, ALordAwayWhenARoomClosesOrPutsHimOutHearsItOnceAsHeComes) {
    Client& cara = logIn("cara");
    const Json council = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}})["room_id"];
    const Json market = anna.ask("ccro", {{"room_name", "Market"}, {"room_information", ""}})["room_id"];
    for (Client* member : {&bert, &cara}) {
        member->ask("jcr", {{"room_name", "Council"}});
        member->ask("jcr", {{"room_name", "Market"}});
    }
    game().receive(bert.connection, {{"event", "logout"}});
    anna.ask("mcrmp", {{"room_id", market}, {"target_uid", bert.uid}, {"operation", 32903}, {"operation_params", 0}});
    anna.ask("dcr", {{"room_id", council}});
    EXPECT_TRUE(bert.last("pcrmpn").isNull());
    EXPECT_EQ(cara.last("pcrmpn")["operation"], -1);
    const auto notices = [](const Client& who) {
        std::vector<std::pair<std::string, int64_t>> heard;
        for (const Json& frame : who.frames) {
            if (frame["cmd"] == "pcrmpn")
                heard.emplace_back(frame["params"]["room_name"].asString(), frame["params"]["operation"].asInt());
        }
        return heard;
    };
    // His game hears each notice as it would have, and lets go of a room that it kept as its own channel.
    Client& back = logIn("bert");
    EXPECT_EQ(notices(back), (std::vector<std::pair<std::string, int64_t>>{{"Market", 32903}, {"Council", -1}}));
    EXPECT_TRUE(back.ask("ocr")["chat_room_list"].empty());
    EXPECT_TRUE(notices(logIn("bert")).empty());
}

TEST_F(ChatTest, ABoardShowsEveryCommentThatItKeepsAndWhatWasWrittenSinceWhenItIsOpenedAgain) {
    Client& cara = logIn("cara");
    const auto write = [&](Client& writer, const std::string& text) {
        return writer.ask("wuc", {{"target_uid", bert.uid}, {"target_server_id", 1}, {"comment", text}});
    };
    const auto board = [&](int64_t lastCommentTime) {
        return anna.ask(
            "gucl",
            {{"target_uid", bert.uid}, {"target_server_id", 1}, {"last_comment_time", lastCommentTime}})["list"];
    };
    for (int i = 0; i < 30; ++i) {
        write(cara, "Comment " + std::to_string(i));
        advance(kSecondMs);
    }
    const Json first = board(0);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(first.at(0)["content"], "Comment 29");
    EXPECT_EQ(first.at(29)["content"], "Comment 0");
    // Opened again, her game asks from the oldest comment that it holds, its time cut to 32 bits as it sends every
    // time in milliseconds: she sees what was written since.
    write(cara, "Since");
    const Json again = board(2147483647);
    ASSERT_EQ(again.size(), 31u);
    EXPECT_EQ(again.at(0)["content"], "Since");
    // A time of the board asks for the comments before it.
    const Json older = board(first.at(10)["comment_time"].asInt());
    ASSERT_EQ(older.size(), 19u);
    EXPECT_EQ(older.at(0)["content"], "Comment 18");
}

TEST_F(ChatTest, InvitationsCrossedBetweenTwoLordsGoWithTheFirstTakenUpAndAContactIsInvitedNoMore) {
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccir", {{"target_id", anna.uid}});
    ASSERT_EQ(anna.ask("gccpi")["received_invites"].size(), 1u);
    const Json answered = bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    EXPECT_TRUE(answered["received_invites"].empty());
    EXPECT_TRUE(answered["sent_invites"].empty());
    const Json hers = anna.last("egccpi");
    EXPECT_TRUE(hers["sent_invites"].empty()) << hers;
    EXPECT_TRUE(hers["received_invites"].empty()) << hers;
    // Her game would say that an invitation went to one who is her contact: none goes.
    const size_t bertsFrames = bert.frames.size();
    EXPECT_EQ(anna.ask("ccir", {{"target_id", bert.uid}})["response_c"], 600022);
    EXPECT_EQ(bert.frames.size(), bertsFrames);
    EXPECT_TRUE(anna.ask("gccpi")["sent_invites"].empty());
}

// The speaker's own contacts panel keeps his room's row as a fresh list shows it: his word its last, and once he
// recalls it, the word before.
TEST_F(ChatTest, ASpeakersOwnRoomRowShowsHisLastWordAndLosesItWhenHeRecallsIt) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}})["room_id"];
    bert.ask("jcr", {{"room_name", "Council"}});
    const auto lastWord = [&](const Json& panel) {
        const Json* row = panel["chat_room_list"].find("id", room);
        return row && !(*row)["last_message"].empty() ? (*row)["last_message"].at(0)["message"] : Json();
    };
    say(anna, kRoom, "Welcome", {{"chat_room_id", room}, {"private_chat_uid", ""}});
    say(bert, kRoom, "Hear me", {{"chat_room_id", room}, {"private_chat_uid", ""}});
    const Json slip =
        say(bert, kRoom, "Forget that", {{"chat_room_id", room}, {"private_chat_uid", ""}})["chat_list"].at(0);
    EXPECT_EQ(lastWord(bert.last("eocr")), "Forget that");
    EXPECT_EQ(lastWord(bert.last("eocr")), lastWord(bert.ask("ocr")));
    bert.ask("rcm", {{"chat_channel", kRoom}, {"chat_room_id", room}, {"chat_message_id", slip["id"]}});
    EXPECT_EQ(lastWord(bert.last("eocr")), "Hear me");
    EXPECT_EQ(lastWord(anna.last("eocr")), "Hear me");
}

}  // namespace

// A lord's new name and his new alliance's tag reach every contacts panel that shows him, as his contact's row and as
// the last word of a room that he shares, while those panels are open.
TEST_F(ChatTest, ALordsNewNameAndTagReachThePanelsThatShowHim) {
    const Json room = anna.ask("ccro", {{"room_name", "Council"}, {"room_information", ""}})["room_id"];
    bert.ask("jcr", {{"room_name", "Council"}});
    anna.ask("ccir", {{"target_id", bert.uid}});
    bert.ask("ccire", {{"target_id", anna.uid}, {"operation", 0}});
    say(bert, kRoom, "Hear me", {{"chat_room_id", room}});
    const auto contactRow = [&] {
        const Json panel = anna.last("eocr");
        const Json* row = panel["chat_contacts_list"].find("target_id", bert.uid);
        return row ? *row : Json();
    };
    const auto lastWord = [&] {
        const Json panel = anna.last("eocr");
        const Json* row = panel["chat_room_list"].find("id", room);
        return row && !(*row)["last_message"].empty() ? (*row)["last_message"].at(0) : Json();
    };
    ASSERT_EQ(contactRow()["alliance_shortname"], "");

    const Json hall = bert.ask("ca", {{"alliance_name", "Granite Hall"}, {"alliance_shortname", "GRH"}});
    ASSERT_NE(hall["response_status"], status::kLogicError) << hall.dump();
    EXPECT_EQ(contactRow()["alliance_shortname"], "GRH");
    EXPECT_EQ(lastWord()["a_shortname"], "GRH");

    giveResource(bert, city::kDiamonds, 1000);
    ASSERT_EQ(bert.ask("mun", {{"nickname", "Bertram"}, {"use_item", false}})["nickname"], "Bertram");
    EXPECT_EQ(contactRow()["name"], "Bertram");
    EXPECT_EQ(lastWord()["nickname"], "Bertram");
}

}  // namespace test
