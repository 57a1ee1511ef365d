/*
 * Checks what the client shows of a kingdom city and its wonders: phase lines, names, the city
 * window, title holders and grants, and the wonder filter and ranking. Text and filter rules are
 * called directly with tables of cases. For the views, a record goes into a data singleton first,
 * an update call then makes the view read it, and the widgets are looked up by name. Requests are
 * judged by the commands the socket recorded, and server answers are played in by hand.
 */
#include <string>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Bookmark/WonderInfoLayer.h"
#include "Classes/View/World/Bookmark/WonderRankTableViewLayer.h"
#include "Classes/View/World/KingdomCity/WorldGrantKingdomTitleWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityWindow.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

constexpr int32_t kKingdom = 1;
/// A kingdom without a configuration row or a server record.
constexpr int32_t kUnknownKingdom = 9961;
// One hour in milliseconds, 60 * 60 * 1000, to be added to server_timestamp().
constexpr int64_t kKingdomCityHour = 3'600'000;

// Gives each test its own main scene with the popup layer in place and an empty record of sent
// commands.
class KingdomCityTest : public test::GameViewTest {
protected:
    KingdomCityTest() {
        main = add(MainScene::create());
        // The popup layer comes in the scene's second stage.
        seconds(1.1F);
        socket->takeSent();
    }
    ~KingdomCityTest() override {
        main->removeFromParent();
        frames(1);
    }

    // Stores a record for kKingdom. The server id is overwritten whatever the caller gave, while
    // status and end time are filled in just where the caller left them out.
    static void setKingdom(ValueMap kingdom) {
        kingdom["server_id"] = kKingdom;
        // emplace leaves an existing key alone, so a test that passes its own "status" keeps it.
        // Status 2 is what the city window treats as peace.
        kingdom.emplace("status", 2);
        kingdom.emplace("endtime", server_timestamp() + kKingdomCityHour);
        WorldDataManager::getInstance()->addKingdomWarData(kingdom);
    }
    // Adds one tile in the "map_data" list that a map reply would hold. Adding the same position
    // again updates that tile, which the wonder test uses to change its status.
    static void addTile(ValueMap tile) {
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{Value(std::move(tile))}}});
    }
    static std::string textOf(engine::Widget* root, const char* name) {
        if (const auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(root, name))) {
            return button->getTitleText();
        }
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }
    // Finds the first child that is a widget, the root of the loaded layout. Ask again after
    // anything that may reload the layout, because the earlier pointer then belongs to the old
    // one.
    static engine::Widget* rootOf(engine::Node* window) {
        for (engine::Node* node : window->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(node)) return widget;
        }
        return nullptr;
    }
    // Counts the requests of one command. It takes the whole record, so other commands are dropped
    // and a second call sees just what was sent since.
    std::vector<std::string> sentOf(const std::string& command) {
        std::vector<std::string> found;
        for (auto& request : socket->takeSent()) {
            if (request.getCommand() == command) found.push_back(request.getCommand());
        }
        return found;
    }

    MainScene* main = nullptr;
};

// ---- Shared texts
// ----------------------------------------------------------------------------------------------------

