// The mail record, its typed views, the store and the battle detail pages.

#include <ctime>

#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

// Looks the store up on each call, so tests never keep it across a reset or restart.
MailDataManager& mailDataStore() { return *MailDataManager::getInstance(); }

/// A mail object as the server sends it; `params` is JSON, sent as text.
ValueMap mailObject(int32_t id, int32_t subType, const std::string& params = "{}", const std::string& extra = "{}") {
    // The extra keys go in first because merge() leaves keys that are already there alone: a value
    // in `extra` wins over the default below.
    ValueMap map = RapidJSONUtil::getValueFromJsonString(extra).asValueMap();
    // Each mail is its own thread, as the reply id equals the id. The time is 1000 plus the id, so
    // mail 1 is dated 1001, which the battle report test relies on.
    map.merge(ValueMap{{"id", id},
                       {"reply_id", id},
                       {"type", 2},
                       {"subtype", subType},
                       {"params", params},
                       {"topic", "Topic " + std::to_string(id)},
                       {"datatime", 1000 + id}});
    return map;
}

// Builds mail 1 without putting it into the store. Tests that need a stored mail have to add it
// themselves.
MailData::Ptr mailOf(int32_t subType, const std::string& params = "{}", const std::string& extra = "{}") {
    return makeRecord<MailData>(mailObject(1, subType, params, extra));
}

struct MailDataTest : test::GameTest {};

TEST_F(MailDataTest, AMissingKeyKeepsItsFieldAndParamsArriveAsText) {
    MailData mail;
    // Both "params" and "attachment" are JSON inside a JSON string, hence the escaped quotes.
    mail.fromValueMap(json(R"({"id":5,"topic":"Hello","translate_message":"Hola","group_size":3,"type":1,
        "params":"{\"custom_head\":\"h.png\",\"invade_battle\":true,\"dra_monster\":2,\"title_flag\":2}",
        "attachment":"{\"rss\":{\"600001\":10}}"})"));
    EXPECT_EQ(mail.getTopic(), "Hello");
    // A translation in the reply is enough to have it shown.
    EXPECT_TRUE(mail.isTranslateShowing());
    EXPECT_EQ(mail.getType(), MailType::kInbox);
    EXPECT_EQ(mail.getOwnercustomhead(), "h.png");
    EXPECT_TRUE(mail.isInvadeBattle());
    EXPECT_EQ(mail.getDraNewMonsterType(), 2);
    EXPECT_EQ(mail.getTitleFlag(), 2);
    EXPECT_EQ(Value(mail.getAttachment())["rss"]["600001"].asInt(), 10);
    // Without "reply_id" it counts as a reply, and as a folder once its thread has more than one message.
    EXPECT_TRUE(mail.isReply());
    EXPECT_TRUE(mail.isFolder());

    // No "params" key and an attachment that does not parse: both maps end up empty. The fields
    // read out of the earlier params, such as the custom head and the title flag, keep their
    // values all the same.
    mail.fromValueMap(json(R"({"viewed":1,"attachment":"not json"})"));
    EXPECT_EQ(mail.getTopic(), "Hello");
    EXPECT_EQ(mail.getViewed(), 1);
    EXPECT_TRUE(mail.getParam().empty());
    EXPECT_TRUE(mail.getAttachment().empty());
    EXPECT_EQ(mail.getOwnercustomhead(), "h.png");
    EXPECT_EQ(mail.getTitleFlag(), 2);

    // Params that are present but empty are read again, so the title flag now falls back to -1.
    mail.fromValueMap(json(R"({"params":"{}"})"));
    EXPECT_EQ(mail.getTitleFlag(), -1);
}

