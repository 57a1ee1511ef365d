#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/WebPage.h"

namespace engine {

class WebView;

/// The system's own web view, where the host has one (a phone): the engine then only places it over the widget and
/// relays its reports. It calls the owner's `didStartLoading`, `didFinishLoading` and `didFailLoading`.
class NativeWebView {
public:
    virtual ~NativeWebView() = default;
    virtual void loadURL(const std::string& url) = 0;
    /// In points of the screen, from its lower left.
    virtual void setFrame(Rect frame) = 0;
    virtual void setVisible(bool visible) = 0;
};

/// A page of the web inside a widget. Where the host gives no web view of its own, the engine fetches the page and its
/// pictures over HTTP and lays it out itself, with its styles, in a view that scrolls by drag and fling; a tap on a
/// link opens it in the same view if `setOnShouldStartLoading` allows. Scripts are not run.
class WebView : public ScrollView {
public:
    using Callback = std::function<void(WebView* sender, const std::string& url)>;
    using ShouldStart = std::function<bool(WebView* sender, const std::string& url)>;
    using NativeFactory = std::function<std::unique_ptr<NativeWebView>(WebView& owner)>;

    CREATE_WITH_INIT(WebView)
    bool init();
    ~WebView() override;

    /// Installed by a host that has a web view of its own, before the first is made.
    static void setNativeFactory(NativeFactory factory);

    void loadURL(const std::string& url);
    void reload() { loadURL(url_); }
    const std::string& getUrl() const { return url_; }
    /// Whether a page may open; asked for every address but the first that `loadURL` is given. All may, at first.
    void setOnShouldStartLoading(ShouldStart callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(Callback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(Callback callback) { didFail_ = std::move(callback); }

    /// Opens a link of the page, as a tap on it does: resolved against the page's address, if the page may open.
    void openLink(const std::string& href);

    /// What the engine's own view shows; empty with a native one.
    const WebPage& getPage() const { return page_; }

    // The reports of a native view.
    bool didStartLoading(const std::string& url);
    void didFinishLoading(const std::string& url);
    void didFailLoading(const std::string& url);

    void setVisible(bool visible) override;
    void onEnter() override;
    /// How far the page is drawn beyond what the view shows, in views' heights: a page is drawn as far as that when it
    /// is laid out, and further as it scrolls, before its next part comes into view.
    static constexpr float kViewsDrawnAhead = 1;
    /// How far down the page is drawn so far, in points from its top.
    float getDrawnTo() const { return drawnTo_; }

protected:
    void onSizeChanged() override;
    /// Draws ahead of the scrolling, each frame until the page's end is drawn.
    void update(float seconds) override;

private:
    void fetch(const std::string& url);
    /// Fetches the style sheets that the page needs, then shows it.
    void read(const std::string& url, const std::string& html);
    void fetchStyleSheets(const std::vector<std::string>& addresses);
    void show(const std::string& url, const std::string& html);
    void askForPicture(const std::string& address);
    void fetchPictures();
    void layoutPage();
    void layoutSoon();
    /// Draws the page's next parts, down to `kViewsDrawnAhead` views below what the view shows.
    void drawAhead();

    std::string url_;
    WebPage page_;
    /// The surface that the page is drawn on, and how far down it is drawn.
    Widget* surface_ = nullptr;
    float drawnTo_ = 0;
    /// The style sheets of the page being read, and how many of them are still on their way.
    WebPage::StyleSheets styleSheets_;
    int32_t pendingStyleSheets_ = 0;
    std::string pendingHtml_;
    /// Pictures that the page named while it was read or laid out, not yet asked for.
    std::vector<std::string> wantedPictures_;
    int32_t askedPictures_ = 0;
    std::unique_ptr<NativeWebView> native_;
    ShouldStart shouldStart_;
    Callback didFinish_;
    Callback didFail_;
    /// Counts the loads, so that the answer to one that a later load replaced is dropped.
    uint32_t loads_ = 0;
};

}  // namespace engine
