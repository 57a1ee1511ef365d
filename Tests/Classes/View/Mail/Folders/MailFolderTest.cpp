/*
 * Drives the message folder (type 8) and the gathering-report folder (type 7) through a main
 * scene, from the requests that opening sends to the rows and cards drawn from the replies.
 * Helpers build mails and pages as JSON, `test::receive` feeds them in as "eglbnt" replies, and
 * `frames` lets the screens catch up before they are read. The fixtures share one `main` and one
 * socket, whose sent requests are emptied whenever a test must count those of its next step. The
 * last test skips the screens and reads reports straight from the mail data.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Mail/Home/NewMailLayer.h"
#include "Classes/View/Mail/Message/MailMessageLayer.h"
#include "Classes/View/Mail/Report/MailReportResourceGatherLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

// The message and gathering-report folders, opened from the mail home, against the client's own replies.
namespace {

// Builds one mail as a JSON object. `params` is pasted in as it is, so it has to be valid JSON
// already, here the output of `quoted`. `extra` holds bare members without braces, such as `"x":
// 146, "y": 288`, and gets its comma here; when it is empty, no stray comma is left behind.
std::string folderMail(int32_t id, int32_t type, int32_t subType, const std::string& params,
                       const std::string& extra = "") {
    // The time falls as the id rises: mail 1 gets 1736939999 and mail 2 gets 1736939998. A page
    // written in rising ids therefore runs from newest to oldest, and the tests can count on row 0
    // being the first mail they list.
    return "{\"id\": " + std::to_string(id) + ", \"reply_id\": " + std::to_string(id) +
           ", \"type\": " + std::to_string(type) + ", \"subtype\": " + std::to_string(subType) +
           ", \"datatime\": " + std::to_string(1736940000 - id) + ", \"params\": " + params +
           (extra.empty() ? "" : ", " + extra) + "}";
}

/// Params as the server sends them: a JSON text.
std::string quoted(const std::string& json) {
    // Wraps the JSON in quotes and escapes the quotes inside, so `{"a": 1}` becomes `"{\"a\":
    // 1}"`. Backslashes pass through unescaped, so the input must not bring escapes of its own.
    std::string text = "\"";
    for (const char c : json) {
        // A line break is dropped, since the raw literals of the tests run over several lines and
        // JSON allows no bare line break within a string.
        if (c == '"') text += "\\\"";
        if (c != '"' && c != '\n') text += c;
    }
    return text + "\"";
}

// `count` is the total that the server claims for the folder and is independent of how many mails
// the page carries. Two mails with a count of 3 describe a folder that has one more to fetch.
std::string folderPage(int32_t type, const std::vector<std::string>& mails, int32_t count) {
    std::string list;
    for (const std::string& mail : mails) list += (list.empty() ? "" : ", ") + mail;
    return "{\"type\": " + std::to_string(type) + ", \"count\": " + std::to_string(count) + ", \"list\": [" + list +
           "]}";
}

std::string folderTextOf(engine::Widget* parent, const char* name) {
    const engine::Text* text = ui_get_child_text(parent, name);
    return text ? text->getString() : "<none>";
}

class MailFolderTest : public test::GameViewTest {
protected:
    MailFolderTest() {
        main = add(MainScene::create());
        frames(2);
        // Drops what the main scene sent while it started, so that the tests count just the
        // requests of the folder they open.
        socket->takeSent();
    }
    ~MailFolderTest() override {
        // This runs before the base fixture is torn down, so the scene leaves, and a frame passes,
        // while the test environment still stands.
        main->removeFromParent();
        frames(1);
    }

    /// Opens the folder as its row of the mail home does.
    void openFromHome(MailType type) {
        main->showMailLayerFromBottom();
        frames(1);
        auto* home = dynamic_cast<NewMailLayer*>(main->find(ScreenId::NewMailLayer));
        // A failed ASSERT returns from this helper alone and the calling test runs on. Tests that
        // need the screen therefore check its pointer themselves.
        ASSERT_TRUE(home && home->getFolderList());
        home->getFolderList()->showOverviewLayer(type);
        frames(1);
    }

    // Looks the screen up anew on each call and gives null when it is not open or is of another
    // type.
    MailMessageLayer* messages() { return dynamic_cast<MailMessageLayer*>(main->find(ScreenId::MailMessageLayer)); }
    MailReportResourceGatherLayer* gathering() {
        return dynamic_cast<MailReportResourceGatherLayer*>(main->find(ScreenId::MailReportResourceGatherLayer));
    }

    MainScene* main = nullptr;
};

TEST_F(MailFolderTest, TheMessageFolderReadsItselfAsksOnceAndAFailedPageShowsTheEmptyFolder) {
    openFromHome(MailType::kMessage);
    MailMessageLayer* screen = messages();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    // A second refresh while the page is on its way asks for nothing more.
    screen->updateMail();
    std::vector<ValueMap> read;
    std::vector<ValueMap> pages;
    // Both commands are picked out of one take, because the requests of the opening and of the
    // extra refresh lie in the same queue.
    for (auto& request : socket->takeSent()) {
        if (request.getCommand() == "lra") read.push_back(request.getParams());
        if (request.getCommand() == "glbnt") pages.push_back(request.getParams());
    }
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(try_get_int_value(read[0], "type"), 8);
    // Comparing the whole vector checks two things at once: exactly one page was asked for,
    // despite the second refresh, and it starts from mail id 0, which is the first page.
    EXPECT_EQ(pages, (std::vector<ValueMap>{{{"type", 8}, {"last_mail_id", 0}}}));
    // A refusal has to end the wait just as a page does; otherwise the requesting sprite would
    // stay on the screen.
    test::receive("eglbnt", R"({"response_status": 400, "response_c": 110001})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    ASSERT_NE(screen->getEmptyPanel(), nullptr);
    EXPECT_TRUE(screen->getEmptyPanel()->isVisible());
    EXPECT_EQ(folderTextOf(screen->getEmptyPanel(), "Label_up"), tr("132502"));
    EXPECT_EQ(folderTextOf(screen->getPicture(), "Label_5"), tr("132500"));
    // The head goes back and writes; nothing else of it shows.
    EXPECT_TRUE(ui_is_visible(screen->getHeader(), "Button_14"));
    EXPECT_FALSE(ui_is_visible(screen->getHeader(), "Button_13"));
}

TEST_F(MailFolderTest, MessagesFillTheirTextsByTheKindsOfTheirArguments) {
    openFromHome(MailType::kMessage);
    // The name is looked up under the same id that the first mail carries as its second argument,
    // so the expectation follows the item table.
    const std::string item = ItemController::getItemName(1010103, true);
    // The total of 6 also counts the mail of subtype 4, which makes no row. The five rows expected
    // below thus show that such a mail does not leave the folder looking short: no load-more row
    // is added.
    test::receive("eglbnt",
                  folderPage(8,
                             {folderMail(1, 8, 48, quoted(R"({"mailid": 40012, "str_params": ["900403", 1010103],
                                          "str_params_type": ["1", "2"]})")),
                              // Kinds shorter than the arguments: the rest stand as they are.
                              folderMail(2, 8, 48, quoted(R"({"mailid": 40011, "str_params": ["900403", "B"],
                                                   "str_params_type": ["1"]})")),
                              folderMail(3, 8, 48, quoted(R"({"mailid": 40013})")),
                              folderMail(4, 8, 48, quoted(R"({"mailid": 40011, "str_params": [1, 2, 3, 4, 5]})")),
                              // An item argument that is no number names nothing.
                              folderMail(5, 8, 48, quoted(R"({"mailid": 40012, "str_params": ["x", "12ab"],
                                                   "str_params_type": ["0", "2"]})")),
                              // Another kind in the folder makes no row.
                              folderMail(6, 8, 4, quoted(R"({"res_type": 4})"))},
                             6));
    frames(2);
    MailMessageTableviewLayer* list = messages()->getList();
    ASSERT_NE(list, nullptr);
    const auto& rows = list->getItems();
    ASSERT_EQ(rows.size(), 5U);
    // Each argument is read by the kind at the same index: kind "1" turns "900403" into its text,
    // and kind "2" turns 1010103 into an item name. The item id comes as a number here, while the
    // other argument is a string.
    EXPECT_EQ(rows[0].content, ui_get_string_with_arg_2(tr("mail_content_40012"), tr("900403"), item));
    EXPECT_EQ(rows[0].title.text, "The merchants are in town");
    EXPECT_EQ(rows[1].content, ui_get_string_with_arg_2("mail_content_40011", tr("900403"), "B"));
    EXPECT_EQ(rows[2].content, tr("mail_content_40013"));
    // Five arguments give an empty content, not a text filled with the first few.
    EXPECT_EQ(rows[3].content, "");
    // Kind "0" leaves "x" as it stands. "12ab" has to be rejected as a whole: reading just its
    // leading digits would look up item 12.
    EXPECT_EQ(rows[4].content, ui_get_string_with_arg_2("mail_content_40012", "x", ""));
    EXPECT_FALSE(messages()->getEmptyPanel()->isVisible());
    // A row is as high as its wrapped text.
    const float oneLine = list->getHeights()[2];
    // `kRowHeight` is the height of a row without content. Mail 3 has a text and is higher than
    // that, while mail 4, whose content came out empty, stays at exactly this height.
    EXPECT_GT(oneLine, MailMessageItemWidget::kRowHeight);
    EXPECT_EQ(list->getHeights()[3], MailMessageItemWidget::kRowHeight);
}

TEST_F(MailFolderTest, AFolderShortOfItsTotalEndsInALoadMoreRowThatAsksOnceForTheNextPage) {
    openFromHome(MailType::kMessage);
    test::receive("eglbnt", folderPage(8,
                                       {folderMail(11, 8, 48, quoted(R"({"mailid": 40013})")),
                                        folderMail(12, 8, 48, quoted(R"({"mailid": 40013})"))},
                                       3));
    frames(2);
    MailMessageTableviewLayer* list = messages()->getList();
    // Two mails plus the load-more row make three items, because the reply claims a total of 3.
    ASSERT_EQ(list->getItems().size(), 3U);
    EXPECT_EQ(list->getItems().back().type, MailMessageItemWidget::kMore);
    EXPECT_EQ(list->getHeights().back(), MailMessageItemWidget::kMoreHeight);
    socket->takeSent();
    MailMessageItemWidget* more = nullptr;
    // Only cells in use carry a row widget, so the button is searched among them; a row with a
    // load-more layout is the one wanted.
    for (const auto& cell : list->getUsedCells()) {
        auto* row = dynamic_cast<MailMessageItemWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
        if (row && row->getMoreLayout()) more = row;
    }
    ASSERT_NE(more, nullptr);
    engine::Widget* button = ui_get_child_widget(more->getMoreLayout(), "Button_5");
    const auto tapMore = [&] {
        // The touch goes to the middle of the button in world coordinates, so it takes the same
        // way as a player's tap and not a direct call of the handler.
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
    };
    tapMore();
    tapMore();
    const auto pages = sent("glbnt");
    ASSERT_EQ(pages.size(), 1U);
    // The next page is asked for by the last mail held: after mails 11 and 12 that is 12.
    EXPECT_EQ(pages[0].getParams(), (ValueMap{{"type", 8}, {"last_mail_id", 12}}));
    test::receive("eglbnt", folderPage(8, {folderMail(13, 8, 48, quoted(R"({"mailid": 40013})"))}, 3));
    frames(2);
    // The size is 3 as before, but for another reason: three mails now reach the total, and the
    // load-more row has given way to mail 13. The type of the last item tells the two states
    // apart.
    EXPECT_EQ(list->getItems().size(), 3U);
    EXPECT_EQ(list->getItems().back().type, MailMessageItemWidget::kMessage);
}

// The gathering reports

class MailGatherTest : public MailFolderTest {
protected:
    /// The folder with one report of these params, and its card as the list draws it.
    MailReportResourceGatherItemWidget* card(const std::string& params, const std::string& extra = "") {
        // Opens the folder, answers with a total of 1 so that no load-more row joins the card, and
        // returns the first row found. Null means that the screen, its list or the row is missing,
        // so callers assert on the result before using it.
        openFromHome(MailType::kGatherReport);
        test::receive("eglbnt", folderPage(7, {folderMail(21, 7, 4, quoted(params), extra)}, 1));
        frames(2);
        MailReportResourceGatherLayer* screen = gathering();
        if (!screen || !screen->getList()) return nullptr;
        for (const auto& cell : screen->getList()->getUsedCells()) {
            if (auto* row =
                    dynamic_cast<MailReportResourceGatherItemWidget*>(cell->getChildByTag(TableViewLayer::kRowTag)))
                return row;
        }
        return nullptr;
    }
    // Despite the name, these are the vertical positions of the lines within the card, in the
    // order of `getLines`, not their sizes.
    static std::vector<float> lineHeights(MailReportResourceGatherItemWidget* row) {
        std::vector<float> heights;
        for (engine::Widget* line : row->getLines()) heights.push_back(line->getPositionY());
        return heights;
    }
};

TEST_F(MailGatherTest, AReportWithOnlyItsResourceIsACardOfOneLine) {
    MailReportResourceGatherItemWidget* row = card(R"({"res_type": 4, "res_value": 5400, "resource_tile_id": 300203})",
                                                   R"("x": 146, "y": 288, "owner_sid": 1)");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(sent("lra").size(), 1U);
    EXPECT_EQ(row->getContentSize().height, MailReportResourceGatherItemWidget::kCardHeight);
    EXPECT_EQ(lineHeights(row), (std::vector<float>{17}));
    engine::Widget* line = row->getLines()[0];
    EXPECT_EQ(folderTextOf(line, "Label_7"), ui_get_resource_name(4));
    // The amount is shown with a plus sign and grouped thousands: 5400 becomes "+5,400".
    EXPECT_EQ(folderTextOf(line, "Label_8"), "+5,400");
    EXPECT_FALSE(ui_is_visible(line, "Image_12"));
    EXPECT_EQ(folderTextOf(row->getCardLayout(), "Label_6"), "Lv.3 Timber Camp");
    // The coordinates and the server come from the members beside `params`: `x`, `y` and
    // `owner_sid`.
    EXPECT_EQ(folderTextOf(row->getCardLayout(), "Label_7"), ui_get_string_with_arg_3("900306", "1", "146", "288"));

    // The place opens the world map at the tile, in the mail's own kingdom without "to_server".
    engine::Widget* place = ui_get_child_widget(row->getCardLayout(), "Label_7");
    tap(place->convertToWorldSpace({place->getContentSize().width / 2, place->getContentSize().height / 2}));
    frames(2);
    // This compares the scene's mode alone; which tile the map stands at is not checked.
    EXPECT_EQ(main->getSceneMode(), MainScene::kWorldMapMode);
}

TEST_F(MailGatherTest, TheLastCardAsksOnceForTheNextPageAndARefusalLightsItAgain) {
    MailReportResourceGatherItemWidget* first = card(R"({"res_type": 4, "res_value": 10})");
    ASSERT_NE(first, nullptr);
    // Mail 21 arrives a second time, now with a total of 2. The repeated mail adds no second card,
    // so the two items are its card and the load-more row.
    test::receive("eglbnt", folderPage(7, {folderMail(21, 7, 4, quoted(R"({"res_type": 4, "res_value": 10})"))}, 2));
    frames(2);
    const auto& cards = gathering()->getList()->getItems();
    ASSERT_EQ(cards.size(), 2U);
    EXPECT_EQ(cards.back().type, MailReportResourceGatherItemWidget::kMore);
    EXPECT_EQ(gathering()->getList()->getHeights().back(), MailReportResourceGatherItemWidget::kMoreHeight);
    // Searches afresh on every call, since redrawing the list can put the row into another widget.
    // Visibility is tested as well because a row widget has both a card layout and a load-more
    // layout, and shows the one that fits its item.
    const auto moreRow = [&] {
        MailReportResourceGatherItemWidget* more = nullptr;
        for (const auto& cell : gathering()->getList()->getUsedCells()) {
            auto* row = dynamic_cast<MailReportResourceGatherItemWidget*>(cell->getChildByTag(TableViewLayer::kRowTag));
            if (row && row->getMoreLayout() && row->getMoreLayout()->isVisible()) more = row;
        }
        return more;
    };
    MailReportResourceGatherItemWidget* more = moreRow();
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(more->getCardLayout()->isVisible());
    engine::Widget* button = ui_get_child_widget(more->getMoreLayout(), "Button_5");
    // Captures `button` by reference, so assigning the redrawn button to it later makes the same
    // lambda tap the new one.
    const auto tapMore = [&] {
        tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
    };
    socket->takeSent();
    tapMore();
    tapMore();
    const auto pages = sent("glbnt");
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages[0].getParams(), (ValueMap{{"type", 7}, {"last_mail_id", 21}}));
    // The rows are drawn anew while the page waits: the load-more row asks nothing more either.
    gathering()->getList()->updateReport();
    frames(1);
    ASSERT_NE(moreRow(), nullptr);
    button = ui_get_child_widget(moreRow()->getMoreLayout(), "Button_5");
    tapMore();
    EXPECT_TRUE(sent("glbnt").empty());
    test::receive("eglbnt", R"({"response_status": 400, "response_c": 110001})");
    frames(1);
    // The refusal takes the waiting sign off the button, and the tap after the alert is closed
    // sends one new request. Without that, a refused page could not be asked for again.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(button));
    closeAlert(tr("ERROR110001"));
    tapMore();
    EXPECT_EQ(sent("glbnt").size(), 1U);
}

TEST_F(MailGatherTest, DropsFollowTheResourceAndTheCardGrowsWithThem) {
    MailReportResourceGatherItemWidget* row = card(R"({"res_type": 6, "res_value": 3200, "resource_tile_id": 300102,
        "to_server": 3, "drop_rewards": {"rss": {"600004": 150}, "item_array": [{"id": 300012, "nums": 2},
        {"id": 310021, "nums": 1}]}, "material": {"300021": 3}})",
                                                   R"("x": 10, "y": 20)");
    ASSERT_NE(row, nullptr);
    // The resource and three drops; the materials are not read beside them.
    EXPECT_EQ(row->getContentSize().height, 290);
    // Lines stack upwards from the bottom: the last stands at 17 and each earlier one 45 higher,
    // so the first of four is at 17 + 3 * 45 = 152.
    EXPECT_EQ(lineHeights(row), (std::vector<float>{152, 107, 62, 17}));
    const auto& lines = row->getItem().resources;
    // The resource comes first, then the `rss` entry, then the items in the order of `item_array`.
    // That is why index 2 is item 300012 and index 3 is item 310021. The kind -1 marks the
    // resource, which is no reward.
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0].kind, -1);
    // A material names its grade and wears the frame of its quality; a gem only names it.
    engine::Widget* material = row->getLines()[2];
    EXPECT_EQ(lines[2].kind, RewardContent::RewardInfo::kMaterial);
    EXPECT_EQ(folderTextOf(material, "Label_7"), ui_get_string_with_arg_2("900307", "3", tr("material_name_1")));
    EXPECT_TRUE(ui_is_visible(material, "Image_12"));
    EXPECT_EQ(folderTextOf(material, "Label_8"), "+2");
    EXPECT_EQ(lines[3].kind, RewardContent::RewardInfo::kGem);
    EXPECT_EQ(lines[3].name, ui_get_string_with_arg_2("161005", "2", tr("gem_name_2")));
    EXPECT_FALSE(ui_is_visible(row->getLines()[3], "Image_12"));
    // `to_server` decides the server shown, here 3; this mail carries no `owner_sid`.
    EXPECT_EQ(folderTextOf(row->getCardLayout(), "Label_7"), ui_get_string_with_arg_3("900306", "3", "10", "20"));
}

TEST_F(MailGatherTest, TiersReplaceTheResourceOrDropItAndMaterialsStandWithoutDrops) {
    struct Case {
        std::string params;
        std::vector<std::string> names;
        std::vector<std::string> values;
    };
    // `names` and `values` list what the lines of the report should hold, in any order. In the
    // first case the tier gives "+70" from `rss_value`, where `res_value` would have given "+100".
    const std::vector<Case> cases{
        // A tier in place of the resource, with its own amount.
        {R"({"res_type": 6, "res_value": 100, "rss_id": 600004, "rss_value": 70})", {"900404"}, {"+70"}},
        // A tier without a row keeps the resource.
        {R"({"res_type": 6, "res_value": 100, "rss_id": 699999, "rss_value": 70})",
         {ui_get_resource_name(6)},
         {"+100"}},
        // A tier below 1 leaves only the materials; an unknown material has the table's fallback.
        {R"({"res_type": 6, "res_value": 100, "rss_id": 0, "rss_value": 70, "material": {"300021": 3, "1": 4}})",
         {"901401", "material_name_2"},
         {"+4", "+3"}},
    };
    for (const Case& c : cases) {
        // No mail has id 0, so the lookup must report failure through its first member and not
        // hand out a report as found.
        const auto [ok, item] = MailReportResourceGatherInfoLayer::getResourceGatherItem(0);
        EXPECT_FALSE(ok);
        // The mail goes straight into the data manager, without a reply or a screen. All cases use
        // id 31, so each pass relies on the new mail taking the place of the one before it.
        MailDataManager::getInstance()->addMailListData(
            MailType::kGatherReport,
            ValueVector{RapidJSONUtil::getValueFromJsonString(folderMail(31, 7, 4, quoted(c.params)))}, 1);
        const auto [found, report] = MailReportResourceGatherInfoLayer::getResourceGatherItem(31);
        ASSERT_TRUE(found) << c.params;
        std::vector<std::string> names;
        std::vector<std::string> values;
        for (const auto& line : report.resources) {
            names.push_back(line.name);
            values.push_back(line.value);
        }
        // Names and values are sorted separately because the order of the lines is not part of
        // this test. As a result, it does not check which amount belongs to which name.
        std::ranges::sort(names);
        std::ranges::sort(values);
        auto expectedNames = c.names;
        auto expectedValues = c.values;
        std::ranges::sort(expectedNames);
        std::ranges::sort(expectedValues);
        EXPECT_EQ(names, expectedNames) << c.params;
        EXPECT_EQ(values, expectedValues) << c.params;
    }
    // An empty argument still gives the full `kCardHeight`, the same height that a card with a
    // single line has.
    EXPECT_EQ(MailReportResourceGatherItemWidget::getItemHeight({}), MailReportResourceGatherItemWidget::kCardHeight);
}

}  // namespace
