/*
 * Opens a page of the game server as a layer over the main scene. open() joins the server's
 * origin, the path and the language into one address; init() lays out the web view and its
 * callbacks, and the loading waits for onEnter(). A load that fails sends the same notification as
 * one that finishes, so neither leaves the busy display waiting.
 */
#include "Desktop/SupportPage.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/WebPage.h"
#include "Engine/Widgets/WebView.h"

namespace desktop {
namespace {

constexpr char kPageLoaded[] = "desktop_support_page_loaded";
constexpr int32_t kWebViewZOrder = 500;

/// "http://host:port" of the game server's web side, which also answers the server's status.
std::string serverOrigin() {
    return engine::webOrigin(
        LocalDataManager::getInstance()->getEnvironmentInfo("server_status_url", "server_status_test_url"));
}

}  // namespace

bool SupportPage::open(const std::string& path, const std::string& titleKey) {
    const std::string origin = serverOrigin();
    if (origin.empty() || !UIManager::getInstance()->getMainScene()) return false;
    // The desk's pages come in the language that the game plays in.
    const std::string language = LanguageConfig::getInstance()->getLanguage();
    // With the language "en", "/help" becomes "/help?lang=en" and "/help?id=3" becomes
    // "/help?id=3&lang=en".
    const std::string address =
        language.empty() ? path : path + (path.find('?') == std::string::npos ? "?" : "&") + "lang=" + language;
    SupportPage* page = create(origin + address, titleKey);
    if (!page) return false;
    UIManager::getInstance()->openLayer(page);
    return true;
}

bool SupportPage::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(titleKey);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    webView = engine::WebView::create();
    // Without a web view the page still opens with its frame and menu, and onEnter() loads
    // nothing.
    if (!webView) return true;
    // Between the top bar and the bottom menus, as the news page stands.
    const float height = size.height - getUIResourceMenuHeight() - SettingBlogLayer::kBottomRoom;
    webView->setContentSize({size.width, height});
    webView->setAnchorPoint(engine::anchors::kMiddle);
    // For a screen 1000 high, a menu of 100 and bottom room of 80, the view is 820 high, centred
    // at 490, and spans 80 to 900.
    webView->setPosition({size.width / 2, SettingBlogLayer::kBottomRoom + height / 2});
    webView->setLocalZOrder(kWebViewZOrder);
    // The desk's pages link only to one another.
    webView->setOnShouldStartLoading([origin = engine::webOrigin(url)](engine::WebView*, const std::string& address) {
        return engine::webOrigin(address) == origin;
    });
    const auto loaded = [](engine::WebView*, const std::string&) { notify(kPageLoaded); };
    webView->setOnDidFinishLoading(loaded);
    webView->setOnDidFailLoading(loaded);
    addChild(webView);
    return true;
}

void SupportPage::onEnter() {
    TouchChainMiddleLayer::onEnter();
    // An address in the view means that an earlier entry began the load, so entering again does
    // not repeat it.
    if (!webView || !webView->getUrl().empty()) return;
    // Comes before the load, so that one which ends at once still notifies afterwards.
    showBusy(this, kPageLoaded);
    webView->loadURL(url);
}

}  // namespace desktop
