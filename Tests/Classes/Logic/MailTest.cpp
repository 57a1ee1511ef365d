// Mail's requests and replies: offline, frame by frame, and the real client against the real sandbox.

#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;
using test::receive;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Shorthands that fetch the singleton at each call, so no reference is kept from one test to the
// next.
MailManager& mails() { return *MailManager::getInstance(); }
MailDataManager& mailStore() { return *MailDataManager::getInstance(); }

struct MailRequestTest : test::GameTest {
    // Takes the one request that is waiting and returns its parameters. If none was sent the test
    // fails, but goes on with an empty map instead of indexing an empty list. Since the requests
    // are taken, a second call needs a new request.
    ValueMap sent() {
        auto requests = socket->takeSent();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? ValueMap() : requests[0].getParams();
    }
};

TEST_F(MailRequestTest, EachRequestCarriesItsParameters) {
    // The save page goes out as "saved" with the requests that delete a whole folder or thread, so
    // it is set to a known value first.
    LocalDataManager::getInstance()->setSavePage(1);
    // Captured by reference in the rows below, so it must live until expectSent() has run them.
    const std::vector<int32_t> ids{4, 5};
    // Each row holds a call, its command and its complete parameters. Several calls are
    // overloaded: a MailType is sent as "type", a plain number as "reply_id" and a list as "ids".
    // Thus doReadAllMail(MailType::kAlliance) sends type 3, and doReadAllMail(8) sends reply_id 8.
    // A contact search by keyword goes out with type 3.
    const std::vector<test::SentCase> cases = {
        {[] { mails().doGetLetterOverview(); }, "glo", {}},
        {[] { mails().doGetMailByType(MailType::kSystem, 9); }, "glbnt", {{"type", 4}, {"last_mail_id", 9}}},
        {[] { mails().doGetLetterGroup(MailType::kInbox, 3, 0); },
         "glg",
         {{"type", 1}, {"reply_id", 3}, {"last_mail_id", 0}}},
        {[&] { mails().doReadMail(ids); }, "lr", {{"ids", ids}}},
        {[] { mails().doReadAllMail(MailType::kAlliance); }, "lra", {{"type", 3}}},
        {[] { mails().doReadAllMail(8); }, "lra", {{"reply_id", 8}}},
        {[] { mails().doDeleteAllMail(MailType::kSaved); }, "lda", {{"type", 6}, {"saved", 1}}},
        {[] { mails().doDeleteAllMail(8); }, "lda", {{"reply_id", 8}, {"saved", 1}}},
        {[&] { mails().doSaveMail(ids); }, "la", {{"ids", ids}}},
        {[] { mails().doSaveMail(8); }, "la", {{"reply_id", 8}}},
        {[&] { mails().doCancelSaveMail(ids); }, "lu", {{"ids", ids}}},
        {[] { mails().doCancelSaveMail(8); }, "lu", {{"reply_id", 8}}},
        {[] { mails().doGetAttachmentReward(4); }, "lgar", {{"letter_id", 4}}},
        {[&] { mails().doGetAttachmentRewards(ids); }, "lgara", {{"ids", ids}}},
        {[] { mails().doGetAllAttachmentReward(MailType::kSystem); }, "lgara", {{"type", 4}}},
        {[] {
             // The map travels nested under "params" and is not merged with the other fields. The
             // letters below that are given an empty map still send the key.
             mails().doWritePersonalMail("Bert", "Hi", "Text", {{"a", 1}});
         },
         "wl",
         {{"target_nickname", "Bert"}, {"topic", "Hi"}, {"message", "Text"}, {"params", ValueMap{{"a", 1}}}}},
        {[] { mails().doWritePersonalMail(2, "77", "Hi", "Text"); },
         "wlbu",
         {{"server_id", 2}, {"user_id", "77"}, {"topic", "Hi"}, {"message", "Text"}}},
        {[] { mails().doReplyMail("Re", "Text", 3, 4, {}); },
         "lre",
         {{"topic", "Re"}, {"message", "Text"}, {"reply_id", 3}, {"original_mail_id", 4}, {"params", ValueMap()}}},
        {[] { mails().doAllianceMail("All", "Text", {}); },
         "wal",
         {{"topic", "All"}, {"message", "Text"}, {"params", ValueMap()}}},
        {[] { mails().doWriteKingMail(1, "Hear", "Text", {}); },
         "skl",
         {{"server_id", 1}, {"topic", "Hear"}, {"message", "Text"}, {"params", ValueMap()}}},
        {[] { mails().doGetUserMail("77", 4); }, "gld", {{"target", "77"}, {"letter_id", 4}}},
        {[] { mails().doGetBattleReportDetails(4, "77", 2); }, "gbd", {{"mail_id", 4}, {"page", 2}, {"target", "77"}}},
        {[] { mails().doShareBattleReport(2, "r1", "", 4); },
         "brs",
         {{"chat_channel", 2},
          {"chat_message", ""},
          {"chat_room_id", "r1"},
          {"private_chat_uid", ""},
          {"letter_id", 4}}},
        {[] { mails().doGetContactList(1, 0); }, "gcl", {{"type", 1}, {"page", 0}}},
        {[] { mails().doGetContactList("be", 1); }, "gcl", {{"keyword", "be"}, {"type", 3}, {"page", 1}}},
        {[] { mails().doSearchUserByNickName("be"); }, "subn", {{"nickname", "be"}}},
        {[] { mails().doSearchUserForInvitation("be"); }, "subn", {{"nickname", "be"}, {"type", 1}}},
    };
    expectSent(cases);
}

