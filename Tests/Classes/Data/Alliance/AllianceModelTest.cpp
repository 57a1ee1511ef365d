// The alliance's records, paged lists, membership and the data manager's stores.

#include <limits>

#include "Classes/Config/ConfigController.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"
#include "Classes/Data/Alliance/AllianceGuide.h"
#include "Classes/Data/Alliance/AllianceHelpData.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceMonsterData.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Alliance/AllianceReinforcePageData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

AllianceDataManager& store() { return *AllianceDataManager::getInstance(); }

/// The player "9", with a membership of that rank in alliance "a1" when the rank is above 0.
struct AllianceModelTest : test::GameTest {
    // Player id "9" is what makes records with uid "9" the player's own. The rank table lists who
    // may do what: 1602 from rank 3 up, 1603 and 1604 from rank 4 up, and 1615 for rank 1.
    AllianceModelTest() {
        GameUser::getInstance()->setId("9");
        ConfigController::getInstance()->loadDocument(
            "<table name='rank'><row id='1602' rank3='1' rank4='1' rank5='1'/>"
            "<row id='1603' rank4='1' rank5='1'/><row id='1604' rank4='1' rank5='1'/><row id='1615' rank1='1'/>"
            "</table>");
    }

    // May be called again within a test to change the rank, as the new membership takes the place
    // of the old. The contribution of 40 is what the purchase test spends.
    void joinWithRank(int32_t rank) {
        store().addMemberInfo({{"id", "9"}, {"alliance_id", "a1"}, {"privilege", rank}, {"contribution", 40}});
    }

    /// Members "1" to "5" of alliance "a1", each of the rank of its number, and the player "9" of rank 5.
    void addRankedMembers() {
        // Id and rank share a number, so member "4" has rank 4. The player's entry says rank 5,
        // but the tests set the rank they act with through joinWithRank.
        ValueVector list;
        for (int32_t rank = 1; rank <= 5; ++rank)
            list.push_back(ValueMap{{"id", std::to_string(rank)}, {"privilege", rank}});
        list.push_back(ValueMap{{"id", "9"}, {"privilege", 5}});
        store().addMembers("a1", list);
    }

    // Lists the page numbers in the order of the container, which the tests expect to be ascending
    // whatever order the replies came in.
    static std::vector<int32_t> pageNumbers(const auto& pages) {
        std::vector<int32_t> numbers;
        for (const auto& [number, page] : pages.getPages()) numbers.push_back(number);
        return numbers;
    }
};

TEST_F(AllianceModelTest, AnAllianceIsReadWholeAndMissingRankNamesTakeTheStandardName) {
    AllianceData alliance;
    // A new record starts with shape 1 and icon 1. These are start values, not defaults for
    // missing keys: after a reply without the shape, it reads 0.
    EXPECT_EQ(alliance.getFlagShape(), 1);
    EXPECT_EQ(alliance.getFlagIcon(), 1);
    alliance.fromValueMap(json(R"({"id":"a1","name":"North","short_name":"NTH","power":5000000000,"rank_3_name":"",
        "rank_5_name":"Chief","banner2":7,"is_open":1,"points":12})"));
    EXPECT_EQ(alliance.getShortName(), "NTH");
    EXPECT_EQ(alliance.getPower(), 5000000000);
    EXPECT_EQ(alliance.getFlagShape(), 0);
    EXPECT_EQ(alliance.getFlagColor(), 7);
    EXPECT_EQ(alliance.getLoyaltyPoints(), 12);
    // Rank 1 has no key in the reply and takes the standard name, while rank 3 has its key and
    // keeps what came with it. Numbers outside 1 to 5 get an empty name and no standard one.
    EXPECT_EQ(alliance.getRankName(1), "Rank 1");
    EXPECT_EQ(alliance.getRankName(3), "");
    EXPECT_EQ(alliance.getRankName(5), "Chief");
    EXPECT_EQ(alliance.getRankName(0), "");
    EXPECT_EQ(alliance.getRankName(6), "");
    // The record is not written back: even a filled alliance gives an empty map.
    EXPECT_TRUE(alliance.toValueMap().empty());

    // Reading into the same object again starts afresh. The power falls from 5000000000 to 0, and
    // "Chief" gives way to the standard name.
    alliance.fromValueMap(json(R"({"id":"a1","name":"North"})"));
    EXPECT_EQ(alliance.getShortName(), "");
    EXPECT_EQ(alliance.getPower(), 0);
    EXPECT_EQ(alliance.getRankName(5), "Rank 5");
}

