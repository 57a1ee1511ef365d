/*
 * Drives the leaderboard screens without a server and checks the score, name, flag and
 * card-position helpers that feed them. A screen test asks a screen for a board or a tab, reads
 * the commands that were sent, hands in an answer and runs a few frames before it looks at rows
 * and labels. Answers come in by two ways: board() and firsts() fill RankDataManager and post the
 * notification themselves, while the tests of late or empty answers send a whole reply through the
 * command handling. The state that the tests follow is the screen's wait, read with isLoading():
 * it has to end on its own answer, a refusal or a time-out, and while it lasts a board screen
 * sends no second request.
 */
#include <string>
#include <vector>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Rank/RankCategoryLayer.h"
#include "Classes/View/Rank/RankCategoryWidget.h"
#include "Classes/View/Rank/RankLayer.h"
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Rank/RankWidget.h"
#include "Classes/View/Rank/YearRankCategoryLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

using game::rank::scoreText;
using CategoryInfo = RankCategoryWidget::CategoryInfo;

// Builds one entry of a board as a reply carries it. The name goes into both the nickname and the
// alliance name, so a row reads the same under either tab. The uid follows from the rank (rank 4
// gives "u4"), so two entries of one list need different ranks to differ in uid. There is no
// "type" here; lists of first places must add it.
ValueMap place(int32_t rank, const std::string& name, const std::string& tag, int64_t points) {
    return {{"rank", rank},
            {"uid", "u" + std::to_string(rank)},
            {"nickname", name},
            {"alliance_id", "a1"},
            {"alliance_name", name},
            {"alliance_short_name", tag},
            {"int_value", points},
            {"banner1", "1"},
            {"banner2", "2"},
            {"banner3", "3"},
            {"head", 2}};
}

/// The packed boards: lords 1 to 7 (7 without a card), alliances 21 to 23, yearly 41 to 43.
class RankScreensTest : public test::GameViewTest {
protected:
    // The set is put in place before a test creates its screen, because the category lists are
    // built from the released boards: the counts of 7, 3 and 2 rows expected below follow from
    // these numbers.
    RankScreensTest() { ReleasedIds::set(Released::Leaderboard, {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 41, 42, 43}); }

    // Stands in for the server's answer to one board. The data is stored before the notification
    // goes out, so a screen that reads the manager when notified finds the new list. The next
    // ranking time of 0 lies in the past, which makes a yearly countdown read zero.
    static void board(int32_t type, const std::vector<ValueMap>& places, int32_t own, bool yearly = false) {
        ValueVector list;
        for (const ValueMap& entry : places) list.emplace_back(entry);
        const ValueMap reply{{"type", type}, {"list", list}, {"my_rank", own}, {"next_rank_time", 0}};
        if (yearly) {
            RankDataManager::getInstance()->addYearRankData(type, reply);
            notify(note::kUiYearRankListUpdated, reply);
        } else {
            RankDataManager::getInstance()->addRankData(type, reply);
            notify(note::kUiRankListUpdated, reply);
        }
    }
    // Does the same for the first places of a tab. Each entry must carry the "type" of its board,
    // as that is what ties a holder to a category row.
    static void firsts(const std::vector<ValueMap>& places) {
        ValueVector list;
        for (const ValueMap& entry : places) list.emplace_back(entry);
        RankDataManager::getInstance()->addFirstRankDatas(list);
        notify(note::kUiFirstRankListUpdated);
    }
    static std::string textOf(engine::Widget* root, const char* name) {
        const engine::Text* text = ui_get_child_text(root, name);
        return text ? text->getString() : "<none>";
    }
    // A widget that does not exist counts as not shown, so an EXPECT_FALSE on this also passes
    // when the name matches nothing; check the name when the layout changes.
    static bool shown(engine::Widget* root, const std::string& name) {
        const engine::Widget* widget = ui_get_child_widget(root, name);
        return widget && widget->isVisible();
    }
};

