// The account windows as a player uses them: typing into their forms, tapping their buttons, and what the requests'
// answers show.

#include <gmock/gmock.h>
#include <memory>
#include <mutex>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AccountNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/View/Account/AccountCreation.h"
#include "Classes/View/Account/AccountForm.h"
#include "Classes/View/Account/AccountWindows.h"
#include "Classes/View/Account/ForgetPasswordWindow.h"
#include "Classes/View/Account/LoginWindows.h"
#include "Classes/View/Account/PUXAccountLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/Network.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests tap in two ways. tapOn() sends a tap through the scene as a player's finger would,
// while touchOn() makes a touch that a test hands to a window's own onClicked(), to see what that
// returns. Answers come through test::receive(), followed by frames in which the windows react.
class AccountWindowsTest : public test::AllianceViewTest {
protected:
    // The recorder is a member of this class, so it starts once the base is complete and holds
    // nothing that the base's constructor posted.
    AccountWindowsTest() { posted.start(); }
    // The scene's teardown posts after the recorder has gone.
    ~AccountWindowsTest() override { engine::NotificationCenter::getInstance()->setListener({}); }

    // The centre of the widget in world coordinates: a widget of 200 by 60 is touched at its own
    // point (100, 30). The place is worked out once, so a touch can be used for several taps, and
    // also for a widget that is hidden.
    static engine::Touch touchOn(engine::Widget* widget) {
        return engine::Touch(
            widget->convertToWorldSpace({widget->getContentSize().width / 2, widget->getContentSize().height / 2}));
    }

    /// Taps the box, types, and presses the return key, as a player fills a field.
    void typeInto(engine::EditBox* box, const std::string& text) {
        // A fatal assertion in a helper leaves only the helper: a missing box is reported here and
        // nothing is tapped, but the calling test goes on.
        ASSERT_NE(box, nullptr);
        tapOn(box);
        type(text);
        press(engine::Key::Enter);
        frames(1);
    }

    // A button that is missing counts as not bright, so a false result alone does not show that
    // the button is there.
    static bool isBright(engine::Widget* root, const char* name) {
        auto* button = ui_get_child_button(root, name);
        return button && button->isBright();
    }

    /// Whether an alert or a confirmation of the popup layer shows the text of the key.
    bool popupShows(const std::string& key) const {
        // All open windows are searched, not just the front one. A test that expects the same text
        // twice has to close the windows in between, or the old one answers for the new.
        for (auto* window : main->getPopupLayer()->getWindows())
            if (test::showsText(window, tr(key))) return true;
        return false;
    }

    LocalDataManager* local = LocalDataManager::getInstance();
    test::PostRecorder posted;
};

// The loading screen's forms

TEST_F(AccountWindowsTest, ThePuxFormStoresTheAddressAsTypedAndThePasswordOnlyAsItsDigest) {
    auto* window = add(LoginPUXAccountWindow::create());
    EXPECT_TRUE(LoginPUXAccountWindow::getIsShow());
    // The blanks and the capital are there to show that the address is stored without being
    // trimmed or put into lower case.
    typeInto(window->getEditBox(AccountFormWindow::kEmailTag), " Anna@X.test ");
    engine::Touch login = touchOn(ui_get_child_widget(window, "Button_enjoy"));
    EXPECT_FALSE(isBright(window, "Button_enjoy"));
    // With the address alone the tap is refused, and nothing may have been stored by it, not even
    // the address.
    EXPECT_FALSE(window->onClicked(&login));
    EXPECT_EQ(local->getUserBindedEmail(), "");

    typeInto(window->getEditBox(AccountFormWindow::kPasswordTag), "sesame12");
    EXPECT_TRUE(isBright(window, "Button_enjoy"));
    // Empties the recorder, so that the list read below holds the posts of the next tap.
    posted.take();
    EXPECT_TRUE(window->onClicked(&login));
    EXPECT_EQ(local->getUserBindedEmail(), " Anna@X.test ");
    EXPECT_EQ(local->getUserBindedEmailPassword(), MD5("sesame12").md5());
    // The digest is also compared with a fixed text. The line before uses the same MD5 class as
    // the game may, and would agree with it even if that class changed.
    EXPECT_EQ(local->getUserBindedEmailPassword(), "983b82f121dc50bb5504e60508375994");
    EXPECT_TRUE(local->isUserManualInputEmail());
    EXPECT_EQ(local->getUserLastLoginType(), 2);
    const std::vector<std::string> names = posted.take();
    const auto close = std::ranges::find(names, note::kUiNotifyCloseAll);
    ASSERT_NE(close, names.end());
    // The search starts at the place of the closing post, so it succeeds only if a login is posted
    // after it.
    EXPECT_NE(std::find(close, names.end(), std::string(note::kUiAccountDoLogin)), names.end());

    window->removeFromParent();
    // Whether the form is showing is a state of the class and not of one window, so it has to be
    // cleared when the window goes, or the next form would find it still set.
    frames(1);
    EXPECT_FALSE(LoginPUXAccountWindow::getIsShow());
}

