/*
 * Checks how configuration pushed by the server, as JSON or as protobuf bytes, ends up in the
 * client's tables. Most tests hand a payload to PushConfigHandler through push or pushBytes and
 * then read the static accessors of the config classes. Those tables keep their rows between the
 * pushes of a test, so the order of pushes matters. News entries gather in one list that is
 * serialized and pushed whole, and engine::Clock is advanced to move them through their display
 * window.
 */
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PriceListConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/TimeTierConfig.h"
#include "Classes/Config/blog.pb.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Engine/Core/Clock.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

namespace proto = com::protobuf::config;
using testing::ElementsAre;

struct ConfigPush : test::ConfigTest {
    static void push(const std::string& params) { PushConfigHandler().onSuccess(json(params)); }
    static void pushBytes(const char* key, std::string bytes) {
        PushConfigHandler().onSuccess({{key, ValueByteArray{std::move(bytes)}}});
    }

    /// An entry that is shown for the next second.
    proto::Blog2ProtoConfig& addNews(int32_t id, int32_t order) {
        proto::Blog2ProtoConfig& entry = *news.add_list();
        entry.set_id(id);
        entry.set_order(order);
        entry.set_release(kStartMs - 1);
        entry.set_release_end(kStartMs + 1000);
        return entry;
    }

    static std::vector<int32_t> shownNews() {
        BlogConfig::List shown;
        BlogConfig::getBlogConfig(shown);
        return idsOf(shown);
    }

    proto::Blog2ProtoConfigList news;
};

TEST_F(ConfigPush, SwitchesAreReplacedWholeAndClosedByAReset) {
    // The bare 5 is skipped without losing the rows around it. An open value of 2 counts as open,
    // and param1 gives the same ids as the text "3|7" or as an array.
    push(R"({"function":[{"id":"a","open":2,"param1":"3|7"},5,{"id":"b","open":0,"param1":[3,7]}]})");
    EXPECT_TRUE(FunctionDesc::isOpen("a"));
    EXPECT_FALSE(FunctionDesc::isOpen("b"));
    EXPECT_FALSE(FunctionDesc::isOpen("c"));
    for (const char* name : {"a", "b"})
        EXPECT_THAT(FunctionDesc::getFunctionDesc(name)->getServerIds(), ElementsAre(3, 7));

    // Row b is replaced as a whole: it comes back without param1, so its ids are empty instead of
    // 3 and 7. Row a is not named and stays open.
    push(R"({"function":[{"id":"b","open":1}]})");
    EXPECT_TRUE(FunctionDesc::isOpen("a") && FunctionDesc::isOpen("b"));
    EXPECT_THAT(FunctionDesc::getFunctionDesc("b")->getServerIds(), ElementsAre());
    FunctionDesc::resetFunctionDesc();
    EXPECT_FALSE(FunctionDesc::getFunctionDesc("a"));
}

TEST_F(ConfigPush, EachTableIsStoredUnderItsOwnKey) {
    // The second row of id 3 replaces the first, so show_server_id reads 0 and map reads "normal".
    // A march_distance given as text comes out empty. Tiers 1 and 3 share type 3, and the later
    // one remains.
    push(R"({"server_config":[{"id":3,"show_server_id":105},{"id":3,"zone_r":40,"march_distance":"far"}],
        "exchange_product":[{"product_id":"p","dollar":4.99}], "invite":[{"id":1,"reward":{"exp":4}}],
        "timer_tier":[{"id":1,"type":3},{"id":2,"type":1},{"id":3,"type":3}], "ab_plan":7, "proto_item":"text"})");
    const auto server = BattleServerConfig::getBattleServerConfig(3);
    EXPECT_EQ(std::tuple(server->getShowServerId(), server->getZoneR(), server->getMap()), std::tuple(0, 40, "normal"));
    EXPECT_TRUE(server->getMarchDistance().empty());
    EXPECT_EQ(PriceListConfig::getPriceListConfig("p")->getDollar(), 4.99);
    EXPECT_EQ(InviteConfig::getInviteConfig(1)->getRewardContent()->getEXP(), 4);
    EXPECT_TRUE(InviteConfig::getInviteConfig(1)->getRewardContentExtra());
    EXPECT_THAT(idsOf(TimeTierConfig::table().list()), ElementsAre(2, 3));
}

TEST_F(ConfigPush, OnlyTheNamedReleaseListsChange) {
    push(R"({"rank_release_id":[1,2],"hero_release_id":[5],"march_release_id":[6]})");
    // A named list is replaced, with text ids converted and the result sorted. A value that is not
    // an array empties its list, and a key that is absent leaves its list alone.
    push(R"({"rank_release_id":["3",2],"hero_release_id":"5"})");
    EXPECT_THAT(ReleasedIds::get(Released::AllianceRank), ElementsAre(2, 3));
    EXPECT_THAT(ReleasedIds::get(Released::Hero), ElementsAre());
    EXPECT_THAT(ReleasedIds::get(Released::MarchDesc), ElementsAre(6));
}