TEST_F(AllianceModelTest, PagesStayWithinFivePagesOfTheLatestReply) {
    AllianceApplicantPageData pages;
    // Builds one reply for the given page. The counters stay the same, so just the page number and
    // the list vary between calls.
    const auto reply = [&](int32_t page, const std::string& list = R"([{"id":1},{"id":2}])") {
        pages.fromValueMap(json(R"({"per_page_limit":10,"item_count":30,"page":)" + std::to_string(page) +
                                R"(,"alliance_applicant":)" + list + "}"));
    };
    for (const int32_t page : {3, 4, 5}) reply(page);
    reply(9);
    // Page 3 is six away from 9 and goes; 4 is exactly five away and stays, as does 5.
    EXPECT_THAT(pageNumbers(pages), ElementsAre(4, 5, 9));
    reply(1);
    // The distance counts in both directions and from the latest reply: 9 is eight away from 1 and
    // goes, while 4 and 5 are three and four away and stay.
    EXPECT_THAT(pageNumbers(pages), ElementsAre(1, 4, 5));
    EXPECT_EQ(pages.getTotalCount(), 30);
    EXPECT_EQ(pages.getPerPageCount(), 10);
    EXPECT_EQ(pages.getCurrentPage(), 1);

    // A reply replaces its page whole; elements that are no maps are skipped.
    reply(4, R"([7,{"id":8,"nickname":"Ann","power":6000000000}])");
    // The 7 is no map and is skipped, and the two applicants the page held before are gone. The
    // assertion also guards the access to element 0 below.
    ASSERT_EQ(pages.getPage(4).size(), 1u);
    EXPECT_EQ(pages.getPage(4)[0]->getNickname(), "Ann");
    EXPECT_EQ(pages.getPage(4)[0]->getPower(), 6000000000);

    // Without the list key the page goes, and so do the counters that are missing.
    pages.fromValueMap(json(R"({"page":4,"item_count":30})"));
    EXPECT_FALSE(pages.hasPage(4));
    EXPECT_EQ(pages.getPerPageCount(), 0);
    EXPECT_TRUE(pages.getPage(7).empty());
    // Pages that are not held share one empty list, so the reference getPage returns does not
    // point to a temporary.
    EXPECT_EQ(&pages.getPage(7), &pages.getPage(8));
    EXPECT_TRUE(pages.toValueMap().empty());
}

TEST_F(AllianceModelTest, PageClassesReadTheirOwnListsAndExtras) {
    AllianceHelpPageData help;
    // Call 1 is the player's own, since its uid is "9", and call 2 already has 5 of 5 helps, so
    // neither can be helped.
    help.fromValueMap(json(R"({"page":7,"contribution":3,"contribution_count_down":9000000000,"list":[
        {"id":1,"uid":"9","help":0,"help_max":5},{"id":2,"uid":"4","help":5,"help_max":5}]})"));
    EXPECT_EQ(help.getContribution(), 3);
    EXPECT_EQ(help.getContributionCountdown(), 9000000000);
    // The player's own call and a full one take no help.
    EXPECT_FALSE(help.hasHelp());
    // Page 8 joins page 7, which is near enough to be kept. Its one call, by another player and
    // with 4 of 5 helps, is enough to turn the answer.
    help.fromValueMap(json(R"({"page":8,"list":[{"id":3,"uid":"4","help":4,"help_max":5}]})"));
    EXPECT_TRUE(help.hasHelp());

    AllianceMessagePageData messages;
    // The keyword is set by the caller and does not come with the reply, so reading a page must
    // leave it alone.
    messages.setKeyword("war");
    messages.fromValueMap(json(R"({"page":1,"alliance_message_list":[{"id":1,"uid":42,"updatetime":5000000000}]})"));
    EXPECT_EQ(messages.getKeyword(), "war");
    EXPECT_EQ(messages.getPage(1)[0]->getUserId(), 42);
    EXPECT_EQ(messages.getPage(1)[0]->getUpdateTime(), 5000000000);

    // The embassy's marches wait for their record; the page keeps the embassy's room from a start of 0.
    const AllianceReinforcePageData reinforcements;
    EXPECT_EQ(reinforcements.getReinforcementMax(), 0);
    EXPECT_TRUE(reinforcements.getPages().empty());

    AllianceCommentPageData comments;
    comments.fromValueMap(json(R"({"page":1,"list":[{"id":5,"content":"Hi"}]})"));
    comments.fromValueMap(json(R"({"page":2,"list":[{"id":6}]})"));
    // Comment 5 is on page 1 although page 2 was read last, so the search covers the held pages
    // and not just the current one. An unknown id gives an empty pointer.
    EXPECT_EQ(comments.getAllianceComment(5)->getMessage(), "Hi");
    EXPECT_FALSE(comments.getAllianceComment(7));
}

