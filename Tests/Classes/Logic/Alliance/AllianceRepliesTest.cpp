// The alliance's replies and pushes, frame by frame: what they store and what they post.

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Alliance/AllianceReinforceData.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

AllianceDataManager& allianceData() { return *AllianceDataManager::getInstance(); }

// A complete JSON object that tests splice into larger frames. Its leader is the player, and its
// member count of 3 matches the three entries of kMembers, so a test that changes one must keep
// the other in step.
constexpr char kOwn[] = R"({"id":"7","name":"Iron Wardens","short_name":"IRW","leader":"1","member":3})";
// The starting ranks for the rank test: player 1 holds 5, member 2 holds 1 and member 3 holds 2.
constexpr char kMembers[] =
    R"({"alliance_id":"7","alliance_member_list":[{"id":"1","privilege":5},{"id":"2","privilege":1},{"id":"3","privilege":2}]})";

struct AllianceReplyTest : test::GameTest {
    // Makes the player user 1, the id that the frames use for the player's own member entry.
    AllianceReplyTest() { GameUser::getInstance()->setId("1"); }

    /// The player leads alliance 7, whose members are loaded.
    void joinOwn() {
        // The left operand has to be a std::string, because two character arrays cannot be joined
        // with +. The brace opened in this literal is closed at the end of the last one.
        receive("eja", std::string(R"({"alliance_info":)") + kOwn +
                           R"(,"alliance_member_info":{"id":"1","alliance_id":"7","privilege":5}})");
        receive("egaml", kMembers);
        // Drops the notifications of both setup replies, so that a test that calls this starts
        // with an empty record.
        posted.take();
    }
};