TEST_F(MailRequestTest, DeletingSkipsWhatIsNotHeldAndAttachmentsStillToCollect) {
    // Mail 1 has an attachment still to collect, mail 2 one already collected, and mail 3 has
    // none. The attachment is a string that itself contains JSON, hence the escaped quotes.
    receive("eglbnt", R"({"type":4,"list":[
        {"id":1,"reply_id":1,"attachment":"{\"rss\":{\"600001\":5}}","attached":0},
        {"id":2,"reply_id":2,"attachment":"{\"rss\":{\"600001\":5}}","attached":1},
        {"id":3,"reply_id":3,"attached":0}]})");
    LocalDataManager::getInstance()->setSavePage(0);
    // Of 1, 2, 3 and 99 only 2 and 3 remain: 1 still holds its attachment and 99 isn't in the
    // store.
    mails().doDeleteMail({1, 2, 3, 99});
    EXPECT_EQ(sent(), (ValueMap{{"ids", std::vector<int32_t>{2, 3}}, {"saved", 0}}));
    // When the filter leaves nothing, no request is sent at all, and the same goes for reading an
    // empty list.
    mails().doDeleteMail({1, 99});
    mails().doReadMail({});
    EXPECT_THAT(takeCommands(), IsEmpty());
}

TEST_F(MailRequestTest, ALetterGoesToTheOtherPartyOfAMail) {
    receive("ejzh",
            R"({"user":{"id":"9","sid":1},"general":{},"village":{},"resource":[],"queue":{"march_queue":[]}})");
    // Clears whatever the login sent, because sent() expects exactly one request.
    socket->takeSent();
    // The player is "9" on server 1 and wrote this mail, so the letter goes to its target, "7" on
    // server 2.
    const auto mine =
        makeRecord<MailData>(json(R"({"owner":"9","owner_sid":1,"ownername":"Me","target":"7","target_sid":2})"));
    mails().doWritePersonalMail(mine, "Hello");
    EXPECT_EQ(sent(), (ValueMap{{"server_id", 2}, {"user_id", "7"}, {"topic", "From: Me"}, {"message", "Hello"}}));
    // Here the player is the target, so the letter goes back to the owner and takes the server
    // from owner_sid. The topic is built from the owner's name in both cases, with "From: " for
    // the player's own mail and "To: " for the other's.
    const auto theirs = makeRecord<MailData>(json(R"({"owner":"7","owner_sid":2,"ownername":"Bert","target":"9"})"));
    mails().doWritePersonalMail(theirs, "Hello");
    EXPECT_EQ(sent(), (ValueMap{{"server_id", 2}, {"user_id", "7"}, {"topic", "To: Bert"}, {"message", "Hello"}}));
}

struct MailReplyTest : test::GameTest {
    // Runs anew for each test, as each gets its own fixture. It logs in as player "9" and drops
    // the login's requests and notifications.
    MailReplyTest() {
        receive("ejzh", R"({"user":{"id":"9"},"general":{},"village":{},"resource":[],"queue":{"march_queue":[]}})");
        socket->takeSent();
        posted.take();
    }
    // One number serves as id, reply_id and time, so each mail is a thread of its own and a higher
    // id is a newer mail. extra is pasted straight behind the last field and therefore has to
    // begin with a comma.
    static std::string mail(int32_t id, const std::string& extra = "") {
        return fmt::format(R"({{"id":{0},"reply_id":{0},"type":1,"subtype":1,"datatime":{0}{1}}})", id, extra);
    }
};

