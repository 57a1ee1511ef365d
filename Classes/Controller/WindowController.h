#pragma once

#include <string>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class CallAction;
}
class AbstractWindowWidget;
class PopupLayer;

/// Puts popup windows on the screen: any window, the common alert and confirmations, and the gold checks that offer
/// the store when gold runs short. Every window goes onto the main scene's popup layer, which registers itself here
/// while it exists; without it nothing shows.
class WindowController : public engine::Object, public engine::Singleton<WindowController> {
public:
    ~WindowController() override;
    void setPopupLayer(PopupLayer* layer) { popupLayer_ = layer; }
    PopupLayer* getPopupLayer() const { return popupLayer_; }

    void showWindow(AbstractWindowWidget* window);
    /// Shown, then anchored at its middle at half the visible width and 0.55 of its height.
    void showWindowInMiddle(AbstractWindowWidget* window);
    /// Shown with the popup layer's grow animation.
    void showAniPopWindow(AbstractWindowWidget* window, bool animate, bool toMiddle, engine::Vec2 position,
                          engine::Vec2 anchor);
    void showAniPopWindowInMiddle(AbstractWindowWidget* window, bool animate, bool toMiddle, engine::Vec2 position,
                                  engine::Vec2 anchor);
    /// Whether the popup layer has a direct child of that name.
    bool hasWindowWithName(const std::string& name) const;

    /// Whether the city's gold covers `cost`; when it falls short, the out-of-gold window opens.
    bool isGoldEnoughOrShowRecharge(int32_t cost);
    /// The same for `count` of the item at its gold price.
    bool isGoldEnoughToBuyItemsOrShowRecharge(int32_t itemId, int32_t count);

    // Titles, texts and captions are language keys.
    void showAlertWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                         const std::string& buttonText, bool flag1 = false, bool hideClose = false,
                         bool scrollText = false);
    void showConfirmWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                           engine::CallAction* cancel, const std::string& okText, const std::string& cancelText,
                           engine::CallAction* close = nullptr, bool cancelStyle = false);
    void showConfirmLeftWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                               engine::CallAction* cancel, const std::string& okText, const std::string& cancelText,
                               engine::CallAction* close = nullptr);
    /// The buttons post the named notifications; an empty name posts nothing.
    void showConfirmWindow(const std::string& title, const std::string& message, const std::string& okEvent,
                           const std::string& cancelEvent, const std::string& okText, const std::string& cancelText,
                           const std::string& closeEvent);

private:
    friend class engine::Singleton<WindowController>;
    WindowController();

    /// Tells analytics that `operation` showed the text `message`.
    void logClick(const std::string& operation, const std::string& message) const;

    PopupLayer* popupLayer_ = nullptr;
};
