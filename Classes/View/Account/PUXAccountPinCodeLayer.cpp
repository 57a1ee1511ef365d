/*
 * Runs the PIN page and the two popups around it. Text typed into the field reaches
 * editBoxTextChanged(), which calls the checks of both flows; the one that matches `pinMode`
 * stores a complete entry, moves `pinStep` on and, at the last step, sends the PIN. The reply
 * comes back as that flow's notification, whose handler stores the PIN. A first PIN then leads to
 * the frequency popup, which closes the page once the choice is accepted; a changed PIN closes it
 * after an alert. In the PIN members -1 means that nothing is held.
 */
#include "Classes/View/Account/PUXAccountPinCodeLayer.h"

#include "Classes/Constants/Names/PinNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kPinPrompt[] = "Label_pin";
constexpr char kPinNotice[] = "Label_11";
constexpr char kMismatch[] = "202666";
constexpr char kWrongPresentPin[] = "202692";

void registerPinCodeScreens(ScreenRegistry& screens) {
    screens.add<PUXAccountPinCodeLayer>(ScreenId::PUXAccountPinCodeLayer);
}
[[maybe_unused]] const bool kPinCodeScreensRegistered = ScreenRegistry::family(&registerPinCodeScreens);

/// The prompt of each step of the two flows, in order.
constexpr const char* kCreatePrompts[] = {"202664", "202665"};
// The tables also bound the steps: 0 to 1 when creating, 0 to 2 when changing, where the present
// PIN comes first.
constexpr const char* kModifyPrompts[] = {"202673", "202664", "202665"};

void closePinPage() {
    queueMainSceneAction([](MainScene& scene) { scene.closePUXAccountPinCodeLayer(); });
}

/// An alert whose button, after the current event, closes the PIN page.
void alertThenClosePinPage(const std::string& title, const std::string& text) {
    // The strings are captured by value because the lambda runs after this call has returned.
    queueMainSceneAction([title, text](MainScene&) {
        WindowController::getInstance()->showAlertWindow(title, text, engine::call([] { closePinPage(); }));
    });
}

}  // namespace

// The PIN page

bool PUXAccountPinCodeLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, background, size);
    addPoolWidget(this, &poolWidgets_, pinPanel, kPanelLayout,
                  {0, size.height - getUIResourceMenuHeight() - kPanelDrop});
    // Without the panel the page still opens with its menu and frame, but the field is not built
    // and nothing is observed; showPrompt() and showNotice() therefore test for it.
    if (!pinPanel) return true;
    pinPanel->setEnabled(true);
    pinPanel->setTouchEnabled(true);
    fill(pinPanel, {Fill::lines("Label_text", "202663"), Fill::text(kPinPrompt, ""), Fill::text(kPinNotice, "")});
    field.build(pinPanel, this, PinCodeField::Ink::Black, "xxxxxxxxxxxxxx");
    resetPinUI();
    observe(this, note::kPUXAccountPinCodeLayerSetPinCodeOKForCreate, &PUXAccountPinCodeLayer::onSetPinCodeOKForCreate);
    observe(this, note::kPUXAccountPinCodeLayerSetPinCodeOKForModify, &PUXAccountPinCodeLayer::onSetPinCodeOKForModify);
    scheduleUpdate();
    return true;
}

void PUXAccountPinCodeLayer::refreshPinCodeLayer(int32_t step) {
    // Read anew at each start, since a PIN may have been set in the meantime.
    pinMode = AccountController::getInstance()->hasSettedPincode() ? kModify : kCreate;
    pinStep = step;
    const bool modify = pinMode == kModify;
    // A step drops its own entry and the later ones and keeps those before it. Step 1 forgets
    // `secondPin` when creating, but `firstPin` as well when changing, because the present PIN
    // shifts the numbering by one.
    if (step == 0) {
        firstPin = -1;
        secondPin = -1;
        if (modify) currentPin = -1;
    } else if (step == 1) {
        secondPin = -1;
        if (modify) firstPin = -1;
    } else if (step == 2 && modify) {
        secondPin = -1;
    }
    // Both are called; the one whose mode is not set returns at once.
    updateForCreatePinCode();
    updateForModifyPinCode();
}

void PUXAccountPinCodeLayer::showPrompt(const char* key) {
    if (pinPanel) game::ui::fill(pinPanel, {Fill::key(kPinPrompt, key)});
}

void PUXAccountPinCodeLayer::showNotice(const std::string& key) {
    if (!pinPanel) return;
    if (key.empty()) return game::ui::fill(pinPanel, {Fill::text(kPinNotice, "")});
    game::ui::fill(pinPanel, {Fill::key(kPinNotice, key)});
}