// The rows run in one game without a reset, so a row can see what earlier rows stored. No row puts
// the player into an alliance, and the egra row depends on that: once the player belongs to one,
// the same reply posts nothing.
TEST_F(AllianceReplyTest, EachReplyPostsItsNotifications) {
    struct Case {
        std::string command;
        std::string frame;
        // The exact names in the order they are posted; an empty list means that the reply must
        // stay silent.
        std::vector<std::string> posts;
    };
    // Many pairs of rows show what a handler needs before it speaks. For eakm a missing flag is
    // silent, while an explicit false still posts, so absent and false are different cases. For
    // egawl an object in place of the list is silent, while an empty list posts. For paw the
    // operation decides: ADD without war_data and the unknown MOVE are silent, whereas DEL and
    // UPDATE post even for war 4, which is not held.
    const Case cases[] = {
        {"eja", "{}", {"ui_join_alliance_ok", "ui_world_after_cross_server_move_city"}},
        {"eaja", "{}", {note::kUiApplyJoinAllianceOk}},
        {"eca", "{}", {"ui_alliance_create_succeeded"}},
        {"eca", R"({"alliance_info":{"id":"9"}})", {"ui_alliance_create_succeeded", "ui_info_event", "ui_sound_event"}},
        {"ecan", "{}", {}},
        {"ecan", R"({"legal":false})", {"ui_check_alliance_name_ok"}},
        {"ecasn", R"({"legal":true})", {"ui_check_alliance_short_name_ok"}},
        {"ecaja", R"({"alliance_id":"3"})", {"ui_cancel_apply_join_alliance_ok"}},
        {"egaabs", "{}", {"ui_get_alliance_applicannt_by_self"}},
        {"eqa", "{}", {}},
        {"ead", "{}", {}},
        {"ead", R"({"flag":true})", {"ui_dismiss_alliance_ok"}},
        {"eiam", "{}", {"ui_invite_alliance_member_ok"}},
        {"erai", "{}", {"ui_refuse_alliance_invite"}},
        {"edai", "{}", {"ui_delete_alliance_invite_ok"}},
        {"egail", "{}", {"ui_get_alliance_invited_list_ok"}},
        {"egalbbi", "{}", {"ui_get_alliance_applicant_by_be_invitation"}},
        {"egiba", "{}", {}},
        {"egiba", R"({"alliance":{}})", {"ui_get_alliance_invitation"}},
        {"egpipl", "{}", {}},
        {"egpipl", R"({"list":[]})", {"ui_possible_invite_players_list_updated"}},
        {"egai", R"({"annual_alliance_rank":[]})", {}},
        {"egai", R"({"alliance":{"id":"4"}})", {note::kUiGetAllianceInfoOk}},
        {"pai", R"({"alliance_member_info":{"id":"1"}})", {"ui_alliance_member_info_updated"}},
        {"pai", R"({"alliance_info":{"id":"4"}})", {"ui_alliance_info_updated"}},
        {"egal", R"({"keywords":""})", {"ui_first_get_alliance_list_ok", "ui_get_alliance_list_ok"}},
        {"egal", R"({"keywords":"iron"})", {"ui_get_alliance_search_list_ok"}},
        {"egra", R"({"alliance":{"id":"4"}})", {"ui_get_recommend_alliance", "ui_get_recommend_alliance_once"}},
        {"egral", "{}", {"ui_get_recommend_alliance_list"}},
        {"egralbf", "{}", {"ui_get_recommend_alliance_list"}},
        {"egaml", "{}", {"ui_get_alliance_member_list_ok"}},
        {"esaos", R"({"online_status":1})", {}},
        {"egaal", "{}", {"ui_get_alliance_applicant_list_ok"}},
        {"emaa", "{}", {"ui_manage_alliance_applicant_list_ok"}},
        {"emamp", R"({"target_id":"2"})", {}},
        {"emamp", R"({"target_id":"2","privilege":3})", {note::kUiModifyAllianceMemberPrivilegeOk}},
        {"eatl", "{}", {}},
        {"eakm", R"({"target_id":"2"})", {}},
        {"eakm", R"({"target_id":"2","flag":false})", {note::kUiAllianceKickMemberOk}},
        {"eas", "{}", {}},
        {"eas", R"({"flag":true})", {"ui_change_alliance_setting_ok"}},
        {"egan", "{}", {"ui_get_alliance_news"}},
        {"egas", R"({"alliance_id":"7"})", {"ui_get_alliance_statistics_ok"}},
        {"egablba", "{}", {"UI_GET_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK"}},
        {"egablbu", "{}", {"UI_GET_ALLIANCE_BLACK_LIST_BY_USER_OK"}},
        {"erablba", "{}", {"UI_REMOVE_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK"}},
        {"erablbu", "{}", {"UI_REMOVE_ALLIANCE_BLACK_LIST_BY_USER_OK"}},
        {"eaablba", "{}", {"UI_ADD_ALLIANCE_BLACK_LIST_BY_ALLIANCE_OK"}},
        {"eaablbu", "{}", {"UI_ADD_ALLIANCE_BLACK_LIST_BY_USER_OK"}},
        {"egacl", R"({"block_status":true})", {}},
        {"egacl", R"({"list":[]})", {"ui_get_alliance_comment_list_ok"}},
        {"ewac", "{}", {}},
        {"ewac",
         R"({"list":[]})",
         {"ui_get_alliance_comment_list_ok", "ui_write_alliance_comment_ok", "ui_info_event", "ui_sound_event"}},
        {"epuai", "{}", {}},
        {"epuai", R"({"inventory":[]})", {"ui_alliance_shop_inventory_updated", "ui_purchase_alliance_item_ok"}},
        {"ealsi", R"({"inventory":[]})", {"ui_alliance_shop_inventory_updated", "ui_add_alliance_shop_inventory_ok"}},
        {"egasi", R"({"inventory":[]})", {"ui_alliance_shop_inventory_updated"}},
        {"egasph", R"({"history":[]})", {"ui_get_alliance_shop_purchase_history_ok"}},
        {"egamps", R"({"points_summary":[]})", {"ui_get_alliance_member_points_summary_ok"}},
        {"egfail", R"({"favorite_item_list":[]})", {"ui_favorite_alliance_item_list_updated"}},
        {"esfai",
         R"({"favorite_item_list":[]})",
         {"ui_favorite_alliance_item_list_updated", "ui_subscribe_alliance_item_ok"}},
        {"eufai",
         R"({"favorite_item_list":[]})",
         {"ui_favorite_alliance_item_list_updated", "ui_unsubscribe_alliance_item_ok"}},
        {"erch", R"({"status":1})", {}},
        {"egawl", R"({"alliance_war_list":{}})", {}},
        {"egawl", R"({"alliance_war_list":[]})", {"ui_get_alliance_war_ok"}},
        {"egawd", "{}", {"ui_get_alliance_war_detail_ok"}},
        {"eswlu", "{}", {}},
        {"eswlu", R"({"success":true})", {"ui_subcribe_war_list_ui_ok"}},
        {"eswdu", R"({"success":true})", {"ui_subcribe_war_list_ui_ok"}},
        {"eeatml", "{}", {"ui_alliance_team_attack_unlock_ok"}},
        {"paw", R"({"operation":"ADD","war_id":4})", {}},
        {"paw", R"({"operation":"DEL","war_id":4})", {"ui_allliane_war_data_deleted"}},
        {"paw", R"({"operation":"UPDATE","war_id":4,"war_data":{"id":4}})", {"ui_alliance_war_data_updated"}},
        {"paw", R"({"operation":"MOVE","war_id":4,"war_data":{"id":4}})", {}},
        {"eoe", "{}", {"ui_get_alliance_reinforce_list_ok"}},
        {"ertbe", "{}", {"ui_repatriate_alliance_reinforce_ok"}},
        {"egahl", "{}", {}},
        {"egahl", R"({"list":[]})", {"ui_get_alliance_help_list_ok"}},
        {"ecah", R"({"flag":true})", {"ui_call_alliance_help_ok"}},
        {"edah",
         R"({"list":[]})",
         {"ui_get_alliance_help_list_ok", "ui_do_alliance_help_ok", "ui_info_event", "ui_sound_event"}},
        {"egagiftl", "{}", {}},
        {"egagiftl", R"({"list":[],"alliance_gift_level":3})", {"ui_get_alliance_gift_list_ok"}},
        {"eagr", "{}", {}},
        {"ecag", R"({"list":[]})", {"ui_cleanup_alliance_gift_ok"}},
        {"pagi", R"({"id":5})", {"ui_get_alliance_gift_list_ok"}},
        {"ewag", "{}", {"ui_write_alliance_guide_ok", "ui_get_alliance_guide_list_ok"}},
        {"egagl", "{}", {"ui_get_alliance_guide_list_ok"}},
        {"emag", "{}", {"ui_manage_alliance_guide_ok"}},
        {"egamel", "{}", {"ui_first_get_alliance_message_list_ok", "ui_get_alliance_message_list_ok"}},
        {"egami", R"({"monster":{"id":2,"health":90}})", {"ui_alliance_monster_info_updated"}},
        {"egamsl", "{}", {}},
        {"egamsl", R"({"list":[]})", {"ui_alliance_monster_soul_log_updated"}},
        {"egammh", "{}", {"ui_alliance_monster_call_history_list"}},
        {"eatd", "{}", {}},
        {"eatr", "{}", {}},
    };
    for (const Case& entry : cases) {
        // Several commands occur in more than one row, so a failure has to show the frame as well
        // to tell which row it was. The trace ends with the loop body and does not leak into the
        // next row.
        SCOPED_TRACE(entry.command + " " + entry.frame);
        receive(entry.command, entry.frame);
        EXPECT_EQ(posted.take(), entry.posts);
    }
}

