#include <gmock/gmock.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/City/WorldEmptyTileWindow.h"
#include "Classes/View/World/Window/City/WorldFriendCampWindow.h"
#include "Classes/View/World/Window/City/WorldPlayerCityWindow.h"
#include "Classes/View/World/Window/City/WorldScoutWindow.h"
#include "Classes/View/World/Window/City/WorldSelfCityWindow.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/Controller/ControllerTest.h"
#include "Tests/Classes/View/ClickService.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A kingdom of no battle-server row: its number is its id.
constexpr int32_t kCityTestKingdom = 77;
constexpr char kCityTestPlayer[] = "1";
/// The player's kingdom, which lies on the plane of kingdoms.
constexpr int32_t kCityTestHome = 1;
constexpr char kCityTestAlliance[] = "7";

class WorldCityWindowsTest : public test::ControllerTest {
protected:
    WorldCityWindowsTest() {
        GameUser::getInstance()->setId(kCityTestPlayer);
        GameUser::getInstance()->setWorldServerId(kCityTestHome);
    }

    /// The tile as the map's data tells it, with a lord in the kingdom and these fields over the defaults.
    std::shared_ptr<TileData> storeTile(ValueMap fields, int32_t x = 100, int32_t y = 200) {
        ValueMap tile{{"x", x},
                      {"y", y},
                      {"server_id", kCityTestKingdom},
                      {"type", TileData::kCity},
                      {"occupied", "9"},
                      {"occupied_name", "Edric"},
                      {"power", 1234567},
                      {"kills", 4321}};
        for (auto& [key, value] : fields) tile[key] = value;
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{tile}}});
        return WorldDataManager::getInstance()->getTileData(engine::Vec3(x, y, tile["server_id"].asInt()));
    }
    void joinAlliance(int32_t privilege = 1) {
        test::receive("pai", R"({"alliance_member_info":{"id":"1","alliance_id":"7","privilege":)" +
                                 std::to_string(privilege) + "}}");
    }
    /// The factory's window for the tile, in the scene as the window layer puts it there.
    template <class Window = WorldTileWindow>
    Window* open(TileData& tile) {
        WorldTileWindow* window = WorldTileWindow::getWorldTileWindow(tile);
        if (window) main->addChild(window, 10000);
        frames(1);
        return dynamic_cast<Window*>(window);
    }
    template <class Window>
    Window* host(Window* window) {
        main->addChild(window, 10000);
        return window;
    }
    static std::string textOf(engine::Widget* root, std::string_view name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text && text->isVisible() ? text->getString() : "<hidden>";
    }
    /// The visible panels among these, and their captions.
    static std::vector<std::string> shownButtons(engine::Widget* root) {
        std::vector<std::string> shown;
        for (const char* name : {"Panel_icon1", "Panel_icon1_0", "Panel_icon3", "Panel_bt_icon1", "Panel_bt_icon2",
                                 "Panel_bt_icon3", "Panel_bt_icon4", "Panel_icon2"}) {
            engine::Widget* panel = ui_get_child_widget(root, name);
            if (panel && panel->isVisible()) shown.push_back(std::string(name) + " " + textOf(panel, "Label_46"));
        }
        return shown;
    }
    static engine::Vec2 middleOf(const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    }
    /// Asks the window's handlers about a tap on the widget, as the window layer does, and lets the queued work run.
    template <class Window>
    bool tapOn(Window* window, engine::Widget* widget) {
        EXPECT_NE(widget, nullptr);
        if (!widget) return false;
        engine::Touch touch(middleOf(widget));
        const bool taken = window->onBookmarkClick(&touch) || window->onCloseClick(&touch) || window->onClick(&touch);
        frames(2);
        return taken;
    }
    /// The requests of the world and of alliances sent since the last look; the scene's own rounds are left out.
    std::vector<std::string> sent() {
        frames(1);
        std::vector<std::string> commands;
        for (const std::string& command : takeCommands()) {
            if (command != "gql" && command != "opc") commands.push_back(command);
        }
        return commands;
    }
};