// Each row names an error code, its title and text, and the buttons to expect. With twoButtons the
// left button shows and the centre one is hidden; without it, the other way round.
TEST_F(AccountWindowsTest, EachLoginErrorShowsItsTextsAndButtonsAndOnlyItsButtonsAct) {
    const struct {
        int32_t code;
        const char* title;
        const char* text;
        bool twoButtons;
        bool closeActs;
    } cases[] = {
        {101, "W10011", "W60089", false, false},   {102, "W10011", "W60055", false, false},
        {103, "W300046", "W300047", false, false}, {106, "W10000", "W60047", false, false},
        {107, "A10005", "A60014", true, true},     {109, "W300080", "W300081", false, true},
        {110, "A10005", "A60009", true, true},     {111, "L20006", "L20009", false, false},
    };
    for (const auto& row : cases) {
        auto* window = add(LoginErrorWindow::create());
        window->updateContent(row.code);
        EXPECT_EQ(test::textOf(window, "Label_table"), tr(row.title)) << row.code;
        EXPECT_TRUE(test::showsText(window, tr(row.text))) << row.code;
        EXPECT_EQ(ui_is_visible(window, "Button_l"), row.twoButtons) << row.code;
        EXPECT_EQ(ui_is_visible(window, "Button_c"), !row.twoButtons) << row.code;
        EXPECT_EQ(ui_is_visible(window, "Button_close"), row.closeActs) << row.code;
        // A row is tapped on one button: on the close button where it has one, otherwise on the
        // centre button. Code 109 has both and is tried by its close button. The left button of
        // code 107 has a test of its own.
        if (row.closeActs) {
            engine::Touch close = touchOn(ui_get_child_widget(window, "Button_close"));
            EXPECT_TRUE(window->onClicked(&close)) << row.code;
            EXPECT_FALSE(window->isVisible()) << row.code;
        } else if (!row.twoButtons) {
            engine::Touch ok = touchOn(ui_get_child_widget(window, "Button_c"));
            // The barred login keeps its window whatever is tapped.
            EXPECT_EQ(window->onClicked(&ok), row.code != 111) << row.code;
            EXPECT_EQ(window->isVisible(), row.code == 111) << row.code;
        }
        // The next row gets a new window, since the tap may have hidden this one.
        window->removeFromParent();
    }
}

// The left button answers the question of code 107 by closing the window and leaving 1 as the last
// login type. Code 5 has no content: the title stays empty and a tap on the centre button is not
// taken.
TEST_F(AccountWindowsTest, TheNewGameQuestionOnlyClosesOnItsLeftButtonAndAnUnknownCodeTakesNoTap) {
    auto* window = add(LoginErrorWindow::create());
    window->updateContent(107);
    engine::Touch left = touchOn(ui_get_child_widget(window, "Button_l"));
    EXPECT_TRUE(window->onClicked(&left));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(local->getUserLastLoginType(), 1);

    auto* other = add(LoginErrorWindow::create());
    other->updateContent(5);
    EXPECT_EQ(test::textOf(other, "Label_table"), "");
    engine::Touch ok = touchOn(ui_get_child_widget(other, "Button_c"));
    EXPECT_FALSE(other->onClicked(&ok));
}