TEST_F(MailDataTest, ATextFarLongerThanAnyLetterIsHeldCutWithAMark) {
    // Four megabytes of a letter of two bytes, which a cut must not split.
    std::string huge;
    // 2 << 20 is 2,097,152 letters, which at two bytes each make 4 MiB.
    for (int32_t index = 0; index < 2 << 20; ++index) huge += "\u00e4";
    const std::string real(500, 'x');
    MailData mail;
    // The topic is of ordinary length and has to pass unchanged, while three texts and the params
    // go far beyond any limit.
    mail.fromValueMap(ValueMap{{"id", 5},
                               {"topic", real},
                               {"message", huge},
                               {"translate_message", huge},
                               {"ownername", huge},
                               {"params", "{\"favorite\":\"" + std::string(4 << 20, 'x') + "\"}"}});
    EXPECT_EQ(mail.getTopic(), real);
    for (const std::string* text : {&mail.getMessage(), &mail.getTranslatedMessage(), &mail.getOwnerName()}) {
        // The limits leave room for the exact cut, somewhere between 8192 and 17408 bytes
        // including the mark.
        EXPECT_LE(text->size(), 17u << 10);
        EXPECT_GT(text->size(), 8u << 10);
        // A whole two-byte letter right before the dots shows that the cut did not fall inside
        // one.
        EXPECT_TRUE(text->ends_with("\u00e4..."));
    }
    // Over-long params are not kept in part, as JSON cut in the middle could no longer be parsed;
    // the map is simply empty.
    EXPECT_TRUE(mail.getParam().empty());
}

TEST_F(MailDataTest, AFolderKeepsTheCustomHeadTheKingdomWarAndTheBuffsOfAMail) {
    const auto mail = mailOf(MailSubType::kBattle, R"({"custom_head":"h.png","invade_battle":true})");
    // A null buff is enough here, since the checks look for the key 3 and not for its content.
    mail->getBuffs()[3] = nullptr;
    mail->setFolderShowing(true);
    const auto copy = mail->clone();
    EXPECT_EQ(copy->getOwnercustomhead(), "h.png");
    EXPECT_TRUE(copy->isInvadeBattle());
    EXPECT_TRUE(copy->getBuffs().contains(3));
    // Whether a folder is open belongs to the one object on screen and is not copied.
    EXPECT_FALSE(copy->isFolderShowing());
    EXPECT_EQ(copy->getParam(), mail->getParam());

    // The same mail goes into two folders, once by being added and once by being saved, so that
    // both ways of filing are checked.
    mailDataStore().addMailDataAndSort(MailType::kBattleReport, mail);
    mailDataStore().saveMail(mail);
    for (const MailType folder : {MailType::kBattleReport, MailType::kSaved}) {
        const auto filed = mailDataStore().getMailListData(folder)->getMailData(1);
        ASSERT_NE(filed, nullptr);
        // Each folder holds an object of its own. A field missing from clone() would therefore be
        // lost as soon as a mail is filed.
        EXPECT_NE(filed, mail);
        EXPECT_EQ(filed->getOwnercustomhead(), "h.png");
        EXPECT_TRUE(filed->isInvadeBattle());
        EXPECT_TRUE(filed->getBuffs().contains(3));
    }
}

TEST_F(MailDataTest, TitlesAndIconsFollowTheKind) {
    struct Case {
        int32_t subType;
        std::string params;
        std::string title;
        std::string icon;
    };
    // The kind picks the title and the icon, and an unknown kind such as 99 falls back to the
    // topic and no icon. A guide mail gets its title by "mailid": 40001 is known, 1 is not and
    // keeps the topic. The gathering title takes the mail's own x and y, with 1200 printed as
    // 1,200; the scout title shows 0 and 0, so it does not use them.
    const Case cases[] = {
        {MailSubType::kPersonal, "{}", "Anna", ""},
        {MailSubType::kGuide, R"({"mailid":40001})", "Your Steward", ""},
        {MailSubType::kGuide, R"({"mailid":1})", "Topic 1", ""},
        {MailSubType::kResourceGather, R"({"level":3})", "Gathered from a Lv.3  at X:1,200 Y:30", "icon_report1"},
        {MailSubType::kScout, R"({"unscount":1})", "Scout report X:0 Y:0", "icon_report5"},
        {MailSubType::kBeScouted, "{}", "You were scouted", "icon_report2"},
        {MailSubType::kOccupiedCamp, "{}", "Camp occupied", "icon_report3"},
        {MailSubType::kMarchError, "{}", "March failed", "icon_report4"},
        {MailSubType::kErrorScout, "{}", "Scouting failed", "icon_report5"},
        {MailSubType::kErrorAttackMonster, "{}", "Attack on the monster failed", "icon_report10"},
        {MailSubType::kErrorNoFight, "{}", "Topic 1", "icon_report6"},
        {MailSubType::kMessage, R"({"mailid":40011})", "A word from the council", ""},
        {MailSubType::kInjured, "{}", "Topic 1", "icon_report8"},
        {99, "{}", "Topic 1", ""},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.subType);
        // Each case reuses mail id 1, so the store is emptied first to keep the previous case's
        // mail from being found.
        mailDataStore().resetAllData();
        const auto mail = mailOf(entry.subType, entry.params, R"({"ownername":"Anna","x":1200,"y":30})");
        // The mail has to be filed before its title is asked for, because report titles depend on
        // the store.
        mailDataStore().addMailDataAndSort(MailType::kBattleReport, mail);
        EXPECT_EQ(mail->getTitle(), entry.title);
        EXPECT_EQ(mail->getReportIcon(), entry.icon);
    }
    // A report that is not in the store keeps its topic.
    mailDataStore().resetAllData();
    EXPECT_EQ(mailOf(MailSubType::kResourceGather, R"({"level":3})")->getTitle(), "Topic 1");
    EXPECT_EQ(mailOf(MailSubType::kBattle, "{}")->getTitle(), "Topic 1");
}

