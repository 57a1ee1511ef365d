// The news: a card per entry as high as its text, the badge of news not yet read, and the page that a card opens.

#include <gmock/gmock.h>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/ServerClock.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/WebView.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Classes/View/ClickService.h"

namespace {

class SettingBlogTest : public test::AllianceViewTest {
protected:
    ~SettingBlogTest() override { BlogConfig::resetBlogConfig(); }

    SettingBlogTest() {
        BlogConfig::resetBlogConfig();
        addNews(1, "Short", 0);
        std::string longText;
        for (int32_t word = 0; word < 60; ++word) longText += "word ";
        addNews(2, longText, 1);
        BlogConfig::sortConfig();
    }

    static void addNews(int32_t id, const std::string& description, int32_t marked) {
        com::protobuf::config::Blog2ProtoConfig entry;
        entry.set_id(id);
        entry.set_name("News " + std::to_string(id));
        entry.set_description(description);
        entry.set_order(id);
        entry.set_url("http://127.0.0.1:1/news/" + std::to_string(id));
        entry.set_new_message(marked);
        entry.set_release(server_timestamp() - 60 * kMsPerSecond);
        entry.set_release_end(server_timestamp() + 3600 * kMsPerSecond);
        BlogConfig::addBlogConfig(entry);
    }

    SettingBlogTableViewLayer* openList() {
        main->showBlogListLayer();
        frames(2);
        auto* screen = dynamic_cast<SettingBlogListLayer*>(main->find(ScreenId::SettingBlogListLayer));
        return screen ? screen->getTableViewLayer() : nullptr;
    }
};

TEST_F(SettingBlogTest, ACardIsAtLeast120HighAndItsRowFiveMore) {
    EXPECT_FLOAT_EQ(SettingBlogTableCell::cardHeight(30, 40), 120);
    EXPECT_FLOAT_EQ(SettingBlogTableCell::cardHeight(60.6F, 90.9F), 60 + 7 + 90 + 15);
    SettingBlogTableViewLayer* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getBlogData().size(), 2U);
    EXPECT_EQ(list->getBlogData().front()->getId(), 2);
    EXPECT_FLOAT_EQ(list->rowHeight(1), 125);
    EXPECT_GT(list->rowHeight(0), 125);
    EXPECT_EQ(list->rowHeight(2), 0);
}

TEST_F(SettingBlogTest, ACardOpensItsPageAndLosesItsBadge) {
    SettingBlogTableViewLayer* list = openList();
    SettingBlogTableCell* marked = nullptr;
    for (SettingBlogTableCell* card : list->getShownCards()) {
        if (ui_get_child_widget(card, "Image_5")->isVisible()) marked = card;
    }
    ASSERT_NE(marked, nullptr);
    tapOn(marked);
    auto* page = dynamic_cast<SettingBlogLayer*>(main->find(ScreenId::SettingBlogLayer));
    ASSERT_NE(page, nullptr);
    // The page shows once the browser reports its load (or its failure), which ends the wait.
    page->getWebView()->didFailLoading("http://127.0.0.1:1/news/2");
    frames();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page));
    EXPECT_TRUE(page->getWebView()->isVisible());
    EXPECT_EQ(page->getWebView()->getUrl(), "http://127.0.0.1:1/news/2");
    EXPECT_FALSE(ui_get_child_widget(marked, "Image_5")->isVisible());
    EXPECT_EQ(BlogConfig::getNewBlogNum(), 0);
}

// A page whose load ends while a store window or the maintenance notice lies in front stays hidden under it, and
// shows once that window has gone; so does one that a screen over it hides.
TEST_F(SettingBlogTest, APageLoadedUnderAWindowShowsOnlyOnceTheWindowHasGone) {
    const BlogConfig::Ptr entry = BlogConfig::getBlogConfig(1);
    ASSERT_NE(entry, nullptr);
    main->showBlogLayer(entry);
    frames();
    auto* page = dynamic_cast<SettingBlogLayer*>(main->find(ScreenId::SettingBlogLayer));
    ASSERT_NE(page, nullptr);
    engine::WebView* view = page->getWebView();
    notify(note::kUiRechargeWindowOpened);
    view->didFinishLoading(entry->getUrl());
    frames();
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page));
    EXPECT_FALSE(view->isVisible()) << "the page shows over the window in front";
    notify(note::kUiRechargeWindowClosed);
    EXPECT_TRUE(view->isVisible());

    page->setData(entry);
    page->onHide();
    view->didFailLoading(entry->getUrl());
    EXPECT_FALSE(view->isVisible()) << "the page shows under the screen over it";
    page->onShow();
    EXPECT_TRUE(view->isVisible());
}

// The time that a page was open is counted in the server's seconds as the device's whole second plus the whole seconds
// of the difference: a page closed within the device's second of its opening logs none, wherever the difference
// falls.
TEST_F(SettingBlogTest, APageClosedWithinTheSecondOfItsOpeningLogsNoTime) {
    test::ClickService analytics;
    const BlogConfig::Ptr entry = BlogConfig::getBlogConfig(1);
    ASSERT_NE(entry, nullptr);
    ServerClock::getInstance()->timeDiff = 500;
    struct Case {
        int64_t openedAt;  // ms into the device's second
        int64_t openFor;   // ms
        const char* logged;
    };
    for (const Case& step : {Case{400, 200, "0"}, Case{100, 300, "0"}, Case{400, 1000, "1"}}) {
        engine::Clock::advance(2 * kMsPerSecond - engine::Clock::nowMs() % kMsPerSecond + step.openedAt);
        main->showBlogLayer(entry);
        auto* page = dynamic_cast<SettingBlogLayer*>(main->find(ScreenId::SettingBlogLayer));
        ASSERT_NE(page, nullptr);
        engine::Clock::advance(step.openFor);
        main->closeTopUILayer();
        frames();
        const ValueMap event = analytics.takePostedEvent("blog");
        const ValueVector values = try_get_value_vector(event, "values");
        ASSERT_GE(values.size(), 2U);
        EXPECT_EQ(values[0].asString(), std::to_string(entry->getId()));
        EXPECT_EQ(values[1].asString(), step.logged) << step.openedAt << " + " << step.openFor;
    }
}

}  // namespace