TEST_F(AllianceReplyTest, GiftsAndTheMonsterKeepTheirCounters) {
    receive("egagiftl", R"({"list":[{"id":4}],"alliance_gift_level":3,"alliance_gift_exp":900,"item_count":1})");
    EXPECT_EQ(allianceData().getGiftLevel(), 3);
    EXPECT_EQ(allianceData().getGiftExp(), 900);
    // The pushed gift is added to the listed one, so the count goes from 1 to 2 without a new
    // list.
    receive("pagi", R"({"id":5})");
    EXPECT_EQ(allianceData().getGiftsCount(), 2);
    EXPECT_NE(allianceData().getAllianceGiftData(5), nullptr);

    receive("egami", R"({"monster":{"id":2,"health":90,"x":4},"soul":7})");
    EXPECT_EQ(allianceData().monsterHealth, 90);
    EXPECT_EQ(allianceData().getSoul(), 7);
    // A reply without a monster updates only the soul count, from 7 to 8; the monster with id 2
    // must remain.
    receive("egami", R"({"soul":8})");
    EXPECT_EQ(allianceData().monsterId, 2);
    EXPECT_EQ(allianceData().getSoul(), 8);
}

TEST_F(AllianceReplyTest, TheLetterReplyIsTheMailsAndAnExplicitFalseIsNoSuccess) {
    receive("ewal", R"({"flag":true})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_mail_alliance", "ui_info_event", "ui_sound_event"));
    // The information event is shared by many features, so its name parameter is what shows that
    // this one concerns the written mail.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_mail_write");
    // With flag false the reply posts nothing at all, neither the mail notification nor the event
    // and sound of a success.
    receive("ewal", R"({"flag":false})");
    EXPECT_THAT(posted.take(), IsEmpty());
}

