/*
 * Checks a single march: how it is read from JSON and from protobuf, what its type lets the map
 * draw, whose it is, and how far along its route it stands. The reading tests flatten both results
 * with `describe` and compare them as one value. The timing tests build marches around the current
 * server time with `moving`, so an offset of -25'000 means a start 25 s ago. The last test leaves
 * the march itself and covers the split of a path into stretches with their own durations.
 */
#include <cmath>
#include <optional>

#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/march.pb.h"
#include "Tests/Classes/Data/World/MarchBytes.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::kMarchBytes;
using testing::ElementsAre;

// The same two marches as the JSON replies send them.
constexpr const char* kMarchJson[] = {
    R"({"id":3,"uid":"9","identity":1,"beast":"[12]","startX":100,"startY":200,"from_server":0,"endX":110,"endY":210,
        "to_server":5,"march_type":4,"march_content":{"200101":500,"200102":250},"process":1,"status":1,
        "starttime":"1000000","endtime":1100000,"aid":"a1","hero_name":"Hal","nickname":"Nina","a_name":"Wolves",
        "alliance_shortname":"WLF","head":3,"level":5,"warid":7,"general":1,"approximate_seed":0.5,
        "position_param":2.25,"target_uid":"12","target_map_type":2,"attack_science":{"1":10,"2":20},
        "boost_map":{"starttime":1000000,"endtime":1100000,"content":[{"t":1050000,"s":25000}]},
        "attachment":"{\"gift\":1}","beast_qua":"[0]","battle_status":2,"march_image":"6","target_name":"Tom",
        "wonder_id":8,"avatar":9})",
    R"({"id":4,"uid":"31","identity":4,"startX":1,"startY":3,"from_server":7,"endX":5,"endY":7,"to_server":7,
        "march_type":25,"status":1,"starttime":2000,"endtime":3000,"attachment":"{\"loot\":[1,2]}",
        "march_image":"0"})",
};

/// Every field of a march that both readers write.
ValueMap describe(const MarchQueue& march) {
    // Pairs are listed in the container's own order, so the comparison also fails if the two
    // readers store the speed-ups in a different order.
    ValueVector boosts;
    for (const auto& [time, cut] : march.getBoostInfo().content) boosts.push_back(ValueVector{time, cut});
    // The ids are numbers in the march, but a ValueMap is keyed by strings.
    ValueMap science;
    for (const auto& [id, value] : march.getAttackScience()) science[std::to_string(id)] = value;
    return {{"id", march.getId()},
            {"uid", march.getUID()},
            {"identity", static_cast<int32_t>(march.getIdentity())},
            {"beasts", march.beasts},
            {"qualities", march.beastQualities},
            {"start", ValueVector{march.getStartX(), march.getStartY(), march.getStartServerId()}},
            {"end", ValueVector{march.getEndX(), march.getEndY(), march.getEndServerId()}},
            {"vectors", ValueVector{march.getStartVec3().z, march.getEndVec3().x}},
            {"type", march.getMarchType()},
            {"troops", march.getTroopsCount()},
            {"content", march.getMarchContent().size()},
            {"process", march.getProcess()},
            {"status", march.getStatus()},
            {"times", ValueVector{march.getStartTime(), march.getEndTime()}},
            {"aid", march.getAID()},
            {"names", ValueVector{march.getHeroName(), march.getNickname(), march.getAllianceName(),
                                  march.getAllianceShortName(), march.getTargetName(), march.getTargetUserId()}},
            {"numbers", ValueVector{march.getHead(), march.getLevel(), march.getWarId(), march.getRecall(),
                                    march.getGeneral(), march.getBattlResultStatus(), march.getTargetMapType(),
                                    march.getWonderId(), march.getAvatar()}},
            {"seed", march.getApproximateSeed()},
            {"position", march.getPositionParam()},
            {"image", march.getMarchImage()},
            {"science", science},
            {"boost", ValueVector{march.getBoostInfo().startTime, march.getBoostInfo().endTime, boosts}},
            {"attachment", march.getAttachment()}};
}

// The player is "9" of kingdom 3. Both matter to the readers: the uid decides whether a march is
// the player's own, and the kingdom stands in for a server id that is 0 or absent.
struct MarchTest : test::GameTest {
    MarchTest() {
        GameUser::getInstance()->setId("9");
        GameUser::getInstance()->setWorldServerId(3);
    }

