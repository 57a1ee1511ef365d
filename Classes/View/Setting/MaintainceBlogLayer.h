#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class BlogConfig;
class SettingBlogTableViewLayer;
namespace engine {
class Event;
class WebView;
class Widget;
}  // namespace engine

/// The news of the loading screen while the game server is closed for maintenance: the entries that the web server
/// lists, in the news cards of the game.
class MaintainceBlogLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTopLayout[] = "new/window_blog_top_1";
    static constexpr int32_t kConnectTimeout = 2;
    static constexpr int32_t kReadTimeout = 10;

    static MaintainceBlogLayer* create() { return createScreen<MaintainceBlogLayer>(); }
    ~MaintainceBlogLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return true; }
    void onShow() override;
    void onHide() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void doShow() {}
    void doHide();

    void getBlogDataFromServer();
    void onBlogInfoGetBack(engine::Payload payload);
    void initTableViewLayer();

    /// The web server's news address for this app, its values encoded.
    static std::string blogAddress();
    SettingBlogTableViewLayer* getTableViewLayer() const { return tableViewLayer; }

private:
    engine::Widget* topWidget = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    SettingBlogTableViewLayer* tableViewLayer = nullptr;
    std::vector<std::shared_ptr<BlogConfig>> blogData;
    /// Whether the touch that ends now went down as a later tap of the gesture whose tap closed the page over the
    /// list: it touched the page, which has gone from under it, and clicks nothing here.
    bool followsPageClose = false;
};

/// One maintenance news page of the loading screen, in a web view under its top bar.
class MaintainceBlogWebLayer : public TouchChainMiddleLayer {
public:
    static MaintainceBlogWebLayer* create(const std::string& url) { return createScreen<MaintainceBlogWebLayer>(url); }
    explicit MaintainceBlogWebLayer(std::string address) : url(std::move(address)) {}
    ~MaintainceBlogWebLayer() override;

    /// Opens the page of the address that it was made with.
    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void onEnter() override;
    void onShow() override;
    void onHide() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void doShow();
    void doHide();

    engine::WebView* getWebView() const { return webView; }

private:
    engine::Widget* topWidget = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    engine::WebView* webView = nullptr;
    std::string url;
};

/// The top bar of the maintenance screens, titled by the settings' news entry.
engine::Widget* addMaintenanceTopBar(TouchChainMiddleLayer* screen, engine::Widget*& slot);