// The line break is added for an empty address as well. The second call puts its address in place
// of the first one and does not append to the text already shown.
TEST_F(AccountWindowsTest, TheNewDeviceWindowShowsItsTextAndTheAddressOnTheNextLine) {
    auto* window = add(LoginAuthorizeWindow::create());
    window->setEmail("");
    EXPECT_EQ(test::textOf(window, "Label_text"), tr("202696") + "\n");
    window->setEmail("anna@x.test");
    EXPECT_EQ(test::textOf(window, "Label_text"), tr("202696") + "\nanna@x.test");
    EXPECT_FALSE(ui_is_visible(window, "Button_c"));
}

// The account creation

TEST_F(AccountWindowsTest, TheCreationFormChecksThePasswordsWhileTheyAreTyped) {
    // An empty field keeps the button dark without a warning, as the player has yet to fill it.
    // Eight is the least length: seven letters give 202625, and two passwords that differ give
    // 202624. The length is counted in bytes, so the last row passes with seven characters,
    // because its second one takes two bytes.
    const struct {
        const char* email;
        const char* password;
        const char* repeated;
        const char* warning;
        bool ready;
    } cases[] = {
        {"a", "12345678", "12345678", "", true},
        {"", "12345678", "12345678", "", false},
        {"a", "1234567", "1234567", "202625", false},
        {"a", "12345678", "", "", false},
        {"a", "12345678", "12345679", "202624", false},
        // Seven characters, eight bytes.
        {"a", "p\xC3\xA4sswor", "p\xC3\xA4sswor", "", true},
    };
    for (const auto& row : cases) {
        auto* window = add(CreatePUXAccountWindow::create());
        for (auto [tag, text] : {std::pair{AccountFormWindow::kEmailTag, row.email},
                                 {AccountFormWindow::kPasswordTag, row.password},
                                 {AccountFormWindow::kRepeatedPasswordTag, row.repeated}}) {
            // An empty text leaves the field untouched, which is the state that a player who
            // skipped it would leave.
            if (*text) typeInto(window->getEditBox(tag), text);
        }
        EXPECT_EQ(test::textOf(window, "Label_w"), *row.warning ? tr(row.warning) : "") << row.password;
        EXPECT_EQ(isBright(window, "Button_right"), row.ready) << row.password;
        window->removeFromParent();
    }
}

TEST_F(AccountWindowsTest, TheBindingIsSentOnceAndItsRefusalIsToldByStatus) {
    auto* window = add(CreatePUXAccountWindow::create());
    typeInto(window->getEditBox(AccountFormWindow::kEmailTag), "anna@x.test");
    typeInto(window->getEditBox(AccountFormWindow::kPasswordTag), "sesame12");
    typeInto(window->getEditBox(AccountFormWindow::kRepeatedPasswordTag), "sesame12");
    engine::Touch send = touchOn(ui_get_child_widget(window, "Button_right"));
    // The result does not tell whether something was sent: both taps return false, though the
    // first sends the request and the second finds it under way.
    EXPECT_FALSE(window->onClicked(&send));
    EXPECT_FALSE(window->onClicked(&send));
    const auto binds = sent("ba");
    ASSERT_EQ(binds.size(), 1U);
    EXPECT_EQ(try_get_string_value(binds[0].getParams(), "binding_account"), "anna@x.test");
    EXPECT_EQ(try_get_string_value(binds[0].getParams(), "binding_password"), "983b82f121dc50bb5504e60508375994");
    EXPECT_FALSE(isBright(window, "Button_right"));

    for (const auto& [status, text] : {std::pair{55, "W60049"}, {3, "W60044"}, {5, "W60043"}}) {
        // In the first round the request from above is still waiting, so this tap does nothing and
        // the answer belongs to that request. Each refusal brightens the button again, and the
        // taps of the later rounds meet a form that is ready to send.
        window->onClicked(&send);
        test::receive("eba", R"({"status":)" + std::to_string(status) + "}");
        frames(2);
        EXPECT_TRUE(popupShows(text)) << status;
        EXPECT_TRUE(isBright(window, "Button_right")) << status;
        // The popup has to go before the next round, which looks for its own text among all the
        // open windows.
        main->getPopupLayer()->closeAllWindows();
        frames(1);
    }
    // A refused binding leaves the form open, with what was typed, for another try.
    EXPECT_TRUE(window->isVisible());
}