    static com::protobuf::config::MarchProtoList protoMarches() {
        com::protobuf::config::MarchProtoList list;
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a list; callers check the size themselves.
        EXPECT_TRUE(list.ParseFromArray(kMarchBytes, sizeof(kMarchBytes)));
        return list;
    }

    /// A march of the player's of `type` from `start` to `end`, in server milliseconds from now, that would have ended
    /// at `unboosted` without its speed-ups.
    static MarchQueue moving(int32_t type, int64_t start, int64_t end, const std::string& boosts = "[]",
                             std::optional<int64_t> unboosted = {}) {
        // Turns an offset into the text of an absolute server time, ready to be joined into the
        // JSON.
        const auto at = [](int64_t offset) { return std::to_string(server_timestamp() + offset); };
        MarchQueue march;
        // The march's own `endtime` already includes the speed-ups, while the one in `boost_map`
        // is the end without them. With `unboosted` left out both are the same. `boosts` is pasted
        // in as it is and must be the text of a JSON array.
        march.fromValueMap(json(R"({"id":1,"uid":"9","status":1,"march_type":)" + std::to_string(type) +
                                R"(,"starttime":)" + at(start) + R"(,"endtime":)" + at(end) +
                                R"(,"boost_map":{"starttime":)" + at(start) + R"(,"endtime":)" +
                                at(unboosted.value_or(end)) + R"(,"content":)" + boosts + "}}"));
        return march;
    }
};

TEST_F(MarchTest, TheSameMarchesReadAlikeFromJsonAndFromProtobuf) {
    const auto list = protoMarches();
    ASSERT_EQ(list.list_size(), 2);
    for (int at = 0; at < 2; ++at) {
        MarchQueue fromJson;
        MarchQueue fromProto;
        // The flag serves as a marker: a reader clears it as its last step, so a flag that is
        // still set afterwards shows that the read stopped early.
        fromJson.setUserCompleted(true);
        fromProto.setUserCompleted(true);
        fromJson.fromValueMap(json(kMarchJson[at]));
        fromProto.fromProtoData(list.list(at));
        EXPECT_EQ(Value(describe(fromJson)), Value(describe(fromProto))) << "march " << at;
        // Both reads went all the way to the end, also the one without a speed-up record.
        EXPECT_FALSE(fromJson.getUserCompleted());
        EXPECT_FALSE(fromProto.getUserCompleted());
    }
    // Of the player's own march that set out, each reader told once.
    EXPECT_THAT(posted.take(), ElementsAre("march_queue_start", "march_queue_start"));

    MarchQueue march;
    march.fromProtoData(list.list(0));
    EXPECT_THAT(march.beasts, ElementsAre(12));
    EXPECT_THAT(march.beastQualities, ElementsAre(0));
    EXPECT_EQ(march.getStartServerId(), 3);  // 0 means the player's kingdom
    // The troops are the sum over the march's content: 500 + 250.
    EXPECT_EQ(march.getTroopsCount(), 750);
    EXPECT_EQ(march.getMarchContent().at("200101").asLongLong(), 500);
    EXPECT_EQ(march.getMarchImage(), "6");
    EXPECT_EQ(march.getAttachment().at("gift").asInt(), 1);
    EXPECT_EQ(march.getGlobalId(), "9_3");
    EXPECT_THAT(posted.take(), ElementsAre("march_queue_start"));
    // The start is announced on the change into marching, not on each read, so a repeated reply
    // about the same march stays silent.
    march.fromProtoData(list.list(0));
    EXPECT_THAT(posted.take(), ElementsAre());  // it was marching already

    MarchQueue stranger;
    stranger.fromProtoData(list.list(1));
    EXPECT_TRUE(stranger.getBoostInfo().content.empty());
    EXPECT_EQ(stranger.getAttachment().at("loot").asValueVector().size(), 2U);
    EXPECT_TRUE(stranger.beasts.empty());
}

