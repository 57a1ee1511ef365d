#include "Engine/Widgets/WebView.h"

#include "Sandbox/Server.h"
#include "Tests/Support/Network.h"
#include "Tests/Support/SceneTest.h"

namespace engine {
namespace {

using Kind = WebPage::Block::Kind;

TEST(WebPageTest, TheTextOfAPageIsItsHeadingsParagraphsItemsAndLinks) {
    const WebPage page = parseWebPage(
        "<!DOCTYPE html><html><head><title>Terms &amp; rules</title><style>p { color: red }</style>"
        "<script>var a = '<p>no</p>';</script></head><body><!-- <p>hidden</p> -->"
        "<h1>Terms</h1><p>You  play\n on your <b>own</b> computer.<br>Second line.</p>"
        "<ul><li>One</li><li>See the <a href='/privacy_policy'>privacy policy</a>.</li></ul>"
        "Loose &lt;text&gt; &#65;</body></html>");
    EXPECT_EQ(page.title, "Terms & rules");
    ASSERT_EQ(page.blocks.size(), 6U);
    EXPECT_EQ(page.blocks[0].kind, Kind::Heading);
    EXPECT_EQ(page.blocks[0].level, 1);
    EXPECT_EQ(page.blocks[1].text(), "You play on your own computer.");
    EXPECT_EQ(page.blocks[2].text(), "Second line.");
    EXPECT_EQ(page.blocks[3].kind, Kind::Item);
    EXPECT_EQ(page.blocks[4].text(), "See the privacy policy.");
    ASSERT_EQ(page.blocks[4].runs.size(), 3U);
    EXPECT_EQ(page.blocks[4].runs[1].href, "/privacy_policy");
    EXPECT_EQ(page.blocks[4].firstLink(), "/privacy_policy");
    EXPECT_EQ(page.blocks[5].text(), "Loose <text> A");
    EXPECT_TRUE(parseWebPage("<p><a href=x").blocks.empty());
}

TEST(WebPageTest, LinksResolveAgainstThePageAndOnlyToTheWeb) {
    const std::string base = "http://127.0.0.1:8080/docs/terms?x=1";
    EXPECT_EQ(resolveWebAddress(base, "/privacy_policy"), "http://127.0.0.1:8080/privacy_policy");
    EXPECT_EQ(resolveWebAddress(base, "more.html"), "http://127.0.0.1:8080/docs/more.html");
    EXPECT_EQ(resolveWebAddress(base, "https://example.org/a"), "https://example.org/a");
    EXPECT_EQ(resolveWebAddress(base, "javascript:alert(1)"), "");
    EXPECT_EQ(resolveWebAddress(base, "file:///etc/passwd"), "");
    EXPECT_EQ(resolveWebAddress("no address", "/a"), "");
    EXPECT_EQ(webOrigin("HTTP://Host:1/a"), "http://host:1");
}

class WebViewTest : public test::SceneTest {
protected:
    WebViewTest() {
        folder.write("server/terms.html", "<h1>Terms</h1><p>Read the <a href='privacy.html'>privacy policy</a>.</p>");
        folder.write("server/privacy.html", "<title>Privacy</title><h2>Privacy</h2><p>Nothing leaves.</p>");
        view = add(WebView::create());
        view->setContentSize({400, 300});
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { events.push_back("done " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { events.push_back("failed " + url); });
    }

    std::string url(const std::string& name) const { return server.getUrl("/content/" + name); }
    bool loaded(size_t count) {
        return test::pumpUntil([&] { return events.size() >= count; });
    }

    sandbox::Server server{{.contentFolder = folder.path()}};
    WebView* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, APageIsFetchedLaidOutAndItsLinksFollowedWhereAllowed) {
    view->loadURL(url("terms.html"));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(events.back(), "done " + url("terms.html"));
    ASSERT_EQ(view->getPage().blocks.size(), 2U);
    EXPECT_EQ(view->getPage().blocks[1].text(), "Read the privacy policy.");

    std::vector<std::string> asked;
    view->setOnShouldStartLoading([&](WebView*, const std::string& address) {
        asked.push_back(address);
        return asked.size() > 1;
    });
    view->openLink("privacy.html");
    EXPECT_EQ(view->getUrl(), url("terms.html")) << "a refused page does not open";
    view->openLink("privacy.html");
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(asked, (std::vector<std::string>{url("privacy.html"), url("privacy.html")}));
    EXPECT_EQ(view->getPage().title, "Privacy");
}

TEST_F(WebViewTest, AMissingPageIsReportedAndALaterLoadWins) {
    view->loadURL(url("missing.html"));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(events.back(), "failed " + url("missing.html"));

    view->loadURL(url("missing.html"));
    view->loadURL(url("privacy.html"));
    ASSERT_TRUE(loaded(2));
    ASSERT_TRUE(test::pumpUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; }));
    Scheduler::getInstance()->update(0);
    EXPECT_EQ(events.size(), 2U) << "the replaced load reports nothing";
    EXPECT_EQ(events.back(), "done " + url("privacy.html"));
}

}  // namespace
}  // namespace engine