TEST_F(AllianceModelTest, ARemovalTakesTheFirstMatchAndKeepsTheCounts) {
    AllianceMyInvitationPageData invitations;
    // The entry mixes two records: letter_id belongs to the invitation, while id and name belong
    // to the alliance inside it.
    invitations.fromValueMap(json(R"({"page":2,"item_count":9,"list":[{"letter_id":7,"id":"a1","name":"North"}]})"));
    invitations.fromValueMap(json(R"({"page":3,"list":[{"letter_id":8,"id":"a1"}]})"));
    EXPECT_EQ(invitations.getPage(2)[0]->getLetterId(), 7);
    EXPECT_EQ(invitations.getPage(2)[0]->getAllianceData()->getName(), "North");
    // Both pages hold an invitation from "a1". The search ends at the first hit, on page 2, so the
    // one on page 3 stays.
    invitations.removeAlliance("a1");
    EXPECT_TRUE(invitations.getPage(2).empty());
    EXPECT_EQ(invitations.getPage(3).size(), 1u);
    // The 0 does not come from the removal. The reply for page 3 had no item_count, and that
    // already replaced the 9 of page 2.
    EXPECT_EQ(invitations.getTotalCount(), 0);

    AllianceInvitedPageData invited;
    invited.fromValueMap(json(R"({"page":1,"list":[{"id":1,"invited_uid":"5"},{"id":2}]})"));
    // The argument is the id of the invitation and not the invited player's uid, which is "5"
    // here.
    invited.removeInvitedData(1);
    ASSERT_EQ(invited.getPage(1).size(), 1u);
    EXPECT_EQ(invited.getPage(1)[0]->getId(), 2);
}

TEST_F(AllianceModelTest, OwnApplicationsAreRecordedByAllianceAndDroppedAtTheNextLogin) {
    store().getAllianceMyApplicationPageData()->fromValueMap(
        json(R"({"page":1,"list":[{"applicant_id":3,"id":"a1"},{"applicant_id":4,"id":"a2"}]})"));
    // The page already lists an application to "a1" with applicant_id 3, and the record ends up
    // with that id and not with the 99 passed in. The uid is filled in from the current player.
    store().addMyApplicant("a1", 99);
    EXPECT_EQ(store().getMyApplicants().at("a1").getId(), 3);
    EXPECT_EQ(store().getMyApplicants().at("a1").getUid(), "9");

    // One call clears both places: the table loses "a1", and the page keeps just the application
    // to "a2".
    store().removeAllianceMyApplication("a1");
    EXPECT_FALSE(store().getMyApplicants().contains("a1"));
    EXPECT_EQ(store().getAllianceMyApplicationPageData()->getPage(1).size(), 1u);

    // The whole list replaces the table; the first of an alliance stays.
    store().addMyApplicants(
        json(R"({"l":[{"id":5,"alliance_id":"a3"},{"id":6,"alliance_id":"a3"},7]})")["l"].asValueVector());
    // Ids 5 and 6 both name alliance "a3" and the 7 is no map, so a single record remains, under
    // the alliance's id.
    ASSERT_EQ(store().getMyApplicants().size(), 1u);
    EXPECT_EQ(store().getMyApplicants().at("a3").getId(), 5);

    // The store itself is not called here: resetting the user has to be enough to empty the table,
    // or the next player would see these applications.
    GameUser::getInstance()->resetAllData();
    EXPECT_TRUE(store().getMyApplicants().empty());
}

