// The device PIN lock as the player types it: the PIN page's two flows, the frequency window, the PIN on return to
// the foreground, and the forgotten PIN, whose answer reaches only the window that asked.

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/View/Account/ForgetPinCodeWindow.h"
#include "Classes/View/Account/ModifyEmailLayer.h"
#include "Classes/View/Account/PUXAccountPinCodeLayer.h"
#include "Classes/View/Account/PinCodeEntryWindows.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Support/Nodes.h"

namespace {

// Shared ground for the tests below: they open a page or window, type and tap as the player does,
// read what went out with sent(), and play the server's answer with test::receive(). An answer's
// name is the request's with an "e" in front, so "spc" is answered by "espc". A second sent() for
// the same name returns only what went out since the first, which is why a repeated request is
// again counted as one.
class PinCodeTest : public test::AllianceViewTest {
protected:
    // Takes away whatever commands the base fixture's construction left queued, so that sent()
    // sees only the test's own. A base constructor runs before this body, so nothing it queued is
    // missed.
    PinCodeTest() { takeCommands(); }

    PUXAccountPinCodeLayer* openPage(int32_t pin) {
        // The PIN is set before the page is refreshed, because the page's flow follows from it:
        // -1, no PIN, gives kCreate, and 42 gives kModify.
        GameUser::getInstance()->setPinCode(pin);
        PUXAccountPinCodeLayer* page = main->getPUXAccountPinCodeLayer();
        page->refreshPinCodeLayer(0);
        main->showPUXAccountPinCodeLayer();
        frames(2);
        return page;
    }

    /// No web server stands behind the balance server's address here: the forgotten PIN's mail request fails, and
    /// its answer is handled.
    void letTheMailRequestFail() {
        // Waits in real time, at most 500 sleeps of 10 ms, about five seconds. Running out is not
        // reported here; it shows in the expectations that follow the call. The frames and the
        // client pump after the loop then bring the result to the windows.
        for (int k = 0; k < 500 && engine::HttpClient::getInstance()->getPendingCount() > 0; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames(1);
        test::pumpClient();
        frames(2);
    }

    /// Taps the field and types, as the player does.
    void typeInto(const PinCodeField& field, const std::string& text) {
        // Nothing is cleared first, so the text joins what the field already holds. Where a
        // finished entry leaves its digits standing, the caller has to remove them before calling
        // this again.
        tapOn(field.getEditBox());
        type(text);
        frames(1);
    }

    // The number of visible markers, which stands for the number of digits held: "123" gives 3, an
    // emptied field 0. Null entries are passed over.
    static int32_t litDots(const PinCodeField& field) {
        return static_cast<int32_t>(
            std::ranges::count_if(field.getDots(), [](engine::Widget* dot) { return dot && dot->isVisible(); }));
    }

    // Looked up afresh on each call and null once the host has left the scene, so a test can check
    // that it closed. Keep no result across a step that may close it.
    CommonPopupLayer* popups() const { return dynamic_cast<CommonPopupLayer*>(main->find(ScreenId::CommonPopupLayer)); }

    std::string lastText(engine::Widget* panel, const char* name) { return test::textOf(panel, name); }
    /// Clears the page's notice, so that what a reply writes there shows.
    static void showNotice(engine::Widget* panel, const std::string& text) {
        // A panel without this label, or with another kind of widget under that name, is left as
        // it is.
        if (auto* notice = dynamic_cast<engine::Text*>(ui_get_child_widget(panel, "Label_11"))) notice->setString(text);
    }
};

// The create flow has two steps: 0 takes the new PIN and 1 its confirmation. Only a matching pair
// sends a request, and the client's own PIN changes only with the server's consent.
TEST_F(PinCodeTest, AFirstPinIsTypedTwiceAndSentWithTheClientsNone) {
    PUXAccountPinCodeLayer* page = openPage(-1);
    ASSERT_EQ(page->getPinMode(), PUXAccountPinCodeLayer::kCreate);
    engine::Widget* panel = page->getPinPanel();
    EXPECT_EQ(lastText(panel, "Label_pin"), "Enter a new PIN");

    // Letters go at once; three digits light three markers and send nothing.
    typeInto(page->getField(), "1a2b3");
    EXPECT_EQ(page->getField().getEditBox()->getText(), "123");
    EXPECT_EQ(litDots(page->getField()), 3);
    EXPECT_TRUE(sent("spc").empty());

    // A different confirmation starts again from the first entry.
    type("4");
    // The fourth digit ends the entry with no button to press: "123" becomes 1234, the page goes
    // to step 1 and the field is emptied for the confirmation.
    frames(1);
    EXPECT_EQ(page->getPinStep(), 1);
    EXPECT_EQ(lastText(panel, "Label_pin"), "Enter the new PIN again");
    EXPECT_EQ(litDots(page->getField()), 0);
    typeInto(page->getField(), "1235");
    EXPECT_EQ(page->getPinStep(), 0);
    // 1235 against 1234 drops the first entry too, back to -1, so both have to be typed again. The
    // change flow differs here: it keeps the first new PIN.
    EXPECT_EQ(page->getFirstPin(), -1);
    EXPECT_EQ(lastText(panel, "Label_11"), "The PINs do not match. Try again.");

    // Leading zeros are not kept.
    typeInto(page->getField(), "0042");
    typeInto(page->getField(), "0042");
    const auto requests = sent("spc");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "old_pin_code"), -1);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "pin_code"), 42);
    // The waiting mark lies over the page from the request until its answer.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(page));

    test::receive("espc", R"({"status": 0})");
    frames(3);
    // The answer carries nothing but a status, so the 42 has to come from what the client itself
    // sent.
    EXPECT_EQ(GameUser::getInstance()->getPinCode(), 42);
    ASSERT_NE(popups(), nullptr);
    EXPECT_EQ(popups()->getKind(), CommonPopupLayer::kPinCodeFrequency);
}