// The rows share one store and run in order, so a row may rely on what earlier ones brought, and
// the checks after the loop describe the sum of them all.
TEST_F(MailReplyTest, EachReplyPostsItsNotifications) {
    struct Case {
        std::string command;
        std::string frame;
        std::vector<std::string> posts;
    };
    // Some rows differ only in a detail that silences the reply: a "list" that is an object, a
    // missing "history_list", a false "flag", or a letter that isn't held. Marking mails 1 and 2
    // as read a second time posts nothing because nothing changes. The three mails pushed together
    // in "pll" post the same notifications as a single one.
    const Case cases[] = {
        {"eglo", R"({"inbox":3})", {"ui_get_letter_overview_ok"}},
        {"eglbnt", R"({"type":1,"list":[)" + mail(1) + "," + mail(2) + "]}", {"ui_mail_list_updated"}},
        {"eglbnt", R"({"type":1,"list":{}})", {}},
        {"eglg", R"({"type":1,"reply_id":1,"list":[]})", {}},
        {"eglg", R"({"type":1,"reply_id":1,"list":[],"history_list":[]})", {"ui_mail_list_updated"}},
        {"pl", R"({"letter_item":)" + mail(3) + "}", {"ui_new_mail_pushed", "ui_info_event"}},
        {"pll",
         R"({"letter_item_list":[)" + mail(4) + "," + mail(5) + "," + mail(6) + "]}",
         {"ui_new_mail_pushed", "ui_info_event"}},
        {"elr", R"({"ids":[1,2]})", {"ui_mail_update"}},
        {"elr", R"({"ids":[1,2]})", {}},
        {"ela", R"({"ids":[1]})", {"ui_mail_update"}},
        {"elu", R"({"ids":[1]})", {"ui_mail_update"}},
        {"eld", R"({"ids":[2]})", {"ui_mail_delete", "ui_info_event", "ui_sound_event"}},
        {"elra", "{}", {"ui_letter_read_all_ok"}},
        {"elda", "{}", {"ui_mail_delete", "ui_sound_event"}},
        {"elgar", R"({"letter_id":99})", {}},
        {"elgar",
         R"({"letter_id":1,"attachment":{}})",
         {"ui_mail_attachment_reward_update", "ui_info_event", "ui_sound_event"}},
        {"elgara", "{}", {"ui_letter_get_attachment_reward_all_ok", "ui_info_event"}},
        {"ewl", "{}", {"ui_mail_write", "ui_info_event", "ui_sound_event"}},
        {"ewlbu", "{}", {"ui_mail_write", "ui_info_event", "ui_sound_event"}},
        {"elre", "{}", {"ui_mail_reply", "ui_info_event", "ui_sound_event"}},
        {"ewal", R"({"flag":true})", {"ui_mail_alliance", "ui_info_event", "ui_sound_event"}},
        {"ewal", R"({"flag":false})", {}},
        {"egbd", R"({"mail_id":1,"page":0})", {"ui_get_battle_report_detail_list_ok"}},
        {"egcl", R"({"type":1})", {"ui_get_contact_list_ok"}},
        {"egcl", R"({"type":3})", {"ui_get_contact_list_ok", "ui_get_contact_search_list_ok"}},
        {"esubn", R"({"list":[]})", {"ui_search_user_by_nickname_ok"}},
        {"ebrs",
         R"({"chat_channel":5,"chat_list":[{"uid":"9"}]})",
         {"ui_message_updated", "ui_message_sent", "ui_info_event", "ui_sound_event"}},
        {"ebrs", R"({"chat_channel":0,"chat_list":[{"uid":"8"}]})", {"ui_message_updated", "ui_message_sent"}},
        {"ebrs",
         R"({"chat_channel":1,"chat_list":[{"id":3,"uid":"8","type":0}]})",
         {"ui_message_updated", "ui_message_sent"}},
        {"esubn", R"({"list":[{"user_id":"5"}]})", {"ui_search_user_by_nickname_ok"}},
        {"egld", mail(7), {}},
    };
    for (const Case& entry : cases) {
        // Names the row in every failure below, since all rows fail on the same line.
        SCOPED_TRACE(entry.command + " " + entry.frame);
        receive(entry.command, entry.frame);
        // Taking the list also empties it, so each row is compared with its own notifications
        // only.
        EXPECT_EQ(posted.take(), entry.posts);
    }
    // The count is 3, as the overview gave it, although the list holds five mails.
    EXPECT_EQ(mailStore().getMailCount(MailType::kInbox), 3);
    // Mails 1 to 6 arrived and 2 was deleted; the rest are listed newest first. The reply "elda"
    // came without a type and removed none of them.
    EXPECT_EQ(mailStore().getMailListData(MailType::kInbox)->getMailIds(), (std::vector<int32_t>{6, 5, 4, 3, 1}));
    EXPECT_EQ(mailStore().getMailData_(1)->getViewed(), 1);
    EXPECT_EQ(mailStore().getMailData_(1)->getAttached(), 1);
    // A letter fetched with "egld" is not put into the store.
    EXPECT_EQ(mailStore().getMailData_(7), nullptr);
    // A shared report joins the chat of its channel; the contacts and the search results are kept.
    EXPECT_NE(ChatDataManager::getInstance()->getMessageData(ChatDataManager::kAlliance, 3), nullptr);
    // None of the shared reports ends up among the world's messages.
    EXPECT_EQ(ChatDataManager::getInstance()->getWorldMessageDatas().size(), 0u);
    // The first search found nobody and the second found user 5. The assertion stops the test here
    // if the list is empty, before the next line indexes it.
    ASSERT_EQ(mailStore().getUserSearchResults().size(), 1u);
    EXPECT_EQ(mailStore().getUserSearchResults()[0]->getUserId(), "5");
    EXPECT_EQ(mailStore().getContactPageData(1)->getType(), 1);
    EXPECT_NE(mailStore().getContactPageData(1), mailStore().getContactPageData(2));
    EXPECT_EQ(mailStore().getContactPageData(2), mailStore().getContactPageData(4));  // one shared empty list
    // The shared empty list has no page 0, so a type that was never fetched can be told from one
    // that was.
    EXPECT_FALSE(mailStore().getContactPageData(2)->hasPage(0));
}