TEST_F(AllianceModelTest, RankAllowsTheActionsOfTheRankTable) {
    struct Case {
        int32_t rank;
        int32_t code;
        bool allowed;
    };
    // The codes 1602, 1604 and 1615 have a row and are allowed just to the ranks marked there, so
    // rank 3 gets 1602 but not 1604. Codes without a row, here 0 and 1618, are open to anyone,
    // even at rank 0.
    for (const Case& c : std::vector<Case>{{0, 1615, false},
                                           {1, 1615, true},
                                           {2, 1602, false},
                                           {3, 1602, true},
                                           {5, 1604, true},
                                           {3, 1604, false},
                                           {0, 0, true},
                                           {0, 1618, true}}) {
        joinWithRank(c.rank);
        EXPECT_EQ(store().getMemberInfo()->hasPrivilege(c.code), c.allowed) << c.rank << " " << c.code;
    }
    // The last case leaves the player at rank 0, so summoning the monster is allowed even without
    // a rank.
    EXPECT_TRUE(store().getMemberInfo()->hasPrivilege(AllianceAction::kSummonMonster));
    joinWithRank(4);
    EXPECT_FALSE(store().getMemberInfo()->isLeader());
    joinWithRank(5);
    EXPECT_TRUE(store().getMemberInfo()->isLeader());
}

TEST_F(AllianceModelTest, WhoMayKickRaiseAndLowerWhom) {
    struct Case {
        int32_t ownRank;
        std::string member;
        bool kick, raise, lower;
    };
    addRankedMembers();
    // A target must rank below the player. Raising must also leave it below: rank 5 can raise a 3
    // to 4 but not a 4 to 5, and rank 4 cannot raise a 3. Lowering needs a rank above 1. Rank 3
    // may not kick even a member of rank 1. The player and an unknown id get false throughout.
    for (const Case& c : std::vector<Case>{{5, "9", false, false, false},
                                           {5, "4", true, false, true},
                                           {5, "3", true, true, true},
                                           {5, "1", true, true, false},
                                           {4, "3", true, false, true},
                                           {4, "4", false, false, false},
                                           {3, "1", false, true, false},
                                           {5, "nobody", false, false, false}}) {
        joinWithRank(c.ownRank);
        EXPECT_EQ(store().isCanKickOutMember(c.member), c.kick) << c.ownRank << " " << c.member;
        EXPECT_EQ(store().isCanGreaterPrivilege(c.member), c.raise) << c.ownRank << " " << c.member;
        EXPECT_EQ(store().isCanFewerPrivilege(c.member), c.lower) << c.ownRank << " " << c.member;
    }
}