TEST_F(RankScreensTest, ScoresReadByTheirBoardsTypeAndNamesCarryTheirAllianceTag) {
    struct Case {
        RankDesc::ValueType type;
        Value point;
        std::string shown;
    };
    // 3725 seconds are 3600 + 2 * 60 + 5, hence 01:02:05, and 3.756 is rounded to 3.76 rather than
    // cut to 3.75. The last case casts the bare number 5 to a type and expects an empty text.
    for (const Case& c : {Case{RankDesc::ValueType::Integer, Value(int64_t{2400000}), "2,400,000"},
                          Case{RankDesc::ValueType::Decimal, Value(3.756), "3.76"},
                          Case{RankDesc::ValueType::Seconds, Value(int64_t{3725}), "01:02:05"},
                          Case{static_cast<RankDesc::ValueType>(5), Value(int64_t{12}), ""}}) {
        // The type is cast for the message because a scoped enum has no stream output of its own.
        EXPECT_EQ(scoreText(c.type, c.point), c.shown) << static_cast<int32_t>(c.type);
    }
    const auto tagged = makeRecord<RankData>(place(1, "Brenna", "SLO", 1));
    const auto bare = makeRecord<RankData>(place(2, "Cedric", "", 1));
    // The tag is put in brackets before the name only when there is one. The tab number 2 is
    // neither of the two tabs used here and must give an empty name, not one of the others.
    EXPECT_EQ(game::rank::placeName(RankTab::Player, *tagged), "(SLO)Brenna");
    EXPECT_EQ(game::rank::placeName(RankTab::Alliance, *bare), "Cedric");
    EXPECT_EQ(game::rank::placeName(static_cast<RankTab>(2), *tagged), "");
}

TEST_F(RankScreensTest, AFlagIsDrawnOnlyFromThreeWholeNumbers) {
    EXPECT_TRUE(game::rank::flagParts("1", "2", "3").has_value());
    // Each triple breaks one rule: an empty part, a letter, a letter after a digit, a number above
    // the 32-bit limit of 2147483647, and a leading space. A lenient conversion would read "3a" as
    // 3 and " 1" as 1, so the whole text has to be a number.
    for (const auto& [a, b, c] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"", "2", "3"}, {"1", "x", "3"}, {"1", "2", "3a"}, {"1", "2", "99999999999"}, {" 1", "2", "3"}}) {
        EXPECT_FALSE(game::rank::flagParts(a, b, c).has_value()) << a << "|" << b << "|" << c;
    }
}

TEST_F(RankScreensTest, TheBoardListsPlacesInOrderWithMedalsAndTheOwnPlaceLine) {
    RankLayer* screen = add(RankLayer::create());
    ASSERT_NE(screen->getTableList(), nullptr);
    // Drops what was sent while the screen was created, so that the exact list checked below holds
    // only the requests of the two calls.
    takeCommands();
    screen->updateRank(RankTab::Player, 1, "leaderboard_des_name_1", false);
    // A second board asked for while the first is on its way is not asked for.
    screen->updateRank(RankTab::Player, 2, "leaderboard_des_name_2", false);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("grl"));
    EXPECT_TRUE(screen->isLoading());
    // The places are handed in as 4, 1, 3, 2, so the rows can only come out as 1 to 4 if the
    // screen sorts them by rank.
    board(1,
          {place(4, "Dagny", "", 40), place(1, "Brenna", "SLO", 100), place(3, "Edric", "", 50),
           place(2, "Cedric", "", 70)},
          2000);
    frames(3);
    EXPECT_FALSE(screen->isLoading());
    const auto& rows = screen->getTableList()->getRows();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t index = 0; index < rows.size(); ++index) EXPECT_EQ(rows[index].rank, int32_t(index + 1));
    EXPECT_EQ(rows[0].name, "(SLO)Brenna");
    EXPECT_EQ(rows[0].score, "100");
    // 2000 is the last own place written as a number; 2001 already reads as beyond.
    EXPECT_EQ(textOf(screen->getHeader(), "Label_3"), "Your place: 2,000");

    auto* medal = add(RankWidget::create());
    // The first place shows a medal image and hides the number; the fourth has no medal and shows
    // its number instead.
    medal->updateRank(rows[0]);
    EXPECT_TRUE(shown(medal, "Image_rank"));
    EXPECT_FALSE(shown(medal, "Label_0"));
    auto* fourth = add(RankWidget::create());
    fourth->updateRank(rows[3]);
    EXPECT_FALSE(shown(fourth, "Image_rank"));
    EXPECT_EQ(textOf(fourth, "Label_0"), "4");
}

