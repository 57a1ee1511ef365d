/*
 * Feeds chat records as JSON or value maps into the ChatDataManager singleton and checks what its
 * getters hand back afterwards: text, sender, translation and the contents of each channel. The
 * signed-in player is user 9 throughout, so a message with uid 9 counts as the player's own. The
 * contact tests leave the message store aside and build contacts, contact pages and search results
 * straight from maps. Several tests hold on to a returned pointer across a later update, because
 * they rely on records being changed in place.
 */
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Game/GameTest.h"

namespace {

using Channel = ChatDataManager::Channel;

struct ChatModelTest : test::GameTest {
    ChatModelTest() { GameUser::getInstance()->setId("9"); }

    // Stores the text as a world message and looks it up again under its own id, so the caller
    // holds the stored object and sees later updates through it. The id must be new: for an id
    // already stored the add is ignored and the earlier message comes back.
    std::shared_ptr<MessageData> read(const std::string& text) {
        chat->addWorldMessageData(json(text));
        return chat->getWorldMessageData(try_get_longlong_value(json(text), "id"));
    }

    ChatDataManager* chat = ChatDataManager::getInstance();
};

TEST_F(ChatModelTest, AMessageIsStoredOnceAndAnUpdateRereadsOnlyWhatIsStored) {
    chat->addWorldMessageData(json(R"({"id":"5","uid":"2","message":"first","a_is_open":1,"revoke_time":"7"})"));
    // The same id a second time is dropped whole, so neither the uid 3 nor the new text gets in.
    chat->addWorldMessageData(json(R"({"id":"5","uid":"3","message":"second"})"));
    const auto message = chat->getWorldMessageData(5);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getMessage(), "first");
    EXPECT_EQ(message->getRevokeTime(), 7);

    // An update never creates a message; id 6 was not stored and stays unknown.
    chat->updateWorldMessageData(json(R"({"id":"6","message":"unknown"})"));
    EXPECT_FALSE(chat->getWorldMessageData(6));
    // The update lands in the object that `message` already points to. The uid it leaves out
    // survives, but the revoke time falls from 7 to 0 and the alliance flag from 1 to 0, because
    // those two are read again even when the map lacks them.
    chat->updateWorldMessageData(json(R"({"id":"5","message":"edited","local_id":"203601"})"));
    EXPECT_EQ(message->getMessage(), "edited");
    EXPECT_EQ(message->getUID(), "2");
    EXPECT_EQ(message->getRevokeTime(), 0);
    EXPECT_EQ(message->getIsAllianceJoinOpen(), 0);
    // An update keeps the object and with it the class chosen when the message was added, even
    // though it brings the local_id that the title test uses for a KingdomTitleMessageData.
    EXPECT_FALSE(dynamic_cast<KingdomTitleMessageData*>(message.get()));

    // Of these five only the last alliance message is stored in the two lists checked below. The
    // world list refuses type 5 and a record without an id, the alliance list refuses a_id 77
    // while the player has no such alliance, and a message without an a_id is let through.
    chat->addWorldMessageData(json(R"({"id":"8","type":5})"));
    chat->addWorldMessageData(json(R"({"uid":"2"})"));
    chat->addAllianceMessageData(json(R"({"id":"9","a_id":"77"})"));
    chat->addAllianceMessageData(json(R"({"id":"10"})"));
    chat->addMessageData(static_cast<Channel>(7), json(R"({"id":"11"})"));
    EXPECT_EQ(chat->getWorldMessageDatas().size(), 1u);
    EXPECT_EQ(chat->getAllianceMessageDatas().size(), 1u);
    EXPECT_TRUE(chat->getAllianceMessageData(10));
}

TEST_F(ChatModelTest, TheAllianceChatTakesTheOwnAlliancesMessagesUntilThePlayerLeaves) {
    const auto alliances = AllianceDataManager::getInstance();
    // Sets the alliance id that the a_id of a message is matched against: 77 is taken, 78 is not.
    alliances->addMemberInfo({{"alliance_id", "77"}});
    chat->addAllianceMessageData(json(R"({"id":"9","a_id":"77"})"));
    chat->addAllianceMessageData(json(R"({"id":"10","a_id":"78"})"));
    EXPECT_TRUE(chat->getAllianceMessageData(9));
    EXPECT_FALSE(chat->getAllianceMessageData(10));
    alliances->onLeaveLeagueUpdated();
    EXPECT_TRUE(chat->getAllianceMessageDatas().empty());
}