/// Whether a view class takes a mail.
template <class View>
std::pair<int32_t, std::function<bool(const MailData::Ptr&)>> view() {
    // Pairs the code of a view class with a check whose type no longer names the class, so that
    // unrelated views fit into one array.
    return {View::kSubType, [](const MailData::Ptr& mail) { return View::newInstance(mail) != nullptr; }};
}

TEST_F(MailDataTest, EachViewTakesExactlyItsKind) {
    // A new view class has to be added here and to the count below, or nothing tests which mails
    // it accepts.
    const std::pair<int32_t, std::function<bool(const MailData::Ptr&)>> views[] = {
        view<GuideMailData>(),
        view<InviteAllianceMail>(),
        view<ResGaterReport>(),
        view<ResourceHelpReport>(),
        view<AssistReport>(),
        view<ScoutReport>(),
        view<BeScoutReport>(),
        view<OccupiedCampReport>(),
        view<MarchErrorReport>(),
        view<BattleReport>(),
        view<SystemUpdateMail>(),
        view<InjuredReport>(),
        view<AttackMonsterReport>(),
        view<KingdomTaxesMail>(),
        view<KingdomBeTaxesMail>(),
        view<AllianceTransferLeadershipMail>(),
        view<GiftModeMail>(),
        view<ReinforceArrived>(),
        view<ReinforceReturn>(),
        view<ResourceHelpArrived>(),
        view<PeaceShieldOn>(),
        view<PeaceShieldOff>(),
        view<PeaceShieldReplace>(),
        view<SendItemMail>(),
        view<ReceiveItemMail>(),
        view<MessageMailData>(),
        view<ErrorScoutReport>(),
        view<ErrorAttackMonsterReport>(),
        view<ErrorNoFightReport>(),
        view<ErrorResourceHelpReport>(),
        view<ErrorReinforce>(),
        view<GuideReward>(),
        view<SystemEventRewardMail>(),
        view<SystemEventRankRewardMail>(),
        view<SystemAllianceEventRewardMail>(),
        view<SystemAllianceEventRankRewardMail>(),
        view<ChallengeEventReward>(),
        view<ChallengeEventRankReward>(),
        view<KingdomEventUserReward>(),
        view<KingdomEventUserRankReward>(),
        view<KingdomEventAllianceReward>(),
        view<KingdomEventAllianceRankReward>(),
        view<FacebookInviteReward>(),
        view<EquipmentForgeDoneReward>(),
        view<PurchaseDoneReward>(),
        view<PurchaseExDoneReward>(),
        view<TreasureReward>(),
        view<EventRewardReportMail>(),
    };
    // Guards the list itself: a line lost from it would otherwise go unnoticed, as the loop would
    // just run shorter.
    EXPECT_EQ(std::size(views), 48u);
    for (const auto& [code, takes] : views) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(takes(mailOf(code)));
        // The same mail under a foreign code has to be refused, as must a null mail. Callers can
        // thus test the result of newInstance() instead of the kind.
        EXPECT_FALSE(takes(mailOf(code + 1000)));
        EXPECT_FALSE(takes(nullptr));
    }
    // Failed fights have a view of their own, and the battle report must not take them.
    EXPECT_EQ(BattleReport::newInstance(mailOf(MailSubType::kErrorNoFight)), nullptr);
}