// Both mails answer thread 10. Mail 12 is by the player "9" and enters the history as well as the
// list of replies; mail 13 is by "8" and enters only the replies, ahead of 12 because it is newer.
TEST_F(MailReplyTest, OnlyTheWritersOwnMailJoinsItsThreadsHistory) {
    receive("pl", R"({"letter_item":{"id":12,"reply_id":10,"type":1,"owner":"9","datatime":5}})");
    receive("pl", R"({"letter_item":{"id":13,"reply_id":10,"type":1,"owner":"8","datatime":6}})");
    EXPECT_EQ(mailStore().getHistoryMailReplyListData(MailType::kInbox, 10)->getMailIds(), std::vector<int32_t>{12});
    EXPECT_EQ(mailStore().getMailReplyListData(MailType::kInbox, 10)->getMailIds(), (std::vector<int32_t>{13, 12}));
    // Two mails were pushed, and the parameters are those of the later one.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["data"]["id"].asInt(), 13);
}

TEST_F(MailReplyTest, ACollectedAttachmentReachesTheSavedCopy) {
    receive("eglbnt",
            R"({"type":4,"count":7,"list":[{"id":1,"reply_id":1,"type":4,"attachment":"{\"rss\":{\"600001\":5}}"}]})");
    // The total is the server's "count", not the number of mails received: 7 is given while the
    // page holds one. Loading a folder page by page depends on that difference.
    EXPECT_EQ(mailStore().getMailListData(MailType::kSystem)->totalCount, 7);
    // Puts the mail into the saved folder before its attachment is collected.
    mailStore().saveMail(mailStore().getMailData_(1));
    receive("elgar", R"({"letter_id":1,"attachment":{"rss":{"600001":5}}})");
    // Read through the saved folder, not the system one. The mail is marked as collected there too
    // and keeps its attachment for display.
    const auto saved = mailStore().getMailData(MailType::kSaved, 1, 0);
    EXPECT_EQ(saved->getAttached(), 1);
    EXPECT_FALSE(saved->getAttachment().empty());
}

