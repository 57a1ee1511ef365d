/*
 * Opens a window that offers a gift bag for a second building or research queue. showWindow()
 * creates the window, fills it by its type and hands it to the WindowController. The type selects
 * a row of kKinds, which gives both the layout and the bag's name; the buy button later opens the
 * bag of that stored name.
 */
#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"

#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

namespace {

constexpr engine::Size kWindowSize{640, 630};
constexpr char kBuyCaption[] = "B100019";

/// The layout and the gift bag of each kind of window.
struct UnlockKind {
    QueuePanelUnlockWindow::PopUnlockQueueWinType type;
    const char* layout;
    const char* giftBag;
};
constexpr UnlockKind kKinds[] = {
    {QueuePanelUnlockWindow::kBuildingQueue, "new/build_line_1", "unlock_2building"},
    {QueuePanelUnlockWindow::kResearchQueue, "new/build_line_2", "unlock_2research"},
};

}  // namespace

void QueuePanelUnlockWindow::showWindow(PopUnlockQueueWinType type) {
    QueuePanelUnlockWindow* window = create();
    if (!window) return;
    // The window is filled before it is shown, so it already has its layout's size instead of the
    // preset kWindowSize.
    window->showWindowUIInfos(type);
    WindowController::getInstance()->showWindow(window);
}

bool QueuePanelUnlockWindow::init() {
    if (!engine::Widget::init()) return false;
    setContentSize(kWindowSize);
    return true;
}

void QueuePanelUnlockWindow::showWindowUIInfos(PopUnlockQueueWinType type) {
    windowType = type;
    const auto kind = std::ranges::find(kKinds, type, &UnlockKind::type);
    if (kind == std::end(kKinds)) return;
    // The name is stored before the layout is loaded, because both the request below and buy()
    // work from it.
    giftBagName = kind->giftBag;
    if (!loadLayout(this, kind->layout)) return;
    auto* recharge = RechargeDataManager::getInstance();
    // A bag that is not among the known special bags is requested now, ahead of a tap on the buy
    // button.
    if (!recharge->specialBagIds.contains(giftBagName)) UserManager::getInstance()->doGetSpecialGiftbag({giftBagName});
    fill({Fill::key("Button_29", kBuyCaption)});
    setContentSize(ui_->getContentSize());
}

bool QueuePanelUnlockWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"}, {"Button_29", "", [this] { buy(); }}});
}

void QueuePanelUnlockWindow::buy() const { ItemController::getInstance()->showGiftBagByKey(giftBagName); }

bool QueuePanelUnlockWindow::onClickAndStay(engine::Touch*) { return true; }