TEST_F(MailDataTest, ABattleReportGivesItsSidesFromTheOwnersPointOfView) {
    // Just the attacker's side is sent, so the defender shows what a missing side looks like.
    const auto report = BattleReport::newInstance(mailOf(MailSubType::kBattle, R"({"approximate_seed":0.35,
        "loot":{"item":{"7":2}},
        "contents":{"att":{"name":"Anna","reduce_power":5000000000,"general":true,"hero_name":"Edric",
            "soldiers":{"200101":{"kills":4,"losses":1,"wounded":2,"survive":3}},"skills":{"10003":5,"10001":2}}}})"));
    // Role and status are not in the params, and -1 marks them as not given.
    EXPECT_EQ(report->getBattleRoleFlag(), -1);
    EXPECT_EQ(report->getStatus(), -1);
    EXPECT_FLOAT_EQ(report->getApproximateFactor(), 0.35f);
    const auto attacker = report->getAttackerInfo();
    EXPECT_EQ(attacker.getName(), "Anna");
    // The loss of five billion is beyond 32 bits.
    EXPECT_EQ(attacker.getPowerLost(), 5'000'000'000);
    EXPECT_TRUE(attacker.getHasGeneral());
    // The battle time is the date of the mail, 1001 for mail 1. The missing defender below has 0
    // instead.
    EXPECT_EQ(attacker.getBattleTime(), 1001);
    ASSERT_EQ(attacker.getSoldiers().size(), 1u);
    // The troop id is the key of the entry, not a field inside it.
    EXPECT_EQ(attacker.getSoldiers()[0].troopId, 200101);
    EXPECT_EQ(attacker.getSoldiers()[0].survivors, 3);
    // Sent as 10003, 10001 and returned in order of the id.
    EXPECT_THAT(attacker.getSkills(), ElementsAre(Pair(10001, 2), Pair(10003, 5)));
    const auto defender = report->getDefenderInfo();
    EXPECT_EQ(defender.getName(), "");
    EXPECT_EQ(defender.getBattleTime(), 0);

    const ResourceInfo loot = report->getResouceInfo();
    EXPECT_EQ(Value(loot.items)["7"].asInt(), 2);
    // Loot that is present lists five resources, with 0 for those not sent. Without any loot the
    // map is empty, as the next check shows, so an empty map and a map of zeros mean different
    // things.
    EXPECT_THAT(loot.resources,
                ElementsAre(Pair(600000, 0), Pair(600001, 0), Pair(600002, 0), Pair(600003, 0), Pair(600004, 0)));
    EXPECT_TRUE(BattleReport::newInstance(mailOf(MailSubType::kBattle))->getResouceInfo().resources.empty());
}

TEST_F(MailDataTest, AScoutReportReadsEachSectionOnce) {
    const auto mail = mailOf(MailSubType::kScout, R"({"def_troops":{"200101":3},"beast":[],
        "traps":[{"trap_id":200501,"trap_nums":4},{"trap_id":200501,"trap_nums":9},{"trap_id":200502}],
        "lord":{"name":"Bert","lv":7}})");
    const auto report = ScoutReport::newInstance(mail);
    EXPECT_THAT(report->getTroop(), ElementsAre(Pair(200101, 3)));
    // Emptying the params after the first read shows that the troops were kept by the report and
    // are not read again.
    mail->setParam({});
    EXPECT_THAT(report->getTroop(), ElementsAre(Pair(200101, 3)));

    // A new mail is needed, since the params of the first one are gone and its other sections had
    // not been read yet.
    const auto fresh =
        ScoutReport::newInstance(mailOf(MailSubType::kScout, R"({"beast":[],"traps":[{"trap_id":200501,"trap_nums":4},
            {"trap_id":200501,"trap_nums":9},{"trap_id":200502}],"lord":{"name":"Bert","lv":7}})"));
    // The presence of "beast" decides, not its content: an empty list still allows the section to
    // be shown.
    EXPECT_TRUE(fresh->canShowMonsters());
    EXPECT_TRUE(fresh->getMonsters().empty());
    // Trap 200501 is listed twice and the first count, 4, stands. Trap 200502 has no count and is
    // left out.
    EXPECT_THAT(fresh->getTraps(), ElementsAre(Pair(200501, 4)));
    EXPECT_EQ(fresh->getLordInfo().name, "Bert");
    EXPECT_EQ(fresh->getLordInfo().level, 7);
    // -1 stands for a status that was not sent, to tell it from a real 0.
    EXPECT_EQ(fresh->getLordInfo().status, -1);
    EXPECT_EQ(fresh->getResource().resources.size(), 5u);

    const auto scouted = BeScoutReport::newInstance(mailOf(MailSubType::kBeScouted));
    // These are the defaults of a mail without params; the head and the visibility start at 1
    // rather than 0.
    EXPECT_EQ(scouted->getHead(), 1);
    EXPECT_EQ(scouted->getUnscount(), -1);
    EXPECT_EQ(scouted->getUserVisiable(), 1);
}

