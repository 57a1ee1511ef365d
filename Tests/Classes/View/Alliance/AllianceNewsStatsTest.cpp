/*
 * Drives the alliance news list, the statistics summary, the rank table and the recommendation
 * window in a test scene, with server answers written as JSON text. The usual path is to put
 * configuration and membership in place, open a screen through main, run frames, hand an answer to
 * test::receive and read the widgets or the built rows. Requests collect on the shared socket
 * until takeCommands or takeSent takes them off, so a test clears what the opening sent before it
 * counts what a tap sends. The summary fixture extends the news fixture and starts from the same
 * configuration.
 */
#include <gmock/gmock.h>

#include <string>

#include "Classes/Config/Alliance/AllianceRankConfig.h"
#include "Classes/Config/Alliance/AllianceStatsConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Join/NewAllianceRecommendWindow.h"
#include "Classes/View/Alliance/Manage/NewAllianceRankLayer.h"
#include "Classes/View/Alliance/News/AllianceNewsLayer.h"
#include "Classes/View/Alliance/Summary/NewAllianceSummaryLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace alliance_news_stats {
namespace {

using testing::ElementsAre;

// News

std::string newsItem(int32_t id, int32_t kind, int64_t timestamp) {
    // Just numbers are spliced in, so nothing needs escaping. The timestamp is 64 bits wide
    // because the millisecond values used below, around 1700000000000, do not fit in 32.
    return R"({"id":)" + std::to_string(id) + R"(,"news_id":)" + std::to_string(kind) + R"(,"timestamp":)" +
           std::to_string(timestamp) + R"(,"params":{"local_params":["Ann"]}})";
}

/// The kinds of the entries, with H for a heading, I for an item and M for the next-page row of its page.
std::vector<std::string> shapeOf(const std::vector<AllianceNewsInfo>& entries) {
    std::vector<std::string> shape;
    for (const AllianceNewsInfo& entry : entries) {
        // The last branch is a std::string, so the whole conditional is one. A kind that is
        // neither Heading nor Item counts as the next-page row, which for page 2 gives "M2".
        shape.push_back(entry.kind == AllianceNewsInfo::Heading ? "H"
                        : entry.kind == AllianceNewsInfo::Item  ? "I"
                                                                : "M" + std::to_string(entry.page));
    }
    return shape;
}

// gtest builds a new fixture for each test, so the configuration is loaded again before every test
// of this class and of AllianceSummaryTest.
class AllianceNewsTest : public test::AllianceViewTest {
protected:
    AllianceNewsTest() {
        AllianceRankConfig::loadAllianceRankConfig();
        AllianceStatsConfig::loadConfig();
        // Ids 1700 and 401 are listed because two tests below add configuration rows with those
        // ids and expect them on screen.
        ReleasedIds::set(Released::AllianceRank, ValueVector{1600, 1602, 1606, 1700});
        ReleasedIds::set(Released::AllianceStats, ValueVector{101, 102, 201, 202, 301, 302, 401});
    }
};

TEST_F(AllianceNewsTest, ItemsGoUnderHeadingsOfTenMinutesNewestFirstWithTheNextPageRow) {
    joinAs(2);
    main->showAllianceNewsLayer();
    frames(2);
    EXPECT_THAT(takeCommands(), ElementsAre("gan"));
    // In milliseconds ten minutes are 600000. Items 1 to 3 lie 0, 300000 and 600000 before the
    // first heading and stay under it; item 4 lies 600001 before it and opens the second heading;
    // item 5 gives no entry.
    constexpr int64_t kNoon = 1700000000000;
    constexpr int64_t kMinute = 60000;
    // 12:00, 11:55, 11:50 exactly ten minutes before the heading, one a millisecond older, and a kind without text.
    test::receive("egan", R"({"item_count":45,"page":2,"per_page_limit":10,"news_list":[)" + newsItem(1, 2, kNoon) +
                              "," + newsItem(2, 3, kNoon - 5 * kMinute) + "," + newsItem(3, 2, kNoon - 10 * kMinute) +
                              "," + newsItem(4, 2, kNoon - 10 * kMinute - 1) + "," + newsItem(5, 999, kNoon) + "]}");
    frames(2);
    // Five loaded of 45, below two full pages: page 2 is asked again.
    EXPECT_THAT(shapeOf(AllianceNewsTableViewLayer::buildEntries()), ElementsAre("H", "I", "I", "I", "H", "I", "M2"));
    auto* screen = dynamic_cast<AllianceNewsLayer*>(main->find(ScreenId::AllianceNewsLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getList()->getEntries().size(), 7U);
    // The empty announcement has its own text, which fits without scrolling.
    EXPECT_TRUE(test::showsText(screen->getAnnouncement(), tr("137101")));
    EXPECT_FALSE(screen->getAnnouncement()->isScrollable());

    // With 25 loaded at page 1 and 10 a page, the row asks for page 2; with all loaded there is none.
    std::string twenty;
    // The ids start at 10 so that none repeats the five already stored, which brings the store to
    // 25. The id is also the age in minutes, so the items run from 10 to 29 minutes back. The
    // comma is left out before the first item, while twenty is still empty.
    for (int32_t id = 10; id < 30; ++id) twenty += (twenty.empty() ? "" : ",") + newsItem(id, 2, kNoon - id * kMinute);
    test::receive("egan", R"({"item_count":45,"page":1,"per_page_limit":10,"news_list":[)" + twenty + "]}");
    frames(1);
    EXPECT_EQ(shapeOf(AllianceNewsTableViewLayer::buildEntries()).back(), "M2");
    // This answer brings no items but lowers the total to 25, which equals what is stored, so the
    // next-page row has to go.
    test::receive("egan", R"({"item_count":25,"page":2,"per_page_limit":10,"news_list":[]})");
    // 25 stored of 25.
    frames(1);
    EXPECT_NE(shapeOf(AllianceNewsTableViewLayer::buildEntries()).back().front(), 'M');
}

TEST_F(AllianceNewsTest, ALongAnnouncementScrollsAndTheNextPageRowAsksForItsPage) {
    std::string text;
    // 30 copies of a 30-character sentence make 900 characters, enough to need scrolling.
    for (int32_t line = 0; line < 30; ++line) text += "The officers speak at length. ";
    joinAs(2, "7", R"({"id":"7","name":"Iron Wardens","short_name":"IRW","news_announcement":")" + text + R"("})");
    main->showAllianceNewsLayer();
    frames(2);
    // Takes the request sent by opening, so that the one counted below comes from the tap.
    takeCommands();
    auto* screen = dynamic_cast<AllianceNewsLayer*>(main->find(ScreenId::AllianceNewsLayer));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getAnnouncement()->isScrollable());
    // One item of 12 is loaded at page 0, so more remain and the row is expected to ask for page
    // 1.
    test::receive("egan",
                  R"({"item_count":12,"page":0,"per_page_limit":10,"news_list":[)" + newsItem(1, 2, 1000) + "]}");
    frames(3);
    AllianceNewsWidget* more = nullptr;
    // The next-page row is told by its visible panel; on other rows the panel may be null or
    // hidden.
    for (auto* row : screen->getList()->shownRows<AllianceNewsWidget>())
        if (row->getMorePanel() && row->getMorePanel()->isVisible()) more = row;
    ASSERT_NE(more, nullptr);
    tapOn(ui_get_child_widget(more->getMorePanel(), "Button_5"));
    const auto sent = socket->takeSent();
    // ASSERT stops the test here, since sent[0] below would read past the end of an empty vector.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "gan");
    EXPECT_EQ(try_get_int_value(sent[0].getParams(), "page"), 1);
}

// Statistics

class AllianceSummaryTest : public AllianceNewsTest {
protected:
    // Answers gas and leaves gaml unanswered. The power list arrives as bea 50, Abe 50 and the
    // player 70, so rows left in order of arrival would fail the sort check. The statistics
    // argument is spliced in as it stands and must be a whole JSON object. The result is null when
    // the screen is not found, so callers check it before use.
    NewAllianceSummaryLayer* open(const std::string& allianceId, const std::string& statistics) {
        main->showNewAllianceSummaryLayer(allianceId);
        frames(2);
        EXPECT_THAT(takeCommands(), ElementsAre("gaml", "gas"));
        const std::string me = GameUser::getInstance()->getUserName();
        test::receive("egas", R"({"alliance_id":")" + allianceId + R"(","statistics":)" + statistics +
                                  R"(,"power_list":[{"id":"a","nickname":"bea","power":50},)"
                                  R"({"id":"b","nickname":"Abe","power":50},{"id":"me","nickname":")" +
                                  me + R"(","power":70}]})");
        frames(2);
        return dynamic_cast<NewAllianceSummaryLayer*>(main->find(ScreenId::NewAllianceSummaryLayer));
    }

    // Flattens each row to one string, so that a whole table fits one matcher: a heading becomes
    // "#135074" and a line "Abe=50".
    static std::vector<std::string> names(const std::vector<AllianceSummaryTableInfo>& rows) {
        std::vector<std::string> shown;
        for (const auto& row : rows)
            shown.push_back(row.type == AllianceSummaryTableInfo::Title ? "#" + row.title : row.name + "=" + row.value);
        return shown;
    }
};