TEST_F(AllianceReplyTest, JoiningStoresTheMembershipAndLeavingForgetsIt) {
    // The invitation letter must be in the mail store before the reply arrives. The reply names it
    // in from_invited_letter_id, and joining removes it.
    MailDataManager::getInstance()->addMailDataAndSort(json(R"({"id":12,"type":3})"));
    receive("eja", std::string(R"({"from_invited_letter_id":12,"alliance_info":)") + kOwn +
                       R"(,"alliance_member_info":{"id":"1","alliance_id":"7","privilege":1}})");
    EXPECT_TRUE(allianceData().hasAlliance());
    EXPECT_EQ(allianceData().getAllianceData()->getName(), "Iron Wardens");
    EXPECT_EQ(MailDataManager::getInstance()->getMailData_(12), nullptr);

    // A refused departure keeps the player in the alliance.
    receive("eqa", R"({"flag":false})");
    // This take comes after the refusal, yet it holds only the two notifications of the join,
    // which shows that the refusal posted nothing.
    EXPECT_THAT(posted.take(), ElementsAre("ui_join_alliance_ok", "ui_world_after_cross_server_move_city"));
    EXPECT_TRUE(allianceData().hasAlliance());

    receive("eqa", R"({"flag":true})");
    // Leaving posts the same world notification as joining did, after its own.
    EXPECT_THAT(posted.take(), ElementsAre("ui_quit_alliance_ok", "ui_world_after_cross_server_move_city"));
    EXPECT_FALSE(allianceData().hasAlliance());
}

TEST_F(AllianceReplyTest, ApplicationsAreReplacedByTheServersListAndCancelled) {
    // Two applications are stored first, so that the next reply has something to replace.
    receive("eaja", R"({"alliance_applicant":[{"id":1,"alliance_id":"3"},{"id":2,"alliance_id":"4"}]})");
    receive("egal", R"({"alliance_applicant":[{"id":2,"alliance_id":"4"}],"alliance_list":[{"id":"4"}]})");
    // The server's list holds only application 2. Replacing leaves one entry; merging would have
    // kept application 1 as well.
    EXPECT_EQ(allianceData().getMyApplicants().size(), 1u);
    EXPECT_NE(allianceData().getAllianceData("4"), nullptr);
    // The id is a number here but was text in the stored application, and the two must still
    // match.
    receive("ecaja", R"({"alliance_id":4})");
    EXPECT_TRUE(allianceData().getMyApplicants().empty());
}