TEST_F(MarchTest, ABadSpeedUpTextMeansNoSpeedUpsButABadAttachmentEndsTheRead) {
    // The march starts with a valid speed-up, so that the empty list below shows that the bad text
    // cleared it and did not just leave it alone.
    MarchQueue march = moving(4, 0, 1000, R"([{"t":1,"s":2}])");
    march.setUserCompleted(true);
    march.fromValueMap(json(R"({"id":1,"uid":"9","march_type":4,"boost_info":"not json","attachment":"{}"})"));
    EXPECT_TRUE(march.getBoostInfo().content.empty());
    EXPECT_FALSE(march.getUserCompleted());

    march.setUserCompleted(true);
    // The attachment is valid JSON but a list instead of an object. The read stops there, so what
    // comes before it is updated and the completed flag keeps its old value.
    march.fromValueMap(json(R"({"id":1,"uid":"9","march_type":4,"status":1,"attachment":"[1]"})"));
    EXPECT_EQ(march.getStatus(), 1);  // read before the attachment
    EXPECT_TRUE(march.getUserCompleted());

    MarchQueue none;
    // A beast list of "[0]" means no beasts, whereas a quality of 0 is kept as an entry. With no
    // `to_server` given, the end lies in the player's kingdom, not in the start's kingdom 5.
    none.fromValueMap(json(R"({"id":"x","beast":"[0]","beast_qua":"","from_server":5})"));
    EXPECT_TRUE(none.beasts.empty());
    EXPECT_TRUE(none.beastQualities.empty());
    EXPECT_EQ(none.getEndServerId(), 3);
    EXPECT_FLOAT_EQ(none.getFakeScale(), 1.0F);
}

TEST_F(MarchTest, AGlobalIdGivesBackItsQueueId) {
    EXPECT_EQ(MarchQueue::getMarchQueueGlobalId("77", 7), "77_7");
    EXPECT_EQ(MarchQueue::getIdFromGlobalId("77_7"), 7);
    // Without an underscore there is no queue id to find, and the answer is 0.
    EXPECT_EQ(MarchQueue::getIdFromGlobalId("777"), 0);
}

// A march type with the expected answer of each predicate, in the order in which the test below
// asks them.
struct MarchCase {
    int32_t type;
    bool marching, attacking, footprint, sprite, flag, completes;
};

TEST_F(MarchTest, TheTileChoosesTheMarchType) {
    struct Case {
        int32_t type;
        int32_t resource;
        std::string occupier;
        MarchType expected;
        // Comes last so that rows may leave it out; those rows test a player without an alliance.
        std::string ownAlliance = "";  // the player's; the tile's is "a1"
    };
    // The type alone does not settle the march. A tile of type 4 gives a gathering when it has a
    // resource and no occupier, an attack when somebody holds it, and a camp when its resource is
    // 0. For types 2, 11 and 15 a shared alliance turns the attack into help.
    const Case cases[] = {
        {0, 0, "", MarchType::kNone},
        {2, 0, "40", MarchType::kAttackCity},
        {3, 0, "40", MarchType::kAttackCamp},
        {10, 0, "", MarchType::kAttackMonster},
        {13, 0, "", MarchType::kAttackBigMonster},
        {16, 0, "", MarchType::kAttackLordQuestTile},
        {17, 0, "", MarchType::kAttackLordQuestBoss},
        {11, 0, "40", MarchType::kAttackKingdomCity},
        {15, 0, "", MarchType::kAttackWonder},
        {4, 300101, "", MarchType::kGather},
        {4, 300101, "40", MarchType::kAttackResource},
        {4, 300701, "", MarchType::kGather},
        {4, 0, "", MarchType::kGotoCamp},
        {2, 0, "40", MarchType::kHelp, "a1"},
        {11, 0, "40", MarchType::kHelpKingdomCity, "a1"},
        {15, 0, "", MarchType::kHelpWonder, "a1"},
        {2, 0, "40", MarchType::kAttackCity, "a2"},
    };
    for (const Case& entry : cases) {
        // Set anew for each row, also to the empty string, because the manager is shared and would
        // otherwise carry the alliance of the row before.
        AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", entry.ownAlliance}});
        TileData tile;
        tile.setType(static_cast<TileData::Type>(entry.type));
        tile.setResourceId(entry.resource);
        tile.setOccupied(entry.occupier);
        tile.setOccupiedAlliance("a1");
        EXPECT_EQ(MarchQueue::getMarchType(tile), entry.expected) << entry.type << " " << entry.resource;
        EXPECT_EQ(tile.isFriend(), entry.ownAlliance == "a1") << entry.type << " " << entry.ownAlliance;
    }
}