TEST_F(KingdomCityTest, AWondersPhaseLineFollowsItsStatusAndLevel) {
    const int64_t now = server_timestamp();
    // The two times are 1 and 3 hours ahead, far enough apart for the text to tell which of them
    // was counted.
    const int64_t early = now + kKingdomCityHour;
    const int64_t late = now + 3 * kKingdomCityHour;
    // An empty line means that the wonder shows no phase text at all.
    struct Case {
        int32_t status;
        int32_t level;
        int64_t statusTime;
        int64_t closeTime;
        std::optional<std::string> line;
    };
    const auto counting = [](const char* key, int64_t time) {
        return tr(key, getTimestampDeviationString(time, true));
    };
    // The times are ordered so that a wrong choice gives another text. {3, 2, late, early} must
    // count the 3 hours to the status time although the close is 1 hour away, while {3, 3, late,
    // early} must count to that close.
    const Case cases[] = {
        {0, 2, early, late, counting("303107", early)},
        {1, 3, early, late, counting("303104", early)},
        {2, 1, early, late, counting("303104", early)},
        {3, 1, early, late, tr("303106")},
        {3, 2, late, early, counting("303105", late)},
        // The greatest wonder counts to its close once the status time is not before it.
        {3, 3, early, late, counting("303105", early)},
        {3, 3, late, early, counting("303107", early)},
        {3, 4, early, late, std::nullopt},
        {4, 2, early, late, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the status and level of the failing row, as all rows share one EXPECT.
        SCOPED_TRACE(testing::Message() << c.status << "/" << c.level);
        EXPECT_EQ(game::ui::wonderStatusText(c.status, c.level, c.statusTime, c.closeTime), c.line);
    }
}

TEST_F(KingdomCityTest, AKingdomIsNamedByItsRecordOrByItsNumberAndAServerNamedHeadStaysInItsFolder) {
    // Without a configuration row the kingdom's own id stands for its number.
    EXPECT_EQ(game::ui::kingdomName(kUnknownKingdom, "302600"), tr("302600", std::to_string(kUnknownKingdom)));
    // With no text key the bare number is returned, "9961".
    EXPECT_EQ(game::ui::kingdomName(kUnknownKingdom, ""), std::to_string(kUnknownKingdom));
    const ValueMap server{{"id", kUnknownKingdom}, {"name", "Eastmarch"}};
    WorldDataManager::getInstance()->addWorldServerData({{"list", ValueVector{Value(server)}}});
    // Once a server record exists, its name replaces the numbered text for the same call.
    EXPECT_EQ(game::ui::kingdomName(kUnknownKingdom, "302600"), "Eastmarch");

    // A head with a slash or a backslash, or a bare "..", gives an empty name instead of a path.
    for (const char* head : {"../secret", "a/b", "a\\b", ".."})
        EXPECT_EQ(game::kingdom::safeHeadFile(head), "") << head;
    // An empty head stays empty and does not become ".png".
    EXPECT_EQ(game::kingdom::safeHeadFile(""), "");
    EXPECT_EQ(game::kingdom::safeHeadFile("head_77"), "head_77.png");
}

// ---- The kingdom city's window
// ---------------------------------------------------------------------------------------

TEST_F(KingdomCityTest, TheKingdomCityWindowShowsItsKingOrThatThereIsNone) {
    // An empty king's uid stands for a throne without a king.
    setKingdom({{"kingdom_uid", ""}});
    auto* window = add(WorldKingdomCityWindow::create());
    ASSERT_NE(window, nullptr);
    window->setVec3({256, 512, kKingdom});
    window->updateInfo(kKingdom);
    engine::Widget* root = rootOf(window);
    // The same "nobody" text serves twice: alone in place of the king's name, and inside the
    // alliance line.
    EXPECT_EQ(textOf(root, "Label_16"), tr("300308"));
    EXPECT_EQ(textOf(root, "Label_11"), tr("302102", tr("300308")));
    EXPECT_FALSE(ui_is_visible(root, "Image_13"));
    EXPECT_FALSE(ui_is_visible(root, "Label_13"));
    // The next line reads the margin through this parameter, so the test must stop here if there
    // is none.
    ASSERT_TRUE(ui_get_child_widget(root, "Label_16")->getLayoutParameter());
    EXPECT_EQ(ui_get_child_widget(root, "Label_16")->getLayoutParameter()->margin.left, -59);
    // At peace every war action is dimmed.
    for (const char* button : {"Button_22", "Button_23", "Button_24"}) {
        EXPECT_FALSE(ui_get_child_widget(root, button)->isBright()) << button;
    }

    // Replaces the record by one with a king. The same window must then undo what it hid and show
    // the new names.
    setKingdom({{"kingdom_uid", "k1"},
                {"kingdom_nickname", "Aldric"},
                {"alliance_name", "Iron Wardens"},
                {"alliance_shortname", ""},
                {"kingdom_server_id", kKingdom},
                {"kingdom_x", 10},
                {"kingdom_y", 20}});
    window->updateInfo(kKingdom);
    EXPECT_EQ(textOf(root, "Label_16"), "Aldric");
    // The short name is empty, so the alliance appears without a pair of brackets before it.
    EXPECT_EQ(textOf(root, "Label_11"), tr("302102", "Iron Wardens"));
    EXPECT_TRUE(ui_is_visible(root, "Label_13"));
    // Without a tile the information buttons have no level to go by, and do nothing.
    EXPECT_FALSE(window->doOnClickAndStay(nullptr));
}

TEST_F(KingdomCityTest, AWonderReloadsItsLayoutOnceForANewStatusAndNamesAFreeWonder) {
    // A level 2 wonder in status 2, whose next change is an hour away.
    const ValueMap tile{{"x", 256},
                        {"y", 412},
                        {"server_id", kKingdom},
                        {"type", 15},
                        {"level", 2},
                        {"sopid", 2},
                        {"wonder_status", 2},
                        {"wonder_status_time", server_timestamp() + kKingdomCityHour}};
    addTile(tile);
    auto* window = add(WorldKingdomCityWindow::create());
    ASSERT_NE(window, nullptr);
    window->setVec3({256, 412, kKingdom});
    // Taken before the first update, while the label still stands where the layout put it.
    const float before = ui_get_child_widget(rootOf(window), "Label_11")->getPositionY();
    window->updateInfo(kKingdom);
    // The second refresh is the point of the test: a shift made on every update would leave the
    // label at before + 80.
    window->updateInfo(kKingdom);
    engine::Widget* root = rootOf(window);
    // Moved up once, however often the window refreshes.
    EXPECT_EQ(ui_get_child_widget(root, "Label_11")->getPositionY(), before + 40);
    EXPECT_EQ(textOf(root, "Label_11"), tr("303101"));
    EXPECT_FALSE(window->isLayoutFresh());

    // Copies the tile and changes its status alone, so the new status is the sole reason to
    // reload.
    ValueMap contested = tile;
    contested["wonder_status"] = 3;
    addTile(contested);
    window->updateInfo(kKingdom);
    engine::Widget* reloaded = rootOf(window);
    // The old root is compared as a pointer and not read, since the reload has taken its layout
    // out of the window.
    EXPECT_NE(reloaded, root);
    // The new layout starts from its own position and is moved once too, so the result is again
    // before + 40.
    EXPECT_EQ(ui_get_child_widget(reloaded, "Label_11")->getPositionY(), before + 40);
    // Level 2 in status 3 counts to the status time, as in the table of phase lines above.
    EXPECT_EQ(textOf(reloaded, "Label_14"),
              tr("303105", getTimestampDeviationString(server_timestamp() + kKingdomCityHour, true)));
    // Without an alliance any action tap offers to join one, and closes the window.
    EXPECT_TRUE(window->onBtnClick(nullptr));
}

// ---- Titles
// ----------------------------------------------------------------------------------------------------------

TEST_F(KingdomCityTest, TitleHoldersAreFoundByKingdomAndTitleNotByTheirJoinedNumber) {
    auto* titles = WorldConfigManager::getInstance();
    // Two titles are released, 23 and 3, and both get type 0, which the calls to titleRows below
    // ask for.
    titles->setKingdomWarTitleDescReleaseIds(ValueVector{Value(23), Value(3)});
    titles->addKingdomWarTitleDescDesc({{"id", 23}, {"order", 9}, {"type", 0}, {"name", "t23"}}, true);
    titles->addKingdomWarTitleDescDesc({{"id", 3}, {"order", 2}, {"type", 0}, {"name", "t3"}}, true);
    KingdomWarData war;
    // Kingdom 1 with title 23 and kingdom 12 with title 3 both read "123" when the numbers are
    // joined. A lookup by such a key would mix up u1 and u12.
    war.fromValueMap({{"kingdom_title_list",
                       ValueVector{Value(ValueMap{{"uid", "u1"}, {"kingdom_title", 23}, {"world_server_id", 1}}),
                                   Value(ValueMap{{"uid", "u12"}, {"kingdom_title", 3}, {"world_server_id", 12}})}}});
    const auto holderOf = [](const std::vector<KingdomCityTitleInfo>& rows, int32_t title) {
        for (const auto& row : rows) {
            if (row.titleId == title) return row.holderUid;
        }
        return std::string("<none>");
    };
    const auto first = game::kingdom::titleRows(0, 1, war.getTitles());
    EXPECT_EQ(holderOf(first, 23), "u1");
    // Title 3 is held in kingdom 12 but not in kingdom 1, so its row is there with no holder.
    EXPECT_EQ(holderOf(first, 3), "");
    // The last argument lists titles to leave out, so title 23 has no row at all here.
    const auto twelfth = game::kingdom::titleRows(0, 12, war.getTitles(), {23});
    EXPECT_EQ(holderOf(twelfth, 3), "u12");
    EXPECT_EQ(holderOf(twelfth, 23), "<none>");
}

TEST_F(KingdomCityTest, OnlyTheKingIsOfferedTheGrantAndItBestowsTheRowsKingdom) {
    // The title's row: title 4 of kingdom 5, now held by "Old".
    KingdomCityTitleInfo row;
    row.titleId = 4;
    row.kingdomServerId = 5;
    row.holderUid = "u-old";
    row.holderNickname = "Old";
    row.holderAllianceShortName = "OK";
    // The chosen player starts as a copy of the row and so keeps kingdom 5 as the title's kingdom,
    // while serverId becomes the player's own kingdom 1.
    KingdomCityTitleInfo chosen = row;
    chosen.serverId = kKingdom;
    chosen.holderUid = "u-new";
    chosen.holderNickname = "New";
    chosen.holderAllianceShortName = "";
    // Lets one frame pass, then looks for the grant window anywhere in the scene. Gives null when
    // none is open.
    const auto grantWindow = [this] {
        frames(1);
        return dynamic_cast<WorldGrantKingdomTitleWindow*>([&]() -> engine::Node* {
            // Walks the tree with a stack of nodes still to visit, so the window is found
            // whichever layer holds it.
            std::vector<engine::Node*> open{main};
            while (!open.empty()) {
                engine::Node* node = open.back();
                open.pop_back();
                if (dynamic_cast<WorldGrantKingdomTitleWindow*>(node)) return node;
                for (engine::Node* child : node->getChildren()) open.push_back(child);
            }
            return nullptr;
        }());
    };
    // With another king on record the request must open nothing.
    setKingdom({{"kingdom_uid", "someone else"}});
    WorldController::getInstance()->showGrantTitleWindow(row, chosen);
    EXPECT_EQ(grantWindow(), nullptr);

    setKingdom({{"kingdom_uid", GameUser::getInstance()->getId()}});
    // The record names the player as king, and this puts the player in that kingdom; the ASSERT
    // below confirms that the client now sees a king.
    GameUser::getInstance()->setWorldServerId(kKingdom);
    ASSERT_TRUE(WorldController::getInstance()->isKing());
    // The window needs a layer to open on. Checked first, a missing layer is not taken for a
    // refused grant.
    ASSERT_NE(WindowController::getInstance()->getPopupLayer(), nullptr);
    WorldController::getInstance()->showGrantTitleWindow(row, chosen);
    WorldGrantKingdomTitleWindow* window = grantWindow();
    ASSERT_NE(window, nullptr);
    // The grant goes to the row's kingdom 5, not to kingdom 1, where the chosen player lives.
    EXPECT_EQ(window->getChosen().kingdomServerId, 5);
    // The old holder carries the alliance's short name in brackets; the new one has none and gets
    // no brackets.
    EXPECT_EQ(textOf(rootOf(window), "Label_1"), tr("A40014", "(OK)Old", "New"));
}

// ---- Wonder lists
// ----------------------------------------------------------------------------------------------------

TEST_F(KingdomCityTest, TheWonderFilterChoosesLevelsAndContestedOnes) {
    struct Case {
        const char* filter;
        int32_t level;
        int32_t status;
        bool shown;
    };
    // "0000" filters nothing. Otherwise a digit admits its level: "1000" shows level 1 but not 2,
    // and "0110" shows level 3. The fourth digit narrows this to status 3 and admits no level by
    // itself, so "0001" hides a level 1 wonder even in status 3. An empty filter shows nothing.
    const Case cases[] = {
        {"0000", 2, 0, true}, {"0001", 1, 3, false}, {"1000", 1, 0, true}, {"1000", 2, 0, false},
        {"1001", 1, 3, true}, {"1001", 1, 2, false}, {"0110", 3, 4, true}, {"", 1, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WonderInfoTableViewLayer::passesFilter(c.filter, c.level, c.status), c.shown)
            << c.filter << " " << c.level << " " << c.status;
    }
}

TEST_F(KingdomCityTest, AnEmptyRankingEmptiesTheListAndOnlyThePlayersAllianceIsLit) {
    auto* list = add(WonderRankTableViewLayer::create());
    ASSERT_NE(list, nullptr);
    auto* world = WorldDataManager::getInstance();
    // Ranks 1 and 4 lie on either side of the point where the row starts to show its rank as a
    // label.
    world->addWonderRankDatas(ValueVector{
        Value(ValueMap{{"id", 1}, {"rank", 1}, {"score", 1234567}, {"alliance_id", "a1"}, {"alliance_name", "One"}}),
        Value(ValueMap{{"id", 2},
                       {"rank", 4},
                       {"score", 5},
                       {"alliance_id", "a2"},
                       {"alliance_name", "Two"},
                       {"alliance_short_name", "TW"}})});
    list->updateList(WonderRankTableViewLayer::kWonderRanking);
    ASSERT_EQ(list->getRows().size(), 2U);
    EXPECT_EQ(list->getRows()[1].kind, WonderRankWidget::kWonderRank);

    // Puts the player in the second row's alliance, so just that row may be lit.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a2"}});
    // One widget is filled with both rows in turn, so each update must also set what the row
    // before left behind.
    auto* row = add(WonderRankWidget::create());
    for (const auto& [info, lit, name, score] :
         {std::tuple{list->getRows()[0], false, std::string("One"), std::string("1,234,567")},
          std::tuple{list->getRows()[1], true, std::string("(TW)Two"), std::string("5")}}) {
        row->updateList(info);
        engine::Widget* body = rootOf(row);
        EXPECT_EQ(ui_is_visible(body, "Image_di"), lit);
        EXPECT_EQ(textOf(body, "Label_1"), name);
        EXPECT_EQ(textOf(body, "Label_2"), score);
        // The rank label appears from rank 4 on: hidden for the first row, shown for the second.
        EXPECT_EQ(ui_is_visible(body, "Label_0"), info.rank >= 4);
    }

    // An empty ranking must replace the two stored rows; were it merged with them, the list would
    // keep showing them.
    world->addWonderRankDatas({});
    list->updateList(WonderRankTableViewLayer::kWonderRanking);
    EXPECT_TRUE(list->getRows().empty());
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 0);
}

}  // namespace