TEST_F(MailDataTest, HelpAndMarchReportsReadTheirOwnKeys) {
    const auto help = ResourceHelpReport::newInstance(mailOf(MailSubType::kResourceHelp, R"({"gold_tax":120})"));
    const ResourceInfo tax = help->getTaxResource();
    // The tax appears twice, in the gold field and under 600004, and the two have to agree.
    EXPECT_EQ(tax.gold, 120);
    EXPECT_EQ(tax.food, 0);
    EXPECT_THAT(tax.resources,
                ElementsAre(Pair(600000, 0), Pair(600001, 0), Pair(600002, 0), Pair(600003, 0), Pair(600004, 120)));
    // Tax and shipment are separate: the 120 of tax does not show up in the resources sent.
    EXPECT_EQ(help->getResource().resources.at(600004), 0);
    // The error report has no resource keys and returns an empty map, where the help report fills
    // in zeros.
    EXPECT_TRUE(ErrorResourceHelpReport::newInstance(mailOf(53))->getResource().resources.empty());

    const auto march =
        MarchErrorReport::newInstance(mailOf(MailSubType::kMarchError, R"({"error_title":5,"is_guard":2})"));
    // The id stays at -1 although "error_title" is 5, so it is not taken from that key.
    EXPECT_EQ(march->getErrorTitleId(), -1);
    // "is_guard" is a number, and 2 counts as true as well as 1 would.
    EXPECT_TRUE(march->isGuard());
    EXPECT_EQ(march->getMarchType(), 0);
    const auto reinforce =
        ErrorReinforce::newInstance(mailOf(54, R"({"be_nickname":"Al","troops":{"2":1},"tips":"full"})"));
    EXPECT_EQ(reinforce->getBeNickname(), "Al");
    // Troops are sent as an object with text keys and come back under numeric ids: "2" becomes 2.
    EXPECT_THAT(reinforce->getTroop(), ElementsAre(Pair(2, 1)));
    EXPECT_EQ(reinforce->getTips(), "full");
}

TEST_F(MailDataTest, AMonsterReportListsTheRallysRewardsWithTheirNames) {
    const auto report = AttackMonsterReport::newInstance(
        mailOf(MailSubType::kAttackMonster,
               R"({"new_hero_head":5,"hero_head":3,"reward":{"uid":"9","alliance_contribution":20},
            "rally_reward":[{"nickname":"Anna","rss":{"600002":600}},{"nickname":"Bert"}],
            "monster_cfg":{"id":400101,"level_monster":1},"contents":{"def":{"name":"Wolves"}}})"));
    // "new_hero_head" goes before "hero_head". The last check of this test covers the older key
    // alone, which gives 3.
    EXPECT_EQ(report->getHeroHead(), 5);
    EXPECT_EQ(report->getReward().allianceContribution, 20);
    EXPECT_EQ(report->getReward().uid, "9");
    // The names are a by-product of reading the rally rewards, so they are empty until
    // getRallyRewards() has run. A caller has to keep this order.
    EXPECT_TRUE(report->getNames().empty());
    ASSERT_EQ(report->getRallyRewards().size(), 2u);
    EXPECT_THAT(report->getNames(), ElementsAre("Anna", "Bert"));
    EXPECT_EQ(report->getRallyRewards()[0].resources.at(600002), 600);
    // Bert's entry carries no resources and still lists five of them, so rows can be shown without
    // a check for missing ones.
    EXPECT_EQ(report->getRallyRewards()[1].resources.size(), 5u);
    EXPECT_EQ(report->getMonsterDesc()->getId(), 400101);
    // The description is made once and then reused; two calls return the same object.
    EXPECT_EQ(report->getMonsterDesc(), report->getMonsterDesc());
    EXPECT_EQ(report->getDefenderInfo().getName(), "Wolves");
    EXPECT_EQ(
        AttackMonsterReport::newInstance(mailOf(MailSubType::kAttackMonster, R"({"hero_head":3})"))->getHeroHead(), 3);
}

