/*
 * Checks chat and the social features around it at two levels. ChatTest plays single replies into
 * the client and looks at the stored records and the posted events, where later steps build on
 * records that earlier replies left. ChatGameTest lets the client talk to the sandbox server:
 * after a request, settle has to run before the result is read.
 */
#include "Classes/Controller/GameEventController.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Chat/ChatValidators.h"
#include "Classes/Logic/User/UserManager.h"
#include "Sandbox/Context.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using test::receive;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

struct ChatTest : test::GameTest {
    ChatTest() {
        // The returned pointer is not used; the call is there to have the manager in place before
        // the first reply.
        UserManager::getInstance();
        // Messages count as the player's own by this id, so uid 9 in the replies below is the
        // player and uid 3 somebody else.
        GameUser::getInstance()->setId("9");
    }

    ChatDataManager* chat = ChatDataManager::getInstance();
    GameUser* user = GameUser::getInstance();
};

TEST_F(ChatTest, ASentMessageIsStoredAndEachOfThePlayersOwnIsAnnounced) {
    receive("escm",
            R"({"chat_channel":0,"chat_list":[{"id":"1","uid":"9"},{"id":"2","uid":"3"},{"id":"3","uid":"9"}]})");
    // The list as a whole is announced once. Messages 1 and 3 are the player's, so the share event
    // and the pair of info and sound events each come twice; message 2 adds none.
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_message_updated", "ui_message_sent", "ui_puzzle_game_share", "ui_puzzle_game_share",
                            "ui_info_event", "ui_sound_event", "ui_info_event", "ui_sound_event"));
    EXPECT_EQ(chat->getWorldMessageDatas().size(), 3u);
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_message_sent");

    // Fetched messages update the view but are not announced as sent.
    receive("egcml", R"({"chat_channel":5,"chat_list":[{"id":"4"}]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_message_updated"));
    // A reply without a message list, or a revocation without a channel, is dropped without an
    // event.
    receive("egcml", R"({"chat_channel":3})");
    receive("ercm", R"({"chat_list":[{"id":"1","revoke_time":"5"}]})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("ercm", R"({"chat_channel":0,"chat_list":[{"id":"1","revoke_time":"5"},{"id":"8"}]})");
    EXPECT_EQ(chat->getWorldMessageData(1)->getRevokeTime(), 5);
    // Revoking an unknown message does not create a record for it.
    EXPECT_FALSE(chat->getWorldMessageData(8));
    EXPECT_THAT(posted.take(), ElementsAre("ui_message_updated", "ui_message_sent"));

    receive("escm", R"({"response_status":400,"response_c":1})");
    EXPECT_THAT(posted.take(), Contains("ui_message_sent_error"));
    receive("eccro", R"({"response_status":400,"response_c":1})");
    EXPECT_THAT(posted.take(), Contains("ui_create_room_failed"));
}

TEST_F(ChatTest, ContactRepliesAnnounceOnlyTheirOwnTips) {
    struct Case {
        const char* command;
        const char* reply;
        std::vector<std::string> posts;
    };
    // The same tips_type means different things to different commands: 1 brings a tip for eocr but
    // none for egccpi, where 3 does. An empty egccl reply posts nothing, while an empty eccird
    // reply still announces the pending list.
    const Case cases[] = {
        {"eocr", R"({"tips_type":1})", {"ui_get_contact_room_list_ok", "ui_info_event"}},
        {"eocr", R"({"tips_type":3})", {"ui_get_contact_room_list_ok"}},
        {"egccpi", R"({"tips_type":1})", {"ui_contact_pending_list_ok"}},
        {"egccpi", R"({"tips_type":3})", {"ui_contact_pending_list_ok", "ui_info_event"}},
        {"egccl", "{}", {}},
        {"egccl", R"({"chat_contacts_list":[{"id":1,"uid":"3"}]})", {"ui_get_contacts_ok"}},
        {"eccird", "{}", {"ui_contact_pending_list_ok"}},
        {"edcc", "{}", {}},
    };
    for (const Case& entry : cases) {
        receive(entry.command, entry.reply);
        // Taking the events empties the recorder, so each row is judged alone; the streamed text
        // names the row that failed.
        EXPECT_EQ(posted.take(), entry.posts) << entry.command << " " << entry.reply;
    }
}

