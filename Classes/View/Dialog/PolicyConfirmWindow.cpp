/*
 * Collects the player's agreement to two documents and passes it on as a text of two characters. A
 * window opens only while the user's provision is open and at least one agreement is pending. The
 * buttons carry the state: a bright one still waits for its tick, and agree() looks at the other
 * button to tell whether to wait on or to finish. The destructor then marks both as agreed in the
 * local user data.
 */
#include "Classes/View/Dialog/PolicyConfirmWindow.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr char kTermsButton[] = "Button_top1";
constexpr char kPrivacyButton[] = "Button_top2";
constexpr char kAgreeCaption[] = "207906";
constexpr float kAgreeCaptionSize = 21;
/// The help-desk articles of the two documents: k1 the terms, k2 the privacy policy.
constexpr char kArticlesRow[] = "publish_id_hs";
constexpr char kAgreedToBoth[] = "11";

}  // namespace

PolicyConfirmWindow::~PolicyConfirmWindow() {
    // Whatever the server hears, the window does not ask again before the next login.
    GameUser::getInstance()->setProvision(kAgreedToBoth);
}

namespace {

bool isAnyConsentPending() {
    const GameUser* user = GameUser::getInstance();
    const PolicyConfirmWindow::Pending pending = PolicyConfirmWindow::pendingOf(user->getProvision());
    // Pending agreements alone are not enough: with the provision closed for this user, the window
    // stays away whatever the text says.
    return user->isProvisionOpen() && (pending.terms || pending.privacy);
}

}  // namespace

void PolicyConfirmWindow::showWindow() {
    // A window made only to be closed at once would still make the scene lay out its menus again on its close.
    if (!isAnyConsentPending()) return;
    if (PolicyConfirmWindow* window = getPopupLayer()) window->showBuffWindow();
}

PolicyConfirmWindow* PolicyConfirmWindow::getPopupLayer() {
    return popupOf<PolicyConfirmWindow>(ScreenId::PolicyConfirmWindow);
}

void PolicyConfirmWindow::closeLayer() { closeInScene(ScreenId::PolicyConfirmWindow); }

// The size tests come first, so a short text is not read past its end. "10" leaves the privacy
// policy pending, "1" does the same, and an empty text leaves both.
PolicyConfirmWindow::Pending PolicyConfirmWindow::pendingOf(const std::string& provision) {
    // A text that is not two of "0" and "1" would otherwise leave the window with nothing to tick and no way out.
    return {.terms = provision.empty() || provision[0] != '1', .privacy = provision.size() < 2 || provision[1] != '1'};
}

bool PolicyConfirmWindow::init() { return initFrame(); }

// Tests the pending agreements again because it can be called without showWindow, and closes the
// dialog if none is left.
void PolicyConfirmWindow::showBuffWindow() {
    if (!isAnyConsentPending()) {
        closeLayer();
        return;
    }
    const Pending pending = pendingOf(GameUser::getInstance()->getProvision());
    initWindow();
    // Has to follow initWindow, which sets both buttons to not bright; here the pending ones are
    // lit.
    fill({Fill::bright(kTermsButton, pending.terms), Fill::bright(kPrivacyButton, pending.privacy)});
}

void PolicyConfirmWindow::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_top1", "207900"), Fill::key("Label_1", "207901"), Fill::lines("Label_11", "207902"),
          Fill::key("Label_top2", "207903"), Fill::key("Label_2", "207904"), Fill::lines("Label_21", "207905"),
          Fill::key(kTermsButton, kAgreeCaption), Fill::key(kPrivacyButton, kAgreeCaption),
          Fill::bright(kTermsButton, false), Fill::bright(kPrivacyButton, false)});
    for (const char* button : {kTermsButton, kPrivacyButton}) {
        if (auto* caption = child<engine::Button>(button)) caption->setTitleFontSize(kAgreeCaptionSize);
    }
}

bool PolicyConfirmWindow::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // Every test looks at where the touch began.
    engine::Touch start(touch->getStartLocation(), touch->getId());
    // A touch that began beside the window is taken without any effect.
    if (!ui_is_clicked(ui_, &start)) return true;
    // Without the configuration row the tap opens nothing and goes on to the tests below.
    if (clicked("Panel_up1", &start) && ConfigManager::getInstance()->getDataConfig(kArticlesRow)) {
        openArticle(0);
        return true;
    }
    if (clicked("Panel_up2", &start) && ConfigManager::getInstance()->getDataConfig(kArticlesRow)) {
        openArticle(1);
        return true;
    }
    if (onClicks(&start,
                 {{kTermsButton, "", [this] { agree(kTermsButton, kPrivacyButton, "10", "termsOfUse_agree"); }},
                  {kPrivacyButton, "", [this] { agree(kPrivacyButton, kTermsButton, "01", "privacy_agree"); }}}))
        return true;
    // What hit nothing in the window is still taken when it began on the visible mask.
    return mask_ && mask_->isVisible() && mask_->getBoundingBox().contains(start.getLocation());
}

// The caller must have checked that the article row exists, since it is used here without a test.
// Index 0 is the terms and 1 the privacy policy.
void PolicyConfirmWindow::openArticle(int32_t index) {
    const auto row = ConfigManager::getInstance()->getDataConfig(kArticlesRow);
    // The cast to a whole number keeps decimals out of the article id.
    const std::string article = std::to_string(static_cast<int64_t>(row->getValue(index)));
    HelpshiftSDK::getInstance()->showSingleFAQ(article);
    logClick("helpshift_show", article);
}

// With both pending, a tap on the terms dims that button, finds the other still bright, sends "10"
// and stays open. The tap on the privacy policy then finds no bright button left, sends "11" and
// closes. If only one was pending at the start, its tap sends "11" at once.
void PolicyConfirmWindow::agree(const char* button, const char* other, const char* provisionIfOtherWaits,
                                const char* event) {
    fill({Fill::bright(button, false)});
    auto* waiting = child<engine::Button>(other);
    if (waiting && waiting->isBright()) {
        UserManager::getInstance()->doUpdateProvision(provisionIfOtherWaits);
        logClick(event);
        return;
    }
    UserManager::getInstance()->doUpdateProvision(kAgreedToBoth);
    logClick("all_agree");
    closeLayer();
}