TEST_F(AllianceModelTest, MembershipCarriesTheContributionAndForgetsTheAllianceOnLeaving) {
    // Set before the members are read, because a member whose entry has no server_id takes the
    // player's servers, 3 and 4; member "2" brings its own 8.
    GameUser::getInstance()->setServerId(3);
    GameUser::getInstance()->setWorldServerId(4);
    store().addMemberInfo(json(R"({"alliance_id":"a1","privilege":2,"contribution":40,"jointime":3000000000})"));
    EXPECT_TRUE(store().wasJoinedAlliance());
    // Reading the membership also writes its contribution through to the user.
    EXPECT_EQ(GameUser::getInstance()->getContribution(), 40);
    // The join time is not handed back as the raw number from the reply.
    EXPECT_NE(store().getMemberInfo()->getAllianceJoinTime(), 3000000000);

    // Makes the two sources differ: while the player is a member, the membership's 40 counts;
    // after clear() the same getter falls back to the user's 7.
    GameUser::getInstance()->setContribution(7);
    EXPECT_EQ(store().getMemberInfo()->getContribution(), 40);
    store().getMemberInfo()->clear();
    EXPECT_FALSE(store().hasAlliance());
    EXPECT_EQ(store().getMemberInfo()->getContribution(), 7);
    EXPECT_EQ(store().getMyAlliancePrivilege(), 0);

    store().addMembers("a1", json(R"({"l":[{"id":"1","privilege":5},{"id":"2","server_id":8}]})")["l"].asValueVector());
    // Held to show that the next list refills the same table, so a holder of the table sees the
    // new members.
    const auto table = store().getMembers("a1");
    EXPECT_TRUE(store().getMember("a1", "1")->isAllianceLeader());
    EXPECT_EQ(store().getMember("a1", "1")->getServerId(), 3);
    EXPECT_EQ(store().getMember("a1", "1")->getWorldServerId(), 4);
    EXPECT_EQ(store().getMember("a1", "2")->getServerId(), 8);
    // The list replaces members "1" and "2". Id "3" comes twice and the first entry stays, so the
    // nickname "second" does not appear.
    store().addMembers("a1", json(R"({"l":[{"id":"3"},{"id":"3","nickname":"second"}]})")["l"].asValueVector());
    EXPECT_EQ(store().getMembers("a1"), table);
    EXPECT_THAT(*table, ElementsAre(Pair("3", testing::_)));
    EXPECT_EQ(store().getMember("a1", "3")->getNickname(), "");
    // Deleting from an alliance that was never loaded does nothing, and asking for its members
    // gives an empty table and not null.
    store().deleteMember("never", "3");
    EXPECT_TRUE(store().getMembers("never")->empty());

    // Leaving drops the membership and the pages; the member tables stay.
    joinWithRank(3);
    // Kept to compare with the object after leaving: the pages are replaced by new ones, not
    // emptied in place, so a screen must fetch them again.
    const auto help = store().getHelpPageData();
    // Leaving is announced by this notification alone; the store has to listen for it.
    notify("ui_quit_alliance_ok");
    EXPECT_FALSE(store().hasAlliance());
    EXPECT_NE(store().getHelpPageData(), help);
    EXPECT_EQ(store().getMembers("a1"), table);
}

TEST_F(AllianceModelTest, TheOwnAllianceIsCachedAndAStandInIsNobodys) {
    // With no alliance the lookup gives an empty record, which a write leaves everyone else's untouched.
    store().getAllianceData()->setLoyaltyPoints(500);
    // The lookup without an alliance gives a new record each time, so the 500 written above is
    // lost. It carries the start values of a new alliance, hence shape 1.
    EXPECT_EQ(store().getAllianceData()->getLoyaltyPoints(), 0);
    EXPECT_EQ(store().getAllianceData()->getFlagShape(), 1);
    // The points have no alliance to go to and are lost, but the inventory is stored: its entry 1
    // is still found further down, after joining.
    store().addInventories({{"points", 70}, {"inventory", ValueVector{ValueMap{{"id", 1}, {"item_id", 30}}}}});
    EXPECT_EQ(store().getAllianceData()->getLoyaltyPoints(), 0);
    EXPECT_EQ(store().getInventoryByItemId(30)->getItemNums(), 0);
    // The table of an unknown alliance is not stored either, so the entry put into it is gone at
    // the next lookup.
    store().getMembers("a9")->emplace("x", nullptr);
    EXPECT_TRUE(store().getMembers("a9")->empty());

    joinWithRank(1);
    // The membership above names "a1", which is how the lookup without an argument finds this
    // alliance.
    store().addAlianceData({{"id", "a1"}, {"name", "North"}});
    const auto own = store().getAllianceData();
    // The same id updates the cached record in place, so the pointer taken before reads "South".
    store().addAlianceData({{"id", "a1"}, {"name", "South"}});
    EXPECT_EQ(own->getName(), "South");
    EXPECT_EQ(store().getAllianceData("a1"), own);
    // Asked for by id, an unknown alliance gives an empty pointer, unlike the lookup without an
    // argument, which gives an empty record.
    EXPECT_FALSE(store().getAllianceData("x"));

    // Now the points reach the cached alliance. A reply without an inventory key leaves the stored
    // inventory as it is, while the empty list further down clears it.
    store().addInventories({{"points", 70}});
    EXPECT_EQ(own->getLoyaltyPoints(), 70);
    EXPECT_EQ(store().getInventory(1)->getItemId(), 30);
    store().addInventories({{"inventory", ValueVector{}}});
    EXPECT_TRUE(store().getInventories()->empty());

    // The cache outlives a re-login; the membership does not.
    store().resertAllData();
    EXPECT_FALSE(store().hasAlliance());
    // Still the same object and not one that was loaded again.
    EXPECT_EQ(store().getAllianceData("a1"), own);
}