TEST_F(RankScreensTest, TheOwnPlaceReadsUnrankedUpToTwoThousandAndBeyond) {
    RankLayer* screen = add(RankLayer::create());
    struct Case {
        RankTab tab;
        int32_t own;
        std::string line;
    };
    // The edges of the own place: 0 means unranked, 1 is the first real place, and 2001 is the
    // first one past the limit. The alliance tab also changes the wording.
    for (const Case& c : {Case{RankTab::Player, 0, "Your place: Unranked"}, Case{RankTab::Player, 1, "Your place: 1"},
                          Case{RankTab::Alliance, 2001, "Your alliance's place: Beyond 2,000"}}) {
        // The board must belong to the tab asked for: 1 is a lords' board, 21 an alliances' one.
        const int32_t type = c.tab == RankTab::Player ? 1 : 21;
        // Each pass asks before it answers, and the answer ends the wait; without it the next
        // pass's request would be ignored.
        screen->updateRank(c.tab, type, "", false);
        board(type, {}, c.own);
        frames(3);
        EXPECT_EQ(textOf(screen->getHeader(), "Label_3"), c.line) << c.own;
        // An empty board is an empty list.
        EXPECT_TRUE(screen->getTableList()->getRows().empty());
    }
}

TEST_F(RankScreensTest, AYearlyBoardShowsItsCountdownBesideTheOwnPlace) {
    RankLayer* screen = add(RankLayer::create());
    screen->updateRank(RankTab::Player, 41, "", true);
    EXPECT_THAT(takeCommands(), testing::Contains("garli"));
    board(41, {place(1, "Brenna", "", 9)}, 3, true);
    frames(12);
    // On a yearly board the own place moves from Label_3 to Label_left, which leaves Label_right
    // to the countdown.
    EXPECT_FALSE(shown(screen->getHeader(), "Label_3"));
    EXPECT_EQ(textOf(screen->getHeader(), "Label_left"), "Your place: 3");
    // The next ranking's time has passed.
    EXPECT_EQ(textOf(screen->getHeader(), "Label_right"), "Next ranking in 00:00:00");
}

TEST_F(RankScreensTest, ARefusedOrLostBoardEndsTheWaitAndTheNextOneIsAskedFor) {
    RankLayer* screen = add(RankLayer::create());
    screen->updateRank(RankTab::Player, 1, "", false);
    // A refusal names the answer it replaces, "egrl", not the request "grl".
    notify("logic_error_message", ValueMap{{"cmd", "egrl"}});
    frames(2);
    EXPECT_FALSE(screen->isLoading());
    takeCommands();
    screen->updateRank(RankTab::Player, 2, "", false);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("grl"));
    // No answer comes for the second board, so only the time-out can end this wait.
    seconds(31);
    EXPECT_FALSE(screen->isLoading());
}

// A board that answers after its wait has ended does not end the wait of the board asked for since, nor show in its
// place: each board's answer names its type.
TEST_F(RankScreensTest, ALateBoardLeavesTheWaitOfTheBoardAskedForSince) {
    RankLayer* screen = add(RankLayer::create());
    // Sends the reply through the command handler instead of board(), so the answer takes the
    // route from its command name to the screen and its type is judged on the way.
    const auto answer = [](int32_t type, const std::vector<ValueMap>& places) {
        ValueVector list;
        for (const ValueMap& entry : places) list.emplace_back(entry);
        ExtensionHandler::getInstance()->handle(
            {{"cmd", "egrl"}, {"params", ValueMap{{"type", type}, {"list", list}, {"my_rank", 0}}}});
    };
    screen->updateRank(RankTab::Player, 1, "", false);
    seconds(31);
    ASSERT_FALSE(screen->isLoading());
    takeCommands();
    screen->updateRank(RankTab::Player, 2, "", false);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("grl"));
    // Board 1 answers while board 2 is awaited. Its type does not match, so the wait must go on.
    answer(1, {place(1, "Brenna", "", 100)});
    frames(2);
    EXPECT_TRUE(screen->isLoading()) << "the first board's late answer ended the second one's wait";
    // This board has two places and the late one had a single place, so the row count alone tells
    // which of them is shown.
    answer(2, {place(1, "Cedric", "", 70), place(2, "Dagny", "", 60)});
    frames(2);
    EXPECT_FALSE(screen->isLoading());
    const auto& rows = screen->getTableList()->getRows();
    ASSERT_EQ(rows.size(), 2u) << "the second board's answer was not shown";
    EXPECT_EQ(rows[0].name, "Cedric");
}

