#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class WebView;
}  // namespace engine

/// Shows the terms of use (kind 1) or the privacy policy (kind 2) from the settings, in a web page inside the window,
/// and lets the player withdraw that consent, which logs out and ends the game.
class SettingPolicyConfirmWindow : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/more_021_1";
    static constexpr double kHeightShare = 0.6;
    static constexpr int32_t kTermsOfUse = 1;
    static constexpr int32_t kPrivacyPolicy = 2;

    static SettingPolicyConfirmWindow* create() { return createScreen<SettingPolicyConfirmWindow>(); }

    /// Nothing without a main scene.
    static void showWindow(int32_t kind);
    static SettingPolicyConfirmWindow* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t kind);
    void initWindow();
    void refreshWebView();
    void onCDNGetBack(engine::Payload);
    void onHtmlBack(engine::Payload);
    void setWebviewVisible(float dt);

    engine::WebView* getWebView() const { return webView; }
    int32_t getKind() const { return kind; }

private:
    void askWithdraw();
    void withdraw();
    void keep();

    int32_t kind = 0;
    engine::WebView* webView = nullptr;
    engine::Widget* withdrawImage = nullptr;
};
