#include "Classes/View/Account/LoginWindows.h"

#include <algorithm>
#include <array>

#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/GameController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/View/Account/AccountSwitch.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Scheduler.h"

namespace {

using game::ui::Fill;

constexpr auto kEmailLogin = AccountManager::LoginType::kEmail;
constexpr auto kFacebookLogin = AccountManager::LoginType::kFacebook;
/// The login error of a new game.
constexpr int32_t kNewGameError = 107;
/// The account check's "status": no game with the account, an address that is none, or a wrong password.
constexpr int32_t kCheckNoSuchAccount = 1;
constexpr int32_t kCheckWrongPassword = 2;
constexpr int32_t kCheckInvalidAccount = 3;

LocalDataManager* store() { return LocalDataManager::getInstance(); }

void askSupport() { HelpshiftSDK::getInstance()->showConversation({"login"}); }

void askNewGame() { notify(note::kUiShowLoginError, {{"error", kNewGameError}}); }

/// Stores the account the player chose, and lets the start-up flow log in with it.
void loginWith(int32_t type, const std::function<void(LocalDataManager&)>& account) {
    GameUser::getInstance()->resetAllData();
    store()->clearUserAllBindInfo();
    account(*store());
    LoadingController::getInstance()->changeAccount(type);
    notify(note::kUiNotifyCloseAll);
    notify(note::kUiAccountDoLogin);
}

// The login error window's contents by code, and what its buttons do.
enum class ErrorAction : uint8_t { Hide, RestartGame, LogoutWhenLoading, Stay };

struct LoginErrorRow {
    int32_t code;
    const char* title;
    const char* text;
    /// Two buttons, the left one hiding the window, when the right one has a caption; else "Button_c" alone.
    const char* left = nullptr;
    const char* right = nullptr;
    /// What "Button_r", or "Button_c", does.
    ErrorAction action = ErrorAction::Hide;
    /// Whether "Button_close" hides the window too.
    bool closeHides = false;
};

constexpr std::array kLoginErrors = {
    LoginErrorRow{101, "W10011", "W60089"},
    LoginErrorRow{102, "W10011", "W60055"},
    LoginErrorRow{103, "W300046", "W300047"},
    LoginErrorRow{106, "W10000", "W60047"},
    LoginErrorRow{107, "A10005", "A60014", "B100034", "B100033", ErrorAction::RestartGame, true},
    LoginErrorRow{109, "W300080", "W300081", nullptr, nullptr, ErrorAction::Hide, true},
    LoginErrorRow{110, "A10005", "A60009", "B100034", "B100033", ErrorAction::LogoutWhenLoading, true},
    LoginErrorRow{111, "L20006", "L20009", nullptr, nullptr, ErrorAction::Stay},
};

const LoginErrorRow* loginErrorOf(int32_t code) {
    const auto* found = std::ranges::find(kLoginErrors, code, &LoginErrorRow::code);
    return found != kLoginErrors.end() ? found : nullptr;
}

}  // namespace

// The login choice

bool LoginMainWindow::init() {
    if (!loadWindow("new/register_new_12_1")) return false;
    fill({Fill::image("Image_logo", "register_003"), Fill::key("Button_1", "B100222"), Fill::key("Button_2", "B100225"),
          Fill::key("Button_3", "B100223"), Fill::key("Button_4", "B100008")});
    return true;
}

bool LoginMainWindow::onClicked(engine::Touch* touch) {
    return onClicks(touch, {{"Button_1", "puxLogin_click", [] { notify(note::kUiShowPuxLoginWindow); }},
                            {"Button_2", "facebookLogin_click", [this] { doFacebookLogin(); }},
                            {"Button_3", "newGame_click", [] { askNewGame(); }},
                            {"Button_4", "support_click", [] { askSupport(); }}});
}

void LoginMainWindow::doFacebookLogin() {
    facebookLoginPending = true;
    FacebookSDK::getInstance()->logout();
    // The answer may come on another thread: it only hands a copy of itself to the main thread.
    const engine::Weak<LoginMainWindow> self(this);
    FacebookSDK::getInstance()->login([self](const FacebookLoginResult& result, const ValueMap& user) {
        engine::Scheduler::getInstance()->runOnMainThread([self, result, user] {
            if (LoginMainWindow* window = self.get()) window->onFacebookLogin(result, user);
        });
    });
}

