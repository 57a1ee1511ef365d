/*
 * Brings popup windows onto the main scene's popup layer and logs the common alerts and
 * confirmations. The show methods obtain the layer through windowLayer, which has the scene create
 * it on first need, and they do nothing when the window or the layer is missing. The gold checks
 * use the same layer to open the out-of-gold window.
 */
#include "Classes/Controller/WindowController.h"

#include <typeinfo>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/CommonAlertWindowWidget.h"
#include "Classes/View/Window/CommonConfirmEventWindow.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Scene/Director.h"

namespace {

/// Where a window in the middle stands, as shares of the visible size.
constexpr float kMiddleX = 0.5F;
constexpr double kMiddleY = 0.55;

// On a visible size of 640 by 1136 the window's middle lands at (320, 624.8).
void placeInMiddle(AbstractWindowWidget* window) {
    window->setAnchorPoint(engine::anchors::kMiddle);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    window->setPosition({kMiddleX * visible.width, static_cast<float>(kMiddleY * visible.height)});
}

}  // namespace

PopupLayer* WindowController::windowLayer() {
    if (!popupLayer_) {
        // The new layer registers itself through setPopupLayer, which is why the field is read
        // again below instead of using a result of this call.
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->createPopupLayer();
    }
    return popupLayer_;
}

void WindowController::showWindow(AbstractWindowWidget* window) {
    // A null window is sorted out first, so it does not cause a layer to be created.
    if (PopupLayer* layer = window ? windowLayer() : nullptr) layer->showWindow(window);
}

void WindowController::showWindowInMiddle(AbstractWindowWidget* window) {
    showWindow(window);
    // Placed after showing, so that this position replaces any that showing has set.
    if (window) placeInMiddle(window);
}

void WindowController::showAniPopWindow(AbstractWindowWidget* window, bool animate, bool toMiddle,
                                        engine::Vec2 position, engine::Vec2 anchor) {
    if (PopupLayer* layer = window ? windowLayer() : nullptr)
        layer->showAniPopWindow(window, animate, toMiddle, position, anchor);
}

void WindowController::showAniPopWindowInMiddle(AbstractWindowWidget* window, bool animate, bool toMiddle,
                                                engine::Vec2 position, engine::Vec2 anchor) {
    // Without animation the window always goes to the middle, and toMiddle, position and anchor
    // are ignored.
    if (!animate) {
        showWindowInMiddle(window);
        return;
    }
    showAniPopWindow(window, true, toMiddle, position, anchor);
    if (window && toMiddle) placeInMiddle(window);
}

// Asks the current layer only and does not create one; without a layer the answer is false.
bool WindowController::hasWindowWithName(const std::string& name) const {
    return popupLayer_ && popupLayer_->getChildByName(name);
}

// False can also mean that the layer or the city is missing, and then no window opens. A balance
// equal to the cost is enough.
bool WindowController::isGoldEnoughOrShowRecharge(int32_t cost) {
    PopupLayer* layer = windowLayer();
    if (!layer) return false;
    const std::shared_ptr<Village> village = GameUser::getInstance()->getVillage();
    if (!village) return false;
    if (village->getDiamond() >= static_cast<double>(cost)) return true;
    layer->showOutOfCoins(cost);
    return false;
}

bool WindowController::isGoldEnoughToBuyItemsOrShowRecharge(int32_t itemId, int32_t count) {
    const ItemConfig::Ptr item = ItemConfig::getItemConfig(itemId);
    if (!item) return false;
    // At a price of 50, a count of 3 is checked as a cost of 150.
    return isGoldEnoughOrShowRecharge(static_cast<int32_t>(item->getPrice() * count));
}

void WindowController::showAlertWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                                       const AlertOptions& options) {
    showWindow(CommonAlertWindowWidget::create(title, message, ok, options));
    // The log entry is written whether or not a layer was there to show the window.
    logClick("showAlertWindow", message);
}

void WindowController::showConfirmWindow(const std::string& title, const std::string& message, engine::CallAction* ok,
                                         const ConfirmOptions& options) {
    showWindow(CommonConfirmWindowWidget::create(title, message, ok, options));
    logClick("showConfirmWindow", message);
}

void WindowController::showConfirmLeftWindow(const std::string& title, const std::string& message,
                                             engine::CallAction* ok, const ConfirmOptions& options) {
    showWindow(CommonConfirmWindowOKLeftWidget::create(title, message, ok, options));
    logClick("showConfirmLeftWindow", message);
}

void WindowController::showConfirmWindow(const std::string& title, const std::string& message,
                                         const ConfirmEvents& events) {
    showWindow(CommonConfirmEventWindow::create(title, message, events));
    // Logged under the same name as the variant with callbacks, so the two look alike in
    // analytics.
    logClick("showConfirmWindow", message);
}

void WindowController::logClick(const std::string& operation, const std::string& message) const {
    // The class name is that of the object's runtime type, so a derived controller would log its
    // own name.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", operation}, {"3", message}});
}

WindowController::WindowController() = default;
WindowController::~WindowController() = default;