// The forgotten password

TEST_F(AccountWindowsTest, TheResetMailIsAskedForOnceAndItsAnswerClosesTheWindow) {
    // The client's thread hands the reports over while this one looks at them. They are shared, since the handover
    // lasts until the client stops, after this test's body.
    struct Reports {
        // Takes the same lock as the handover, because the list may grow on the client's thread at
        // this moment.
        size_t count() {
            std::lock_guard lock(mutex);
            return kept.size();
        }
        std::mutex mutex;
        std::vector<std::function<void()>> kept;
    };
    const auto reports = std::make_shared<Reports>();
    // The lambda holds a share of the reports by value, so they stay alive for as long as the
    // client keeps the hook. It stores a report instead of running it, which lets the test choose
    // when the answer arrives.
    engine::HttpClient::handover().post = [reports](uint64_t, std::function<void()> report) {
        std::lock_guard lock(reports->mutex);
        reports->kept.push_back(std::move(report));
    };
    // A request that an earlier test of the process left on its way reports here too: those are let go first, so
    // that what is kept from here on is this window's.
    ASSERT_TRUE(test::pumpUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }));
    {
        std::lock_guard lock(reports->mutex);
        reports->kept.clear();
    }
    auto* window = add(ForgetPasswordWindow::create());
    EXPECT_FALSE(isBright(window, "Button_6"));
    // One letter is enough to brighten the button; the form does not ask here for the shape of an
    // address.
    typeInto(window->getEditBox(AccountFormWindow::kEmailTag), "a");
    EXPECT_TRUE(isBright(window, "Button_6"));
    engine::Touch send = touchOn(ui_get_child_widget(window, "Button_6"));
    // The tap returns false but starts the request, and the button carries the waiting sprite. The
    // second tap falls into the wait and must not send another.
    EXPECT_FALSE(window->onClicked(&send));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(ui_get_child_widget(window, "Button_6")));
    EXPECT_FALSE(window->onClicked(&send));
    ASSERT_TRUE(test::pumpUntil([&] { return reports->count() > 0; }));
    // Two more frames give a second report the chance to turn up before they are counted.
    frames(2);
    EXPECT_EQ(reports->count(), 1U);

    posted.take();
    // The report is copied under the lock and run after it is released. Run inside, it would
    // deadlock if it led to another handover on this thread, since the mutex cannot be locked
    // twice.
    const std::function<void()> report = [&] {
        std::lock_guard lock(reports->mutex);
        return reports->kept.front();
    }();
    report();
    // What the report leaves for the main thread waits in the queue until it is handed out here;
    // in the game's own loop that happens without a test's help.
    MTNotificationQueue::getInstance()->postUINotifications(0);
    frames(1);
    EXPECT_THAT(posted.take(), testing::Contains(note::kUiForgetEmailCallbackError));
    // The window closes on a failed request too, and its button is ready again for the next time
    // that it is shown.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(isBright(window, "Button_6"));
}