void LoginMainWindow::onFacebookLogin(FacebookLoginResult result, const ValueMap& user) {
    if (!facebookLoginPending) return;
    if (result != FacebookLoginResult::Success) {
        store()->clearUserAllBindInfo();
        notify(note::kUiShowLoginWindow);
        return;
    }
    if (!containsKey(user, "user_id")) return;
    const std::string id = try_get_string_value(user, "user_id");
    loginWith(kFacebookLogin, [&](LocalDataManager& local) { local.setUserBindedFacebook(id); });
    facebookLoginPending = false;
}

// The PUX form of the loading screen

bool LoginPUXAccountWindow::isShow = false;

LoginPUXAccountWindow::~LoginPUXAccountWindow() { isShow = false; }

bool LoginPUXAccountWindow::init() {
    if (!loadWindow("new/register_new_9_1", true)) return false;
    isShow = true;
    fill({Fill::image("Image_logo", "register_003")});
    engine::Widget* up = child("Panel_up");
    fill(up, {Fill::key("Label_fp", "202604"), Fill::key("Button_enjoy", "B100222")});
    fill(ui_get_child_widget(up, "Panel_email"), {Fill::key("Label_email", "202600")});
    fill(ui_get_child_widget(up, "Panel_password"), {Fill::key("Label_email", "202602")});
    fill(child("Panel_down"),
         {Fill::key("Button_1", "B100223"), Fill::key("Button_2", "B100008"), Fill::hidden("Button_3")});
    addEditBox("Panel_email", "TextField_email", kEmailTag, "202622", false);
    addEditBox("Panel_password", "TextField_email", kPasswordTag, "202623", false);
    updateCheckUI();
    return true;
}

std::string* LoginPUXAccountWindow::fieldOfTag(int32_t tag) {
    return tag == kEmailTag ? &email : tag == kPasswordTag ? &password : nullptr;
}

void LoginPUXAccountWindow::updateCheckUI() {
    fill({Fill::bright("Button_enjoy", !email.empty() && !password.empty())});
}

bool LoginPUXAccountWindow::onClicked(engine::Touch* touch) {
    return onClicks(child("Panel_up"), touch,
                    {{"Button_enjoy", "login_click", [this] { login(); }},
                     {"Label_fp", "forgetPassword_click", [] { notify(note::kUiShowForgetPasswordWindow); }}}) ||
           onClicks(child("Panel_down"), touch,
                    {{"Button_1", "newGame_click", [] { askNewGame(); }},
                     {"Button_2", "support_click", [] { askSupport(); }}});
}

void LoginPUXAccountWindow::login() {
    // The password is stored only as its digest; the address exactly as typed.
    const std::string digest = game::account::md5hex(password);
    loginWith(kEmailLogin, [&](LocalDataManager& local) {
        local.setUserBindedEmail(email);
        local.setUserBindedEmailPassword(digest);
        local.setUserManualInputEmail(true);
    });
}

// The account switch of the running game

bool MiniLoginWindow::init() {
    if (!loadWindow("new/register_new_7_1", true)) return false;
    fill({Fill::key("Label_table", "202640"), Fill::key("Label_down", "202645"), Fill::key("Label_mail", "202641"),
          Fill::key("Label_password", "202643"), Fill::key("Button_mail", "B100222")});
    addEditBox("Panel_mail", "TextField_mail", kEmailTag, "202622", true);
    addEditBox("Panel_password", "TextField_password", kPasswordTag, "202623", true);
    updateCheckUI();
    observe(this, note::kMiniLoginWindowCheckAccountOK, &MiniLoginWindow::onCheckAccountOK);
    observe(this, note::kMiniLoginWindowCheckAccountError, &MiniLoginWindow::onCheckAccountError);
    return true;
}

std::string* MiniLoginWindow::fieldOfTag(int32_t tag) {
    return tag == kEmailTag ? &email : tag == kPasswordTag ? &password : nullptr;
}

void MiniLoginWindow::updateCheckUI() {
    if (isBusy(child("Button_mail"))) return;
    fill({Fill::bright("Button_mail", !email.empty() && !password.empty())});
}

bool MiniLoginWindow::onClicked(engine::Touch* touch) {
    return onClicks(touch, {{"Button_mail", "login_click", [this] { checkAccount(); }},
                            {"Label_down", "forgetPassword_click", [this] {
                                 CommonPopupLayer::showForgetPassword();
                                 hideSelf();
                             }}});
}