TEST_F(MailDataTest, NoticesAndRewardsReadTheirDefaults) {
    // The two kinds mark a missing description differently: -1 for a guide mail, 0 for a message.
    EXPECT_EQ(GuideMailData::newInstance(mailOf(MailSubType::kGuide))->getMailDescId(), -1);
    EXPECT_EQ(MessageMailData::newInstance(mailOf(MailSubType::kMessage))->getMailDescId(), 0);
    // "str_params" is an object here where a list is expected, and it counts as empty.
    EXPECT_TRUE(
        GuideMailData::newInstance(mailOf(MailSubType::kGuide, R"({"str_params":{"a":1}})"))->getStrParams().empty());
    EXPECT_EQ(PeaceShieldOff::newInstance(mailOf(40))->getType(), -1);
    EXPECT_EQ(
        SystemUpdateMail::newInstance(mailOf(13, R"({"upgrade_url_0":"a","upgrade_url_1":"b"})"))->getUpgradeUrl(),
        "a");

    const auto forge = EquipmentForgeDoneReward::newInstance(mailOf(42, R"({"equipment_id":7,"name":"Helm"})"));
    // Called for what it does, not for its result: the three getters are read after it.
    forge->getEquipmentParams();
    EXPECT_EQ(forge->getEquipId(), 7);
    EXPECT_EQ(forge->getEquipName(), "Helm");
    EXPECT_TRUE(forge->getEquipEffect().empty());
    EXPECT_EQ(KingdomEventAllianceReward::newInstance(mailOf(33, R"({"alliance_gift_id":4})"))->getAllianceGiftId(), 4);

    const auto mail = mailOf(MailSubType::kInviteAlliance, R"({"status":0})");
    EXPECT_FALSE(InviteAllianceMail::newInstance(mail)->isDealWith());
    // Each call makes a new view of the same mail. That the next view sees the change shows that
    // the answer is stored in the mail and not in the view.
    InviteAllianceMail::newInstance(mail)->setDealWith(true);
    EXPECT_TRUE(InviteAllianceMail::newInstance(mail)->isDealWith());
    const auto answered = InviteAllianceMail::newInstance(mailOf(MailSubType::kInviteAlliance));
    answered->setDealWith(false);
    // Without a "status" in the params the invitation counts as dealt with, and setting it to
    // false does not reopen it.
    EXPECT_TRUE(answered->isDealWith());
}

TEST_F(MailDataTest, DetailPagesStayNearTheLastPageOfOneMail) {
    // Makes one reply for a page. The detail list ends in a bare 7, which is no player record. Of
    // the four rows in "t", 200101 is a troop, 200501 a trap, the empty row is skipped and 999 is
    // neither. Doubled braces are literal ones for fmt.
    const auto page = [](int32_t mailId, int32_t number) {
        return json(fmt::format(R"({{"mail_id":{},"page":{},"item_count":30,"per_page_limit":10,
            "detail_list":[{{"r":1,"n":"Anna","t":[[200101,1,2,3,4],[],[200501,0,1,0,5],[999,1,1,1,1]]}},7]}})",
                                mailId, number));
    };
    BattleReportDetailPageData& pages = mailDataStore().getBattleReportDetailPageData();
    // Pages may arrive in any order; they are held by number.
    for (const int32_t number : {4, 0, 3}) pages.fromValueMap(page(1, number));
    EXPECT_THAT(pages.getPages(), ElementsAre(Pair(0, testing::_), Pair(3, testing::_), Pair(4, testing::_)));
    // The bare 7 behind the record was dropped.
    ASSERT_EQ(pages.getPage(4).size(), 1u);
    EXPECT_EQ(pages.getPage(4)[0]->getNickname(), "Anna");
    EXPECT_EQ(pages.getPage(4)[0]->getTroops().size(), 1u);
    EXPECT_EQ(pages.getPage(4)[0]->getTraps().size(), 1u);
    // Pages up to 5 away from the new one stay: from 9, page 4 is kept and 3 and 0 go. With page
    // 10 the distance to 4 becomes 6, so it goes too.
    pages.fromValueMap(page(1, 9));
    EXPECT_THAT(pages.getPages(), ElementsAre(Pair(4, testing::_), Pair(9, testing::_)));
    pages.fromValueMap(page(1, 10));
    EXPECT_THAT(pages.getPages(), ElementsAre(Pair(9, testing::_), Pair(10, testing::_)));

    // Another mail's page: nothing of the first one stays under its number.
    pages.fromValueMap(page(2, 8));
    EXPECT_THAT(pages.getPages(), ElementsAre(Pair(8, testing::_)));
    // A reply without "detail_list" takes page 8 away again instead of leaving the old rows, and
    // the total falls to 0.
    pages.fromValueMap(json(R"({"mail_id":2,"page":8})"));
    EXPECT_FALSE(pages.hasPage(8));
    EXPECT_TRUE(pages.getPage(8).empty());
    EXPECT_EQ(pages.getTotalCount(), 0);
}

