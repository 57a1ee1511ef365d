#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Account/PinCodeField.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

/// The PIN page: a first PIN typed twice (the create flow), or the present PIN and then the new one twice (the change
/// flow), sent to the server, which keeps it.
class PUXAccountPinCodeLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kPanelLayout[] = "new/register_new_13_1";
    static constexpr char kTitleKey[] = "202662";
    /// The room between the resource bar and the panel's bottom.
    static constexpr float kPanelDrop = 320;

    enum Mode : int32_t { kCreate = 1, kModify = 2 };

    static PUXAccountPinCodeLayer* create() { return createScreen<PUXAccountPinCodeLayer>(); }

    bool init();
    /// Starts the flow that fits the player (change when a PIN is set) at the step, forgetting what it collects.
    void refreshPinCodeLayer(int32_t step);

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void resetPinUI() { field.resetPinUI(); }
    void updatePinUI() { field.updatePinUI(); }
    void updateForCreatePinCode();
    void updateForModifyPinCode();
    void updateCheckForCreate();
    void updateCheckForModify();
    void onSetPinCodeOKForCreate(engine::Payload payload);
    void onSetPinCodeOKForModify(engine::Payload payload);

    /// Touches reach the PIN field by themselves.
    bool onClick(engine::Touch*) override { return false; }
    void update(float) override {}
    void onExit() override;

    int32_t getPinMode() const { return pinMode; }
    int32_t getPinStep() const { return pinStep; }
    int32_t getFirstPin() const { return firstPin; }
    int32_t getSecondPin() const { return secondPin; }
    int32_t getCurrentPin() const { return currentPin; }
    engine::Widget* getPinPanel() const { return pinPanel; }
    const PinCodeField& getField() const { return field; }

private:
    /// The prompt of the step in "Label_pin".
    void showPrompt(const char* key);
    /// The notice under the digits, or none.
    void showNotice(const std::string& key);
    /// Sends the confirmed PIN; the reply goes on as the flow's own notification.
    void sendPinCode(int32_t oldPin, const char* okRelay);

    engine::Widget* background = nullptr;
    engine::Widget* pinPanel = nullptr;
    /// The PIN field (pinEditBox) and its four markers (pinDots).
    PinCodeField field;
    int32_t pinMode = kCreate;
    int32_t pinStep = 0;
    int32_t firstPin = -1;
    int32_t secondPin = -1;
    int32_t currentPin = -1;
};

/// The PIN settings: change the PIN, choose how often it is asked, or ask for a forgotten one.
class PinCodeSettingWindow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/register_new_23_1";

    static PinCodeSettingWindow* create() { return createScreen<PinCodeSettingWindow>(); }

    bool init();
    bool canBeClosed(engine::Touch* touch) const;
    /// True when the popup host is to close.
    bool onClicked(engine::Touch* touch);

    engine::Widget* getPanel() const { return settingPanel; }

private:
    engine::Widget* settingPanel = nullptr;
};

/// How often the PIN is asked: the choice is stored on the device once the server has taken it.
class PinCodeFrequencyWindow : public UIWidget {
public:
    static constexpr char kLayout[] = "new/register_new_22_1";

    /// 0 asks on every return to the foreground.
    enum Mode : int32_t { kNone = -1, kEveryTime = 0, kSometimes = 1, kRarely = 2 };

    static PinCodeFrequencyWindow* create() { return createScreen<PinCodeFrequencyWindow>(); }

    bool init();
    void updateForSelected(Mode type);
    /// The window has no close action.
    bool canBeClosed(engine::Touch*) const { return false; }
    /// Never closes the host: the server's answer does.
    bool onClicked(engine::Touch* touch);
    void onSetPinCodeExpireOK(engine::Payload payload);

    int32_t getSelectedType() const { return selectedType; }
    engine::Widget* getOkButton() const { return okButton; }

private:
    engine::Widget* frequencyPanel = nullptr;
    std::vector<engine::Widget*> optionPanels;
    engine::Widget* okButton = nullptr;
    int32_t selectedType = kNone;
};
