// The checks before the alliance's requests, and the war records that they read.

#include "Classes/Config/DataConfig.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/AllianceValidators.h"
#include "Classes/Logic/Alliance/TeamAttackValidators.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;

constexpr int32_t kSlotKey = 200100;

// The player the checks see is lord 1 on world server 3, a member of alliance 7 with privilege 5.
// The records below are his own alliance's when they name alliance 7, and another's otherwise.
struct AllianceValidatorTest : test::GameTest {
    AllianceValidatorTest() {
        GameUser::getInstance()->setId("1");
        GameUser::getInstance()->setWorldServerId(3);
        receive("pai", R"({"alliance_member_info":{"id":"1","alliance_id":"7","privilege":5}})");
        // The answer above may post events of its own; they are dropped so that a test sees only
        // what it causes.
        posted.take();
    }

    // Takes the fields without their outer braces, so a test can name just the ones it needs and
    // leave the rest at their defaults.
    static std::shared_ptr<AllianceWarData> war(const std::string& fields) {
        return makeRecord<AllianceWarData>(json("{" + fields + "}"));
    }

    // Builds the validator from the inputs, runs it once and returns its text, or an empty string
    // when it passes. A validator that refused without a text would therefore look like one that
    // passes.
    template <class Validator, class... Inputs>
    static std::string refusal(Inputs&&... inputs) {
        Validator validator(std::forward<Inputs>(inputs)...);
        return validator.validate() ? "" : validator.getText();
    }
};

TEST_F(AllianceValidatorTest, NamesAreCountedInCharactersAndShortNamesInBytes) {
    const std::string threeBytes = "\xE5\x9B\xBD";
    std::string twentyWide;
    for (int i = 0; i < 20; ++i) twentyWide += threeBytes;
    // The limit of 20 counts characters: twenty three-byte characters take 60 bytes and pass,
    // while a twenty-first is refused. Spaces at the ends do not count, so three spaces alone are
    // an empty name.
    const std::pair<std::string, bool> names[] = {
        {"ab", false},
        {"abc", true},
        {std::string(20, 'a'), true},
        {std::string(21, 'a'), false},
        {twentyWide, true},
        {twentyWide + threeBytes, false},
        {"  abc  ", true},
        {"   ", false},
    };
    for (const auto& [name, passes] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusal<AllianceNameValidator>(name), passes ? "" : "108514");
    }
    // The name read after validation is the trimmed one, not the text that was typed.
    AllianceNameValidator trimmed("  abc  ");
    trimmed.validate();
    EXPECT_EQ(trimmed.getAllianceName(), "abc");

    // Three and four bytes pass, two and five do not. Punctuation is accepted but a space inside
    // is not, and two accented letters are refused although they fill four bytes.
    const std::pair<std::string, bool> shortNames[] = {
        {"ab", false}, {"abcde", false}, {"a1b", true}, {"a#b$", true}, {"a b", false}, {"\xC3\xA9\xC3\xA9", false},
    };
    for (const auto& [name, passes] : shortNames) {
        SCOPED_TRACE(name);
        EXPECT_EQ(refusal<AllianceShortNameValidator>(name), passes ? "" : "120048");
    }
}

TEST_F(AllianceValidatorTest, PendingApplicationsMayReachTheLimitButNotPassIt) {
    ValueVector five;
    for (int i = 1; i <= 5; ++i) five.push_back(ValueMap{{"id", i}, {"alliance_id", std::to_string(i)}});
    AllianceDataManager::getInstance()->addMyApplicants(five);
    // Five applications are pending and none is for alliance 9, yet the check still passes: it
    // refuses only beyond the limit, not at it.
    EXPECT_EQ(refusal<ApplyJoinAllianceValidator>("9"), "");
    five.push_back(ValueMap{{"id", 6}, {"alliance_id", "6"}});
    AllianceDataManager::getInstance()->addMyApplicants(five);
    // With six pending the refusal's text names the limit, so the test looks for the digit instead
    // of comparing the whole text.
    EXPECT_NE(refusal<ApplyJoinAllianceValidator>("9").find('5'), std::string::npos);

    // With this row in the table the configuration error is reported, although the six
    // applications still pending would be refused as well.
    DataConfig::table().add(ValueMap{{"id", "max_num"}, {"k1", 1}, {"k2", 2}});
    EXPECT_EQ(refusal<ApplyJoinAllianceValidator>("9"), "max_num config error");
}