TEST_F(AllianceSummaryTest, MembersByPowerThenTheBlocksWithPlacesCountsAndRates) {
    joinAs(2);
    // Added before the screen opens, so that the rows are built with it. Type order 4 puts the
    // block after the three sections, and the key picks the 12.5 out of the statistics sent below.
    AllianceStatsConfig::addAllianceStatsConfig({{"id", 401},
                                                 {"type_order", 4},
                                                 {"type_name", "135074"},
                                                 {"order", 401},
                                                 {"name", "help_rate"},
                                                 {"key", "alliance_help_rate"},
                                                 {"lock", 0}},
                                                true);
    NewAllianceSummaryLayer* screen =
        open("7", R"({"rank_power":1234,"kills":5000,"alliance_help":3,"alliance_help_rate":12.5})");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getTable(), nullptr);
    const std::string me = GameUser::getInstance()->getUserName();
    // Equal powers by name; a missing place shows its text; a rate shows two decimals.
    EXPECT_THAT(names(screen->getTable()->getRows()),
                ElementsAre("#135074", me + "=70", "Abe=50", "bea=50", "#alliance_stats_section_1",
                            "alliance_stats_name_101=1,234", "alliance_stats_name_102=" + tr("135073"),
                            "#alliance_stats_section_2", "alliance_stats_name_201=5,000", "alliance_stats_name_202=0",
                            "#alliance_stats_section_3", "alliance_stats_name_301=3",
                            "alliance_stats_name_302=" + tr("135073"), "#135074", "help_rate=12.50"));
    // The player's own line is marked, the others striped from 0 in every block.
    const auto rows = screen->getTable()->shownRows<NewAllianceSummaryWidget>();
    int32_t marked = 0;
    for (auto* row : rows) {
        engine::Widget* panel = row->getItemPanel();
        // Rows without a visible item panel have no name to compare.
        if (!panel || !panel->isVisible()) continue;
        const bool mine = test::textOf(panel, "Label_7") == me;
        EXPECT_EQ(ui_get_child_widget(panel, "Image_8")->isVisible(), mine);
        if (mine) ++marked;
    }
    // Catches a loop that never met the player's row, as well as a second mark.
    EXPECT_EQ(marked, 1);
    // Place 0 takes the same text as a place that was not sent; 1234 gets a thousands separator.
    EXPECT_EQ(getRankString(0), tr("135073"));
    EXPECT_EQ(getRankString(1234), "1,234");
}

