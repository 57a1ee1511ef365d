#pragma once

#include <string>

#include "Classes/Controller/WindowOptions.h"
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

    // Titles, texts and captions are language keys:
    //     showAlertWindow("W10000", "W20041");
    //     showAlertWindow("W10000", text, engine::call(ok), {.buttonText = "B100244", .hideClose = true});
    //     showConfirmWindow("A10005", "A60015", engine::call(ok), {.onCancel = engine::call(cancel)});
    //     showConfirmWindow("A10001", "A40001", ConfirmEvents{.onOk = "ui_show_scout_research"});
    void showAlertWindow(const std::string& title, const std::string& message, engine::CallAction* ok = nullptr,
                         const AlertOptions& options = {});
    void showConfirmWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                           const ConfirmOptions& options = {});
    /// The confirming button on the left, in red.
    void showConfirmLeftWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                               const ConfirmOptions& options = {});
    /// The buttons post the named notifications.
    void showConfirmWindow(const std::string& title, const std::string& message, const ConfirmEvents& events);

private:
    friend class engine::Singleton<WindowController>;
    WindowController();

    /// Tells analytics that `operation` showed the text `message`.
    void logClick(const std::string& operation, const std::string& message) const;
    /// The layer that shows the windows; the main scene makes it when it has not yet done so.
    PopupLayer* windowLayer();

    PopupLayer* popupLayer_ = nullptr;
};
