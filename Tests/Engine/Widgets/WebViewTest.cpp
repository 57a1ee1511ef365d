/*
 * Checks web pages at two levels. The WebPage cases hand HTML straight to the reader, lay it out
 * at a given width and draw it into a bare node; the WebView cases load pages over HTTP from a
 * sandbox server that serves the test's own folder. Both judge the outcome by searching the node
 * tree for labels and pictures, and the view cases also read pixels. A view's load is awaited in
 * two steps: first its callback, which lands in a shared list of events, then the end of all
 * pending requests, since pictures are waited for apart from the page.
 */
#include "Engine/Widgets/WebView.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/WebPage.h"
#include "Sandbox/Server.h"
#include "Tests/Support/Libraries.h"
#include "Tests/Support/Network.h"
#include "Tests/Support/SceneTest.h"

namespace engine {
namespace {

/// A page with styles of its own, a picture, a table, a script and a link.
constexpr char kTerms[] = R"(<!DOCTYPE html><html><head><title>Terms &amp; rules</title><style>
body { margin: 0 }
.band { background-color: #204080; height: 40px; border-bottom: 4px solid #e0a000 }
p.red { color: #c00000 }
td { width: 120px }
</style><script>document.write('<p>written</p>')</script></head>
<body><div class=band></div><p class=red>Read the <a href='privacy.html'>privacy policy</a>.</p>
<img src='sun.png' width=60 height=60>
<table><tr><td>Left</td><td>Right</td></tr></table>
<ol><li>First</li><li>Second</li></ol>
<div style='height: 900px'></div><p>End</p></body></html>)";

/// The nodes of a kind under `node`: the labels that show a page, with their text, or its pictures.
template <class Kind>
std::vector<Kind*> nodesOf(Node* node) {
    // Collects in pre-order, a child before its own descendants and siblings in their order, so
    // the labels of a page come out as they were added. The starting node itself is not part of
    // the result.
    std::vector<Kind*> found;
    for (Node* child : node->getChildren()) {
        if (auto* kind = dynamic_cast<Kind*>(child)) found.push_back(kind);
        const std::vector<Kind*> deeper = nodesOf<Kind>(child);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

std::vector<Label*> labelsOf(Node* node) { return nodesOf<Label>(node); }

Label* labelWith(Node* node, const std::string& text) {
    for (Label* label : labelsOf(node)) {
        if (label->getString().find(text) != std::string::npos) return label;
    }
    return nullptr;
}

std::vector<Sprite*> picturesOf(Node* node) { return nodesOf<Sprite>(node); }

/// A PNG's first bytes, declaring a picture of this size.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const uint32_t side : {width, height}) {
        // PNG stores numbers with the highest byte first: 100000, or 0x000186a0, becomes 00 01 86
        // a0.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char(side >> shift & 0xff);
    }
    // Nothing follows the header fields, neither checksum nor pixels, so a decoder has just the
    // declared size to go by.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

/// Reads a page in a process that has read none before, and ends it with 0 if the layout's libraries came with the page
/// and not before it.
[[noreturn]] void readTheFirstPage() {
    const std::string_view libraries[] = {"libvoz-web-layout.so", "liblitehtml.so", "libgumbo.so"};
    int unloadedBefore = 0;
    // Counts rather than stops at the first library, so that the message below tells how many were
    // in the wrong state.
    for (const std::string_view library : libraries) unloadedBefore += test::isLoaded(library) ? 0 : 1;
    WebPage page;
    page.load("<p>Read <b>me</b></p>", "http://127.0.0.1:1/page.html");
    page.layOut(200);
    int loadedAfter = 0;
    for (const std::string_view library : libraries) loadedAfter += test::isLoaded(library) ? 1 : 0;
    // The death test matches its pattern against what the child process writes to stderr, so the
    // counts have to go there.
    std::fprintf(stderr, "before %d unloaded, after %d loaded, text \"%s\"\n", unloadedBefore, loadedAfter,
                 page.getText().c_str());
    // Ends the process at once, without running exit handlers or the destructors of static
    // objects, which might otherwise change the exit code.
    std::_Exit(unloadedBefore == 3 && loadedAfter == 3 && page.getText() == "Read me" ? 0 : 1);
}

// The layout's libraries are opened with the first page that is read, not with the game: a new process of this
// program is started for the case, so that no other case has read a page in it before.
TEST(WebPageTest, TheLayoutLibrariesAreOpenedWithTheFirstPageThatIsRead) {
    // The "fast" style only forks, and the child would inherit libraries that an earlier case had
    // opened. "threadsafe" runs the program anew up to this statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readTheFirstPage(), testing::ExitedWithCode(0), "before 3 unloaded, after 3 loaded");
}

TEST(WebPageTest, LinksResolveAgainstThePageAndOnlyToTheWeb) {
    // The query and the last path segment do not take part in resolving: "more.html" lands beside
    // "terms", under /docs/, while a leading slash starts again from the host and keeps its port.
    const std::string base = "http://127.0.0.1:8080/docs/terms?x=1";
    EXPECT_EQ(resolveWebAddress(base, "/privacy_policy"), "http://127.0.0.1:8080/privacy_policy");
    EXPECT_EQ(resolveWebAddress(base, "more.html"), "http://127.0.0.1:8080/docs/more.html");
    EXPECT_EQ(resolveWebAddress(base, "https://example.org/a"), "https://example.org/a");
    // An address that is not for the web, or a base that is no address, gives an empty string
    // instead of an error.
    EXPECT_EQ(resolveWebAddress(base, "javascript:alert(1)"), "");
    EXPECT_EQ(resolveWebAddress(base, "file:///etc/passwd"), "");
    EXPECT_EQ(resolveWebAddress("no address", "/a"), "");
    // Scheme and host compare without regard to case, so the origin has them in lower case; the
    // port stays and the path goes.
    EXPECT_EQ(webOrigin("HTTP://Host:1/a"), "http://host:1");
}

TEST(WebPageTest, TheStyleSheetsOfAPageAreFoundInItsOrderOnceEach) {
    // a.css is named twice, by a link and by an import, and counts once at its first place. The
    // icon is no sheet, while "alternate StyleSheet" is one, as the rel words are matched in any
    // case. The base element applies from where it stands: d.css resolves under /other/, the
    // sheets before it under /docs/.
    const std::string page = R"(<html><head>
<link rel="stylesheet" href="a.css"><link rel="icon" href="icon.png"><LINK REL="alternate StyleSheet" href="/b.css">
<style>@import url("c.css"); @IMPORT 'a.css'; p { color: red }</style><base href="/other/">
<link rel=stylesheet href=d.css></head><body><p>Text</p></body></html>)";
    EXPECT_EQ(WebPage::styleSheetsOf(page, "http://h:1/docs/page.html"),
              (std::vector<std::string>{"http://h:1/docs/a.css", "http://h:1/b.css", "http://h:1/docs/c.css",
                                        "http://h:1/other/d.css"}));
    // Imports resolve against the address of the sheet that holds them, here /s/, and not against
    // the page.
    EXPECT_EQ(WebPage::importsOf("@import url( Deep.css ) screen;\n@import \"javascript:x\";", "http://h:1/s/a.css"),
              std::vector<std::string>{"http://h:1/s/Deep.css"})
        << "the address as written, and only on the web";
    // Twenty different names, so that the limit on sheets shortens the list and not the removal of
    // duplicates.
    std::string many;
    for (int i = 0; i < 20; ++i) many += "<link rel=stylesheet href=s" + std::to_string(i) + ".css>";
    EXPECT_EQ(WebPage::styleSheetsOf(many, "http://h:1/").size(), WebPage::kMaxStyleSheets);
}

class WebPageLayoutTest : public test::SceneTest {};

TEST_F(WebPageLayoutTest, APageIsReadWithItsStylesAndWithoutItsScripts) {
    WebPage page;
    std::vector<std::string> asked;
    // The callback only notes the address and nothing answers it, so the page is laid out here
    // without its picture.
    page.load(kTerms, "http://127.0.0.1:1/docs/terms.html",
              [&](const std::string& address) { asked.push_back(address); });
    EXPECT_EQ(page.getTitle(), "Terms & rules");
    // The text holds neither the title, nor the numbers of the list, nor "written", which would be
    // there had the script run. Blocks are parted by one space.
    EXPECT_EQ(page.getText(), "Read the privacy policy. Left Right First Second End");
    // Links come back as the page wrote them; resolving them against the page's address is a
    // separate step.
    EXPECT_EQ(page.getLinks(), std::vector<std::string>{"privacy.html"});

    const float height = page.layOut(400);
    // Asked for once and already resolved: sun.png beside terms.html in /docs/.
    EXPECT_EQ(asked, std::vector<std::string>{"http://127.0.0.1:1/docs/sun.png"});
    EXPECT_GT(height, 900);
    const Ref<Node> surface = Node::create();
    page.drawInto(surface, height);
    Label* read = labelWith(surface, "Read the");
    Label* link = labelWith(surface, "privacy policy");
    ASSERT_TRUE(read && link);
    EXPECT_EQ(read->getStyle().color, (Color{0xc0, 0, 0, 255}));
    EXPECT_TRUE(link->getStyle().underline);
    // The link stands inside the red paragraph but does not take over its colour.
    EXPECT_NE(link->getStyle().color, read->getStyle().color);
    Label* left = labelWith(surface, "Left");
    Label* right = labelWith(surface, "Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getPositionY(), right->getPositionY()) << "the cells of a row stand side by side";
    EXPECT_GE(right->getPositionX() - left->getPositionX(), 120);
    EXPECT_TRUE(labelWith(surface, "1.") && labelWith(surface, "2.")) << "an ordered list counts its items";
    // Labels are placed with y growing upwards, so further down the page means a smaller y. The
    // band takes 44 from the top: 40 of height and 4 of border.
    EXPECT_LT(link->getPositionY(), height - 44) << "the paragraph comes below the band";

    // linkAt measures down from the top of the page, the labels up from the bottom of the surface,
    // so y is turned over. The 10 and 5 move the point from the label's upper left corner into its
    // text.
    const Vec2 onLink(link->getPositionX() + 10, height - link->getPositionY() + 5);
    EXPECT_EQ(page.linkAt(onLink), "privacy.html");
    // This point lies in the band, 5 below the top, where there is no link.
    EXPECT_EQ(page.linkAt({300, 5}), "");
}

TEST_F(WebPageLayoutTest, BadPagesAreShownAsFarAsTheyGoWithoutCrashingOrStalling) {
    std::string large;
    while (large.size() < 5 * 1024 * 1024) large += "<p>Words upon words, <b>and bold ones</b>, for pages.</p>\n";
    std::string deep = "<p>Top</p>";
    // None of these is closed, so "Bottom" lies 100,000 boxes deep. The check after the loop
    // expects it to be missing from the text while "Top" remains.
    for (int i = 0; i < 100000; ++i) deep += "<div>";
    deep += "Bottom";
    const std::string tableOfDeath = "<table>" + std::string(10000, '<') + "<tr><td>Cell";
    // End tags of what is not open close nothing: the boxes still nest.
    std::string strayEnds = "<p>Top</p>";
    for (int i = 0; i < 8000; ++i) strayEnds += "<div></b>";
    // Each table's cells are measured several times, and so is every table inside them.
    std::string nestedTables = "<p>Top</p>";
    for (int i = 0; i < 20; ++i) nestedTables += "<table><tr><td>cell";
    // `shows` is text that must survive in the page; left empty, it asks for no label at all.
    struct Case {
        std::string name;
        std::string html;
        std::string shows;
    };
    // Most cases name the words that come before the damage. The cut-off download ends 420
    // characters in, within the table's opening tag and after the linked words.
    const std::vector<Case> cases{
        {"unclosed tags", "<p>Unclosed <b>bold <i>and <div>more", "Unclosed bold and more"},
        {"a cut-off download", std::string(kTerms).substr(0, 420), "Read the privacy"},
        {"deep nesting", deep, "Top"},
        {"deep nesting between stray end tags", strayEnds, "Top"},
        {"a page of 5 MB", large, "Words upon words"},
        {"stray brackets", tableOfDeath, "Cell"},
        {"tables in tables", nestedTables, "Top"},
        {"a cell spanning millions", "<p>Top</p><table><tr><td colspan=21111111>Wide<td rowspan='9999999'>Tall", "Top"},
        {"nothing", "", ""},
        {"a picture too large to unpack", "<img src='huge.png' width=100000 height=100000><p>After</p>", "After"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        // The time covers reading, layout and drawing together, on a clock that does not jump when
        // the system time is set.
        const auto start = std::chrono::steady_clock::now();
        WebPage page;
        page.load(bad.html, "http://127.0.0.1:1/bad.html");
        const float height = page.layOut(400);
        const Ref<Node> surface = Node::create();
        page.drawInto(surface, height);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_NE(page.getText().find(bad.shows), std::string::npos);
        EXPECT_LT(took, std::chrono::seconds(5));
        // The 5 MB page repeats its line some 90,000 times, so a label for each would go far past
        // this bound.
        EXPECT_LE(labelsOf(surface).size(), 2000U);
        // Three characters are enough to look for, since a change of style splits a sentence over
        // several labels: "Unclosed bold and more" never stands in one.
        if (!bad.shows.empty()) EXPECT_TRUE(labelWith(surface, bad.shows.substr(0, 3)));
    }
    WebPage nest;
    nest.load(deep, "http://127.0.0.1:1/bad.html");
    EXPECT_EQ(nest.getText(), "Top") << "what lies too deep is left out";

    // Read as far as the limit, a page ends on a whole character.
    std::string accents = "x";
    while (accents.size() < WebPage::kMaxBytes + 8) accents += "\u00e9";
    // The single "x" puts each two-byte character at an odd offset, so a limit of an even number
    // of bytes falls between the two halves of one.
    WebPage cut;
    cut.load(accents, "http://127.0.0.1:1/bad.html");
    const std::string text = cut.getText();
    // Rules out a page that ends cleanly merely because far too much of it was dropped.
    ASSERT_GT(text.size(), WebPage::kMaxBytes - 8);
    EXPECT_TRUE(text.ends_with("\u00e9")) << "no half of a character at the end";
}

TEST_F(WebPageLayoutTest, PicturesAreCheckedBeforeTheyAreUnpacked) {
    // Written to a file and read back to obtain the bytes of a genuine PNG, against which the
    // damaged ones below are set.
    writePicture("sun.png", Image(8, 8, Color{20, 200, 40, 255}));
    const std::optional<std::string> png = readWholeFile((folder.path() / "sun.png").string());
    ASSERT_TRUE(png);
    const std::optional<Image> sun = WebPage::decodePicture(*png);
    ASSERT_TRUE(sun);
    EXPECT_EQ(sun->getWidth(), 8);
    // At four bytes a pixel this size would need 40 GB, from a header of 29 bytes.
    EXPECT_FALSE(WebPage::decodePicture(pngHeader(100000, 100000)));
    EXPECT_FALSE(WebPage::decodePicture(pngHeader(0, 10)));
    // 40 bytes reach past the whole header, which takes 33, so the size can be read but the pixels
    // are missing.
    EXPECT_FALSE(WebPage::decodePicture(png->substr(0, 40))) << "a cut-off picture";
    EXPECT_FALSE(WebPage::decodePicture("\xff\xd8\xff\xc0\x00\x11\x08\xff\xff\xff\xff"));
    EXPECT_FALSE(WebPage::decodePicture("GIF89a"));
}

class WebViewTest : public test::SceneTest {
protected:
    // The server is a member and so already stands when this body runs; the files are written into
    // its folder afterwards. What lies under server/ is fetched as /content/ plus its name.
    WebViewTest() {
        folder.write("server/terms.html", kTerms);
        folder.write("server/privacy.html", "<title>Privacy</title><h2>Privacy</h2><p>Nothing leaves.</p>");
        writePicture("server/sun.png", Image(8, 8, Color{20, 200, 40, 255}));
        view = add(WebView::create());
        view->setContentSize({400, 300});
        // Successes and failures go into one list, in the order they come, so a case can check
        // both the kind and the number of reports.
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { events.push_back("done " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { events.push_back("failed " + url); });
    }

    std::string url(const std::string& name) const { return server.getUrl("/content/" + name); }
    // `count` is the total since the case began, not the number of new events: a second load in
    // the same case waits for 2. A failure counts as well.
    bool loaded(size_t count) {
        return test::pumpUntil([&] { return events.size() >= count; });
    }
    /// No request is pending once the frames that run the callbacks of the last ones have passed: a request leaves the
    /// count as its answer is handed to the main thread, whose callback may send the next, as a page does its sheets.
    bool settled() {
        // Each round allows for one more link in a chain such as page, sheet, imported sheet and
        // picture. The bound keeps an endless chain from hanging the case.
        for (int handovers = 0; handovers < 10; ++handovers) {
            if (!test::pumpUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; })) return false;
            frames(2);
            if (HttpClient::getInstance()->getPendingCount() == 0) return true;
        }
        return false;
    }
    // Counts the requests that reached the server for exactly this path, which tells a fetched
    // file from a reused one.
    int32_t requestsFor(const std::string& name) const {
        return int32_t(std::ranges::count(server.getWebRequests(), "/content/" + name));
    }

    sandbox::Server server{{.contentFolder = folder.path()}};
    WebView* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, APageIsDrawnWithItsColoursAndPictureAndScrolls) {
    view->loadURL(url("terms.html"));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(events.back(), "done " + url("terms.html"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->getPage().getTitle(), "Terms & rules");
    // The view is 300 high, so the page's top is at y 300. The band covers 260 to 300 and its
    // border 256 to 260, and both pixels lie in the middle of their stripe.
    EXPECT_THAT(pixel(200, 280), test::looksLike({0x20, 0x40, 0x80, 255})) << "the band's background";
    EXPECT_THAT(pixel(200, 258), test::looksLike({0xe0, 0xa0, 0x00, 255})) << "its border";

    const std::vector<Sprite*> pictures = picturesOf(view);
    ASSERT_EQ(pictures.size(), 1U);
    const Rect box = pictures[0]->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 60);
    // The box is in the coordinates of the sprite's parent, which moves with the page, so it is
    // converted before the screen is read there.
    const Vec2 middle = pictures[0]->getParent()->convertToWorldSpace(box.center());
    EXPECT_THAT(pixel(middle.x, middle.y), test::looksLike({20, 200, 40, 255}));

    // A second view of the page takes the picture that the first fetched.
    WebView* again = add(WebView::create(), {0, 600});
    again->setContentSize({400, 300});
    again->loadURL(url("terms.html"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(picturesOf(again).size(), 1U);
    EXPECT_EQ(requestsFor("sun.png"), 1);

    EXPECT_TRUE(view->isAtTop());
    // Moves the page up by 240, far more than the 44 of the band and its border.
    drag({200, 40}, {200, 280});
    frames(40);
    EXPECT_FALSE(view->isAtTop()) << "dragged up, the page shows what lies below";
    EXPECT_THAT(pixel(200, 280), testing::Not(test::looksLike({0x20, 0x40, 0x80, 255})));
}

TEST_F(WebViewTest, ATapOnALinkOpensItWhereAllowedAndADragDoesNot) {
    view->loadURL(url("terms.html"));
    ASSERT_TRUE(loaded(1));
    std::vector<std::string> asked;
    // Set after the first load, so the list holds taps only. The first request is refused, as the
    // list then has one entry, and the second is allowed.
    view->setOnShouldStartLoading([&](WebView*, const std::string& address) {
        asked.push_back(address);
        return asked.size() > 1;
    });
    // Looks the label up anew at each call, since scrolling moves it. Its position is its upper
    // left corner, hence the step right and down into the text.
    const auto linkInWorld = [&] {
        Label* link = labelWith(view, "privacy policy");
        EXPECT_TRUE(link);
        return link ? link->getParent()->convertToWorldSpace(link->getPosition() + Vec2(10, -8)) : Vec2();
    };
    const Vec2 link = linkInWorld();
    drag(link, link + Vec2(0, 60));
    EXPECT_TRUE(asked.empty()) << "a drag that starts on a link only scrolls";
    // The drag has moved the link; back at the top it can be tapped where the lookup finds it.
    view->jumpToTop();
    frames();

    tap(linkInWorld());
    EXPECT_EQ(asked, std::vector<std::string>{url("privacy.html")});
    EXPECT_EQ(view->getUrl(), url("terms.html")) << "a refused page does not open";
    tap(linkInWorld());
    // Two events: the first page and the one opened by the second tap. The refused tap added none.
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(events.back(), "done " + url("privacy.html"));
    EXPECT_EQ(view->getPage().getTitle(), "Privacy");
    EXPECT_TRUE(labelWith(view, "Nothing leaves."));
}

TEST_F(WebViewTest, AStyleSheetThatAPageLinksToIsFetchedOnceAndStylesIt) {
    // gone.css is never written, so its request fails, and look.css brings in a third file that
    // the page itself does not name.
    folder.write("server/styled.html", R"(<title>Styled</title><link rel="stylesheet" href="look.css">
<link rel="stylesheet" href="gone.css"><body style="margin: 0"><div class=band></div><p>Below</p></body>)");
    folder.write("server/look.css", "@import url(border.css); .band { background-color: #204080; height: 40px }");
    folder.write("server/border.css", ".band { border-bottom: 4px solid #e0a000 }");
    view->loadURL(url("styled.html"));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(events.back(), "done " + url("styled.html")) << "a missing sheet leaves the page shown without it";
    ASSERT_TRUE(settled());
    EXPECT_THAT(pixel(200, 280), test::looksLike({0x20, 0x40, 0x80, 255})) << "the linked sheet's background";
    EXPECT_THAT(pixel(200, 258), test::looksLike({0xe0, 0xa0, 0x00, 255})) << "the sheet that it imports";

    WebView* again = add(WebView::create(), {0, 600});
    again->setContentSize({400, 300});
    again->loadURL(url("styled.html"));
    ASSERT_TRUE(settled());
    // Counted after both views have settled: the second one takes the linked sheet and the
    // imported one without asking the server again.
    EXPECT_EQ(requestsFor("look.css"), 1);
    EXPECT_EQ(requestsFor("border.css"), 1);
    EXPECT_TRUE(labelWith(again, "Below"));
}

// A long page is drawn as far as a view below what shows as it opens, and further as it scrolls, until the whole of it
// stands drawn once: each line of it once, none left out, in the order of the page.
TEST_F(WebViewTest, ALongPageIsDrawnAheadOfItsScrollingAndEachLineOnce) {
    std::string body;
    for (int32_t line = 1; line <= 120; ++line) body += "<p>Line " + std::to_string(line) + "</p>";
    folder.write("server/long.html", "<body style='margin: 0'>" + body + "</body>");
    view->loadURL(url("long.html"));
    ASSERT_TRUE(loaded(1));
    ASSERT_TRUE(settled());
    const float height = view->getInnerContainerSize().height;
    // The page must be much longer than what is drawn at first, or the checks on drawing ahead
    // would prove nothing.
    ASSERT_GT(height, 300 * 6) << "a page of several views";
    // The view's own 300 plus the views ahead.
    EXPECT_FLOAT_EQ(view->getDrawnTo(), 300 * (1 + WebView::kViewsDrawnAhead));
    EXPECT_NE(labelWith(view, "Line 1"), nullptr);
    EXPECT_EQ(labelWith(view, "Line 120"), nullptr) << "the page's end is not drawn before it comes near";

    // Scrolled in steps, as a fling goes, each frame draws ahead of the view.
    for (int32_t step = 1; step <= 20 && !view->isAtBottom(); ++step) {
        // Steps of 5 percent, so the twentieth reaches the end.
        view->jumpToPercentVertical(float(step) * 5);
        frames(1);
        // The lower edge of what shows, measured down from the page's top. At the top the
        // container's y is 300 less the height, which gives 300; at the bottom y is 0, which gives
        // the whole height.
        const float shownTo = height + view->getInnerContainerPosition().y;
        EXPECT_GE(view->getDrawnTo(), std::min(shownTo + 300 * WebView::kViewsDrawnAhead, height)) << "step " << step;
    }
    EXPECT_FLOAT_EQ(view->getDrawnTo(), height);
    std::vector<std::string> lines;
    for (Label* label : labelsOf(view)) lines.push_back(label->getString());
    // Stops the case on a wrong count, before the loop below indexes the list.
    ASSERT_EQ(lines.size(), 120U) << "each line drawn once";
    for (int32_t line = 1; line <= 120; ++line) EXPECT_EQ(lines[size_t(line - 1)], "Line " + std::to_string(line));
}

TEST_F(WebViewTest, APageCutOffOnItsWayShowsAsFarAsItCame) {
    std::string page = "<title>Long</title><p>First words</p>";
    while (page.size() < 4000) page += "<p>More words, and more.</p>";
    folder.write("server/long.html", page + "<p>Last words</p>");
    // Has to come before the load, as it applies to the next request for this path.
    server.cutShortNextWebRequest("/content/long.html");
    view->loadURL(url("long.html"));
    ASSERT_TRUE(loaded(1));
    // A page that arrives in part counts as loaded, not as failed.
    EXPECT_EQ(events.back(), "done " + url("long.html"));
    EXPECT_TRUE(labelWith(view, "First words"));
    EXPECT_EQ(view->getPage().getText().find("Last words"), std::string::npos);
}

TEST_F(WebViewTest, AMissingPageIsReportedAndALaterLoadWins) {
    view->loadURL(url("missing.html"));
    ASSERT_TRUE(loaded(1));
    EXPECT_EQ(events.back(), "failed " + url("missing.html"));

    // No frame runs between the two calls, so the second load replaces the first while that is
    // still under way.
    view->loadURL(url("missing.html"));
    view->loadURL(url("privacy.html"));
    ASSERT_TRUE(loaded(2));
    // Waits until the replaced request is answered too, and the update after it runs callbacks
    // already handed over. Otherwise a late report could slip in after the count was checked.
    ASSERT_TRUE(test::pumpUntil([] { return HttpClient::getInstance()->getPendingCount() == 0; }));
    Scheduler::getInstance()->update(0);
    EXPECT_EQ(events.size(), 2U) << "the replaced load reports nothing";
    EXPECT_EQ(events.back(), "done " + url("privacy.html"));
}

}  // namespace
}  // namespace engine