TEST_F(AllianceReplyTest, RanksLeadershipAndExpulsionChangeTheOwnAlliance) {
    joinOwn();
    // Raises member 2 from rank 1 to rank 3.
    receive("emamp", R"({"target_id":"2","privilege":3})");
    EXPECT_EQ(allianceData().getMember("7", "2")->getPrivilege(), 3);
    // Nobody in the alliance has the id 9. The reply changes no member but is still announced,
    // hence the two equal names in the next check.
    receive("emamp", R"({"target_id":"9","privilege":3})");
    EXPECT_THAT(posted.take(),
                ElementsAre(note::kUiModifyAllianceMemberPrivilegeOk, note::kUiModifyAllianceMemberPrivilegeOk));

    // The reply names the new leader but gives no privilege for anyone, so the ranks that follow
    // have to be worked out by the handler.
    receive(
        "eatl",
        R"({"alliance_info":{"id":"7","leader":"3","member":3},"alliance_member_info":{"id":"1","alliance_id":"7"}})");
    EXPECT_EQ(allianceData().getAllianceData()->getLeader(), "3");
    // Member 3 rises from 2 to 5, and the player, who was leader with 5, falls to 1. Changing the
    // leader field alone would leave two sources that disagree.
    EXPECT_EQ(allianceData().getMember("7", "3")->getPrivilege(), 5);
    EXPECT_EQ(allianceData().getMember("7", "1")->getPrivilege(), 1);

    // Expelling someone who is not a member must not lower the count, so it stays at 3 although
    // the flag is true.
    receive("eakm", R"({"target_id":"9","flag":true})");
    EXPECT_EQ(allianceData().getAllianceData()->getMember(), 3);
    // Member 2 exists, but a false flag means that nobody was expelled.
    receive("eakm", R"({"target_id":"2","flag":false})");
    EXPECT_EQ(allianceData().getAllianceData()->getMember(), 3);
    // Only a true flag with a known member takes effect: the count goes from 3 to 2 and the entry
    // disappears.
    receive("eakm", R"({"target_id":"2","flag":true})");
    EXPECT_EQ(allianceData().getAllianceData()->getMember(), 2);
    EXPECT_EQ(allianceData().getMember("7", "2"), nullptr);

    // The reply names no member, so the status goes to the player's own entry, found by the user
    // id set in the fixture.
    receive("esaos", R"({"online_status":2})");
    EXPECT_EQ(allianceData().getMember("7", "1")->getOnlineStatus(), 2);
}

TEST_F(AllianceReplyTest, ALeadershipReplyNeverWritesThePlaceholderOfAnAllianceNotHeld) {
    // Gives the player a membership in alliance 7 without the alliance's own data. From here on
    // the id is known, but there is no record behind it.
    receive("pai", R"({"alliance_member_info":{"id":"1","alliance_id":"7","privilege":5}})");
    receive("eatl", R"({"alliance_info":{"id":"7","name":"Ghost","leader":"3"}})");
    EXPECT_EQ(allianceData().getAllianceData("7"), nullptr);
    // Without an argument the getter still returns an object when the alliance is not held, here
    // with an empty name. Writing "Ghost" into it would make an alliance appear that was never
    // received.
    EXPECT_TRUE(allianceData().getAllianceData()->getName().empty());
    receive("eakm", R"({"target_id":"2","flag":true})");
    // The count of the placeholder is 0; an expulsion applied to it would have made it -1.
    EXPECT_EQ(allianceData().getAllianceData()->getMember(), 0);
}

