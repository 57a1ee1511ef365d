/*
 * Checks two things: the fixed table of hosted screens, and the registry that maps a screen id to
 * a factory. The table tests read rows through hostedScreens(), hostedScreen() and screenTag(),
 * and compare ids, tags, creator names and flags with values written out here, so a deliberate
 * change to the table has to be repeated in them. The registry tests work on the ScreenRegistry
 * singleton: they add or remove an entry, look it up with find(), and then run the factory's
 * create, accepts and prepare by hand, without a main scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/TouchChainOwner.h"
#include "Tests/Support/SceneTest.h"

namespace {

// Rows that share a tag collapse into one entry, so the result says which tags carry the flag, not
// how many rows do.
std::set<int32_t> tagsWith(ScreenFlag flag) {
    std::set<int32_t> tags;
    for (const HostedScreen& row : hostedScreens()) {
        if (row.has(flag)) tags.insert(row.tag);
    }
    return tags;
}

}  // namespace

TEST(HostedScreenTable, HasEveryScreenOnceInOrderOfTag) {
    // The address check below holds only while this is a view of the table; a copied container
    // would have rows at other addresses.
    const auto rows = hostedScreens();
    EXPECT_EQ(rows.size(), 254U);
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        // An id doubles as its row's index, so a new screen has to take the same place in the enum
        // and in the table.
        EXPECT_EQ(static_cast<size_t>(rows[i].id), i);
        EXPECT_EQ(&hostedScreen(rows[i].id), &rows[i]);
        EXPECT_EQ(screenTag(rows[i].id), rows[i].tag) << rows[i].className;
        // insert() reports false in second when the name is already there, which catches a class
        // listed twice.
        EXPECT_TRUE(names.insert(rows[i].className).second) << rows[i].className;
        // Equal neighbours are allowed because a few tags are shared. The guard on i keeps i - 1
        // from wrapping around at the first row.
        if (i > 0) EXPECT_LE(rows[i - 1].tag, rows[i].tag) << rows[i].className;
        // The rolling numbers of opened layers are never a hosted screen's.
        EXPECT_FALSE(rows[i].tag >= 2000 && rows[i].tag <= 7998) << rows[i].className;
    }
}

TEST(HostedScreenTable, SharesOnlyTheFiveTags) {
    std::map<int32_t, std::set<std::string>> byTag;
    for (const HostedScreen& row : hostedScreens()) byTag[row.tag].insert(row.className);
    std::map<int32_t, std::set<std::string>> shared;
    for (const auto& [tag, classes] : byTag) {
        // A tag with a single class is dropped here, so what remains are the collisions, such as
        // 800 with its two setting layers.
        if (classes.size() > 1) shared.emplace(tag, classes);
    }
    const std::map<int32_t, std::set<std::string>> expected{
        {800, {"SettingLanguageLayer", "SettingPushLayer"}},
        {1760, {"AllianceManageNewsAnnouncementLayer", "CasinoLotteryLayer"}},
        {20030, {"OnlinePrizeRewardDialog", "SecretPrizeRewardDialog"}},
        {20129, {"ForgeOKDialog", "MagicHouseUnlockDialog"}},
        {40000, {"EnterForegroundPinCodeWindow", "PolicyConfirmWindow"}},
    };
    // Whole maps are compared, so a new collision fails the test just as a lost one does.
    EXPECT_EQ(shared, expected);
}

TEST(HostedScreenTable, KnowsTheIrregularNamesAndTheBands) {
    struct Case {
        ScreenId id;
        int32_t tag;
        const char* creator;
    };
    // Several creators can't be derived from the class name: WorldBattleLayer has getBattleLayer,
    // NewAllianceInvitationLayer ends in a lower-case "layer", and two begin with show instead of
    // get.
    const Case cases[] = {
        {ScreenId::ItemLayer, 30, "getItemLayer"},
        {ScreenId::ChatContactLayer, 202, "getChatContactLayer"},
        {ScreenId::ChatLayer, 210, "getChatLayer"},
        {ScreenId::RechargeLayer, 215, "getRechargeLayer"},
        {ScreenId::WorldBattleLayer, 290, "getBattleLayer"},
        {ScreenId::NewAllianceInvitationLayer, 1240, "getNewAllianceInvitationlayer"},
        {ScreenId::NewAllianceRankLayer, 1270, "getAllianceManageRankLayer"},
        {ScreenId::WorldKingdomCityLayer, 1710, "showWorldKingdomCityLayer"},
        {ScreenId::WorldKindomScoreLayer, 1721, "getWorldKindomScoreLayer"},
        {ScreenId::SettingBlogListLayer, 1950, "showBlogListLayer"},
        {ScreenId::SettingAnnalsLayer, 1951, "getSettingAnnalsLayer"},
        {ScreenId::MiniGameLayer, 1981, "getMiniGameLayer"},
        {ScreenId::SoldierDismissLayer, 9050, "getSoldierDismissLayer"},
        {ScreenId::AvatarHallInfoWnd, 20131, "getAvatarInfoDialog"},
        {ScreenId::CommonPopupLayer, 29999, "getCommonPopupLayer"},
        {ScreenId::NewCDKeyRewardWindow, 30101, "getNewCDKeyRewardWindow"},
        {ScreenId::PolicyConfirmWindow, 40000, "getPolicyConfirmWindow"},
        {ScreenId::VideoLayer, 50000, "getVideoLayer"},
    };
    for (const Case& expected : cases) {
        const HostedScreen& row = hostedScreen(expected.id);
        EXPECT_EQ(row.tag, expected.tag) << row.className;
        // Compares the text; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(row.creator, expected.creator) << row.className;
    }
}

TEST(HostedScreenTable, MarksTheClosesThatDepartFromTheRest) {
    // Exact sets: giving the flag to one more tag fails the test, as does taking it away.
    EXPECT_EQ(tagsWith(kCloseAtOnce), (std::set<int32_t>{430, 1010, 1020, 1030, 1090, 1120, 10023, 20040}));
    EXPECT_EQ(tagsWith(kStopAfterClose), (std::set<int32_t>{20242, 20243, 20245, 20246}));
    // The video layer and the mini-game map only reveal what lay under them, and then bring back the map.
    const std::set<int32_t> plain = tagsWith(kPlain);
    // The two flags are sampled in three combinations: plain alone, both together, and neither.
    // Tags outside these samples are not checked.
    const std::set<int32_t> keep = tagsWith(kKeep);
    for (int32_t tag : {1981, 50000}) EXPECT_TRUE(plain.contains(tag) && !keep.contains(tag)) << tag;
    for (int32_t tag : {1971, 10004, 20129, 20200, 20236, 30004, 40000})
        EXPECT_TRUE(plain.contains(tag) && keep.contains(tag));
    for (int32_t tag : {30, 215, 9050, 20130, 20244, 29999})
        EXPECT_FALSE(plain.contains(tag) || keep.contains(tag)) << tag;
    EXPECT_EQ(tagsWith(kNeedsScreen), (std::set<int32_t>{215, 230}));
    EXPECT_EQ(tagsWith(kHidesMenus), (std::set<int32_t>{215}));
    EXPECT_EQ(tagsWith(kHidesBottomMenu), (std::set<int32_t>{1630}));
}

/// A screen class as a family registers it.
class RegisteredProbe : public TouchChainNodeLayer {
public:
    CREATE_WITH_INIT(RegisteredProbe)
    bool init() { return true; }
    bool onClick(engine::Touch*) override { return false; }
    void refresh() { ++refreshes; }
    void updateItems(int32_t tab) { tabs.push_back(tab); }

    int32_t refreshes = 0;
    // Holds the argument of each call in order, so a step that runs twice or passes the wrong tab
    // shows up.
    std::vector<int32_t> tabs;
};

class ScreenRegistryTest : public test::SceneTest {};

TEST_F(ScreenRegistryTest, MakesTheRegisteredClassAndHandsItItsSteps) {
    ScreenRegistry& screens = *ScreenRegistry::getInstance();
    // The member function given here becomes the factory's prepare step, which is why refreshes
    // reaches 1 below.
    screens.add<RegisteredProbe>(ScreenId::ItemLayer, &RegisteredProbe::refresh);
    // screenStep turns a member function of the concrete class into a callable that takes the base
    // node, so the caller needs no knowledge of RegisteredProbe.
    screens.steps.showItemLayer = screenStep(&RegisteredProbe::updateItems);
    const ScreenFactory* factory = screens.find(ScreenId::ItemLayer);
    ASSERT_NE(factory, nullptr);
    // The reference holds the node while the raw probe pointer below is in use.
    engine::Ref<TouchChainNode> made = factory->create();
    auto* probe = dynamic_cast<RegisteredProbe*>(made.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(factory->accepts(*made));
    factory->prepare(*made);
    screens.steps.showItemLayer(*made, 3);
    // Exactly one, so neither create() nor the show step refreshes the screen by itself.
    EXPECT_EQ(probe->refreshes, 1);
    EXPECT_EQ(probe->tabs, std::vector<int32_t>{3});
}

TEST_F(ScreenRegistryTest, KnowsOnlyWhatWasRegistered) {
    ScreenRegistry& screens = *ScreenRegistry::getInstance();
    // Taken before the removal. The expected drop by one relies on this screen being registered
    // when the test starts.
    const size_t before = screens.count();
    // A screen whose family has not registered it.
    const ScreenId unwritten = ScreenId::SettingSoundLayer;
    screens.remove(unwritten);
    ASSERT_EQ(screens.find(unwritten), nullptr);
    EXPECT_EQ(screens.count(), before - 1);
    // A factory whose create yields null still counts as registered: find() and count() look at
    // the entry, not at what it makes.
    screens.add(unwritten, {.create = [] { return static_cast<TouchChainNode*>(nullptr); },
                            .accepts = [](TouchChainNode&) { return true; }});
    EXPECT_NE(screens.find(unwritten), nullptr);
    EXPECT_EQ(screens.count(), before);
}