TEST_F(AllianceSummaryTest, AnotherAllianceSeesNoLockedLinesAndABlockOfOnlyLockedOnesHasNoHeading) {
    joinAs(2);
    NewAllianceSummaryLayer* screen = open("9", R"({"rank_power":2,"alliance_help":3})");
    ASSERT_NE(screen, nullptr);
    const auto shown = names(screen->getTable()->getRows());
    EXPECT_THAT(shown, testing::Not(testing::Contains("#alliance_stats_section_3")));
    EXPECT_THAT(shown, testing::Not(testing::Contains("alliance_stats_name_301=3")));
    EXPECT_THAT(shown, testing::Contains("alliance_stats_name_101=2"));
}

// The rank table

TEST_F(AllianceNewsTest, TheRankTableMarksEachRankThatHoldsAPrivilegeInTheTablesOrder) {
    // Added before the screen opens, so that the table is built with it. The name is long enough
    // to wrap, which the height checks below depend on.
    AllianceRankConfig::addRankConfig({{"id", 1700},
                                       {"name",
                                        "Lead a very long and winding procession of many carts "
                                        "through every kingdom of the world at once"},
                                       {"rank1", 0},
                                       {"rank2", 0},
                                       {"rank3", 0},
                                       {"rank4", 1},
                                       {"rank5", 1},
                                       {"order", 1}},
                                      true);
    main->showAllianceManageRankLayer();
    frames(2);
    auto* screen = dynamic_cast<NewAllianceRankLayer*>(main->find(ScreenId::NewAllianceRankLayer));
    ASSERT_NE(screen, nullptr);
    const auto& rows = screen->getList()->getRows();
    ASSERT_GE(rows.size(), 3U);
    // Order 1 comes before the ids 1600 on; only ranks 4 and 5 hold it.
    EXPECT_THAT(test::textOf(rows[0], "Label_19"), testing::StartsWith("Lead a very long"));
    std::vector<bool> marks;
    // The images stand for ranks 1 to 5 in this order, so the flags 0, 0, 0, 1, 1 of the added row
    // read as three hidden marks and two visible ones.
    for (const char* name : {"Image_13", "Image_14", "Image_15", "Image_16", "Image_17"})
        marks.push_back(ui_get_child_widget(rows[0], name)->isVisible());
    EXPECT_THAT(marks, ElementsAre(false, false, false, true, true));
    // Stripes on odd rows; the wrapped row is taller and pushes the next one down by its height.
    EXPECT_FALSE(ui_get_child_widget(rows[0], "Image_12")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(rows[1], "Image_12")->isVisible());
    // The stripe image serves as the measure of a row's height, even on row 0, where it is hidden.
    const float first = ui_get_child_widget(rows[0], "Image_12")->getContentSize().height;
    const float second = ui_get_child_widget(rows[1], "Image_12")->getContentSize().height;
    EXPECT_GT(first, second);
    // Positions fall down the list, so the upper row minus the lower one is the distance. From row
    // 1 to row 2 it is row 1's own height; from row 0 to row 1 it is more, since row 0 is wrapped.
    // Half a unit allows for float rounding.
    EXPECT_NEAR(rows[1]->getPositionY() - rows[2]->getPositionY(), second, 0.5f);
    EXPECT_GT(rows[0]->getPositionY() - rows[1]->getPositionY(), second);
    // The content is as tall as the rows, wrapped ones included.
    float total = 0;
    for (auto* row : rows) total += ui_get_child_widget(row, "Image_12")->getContentSize().height;
    // The borders are part of the actual height but belong to no row, so they are taken off first.
    EXPECT_NEAR(
        screen->getList()->getActualHeight() - screen->getList()->getTopBorder() - screen->getList()->getBottomBorder(),
        total, 0.5f);
}

