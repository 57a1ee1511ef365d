// The settings' search: a tab for lords and one for alliances, each search one request under the busy mark.

#include <gmock/gmock.h>

#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingSearchLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

// Searches for lords and alliances by handing the text straight to the screen's edit box handler
// and feeding the server's replies in by hand. The fixture opens the screen and lets its first
// loading pass, so a test starts with no commands pending. A search then goes from the text to a
// request, and from the reply to the list of the chosen tab.
constexpr char kTwoLords[] = R"({"list":[
    {"user_id":"u1","nickname":"Adalbert","alliance_shortname":"IRW","head":1,"power":10},
    {"user_id":"u2","nickname":"Adela","head":2,"power":20}]})";

class SettingSearchTest : public test::AllianceViewTest {
protected:
    SettingSearchTest() {
        main->showSettingSearchLayer();
        // The cast leaves null if the screen did not open, which the first test checks before
        // using it.
        screen = dynamic_cast<SettingSearchLayer*>(main->find(ScreenId::SettingSearchLayer));
        // The league sheet loads first, and its arrival shows the tab's list afresh.
        seconds(0.5F);
        takeCommands();
    }

    SettingSearchLayer* screen = nullptr;
};

TEST_F(SettingSearchTest, ASearchForLordsAsksOnceAndShowsWhatCame) {
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getEmptyTip()->isVisible());
    screen->doWhenEditBoxReturn("Ada");
    // The same search is entered again before the reply has come, and must not send a second
    // request.
    screen->doWhenEditBoxReturn("Ada");
    EXPECT_THAT(takeCommands(), ElementsAre("subn"));
    EXPECT_FALSE(screen->getEmptyTip()->isVisible());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(screen));
    test::receive("esubn", kTwoLords);
    frames();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(screen));
    EXPECT_EQ(screen->getPlayerList()->getResultCount(), 2);
    // The screen and the player list have an empty tip each: the screen's goes when a search
    // starts, the list's shows when a reply brings nobody.
    EXPECT_FALSE(screen->getPlayerList()->getEmptyTip()->isVisible());
}

TEST_F(SettingSearchTest, ASearchThatFindsNobodySaysSoWithTheText) {
    screen->doWhenEditBoxReturn("Zebedee");
    test::receive("esubn", R"({"list":[]})");
    frames();
    EXPECT_TRUE(screen->getPlayerList()->getEmptyTip()->isVisible());
    EXPECT_TRUE(test::showsText(screen->getPlayerList()->getEmptyTip(), "Nothing matches \"Zebedee\"."));
}

TEST_F(SettingSearchTest, TheAlliancesTabAsksInEnglishForThePageAndATapOnATabStartsAfresh) {
    tapOn(ui_get_child_widget(screen->getHeader(), "Panel_5"));
    EXPECT_EQ(screen->getSearchMode(), SettingSearchLayer::kAlliances);
    EXPECT_TRUE(screen->getAllianceList()->isVisible());
    EXPECT_FALSE(screen->getPlayerList()->isVisible());
    screen->doWhenEditBoxReturn("Wardens");
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "gal");
    // The reply repeats the keywords and the page of the request, and its one alliance makes the
    // single result counted below.
    test::receive("egal", R"({"keywords":"Wardens","page":0,"per_page_limit":10,"item_count":1,
        "alliance_list":[{"id":"7","name":"Iron Wardens","short_name":"IRW"}]})");
    frames();
    EXPECT_EQ(screen->getAllianceList()->getResultCount(), 1);
    // The alliances tab is already the chosen one, yet tapping it again clears its result and
    // brings the screen's first tip back.
    tapOn(ui_get_child_widget(screen->getHeader(), "Panel_5"));
    EXPECT_EQ(screen->getAllianceList()->getResultCount(), 0);
    EXPECT_TRUE(screen->getEmptyTip()->isVisible());
}

}  // namespace