TEST_F(MarchTest, TheMarchTypeDecidesWhatTheMapDraws) {
    // The predicates are independent of each other: 19 has a sprite but no footprint or flag, 3
    // has a footprint but no sprite, and 34 can be completed though nothing of it is drawn.
    const MarchCase cases[] = {
        {0, false, false, false, false, false, false}, {18, true, true, true, true, true, true},
        {19, true, true, false, true, false, false},   {64, true, true, false, true, true, true},
        {14, false, false, true, true, true, true},    {15, false, false, true, true, true, true},
        {3, true, false, true, false, true, true},     {26, false, false, true, true, false, true},
        {34, false, false, false, false, false, true}, {5, false, false, false, false, false, true},
    };
    for (const MarchCase& entry : cases) {
        MarchQueue march;
        march.setMarchType(entry.type);
        EXPECT_EQ(march.isMarching(), entry.marching) << entry.type;
        EXPECT_EQ(march.isAttacking(), entry.attacking) << entry.type;
        EXPECT_EQ(march.canShowFootprint(), entry.footprint) << entry.type;
        EXPECT_EQ(march.canShowMarch(), entry.sprite) << entry.type;
        EXPECT_EQ(march.canShowFlag(), entry.flag) << entry.type;
        EXPECT_EQ(march.canUserComplete(), entry.completes) << entry.type;
    }
    MarchQueue rally;
    rally.setMarchType(34);
    EXPECT_TRUE(rally.isTeamRally() && rally.isTeamRalliedByMember());
    EXPECT_FALSE(rally.isLeader() || rally.isMember());
    // One type may belong to several groups at once: 70 is both leader and member.
    rally.setMarchType(70);
    EXPECT_TRUE(rally.isLeader() && rally.isMember() && rally.isTeamAttack());
    rally.setMarchType(44);
    // A returning team attack still counts as attacking, and the plain `isReturning` does not
    // include it.
    EXPECT_TRUE(rally.isAttacking() && rally.isTeamAttackReturning() && !rally.isReturning());
    // Types below and above the known range must answer no to these questions.
    for (const int32_t type : {-1, 200}) {
        rally.setMarchType(type);
        EXPECT_FALSE(rally.isMarching() || rally.isReturning() || rally.canShowMarch());
    }
}

TEST_F(MarchTest, OwnershipGivesTheRouteItsColourAndTheSpriteItsName) {
    using Colour = std::array<uint8_t, 3>;
    MarchQueue march;
    march.fromValueMap(json(R"({"id":2,"uid":"9","march_type":4,"from_server":3,"startX":1,"startY":2,
        "to_server":5,"endX":7,"endY":8,"alliance_shortname":"WLF","nickname":"Nina","head":-3})"));
    EXPECT_EQ(march.getFootprintColor(), (Colour{100, 220, 255}));
    // Uid, id and type come first, then further on the start as kingdom 3 at (1, 2), the end as
    // kingdom 5 at (7, 8), and the two names. A change to any of these gives the march a different
    // sprite name.
    EXPECT_EQ(march.getAnimationSpriteId(), "9_2_4_1_0_3_1_2_5_7_8_WLF_Nina");
    EXPECT_EQ(march.getFootprintSpriteId(), march.getAnimationSpriteId());
    EXPECT_TRUE(march.isGeneralFemale());  // -3 % 2 is -1

    march.setUID("40");
    // Two empty alliance ids must not count as equal, or all players without an alliance would be
    // friends.
    EXPECT_FALSE(march.isFriend());  // no alliance id
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}});
    EXPECT_FALSE(march.isFriend());
    march.setAID("a1");
    EXPECT_TRUE(march.isFriend());
    // The alliance is taken away again so that the colour depends on the target alone: red when
    // the march is aimed at the player, orange for a stranger's march to somebody else.
    march.setAID("");
    march.setTargetUserId("9");
    EXPECT_EQ(march.getFootprintColor(), (Colour{255, 0, 0}));
    march.setTargetUserId("41");
    EXPECT_EQ(march.getFootprintColor(), (Colour{255, 190, 0}));
    march.setMarchType(7);
    march.setBattlResultStatus(2);
    EXPECT_TRUE(march.isBattleFail());
}