// Mode 5 comes first, on a window fresh from its creation, so the empty title cannot be confused
// with one that an earlier mode set. The address is shown in either case.
TEST_F(AccountWindowsTest, TheNoticeShowsOnlyTheAddressForAModeItDoesNotKnow) {
    auto* notice = add(EmailNotValidWindow::create());
    notice->updateEmail("anna@x.test", 5);
    EXPECT_EQ(test::textOf(notice, "Label_email"), "anna@x.test");
    EXPECT_EQ(test::textOf(notice, "Label_table"), "");
    notice->updateEmail("anna@x.test", 1);
    EXPECT_EQ(test::textOf(notice, "Label_table"), tr("202609"));
    engine::Touch ok = touchOn(ui_get_child_widget(notice, "Button_ok"));
    // The window does not let itself be closed by a touch from outside, even one on its own
    // button; it closes through onClicked() alone here.
    EXPECT_FALSE(notice->canBeClosed(&ok));
    EXPECT_TRUE(notice->onClicked(&ok));
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(AccountWindowsTest, AnAddressTypedIntoAnyAccountFormReadsInTheFieldsTextColourNotThePlaceholders) {
    // The colour is read after typing, because an empty box would show its placeholder instead of
    // a text.
    const auto typedColour = [this](AccountFormWindow* window) {
        engine::EditBox* box = window->getEditBox(AccountFormWindow::kEmailTag);
        typeInto(box, "anna@x.test");
        return box ? box->getTextColor() : engine::Color{};
    };
    // The field that the box took the place of keeps the layout's text colour.
    const auto fieldColour = [](AccountFormWindow* window) {
        // The box lies beside its field, under the same parent and with the same name, and that is
        // how the field is found. Without such a field a default colour comes back, to be compared
        // like any other.
        engine::EditBox* box = window->getEditBox(AccountFormWindow::kEmailTag);
        for (engine::Node* sibling : box->getParent()->getChildren())
            if (auto* field = dynamic_cast<engine::TextField*>(sibling); field && field->getName() == box->getName())
                return field->getTextColor();
        return engine::Color{};
    };
    const std::vector<std::pair<const char*, AccountFormWindow*>> windows{
        {"the loading screen's login", add(LoginPUXAccountWindow::create())},
        {"the creation form", add(CreatePUXAccountWindow::create())},
        {"the reset mail", add(ForgetPasswordWindow::create())},
        {"the switch", add(MiniLoginWindow::create())},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        const engine::Color typed = typedColour(window);
        // Both comparisons are needed: the first ties the box to the layout's colour, the second
        // shows that this colour can be told from the placeholder's.
        EXPECT_EQ(typed, fieldColour(window));
        EXPECT_NE(typed, window->getEditBox(AccountFormWindow::kEmailTag)->getPlaceholderColor());
        window->removeFromParent();
    }
}

// The in-game switch and the choice

TEST_F(AccountWindowsTest, TheSwitchChecksTheAccountAndItsPasswordAndTellsOfAnUnknownOneOrAWrongPassword) {
    auto* window = add(MiniLoginWindow::create());
    typeInto(window->getEditBox(AccountFormWindow::kEmailTag), "anna@x.test");
    typeInto(window->getEditBox(AccountFormWindow::kPasswordTag), "sesame12");
    engine::Touch login = touchOn(ui_get_child_widget(window, "Button_mail"));
    // Here the tap is accepted with true, unlike the one that sends a binding in the creation
    // form. The password leaves as its digest.
    EXPECT_TRUE(window->onClicked(&login));
    const auto checks = sent("checka");
    ASSERT_EQ(checks.size(), 1U);
    EXPECT_EQ(try_get_int_value(checks[0].getParams(), "binding_type"), 2);
    EXPECT_EQ(try_get_string_value(checks[0].getParams(), "password"), game::account::md5hex("sesame12"));

    // Status 4 opens no window, while 2 tells of W60089 and 1 of W60055, the texts that the login
    // errors 101 and 102 show. Each answer frees the form for another tap. The windows need no
    // closing in between, as the two texts differ.
    test::receive("echecka", R"({"status":4})");
    frames(2);
    EXPECT_THAT(main->getPopupLayer()->getWindows(), IsEmpty());
    window->onClicked(&login);
    test::receive("echecka", R"({"status":2})");
    frames(2);
    EXPECT_TRUE(popupShows("W60089"));
    window->onClicked(&login);
    test::receive("echecka", R"({"status":1})");
    frames(2);
    EXPECT_TRUE(popupShows("W60055"));
}

TEST_F(AccountWindowsTest, AGuestsChoiceHidesTheAccountButtonUntilItAsksForAnExistingAccount) {
    auto* window = add(AccountChooseWindow::create());
    EXPECT_FALSE(ui_is_visible(window, "Button_blue"));
    // A hidden button still has its place, so this touches the very spot where it would be. The
    // tap must not count while the button is out of sight.
    engine::Touch where = touchOn(ui_get_child_widget(window, "Button_blue"));
    EXPECT_FALSE(window->onClicked(&where));
    EXPECT_TRUE(window->isVisible());
    // The mode swaps the buttons in the same window: the one for a new game goes, the one for the
    // account appears, and the third gets another text.
    window->setMode(AccountChooseWindow::kExistAccount);
    EXPECT_TRUE(ui_is_visible(window, "Button_blue"));
    EXPECT_FALSE(ui_is_visible(window, "Button_new"));
    EXPECT_EQ(test::textOf(window, "Button_have"), tr("B100225"));
}

// The account screen

TEST_F(AccountWindowsTest, WithOnlyFacebookTheScreenOffersTheUnbindingAndRefusesWhatNeedsAnAddress) {
    local->setUserBindedFacebook("fb1");
    PUXAccountLayer* layer = main->getPUXAccountLayer();
    // The screen is brought up to date by hand after the stored bindings change, here and again
    // below, and its binding state is read after that.
    layer->updateUI();
    main->showPUXAccountLayer();
    frames(1);
    engine::Widget* panel = layer->getPanel();
    EXPECT_EQ(layer->getBindingState(), PUXAccountLayer::kFacebookOnly);
    EXPECT_EQ(test::textOf(panel, "Label_22"), tr("202655"));
    EXPECT_EQ(test::textOf(panel, "Button_2"), tr("B100234"));
    // Both buttons need a bound address. The taps are accepted but end in a popup, and the check
    // after the loop shows that neither sent a command.
    for (const auto& [button, text] : {std::pair{"Button_3", "W60061"}, {"Button_4", "W60060"}}) {
        engine::Touch touch = touchOn(ui_get_child_widget(panel, button));
        EXPECT_TRUE(layer->onClick(&touch));
        frames(1);
        EXPECT_TRUE(popupShows(text)) << button;
        main->getPopupLayer()->closeAllWindows();
        frames(1);
    }
    EXPECT_THAT(takeCommands(), IsEmpty());

    // With an address added the state becomes kBoth, and the label that showed a fixed text now
    // shows the address.
    local->setUserBindedEmail("anna@x.test");
    layer->updateUI();
    EXPECT_EQ(layer->getBindingState(), PUXAccountLayer::kBoth);
    EXPECT_EQ(test::textOf(panel, "Label_22"), "anna@x.test");
    EXPECT_EQ(test::textOf(panel, "Button_2"), tr("B100232"));
}

// The last binding undone leaves a guest, whose account entry is the choice: the screen gives way to it.
TEST_F(AccountWindowsTest, UnbindingTheLastBindingOpensTheChoiceOfAccounts) {
    local->setUserBindedFacebook("fb1");
    PUXAccountLayer* layer = main->getPUXAccountLayer();
    layer->updateUI();
    main->showPUXAccountLayer();
    frames(1);
    engine::Touch unbind = touchOn(ui_get_child_widget(layer->getPanel(), "Button_2"));
    EXPECT_TRUE(layer->onClick(&unbind));
    // A second tap before the answer; the single request below shows that it was ignored.
    layer->onClick(&unbind);
    ASSERT_EQ(sent("uba").size(), 1U);
    // The answer clears the stored Facebook binding at once, but the screen stays until the player
    // has confirmed the alert.
    test::receive("euba", R"({"binding_type":4})");
    frames(2);
    EXPECT_EQ(local->getUserBindedFacebook(), "");
    ASSERT_TRUE(popupShows("W60058"));
    // The newest window is the last in the list. The cast gives null for another kind of window,
    // which the assertion catches before its button is used.
    auto* alert = dynamic_cast<CommonAlertWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_TRUE(alert);
    tapOn(alert->getButton());
    frames(2);
    // The screen has to be gone from the scene, not merely hidden, when the choice of accounts
    // takes its place.
    EXPECT_EQ(main->find(ScreenId::PUXAccountLayer), nullptr);
    CommonPopupLayer* popups = CommonPopupLayer::getPopupLayer();
    ASSERT_TRUE(popups);
    auto* choice = popups->getWindow<AccountChooseWindow>(CommonPopupLayer::kAccountChooseSlot);
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->getMode(), AccountChooseWindow::kBegin);
}

