#include "Engine/Widgets/WebView.h"

#include <algorithm>
#include <utility>

#include "Engine/Net/HttpClient.h"
#include "Engine/Text/TextStyle.h"
#include "Engine/Widgets/Text.h"

namespace engine {

namespace {

WebView::NativeFactory& nativeFactory() {
    static WebView::NativeFactory factory;
    return factory;
}

/// The page's look: dark text on paper, as browsers show documents.
constexpr float kMargin = 16;
constexpr float kGap = 10;
constexpr float kBodySize = 18;
constexpr float kItemIndent = 18;
constexpr Color kPaper{250, 247, 240, 255};
constexpr Color kInk{40, 44, 52, 255};
constexpr Color kLink{30, 90, 190, 255};

/// A block of the page: text in runs of their own styles, kept when the widget's style changes.
class PageText : public Text {
public:
    CREATE_WITH_INIT(PageText)
    bool init(std::vector<TextSpan> spans) {
        spans_ = std::move(spans);
        setSpans(spans_);
        return true;
    }

protected:
    void applyStyle() override {
        Text::applyStyle();
        setSpans(spans_);
    }

private:
    std::vector<TextSpan> spans_;
};

float headingSize(int level) { return level <= 1 ? 28 : level == 2 ? 24 : 20; }

}  // namespace

void WebView::setNativeFactory(NativeFactory factory) { nativeFactory() = std::move(factory); }

bool WebView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    setBackgroundColor(kPaper);
    setClippingEnabled(true);
    if (nativeFactory()) native_ = nativeFactory()(*this);
    return true;
}

WebView::~WebView() = default;

void WebView::loadURL(const std::string& url) {
    url_ = url;
    ++loads_;
    if (native_) {
        native_->loadURL(url);
        return;
    }
    fetch(url);
}

void WebView::fetch(const std::string& url) {
    const uint32_t load = loads_;
    HttpRequest request{.url = url, .method = HttpMethod::Get, .body = {}, .headers = {"Accept: text/html"}, .tag = {}};
    HttpClient::getInstance()->send(std::move(request), this, [this, load, url](const HttpResponse& response) {
        if (load != loads_) return;
        if (!response.isSucceeded()) {
            didFailLoading(url);
            return;
        }
        show(url, response.body);
    });
}

void WebView::show(const std::string& url, const std::string& html) {
    page_ = parseWebPage(html);
    layoutPage();
    didFinishLoading(url);
}

void WebView::layoutPage() {
    removeAllChildren();
    const Size size = getContentSize();
    const float width = std::max(size.width - 2 * kMargin, 1.0F);
    std::vector<Text*> texts;
    float height = kMargin;
    for (const WebPage::Block& block : page_.blocks) {
        const bool heading = block.kind == WebPage::Block::Kind::Heading;
        const bool item = block.kind == WebPage::Block::Kind::Item;
        const float indent = item ? kItemIndent : 0;
        TextStyle plain;
        plain.fontName = heading ? fonts::kTitle : fonts::kBody;
        plain.fontSize = heading ? headingSize(block.level) : kBodySize;
        plain.color = kInk;
        plain.bold = heading;
        std::vector<TextSpan> spans;
        if (item) spans.push_back({.text = "\u2022 ", .style = plain});
        for (const WebPage::Run& run : block.runs) {
            TextStyle style = plain;
            if (!run.href.empty()) {
                style.color = kLink;
                style.underline = true;
            }
            spans.push_back({.text = run.text, .style = style});
        }
        Text* text = PageText::create(std::move(spans));
        text->setTextAreaSize({width - indent, 0});
        text->setAnchorPoint({0, 1});
        if (const std::string link = block.firstLink(); !link.empty()) {
            text->setTouchEnabled(true);
            text->setSwallowTouches(false);
            text->setTouchCallback([this, link](Widget*, TouchPhase phase) {
                if (phase == TouchPhase::Ended && !isDragged()) openLink(link);
            });
        }
        text->setPositionX(kMargin + indent);
        text->setPositionY(height);  // measured from the top for now
        texts.push_back(text);
        addChild(text);
        height += text->getContentSize().height + kGap;
    }
    height += kMargin - kGap;
    const float inner = std::max(height, size.height);
    setInnerContainerSize({size.width, inner});
    for (Text* text : texts) text->setPositionY(inner - text->getPositionY());
    jumpToTop();
}

void WebView::openLink(const std::string& href) {
    const std::string address = resolveWebAddress(url_, href);
    if (address.empty() || !didStartLoading(address)) return;
    loadURL(address);
}

bool WebView::didStartLoading(const std::string& url) { return !shouldStart_ || shouldStart_(this, url); }

void WebView::didFinishLoading(const std::string& url) {
    if (didFinish_) didFinish_(this, url);
}

void WebView::didFailLoading(const std::string& url) {
    if (didFail_) didFail_(this, url);
}

void WebView::setVisible(bool visible) {
    ScrollView::setVisible(visible);
    if (native_) native_->setVisible(visible);
}

void WebView::onEnter() {
    ScrollView::onEnter();
    if (native_) native_->setFrame({convertToWorldSpace({0, 0}), getContentSize()});
}

void WebView::onSizeChanged() {
    ScrollView::onSizeChanged();
    if (!native_ && !page_.blocks.empty()) layoutPage();
}

}  // namespace engine