TEST_F(AllianceReplyTest, ListsSearchesAndRecommendationsFillTheirPages) {
    receive("egal", R"({"page":0,"alliance_list":[{"id":"4"},{"id":"5"}]})");
    // A reply with keywords goes to the search pages, although it has the same page number as the
    // plain list before it.
    receive("egal", R"({"page":0,"keywords":"iron","alliance_list":[{"id":"6"}]})");
    // Still the two alliances of the plain list, so the search has not overwritten page 0.
    EXPECT_EQ(allianceData().getPageData()->getPage(0).size(), 2u);
    EXPECT_EQ(allianceData().getSearchPageData()->getKeyword(), "iron");
    EXPECT_EQ(allianceData().getSearchPageData()->getPage(0).size(), 1u);

    receive("egai", R"({"alliance":{"id":"4","name":"Amber"},"annual_alliance_rank":[{"type":1,"rank":2}]})");
    // Stops the test if the list has another size, because indexing an empty vector is undefined
    // behaviour.
    ASSERT_EQ(allianceData().yearRankTitles.size(), 1u);
    EXPECT_EQ(allianceData().yearRankTitles[0].getRank(), 2);
    // Without an alliance the whole reply is ignored. Its empty rank list must not clear the one
    // title already stored.
    receive("egai", R"({"annual_alliance_rank":[]})");
    EXPECT_EQ(allianceData().yearRankTitles.size(), 1u);

    // Makes the player a member of alliance 4, after which a recommendation has no use and must be
    // silent.
    receive("pai", R"({"alliance_member_info":{"id":"1","alliance_id":"4"}})");
    // Clears the notifications of the replies so far; otherwise the check for silence would see
    // them.
    posted.take();
    receive("egra", R"({"alliance":{"id":"5"}})");
    EXPECT_THAT(posted.take(), IsEmpty());
}