TEST_F(RankScreensTest, TheNewLookListsTheFirstThreeAsLargeRowsAndAnEmptyBoardEmptiesIt) {
    // The switch is set before the screen is created, because by the time create() returns the
    // screen already has either the scroll list or the table.
    FunctionDesc::addFunctionDesc({{"id", "leaderboard_ui"}, {"open", 1}});
    RankLayer* screen = add(RankLayer::create());
    NewRankListScrollLayer* list = screen->getScrollList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen->getTableList(), nullptr);
    // The height of the list without rows is taken first, so the later difference is the height of
    // the rows alone.
    const float borders = list->getContentHeight();
    screen->updateRank(RankTab::Player, 1, "", false);
    ValueMap uploaded = place(1, "Brenna", "", 100);
    uploaded["custom_head"] = "../secret";
    board(1,
          {uploaded, place(2, "Cedric", "", 90), place(3, "Dagny", "", 80), place(4, "Edric", "", 70),
           place(5, "Freya", "", 60)},
          1);
    frames(3);
    // Three large rows of 110 and two plain ones of 70 make 330 + 140 = 470 points above the empty
    // height.
    EXPECT_FLOAT_EQ(list->getContentHeight() - borders, 3 * 110 + 2 * 70);
    // Row 1 is the second place, so it takes the second background, and a lord's row uses
    // Panel_group1. From index 3 on the rows are plain RankWidgets.
    auto* second = dynamic_cast<NewRankWidget*>(list->getRowWidget(1));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(shown(second, "Image_under2"));
    EXPECT_FALSE(shown(second, "Image_under1"));
    EXPECT_TRUE(shown(second, "Panel_group1"));
    EXPECT_NE(dynamic_cast<RankWidget*>(list->getRowWidget(3)), nullptr);
    // A picture name that would leave the pictures' folder shows the built-in head, and is never waited for.
    auto* first = dynamic_cast<NewRankWidget*>(list->getRowWidget(0));
    ASSERT_NE(first, nullptr);
    // Gives a picture time to arrive, so the check below does not pass merely because it came too
    // early.
    seconds(1);
    EXPECT_FALSE(first->isPictureApplied());

    screen->updateRank(RankTab::Player, 1, "", false);
    board(1, {}, 0);
    frames(3);
    EXPECT_EQ(list->getRowWidget(0), nullptr);
    // The height goes back to exactly its starting value, so no room of the five earlier rows is
    // left over.
    EXPECT_FLOAT_EQ(list->getContentHeight(), borders);
}

TEST_F(RankScreensTest, ALargeRowOfAnAllianceWithABrokenFlagShowsTheGroupWithoutAFlag) {
    auto* row = add(NewRankWidget::create());
    // The kind 1 selects the alliance group, Panel_group2. The second flag part is not a number,
    // so no flag can be built, yet the group still has to show. Place 5 has no medal and takes the
    // third background.
    row->updateRank(
        {.rank = 5, .name = "Iron", .holder = {.kind = 1, .flagBanner1 = "1", .flagBanner2 = "x", .flagBanner3 = "3"}});
    EXPECT_TRUE(shown(row, "Panel_group2"));
    EXPECT_TRUE(shown(row, "Image_under3"));
    EXPECT_FALSE(shown(row, "Image_rank"));
}