// The change flow has three steps: 0 asks for the present PIN, 1 for the new one and 2 for its
// confirmation.
TEST_F(PinCodeTest, TheChangeFlowSendsThePresentPinAsTyped) {
    PUXAccountPinCodeLayer* page = openPage(42);
    ASSERT_EQ(page->getPinMode(), PUXAccountPinCodeLayer::kModify);
    engine::Widget* panel = page->getPinPanel();
    EXPECT_EQ(lastText(panel, "Label_pin"), "Enter your present PIN");

    // The present PIN is compared in the client: 1111 is not 42, so the page stays at step 0, and
    // the count of one request further down shows that this try sent nothing.
    typeInto(page->getField(), "1111");
    EXPECT_EQ(page->getPinStep(), 0);
    EXPECT_EQ(lastText(panel, "Label_11"), "That is not your present PIN.");

    typeInto(page->getField(), "0042");
    EXPECT_EQ(page->getPinStep(), 1);
    // A right entry also wipes the notice that the wrong one before it left.
    EXPECT_EQ(lastText(panel, "Label_11"), "");
    typeInto(page->getField(), "5555");
    // A mismatch keeps the first new PIN and asks only for the confirmation again.
    typeInto(page->getField(), "5556");
    EXPECT_EQ(page->getPinStep(), 2);
    EXPECT_EQ(page->getFirstPin(), 5555);
    EXPECT_EQ(lastText(panel, "Label_11"), "The PINs do not match. Try again.");
    typeInto(page->getField(), "5555");
    const auto requests = sent("spc");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "old_pin_code"), 42);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "pin_code"), 5555);

    // A refusal leaves no mark and the page at its confirmation, as typed: no notice of a mismatch that was not.
    showNotice(panel, "");
    test::receive("espc", R"({"status": 1})");
    frames(2);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(page));
    EXPECT_EQ(page->getPinStep(), 2);
    EXPECT_EQ(page->getFirstPin(), 5555);
    // Unlike after a mismatch, the four digits stay in the field, so the player can send them
    // again without starting over.
    EXPECT_EQ(litDots(page->getField()), 4);
    EXPECT_EQ(lastText(panel, "Label_pin"), "Enter the new PIN again");
    EXPECT_EQ(lastText(panel, "Label_11"), "");
    EXPECT_EQ(GameUser::getInstance()->getPinCode(), 42);
    // The confirmation typed again goes out again.
    press(engine::Key::Backspace);
    type("5");
    frames(1);
    const auto again = sent("spc");
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(try_get_int_value(again[0].getParams(), "pin_code"), 5555);
}