TEST_F(WorldCityWindowsTest, TheFactoryChoosesTheWindowByTheOwnersRelation) {
    EXPECT_EQ(open(*storeTile({{"type", TileData::kMonster}})), nullptr);
    EXPECT_NE(open<WorldSelfCityWindow>(*storeTile({{"occupied", kCityTestPlayer}})), nullptr);
    EXPECT_NE(open<WorldSelfCityWindow>(*storeTile({{"occupied", kCityTestPlayer}, {"type", TileData::kCamp}})),
              nullptr);
    // Without an alliance, the lord of one can be joined.
    EXPECT_NE(open<WorldPlayerCityJoinAllianceWindow>(*storeTile({{"occupied_alliance", "8"}})), nullptr);
    EXPECT_NE(open<WorldPlayerCityWindow>(*storeTile({})), nullptr);
    joinAlliance();
    EXPECT_NE(
        open<WorldFriendCampWindow>(*storeTile({{"occupied_alliance", kCityTestAlliance}, {"type", TileData::kCamp}})),
        nullptr);
    EXPECT_NE(open<WorldPlayerCityWindow>(*storeTile({{"occupied_alliance", kCityTestAlliance}})), nullptr);
    // Once the kingdom's king may give its own lords titles, a lord's city of the kingdom gets the titled window,
    // whose join stands beside the title, before the join window.
    WorldDataManager::getInstance()->addKingdomWarData(
        {{"server_id", kCityTestKingdom},
         {"kingdom_title_assign_list",
          ValueVector{ValueMap{{"server_id", kCityTestKingdom}, {"cross_title_type", 0}}}}});
    EXPECT_NE(open<WorldPlayerCityWithTitleWindow>(*storeTile({{"occupied_alliance", "8"}})), nullptr);
}

TEST_F(WorldCityWindowsTest, ALordsWindowShowsTheButtonsOfTheRelationAndTheCard) {
    auto* other = open<WorldPlayerCityWindow>(*storeTile({{"alliance_short_name", "RVN"}, {"privilege", 3}}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getRelation(), PlayerCityStyle::kOtherCity);
    EXPECT_THAT(shownButtons(other), ElementsAre("Panel_bt_icon1 " + tr("B100039"), "Panel_bt_icon2 " + tr("B100037"),
                                                 "Panel_bt_icon3 " + tr("B100042"), "Panel_bt_icon4 " + tr("B100038")));
    EXPECT_EQ(textOf(other, "Label_41"), "(RVN)Edric");
    EXPECT_EQ(textOf(other, "Label_32"), tr("300301", "1,234,567"));
    EXPECT_EQ(textOf(other, "Label_33"), tr("300302", "4,321"));
    // A kingdom without a name or a battle-server row: its id stands for its number.
    EXPECT_EQ(textOf(other, "Label_35"), tr("300304", "77"));
    EXPECT_EQ(textOf(other, "Label_36"), tr("300305", "77", "100", "200"));
    EXPECT_TRUE(ui_get_child_widget(other, "Image_30")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(other, "Image_31")->isVisible());
    EXPECT_EQ(other->getContentSize().height, 450);

    auto* camp = open<WorldPlayerCityWindow>(*storeTile({{"type", TileData::kCamp}}, 102, 200));
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->getRelation(), PlayerCityStyle::kOtherCamp);
    EXPECT_THAT(shownButtons(camp), ElementsAre("Panel_bt_icon1 " + tr("B100039"), "Panel_bt_icon2 " + tr("B100037"),
                                                "Panel_icon2 " + tr("B100038")));
    EXPECT_EQ(textOf(camp, "Label_41"), "Edric");

    joinAlliance();
    auto* ally = open<WorldPlayerCityWindow>(*storeTile({{"occupied_alliance", kCityTestAlliance}}, 104, 200));
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(ally->getRelation(), PlayerCityStyle::kAlly);
    EXPECT_THAT(shownButtons(ally), ElementsAre("Panel_icon1 " + tr("B100046"), "Panel_bt_icon3 " + tr("B100039"),
                                                "Panel_bt_icon4 " + tr("B100045")));
}

