#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class WebView;
class Widget;
}  // namespace engine

namespace desktop {

/// What the phone's support desk would show, as the game server's page of it, under the game's top bar: one of the
/// main scene's opened screens, which the top bar's back and the back key close.
class SupportPage : public TouchChainMiddleLayer {
public:
    static SupportPage* create(const std::string& url, const std::string& titleKey) {
        return createScreen<SupportPage>(url, titleKey);
    }
    SupportPage(std::string address, std::string title) : url(std::move(address)), titleKey(std::move(title)) {}

    /// Shows the page of `path` on the game server, titled by the text of `titleKey`. False without a main scene or a
    /// known server.
    static bool open(const std::string& path, const std::string& titleKey);

    bool init();
    bool onClick(engine::Touch*) override { return true; }
    void onEnter() override;

    engine::WebView* getWebView() const { return webView; }

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::WebView* webView = nullptr;
    std::string url;
    std::string titleKey;
};

}  // namespace desktop