TEST_F(MailDataTest, RepliesFoldIntoThreads) {
    // Mail 10 answers thread 7. A thread with a single message has no reply list yet, so asking
    // for it gives null.
    mailDataStore().addMailDataAndSort(json(R"({"id":10,"reply_id":7,"type":1,"group_size":1,"datatime":100})"));
    auto folder = mailDataStore().getMailListData(MailType::kInbox);
    EXPECT_EQ(folder->getMailIds(), std::vector<int32_t>{10});
    EXPECT_EQ(mailDataStore().getMailReplyListData(MailType::kInbox, 7), nullptr);

    mailDataStore().addMailDataAndSort(json(R"({"id":11,"reply_id":7,"type":1,"datatime":200})"));
    // The folder shows one entry for a thread, its newest message. Mail 11 replaces 10 there and
    // counts 2, while the thread itself lists both, newest first.
    EXPECT_EQ(folder->getMailIds(), std::vector<int32_t>{11});
    EXPECT_EQ(folder->getMailData(11)->getMessageSize(), 2);
    const auto thread = mailDataStore().getMailReplyListData(MailType::kInbox, 7);
    EXPECT_EQ(thread->getMailIds(), (std::vector<int32_t>{11, 10}));
    // Mail 10 is no longer in the folder, and the lookup by id still finds it in its thread.
    EXPECT_EQ(mailDataStore().getMailData_(10), thread->getMailData(10));

    // Removing the newest message makes the next one the head.
    const auto head = folder->getMailData(11);
    // The count is lowered from 2 to 1 before the head is removed. Mail 10 then takes its place
    // with a size of 1.
    head->setMessageSize(1);
    mailDataStore().removeMailData(MailType::kInbox, head);
    EXPECT_EQ(folder->getMailIds(), std::vector<int32_t>{10});
    EXPECT_EQ(folder->getMailData(10)->getMessageSize(), 1);

    mailDataStore().addMailDataAndSort(json(R"({"id":20,"reply_id":20,"type":1,"datatime":50})"));
    // The neighbours follow the folder's order, newest first: 10 is dated 100 and 20 is dated 50.
    // Both ends answer with null.
    EXPECT_EQ(folder->getPrevMailData(10), nullptr);
    EXPECT_EQ(folder->getNextMailData(10)->getId(), 20);
    EXPECT_EQ(folder->getNextMailData(20), nullptr);
    const auto saved = folder->getMailData(20);
    mailDataStore().saveMail(saved);
    // The saved mail lies in another folder but keeps the type of the one it came from.
    EXPECT_EQ(mailDataStore().getMailListData(MailType::kSaved)->getMailData(20)->getType(), MailType::kInbox);
    mailDataStore().cancelSaveMail(saved);
    EXPECT_EQ(mailDataStore().getMailListData(MailType::kSaved)->size(), 0);
    // Cancelling removes the saved entry and also clears the mark on the mail in the inbox.
    EXPECT_EQ(folder->getMailData(20)->getArchived(), 0);
}