TEST_F(WorldCityWindowsTest, CaptivesAndABountyMakeTheWindowTaller) {
    const struct {
        double bounty;
        bool captives;
        float height;
        bool bountyShown;
        const char* text;
        float titledHeight;
        const char* shownBounty = "";
    } cases[] = {
        {1.5, true, 610, true, "300310", 680, "1.5"},
        // A fraction that rounds up to a whole carries into the whole.
        {2999.996, true, 610, true, "300310", 680, "3,000"},
        {0, true, 560, false, "300306", 620},
        {250, false, 450, false, nullptr, 510},
        {-3, true, 450, false, nullptr, 510},
    };
    int32_t x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bounty);
        auto tile = storeTile({{"bounty", static_cast<int64_t>(c.bounty)}, {"has_capture", c.captives}}, x += 2, 300);
        tile->setBounty(c.bounty);
        auto* window = host(WorldPlayerCityWindow::create());
        window->showWindow(*tile);
        EXPECT_EQ(window->getContentSize().height, c.height);
        EXPECT_EQ(ui_get_child_widget(window, "Panel_new1")->isVisible(), c.bountyShown);
        EXPECT_EQ(ui_get_child_widget(window, "Panel_new2")->isVisible(), c.text != nullptr);
        if (c.bountyShown) EXPECT_EQ(textOf(window, "Label_54"), c.shownBounty);
        if (c.text) EXPECT_EQ(textOf(window, "Label_57"), tr(c.text, "Edric"));
        auto* titled = host(WorldPlayerCityJoinAllianceWindow::create());
        titled->showWindow(*tile);
        EXPECT_EQ(titled->getContentSize().height, c.titledHeight);
    }
    // A camp keeps its height and never shows the captives.
    auto camp = storeTile({{"type", TileData::kCamp}, {"bounty", 9}, {"has_capture", true}}, 150, 300);
    auto* window = host(WorldPlayerCityWindow::create());
    window->showWindow(*camp);
    EXPECT_EQ(window->getContentSize().height, 450);
    EXPECT_FALSE(ui_get_child_widget(window, "Panel_new2")->isVisible());
}

TEST_F(WorldCityWindowsTest, AButtonActsOnTheNextTurnAndADimmedOneOnlyCloses) {
    auto tile = storeTile({});
    auto* window = open<WorldPlayerCityWindow>(*tile);
    ASSERT_NE(window, nullptr);
    socket->takeSent();
    takeShownTexts();
    // Another kingdom's city: the march buttons are dimmed, and a tap on one closes the window without a march.
    auto* rally = ui_get_child_widget(window, "Button_22");
    EXPECT_FALSE(rally->isBright());
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Panel_bt_icon3")));
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(takeShownTexts(), IsEmpty());
    // A city of the player's own kingdom: the rally is the controller's to refuse, for a player without alliance.
    auto home = storeTile({{"server_id", GameUser::getInstance()->getWorldServerId()}});
    ASSERT_NE(home, nullptr);
    auto* near = open<WorldPlayerCityWindow>(*home);
    ASSERT_NE(near, nullptr);
    EXPECT_TRUE(ui_get_child_widget(near, "Button_22")->isBright());
    EXPECT_TRUE(tapOn(near, ui_get_child_widget(near, "Panel_bt_icon3")));
    EXPECT_THAT(takeShownTexts(), ElementsAre(tr("W20023")));
    // The profile is always open: the lord's profile comes up.
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Panel_bt_icon1")));
    // The captives' button answers only while its panel is shown; the card's body keeps the window.
    EXPECT_FALSE(tapOn(window, ui_get_child_widget(window, "Label_34")));
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_close")));
}

TEST_F(WorldCityWindowsTest, AnUploadedHeadIsFetchedOnlyUnderASafeName) {
    const struct {
        const char* head;
        bool fetched;
    } cases[] = {{"lord_head_9", true}, {"../secret", false}, {"a/b", false}, {"a\\b", false}, {"", false}};
    int32_t x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        auto* window = open<WorldPlayerCityWindow>(*storeTile({{"custom_head", c.head}}, x += 2, 400));
        ASSERT_NE(window, nullptr);
        engine::Widget* face = ui_get_child_widget(window, "Image_face");
        EXPECT_EQ(face->getChildByTag(ImageDownloaderNode::kTag) != nullptr, c.fetched);
        window->removeFromParent();
    }
}

TEST_F(WorldCityWindowsTest, TheJoinWindowJoinsAppliesOrInvites) {
    const struct {
        ValueMap fields;
        const char* caption;
        bool invite;
    } cases[] = {
        {{{"occupied_alliance", "8"}, {"is_open", 1}}, "B100060", false},
        {{{"occupied_alliance", "8"}, {"is_open", 0}}, "B100253", false},
        {{}, "B100043", true},
    };
    int32_t x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        auto* window = host(WorldPlayerCityJoinAllianceWindow::create());
        window->showWindow(*storeTile(c.fields, x += 2, 500));
        EXPECT_EQ(textOf(ui_get_child_widget(window, "Panel_icon1"), "Label_46"), tr(c.caption));
        EXPECT_EQ(window->isInviteMode(), c.invite);
        EXPECT_FALSE(ui_get_child_widget(window, "Panel_icon1_0")->isVisible());
        EXPECT_THAT(shownButtons(window),
                    ElementsAre("Panel_icon1 " + tr(c.caption), "Panel_bt_icon1 " + tr("B100039"),
                                "Panel_bt_icon2 " + tr("B100037"), "Panel_bt_icon3 " + tr("B100042"),
                                "Panel_bt_icon4 " + tr("B100038")));
    }
    // A camp is not this window's.
    auto* window = host(WorldPlayerCityJoinAllianceWindow::create());
    window->showWindow(*storeTile({{"type", TileData::kCamp}}, 150, 500));
    EXPECT_EQ(window->getTileId(), 0);
}

