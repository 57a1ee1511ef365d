/*
 * Loads a page over HTTP, lays it out and draws it inside a scroll view, or hands the address to a
 * native view if a factory supplied one. In the engine's own path a load runs from `fetch` to
 * `read`, waits there until no style sheet is outstanding, and then `show` parses, lays out, asks
 * for pictures and reports the finish. Pictures that arrive later cause another layout. `loads_`
 * ties these asynchronous answers together: each remembers the count it was sent under and is
 * dropped if that has moved on. Drawing is separate from layout and goes on in bands as the view
 * scrolls.
 */
#include "Engine/Widgets/WebView.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Events.h"

namespace engine {

namespace {

// A static inside a function is built at the first call, so a host may install its factory during
// start-up without depending on the order in which globals are built. The two caches below work
// the same way.
WebView::NativeFactory& nativeFactory() {
    static WebView::NativeFactory factory;
    return factory;
}

/// Paper, under a page that gives no background of its own.
constexpr Color kPaper{250, 247, 240, 255};
/// A page asks for no more pictures than this.
constexpr int32_t kMaxPictures = 32;
/// Pictures already fetched, by address, for every web view; emptied when it is full.
constexpr size_t kCachedPictures = 64;

/// Style sheets already fetched, by address, for every web view; emptied when it is full.
constexpr size_t kCachedStyleSheets = 16;

std::unordered_map<std::string, std::string>& styleSheetCache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

// The cache holds a reference to each texture, so a picture stays loaded between pages; emptying
// the cache gives up only these references.
std::unordered_map<std::string, Ref<Texture>>& pictureCache() {
    static std::unordered_map<std::string, Ref<Texture>> cache;
    return cache;
}

/// The page's surface: it keeps where a tap ended, so that the link under it can be found.
class PageSurface : public Widget {
public:
    CREATE_WITH_INIT(PageSurface)
    Vec2 getTapPoint() const { return tap_; }

protected:
    void onTouch(TouchPhase phase, Touch* touch) override {
        // `Widget::continueTouch` calls `onTouch` before the click callback, so the callback
        // already reads the point of the tap that set it off.
        if (phase == TouchPhase::Ended) tap_ = convertToNodeSpace(touch->getLocation());
    }

private:
    Vec2 tap_;
};

}  // namespace

void WebView::setNativeFactory(NativeFactory factory) { nativeFactory() = std::move(factory); }

bool WebView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    setWheelScrollEnabled(true);
    setBackgroundColor(kPaper);
    setClippingEnabled(true);
    // With no factory installed, or one that returns null, `native_` stays null and the engine's
    // own path is used throughout.
    if (nativeFactory()) native_ = nativeFactory()(*this);
    return true;
}

WebView::~WebView() = default;

void WebView::loadURL(const std::string& url) {
    url_ = url;
    // Counted before anything is sent. If load 1 is still waiting when load 2 starts, its answer
    // finds 1 against a count of 2 and does nothing.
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
        // A page cut off on its way is shown as far as it came.
        if (response.status < 200 || response.status >= 300 || response.body.empty()) {
            // `page_` changes only in `show`, so the page shown before stays on view. An empty
            // body ends here too, even with a status of 200.
            didFailLoading(url);
            return;
        }
        read(url, response.body);
    });
}

void WebView::read(const std::string& url, const std::string& html) {
    // Answers of a replaced load return before they lower the count, so what that load left
    // pending has to be reset here, or this page would wait for ever.
    styleSheets_.clear();
    pendingStyleSheets_ = 0;
    pendingHtml_ = html;
    fetchStyleSheets(WebPage::styleSheetsOf(html, url));
    if (pendingStyleSheets_ == 0) show(url, std::exchange(pendingHtml_, {}));
}

// Walks the imports depth first, going straight on through cached sheets and resuming from the
// answer for fetched ones. Each address taken up holds an entry in `styleSheets_`, including one
// that fails, and these entries are what the limit counts.
void WebView::fetchStyleSheets(const std::vector<std::string>& addresses) {
    const uint32_t load = loads_;
    for (const std::string& address : addresses) {
        if (styleSheets_.size() >= WebPage::kMaxStyleSheets || styleSheets_.contains(address)) continue;
        if (const auto found = styleSheetCache().find(address); found != styleSheetCache().end()) {
            styleSheets_.emplace(address, found->second);
            fetchStyleSheets(WebPage::importsOf(found->second, address));
            continue;
        }
        // The empty entry marks the address as taken before its text comes, so two links to one
        // sheet send one request, and sheets that import each other do not go round endlessly.
        styleSheets_.emplace(address, std::string());
        ++pendingStyleSheets_;
        HttpRequest request{
            .url = address, .method = HttpMethod::Get, .body = {}, .headers = {"Accept: text/css"}, .tag = {}};
        HttpClient::getInstance()->send(std::move(request), this, [this, load, address](const HttpResponse& response) {
            if (load != loads_) return;
            if (response.isSucceeded()) {
                std::string sheet = response.body.substr(0, WebPage::kMaxStyleSheetBytes);
                if (styleSheetCache().size() >= kCachedStyleSheets) styleSheetCache().clear();
                styleSheetCache()[address] = sheet;
                // Imports are counted before this sheet is counted off below. For a sheet with one
                // uncached import the count goes 1, 2, 1, and reaches 0 only when the import is
                // answered; the other order would show the page too early.
                fetchStyleSheets(WebPage::importsOf(sheet, address));
                styleSheets_[address] = std::move(sheet);
            } else {
                // The page is shown without it, as a browser shows a page whose sheet is missing.
                log("A style sheet of the page at %s could not be had", address.c_str());
            }
            if (--pendingStyleSheets_ == 0) show(url_, std::exchange(pendingHtml_, {}));
        });
    }
}