TEST_F(AllianceValidatorTest, TeamChecksStopAtTheFirstThatFails) {
    // Each record is built to fail at one check: the defence has the wrong type for joining, the
    // other rally has the right type but alliance 8, and the player's own rally passes both.
    const auto rally = war(R"("id":4,"type":2,"att_alliance_id":"7","att_troops_total":5,"att_troops_max":9)");
    const auto otherRally = war(R"("id":4,"type":2,"att_alliance_id":"8")");
    const auto defence = war(R"("id":5,"type":5,"def_alliance_id":"7")");
    // The order is record, type, alliance, then march queue. Moving a check would change which
    // text the player sees.
    EXPECT_EQ(refusal<JoinTeamAttackValidator>(nullptr), "war data invalid");
    EXPECT_EQ(refusal<JoinTeamAttackValidator>(defence), "war data type invalid");
    EXPECT_EQ(refusal<JoinTeamAttackValidator>(otherRally), "not same alliance");
    // The player has no free march queue.
    EXPECT_EQ(refusal<JoinTeamAttackValidator>(rally), "W40005");
    // Reinforcing asks for the opposite type from joining: here the rally is refused by its type,
    // and the defence gets as far as the march queue.
    EXPECT_EQ(refusal<ReinforceTeamDefenseValidator>(rally), "war data type invalid");
    EXPECT_EQ(refusal<ReinforceTeamDefenseValidator>(defence), "W40005");
    EXPECT_EQ(refusal<DismissTeamAttackValidator>(rally), "not join the same war");
    EXPECT_EQ(refusal<RecallTeamAttackValidator>(otherRally), "not same alliance");
    // Creating a rally passes here even though joining one was just refused for want of a free
    // queue.
    EXPECT_EQ(refusal<CreateTeamAttackValidator>(4), "");

    // The player's march in the rally must be under way, and lead it to disband it or follow to be called back.
    struct Case {
        // An empty text stands for a request that passes, as refusal() returns it.
        int32_t marchType, status;
        std::string dismissed, recalled;
    };
    // March type 16 may disband and 15 may be called back, not the reverse. The last case shows
    // that the status is checked before the role: recalling with type 16 reports the status, not
    // "not team member".
    const Case cases[] = {
        {16, 1, "", "not team member"},
        {15, 1, "not team leader", ""},
        {16, 2, "queue status invalid", "queue status invalid"},
    };
    for (const Case& entry : cases) {
        // Every case uses march id 2, so its values take the place of the case before. The war id
        // 4 ties the march to the rally above.
        GameUser::getInstance()->addMarchQueue(
            {{"id", 2}, {"uid", "1"}, {"warid", 4}, {"march_type", entry.marchType}, {"status", entry.status}});
        EXPECT_EQ(refusal<DismissTeamAttackValidator>(rally), entry.dismissed) << entry.marchType << entry.status;
        EXPECT_EQ(refusal<RecallTeamAttackValidator>(rally), entry.recalled) << entry.marchType << entry.status;
    }
}