void PUXAccountPinCodeLayer::updateForCreatePinCode() {
    if (pinMode != kCreate || pinStep < 0 || pinStep >= std::ssize(kCreatePrompts)) return;
    showPrompt(kCreatePrompts[pinStep]);
}

void PUXAccountPinCodeLayer::updateForModifyPinCode() {
    if (pinMode != kModify || pinStep < 0 || pinStep >= std::ssize(kModifyPrompts)) return;
    showPrompt(kModifyPrompts[pinStep]);
}

void PUXAccountPinCodeLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    if (!field.filter(text)) return;
    updatePinUI();
    updateCheckForCreate();
    updateCheckForModify();
}

void PUXAccountPinCodeLayer::updateCheckForCreate() {
    const int32_t entry = field.completeEntry();
    // The test is for a negative value because 0 counts as an entry.
    if (pinMode != kCreate || entry < 0) return;
    if (pinStep == 0) {
        firstPin = entry;
        pinStep = 1;
        resetPinUI();
        updateForCreatePinCode();
        return showNotice("");
    }
    secondPin = entry;
    // Typing 1234 and then 1243 drops both and starts over at step 0; typing 1234 twice goes on to
    // the sending.
    if (firstPin < 0 || secondPin < 0 || firstPin != secondPin) {
        resetPinUI();
        refreshPinCodeLayer(0);
        return showNotice(kMismatch);
    }
    // There is no PIN yet: the old one is the client's "none".
    sendPinCode(GameUser::getInstance()->getPinCode(), note::kPUXAccountPinCodeLayerSetPinCodeOKForCreate);
}

void PUXAccountPinCodeLayer::updateCheckForModify() {
    const int32_t entry = field.completeEntry();
    if (pinMode != kModify || entry < 0) return;
    if (pinStep == 0) {
        currentPin = entry;
        // Compared with the client's copy first, so a mistyped PIN is reported without a request.
        if (currentPin != GameUser::getInstance()->getPinCode()) {
            resetPinUI();
            refreshPinCodeLayer(0);
            return showNotice(kWrongPresentPin);
        }
        pinStep = 1;
        resetPinUI();
        updateForModifyPinCode();
        return showNotice("");
    }
    if (pinStep == 1) {
        firstPin = entry;
        pinStep = 2;
        resetPinUI();
        updateForModifyPinCode();
        return showNotice("");
    }
    secondPin = entry;
    // Unlike in the create flow, a mismatch goes back to step 2 only: with 1111 as the present
    // PIN, then 2222 and 2223, the first two are kept and just the confirmation is typed again.
    if (firstPin < 0 || secondPin < 0 || firstPin != secondPin) {
        resetPinUI();
        refreshPinCodeLayer(pinStep);
        return showNotice(kMismatch);
    }
    // The server checks the present PIN as the player typed it.
    sendPinCode(currentPin, note::kPUXAccountPinCodeLayerSetPinCodeOKForModify);
}

// A refused PIN ends the wait and leaves the page at its confirmation, which may be typed again.
void PUXAccountPinCodeLayer::sendPinCode(int32_t oldPin, const char* okRelay) {
    // The new PIN is taken from `secondPin`, which both callers set beforehand; `okRelay` decides
    // which handler takes over.
    if (isBusy(this)) return;
    showBusy(this,
             BusyNotifications{.reply = note::kUiSetPinCodeOk, .okRelay = okRelay, .error = note::kUiSetPinCodeError});
    AccountManager::getInstance()->doSetPinCode(oldPin, secondPin);
}

void PUXAccountPinCodeLayer::onSetPinCodeOKForCreate(engine::Payload) {
    // The payload is not read: what gets stored is the member that was sent. The page stays open
    // until the frequency popup closes it.
    GameUser::getInstance()->setPinCode(secondPin);
    queueMainSceneAction([](MainScene&) { CommonPopupLayer::showPinCodeFrequency(); });
}

void PUXAccountPinCodeLayer::onSetPinCodeOKForModify(engine::Payload) {
    GameUser::getInstance()->setPinCode(secondPin);
    alertThenClosePinPage("W10012", "W60063");
}

void PUXAccountPinCodeLayer::onExit() {
    // init() may have returned before building the field, hence the test.
    if (field.getEditBox()) field.getEditBox()->closeKeyboard();
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}

// The PIN settings

