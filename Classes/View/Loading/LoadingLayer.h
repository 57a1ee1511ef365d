#pragma once

#include <functional>

#include "Classes/View/Loading/LoadingBaseLayer.h"
#include "Engine/Core/Lifeline.h"

class EmailNotValidWindow;
class ForgetPasswordWindow;
class ForgetPinCodeWindow;
class LoginAuthorizeWindow;
class LoginErrorWindow;
class LoginMainWindow;
class LoginPUXAccountWindow;
class LoginPinCodeWindow;

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// The first scene of the app and of every restart: it creates the managers and controllers, runs the start-up behind
/// the loading screen, hosts the start-up alerts and the login windows, and hands over to the main scene.
class LoadingLayer : public LoadingBaseLayer {
public:
    static constexpr int32_t kLayerTag = 0;
    static constexpr int32_t kMainSceneTag = 1;

    CREATE_WITH_INIT(LoadingLayer)
    ~LoadingLayer() override;

    static engine::Scene* scene();
    static std::pair<engine::Scene*, LoadingLayer*> sceneAndLayer();

    bool init();
    void update(float seconds) override;
    void onTouchesBegan(const engine::Touches&, engine::Event*) override {}
    void onTouchesMoved(const engine::Touches&, engine::Event*) override {}
    void onTouchesEnded(const engine::Touches& touches, engine::Event* event) override;
    void onTouchesCancelled(const engine::Touches&, engine::Event*) override {}
    /// The panels' buttons that quit the app, or start it again, as the maintenance panel's "later" does.
    bool leavesTheGame(const engine::Widget& button) const override;

    void onLoadingFinished(engine::Payload payload);
    void delayShowAni(float seconds);

    bool isFinished() const { return finished; }

private:
    void onVersionError(engine::Payload payload);
    void onCheckUpdateError(engine::Payload payload) { onVersionError(payload); }
    void onCheckServerMaintainceError(engine::Payload payload);
    void onNetworkNotReachable(engine::Payload payload);
    void onNetworkError(engine::Payload payload);
    void onStorageTrouble(engine::Payload payload);
    void onServerTrouble(engine::Payload payload);
    void showBlogWebView(engine::Payload payload);
    /// A maintenance news screen over the loading screen, at the origin, at z-order, chain priority and tag `tag`,
    /// made by `make` where none of the tag is there yet: a second tap of the button that opens it, or a second post,
    /// opens no second one over the first.
    void addMaintenanceScreen(int32_t tag, const std::function<TouchChainMiddleLayer*()>& make);
    void onNotifiedShowLoginMainWindow(engine::Payload payload);
    void onNotifiedShowLoginPuxMainWindow(engine::Payload payload);
    void onNotifiedShowForgetPasswordWindow(engine::Payload payload);
    void onNotifiedForgetPasswordFeedback(engine::Payload payload);
    void onNotifiedShowPinCodeWindow(engine::Payload payload);
    void onNotifiedShowAuthorizeWindow(engine::Payload payload);
    void onNotifiedForgetPinCodeWindow(engine::Payload payload);
    void onNotifiedCloseForgetPasswordWindow(engine::Payload payload);
    void onNotifiedLoginError(engine::Payload payload);
    void onNotifiedCloseAll(engine::Payload payload);
    void onUserBanned(engine::Payload payload);

    /// A start-up alert of the two-button layout, with its texts.
    engine::Widget* initAlertWindow(const char* title, const char* text, const char* left, const char* right,
                                    bool hidden);
    void initNetworkWindow();
    void initUpdateWindow();
    void initNetworkNotReachableWindow();
    void initUserBannedWindow();
    void initServerMaintainceWindow();
    void refreshMaintainceTexts(bool withCountdown);
    void initLoginBackground();
    void showLoginMainWindow();
    void showLoginPUXAccountWindow();
    void showLoginPinCodeWindow(const std::string& email);
    void showLoginAuthorizeWindow(const std::string& email);
    void showLoginErrorWindow(int32_t code);
    void showForgetPasswordWindow();
    void closeForgetPasswordWindow();
    void showForgetPasswordFeedback(const std::string& email, int32_t status);
    void showForgetPinCodeWindow(const std::string& email);
    /// Adds a login window when it is new, centres it and shows it with the character.
    void showWindow(engine::Node* window, int32_t zOrder);
    /// Takes a login window away; it is made anew when it is shown again.
    template <class Window>
    void removeWindow(Window*& window);
    void closeAll();
    /// Shows the mask behind the front windows for as long as one of them is shown.
    void updateFrontMask();
    void raiseFrontMask();
    void reload();
    bool routeAlertTouch(const engine::Touch* touch);
    /// The window that a tap reaches now: the front one of the alerts and the login windows, as the touches are
    /// routed; null where none is shown.
    engine::Node* windowInFront() const;
    /// Whether the tap that lifts now at the point is a later tap of the gesture of the one before, whose window has
    /// gone from under the finger since or given way to another: it reaches nothing, as a double tap's second tap
    /// never lands on what its first uncovered or opened.
    bool followsOtherWindow(engine::Vec2 point, const engine::Node* front) const;

    /// Where, when and on which window the last tap lifted.
    struct LastTap {
        int64_t at = -1;
        engine::Vec2 point;
        engine::Weak<engine::Node> window;
        bool hadWindow = false;
    };
    LastTap lastTap_;

    /// Tells that the game waits for a server that is slow to let the player in.
    engine::Widget* waitingWidget_ = nullptr;
    engine::Widget* networkWindow_ = nullptr;
    engine::Widget* updateWindow_ = nullptr;
    engine::Widget* notReachableWindow_ = nullptr;
    engine::Widget* maintenanceWindow_ = nullptr;
    engine::Widget* bannedWindow_ = nullptr;
    /// Says that the content cannot be written on the device: it is full, or lets the game write nothing.
    engine::Widget* storageWindow_ = nullptr;
    /// Says that the server cannot let the player in for trouble of its own: a file that it serves is damaged, or
    /// its disk takes no writes.
    engine::Widget* serverTroubleWindow_ = nullptr;
    engine::Sprite* loginBackground_ = nullptr;
    EmailNotValidWindow* emailNotValidWindow_ = nullptr;
    LoginMainWindow* loginMainWindow_ = nullptr;
    LoginPUXAccountWindow* puxAccountWindow_ = nullptr;
    LoginAuthorizeWindow* authorizeWindow_ = nullptr;
    LoginErrorWindow* loginErrorWindow_ = nullptr;
    ForgetPasswordWindow* forgetPasswordWindow_ = nullptr;
    /// Dims the login windows while an error, the forgotten password or its notice stands over them.
    engine::Node* frontMask_ = nullptr;
    LoginPinCodeWindow* loginPinCodeWindow_ = nullptr;
    ForgetPinCodeWindow* forgetPinCodeWindow_ = nullptr;
    float visibleWidth = 0;
    float visibleHeight = 0;
    float displayedPercent = 0;
    float floorPercent = 0;
    std::string updateUrl;
    bool finished = false;
    bool networkUnreachable = false;
};