// The server keeps the new PIN whether or not the page is still open when it says so: the client's copy follows it,
// or the PIN asked on return to the foreground would be the old one.
TEST_F(PinCodeTest, ANewPinGrantedAfterThePageClosedIsTheClientsPinToo) {
    PUXAccountPinCodeLayer* page = openPage(42);
    typeInto(page->getField(), "0042");
    typeInto(page->getField(), "5555");
    typeInto(page->getField(), "5555");
    ASSERT_EQ(sent("spc").size(), 1U);
    // The page goes between the request and its answer, so the new PIN can't depend on a page that
    // is there to hear the answer.
    main->closePUXAccountPinCodeLayer();
    frames(2);
    test::receive("espc", R"({"status": 0})");
    frames(2);
    EXPECT_EQ(GameUser::getInstance()->getPinCode(), 5555);

    // A refused PIN changes nothing.
    page = openPage(5555);
    typeInto(page->getField(), "5555");
    typeInto(page->getField(), "7777");
    typeInto(page->getField(), "7777");
    ASSERT_EQ(sent("spc").size(), 1U);
    main->closePUXAccountPinCodeLayer();
    frames(2);
    test::receive("espc", R"({"status": 1})");
    frames(2);
    // The 7777 was asked for but not granted, so 5555 stays.
    EXPECT_EQ(GameUser::getInstance()->getPinCode(), 5555);
}

// The stored choice decides how the answer is told. At -1, never chosen, the answer closes popup
// and page without a word; with an earlier choice stored, an alert comes first and the page waits
// for its button.
TEST_F(PinCodeTest, TheFirstFrequencyChoiceClosesThePageALaterOneAlertsFirst) {
    LocalDataManager& local = *LocalDataManager::getInstance();
    openPage(42);
    CommonPopupLayer::showPinCodeFrequency();
    frames(1);
    auto* window = popups()->getWindow<PinCodeFrequencyWindow>(CommonPopupLayer::kPinCodeFrequencySlot);
    ASSERT_NE(window, nullptr);
    // Never chosen: the first option stands chosen.
    EXPECT_EQ(window->getSelectedType(), PinCodeFrequencyWindow::kEveryTime);
    tapOn(ui_get_child_widget(window, "Panel_3"));
    EXPECT_EQ(window->getSelectedType(), PinCodeFrequencyWindow::kRarely);
    tapOn(window->getOkButton());
    // A second tap while the first request is unanswered must not send another; the count below
    // stays at one.
    tapOn(window->getOkButton());
    const auto requests = sent("spet");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(try_get_int_value(requests[0].getParams(), "expire_time_type"), 2);
    // The choice is stored only when the answer comes, so until then it still reads as never
    // chosen.
    EXPECT_EQ(local.getPinFrequencyType(), -1);

    test::receive("espet", R"({"expire_time_type": 2})");
    frames(3);
    EXPECT_EQ(local.getPinFrequencyType(), 2);
    EXPECT_EQ(popups(), nullptr);
    EXPECT_EQ(main->find(ScreenId::PUXAccountPinCodeLayer), nullptr);
    EXPECT_FALSE(test::showsText(main, game::ui::getText("W60062")));

    // A later change, from the PIN settings, is told first; the page closes on the alert's button.
    openPage(42);
    CommonPopupLayer::showPinCodeSetting();
    frames(1);
    tapOn(ui_get_child_widget(popups()->getWindow<PinCodeSettingWindow>(CommonPopupLayer::kPinCodeSettingSlot),
                              "Button_2"));
    frames(2);
    ASSERT_NE(popups(), nullptr);
    ASSERT_EQ(popups()->getKind(), CommonPopupLayer::kPinCodeFrequency);
    // The window is fetched again because the popup host that held the first one was gone after
    // the first choice; the old pointer must not be used.
    window = popups()->getWindow<PinCodeFrequencyWindow>(CommonPopupLayer::kPinCodeFrequencySlot);
    tapOn(ui_get_child_widget(window, "Panel_1"));
    tapOn(window->getOkButton());
    ASSERT_EQ(sent("spet").size(), 1U);
    test::receive("espet", R"({"expire_time_type": 0})");
    frames(3);
    // 0 is a real choice and differs from -1, so it has to replace the stored 2.
    EXPECT_EQ(local.getPinFrequencyType(), 0);
    EXPECT_TRUE(test::showsText(main, game::ui::getText("W60062")));
    EXPECT_NE(main->find(ScreenId::PUXAccountPinCodeLayer), nullptr);
    const auto& alerts = WindowController::getInstance()->getPopupLayer()->getWindows();
    ASSERT_FALSE(alerts.empty());
    // The newest window stands last in the list, and the alert was just opened. The list is
    // checked for being empty first, since back() on an empty one is undefined.
    auto* alert = dynamic_cast<CommonAlertWindowWidget*>(alerts.back());
    ASSERT_NE(alert, nullptr);
    tapOn(alert->getButton());
    frames(3);
    EXPECT_EQ(main->find(ScreenId::PUXAccountPinCodeLayer), nullptr);
}