bool PinCodeSettingWindow::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, settingPanel, kLayout);
    if (!settingPanel) return false;
    // Set before the fill() below and the clicked() calls, which are given no widget of their own.
    ui_ = settingPanel;
    setAnchorPoint({0, 0});
    setContentSize(settingPanel->getContentSize());
    fill({Fill::key("Label_table", "202672"), Fill::key("Button_1", "B100241"), Fill::key("Button_2", "B100242"),
          Fill::key("Button_3", "B100243")});
    return true;
}

bool PinCodeSettingWindow::canBeClosed(engine::Touch* touch) const { return clicked("Button_close", touch); }

bool PinCodeSettingWindow::onClicked(engine::Touch* touch) {
    // True lets the host close this popup, while the PIN page is brought up through the queue.
    if (clicked("Button_1", touch)) {
        queueMainSceneAction([](MainScene& scene) {
            if (auto* page = scene.getPUXAccountPinCodeLayer()) page->refreshPinCodeLayer(0);
            scene.showPUXAccountPinCodeLayer();
        });
        return true;
    }
    // The next popup is queued and this one is just hidden; false keeps the host open.
    const auto handOver = [this](void (*show)()) {
        queueMainSceneAction([show](MainScene&) { show(); });
        setVisible(false);
        return false;
    };
    if (clicked("Button_2", touch)) return handOver(&CommonPopupLayer::showPinCodeFrequency);
    if (clicked("Button_3", touch)) return handOver(&CommonPopupLayer::showForgetPinCode);
    return false;
}

// The PIN frequency

bool PinCodeFrequencyWindow::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, frequencyPanel, kLayout);
    if (!frequencyPanel) return false;
    ui_ = frequencyPanel;
    setAnchorPoint({0, 0});
    setContentSize(frequencyPanel->getContentSize());
    fill({Fill::key("Label_table", "202667"), Fill::lines("Label_text", "202668"), Fill::key("Button_ok", "B100033")});
    constexpr const char* kOptionKeys[] = {"202669", "202670", "202671"};
    for (int32_t k = 0; k < std::ssize(kOptionKeys); ++k) {
        engine::Widget* row = child("Panel_" + std::to_string(k + 1));
        if (!row) continue;
        // Panel_1 to Panel_3 get the tags 0 to 2, which are the Mode values, so tags and modes
        // convert without a table. A row that is not found leaves the tags of the others right.
        row->setTag(k);
        game::ui::fill(row, {Fill::key("Label_n", kOptionKeys[k])});
        optionPanels.push_back(row);
    }
    const int32_t stored = LocalDataManager::getInstance()->getPinFrequencyType();
    // A value outside 0 to 2, such as the negative one before a first choice, preselects
    // kEveryTime. The rows must be collected by now, as this call marks the chosen one.
    updateForSelected(stored >= kEveryTime && stored <= kRarely ? Mode(stored) : kEveryTime);
    okButton = child("Button_ok");
    observe(this, note::kPinCodeFrequencyWindowSetPinCodeExpireOK, &PinCodeFrequencyWindow::onSetPinCodeExpireOK);
    return true;
}

void PinCodeFrequencyWindow::updateForSelected(Mode type) {
    selectedType = type;
    fill({Fill::bright("Button_ok", type != kNone)});
    for (engine::Widget* row : optionPanels) game::ui::fill(row, {Fill::shown("Image_r", row->getTag() == type)});
}

bool PinCodeFrequencyWindow::onClicked(engine::Touch* touch) {
    // A tap on a row only changes the selection; the OK button sends it, and further taps on that
    // button during the wait are ignored.
    for (engine::Widget* row : optionPanels) {
        if (!ui_is_clicked(row, touch)) continue;
        updateForSelected(Mode(row->getTag()));
        return false;
    }
    if (!okButton || !clicked("Button_ok", touch) || isBusy(okButton)) return false;
    showBusy(okButton, BusyNotifications{.reply = note::kUiSetPinCodeExpireOk,
                                         .okRelay = note::kPinCodeFrequencyWindowSetPinCodeExpireOK});
    AccountManager::getInstance()->doSetPinCodeExpireTime(selectedType);
    return false;
}

void PinCodeFrequencyWindow::onSetPinCodeExpireOK(engine::Payload) {
    LocalDataManager& local = *LocalDataManager::getInstance();
    // Read before it is overwritten, because a negative value tells a first choice. Going from -1
    // to 1 closes the page at once; going from 0 to 2 shows an alert first, whose button closes
    // it.
    const int32_t before = local.getPinFrequencyType();
    local.setPinFrequencyType(selectedType);
    // The first choice follows a first PIN: the page has done its work.
    if (before < 0) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closePUXAccountPinCodeLayer();
        return;
    }
    alertThenClosePinPage("W10012", "W60062");
}