TEST_F(RankScreensTest, TheMoreMenusEntryOpensTheCategoriesOfLordsWithTheirFirstPlaces) {
    // The menu entry opens its screen inside the main scene, so the scene has to stand first, and
    // the screen is then looked up in it by its id.
    MainScene* main = add(MainScene::create());
    frames(1);
    takeCommands();
    MoreConfig::getMoreConfig(MoreConfig::kRanks)->doWhenClick();
    frames(2);
    auto* screen = dynamic_cast<RankCategoryLayer*>(main->find(ScreenId::RankCategoryLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isNewLayout());
    EXPECT_THAT(takeCommands(), testing::Contains("gfrl"));
    ValueMap first = place(1, "Brenna", "", 2400000);
    first["type"] = 1;
    firsts({first});
    frames(3);
    EXPECT_TRUE(screen->getCategoryTable()->isVisible());
    const auto& rows = screen->getCategoryTable()->getCategories();
    // One first place was answered, yet all seven released lords' boards are listed: the rows come
    // from the boards, and the answer only fills in their holders.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].firstName, "Brenna");
    EXPECT_EQ(rows[0].score, "2,400,000");
    // Nobody holds the others: no name and no score.
    EXPECT_EQ(rows[1].firstName, "");
    EXPECT_EQ(rows[1].score, "");
    // Alliance boards start at 21 and yearly ones at 41, so a type below 20 proves that neither
    // slipped into the lords' tab.
    for (const CategoryInfo& row : rows) EXPECT_LT(row.type, 20) << row.type;
    EXPECT_TRUE(shown(screen->getTabPanel(RankTab::Player), "Image_a1"));
    EXPECT_TRUE(shown(screen->getTabPanel(RankTab::Alliance), "Image_a3"));
    main->removeFromParent();
    frames(1);
}

TEST_F(RankScreensTest, ACategoryWaitThatEndsWithoutFirstPlacesGivesTheTabsBack) {
    RankCategoryLayer* screen = add(RankCategoryLayer::create());
    screen->updateCategory(RankTab::Alliance);
    EXPECT_TRUE(screen->isLoading());
    seconds(31);
    EXPECT_FALSE(screen->isLoading());
    // The list is shown even though no first places came, so a lost answer does not leave the
    // screen blank.
    EXPECT_TRUE(screen->getCategoryTable()->isVisible());
    takeCommands();
    screen->updateCategory(RankTab::Player);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gfrl"));
}

// One tab's first places that answer after their wait has ended do not end the wait of the other tab asked for
// since, nor fill its list: the boards that they list tell their tab. An answer that lists no board tells none.
TEST_F(RankScreensTest, OneTabsLateFirstPlacesLeaveTheWaitOfTheOtherTab) {
    RankCategoryLayer* screen = add(RankCategoryLayer::create());
    const auto answer = [](const std::vector<ValueMap>& places) {
        ValueVector list;
        for (const ValueMap& entry : places) list.emplace_back(entry);
        ExtensionHandler::getInstance()->handle({{"cmd", "egfrl"}, {"params", ValueMap{{"list", list}}}});
    };
    const auto first = [](int32_t type, const std::string& name) {
        ValueMap entry = place(1, name, "", 100);
        entry["type"] = type;
        return entry;
    };
    screen->updateCategory(RankTab::Player);
    seconds(31);
    ASSERT_FALSE(screen->isLoading());
    takeCommands();
    screen->updateCategory(RankTab::Alliance);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gfrl"));
    // Boards 1 and 2 are lords' boards, so this is the late answer to the first request and must
    // not touch the alliances' wait.
    answer({first(1, "Brenna"), first(2, "Cedric")});
    frames(2);
    EXPECT_TRUE(screen->isLoading()) << "the lords' late first places ended the alliances' wait";
    answer({first(21, "Silver Oaks")});
    frames(2);
    EXPECT_FALSE(screen->isLoading());
    const auto& rows = screen->getCategoryTable()->getCategories();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].type, 21);
    EXPECT_EQ(rows[0].firstName, "Silver Oaks");

    takeCommands();
    screen->updateCategory(RankTab::Player);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gfrl"));
    // Both earlier requests have had their answers by now, so this empty one can only belong to
    // the third request and must end its wait.
    answer({});
    frames(2);
    EXPECT_FALSE(screen->isLoading()) << "an answer without first places did not end the wait";
}