TEST_F(ChatTest, SocialRepliesKeepWhatTheyLackAndSyncCommentsByExactType) {
    receive("eab", R"({"blacklist":[{"id":1,"black_uid":"3"}]})");
    // A reply without a blacklist leaves the stored one as it was.
    receive("egb", "{}");
    EXPECT_TRUE(user->isInBlacklist("3"));
    EXPECT_THAT(posted.take(), ElementsAre("ui_add_blacklist", "ui_backlist_updated", "ui_backlist_updated"));

    // "ADD" is the type that is recognised, and its event is posted. No comments of player 3 are
    // loaded yet, and a sync does not start a list for him.
    receive("pucs", R"({"sync_type":"ADD","comment_id":1,"comment_uid":"3","comment_item":{"id":1}})");
    EXPECT_FALSE(user->getUserCommentList("3"));
    EXPECT_THAT(posted.take(), ElementsAre("ui_sync_add_user_comment_ok"));
    receive("egucl", R"({"target_uid":"3","list":[{"id":1,"comment_time":5},{"id":2,"comment_time":6}]})");
    receive("egucs", R"({"target_uid":"3","list":[{"id":1,"comment_time":5}]})");
    // Lower case "add" is not matched: the list stays at its two comments, and the events taken
    // below hold none for this sync.
    receive("pucs", R"({"sync_type":"add","comment_id":2,"comment_uid":"3","comment_item":{"id":3}})");
    EXPECT_EQ(user->getUserCommentList("3")->getSize(), 2);
    // Deleting takes comment 1 out of both the list and the session. The session held nothing else
    // and stays behind empty, not null.
    receive("educ", R"({"comment_id":1,"comment_uid":"3"})");
    EXPECT_FALSE(user->getUserComment("3", 1));
    EXPECT_TRUE(user->getUserCommentSession("3")->empty());
    // A successful write posts no event of its own; just a failed one is announced, as the next
    // reply shows.
    receive("ewuc", "{}");
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_user_comment_list_ok", "ui_get_user_comment_session_ok",
                                           "ui_delete_user_comment_ok"));
    receive("ewuc", R"({"response_status":400,"response_c":1})");
    EXPECT_THAT(posted.take(), Contains("ui_write_user_comment_fail"));

    // A reward alone does not show the button; the reply must also bring a url.
    receive("pra", R"({"diamond":50})");
    EXPECT_FALSE(user->isShowRatingButton());
    receive("pra", R"({"diamond":50,"url":"http://rate"})");
    EXPECT_TRUE(user->isShowRatingButton());
    EXPECT_EQ(user->getRatingDiamond(), 50);

    posted.take();
    receive("egbin", "{}");
    receive("egid", "{}");
    receive("esic", "{}");
    receive("esbc", R"({"nickname":"Bert"})");
    receive("egbpl", "{}");
    // Five replies lead to just these three events, so some of them pass silently.
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_recall_data", "ui_recall_add_code_ok", "ui_get_recall_reward_ok"));
}

TEST_F(ChatTest, AMessageMustHoldMoreThanBlanks) {
    struct Case {
        const char* text;
        const char* refusal;
    };
    // Empty text and text of nothing but blanks have separate refusals. Blanks around a letter are
    // accepted.
    for (const Case& entry :
         {Case{"", "can't be empty"}, Case{" \t ", "can't all be blank characters"}, Case{"  a  ", ""}}) {
        MessageValidator validator(entry.text);
        // An empty refusal in the table stands for a valid message: "  a  " must pass, while the
        // other two must fail.
        EXPECT_EQ(validator.validate(), *entry.refusal == '\0') << entry.text;
        EXPECT_EQ(validator.getText(), entry.refusal);
    }
}

struct ChatGameTest : test::EngineTest {
    test::TestGame game;
};

TEST_F(ChatGameTest, AWorldMessageIsShownAndAPrivateOneReachesTheOtherPlayer) {
    game.login();
    // The receiver has to be a lord that exists on the server, so one that nobody plays is picked
    // there.
    const std::string other = test::unplayedLords(game.server()).front();
    UserManager* manager = UserManager::getInstance();
    ChatDataManager* chat = ChatDataManager::getInstance();

    manager->doSendMessage(ChatDataManager::kWorld, "Hello, kingdom", "", "", R"({"share":1})");
    game.settle();
    // Stops the test here if nothing arrived, since the next line dereferences the first entry.
    ASSERT_EQ(chat->getWorldMessageDatas().size(), 1u);
    const auto sent = chat->getWorldMessageDatas().begin()->second;
    EXPECT_EQ(sent->getMessage(), "Hello, kingdom");
    EXPECT_TRUE(sent->isSelf());
    // The parameters go out as JSON text and come back readable by key.
    EXPECT_EQ(try_get_int_value(sent->getChatParams(), "share"), 1);

    manager->doSendMessage(ChatDataManager::kPrivate, "Just for you", "", other, "");
    game.settle();
    EXPECT_EQ(chat->getPrivateMessageDatas().size(), 1u);
    std::string received;
    game.server().withPlayer([&](sandbox::Context& c) {
        // Reads the receiver's own data on the server, where private messages are filed under the
        // other party's id; c.uid is the sender here.
        received = c.as(other).player["chat"]["private"][c.uid].at(0)["message"].asString();
    });
    EXPECT_EQ(received, "Just for you");

    // With the local copy gone, the message found below can only have come from the server.
    chat->clearPrivateMessageDatas();
    manager->doGetMessageList(ChatDataManager::kPrivate, "", other);
    game.settle();
    EXPECT_EQ(chat->getPrivateMessageDatas().begin()->second->getMessage(), "Just for you");
}

TEST_F(ChatGameTest, AChatRoomClosedWhileThePlayerWasAwayIsLetGoAsHeComesBack) {
    game.login();
    const std::string owner = test::unplayedLords(game.server()).front();
    // The owner's request goes straight to the server, past the client; the reply's room_id is
    // needed to store the room and to close it later.
    const sandbox::Json room = game.server().askAs(owner, "ccro", {{"room_name", "Hall"}, {"room_information", ""}});
    UserManager::getInstance()->doJoinChatRoom("Hall");
    game.settle();
    // The player keeps the room as his own channel, as the chooser stores it.
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomType(2);
    local->setUserDefinedRoomId(room["room_id"].asString());
    local->setUserDefinedRoomName("Hall");
    local->setUserDefinedRoomCreateUid(owner);

    game.restart();
    // The room is closed between the restart and the next login, so the client has to find out as
    // it logs in.
    game.server().askAs(owner, "dcr", {{"room_id", room["room_id"]}});
    // Called for its effect alone, ahead of the login whose outcome is checked.
    GameEventController::getInstance();
    game.login();
    // Fetched anew, so that the pointer from before the restart is not used again.
    local = LocalDataManager::getInstance();
    // Type 0 with an empty id and name means that no own room is kept.
    EXPECT_EQ(local->getUserDefinedRoomType(), 0);
    EXPECT_EQ(local->getUserDefinedRoomId(), "");
    EXPECT_EQ(local->getUserDefinedRoomName(), "");
}

}  // namespace