TEST_F(PinCodeTest, TheForegroundWindowLetsOnlyThePinThroughAndCountsLeadingZerosOut) {
    GameUser::getInstance()->setPinCode(42);
    EnterForegroundPinCodeWindow::showEnterForegroundPinCodeWindow();
    frames(1);
    EnterForegroundPinCodeWindow* window = EnterForegroundPinCodeWindow::getPopupLayer();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(EnterForegroundPinCodeWindow::isShow());

    // Digits are compared as a number: "0041" is 41 and fails against 42, while "0042" further
    // down is 42 and passes.
    typeInto(window->getField(), "0041");
    ASSERT_NE(window->getWrongPinAlert(), nullptr);
    EXPECT_TRUE(window->getWrongPinAlert()->isVisible());
    // The digits stay until the player takes them away.
    EXPECT_EQ(window->getField().getEditBox()->getText(), "0041");
    // One backspace for each of the four digits. Without them the next entry would join the old
    // one instead of replacing it.
    for (int k = 0; k < 4; ++k) press(engine::Key::Backspace);
    typeInto(window->getField(), "0042");
    frames(3);
    EXPECT_EQ(main->find(ScreenId::EnterForegroundPinCodeWindow), nullptr);
    // isShow() is static and asked without a window at hand, so it has to turn false together with
    // the window's leaving the scene.
    EXPECT_FALSE(EnterForegroundPinCodeWindow::isShow());
}

TEST_F(PinCodeTest, TheReturnToTheForegroundAsksOnlyForAPinThatIsSet) {
    // The frequency stays at 0 for both halves, so the PIN alone decides whether the window comes.
    LocalDataManager::getInstance()->setPinFrequencyType(0);
    // A PIN reset by mail leaves the account without one: no four digits could open the window.
    GameUser::getInstance()->setPinCode(-1);
    AccountManager::getInstance()->doWhenEnterForeground();
    frames(2);
    EXPECT_EQ(main->find(ScreenId::EnterForegroundPinCodeWindow), nullptr);
    EXPECT_FALSE(EnterForegroundPinCodeWindow::isShow());

    // 0 is a PIN that is set, the one typed as "0000". The check therefore has to be against -1;
    // taking zero for "no PIN" would leave this account without its lock.
    GameUser::getInstance()->setPinCode(0);
    AccountManager::getInstance()->doWhenEnterForeground();
    frames(2);
    EXPECT_NE(main->find(ScreenId::EnterForegroundPinCodeWindow), nullptr);
    EXPECT_TRUE(EnterForegroundPinCodeWindow::isShow());
}