TEST_F(ConfigPush, NewsAreSortedRefreshedAndShownWithinTheirWindow) {
    addNews(1, 5).set_new_message(1);
    addNews(2, 9).set_new_message(2);
    addNews(3, 1).set_release(kStartMs);
    pushBytes("proto_blog2", news.SerializeAsString());
    // The higher order comes first. Entry 3 is held back because its release equals the current
    // time, and the start of the window is exclusive.
    EXPECT_THAT(shownNews(), ElementsAre(2, 1));
    EXPECT_EQ(BlogConfig::getNewBlogNum(), 1);

    const auto first = BlogConfig::getBlogConfig(1);
    // The list now holds id 1 twice, with order 5 and then 10, and the later entry wins. It is
    // written into the row already stored, so the pointer taken before the push sees the new name.
    addNews(1, 10).set_name("fresh");
    pushBytes("proto_blog2", news.SerializeAsString());
    EXPECT_EQ(first->getName(), "fresh");
    engine::Clock::advance(999);
    EXPECT_THAT(shownNews(), ElementsAre(1, 2, 3));
    // The clock now stands exactly at release_end, which no longer belongs to the window.
    engine::Clock::advance(1);
    EXPECT_THAT(shownNews(), ElementsAre());
}

TEST_F(ConfigPush, AHalfReadEntryIsDropped) {
    addNews(2, 0).set_url("good");
    pushBytes("proto_blog2", news.SerializeAsString());
    news.Clear();
    addNews(1, 1);
    addNews(2, 0).set_url("the longer address of the same entry");
    const std::string bytes = news.SerializeAsString();
    // The cut falls inside the last entry. Entry 1 before it is stored, and row 2 keeps the values
    // of the earlier push instead of a mixture.
    pushBytes("proto_blog2", bytes.substr(0, bytes.size() - 20));
    EXPECT_THAT(shownNews(), ElementsAre(1, 2));
    EXPECT_EQ(BlogConfig::getBlogConfig(2)->getUrl(), "good");
    EXPECT_TRUE(log.contains("\"proto_blog2\" is damaged"));

    constexpr char kStartOfGroup = 0x13;
    // A million groups are opened and none is closed, so a reader that recursed without a limit
    // would exhaust its stack.
    pushBytes("proto_blog2", std::string(1'000'000, kStartOfGroup));
    EXPECT_THAT(shownNews(), ElementsAre(1, 2));
}

// Damage that lies between two entries (a tag of field 0, a group's end, a tag that never ends, a length past the end)
// loses none of the entries before it; damage inside an entry loses that entry alone.
TEST_F(ConfigPush, DamageBetweenEntriesKeepsEveryWholeEntryBeforeIt) {
    addNews(1, 2);
    addNews(2, 1);
    const std::string whole = news.SerializeAsString();
    proto::Blog2ProtoConfigList third;
    third.add_list()->set_id(3);
    const std::string thirdBytes = third.SerializeAsString();
    // The literal with "ab" is split because a hex escape takes in every hex digit that follows
    // it.
    const std::pair<const char*, std::string> cases[] = {
        {"a tag of field 0", whole + std::string(1, '\0') + thirdBytes},
        {"the end of a group", whole + "\x0c" + thirdBytes},
        {"a tag that never ends", whole + "\xff\xff"},
        {"a tag longer than any", whole + std::string(11, '\xff')},
        {"an entry longer than the bytes", whole + "\x0a\x7f\x08\x03"},
        {"an unknown field cut short", whole + "\x12\x05"
                                               "ab"},
        {"the name of the third entry", whole + "\x0a\x04\x08\x03\x12\xff"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Without the reset, rows stored by the case before would hide an entry lost in this one.
        BlogConfig::resetBlogConfig();
        pushBytes("proto_blog2", bytes);
        EXPECT_THAT(shownNews(), ElementsAre(1, 2));
        EXPECT_FALSE(BlogConfig::getBlogConfig(3));
    }
    // An unknown field between whole entries, a group among them, is no damage.
    BlogConfig::resetBlogConfig();
    pushBytes("proto_blog2", whole + "\x10\x05\x1b\x08\x01\x1c" + std::string(1, '\0'));
    EXPECT_THAT(shownNews(), ElementsAre(1, 2));
}

TEST_F(ConfigPush, TheBlogLinkFallsBackToTheDefault) {
    LanguageConfig::getInstance()->loadFile("");
    const auto pushLink = [](const std::string& language) {
        proto::BlogProtoConfigList links;
        links.add_list()->set_language(language);
        pushBytes("proto_blog", links.SerializeAsString());
        const auto link = BlogOldConfig::getBlogConfig();
        return link ? link->getLanguage() : "none";
    };
    EXPECT_EQ(pushLink("fr"), "none");
    EXPECT_EQ(pushLink("default"), "default");
    // The link for "en" is pushed last, so the step before it can only be answered by the default
    // row.
    EXPECT_EQ(pushLink("en"), "en");
}

TEST_F(ConfigPush, MaintenanceNewsAreNeverNew) {
    const auto entry = makeRecord<BlogConfig>(json(R"({"id":"12","order":"","new_message":"1"})"));
    EXPECT_EQ(std::tuple(entry->getId(), entry->getOrder(), entry->getNewMessage()), std::tuple(12, 0, 1));
    EXPECT_FALSE(entry->isNew());
}

}  // namespace