TEST_F(MailReplyTest, AFailedLetterSaysSo) {
    // These three kinds of letter share one failure notification, while a report that could not be
    // shared has its own, checked after the loop.
    for (const char* command : {"ewl", "ewlbu", "elre"}) {
        test::receive(command, R"({"response_status":400,"response_c":1})");
        // Contains leaves room for other notifications that a failed reply may post beside this
        // one.
        EXPECT_THAT(posted.take(), Contains("ui_mail_fail")) << command;
    }
    test::receive("ebrs", R"({"response_status":400,"response_c":1})");
    EXPECT_THAT(posted.take(), Contains("ui_message_sent_error"));
}

// The requests, on the developed city: each leaves what the next needs.
int32_t firstMailOf(MailType type, int32_t subType = 0) {
    // Returns the id of the first listed mail in the folder, or of the first with the given
    // subtype; subType 0 accepts any. The result is 0 if the folder isn't in the store or has no
    // such mail, so callers need the folder loaded first.
    const auto list = mailStore().getMailListData(type);
    if (!list) return 0;
    for (const auto& mail : list->getMails()) {
        if (subType == 0 || mail->getSubType() == subType) return mail->getId();
    }
    return 0;
}

/// A neighbour whom nobody plays, and his name, as the last arrangement found him.
std::pair<std::string, std::string>& mailedNeighbour() {
    // Created on first use and shared by the request cases and the journey test. It is returned by
    // reference so that findANeighbour() can fill it.
    static std::pair<std::string, std::string> found;
    return found;
}

void findANeighbour(sandbox::Server& server) {
    // Needs at least one unplayed lord, since front() has no meaning on an empty list.
    const std::string uid = test::unplayedLords(server).front();
    // as(uid) switches to the neighbour's own record to read the nickname. Letters by name are
    // addressed with it, and the id serves to look into the neighbour's mail on the server.
    server.withPlayer([&](Context& c) { mailedNeighbour() = {uid, c.as(uid).player["user"]["nickname"].asString()}; });
}

/// The note that the player wrote to themself.
int32_t theNote() {
    // The inbox has to be in the store by the time this is called.
    for (const auto& mail : mailStore().getMailListData(MailType::kInbox)->getMails()) {
        // "Note" is the topic that the "wlbu" request below gives the player's letter to their own
        // id; the two must stay the same.
        if (mail->getTopic() == "Note") return mail->getId();
    }
    return 0;
}

// Mail ids are looked up inside the lambdas, when a request is sent, because they exist only after
// the folders have been fetched. That is why the three folders come first. Saving and cancelling
// name the same mail, the first battle report. The report that gets deleted is of subtype 52, so
// the one of subtype 12 is still there for the three requests after it. The letter to a neighbour
// has findANeighbour as its arrangement, and the note must be written before it can be answered.
const test::RequestCases kMailRequests({
    {"glo", [] { mails().doGetLetterOverview(); }},
    {"glbnt", [] { mails().doGetMailByType(MailType::kBattleReport, 0); }},
    {"glbnt", [] { mails().doGetMailByType(MailType::kSystem, 0); }},
    {"glbnt", [] { mails().doGetMailByType(MailType::kInbox, 0); }},
    {"glg", [] { mails().doGetLetterGroup(MailType::kInbox, firstMailOf(MailType::kInbox), 0); }},
    {"lr", [] { mails().doReadMail({firstMailOf(MailType::kSystem)}); }},
    {"lra", [] { mails().doReadAllMail(MailType::kBattleReport); }},
    {"la", [] { mails().doSaveMail(std::vector<int32_t>{firstMailOf(MailType::kBattleReport)}); }},
    {"lu", [] { mails().doCancelSaveMail(std::vector<int32_t>{firstMailOf(MailType::kBattleReport)}); }},
    // The kingdom's tax notice, and the realm's notices.
    {"lgar", [] { mails().doGetAttachmentReward(firstMailOf(MailType::kSystem, 27)); }},
    {"lgara", [] { mails().doGetAllAttachmentReward(MailType::kOfficial); }},
    {"ld", [] { mails().doDeleteMail({firstMailOf(MailType::kBattleReport, 52)}); }},
    {"lda", [] { mails().doDeleteAllMail(MailType::kGatherReport); }},
    {"gld", [] { mails().doGetUserMail("", firstMailOf(MailType::kBattleReport, 12)); }},
    {"gbd", [] { mails().doGetBattleReportDetails(firstMailOf(MailType::kBattleReport, 12), "", 0); }},
    {"brs", [] { mails().doShareBattleReport(0, "", "", firstMailOf(MailType::kBattleReport, 12)); }},
    {"wl", [] { mails().doWritePersonalMail(mailedNeighbour().second, "Hello", "Well met.", {}); }, findANeighbour},
    {"wlbu", [] { mails().doWritePersonalMail(1, GameUser::getInstance()->getId(), "Note", "To myself."); }},
    {"lre", [] { mails().doReplyMail("Re: Note", "Done.", 0, theNote(), {}); }},
    {"wal", [] { mails().doAllianceMail("All", "Hold the line.", {}); }},
    {"skl", [] { mails().doWriteKingMail(1, "Hear ye", "A feast.", {}); }, {}, "-"},
    {"gcl", [] { mails().doGetContactList(1, 0); }},
    {"gcl", [] { mails().doGetContactList("bert", 0); }},
    {"subn", [] { mails().doSearchUserByNickName("bert"); }},
    {"subn", [] { mails().doSearchUserForInvitation("bert"); }},
});

