#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Setting/SettingScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The account of a player with a bound PUX account or Facebook: the player's name and binding, the change of the
/// e-mail address or the unbinding of Facebook, the PIN code, the device lock, the instructions and the logout.
class PUXAccountLayer : public SettingScrollLayer {
public:
    static constexpr char kPanelLayout[] = "new/register_new_10_1";
    static constexpr float kPanelHeight = 870;
    enum BindingState : int32_t { kNone = 0, kEmailOnly = 1, kFacebookOnly = 2, kBoth = 3 };

    static PUXAccountLayer* create() { return createScreen<PUXAccountLayer>(); }

    bool init();
    /// Shows the view of the binding state.
    void updateUI();
    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    int32_t getBindingState() const { return bindingState; }
    engine::Widget* getPanel() const { return panel; }

    void onBindingAccountChanged(engine::Payload /*payload*/) { updateUI(); }
    void onDeviceLockTurnOffOK(engine::Payload payload);
    void onDeviceLockConfirmOK(engine::Payload payload);
    void onUnbindAccountOK(engine::Payload payload);
    void onDeviceLogoutOK(engine::Payload payload);

    // What the confirmations start, on the layer if it is still open.
    void turnDeviceLockOff();
    void turnDeviceLockOn();
    void sendDeviceLogout();

private:
    void fillView(bool facebookView);
    void doChangeEmail();
    void doUnbindFacebook();
    void doPinCode();
    void doDeviceLock();
    void doDeviceLogout();

    engine::Widget* panel = nullptr;
    int32_t bindingState = kNone;
};