void WebView::show(const std::string& url, const std::string& html) {
    wantedPictures_.clear();
    askedPictures_ = 0;
    // The callback only notes addresses; requests go out in `fetchPictures`, after the layout,
    // because laying out can name pictures too. The sheets are moved out, leaving the map empty.
    page_.load(
        html, url, [this](const std::string& address) { askForPicture(address); }, std::exchange(styleSheets_, {}));
    layoutPage();
    jumpToTop();
    fetchPictures();
    didFinishLoading(url);
}

void WebView::askForPicture(const std::string& address) {
    // The count runs for the whole page, over repeated layouts, and includes pictures that turn
    // out to be cached.
    if (askedPictures_ >= kMaxPictures) return;
    ++askedPictures_;
    wantedPictures_.push_back(address);
}

void WebView::fetchPictures() {
    bool cached = false;
    const uint32_t load = loads_;
    // The list is emptied as it is taken, so a later layout adds only newly named pictures and
    // none is requested twice from here.
    for (const std::string& address : std::exchange(wantedPictures_, {})) {
        if (const auto found = pictureCache().find(address); found != pictureCache().end()) {
            page_.setPicture(address, found->second);
            cached = true;
            continue;
        }
        HttpRequest request{.url = address, .method = HttpMethod::Get, .body = {}, .headers = {}, .tag = {}};
        HttpClient::getInstance()->send(std::move(request), this, [this, load, address](const HttpResponse& response) {
            if (load != loads_ || !response.isSucceeded()) return;
            std::optional<Image> image = WebPage::decodePicture(response.body);
            if (!image) {
                log("A picture of the page at %s could not be shown", address.c_str());
                return;
            }
            Texture* picture = Texture::create(std::move(*image));
            if (pictureCache().size() >= kCachedPictures) pictureCache().clear();
            pictureCache().emplace(address, picture);
            page_.setPicture(address, picture);
            layoutSoon();
        });
    }
    if (cached) layoutPage();
}

void WebView::layoutSoon() {
    // The layout is put off rather than run inside the answer's callback. It may name further
    // pictures, so they are fetched straight after it.
    scheduleOnce("layout page", 0, [this](float) {
        layoutPage();
        fetchPictures();
    });
}

void WebView::layoutPage() {
    // Removing the children takes the old surface away, so the pointer to it and the drawn depth
    // are reset before the early return for an empty page.
    removeAllChildren();
    unscheduleUpdate();
    surface_ = nullptr;
    drawnTo_ = 0;
    if (page_.isEmpty()) return;
    const Size size = getContentSize();
    // A page shorter than the view is stretched to fill it: 300 points of page in a view of 500
    // give a surface of 500, with the page at its top.
    const float height = std::max(page_.layOut(size.width), size.height);
    setInnerContainerSize({size.width, height});
    // The page is drawn on a surface that hears taps on its links.
    auto* surface = PageSurface::create();
    surface->setAnchorPoint({0, 0});
    surface->setContentSize({size.width, height});
    surface->setTouchEnabled(true);
    surface->setSwallowTouches(false);
    surface->setClickCallback([this, surface](Widget*) {
        if (isDragged()) return;
        const Vec2 tap = surface->getTapPoint();
        // Node space counts upwards from the bottom and the page downwards from its top, so a tap
        // at 900 on a surface 1000 high is looked up at 100.
        if (const std::string link = page_.linkAt({tap.x, surface->getContentSize().height - tap.y}); !link.empty()) {
            openLink(link);
        }
    });
    addChild(surface);
    surface_ = surface;
    // Must come before `drawAhead`, which stops the updates once the whole page is drawn. After
    // it, a short page would go on being updated each frame with nothing to draw.
    scheduleUpdate();
    drawAhead();
}

void WebView::drawAhead() {
    if (!surface_) return;
    const float height = surface_->getContentSize().height;
    const float view = getContentSize().height;
    // The inner container's bottom stands at its position, so the view shows the page down to this far from its top.
    const float shownTo = height + getInnerContainerPosition().y;
    // With a page of 3000 and a view of 500 at the top, 1000 is wanted and drawn. Scrolled by 10,
    // 1010 is wanted, and the band runs to 1500, which lasts until the view shows beyond 1000.
    const float wanted = std::min(shownTo + view * kViewsDrawnAhead, height);
    if (drawnTo_ >= wanted) return;
    // A band of at least a view's height, so that a slow scroll draws a part now and then rather than a line a frame.
    const float to = std::min(std::max(wanted, drawnTo_ + view), height);
    // The last band has no lower limit, so pieces whose tops lie at or below the surface's height
    // are not left out.
    page_.drawInto(surface_, height, drawnTo_, to >= height ? std::numeric_limits<float>::infinity() : to);
    drawnTo_ = to;
    if (drawnTo_ >= height) unscheduleUpdate();
}

void WebView::update(float) { drawAhead(); }

void WebView::openLink(const std::string& href) {
    // The owner is asked here and not in `loadURL`, so an address given to `loadURL` directly
    // opens without the question.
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
    // The native view needs a place on the screen, which depends on all the ancestors, so it is
    // worked out on entering the scene.
    if (native_) native_->setFrame({convertToWorldSpace({0, 0}), getContentSize()});
}

void WebView::onSizeChanged() {
    ScrollView::onSizeChanged();
    // Line breaks depend on the width, so a new size needs a new layout. The check for an empty
    // page covers size changes before anything is loaded.
    if (!native_ && !page_.isEmpty()) layoutPage();
}

}  // namespace engine
