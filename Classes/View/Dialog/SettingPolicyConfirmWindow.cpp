/*
 * Shows the terms of use or the privacy policy in a web view and lets the player take back consent
 * to the one shown. The page's address comes from CDNDataManager; if it is not there yet, it is
 * requested, and the kCdnGetBack note runs refreshWebView() again. The web view is created hidden,
 * and the note it posts when loading ends leads, after a short delay, to its being shown. Taking
 * back consent goes through a confirm window, whose two answers lead to withdraw() or keep().
 */
#include "Classes/View/Dialog/SettingPolicyConfirmWindow.h"

#include <string>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/CDNController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/WebView.h"

namespace {

constexpr char kPagePanel[] = "Panel_20";
constexpr char kWithdrawImage[] = "Image_kuang2";
constexpr int32_t kWebViewZOrder = 500;
/// How soon after its page has loaded the web view shows, and again while it waits.
constexpr float kShowWebViewSeconds = 0.2F;

// A kind that is neither of the two documents gives null, and refreshWebView() then loads nothing.
const char* documentOf(int32_t kind) {
    return kind == SettingPolicyConfirmWindow::kTermsOfUse      ? "terms_of_use"
           : kind == SettingPolicyConfirmWindow::kPrivacyPolicy ? "privacy_policy"
                                                                : nullptr;
}

/// The provision with this kind's consent taken back and the other one kept as it is.
std::string withdrawnProvision(int32_t kind) {
    std::string provision = GameUser::getInstance()->getProvision();
    // The first character stands for the terms of use, the second for the privacy policy. The text
    // is brought to exactly two characters, and whatever is not '1' becomes '0'. Taking back the
    // terms turns "11" into "01"; taking back the policy turns "1" first into "10", which then
    // stays as it is.
    provision.resize(2, '0');
    for (char& consent : provision) consent = consent == '1' ? '1' : '0';
    provision[kind == SettingPolicyConfirmWindow::kTermsOfUse ? 0 : 1] = '0';
    return provision;
}

}  // namespace

void SettingPolicyConfirmWindow::showWindow(int32_t kind) {
    if (SettingPolicyConfirmWindow* window = getPopupLayer()) window->showBuffWindow(kind);
}

SettingPolicyConfirmWindow* SettingPolicyConfirmWindow::getPopupLayer() {
    return popupOf<SettingPolicyConfirmWindow>(ScreenId::SettingPolicyConfirmWindow);
}

void SettingPolicyConfirmWindow::closeLayer() { closeInScene(ScreenId::SettingPolicyConfirmWindow); }

bool SettingPolicyConfirmWindow::init() {
    if (!initFrame()) return false;
    // Both observers are in place before initWindow() can request an address or start a page, so
    // neither answer is missed.
    observe(this, note::kCdnGetBack, &SettingPolicyConfirmWindow::onCDNGetBack);
    observe(this, note::kUiHtmlDidFinishLoading, &SettingPolicyConfirmWindow::onHtmlBack);
    return true;
}

void SettingPolicyConfirmWindow::showBuffWindow(int32_t pageKind) {
    // Set first, because the title, the tip and the document to load all depend on it.
    kind = pageKind;
    initWindow();
}

void SettingPolicyConfirmWindow::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    const bool terms = kind == kTermsOfUse;
    fill({Fill::key("Label_top", terms ? "207900" : "207903"), Fill::lines("Label_tip", terms ? "207902" : "207905")});
    // The busy mark is tied to the note that the web view posts, so it goes up before a load can
    // begin.
    showBusy(ui_, note::kUiHtmlDidFinishLoading);
    refreshWebView();
}

void SettingPolicyConfirmWindow::refreshWebView() {
    const char* document = documentOf(kind);
    if (!document) return;
    const auto address = CDNDataManager::getInstance()->getCDNData(document);
    // Without an address this run ends with the request; onCDNGetBack() calls the function again,
    // and the steps below then go ahead.
    if (!address) {
        CDNController::getCDNFromServer(document);
        return;
    }
    engine::Widget* panel = child(kPagePanel);
    // The function can run several times for one window, so an existing web view is kept and not
    // loaded anew.
    if (webView || !panel) return;
    webView = engine::WebView::create();
    if (!webView) return;
    const engine::Size size = panel->getContentSize();
    webView->setAnchorPoint(engine::anchors::kMiddle);
    webView->setContentSize(size);
    // With its anchor in the middle, the view is placed at half the panel's size to cover it
    // exactly: a panel of 600 by 400 puts it at 300, 200.
    webView->setPosition({size.width / 2, size.height / 2});
    webView->setLocalZOrder(kWebViewZOrder);
    webView->setVisible(false);
    webView->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
    // Success and failure post the same note, so a page that fails to load does not leave the
    // window waiting. The handler captures nothing and so holds no pointer to the window.
    const auto loaded = [](engine::WebView*, const std::string&) { notify(note::kUiHtmlDidFinishLoading); };
    webView->setOnDidFinishLoading(loaded);
    webView->setOnDidFailLoading(loaded);
    panel->addChild(webView);
    webView->loadURL(address->getUrl());
    withdrawImage = child(kWithdrawImage);
}

void SettingPolicyConfirmWindow::onCDNGetBack(engine::Payload) { refreshWebView(); }

void SettingPolicyConfirmWindow::onHtmlBack(engine::Payload) {
    schedule(&SettingPolicyConfirmWindow::setWebviewVisible, kShowWebViewSeconds);
}

void SettingPolicyConfirmWindow::setWebviewVisible(float) {
    // A scheduled function repeats at its interval; removing it on the first call makes this a
    // single delayed step.
    unschedule(&SettingPolicyConfirmWindow::setWebviewVisible);
    if (webView) webView->setVisible(true);
}

bool SettingPolicyConfirmWindow::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    // askWithdraw() uses the web view without a check, so the tap counts only once the view
    // exists.
    onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}, {kWithdrawImage, "", [this] {
                                                                      if (webView) askWithdraw();
                                                                  }}});
    return true;
}

// Hides the picture and the page while the question is open; keep() brings both back. The answer
// may come after this window has gone, so each handler asks its lifeline before it touches the
// window.
void SettingPolicyConfirmWindow::askWithdraw() {
    fill({Fill::hidden(kWithdrawImage)});
    webView->setVisible(false);
    WindowController::getInstance()->showConfirmWindow("A10000", kind == kTermsOfUse ? "A2007900" : "A2007901",
                                                       engine::call([this, alive = lifeline()] {
                                                           if (alive.isAlive()) withdraw();
                                                       }),
                                                       {.onCancel = engine::call([this, alive = lifeline()] {
                                                            if (alive.isAlive()) keep();
                                                        }),
                                                        .okText = "B100033",
                                                        .cancelText = "B100034"});
}

void SettingPolicyConfirmWindow::withdraw() {
    // The new provision is handed over first, while the player is still logged in; logging out and
    // leaving the game follow at once.
    UserManager::getInstance()->doUpdateProvision(withdrawnProvision(kind));
    SFSClient::getInstance()->logout();
    DeviceUtil::getInstance()->exitGame();
}

void SettingPolicyConfirmWindow::keep() {
    fill({Fill::shown(kWithdrawImage)});
    if (webView) webView->setVisible(true);
}