TEST_F(PinCodeTest, AForgottenPinAnswerReachesOnlyTheWindowThatAsked) {
    GameUser::getInstance()->setPinCode(42);
    CommonPopupLayer::showForgetPinCode();
    frames(1);
    auto* asked = popups()->getWindow<ForgetPinCodeWindow>(CommonPopupLayer::kForgetPinCodeSlot);
    ASSERT_NE(asked, nullptr);
    // A second window of the same type, put straight on the scene and not in the popup host. It
    // would react as well if the answer went out to every window of this type.
    ForgetPinCodeWindow* other = ForgetPinCodeWindow::create();
    main->addChild(other);
    // Shown by hand, so that finding it still visible after the answer means that it was left
    // alone.
    other->setVisible(true);

    tapOn(asked->getOkButton());
    EXPECT_TRUE(asked->isRequesting());
    EXPECT_FALSE(asked->getOkButton()->isBright());
    EXPECT_FALSE(other->isRequesting());
    letTheMailRequestFail();
    // The failure is told, and the popup host goes with the window that asked.
    EXPECT_EQ(popups(), nullptr);
    EXPECT_TRUE(test::showsText(main, game::ui::getText("W60047")));
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(other->getOkButton()->isBright());
    test::takeAlertFaults(log);
}

// The lock keeps one forgotten-PIN window and hides it after the answer instead of removing it.
// Its request state and its button therefore have to be reset, or the second showing would have a
// dead OK.
TEST_F(PinCodeTest, TheLocksForgottenPinWindowIsLitAgainAfterItsAnswer) {
    GameUser::getInstance()->setPinCode(42);
    EnterForegroundPinCodeWindow::showEnterForegroundPinCodeWindow();
    frames(1);
    EnterForegroundPinCodeWindow* lock = EnterForegroundPinCodeWindow::getPopupLayer();
    ASSERT_NE(lock, nullptr);
    tapOn(test::shownNamed(lock, "Button_ok"));
    ForgetPinCodeWindow* window = lock->getForgetPinWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());

    tapOn(window->getOkButton());
    EXPECT_TRUE(window->isRequesting());
    EXPECT_FALSE(window->getOkButton()->isBright());
    // The request fails, and the lock tells it.
    letTheMailRequestFail();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(test::showsText(lock, game::ui::getText("W60047")));
    // The alert is put away by hand, so that it no longer stands over the lock when "Forgot PIN"
    // is tapped again.
    lock->getFailureAlert()->setVisible(false);

    // "Forgot PIN" again shows the same window, its OK lit and live.
    tapOn(test::shownNamed(lock, "Button_ok"));
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isRequesting());
    EXPECT_TRUE(window->getOkButton()->isBright());
    tapOn(window->getOkButton());
    EXPECT_TRUE(window->isRequesting());
    // The HTTP client is one shared instance, so the second request is brought to its end here and
    // not left pending for a later test.
    letTheMailRequestFail();
    test::takeAlertFaults(log);
}

}  // namespace