TEST_F(AllianceReplyTest, WarsArriveInPlaceAndAListReplacesBothSides) {
    joinOwn();
    // War 1 has the player's alliance as its attacker. The two wars must end up one on each side,
    // which the checks by tag confirm.
    receive("egawl", R"({"alliance_war_list":[{"id":1,"type":2,"att_alliance_id":"7"},{"id":2,"type":4}]})");
    const auto first = allianceData().getAllianceWarData(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(allianceData().getAllianceWarDatas(WarTag::kAttack)->size(), 1u);
    EXPECT_EQ(allianceData().getAllianceWarDatas(WarTag::kDefense)->size(), 1u);

    receive("paw", R"({"operation":"UPDATE","war_id":1,"war_data":{"id":1,"type":2,"member":4}})");
    // The pointer was taken before the push, so this passes only if the update changes the war
    // object in place. Code that holds a war keeps seeing its current state.
    EXPECT_EQ(first->getMemberCount(), 4);
    // An update for a war that is not held creates nothing; only ADD brings in a new one, as the
    // next push does.
    receive("paw", R"({"operation":"UPDATE","war_id":8,"war_data":{"id":8}})");
    EXPECT_EQ(allianceData().getAllianceWarData(8), nullptr);
    receive("paw", R"({"operation":"ADD","war_id":8,"war_data":{"id":8}})");
    EXPECT_NE(allianceData().getAllianceWarData(8), nullptr);

    receive("egawl", R"({"alliance_war_list":[{"id":1,"type":2}]})");
    // Wars 1, 2 and 8 were held and the list names only war 1. One entry is left, counted without
    // a tag over both sides, so the list replaced everything.
    EXPECT_EQ(allianceData().getAllianceWarDatas()->size(), 1u);
    receive("paw", R"({"operation":"DEL","war_id":1})");
    EXPECT_TRUE(allianceData().getAllianceWarDatas()->empty());
    // A war that names no id is no war: neither a list entry, a push nor a detail's war makes one.
    receive("egawl", R"({"alliance_war_list":[{"type":2}]})");
    // The war_id of the push does not stand in for the id that war_data lacks.
    receive("paw", R"({"operation":"ADD","war_id":9,"war_data":{"type":2}})");
    receive("egawd", R"({"warid":3,"page":0,"warinfo":{"type":4}})");
    EXPECT_TRUE(allianceData().getAllianceWarDatas()->empty());

    // The bare 7 in the queue list is not an object and is skipped, so the page gets one entry.
    receive("egawd", R"({"warid":3,"page":0,"queue_list":[{"id":5,"march_content":{"1001":50,"1002":25}},7]})");
    ASSERT_EQ(allianceData().getWarDetailPageData()->getPage(0).size(), 1u);
    EXPECT_EQ(allianceData().getWarDetailPageData()->getWarId(), 3);
    // The total is the sum of the soldiers in march_content: 50 + 25 = 75.
    EXPECT_EQ(allianceData().getWarDetailData(5)->getTotal(), 75);
}

TEST_F(AllianceReplyTest, TheShopNewsStatisticsAndEmbassyAreStored) {
    joinOwn();
    receive("egasph", R"({"history":[{"item_id":3,"item_nums":2,"nickname":"Ann"}]})");
    // Checked with ASSERT so that the test ends here instead of asking an empty list for its first
    // entry.
    ASSERT_EQ(allianceData().getPurchaseHistories()->size(), 1u);
    EXPECT_EQ(allianceData().getPurchaseHistories()->at(0)->getNickname(), "Ann");
    receive("esfai", R"({"favorite_item_list":[{"item_id":4,"subscribe_nickname":["Ann","Bo"]}]})");
    EXPECT_EQ(allianceData().getFavoriteItem(4)->getSubscribeNicknames().size(), 2u);
    // An empty list is a full answer and clears the favourites, so item 4 disappears.
    receive("eufai", R"({"favorite_item_list":[]})");
    EXPECT_TRUE(allianceData().getFavoriteItems()->empty());
    // An entry without an item_id has nothing to be filed under and is left out, even though it
    // has a subscriber.
    receive("eufai", R"({"favorite_item_list":[{"subscribe_nickname":["Ann"]}]})");
    EXPECT_TRUE(allianceData().getFavoriteItems()->empty());

    receive("egan", R"({"item_count":1,"news_list":[{"id":2,"news_id":5,"params":{"local_params":[3,"abc"]}}]})");
    ASSERT_EQ(allianceData().getNews().size(), 1u);
    // News is found by its id, 2, and not by its news_id, 5. The parameters mix a number with
    // text, and both are kept.
    EXPECT_EQ(allianceData().getNews().at(2)->getLocalParams().size(), 2u);
    receive("egas", R"({"alliance_id":"7","statistics":{"kills":9},"power_list":[{"id":"1","power":5}]})");
    EXPECT_EQ(allianceData().getStatistics("7")->statistics().getkills(), 9);
    EXPECT_EQ(allianceData().getStatistics("7")->getPowerList().size(), 1u);
    // A reply that names no alliance is stored under none.
    receive("egas", R"({"statistics":{"kills":4}})");
    EXPECT_FALSE(allianceData().hasStatistics(""));
    // Only the entry of alliance 7 exists, so the nameless reply has added none under any other
    // key either.
    EXPECT_EQ(allianceData().getStatisticsMap().size(), 1u);

    receive("egablbu", R"({"page":0,"list":[{"id":3,"user_id":"5"}]})");
    // Entries of this page keep the id of the entry, 3, apart from the user it bans, "5".
    EXPECT_EQ(allianceData().getUserBlackListPageData()->getPage(0).at(0)->getUserId(), "5");
    receive("egacl", R"({"list":[],"block_status":true})");
    EXPECT_TRUE(allianceData().allianceCommentBlockStatus);
    // This reply has no block_status, and the stored true must hold; reading an absent value as
    // false would lift the block.
    receive("egacl", R"({"list":[]})");
    EXPECT_TRUE(allianceData().allianceCommentBlockStatus);
}

TEST_F(AllianceReplyTest, TheStrongholdsEmbassyKeepsOnlyStationedSoldiers) {
    // Soldier type 1002 has a count of 0 and is not kept, so only 1001 remains in the map.
    receive("egshi", R"({"embassy":{"reinforcement":30,"soldiers":{"1001":30,"1002":0}}})");
    ASSERT_NE(allianceData().getReinforceData(), nullptr);
    EXPECT_EQ(allianceData().getReinforceData()->getReinforcement(), 30);
    EXPECT_EQ(allianceData().getReinforceData()->getSoldiers().size(), 1u);
    // The embassy comes without soldiers this time. That means none are stationed, so the 30 from
    // before must not linger.
    receive("egshi", R"({"embassy":{"reinforcement":0}})");
    EXPECT_TRUE(allianceData().getReinforceData()->getSoldiers().empty());
}

}  // namespace