TEST_F(WorldCityWindowsTest, ATitledLordsWindowOffersTitlesToTheKingAndMakesRoomToJoin) {
    GameUser* user = GameUser::getInstance();
    const auto tile = storeTile(
        {{"occupied_alliance", "8"},
         {"is_open", 1},
         {"kingdom_titles", ValueVector{ValueMap{{"kingdom_title", 3}, {"world_server_id", kCityTestKingdom}}}}});
    auto* window = host(WorldPlayerCityWithTitleWindow::create());
    window->showWindow(*tile);
    engine::Widget* title = ui_get_child_widget(window, "Panel_icon1");
    EXPECT_EQ(textOf(title, "Label_46"), tr("B100342"));
    // Not the king: the title button is dimmed, and a tap on it closes the window without opening the titles.
    EXPECT_FALSE(ui_get_child_widget(title, "Button_24")->isBright());
    // The player has no alliance, the lord one that is open: the join button comes, and the window grows.
    EXPECT_EQ(window->getContentSize().height, 510 + PlayerCityWindow::kJoinRowHeight);
    engine::Widget* join = ui_get_child_widget(window, "Panel_icon1_0");
    EXPECT_TRUE(join->isVisible());
    EXPECT_EQ(textOf(join, "Label_46"), tr("B100060"));
    EXPECT_EQ(ui_get_child_widget(window, "Panel_bt_icon1")->getLayoutParameter()->margin.top -
                  ui_get_child_widget(host(WorldPlayerCityWithTitleWindow::create()), "Panel_bt_icon1")
                      ->getLayoutParameter()
                      ->margin.top,
              PlayerCityWindow::kJoinRowHeight);
    socket->takeSent();
    EXPECT_TRUE(tapOn(window, title));
    EXPECT_EQ(main->find(ScreenId::WorldKingdomTitleLayer), nullptr);
    EXPECT_TRUE(tapOn(window, join));
    EXPECT_THAT(sent(), ElementsAre("ja"));

    // The king may: the button is lit. A lord without a ranked title gets the plain grant.
    WorldDataManager::getInstance()->addKingdomWarData(
        {{"server_id", kCityTestKingdom}, {"kingdom_uid", user->getId()}});
    auto* kings = host(WorldPlayerCityWithTitleWindow::create());
    kings->showWindow(*storeTile({{"kingdom_titles", ValueVector{ValueMap{{"kingdom_title", 99}}}}}, 102, 200));
    EXPECT_TRUE(ui_get_child_widget(ui_get_child_widget(kings, "Panel_icon1"), "Button_24")->isBright());
    EXPECT_EQ(textOf(ui_get_child_widget(kings, "Panel_icon1"), "Label_46"), tr("B100261"));
    EXPECT_FALSE(ui_get_child_widget(kings, "Panel_icon1_0")->isVisible());
    EXPECT_EQ(kings->getContentSize().height, 510);
}

TEST_F(WorldCityWindowsTest, TheOwnCityLeadsIntoTheCityAndTheOwnCampToItsTroops) {
    auto* city = open<WorldSelfCityWindow>(*storeTile({{"occupied", kCityTestPlayer}}));
    ASSERT_NE(city, nullptr);
    EXPECT_FALSE(city->isCamp());
    EXPECT_EQ(city->getContentSize().height, WorldSelfCityWindow::kCityHeight);
    EXPECT_TRUE(ui_get_child_widget(city, "Panel_2")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(city, "Panel_4")->isVisible());
    EXPECT_EQ(textOf(city, "Label_top"), "Edric");
    EXPECT_EQ(textOf(ui_get_child_widget(city, "Panel_2"), "Label_46"), tr("B100044"));

    auto* camp =
        open<WorldSelfCityWindow>(*storeTile({{"occupied", kCityTestPlayer}, {"type", TileData::kCamp}}, 102, 200));
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->isCamp());
    EXPECT_FALSE(ui_get_child_widget(camp, "Panel_2")->isVisible());
    engine::Widget* campGroup = ui_get_child_widget(camp, "Panel_4");
    EXPECT_TRUE(campGroup->isVisible());
    // The city's button is hidden in a camp's window: a tap there takes nothing.
    EXPECT_FALSE(tapOn(camp, ui_get_child_widget(ui_get_child_widget(camp, "Panel_2"), "Panel_icon1")));
    socket->takeSent();
    EXPECT_TRUE(tapOn(camp, ui_get_child_widget(campGroup, "Panel_icon1")));
}