TEST_F(ChatModelTest, AContactIsMadeFromAMemberOrAProfile) {
    // A member record names no server, so the contact made from it takes the player's own, 4.
    GameUser::getInstance()->setServerId(4);
    const auto alliance = makeRecord<AllianceData>(json(R"({"id":"77","name":"Wolves","short_name":"WLF"})"));
    const auto member = makeRecord<AllianceMember>(json(R"({"id":"2","head":3,"nickname":"Bo","kills":5,"power":6})"));
    const ContactData* contact = ContactData::getContactFromAllianceMember(*alliance, *member);
    EXPECT_EQ(contact->getOwnerId(), "2");
    EXPECT_EQ(contact->getOwnerServerId(), 4);
    EXPECT_EQ(contact->getOwnerHead(), 3);
    EXPECT_EQ(contact->getOwnerName(), "Bo");
    EXPECT_EQ(contact->getKills(), 5);
    EXPECT_EQ(contact->getPower(), 6);
    EXPECT_EQ(contact->getOwnerAllianceId(), "77");
    EXPECT_EQ(contact->getOwnerAllianceName(), "Wolves");
    EXPECT_EQ(contact->getOwnerAllianceShortName(), "WLF");

    auto lord = makeRecord<LordInfo>(json(R"({"target_id":"3","server_id":8,"head":1,"nickname":"Cy","aid":"",
        "power":9})"));
    // The contact's kills come from the lord's statistics part, which is filled separately from
    // the JSON.
    lord->statistics.setKills(12);
    // Each getter has a record of its own: the member's contact stays as it was.
    const ContactData* profile = ContactData::getContactFromLordInfo(*lord);
    EXPECT_EQ(contact->getOwnerName(), "Bo");
    EXPECT_EQ(profile->getOwnerId(), "3");
    // A lord record brings its own server, so 8 is used here and not the player's 4.
    EXPECT_EQ(profile->getOwnerServerId(), 8);
    EXPECT_EQ(profile->getOwnerName(), "Cy");
    EXPECT_EQ(profile->getOwnerAllianceId(), "");
    EXPECT_EQ(profile->getKills(), 12);
    EXPECT_EQ(profile->getPower(), 9);
    // The next call of a getter fills its record again.
    lord->setNickname("Di");
    // The address is the same, so whoever keeps such a pointer sees its contents change with the
    // next call. Copy the fields if they have to last.
    EXPECT_EQ(ContactData::getContactFromLordInfo(*lord), profile);
    EXPECT_EQ(profile->getOwnerName(), "Di");
}

TEST_F(ChatModelTest, ASystemTextIsComposedAndNamesTheKingdomOnlyBetweenItsMarks) {
    // Server 12 is to be shown as 512. Server 13 gets no such row here and comes out unchanged.
    BattleServerConfig::addBattleServerConfig({{"id", 12}, {"show_server_id", 512}});
    struct Case {
        const char* key;
        const char* arguments;
        const char* text;
    };
    // The shown number is used only for an argument between "K:" and a following "X:", so 12
    // becomes 512 in the first case but stays 12 when "X:" comes earlier or not at all. Text such
    // as "a b" passes through as it is. Arguments that are an object instead of a list, or an
    // empty key, give an empty text, and a placeholder without an argument is left blank. The
    // argument 901100 is itself replaced by a text, "System".
    const Case cases[] = {
        {"At K:{0} X:{1}", "[12,30]", "At K:512 X:30"},
        {"At X:{1} K:{0}", "[12,30]", "At X:30 K:12"},
        {"At K:{0} X:{1}", "[13,30]", "At K:13 X:30"},
        {"At K:{0}", "[12]", "At K:12"},
        {"At K:{0} X:", "[\"a b\"]", "At K:a b X:"},
        {"At {0}", "{\"0\":1}", ""},
        {"", "[1]", ""},
        {"203614", "[\"Anna\"]", "Anna has taken  from ."},
        {"203615", "[\"Anna\",\"the Keep\",\"901100\"]", "Anna has lost the Keep to System."},
        {"203616", "[\"Anna\",\"901100\"]", "Anna now holds System."},
        {"203616", "[]", " now holds ."},
    };
    // Each case needs an id of its own, since a second add under a stored id would be ignored and
    // the first case's text checked again.
    int64_t id = 100;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.key);
        const ValueMap map{{"id", std::to_string(++id)},
                           {"type", MessageData::kSystem},
                           {"local_id", entry.key},
                           {"local_params", entry.arguments}};
        chat->addWorldMessageData(map);
        const auto message = chat->getWorldMessageData(id);
        EXPECT_EQ(message->getMessage(), entry.text);
        // Sender name and real message do not depend on the composed text; they hold even for the
        // cases where it is empty.
        EXPECT_EQ(message->getNickname(), "System");
        EXPECT_EQ(message->getRealMessage(), "[System message]");
    }
}

TEST_F(ChatModelTest, AKingdomTitleIsNamedAndTranslationsShowForOthers) {
    // The second argument, 1, is turned into the title King, while the name is put in as given.
    const auto title = read(R"({"id":"1","uid":"2","type":3,"local_id":"203601","local_params":"[\"Anna\",1]"})");
    EXPECT_TRUE(dynamic_cast<KingdomTitleMessageData*>(title.get()));
    EXPECT_EQ(title->getMessage(), "Anna has been granted the title King.");

    const auto own = read(R"({"id":"2","uid":"9","message":"hi","translated_message":"salut"})");
    const auto other = read(R"({"id":"3","uid":"2","message":"hi","translated_message":"salut",
                                "chat_params":"{\"share\":4}","kingdom_titles":[1,2]})");
    // Both messages carry a translation, but the player's own is shown as it was written.
    EXPECT_EQ(own->getRealMessage(), "hi");
    EXPECT_EQ(other->getRealMessage(), "salut");
    EXPECT_EQ(try_get_int_value(other->getChatParams(), "share"), 4);
    EXPECT_EQ(other->getKingdomTitles(), (std::vector<int32_t>{1, 2}));
    // The string parses to a list, not to the map that chat_params has to be, so the earlier map
    // with share 4 stays.
    chat->updateWorldMessageData(json(R"({"id":"3","chat_params":"[1]"})"));
    EXPECT_EQ(try_get_int_value(other->getChatParams(), "share"), 4);
}