// A refused lock request frees the screen at once: the player may ask again without waiting out the 30 seconds.
TEST_F(AccountWindowsTest, ARefusedDeviceLockRequestFreesTheScreenForTheNextTry) {
    local->setUserBindedEmail("anna@x.test");
    // The lock is on and names this very device, so the first tap of the button asks to turn it
    // off. The address is set as well, because without one the button only shows a refusal.
    GameUser::getInstance()->setDeviceLock(DeviceUtil::getInstance()->getOrNewDeviceUID());
    PUXAccountLayer* layer = main->getPUXAccountLayer();
    layer->updateUI();
    main->showPUXAccountLayer();
    frames(1);
    engine::Touch lock = touchOn(ui_get_child_widget(layer->getPanel(), "Button_4"));
    // One whole round of the player: the button, the question that it opens, and its confirmation,
    // which sends the request. The assertion inside ends the lambda and not the test.
    const auto askAndConfirm = [&] {
        EXPECT_TRUE(layer->onClick(&lock));
        frames(1);
        auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
        ASSERT_TRUE(question);
        tapOn(question->getConfirmButton());
        frames(2);
    };
    // Closes the popups after the answer, so that the next question is again the last window in
    // the list.
    const auto answer = [&](const char* reply, const char* status) {
        test::receive(reply, status);
        frames(2);
        main->getPopupLayer()->closeAllWindows();
        frames(1);
    };
    // Turned off: refused, then asked again and granted; then turned on: refused, and asked again.
    askAndConfirm();
    EXPECT_EQ(sent("dloff").size(), 1U);
    answer("edloff", R"({"status":1})");
    askAndConfirm();
    // sent() gives the requests since it was last asked, so 1 stands for the second request and
    // not for both together.
    EXPECT_EQ(sent("dloff").size(), 1U) << "the lock could not be turned off again at once";
    answer("edloff", R"({"status":0})");
    // The same button now asks for the opposite: the granted answer turned the lock off, and the
    // request is dlon instead of dloff.
    askAndConfirm();
    EXPECT_EQ(sent("dlon").size(), 1U);
    answer("edlon", R"({"status":1})");
    askAndConfirm();
    EXPECT_EQ(sent("dlon").size(), 1U) << "the lock could not be turned on again at once";
}