TEST_F(MailDataTest, AGatheringReportInAnEmptyFolderAsksForTheFolder) {
    mailDataStore().addMailDataAndSort(json(R"({"id":3,"reply_id":3,"type":7,"subtype":4})"));
    // With the folder still empty, the first report triggers a request for the whole folder, from
    // mail id 0 on.
    EXPECT_EQ(socket->takeSent().at(0).getParams(), (ValueMap{{"type", 7}, {"last_mail_id", 0}}));
    EXPECT_EQ(mailDataStore().getMailListData(MailType::kGatherReport)->size(), 1);
    mailDataStore().addMailDataAndSort(json(R"({"id":4,"reply_id":4,"type":7,"subtype":4})"));
    // The folder now holds a mail, so the second report sends nothing. Otherwise each gathering
    // march would cause another request.
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(MailDataTest, ANewLoginStartsWithoutTheLastOnesMail) {
    mailDataStore().addMailDataAndSort(json(R"({"id":3,"reply_id":3,"type":1})"));
    mailDataStore().setMailCount(MailType::kInbox, 2);
    mailDataStore().getBattleReportDetailPageData().fromValueMap(json(R"({"mail_id":3,"page":0,"detail_list":[]})"));
    GameUser::getInstance()->resetAllData();
    // After the reset the folder is gone, not just empty, so callers have to expect null.
    EXPECT_EQ(mailDataStore().getMailListData(MailType::kInbox), nullptr);
    EXPECT_EQ(mailDataStore().getMailCount(MailType::kInbox), 0);
    EXPECT_TRUE(mailDataStore().getBattleReportDetailPageData().getPages().empty());
}

TEST_F(MailDataTest, CountsAreTheOverviewsOnly) {
    mailDataStore().setMailCount(MailType::kInbox, 4);
    // 9 is not a mail type. Its count is not kept, and the count of the inbox set before stays
    // untouched.
    mailDataStore().setMailCount(static_cast<MailType>(9), 5);
    EXPECT_EQ(mailDataStore().getMailCount(MailType::kInbox), 4);
    EXPECT_EQ(mailDataStore().getMailCount(static_cast<MailType>(9)), 0);
    EXPECT_EQ(mailDataStore().getMailCount(MailType::kNone), 0);
    mailDataStore().setMailCount(MailType::kSystem, -1);
    // A negative count of a known type is stored as given.
    EXPECT_EQ(mailDataStore().getMailCount(MailType::kSystem), -1);
    // The whole sequence logs a single fault.
    EXPECT_EQ(log.takeFaults().size(), 1u);
}

TEST_F(MailDataTest, AReplyQuotesTheOlderMessagesOfItsThread) {
    const auto mail = makeRecord<MailData>(json(R"({"id":3,"reply_id":1,"type":1,"datatime":300})"));
    std::string text;
    int32_t lines = 0;
    // With no thread in the store the text stays empty and the line count 0.
    mailDataStore().getHistoryMailReplyListText(MailType::kInbox, mail, text, lines);
    EXPECT_EQ(text, "");
    EXPECT_EQ(lines, 0);

    // The reply is dated 300. The message of 100 is older and gets quoted; the one of 400 is newer
    // and must not appear, neither as "Later" nor translated.
    mailDataStore().addHistoryMailListData(MailType::kInbox, 1,
                                           json(R"({"list":[
        {"id":1,"reply_id":1,"owner":"8","ownername":"Bert","owner_a_shortname":"IRW","message":"Hello","datatime":100},
        {"id":2,"reply_id":1,"owner":"8","ownername":"Bert","message":"Later","translate_message":"Plus tard","datatime":400}]})")
                                               ["list"]
                                                   .asValueVector());
    // Every quoted message is older than the reply while its thread has a newer one.
    mailDataStore().addMailListData(
        MailType::kInbox, 1, json(R"({"list":[{"id":5,"reply_id":1,"datatime":500}]})")["list"].asValueVector(), 1);
    mailDataStore().getHistoryMailReplyListText(MailType::kInbox, mail, text, lines);
    // One quoted message takes three lines: the heading, "Hello" and an empty line.
    EXPECT_EQ(lines, 3);
    // The alliance's short name stands in brackets before the writer's name.
    EXPECT_THAT(text, testing::HasSubstr("(IRW)Bert"));
    EXPECT_THAT(text, testing::EndsWith("\nHello\n\n"));
    // Its date reads as the reader's title writes the letter's own: month/day/year, then the time of day.
    const std::time_t written = 100;
    // The expected date is computed in the local time zone, so the test passes wherever it runs.
    std::tm local{};
    localtime_r(&written, &local);
    char date[32];
    std::strftime(date, sizeof date, "%m/%d/%y %H:%M:%S", &local);
    EXPECT_THAT(text, testing::StartsWith(std::string("(IRW)Bert wrote on ") + date + ":\n"));
}

}  // namespace
