#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "Desktop/Host.h"
#include "Engine/Core/Object.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Widgets/WebPage.h"
#include "Engine/Widgets/WebView.h"
#include "Sandbox/WebPages.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr float kPageWidth = 640;
/// The tallest view of a page, a phone's whole screen: the web view draws as far as a view below it as the page opens.
constexpr float kViewHeight = 1386;
constexpr int32_t kLayoutRounds = 20;
constexpr char kPageAddress[] = "http://127.0.0.1:1/news/2";

/// A news page as the server writes one: its banner's picture, headings, a list, a table and a framed note, and two
/// pictures more in the text.
std::string newsPage() {
    std::string body =
        "<p>Heroes can now forge their own gear.</p><p><img src='/content/image/giftbag_chest.png' "
        "width=64 height=64> <img src='/content/image/flag_12.png' width=64 height=64></p>";
    for (int32_t part = 1; part <= 4; ++part) {
        body += "<h2>Part " + std::to_string(part) +
                "</h2><ul><li>Raise your farms and sawmills first.</li>"
                "<li>Train troops as soon as the barracks stand.</li></ul><table><tr><th>Gear</th><th>Materials</th>"
                "</tr><tr><td>Common</td><td>Iron and wood</td></tr><tr><td>Rare</td><td>Iron, gems and a recipe"
                "</td></tr></table><p class='note'>The forge stands in your city once your castle reaches its level."
                "</p>";
    }
    return sandbox::webPage("The Forge Opens", "giftbag_crown.png", body);
}

/// A page of 5 MB of paragraphs, of which the view reads its first part.
std::string hugePage() {
    std::string page = "<html><body>";
    while (page.size() < 5 * 1024 * 1024) page += "<p>Words upon words, <b>and bold ones</b>, for pages.</p>\n";
    return page;
}

/// The milliseconds of the best round of reading the page, giving it its pictures, laying it out and drawing into the
/// nodes of a view what the web view draws as it opens the page, once its pictures have come.
double bestLayout(const std::string& html, const std::map<std::string, Ref<Texture>>& pictures) {
    std::vector<double> rounds;
    for (int32_t round = 0; round < kLayoutRounds; ++round) {
        const ReleasePool pool;
        const auto start = std::chrono::steady_clock::now();
        WebPage page;
        page.load(html, kPageAddress);
        for (const auto& [address, picture] : pictures) page.setPicture(address, picture);
        const float height = page.layOut(kPageWidth);
        const Ref<Node> surface = Node::create();
        page.drawInto(surface, height, 0, kViewHeight * (1 + WebView::kViewsDrawnAhead));
        rounds.push_back(bench::millisecondsSince(start));
    }
    return *std::ranges::min_element(rounds);
}

}  // namespace

BENCH(layingOutAWebPage) {
    sampler::useContent(desktop::contentFolder() / "app");
    Director::getInstance()->setSurface(test::sharedSurface());

    const std::string news = newsPage();
    std::map<std::string, Ref<Texture>> pictures;
    WebPage asking;
    asking.load(news, kPageAddress, [&](const std::string& address) {
        const std::string file = address.substr(address.rfind('/') + 1);
        const std::optional<std::string> bytes =
            readWholeFile((desktop::contentFolder() / "server" / "image" / file).string());
        std::optional<Image> image = bytes ? WebPage::decodePicture(*bytes) : std::nullopt;
        if (image) pictures.emplace(address, Texture::create(std::move(*image)));
    });
    asking.layOut(kPageWidth);
    bench::expectAtMost("a news page: pictures of it not found", 3 - double(pictures.size()), 0);

    bench::expectAtMost("a web page with pictures lays out within one frame, ms", bestLayout(news, pictures),
                        bench::kFrameMs);
    bench::expectAtMost("a page of 5 MB, as far as it is read, lays out within one frame, ms",
                        bestLayout(hugePage(), {}), bench::kFrameMs);
}