namespace {

TEST_F(KingdomCityTest, TheThreeTabWonderScreenKeepsOneRankingListHoweverOftenItIsLaidOut) {
    WonderInfoLayer* wonders = main->getWonderInfoLayer();
    ASSERT_NE(wonders, nullptr);
    wonders->setStage(WonderInfoLayer::kThreeTabs);
    wonders->setShowTab(WonderInfoLayer::kSituationPage);
    // Counts the ranking lists directly under the layer, visible or not, so a hidden leftover is
    // found too.
    const auto rankLists = [wonders] {
        int32_t count = 0;
        for (engine::Node* child : wonders->getChildren())
            count += dynamic_cast<WonderRankTableViewLayer*>(child) ? 1 : 0;
        return count;
    };
    // Lays the screen out three times. A layout that added a list without reusing the old one
    // would leave three.
    for (int32_t layout = 0; layout < 3; ++layout) wonders->updateLayer();
    frames(1);
    EXPECT_EQ(rankLists(), 1);
    EXPECT_TRUE(wonders->getRankList()->isVisible());
}

}  // namespace

namespace {

TEST_F(KingdomCityTest, ARefusedWonderRankingGivesItsTabBackAtOnce) {
    WonderInfoLayer* wonders = main->getWonderInfoLayer();
    ASSERT_NE(wonders, nullptr);
    wonders->setStage(WonderInfoLayer::kTwoTabs);
    WonderInfoLayer::getWonderInfo();
    main->showWonderInfoLayer();
    // Answers the request for the wonders with an empty list, so that the screen has its reply
    // before the tabs are tried.
    test::receive("egwl", R"({"wonders": []})");
    frames(2);
    // Searches the layer's widgets for the tab panel and keeps the first one found.
    engine::Widget* tabs = nullptr;
    for (engine::Node* part : wonders->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(part);
        if (!tabs && widget) tabs = ui_get_child_widget(widget, "Panel_2");
    }
    ASSERT_NE(tabs, nullptr);
    engine::Widget* wonderTab = ui_get_child_widget(tabs, "Button_1");
    engine::Widget* rankTab = ui_get_child_widget(tabs, "Button_2");
    ASSERT_TRUE(wonderTab && rankTab);
    const auto tapTab = [this](engine::Widget* tab) {
        tap(tab->convertToWorldSpace({tab->getContentSize().width / 2, tab->getContentSize().height / 2}));
        frames(2);
    };
    // Drops the requests made while opening, so the count below belongs to the tap.
    socket->takeSent();
    tapTab(rankTab);
    EXPECT_EQ(sentOf("gwrl").size(), 1u);
    // While the request is out, the tab carries the waiting sprite.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(rankTab));
    // The server refuses the ranking: the wait of its tab ends there, not 30 s later, and the tab asks again.
    notify("logic_error_message", ValueMap{{"cmd", "egwrl"}});
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(rankTab));
    EXPECT_TRUE(rankTab->isBright());
    // Goes to the other tab first, so that the next tap on the ranking is a real change of tab.
    tapTab(wonderTab);
    tapTab(rankTab);
    // The earlier sentOf() emptied the record, so this one request is a second one, sent after the
    // refusal.
    EXPECT_EQ(sentOf("gwrl").size(), 1u);
}