// The recommendation

std::shared_ptr<AllianceData> allianceOf(int32_t open, const std::string& shortName, const std::string& head = "") {
    // is_open decides between the join and the apply button, and the id 7 comes back as
    // alliance_id in the join request.
    auto alliance = std::make_shared<AllianceData>();
    alliance->fromValueMap({{"id", "7"},
                            {"name", "Iron Wardens"},
                            {"short_name", shortName},
                            {"leader_nickname", "135073"},
                            {"leader_head", 1},
                            {"leader_custom_head", head},
                            {"is_open", open}});
    return alliance;
}

engine::Touch touchOn(const engine::Widget* widget) {
    // The widget's centre in its own coordinates, turned into scene coordinates: a 100 by 40
    // widget is touched at its local point (50, 20).
    return engine::Touch(
        widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2}));
}

TEST_F(AllianceNewsTest, TheRecommendationJoinsAnOpenAllianceWithTheInviterAndAppliesToAClosedOne) {
    // The window is built directly, and its touch handlers are called by hand with touches from
    // touchOn.
    auto* open = NewAllianceRecommendWindow::create(allianceOf(1, "IRW"));
    ASSERT_NE(open, nullptr);
    main->addChild(open, 9999);
    open->setInviteUid("friend");
    EXPECT_EQ(test::textOf(open->getPanel(), "Label_right"), "(IRW)Iron Wardens");
    // A leader's name is shown as it stands, even when it looks like a text key.
    EXPECT_EQ(test::textOf(open->getPanel(), "Label_left"), "135073");
    EXPECT_EQ(test::textOf(open->getPanel(), "Button_right"), tr("B100061"));
    EXPECT_EQ(open->getApplyButton(), nullptr);
    // Starts as true, so that finding it false after the join shows that the join cleared it.
    LocalDataManager::getInstance()->setJoinAllianceFirstPop(true);
    takeCommands();
    engine::Touch join = touchOn(open->getJoinButton());
    EXPECT_TRUE(open->onClickAndClose(&join));
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "ja");
    EXPECT_EQ(try_get_string_value(sent[0].getParams(), "invite_uid"), "friend");
    EXPECT_EQ(try_get_string_value(sent[0].getParams(), "alliance_id"), "7");
    EXPECT_FALSE(LocalDataManager::getInstance()->getJoinAllianceFirstPop());
    // The panel keeps a tap that lands on it elsewhere; the close button closes.
    engine::Touch panel = touchOn(open->getPanel());
    EXPECT_TRUE(open->onClickAndStay(&panel));
    engine::Touch close = touchOn(ui_get_child_widget(open->getPanel(), "Button_close"));
    EXPECT_TRUE(open->onClickAndClose(&close));
    // Neither the tap on the panel nor the one on the close button may send anything; the join
    // request was taken off before.
    EXPECT_TRUE(socket->takeSent().empty());
    open->removeFromParent();

    // An empty short name gives a title without brackets. With is_open 0 the apply button takes
    // the place of the join button, whose getter then returns null.
    auto* closed = NewAllianceRecommendWindow::create(allianceOf(0, ""));
    ASSERT_NE(closed, nullptr);
    main->addChild(closed, 9999);
    EXPECT_EQ(test::textOf(closed->getPanel(), "Label_right"), "Iron Wardens");
    EXPECT_EQ(closed->getJoinButton(), nullptr);
    EXPECT_EQ(test::textOf(closed->getPanel(), "Button_right"), tr("B100062"));
    engine::Touch apply = touchOn(closed->getApplyButton());
    EXPECT_TRUE(closed->onClickAndClose(&apply));
    EXPECT_THAT(takeCommands(), testing::Contains("aja"));
    closed->removeFromParent();
}

TEST_F(AllianceNewsTest, AHeadNameThatWouldLeaveThePictureFolderIsNotFetched) {
    // Creating the window and adding it to the scene is enough to start a fetch, so it is removed
    // at once. The trace to check is the name that ImageDownloadController holds after the window
    // has gone.
    auto fetching = [this](const std::string& head) {
        auto* window = NewAllianceRecommendWindow::create(allianceOf(1, "IRW", head));
        EXPECT_NE(window, nullptr);
        if (!window) return false;
        main->addChild(window, 9999);
        window->removeFromParent();
        return true;
    };
    // The plain name has to go first: it leaves face7 in the controller, and a refused head must
    // then leave that name as it was.
    fetching("face7");
    EXPECT_EQ(ImageDownloadController::getImageName(), "face7");
    for (const std::string head : {"../secret", "a/b", "a\\b"}) {
        fetching(head);
        EXPECT_EQ(ImageDownloadController::getImageName(), "face7") << head;
    }
}

}  // namespace
}  // namespace alliance_news_stats