TEST_F(AllianceModelTest, AGiftIsHeldOnceHoweverOftenTheListNamesIt) {
    // The helper json gives a map, so the array is wrapped under "l" and taken out again.
    const auto list = [](const std::string& text) {
        return test::GameTest::json(R"({"l":)" + text + "}")["l"].asValueVector();
    };
    store().addAllianceGiftDatas(list(R"([{"id":4,"status":0,"expire_time":1700000000},{"id":2,"status":0}])"));
    // Gift 4 is updated and gift 2 stays, so this list adds to the store and does not replace it.
    // The gift's content is itself JSON held in a string, with the item id as key and the count as
    // value.
    store().addAllianceGiftDatas(list(R"([{"id":4,"status":1,"gift_content":"{\"item\":{\"30021\":3}}"}])"));
    ASSERT_EQ(store().getAllianceGiftDatas().size(), 2u);
    const auto gift = store().getAllianceGiftData(4);
    EXPECT_EQ(gift->getStatus(), 1);
    // The record is read anew as a whole, so the expiry of the first reply is gone.
    EXPECT_EQ(gift->getExpireTime(), 0);
    EXPECT_EQ(gift->getItemId(), 30021);
    EXPECT_EQ(gift->getItemCount(), 3);
    std::vector<int32_t> ids;
    store().getGiftIds(ids);
    // The ids came in as 4, 2 and 4. This list keeps the first 4 and gives 4, 2; the other keeps
    // the last and gives 2, 4.
    EXPECT_THAT(ids, ElementsAre(4, 2));
    ids.clear();
    store().getRealGiftIds(ids);
    EXPECT_THAT(ids, ElementsAre(2, 4));

    // A pushed gift goes in front; one without a status is done with, as far as clean-up goes.
    store().addAllianceGiftData({{"id", 7}, {"expire_time", 1700000000}}, false);
    EXPECT_EQ(store().getAllianceGiftData(7)->getStatus(), AllianceGiftData::kNoStatus);
    // The expiry arrives in seconds and is kept in milliseconds, so 1700000000 becomes
    // 1700000000000.
    EXPECT_EQ(store().getAllianceGiftData(7)->getExpireTime(), 1700000000000);
    // Nothing goes with 9, although gifts 4 and 7 qualify. With 0 they do go: 4 has status 1 and 7
    // has none, while 2 has status 0 and stays. The id list must follow, or it would name gifts
    // that no longer exist.
    store().removeInvalidGiftData(9);
    EXPECT_EQ(store().getAllianceGiftDatas().size(), 3u);
    store().removeInvalidGiftData(0);
    EXPECT_THAT(store().getAllianceGiftDatas(), ElementsAre(Pair(2, testing::_)));
    ids.clear();
    store().getRealGiftIds(ids);
    EXPECT_THAT(ids, ElementsAre(2));

    // A time too far off to count in milliseconds is the farthest there is.
    store().addAllianceGiftData({{"id", 8}, {"expire_time", std::numeric_limits<int64_t>::max()}}, false);
    EXPECT_EQ(store().getAllianceGiftData(8)->getExpireTime(), std::numeric_limits<int64_t>::max());
}

TEST_F(AllianceModelTest, GiftIdListsKeepTheFirstOrTheLastOfEachId) {
    // Both id lists start empty, so the orders below come from this test's calls alone.
    store().removeAllGiftIds();
    for (const int32_t id : {4, 2, 4}) store().addGiftId(id, true);
    // True appends and false puts in front, so both lists now read 7, 4, 2, 4. Keeping the first
    // of each gives 7, 4, 2, and keeping the last gives 7, 2, 4.
    store().addGiftId(7, false);
    store().removeRepeatGiftId();
    store().removeRealRepeatGiftId();
    // Starts with a 1 to show that getGiftIds appends to the caller's vector; a caller that reuses
    // one has to clear it first.
    std::vector<int32_t> ids{1};
    store().getGiftIds(ids);
    EXPECT_THAT(ids, ElementsAre(1, 7, 4, 2));
    ids.clear();
    store().getRealGiftIds(ids);
    EXPECT_THAT(ids, ElementsAre(7, 2, 4));
}