TEST_F(KingdomCityTest, AHeldTitleRowFilledAgainAfterALongEffectLooksAsANewRow) {
    // Thirty times a 13-character piece makes 390 characters, too long for the label at its normal
    // size.
    std::string longEffect;
    for (int words = 0; words < 30; ++words) longEffect += "Verteidigung ";
    LanguageConfig::getInstance()->loadText("row_long_effect=" + longEffect + "\nrow_short_effect=Attack +5%\n", true);
    KingdomCityTitleInfo title;
    title.titleId = 4;
    title.kingdomServerId = 5;
    title.holderUid = "u-one";
    title.holderNickname = "One";
    title.description = "row_long_effect";
    // Differs from the first title in its id and effect text alone; the holder stays the same.
    KingdomCityTitleInfo other = title;
    other.titleId = 5;
    other.description = "row_short_effect";

    auto* row = add(WorldKingdomCityTitleWidget::create());
    row->updateInfo(title);
    const auto* effect =
        dynamic_cast<engine::Text*>(ui_get_child_widget(ui_get_child_widget(row, "Panel_10"), "Label_5_1"));
    ASSERT_TRUE(effect);
    // The size after the long text, kept as the mark that the next fill must rise above.
    const float shrunk = effect->getFontSize();
    // Fills the same widget again, as a list does when it reuses a row.
    row->updateInfo(other);
    EXPECT_GT(effect->getFontSize(), shrunk);

    // A widget that has not held the long text serves as the model.
    auto* fresh = add(WorldKingdomCityTitleWidget::create());
    fresh->updateInfo(other);
    // Growing back a little would satisfy the check above; the whole look must match that of the
    // new row.
    EXPECT_EQ(test::rowLook(*row), test::rowLook(*fresh));
}

}  // namespace