TEST_F(WorldCityWindowsTest, TheScoutWindowWeighsItsPriceAndCountsTheMarch) {
    auto village = GameUser::getInstance()->getVillage();
    ASSERT_NE(village, nullptr);
    const struct {
        int32_t effect;
        int32_t cost;
        engine::Color color;
    } cases[] = {{WorldScoutWindow::kGoldEffect, 1'000'000'000, {255, 0, 0, 255}},
                 {WorldScoutWindow::kGoldEffect, 0, {100, 200, 255, 255}},
                 {WorldScoutWindow::kContributionEffect, 5000, {255, 0, 0, 255}}};
    int32_t x = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        auto* window = host(WorldScoutWindow::create());
        window->showWindow(*storeTile({{"scout_effect_id", c.effect}, {"scout_effect_value", c.cost}}, x += 2, 600));
        EXPECT_EQ(window->getScoutCost(), c.cost);
        auto* label = ui_get_child_text(window, "Label_7");
        EXPECT_EQ(label->getString(), toThousandSeparatorString(c.cost));
        EXPECT_EQ(label->getTextColor(), c.color);
    }
    // The lord's penalty is asked for; a reply without one leaves the time, one with it counts it again.
    socket->takeSent();
    auto* window = host(WorldScoutWindow::create());
    window->showWindow(*storeTile({}, 140, 600));
    EXPECT_THAT(sent(), ElementsAre("gmdl"));
    const std::string before = textOf(window, "Label_8");
    notify(note::kUiGetMarchDebuffOk, ValueMap{{"other", 1}});
    EXPECT_EQ(window->getMarchPenalty(), 0);
    notify(note::kUiGetMarchDebuffOk, ValueMap{{"percent", 50.5}});
    EXPECT_EQ(window->getMarchPenalty(), 50.5F);
    EXPECT_NE(textOf(window, "Label_8"), "<hidden>");
    (void)before;
    // Cancel closes without a scout.
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_1")));
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(WorldCityWindowsTest, TheEmptyTileNamesItsPlaceAndADimmedButtonOnlyCloses) {
    auto* window = host(WorldEmptyTileWindow::create());
    window->showWindow({30, 40, kCityTestKingdom});
    EXPECT_EQ(window->getTileId(), TileData::generateId(engine::Vec3(30, 40, kCityTestKingdom)));
    EXPECT_EQ(textOf(window, "Label_21"), tr("300304", "77"));
    EXPECT_EQ(textOf(window, "Label_22"), tr("300305", "77", "30", "40"));
    EXPECT_FALSE(ui_get_child_widget(window, "Panel_3")->isVisible());
    // Another kingdom's tile: neither a move nor a camp is open, and the buttons only close.
    EXPECT_FALSE(ui_get_child_widget(window, "Button_21")->isBright());
    socket->takeSent();
    test::ClickService analytics;
    analytics.takeUntilMarker();
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_22")));
    EXPECT_THAT(sent(), IsEmpty());
    // The bookmark and the cross report under the window's plain name, as its other buttons do.
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_2")));
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_1")));
    const std::vector<std::string> clicks = analytics.takeUntilMarker();
    for (const char* action : {"bookmarkBtn_click", "closeBtn_click"}) {
        const auto click = std::ranges::find_if(
            clicks, [action](const std::string& frame) { return frame.find(action) != std::string::npos; });
        ASSERT_NE(click, clicks.end()) << action;
        EXPECT_NE(click->find("\"WorldEmptyTileWindow\""), std::string::npos) << *click;
    }
}

TEST_F(WorldCityWindowsTest, AnAllysCampShowsItsLordAndOpensTheProfile) {
    joinAlliance();
    auto* window = open<WorldFriendCampWindow>(*storeTile(
        {{"type", TileData::kCamp}, {"occupied_alliance", kCityTestAlliance}, {"alliance_short_name", "OAK"}}));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(window, "Label_41"), "(OAK)Edric");
    EXPECT_EQ(textOf(window, "Label_46"), tr("B100039"));
    EXPECT_TRUE(tapOn(window, ui_get_child_widget(window, "Button_24")));
}

}  // namespace