void MiniLoginWindow::checkAccount() {
    engine::Widget* button = child("Button_mail");
    if (isBusy(button)) return;
    showBusy(button, BusyNotifications{.reply = note::kUiCheckAccountOk,
                                       .okRelay = note::kMiniLoginWindowCheckAccountOK,
                                       .error = note::kUiCheckAccountError,
                                       .errorRelay = note::kMiniLoginWindowCheckAccountError});
    // The password is checked with the account, so that a wrong one is told before the game logs out for it.
    AccountManager::getInstance()->doCheckAccount(kEmailLogin, email, game::account::md5hex(password));
}

void MiniLoginWindow::onCheckAccountOK(engine::Payload) {
    const std::string address = email;
    const std::string digest = game::account::md5hex(password);
    WindowController::getInstance()->showConfirmWindow("A10000", "A60013", engine::call([address, digest] {
                                                           game::account::restartWithAccount(
                                                               kEmailLogin, [&](LocalDataManager& local) {
                                                                   local.setUserBindedEmail(address);
                                                                   local.setUserBindedEmailPassword(digest);
                                                               });
                                                       }));
}

void MiniLoginWindow::onCheckAccountError(engine::Payload reply) {
    const ValueMap& answer = paramsOf(reply);
    if (!containsKey(answer, "status")) return;
    const int32_t status = try_get_int_value(answer, "status");
    if (status == kCheckNoSuchAccount || status == kCheckInvalidAccount)
        WindowController::getInstance()->showAlertWindow("W10011", "W60055");
    if (status == kCheckWrongPassword) WindowController::getInstance()->showAlertWindow("W10011", "W60089");
}

// The first login on this device

bool LoginAuthorizeWindow::init() {
    if (!loadWindow("new/register_new_20_1")) return false;
    fill({Fill::key("Button_l", "B100239"), Fill::key("Button_r", "B100139"), Fill::hidden("Button_c")});
    return true;
}

void LoginAuthorizeWindow::setEmail(const std::string& email) {
    fill({Fill::key("Label_table", "202695")});
    game::ui::setMultiLineText(root(), "Label_text", game::ui::getText("202696") + "\n" + email, {.raw = true});
}

bool LoginAuthorizeWindow::onClicked(engine::Touch* touch) {
    return onClicks(touch, {{"Button_l", "back_click", [] { notify(note::kUiShowLoginWindow); }},
                            {"Button_r", "authorize_click", [] {
                                 store()->setUserLastLoginType(kEmailLogin);
                                 AccountManager::getInstance()->doLogin();
                             }}});
}

// The login errors

bool LoginErrorWindow::init() {
    if (!loadWindow("new/register_new_20_1")) return false;
    fill({Fill::text("Label_table", ""), Fill::text("Label_text", ""), Fill::hidden("Button_l"),
          Fill::hidden("Button_r"), Fill::key("Button_c", "B100033")});
    return true;
}

void LoginErrorWindow::updateContent(int32_t newCode) {
    code = newCode;
    const LoginErrorRow* row = loginErrorOf(code);
    if (!row) return;
    const bool twoButtons = row->right != nullptr;
    // The close cross is shown only where it closes.
    fill({Fill::key("Label_table", row->title), Fill::shown("Button_c", !twoButtons),
          Fill::shown("Button_l", twoButtons), Fill::shown("Button_r", twoButtons),
          Fill::shown("Button_close", row->closeHides)});
    game::ui::setMultiLineText(root(), "Label_text", row->text);
    if (twoButtons) fill({Fill::key("Button_l", row->left), Fill::key("Button_r", row->right)});
}

bool LoginErrorWindow::onClicked(engine::Touch* touch) {
    const LoginErrorRow* row = loginErrorOf(code);
    if (!row || row->action == ErrorAction::Stay) return false;
    const auto act = [this, action = row->action] {
        hideSelf();
        if (action == ErrorAction::RestartGame) GameController::getInstance()->doRestartGame();
        if (action == ErrorAction::LogoutWhenLoading) AccountManager::getInstance()->doLogoutWhenLoading();
    };
    const auto hides = [this] { hideSelf(); };
    if (row->closeHides && onClicks(touch, {{"Button_close", "close_click", hides}})) return true;
    if (row->right) return onClicks(touch, {{"Button_l", "cancel_click", hides}, {"Button_r", "ok_click", act}});
    return onClicks(touch, {{"Button_c", "ok_click", act}});
}