namespace {

// Takes over the PIN tests' helpers for the e-mail and password windows. Deriving from the fixture
// does not run its tests again.
class ModifyEmailTest : public PinCodeTest {
protected:
    // Null when no popup host is open, so callers assert on it before use.
    ConfirmPasswordWindow* confirmWindow() const {
        return popups() ? popups()->getWindow<ConfirmPasswordWindow>(CommonPopupLayer::kConfirmPasswordSlot) : nullptr;
    }
    // The keys of the listed alerts now on show, in the order of the list. Comparing with a single
    // key thus proves two things: that alert is shown and none of the other four is.
    std::vector<std::string> alertTexts() {
        std::vector<std::string> texts;
        for (const char* key : {"W60043", "W60044", "W60045", "W60050", "W60056"})
            if (test::showsText(main, game::ui::getText(key))) texts.push_back(key);
        return texts;
    }
};

// Two requests follow each other: "cba" has the new address checked, and only its status 0 opens
// the password window, whose "mpe" then moves the account.
TEST_F(ModifyEmailTest, TheNewAddressIsCheckedThenThePasswordMovesTheAccount) {
    main->showModifyEmailLayer();
    frames(2);
    auto* form = dynamic_cast<ModifyEmailLayer*>(main->find(ScreenId::ModifyEmailLayer));
    ASSERT_NE(form, nullptr);
    engine::Widget* send = ui_get_child_widget(form->getPanel(), "Button_tijiao");
    EXPECT_FALSE(send->isBright());
    // A tap on the unlit button has to do nothing; the look alone would not keep an empty address
    // from being sent.
    tapOn(send);
    EXPECT_TRUE(sent("cba").empty());

    tapOn(form->getEditBox());
    type("new@mail.test");
    frames(1);
    EXPECT_TRUE(send->isBright());
    tapOn(send);
    auto checks = sent("cba");
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(try_get_string_value(checks[0].getParams(), "binding_account"), "new@mail.test");
    EXPECT_EQ(try_get_int_value(checks[0].getParams(), "binding_type"), 2);

    // Status 6 is an address that is none; any other, one that cannot be used.
    test::receive("ecba", R"({"status": 6})");
    frames(3);
    EXPECT_THAT(alertTexts(), testing::ElementsAre("W60044"));
    // The alert is closed before the next answer, because its text would still be found and
    // alertTexts() would return two keys.
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    tapOn(send);
    test::receive("ecba", R"({"status": 1})");
    frames(3);
    EXPECT_THAT(alertTexts(), testing::ElementsAre("W60043"));
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();
    frames(1);

    tapOn(send);
    test::receive("ecba", R"({"status": 0})");
    frames(2);
    ConfirmPasswordWindow* window = confirmWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMode(), ConfirmPasswordWindow::kChangeEmail);
    EXPECT_EQ(test::textOf(window, "Label_3"), game::ui::getText("202659"));
    EXPECT_TRUE(window->getPasswordBox()->isPasswordEnabled());
    // Clears the commands of the address checks, so that what is read from here on belongs to the
    // password window.
    takeCommands();
    tapOn(window->getPasswordBox());
    type("secret");
    frames(1);
    tapOn(ui_get_child_widget(window, "Button_6"));
    // The second tap comes before any answer and must not send a second move.
    tapOn(ui_get_child_widget(window, "Button_6"));
    auto moves = sent("mpe");
    ASSERT_EQ(moves.size(), 1U);
    EXPECT_EQ(try_get_string_value(moves[0].getParams(), "platform_id"), "new@mail.test");
    // What goes out is a 32-character hexadecimal string, not the typed "secret".
    EXPECT_EQ(try_get_string_value(moves[0].getParams(), "password"), "5eb65d433a752f20d1da4eb86c784c8a");

    // A wrong password: an alert, and the window waits for another try with its button lit.
    test::receive("empe", R"({"status": 1})");
    frames(3);
    EXPECT_THAT(alertTexts(), testing::ElementsAre("W60045"));
    EXPECT_TRUE(ui_get_child_widget(window, "Button_6")->isBright());
    WindowController::getInstance()->getPopupLayer()->closeAllWindows();

    // Nothing is typed again before this tap: the window keeps the password after a refusal, and
    // the request goes out with it.
    tapOn(ui_get_child_widget(window, "Button_6"));
    ASSERT_EQ(sent("mpe").size(), 1U);
    test::receive("empe", R"({"status": 0})");
    frames(3);
    // The typed password goes with the success.
    EXPECT_EQ(window->getPassword(), "");
    EXPECT_EQ(window->getPasswordBox()->getText(), "");
    EXPECT_TRUE(test::showsText(main, game::ui::getText("W60059") + "\n\n"));
}

TEST_F(ModifyEmailTest, TheDeviceLockAnswerGivesOneAlertAndAWaitEndsWithoutIt) {
    CommonPopupLayer::showConfirmPassword("me@mail.test", ConfirmPasswordWindow::kChangeEmail);
    frames(1);
    // Asked for a second time with another mode, the window has to take the new one: its label is
    // now the device lock's text, not that of the e-mail change.
    CommonPopupLayer::showConfirmPassword("me@mail.test", ConfirmPasswordWindow::kDeviceLock);
    frames(1);
    ConfirmPasswordWindow* window = confirmWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(test::textOf(window, "Label_3"), game::ui::getText("202693"));
    EXPECT_TRUE(window->getPasswordBox()->isPasswordEnabled());
    tapOn(window->getPasswordBox());
    type("secret");
    frames(1);
    engine::Widget* confirm = ui_get_child_widget(window, "Button_6");
    tapOn(confirm);
    ASSERT_EQ(sent("dlon").size(), 1U);
    EXPECT_FALSE(confirm->isBright());

    // Thirty seconds without an answer end the wait: the button is lit again.
    seconds(31);
    EXPECT_TRUE(confirm->isBright());
    // The password outlasts the ended wait, so one tap sends the request again.
    tapOn(confirm);
    ASSERT_EQ(sent("dlon").size(), 1U);

    // The account screen's own answer name is not this window's: one answer, one alert.
    int32_t accountScreenHeard = 0;
    // Listens for the other name in order to prove that it is not raised; the counter has to stay
    // at 0 while the alert is shown.
    observe(main, "ui_device_lock_confirm_ok", [&](engine::Payload) { ++accountScreenHeard; });
    test::receive("edlon", R"({"status": 0})");
    frames(3);
    EXPECT_EQ(accountScreenHeard, 0);
    EXPECT_TRUE(test::showsText(main, game::ui::getText("W60056")));
    EXPECT_EQ(window->getPassword(), "");
}

}  // namespace