/// The mail of a lord with a past, a developed city's, which holds one of every kind, through the client's requests.
struct MailJourneyTest : test::EngineTest {
    // The recorder starts after the login, so the login's notifications are not in it.
    MailJourneyTest() {
        game.login();
        posted.start();
    }

    /// Page by page, as the list offers more.
    void loadFolder(MailType type) {
        // A last id of 0 asks for the first page. settle() has to run before the store is read, as
        // the reply arrives only then.
        mails().doGetMailByType(type, 0);
        game.settle();
        // The list is fetched once and its size is read again each round, so the pages must be
        // added to the same list object. It goes on until the size reaches the server's total,
        // which means every page has to bring further mails. A folder that isn't there ends the
        // loop at once.
        for (auto list = mailStore().getMailListData(type); list && list->size() < list->totalCount;) {
            // The last mail held marks where the next page begins.
            mails().doGetMailByType(type, list->getLastMailId());
            game.settle();
        }
    }
    // Asks the server's own record instead of the client's copy, so a reward shown only on the
    // client would not pass.
    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }

    // Declared before the recorder, so the game is built first and destroyed last.
    test::TestGame game{true};
    test::PostRecorder posted;
};

/// Opens the typed view of a mail and reads something of it.
std::string contentOf(const MailData::Ptr& mail) {
    // Each subtype with a typed view is opened through it; the others give their title. The caller
    // only needs some text that isn't empty, so the gathered amount is turned into digits, as 5400
    // into "5400".
    switch (mail->getSubType()) {
        case MailSubType::kBattle: return BattleReport::newInstance(mail)->getAttackerInfo().getHeroName();
        case MailSubType::kScout: return ScoutReport::newInstance(mail)->getLordInfo().name;
        case MailSubType::kAttackMonster: return AttackMonsterReport::newInstance(mail)->getHeroName();
        case MailSubType::kResourceGather: return std::to_string(ResGaterReport::newInstance(mail)->getResValue());
        case MailSubType::kInviteAlliance: return InviteAllianceMail::newInstance(mail)->getAllianceLeaderName();
        case 19: return SystemEventRewardMail::newInstance(mail)->getEventName();
        default: return mail->getTitle();
    }
}