TEST_F(AllianceModelTest, ClaimedGiftsSortByStateThenExpiryAndUnknownIdsLast) {
    store().removeAllGiftIds();
    store().setGiftsCount(9);
    // Id 50 never gets a gift record, so it has neither state nor expiry to sort by and must end
    // up last.
    for (const int32_t id : {50, 1, 2, 3}) store().addGiftId(id, true);
    store().addAllianceGiftData({{"id", 1}, {"status", 2}, {"expire_time", 5}}, true);
    store().addAllianceGiftData({{"id", 2}, {"status", 0}, {"expire_time", 9}}, true);
    store().addAllianceGiftData({{"id", 3}, {"status", 0}, {"expire_time", 1}}, true);
    // Repeats have to go before the check, since ElementsAre would count a second 1, 2 or 3 as an
    // extra element.
    store().removeRealRepeatGiftId();
    // Gift 1 goes from status 2 to 1. Gifts 3 and 2 have status 0 and come first, 3 ahead because
    // it expires at 1 and 2 at 9; then comes gift 1, although its expiry of 5 lies between them.
    store().updateAllianceGiftData({{"id", 1}, {"status", 1}, {"expire_time", 5}});
    std::vector<int32_t> ids;
    store().getRealGiftIds(ids);
    EXPECT_THAT(ids, ElementsAre(3, 2, 1, 50));
}

TEST_F(AllianceModelTest, SoulLogAndContributionsSortBySizeThenName) {
    // The larger soul comes first, so C leads with 7. A and B tie at 5, and the one with fewer
    // soul_times wins: B with 1 before A with 2.
    store().addAllianceMonsterSoulLog(json(R"({"list":[{"nickname":"A","soul":5,"soul_times":2},
        {"nickname":"B","soul":5,"soul_times":1},{"nickname":"C","soul":7,"soul_times":9}]})"));
    std::vector<std::string> names;
    for (const auto& line : store().allianceMonsterSoulLogs) names.push_back(line->getNickname());
    EXPECT_THAT(names, ElementsAre("C", "B", "A"));

    // The two entries with 50 are told apart by name, compared by character code, where capitals
    // come before small letters. "Bob" therefore precedes "bob", although it arrived second.
    store().addMemberContributions(json(R"({"l":[{"valid_add_contribution":50,"nickname":"bob"},
        {"valid_add_contribution":50,"nickname":"Bob"},{"valid_add_contribution":70,"nickname":"al"}]})")["l"]
                                       .asValueVector());
    names.clear();
    for (const auto& row : *store().getMemberContributions()) names.push_back(row->getNickname());
    EXPECT_THAT(names, ElementsAre("al", "Bob", "bob"));

    // Set by hand to show that reading the configuration, with or without a list, leaves the
    // chosen monster alone.
    store().monsterId = 3;
    // The list is sorted by order and not by id, so monster 2 with order 1 comes to the front.
    store().addAllianceMonsterConfig(json(R"({"soul":40,"monster_cfg_list":[{"id":1,"order":2},{"id":2,"order":1}]})"));
    EXPECT_EQ(store().allianceMonsterDatas.front()->getId(), 2);
    // A reply without the list empties it, and the maximum it does not name reads 0.
    store().addAllianceMonsterConfig(json(R"({"soul":40})"));
    EXPECT_EQ(store().getSoul(), 40);
    EXPECT_EQ(store().getSoulMax(), 0);
    EXPECT_TRUE(store().allianceMonsterDatas.empty());
    EXPECT_EQ(store().monsterId, 3);
}

TEST_F(AllianceModelTest, BuyingNeedsAnAllianceAndEnoughContribution) {
    // Without an alliance even a price of 0 is refused.
    EXPECT_FALSE(store().checkAllianceBuy(0, true));
    joinWithRank(1);
    // The contribution is 40, and a price of exactly that still passes.
    EXPECT_TRUE(store().checkAllianceBuy(40, false));
    EXPECT_FALSE(store().checkAllianceBuy(41, false));
}