// Empty first places list no board and so name no tab: each ends only the wait of the tab whose request it answers.
TEST_F(RankScreensTest, EmptyFirstPlacesEndOnlyTheWaitOfTheTabThatAskedForThem) {
    MainScene* main = add(MainScene::create());
    frames(1);
    takeCommands();
    MoreConfig::getMoreConfig(MoreConfig::kRanks)->doWhenClick();
    frames(2);
    auto* screen = dynamic_cast<RankCategoryLayer*>(main->find(ScreenId::RankCategoryLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(takeCommands(), testing::Contains("gfrl"));
    const auto answerEmpty = [this] {
        test::receive("egfrl", R"({"list":[]})");
        frames(2);
    };
    // The lords' first places do not come within their 30 seconds; the player turns to the alliances.
    seconds(31);
    ASSERT_FALSE(screen->isLoading());
    takeCommands();
    const engine::Widget* alliances = screen->getTabPanel(RankTab::Alliance);
    ASSERT_NE(alliances, nullptr);
    // Taps the middle of the tab as a player would. The point is given in the panel's own space
    // and has to be converted to world coordinates first.
    tap(alliances->convertToWorldSpace(
        {alliances->getContentSize().width / 2, alliances->getContentSize().height / 2}));
    frames(1);
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gfrl"));
    // Two requests are still unanswered: the lords', whose wait has lapsed, and the alliances'. An
    // empty answer names no tab, so the first one counts for the older request and only the second
    // ends the alliances' wait.
    answerEmpty();
    EXPECT_TRUE(screen->isLoading()) << "the lords' late empty answer ended the alliances' wait";
    answerEmpty();
    EXPECT_FALSE(screen->isLoading());
    main->removeFromParent();
    frames(1);
}

TEST_F(RankScreensTest, FeaturedCardsAreOrderedPlacedTwoToARowAndShowAStandInForNobody) {
    FunctionDesc::addFunctionDesc({{"id", "leaderboard_ui"}, {"open", 1}});
    RankCategoryLayer* screen = add(RankCategoryLayer::create());
    ASSERT_TRUE(screen->isNewLayout());
    NewRankTopCategoryScrollLayer* cards = screen->getTopCategories();
    ASSERT_NE(cards, nullptr);
    screen->updateCategory(RankTab::Alliance);
    ValueMap first = place(1, "Silver Oaks", "SLO", 31000000);
    first["type"] = 21;
    // Makes the flag unreadable. The card must still show its alliance group, as checked on card 0
    // below.
    first["banner2"] = "two";
    firsts({first});
    frames(3);
    EXPECT_TRUE(cards->isVisible());
    const auto& rows = cards->getCategories();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, 21);
    EXPECT_EQ(rows[0].firstName, "(SLO)Silver Oaks");
    // Boards 22 and 23 have no holder: the card names nobody and shows a zero written in the
    // board's own format, "0" for one and "00:00" for the other.
    EXPECT_EQ(rows[1].firstName, "Nobody yet");
    EXPECT_EQ(rows[1].score, "0");
    EXPECT_EQ(rows[2].score, "00:00");
    const auto shownCards = cards->getCards();
    ASSERT_EQ(shownCards.size(), 3u);
    EXPECT_TRUE(shown(shownCards[0], "Panel_group2"));
    EXPECT_TRUE(shown(shownCards[1], "Image_icon"));
    // Cards 0 and 1 side by side, card 2 alone on the left of the row below.
    const engine::Vec2 a = shownCards[0]->getPosition();
    const engine::Vec2 b = shownCards[1]->getPosition();
    const engine::Vec2 c = shownCards[2]->getPosition();
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_LT(a.x, b.x);
    EXPECT_FLOAT_EQ(c.x, a.x);
    EXPECT_LT(c.y, a.y);

    // A tab without featured boards empties the grid rather than keeping the cards of the tab before.
    ReleasedIds::set(Released::Leaderboard, {1, 2});
    cards->updateCategory(RankTab::Alliance, false);
    EXPECT_TRUE(cards->getCards().empty());
}

TEST_F(RankScreensTest, CardsSpreadEvenlyWithRoomAndStandTwoPointsApartWithout) {
    // 700 points for two rows of 240: (700 - 480) / 3 = 73 between them.
    EXPECT_FLOAT_EQ(game::rank::cardPosition(0, 4, 640, 700).y, 700 - 240 - 73);
    // The second row lies below two cards and two gaps: 700 - 2 * 240 - 2 * 73 = 74. The vertical
    // gap is a whole number, 220 / 3 cut to 73.
    EXPECT_FLOAT_EQ(game::rank::cardPosition(2, 4, 640, 700).y, 700 - 480 - 146);
    // Across, two cards of 220 leave 200 of the 640 points, shared among three gaps. The right
    // card stands after two gaps and one card, at about 353.3; this gap keeps its fraction.
    EXPECT_FLOAT_EQ(game::rank::cardPosition(1, 4, 640, 700).x, 200.0f / 3 * 2 + 220);
    // Three cards still need two rows, and 490 points leave only 10 to spare. That is not shared
    // out: the gap falls to 2, so the second row stands at 490 - 480 - 2 * 2 = 6.
    EXPECT_FLOAT_EQ(game::rank::cardPosition(2, 3, 640, 490).y, 490 - 480 - 4);
}

TEST_F(RankScreensTest, TheYearlyCategoriesListOnlyYearlyBoards) {
    YearRankCategoryLayer* screen = add(YearRankCategoryLayer::create());
    takeCommands();
    screen->updateCategory(RankTab::Player);
    // Yearly first places have a request of their own, "gafrl", apart from the "gfrl" of the
    // ordinary categories.
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gafrl"));
    RankDataManager::getInstance()->addYearFirstRankDatas({Value(ValueMap{{"type", 41}, {"nickname", "Brenna"}})});
    notify(note::kUiYearFirstRankListUpdated);
    frames(3);
    const auto& rows = screen->getCategoryTable()->getCategories();
    // Board 43 is released too but does not appear under the lords' tab, and neither do the boards
    // 1 to 7. Board 42 is listed although nobody holds it.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, 41);
    EXPECT_EQ(rows[0].firstName, "Brenna");
    EXPECT_EQ(rows[1].type, 42);
}

}  // namespace