TEST_F(MailJourneyTest, ReadEachKindClaimARewardDeleteOneAndWriteToANeighbour) {
    mails().doGetLetterOverview();
    game.settle();
    // The counts come with the overview, before any folder has been loaded.
    EXPECT_GT(mailStore().getMailCount(MailType::kBattleReport), 10);

    // Collects the subtypes over all the folders, a set so that repeated ones count once.
    std::set<int32_t> kinds;
    for (const MailType type : {MailType::kInbox, MailType::kBattleReport, MailType::kAlliance, MailType::kSystem,
                                MailType::kOfficial, MailType::kGatherReport, MailType::kMessage}) {
        loadFolder(type);
        const auto list = mailStore().getMailListData(type);
        // Stops the test here if the folder is missing, because the lines below dereference the
        // list.
        ASSERT_NE(list, nullptr);
        // Marks the complete folder as read in one request; the loop then checks the store after
        // the reply.
        mails().doReadMail(list->getMailIds());
        game.settle();
        for (const auto& mail : list->getMails()) {
            // Counted before threads are skipped, so the kind of a thread's row is included too.
            kinds.insert(mail->getSubType());
            // A thread's row stands for its messages, which are read apart.
            if (mail->isFolderShowing()) continue;
            EXPECT_EQ(mail->getViewed(), 1);
            EXPECT_FALSE(mail->isReply()) << mail->getId();
            EXPECT_NE(contentOf(mail), "") << mail->getSubType();
        }
    }
    EXPECT_EQ(kinds.size(), 52u);
    // Works only because the loop above has loaded the battle reports.
    const auto battle = mailStore().getMailData_(firstMailOf(MailType::kBattleReport, MailSubType::kBattle));
    EXPECT_EQ(contentOf(battle), "Edric");
    EXPECT_EQ(contentOf(mailStore().getMailData_(firstMailOf(MailType::kGatherReport))), "5400");

    // The battle's participants, page by page.
    mails().doGetBattleReportDetails(battle->getId(), "", 0);
    game.settle();
    const auto& pages = mailStore().getBattleReportDetailPageData();
    EXPECT_EQ(pages.getTotalCount(), 2);
    // Both participants fit on page 0, in agreement with the total of 2. The assertion guards the
    // index in the next line.
    ASSERT_EQ(pages.getPage(0).size(), 2u);
    EXPECT_EQ(pages.getPage(0)[0]->getTroops().size(), 2u);

    // The compensation notice's silver reaches the city.
    const int32_t reward = firstMailOf(MailType::kOfficial, 14);
    // Taken before the claim, since the check below compares with this amount plus 3000.
    const int64_t silver = serverAmount(sandbox::city::kGold);
    // The attachment is still to be collected, so the client leaves this mail out and it stays in
    // the store.
    mails().doDeleteMail({reward});
    game.settle();
    ASSERT_NE(mailStore().getMailData_(reward), nullptr);
    mails().doGetAttachmentReward(reward);
    game.settle();
    EXPECT_EQ(mailStore().getMailData_(reward)->getAttached(), 1);
    EXPECT_EQ(serverAmount(sandbox::city::kGold), silver + 3000);

    // Once collected it can go.
    mails().doDeleteMail({reward});
    game.settle();
    EXPECT_EQ(mailStore().getMailData_(reward), nullptr);
    // The mail is gone from the client's store already; loading the folder again shows that the
    // server has deleted it as well.
    loadFolder(MailType::kOfficial);
    EXPECT_EQ(mailStore().getMailListData(MailType::kOfficial)->getMailData(reward), nullptr);

    // A letter to a neighbour, who reads it and answers in the same thread.
    findANeighbour(game.server());
    const std::string bert = mailedNeighbour().first;
    const std::string bertName = mailedNeighbour().second;
    // Without a name the letter would have no addressee, so the test ends here.
    ASSERT_FALSE(bertName.empty());
    mails().doWritePersonalMail(bertName, "Well met", "Shall we trade?", {});
    game.settle();
    // Also empties the recorder, so the push looked for further down can only have come after this
    // point.
    EXPECT_THAT(posted.take(), Contains("ui_mail_write"));
    std::string received;
    int64_t letterId = 0;
    // Looks into the neighbour's own letters on the server and finds this one by subtype and
    // topic. c.uid is still the player, who must be its owner.
    game.server().withPlayer([&](Context& c) {
        for (const auto& [id, letter] : c.as(bert).player["mail"]["letters"].members()) {
            if (letter["subtype"].asInt() != MailSubType::kPersonal || letter["topic"].asString() != "Well met")
                continue;
            received = letter["message"].asString();
            letterId = letter["id"].asInt();
            EXPECT_EQ(letter["owner"].asString(), c.uid);
        }
    });
    EXPECT_EQ(received, "Shall we trade?");
    // The answer needs the letter's id, and 0 means that none was found.
    ASSERT_NE(letterId, 0);

    // The answer reaches the player at once.
    game.server().askAs(bert, "lre",
                        {{"original_mail_id", letterId}, {"topic", "Re: Well met"}, {"message", "Gladly."}});
    game.settle();
    EXPECT_THAT(posted.take(), Contains("ui_new_mail_pushed"));
    // The answer carries the first letter's id as its reply_id, so it is looked up by that. The
    // client keeps mail ids in 32 bits, hence the cast.
    const auto answer =
        mailStore().getMailListData(MailType::kInbox)->getMailDataByReplyId(static_cast<int32_t>(letterId));
    ASSERT_NE(answer, nullptr);
    // A personal mail is titled with the name of the one who wrote it, not with its topic.
    EXPECT_EQ(answer->getTitle(), bertName);
}

}  // namespace