// The server drops the lock whether or not the account screen is still open when it says so: the client follows it.
TEST_F(AccountWindowsTest, ALockTurnedOffAfterTheScreenClosedIsOffForTheClientToo) {
    local->setUserBindedEmail("anna@x.test");
    GameUser::getInstance()->setDeviceLock(DeviceUtil::getInstance()->getOrNewDeviceUID());
    PUXAccountLayer* layer = main->getPUXAccountLayer();
    layer->updateUI();
    main->showPUXAccountLayer();
    frames(1);
    engine::Touch lock = touchOn(ui_get_child_widget(layer->getPanel(), "Button_4"));
    EXPECT_TRUE(layer->onClick(&lock));
    frames(1);
    auto* question = dynamic_cast<CommonConfirmWindowWidget*>(main->getPopupLayer()->getWindows().back());
    ASSERT_TRUE(question);
    tapOn(question->getConfirmButton());
    frames(2);
    ASSERT_EQ(sent("dloff").size(), 1U);
    // The request is on its way and its answer still to come, which is the gap that this test is
    // about. The layer and its touch are not used again from here on.
    main->closePUXAccountLayer();
    frames(2);
    test::receive("edloff", R"({"status":0})");
    frames(2);
    // The empty text stands for no lock. The answer has to be handled by something that outlives
    // the screen, or the device's id would still be here.
    EXPECT_EQ(GameUser::getInstance()->getDeviceLock(), "");
}

}  // namespace