TEST_F(MarchTest, ASpeedUpQuickensTheRestOfTheMarch) {
    MarchQueue plain = moving(4, -25'000, 75'000);
    // 25 s of 100 s have passed.
    EXPECT_FLOAT_EQ(plain.getPositionPercent({}, {}), 0.25F);
    EXPECT_FLOAT_EQ(plain.getSpeedRate(), 1.0F);

    // A march of 100 s, sped up by 25 s at its middle, 10 s ago.
    const int64_t now = server_timestamp();
    const std::string first = R"({"t":)" + std::to_string(now - 10'000) + R"(,"s":25000})";
    MarchQueue boosted = moving(4, -60'000, 15'000, "[" + first + "]", 40'000);
    // Without speed-ups 50 s were left at the middle; taking off 25 s leaves 25 s for the same
    // way, and 50 / 25 doubles the pace.
    EXPECT_FLOAT_EQ(boosted.getSpeedRate(), 2.0F);
    // Half the way was done before the speed-up, and 10 s at double pace add 20 of the 100 s: 0.5
    // + 0.2.
    EXPECT_NEAR(boosted.getPositionPercent({}, {}), 0.7F, 1e-6);

    // Now a second one takes 10 s off the 15 s that are left, which triples the pace again.
    MarchQueue twice =
        moving(4, -60'000, 5'000, "[" + first + R"(,{"t":)" + std::to_string(now) + R"(,"s":10000}])", 40'000);
    // The pace after two speed-ups is the product of both: 2 for the first, then 15 / 5 = 3 for
    // the second.
    EXPECT_FLOAT_EQ(twice.getVelocity(2), 6.0F);
    // The position is the same as before, since a speed-up that begins now changes the pace ahead
    // and must not make the sprite jump.
    EXPECT_NEAR(twice.getPositionPercent({}, {}), 0.7F, 1e-6);

    EXPECT_EQ(moving(4, -10, 0).getPositionPercent({}, {}), 1.0F);
    // A march that takes no time has no share to compute; it stands at its start.
    EXPECT_EQ(moving(4, 0, 0).getPositionPercent({}, {}), 0.0F);
}

TEST_F(MarchTest, ASpeedUpThatTakesAllThatIsLeftKeepsAFinitePace) {
    const int64_t now = server_timestamp();
    // Half of a 100 s march is left, so 50'000 takes off exactly the rest and 80'000 more than the
    // rest. Dividing by what remains would give an infinite or a negative pace.
    for (const int64_t cut : {50'000, 80'000}) {
        MarchQueue march =
            moving(4, -50'000, 0, R"([{"t":)" + std::to_string(now) + R"(,"s":)" + std::to_string(cut) + "}]", 50'000);
        const float rate = march.getSpeedRate();
        EXPECT_TRUE(std::isfinite(rate) && rate > 0) << cut;
        // Asking again must not apply the speed-up a second time.
        EXPECT_EQ(march.getSpeedRate(), rate);
    }
}

TEST_F(MarchTest, AReturnFromBattleStartsWithTheBattle) {
    // "base_battle" gives 4 s for a return of type 7.
    MarchQueue back = moving(7, -2'000, 18'000);
    EXPECT_EQ(back.getAnimationDuration(), 4'000);
    // Only 2 s of the 4 s of battle are over, so the way home has not begun, which shows as a
    // negative share.
    EXPECT_LT(back.getPositionPercent({}, {}), 0);
    back.setRecall(1);
    EXPECT_EQ(back.getAnimationDuration(), 0);
    // A recalled march has no battle to wait for: 2 s of 20 s have passed.
    EXPECT_FLOAT_EQ(back.getPositionPercent({}, {}), 0.1F);
    EXPECT_EQ(moving(4, 0, 1000).getAnimationDuration(), 0);
}

TEST_F(MarchTest, AWarZoneStretchTakesItsFactorOfTheTime) {
    // A stretch is not slowed by a mark on its far end alone: the one from 0 to 10 runs at normal
    // pace, the one from 10 to 20 is in the zone.
    const std::vector<MarchPathPoint> path = {{{0, 0}, false}, {{10, 0}, true}, {{20, 0}, true}};
    const auto stretches = getWarZoneDecelerationInfos(path, 2, 1000, 30'000);
    ASSERT_EQ(stretches.size(), 2U);
    // Both stretches are equally long, but the second weighs double, so the 30 s are split 1 to 2.
    // It starts when the first is over, at 1000 + 10'000.
    EXPECT_DOUBLE_EQ(stretches[0].duration, 10'000);
    EXPECT_DOUBLE_EQ(stretches[1].duration, 20'000);
    EXPECT_EQ(stretches[1].startTime, 11'000);
    EXPECT_EQ(stretches[1].from, (engine::Vec2{10, 0}));
    // This path has one stretch and it is not slowed, so there is nothing to split and the list is
    // empty.
    EXPECT_TRUE(getWarZoneDecelerationInfos({path[0], path[2]}, 2, 0, 1000).empty());
}

}  // namespace