namespace {

// Plays the loading screen's part: the test creates the window itself, hands it touches and
// listens for the messages by which it asks for things. getIsShow() is followed from false,
// through the window's life, to false again after its removal.
TEST_F(PinCodeTest, TheLoginPinGoesWithTheNextLoginAndItsButtonsAskTheLoadingScreen) {
    EXPECT_FALSE(LoginPinCodeWindow::getIsShow());
    LoginPinCodeWindow* window = LoginPinCodeWindow::create();
    ASSERT_NE(window, nullptr);
    main->addChild(window, 40001);
    window->setEmail("anna@mail.test");
    EXPECT_TRUE(LoginPinCodeWindow::getIsShow());
    std::vector<std::string> heard;
    for (const char* name :
         {"ui_notify_close_all", "ui_pincode_do_login", "ui_show_forget_pincode_window", "ui_show_login_error"}) {
        // The name is captured by value because the loop variable changes with each round, the
        // list by reference because all four observers write to it in the order of arrival.
        observe(main, name, [&heard, name](engine::Payload payload) {
            const ValueMap& params = paramsOf(payload);
            heard.push_back(std::string(name) + (params.empty()
                                                     ? ""
                                                     : " " + try_get_string_value(params, "email") +
                                                           std::to_string(try_get_int_value(params, "error"))));
        });
    }

    // The loading screen hands its touches to the window.
    for (const char* button : {"Button_ok", "Button_ok_0"}) {
        engine::Widget* target = ui_get_child_widget(window, button);
        ASSERT_NE(target, nullptr);
        // The touch is put at the middle of the button, half its width and height, turned into
        // world coordinates as a real touch would have them.
        engine::Touch touch(
            target->convertToWorldSpace({target->getContentSize().width / 2, target->getContentSize().height / 2}));
        EXPECT_TRUE(window->onClicked(&touch)) << button;
    }
    EXPECT_THAT(heard,
                testing::ElementsAre("ui_show_forget_pincode_window anna@mail.test0", "ui_show_login_error 110"));
    heard.clear();

    // Three digits send nothing; the fourth hides the field and logs in again, with the PIN.
    typeInto(window->getField(), "0x07");
    EXPECT_EQ(window->getField().getEditBox()->getText(), "007");
    EXPECT_EQ(litDots(window->getField()), 3);
    EXPECT_TRUE(heard.empty());
    type("3");
    // The field held "007", so the 3 makes "0073", which counts as 73. The PIN and the hidden
    // field are there at once; the messages are looked at two frames later.
    EXPECT_EQ(window->getEnteredPin(), 73);
    EXPECT_FALSE(window->getField().getEditBox()->isVisible());
    frames(2);
    // The order matters and is checked: the other windows are told to close before the login is
    // asked for.
    EXPECT_THAT(heard, testing::ElementsAre("ui_notify_close_all", "ui_pincode_do_login"));
    // The PIN is not in the login message, which came without parameters; it is left in the local
    // data for the next login to pick up.
    EXPECT_EQ(LocalDataManager::getInstance()->getUserTempPincode(), 73);
    window->removeFromParent();
    frames(1);
    EXPECT_FALSE(LoginPinCodeWindow::getIsShow());
}

}  // namespace