TEST_F(AllianceValidatorTest, UnlockingASlotNeedsTheItemAndLeavesTheCountToTheServer) {
    const auto rally = war(R"("id":4,"type":2,"att_alliance_id":"7")");
    EXPECT_EQ(refusal<UnlockTeamAttackValidator>(rally, kSlotKey, 1), "not enough item");
    GameUser::getInstance()->addItem(ValueMap{{"id", 1}, {"uid", "1"}, {"item_id", kSlotKey}, {"item_nums", 2}});
    // The bag holds two, but a slot that asks for zero is refused all the same: the count asked
    // for must be positive as well.
    EXPECT_EQ(refusal<UnlockTeamAttackValidator>(rally, kSlotKey, 0), "not enough item");
    EXPECT_EQ(refusal<UnlockTeamAttackValidator>(rally, kSlotKey, 2), "");
    // Holding fewer than the slot asks is the server's to refuse.
    EXPECT_EQ(refusal<UnlockTeamAttackValidator>(rally, kSlotKey, 3), "");

    // The manager runs the same check before sending, and a refusal reaches the player as an error
    // message with an icon.
    AllianceManager::getInstance()->doUnlockTeamAttack(rally, kSlotKey, 0, 1);
    EXPECT_EQ(takeRefusal(), "not enough item");
    EXPECT_EQ(posted.paramsOf("ui_error_message")["icon"].asString(), "icon_tip0");
    AllianceManager::getInstance()->doUnlockTeamAttack(nullptr, kSlotKey, 1, 1);
    EXPECT_EQ(takeRefusal(), "war data invalid");
    AllianceManager::getInstance()->doUnlockTeamAttack(rally, kSlotKey, 2, 1);
    auto sent = socket->takeSent();
    // Stops the test here if nothing was sent, since the lines below read the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].getCommand(), "eatml");
    // Only the war and the slot type go out. The item and its count serve the client's check and
    // are not sent.
    EXPECT_EQ(sent[0].getParams(), (ValueMap{{"warid", 4}, {"slot_type", 1}}));
}

TEST_F(AllianceValidatorTest, AWarRecordReadsItsSidesAndSlots) {
    // The record names no server, so both of its servers fall back to the player's own, 3. He is
    // its att_uid, which makes him leader and not member, although the member list names him too.
    const auto record = war(R"("id":4,"type":2,"att_uid":"1","att_alliance_id":"9","rally_type":13,
        "att_alliance_members":[{"uid":"1","head":3},{"uid":"2"}],
        "slots":[{"status":-1},{"status":0},{"status":3,"uid":"2","nickname":"Bo"},{"status":-2}])");
    EXPECT_EQ(record->getStartServerId(), 3);
    EXPECT_EQ(record->getEndServerId(), 3);
    EXPECT_TRUE(record->isAttackLeader());
    EXPECT_FALSE(record->isAttackMember());
    EXPECT_TRUE(record->isMonster());
    // The attacking alliance is 9 and the player's is 7, so the war counts as defence for him,
    // even though he leads the attack in this record.
    EXPECT_EQ(record->getWarTag(), WarTag::kDefense);
    // Four slots arrive and three are kept: the one with status -2 is dropped. It comes last, so
    // the places of the others do not show a shift.
    ASSERT_EQ(record->getSlots().size(), 3u);
    EXPECT_EQ(record->getSlot(0).status, AllianceWarData::Slot::kLocked);
    EXPECT_EQ(record->getSlot(1).status, AllianceWarData::Slot::kOpen);
    EXPECT_EQ(record->getSlot(2).nickname, "Bo");

    // A later update changes only what it names: the slots and members stay, while the new
    // alliance turns the tag to attack and server_id replaces the fallback.
    record->fromValueMap(json(R"({"id":4,"att_alliance_id":"7","server_id":6})"));
    EXPECT_EQ(record->getSlots().size(), 3u);
    EXPECT_EQ(record->getAttackerAllianceMembers().size(), 2u);
    EXPECT_EQ(record->getEndServerId(), 6);
    EXPECT_EQ(record->getWarTag(), WarTag::kAttack);
    // A list that is present but empty does clear the slots, unlike one left out.
    record->fromValueMap(json(R"({"slots":[]})"));
    EXPECT_TRUE(record->getSlots().empty());

    // March type 33 counts as already rallied, not as still gathering, and a march without troops
    // totals zero.
    const auto march = makeRecord<AllianceWarDetail>(json(R"({"march_type":33})"));
    EXPECT_TRUE(march->isRallied());
    EXPECT_FALSE(march->isRalling());
    EXPECT_EQ(march->getTotal(), 0);
}

}  // namespace