TEST_F(AllianceModelTest, CommentsShowOthersTranslationsAndTheEmbassyKeepsNoStaleSoldiers) {
    AllianceComment comment;
    // The comment has a translation, but it is the player's own, so the original text is shown.
    // The same text from uid "4" is shown translated.
    comment.fromValueMap(json(R"({"uid":"9","translated_message":"Hola","short_name":"NTH"})"));
    EXPECT_TRUE(comment.isSelf());
    EXPECT_FALSE(comment.isTranslateShowing());
    EXPECT_EQ(comment.getAllianceShortName(), "NTH");
    comment.fromValueMap(json(R"({"uid":"4","translated_message":"Hola"})"));
    EXPECT_TRUE(comment.isTranslateShowing());
    comment.fromValueMap(json(R"({"uid":"4","translated_message":""})"));
    EXPECT_FALSE(comment.isTranslateShowing());

    // The soldiers come as a map from id to number, so the key "200101" is text and has to be
    // turned into the numeric id.
    store().addEmbassyData(json(R"({"reinforcement":5,"soldiers":{"200101":3}})"));
    EXPECT_EQ(store().getEmbassyData()->getSoldiers().size(), 1u);
    EXPECT_EQ(store().getEmbassyData()->getSoldiers()[0].id, 200101);
    // A reply that leaves out the soldiers and the reinforcement clears both; otherwise troops
    // that have gone home would still be listed.
    store().addEmbassyData(json(R"({"reinforcement_max":9})"));
    EXPECT_TRUE(store().getEmbassyData()->getSoldiers().empty());
    EXPECT_EQ(store().getEmbassyData()->getReinforcement(), 0);
}

TEST_F(AllianceModelTest, HelpContentIsReadFromItsJsonText) {
    AllianceHelpData help;
    // The content is JSON inside a JSON string. In the raw literal the backslashes reach the
    // parser, which turns the escaped quotes into the inner text. Type 4 reads as a list of pairs,
    // type 1 as one building with its level.
    help.fromValueMap(json(R"({"queue_type":4,"queue_content":"{\"1003\":20,\"1001\":5}"})"));
    EXPECT_EQ(help.getHospitalQueueContent().size(), 2u);
    help.fromValueMap(json(R"({"queue_type":1,"queue_content":"{\"building_id\":100400,\"building_lv\":3}"})"));
    EXPECT_EQ(help.getBuildingQueueContent(), std::pair(100400, 3));
    // This reply has no content, and the building read before stays, unlike the records above,
    // which reset what a reply leaves out.
    help.fromValueMap(json(R"({"queue_type":1})"));
    EXPECT_EQ(help.getBuildingQueueContent(), std::pair(100400, 3));
}

TEST_F(AllianceModelTest, TheFilterSendsTheLanguageItNames) {
    const auto filter = makeRecord<AllianceFilterData>({});
    EXPECT_EQ(filter->getLanuageFilter(), AllianceFilterData::kOwnLanguage);
    // The filter's number is turned into the code that is sent: 2 gives "en", while 1 has no code
    // and gives an empty text.
    EXPECT_EQ(AllianceFilterData::getAllianceLanguageFilterString(2), "en");
    EXPECT_EQ(AllianceFilterData::getAllianceLanguageFilterString(1), "");
    filter->setPreferenceFilter(3);
    // The filter survives being written to a map and read back; unlike the alliance and page
    // records, it does write its fields.
    EXPECT_EQ(makeRecord<AllianceFilterData>(filter->toValueMap())->getPreferenceFilter(), 3);

    // The player's choice is kept in the settings, and read once.
    LocalDataManager& local = *LocalDataManager::getInstance();
    const auto kept = local.getAllianceFilterData();
    EXPECT_EQ(kept->getLanuageFilter(), AllianceFilterData::kOwnLanguage);
    // The second call gives the same object, so a change made through one holder is seen by the
    // others.
    EXPECT_EQ(local.getAllianceFilterData(), kept);
    kept->setLanuageFilter(AllianceFilterData::kEnglish);
    local.setAllianceFilterData(kept);
    // Reads the stored map and not the cached object, so the check proves that the choice really
    // reached the settings, with English as 2.
    EXPECT_EQ(Value(local.getUserValueMap("alliance_filter_data_key"))["language"].asInt(), 2);
}

}  // namespace
