// The loading screen's maintenance news: the web server's entries in the news cards, and the page that one opens.

#include <gmock/gmock.h>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Setting/MaintainceBlogLayer.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/WebView.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite of their own.
class MaintainceBlogTest : public test::GameViewTest {};

TEST_F(MaintainceBlogTest, TheAddressCarriesTheVersionLanguageAndDeviceEncoded) {
    const std::string address = MaintainceBlogLayer::blogAddress();
    EXPECT_EQ(address.rfind("http://", 0), 0U);
    EXPECT_EQ(address.find("://", 7), std::string::npos) << "the setting names the host alone";
    EXPECT_NE(address.find("/blog.php?v="), std::string::npos);
    EXPECT_NE(address.find("&l="), std::string::npos);
    EXPECT_NE(address.find("&uuid="), std::string::npos);
    // A raw space would show that a value was put into the query without being encoded.
    EXPECT_EQ(address.find(' '), std::string::npos);
}

TEST_F(MaintainceBlogTest, TheServersEntriesAreListedGreatestOrderFirst) {
    auto* blog = add(MaintainceBlogLayer::create());
    ASSERT_NE(blog, nullptr);
    EXPECT_TRUE(blog->getTableViewLayer()->getBlogData().empty());
    // The entries arrive with the lesser order first, 1 and then 5, so finding id 2 at the front
    // shows that the list was sorted and not kept as it came.
    notify("blog_info_get_back", ValueMap{{"blog", ValueVector{ValueMap{{"id", 1}, {"name", "Old"}, {"order", 1}},
                                                               ValueMap{{"id", 2}, {"name", "New"}, {"order", 5}}}}});
    const auto& entries = blog->getTableViewLayer()->getBlogData();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries.front()->getId(), 2);
    // The entry carries only an id, a name and an order, and standing first does not make it count
    // as new.
    EXPECT_FALSE(entries.front()->isNew());
}

TEST_F(MaintainceBlogTest, APageShowsWhenItHasLoadedAndItsWaitEnds) {
    // Nothing has to answer at this address, because the test itself reports the end of the load
    // further down.
    auto* page = add(MaintainceBlogWebLayer::create("http://127.0.0.1:1/news/1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getWebView()->getUrl(), "http://127.0.0.1:1/news/1");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(page));
    // Until the load ends the web view stays hidden, and the busy mark stands on the page.
    EXPECT_FALSE(page->getWebView()->isVisible());
    // The browser reports the end of the load, as the platform's web view does.
    page->getWebView()->didFinishLoading("http://127.0.0.1:1/news/1");
    // The report gets some frames to take effect before the view and the mark are checked.
    frames();
    EXPECT_TRUE(page->getWebView()->isVisible());
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page));
}

}  // namespace