TEST_F(ChatModelTest, ANewLoginStartsWithoutAnyChannelAndBlockedSendersAreHidden) {
    // Every channel is fed, so the emptiness checked at the end cannot come from a channel nobody
    // wrote to.
    for (int32_t channel = 0; channel < ChatDataManager::kChannels; ++channel) {
        chat->addMessageData(static_cast<Channel>(channel), json(R"({"id":"1","uid":"2"})"));
        chat->addMessageData(static_cast<Channel>(channel), json(R"({"id":"2","uid":"3"})"));
    }
    chat->addPrivateMessageData(json(R"({"id":"3","uid":"4","type":2})"));
    // Blocking after the messages were stored is enough, as the filter runs when the list is read.
    // Of the three senders 2 is blocked and 4 sent a type 2 card, which leaves 3.
    GameUser::getInstance()->updateBlacklistDatas(json(R"({"blacklist":[{"id":1,"black_uid":"2"}]})"));
    const auto shown = chat->getFilteredMessage(chat->getPrivateMessageDatas());
    ASSERT_EQ(shown.size(), 1u) << "alliance cards are off without the feature";
    EXPECT_EQ(shown.begin()->second->getUID(), "3");

    // Resetting the user also empties the chat; the chat manager is not called for it.
    GameUser::getInstance()->resetAllData();
    for (int32_t channel = 0; channel < ChatDataManager::kChannels; ++channel) {
        EXPECT_TRUE(chat->getMessageDatas(static_cast<Channel>(channel)).empty()) << channel;
    }
}

TEST_F(ChatModelTest, ContactPagesNearTheCurrentOneAreKeptAndKillsKeepAllTheirDigits) {
    ContactPageData pages;
    const auto held = [&] {
        std::vector<int32_t> numbers;
        for (const auto& [page, contacts] : pages.getPages()) numbers.push_back(page);
        return numbers;
    };
    // The page fed last is the current one, and pages up to five away from it are kept. With 20
    // current, 15 stays and 14 goes; with 25 current, 20 stays and 15 and 19 go.
    for (int32_t page : {14, 15, 19, 20}) {
        pages.fromValueMap({{"type", 2}, {"page", page}, {"list", ValueVector{ValueMap{{"target_uid", "u"}}}}});
    }
    EXPECT_EQ(held(), (std::vector<int32_t>{15, 19, 20}));
    pages.fromValueMap(
        {{"type", 2}, {"page", 25}, {"per_page_limit", 10}, {"item_count", 251}, {"list", ValueVector{}}});
    EXPECT_EQ(held(), (std::vector<int32_t>{20, 25}));
    // The counters are those that a page scroll layer reads.
    const PageScrollDataSource& counters = pages;
    EXPECT_EQ(counters.getCurrentPage(), 25);
    EXPECT_EQ(counters.getPerPageCount(), 10);
    EXPECT_EQ(counters.getTotalCount(), 251);
    // The contact's own map had no type; it was handed the type 2 of its page.
    EXPECT_EQ(pages.getPage(20).at(0)->getType(), 2);
    // A map without a list takes away the contact that page 20 held, and asking for the page then
    // gives an empty list.
    pages.fromValueMap({{"page", 20}});
    EXPECT_FALSE(pages.hasPage(20));
    EXPECT_TRUE(pages.getPage(20).empty());

    const auto contact = makeRecord<ContactData>(json(R"({"kills":5000000000,"power":6000000000})"));
    // Five billion is beyond a 32-bit integer, whose largest value is 2,147,483,647, so the count
    // must stay 64 bits wide all the way.
    EXPECT_EQ(contact->getKills(), 5'000'000'000);

    struct Case {
        const char* result;
        bool canInvite;
        bool canBlock;
    };
    // An alliance or an earlier invitation rules out inviting, and an existing block rules out
    // blocking. The two answers do not affect each other.
    for (const Case& entry : {Case{R"({"alliance_id":"7"})", false, true}, Case{R"({"invited_id":5})", false, true},
                              Case{R"({"black_id":1})", true, false}, Case{"{}", true, true}}) {
        const auto found = makeRecord<UserSearchResult>(json(entry.result));
        EXPECT_EQ(found->canInvited(), entry.canInvite) << entry.result;
        EXPECT_EQ(found->canBlock(), entry.canBlock) << entry.result;
    }
}

}  // namespace
