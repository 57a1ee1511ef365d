#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Button.h"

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

bool hits(engine::Widget* root, const char* name, const engine::Touch* touch) {
    engine::Widget* widget = root ? root->findWidget(name) : nullptr;
    return widget && touch && widget->isHit(touch->getLocation());
}

}  // namespace

bool QueuePanelUnlockWindow::init() {
    if (!engine::Widget::init()) return false;
    setContentSize(kWindowSize);
    return true;
}

void QueuePanelUnlockWindow::showWindowUIInfos(PopUnlockQueueWinType type) {
    windowType = type;
    const auto kind = std::ranges::find(kKinds, type, &UnlockKind::type);
    if (kind == std::end(kKinds)) return;
    createWidget(layoutRoot, kind->layout);
    giftBagName = kind->giftBag;
    if (!layoutRoot) return;
    auto* recharge = RechargeDataManager::getInstance();
    if (!recharge->specialBagIds.contains(giftBagName)) UserManager::getInstance()->doGetSpecialGiftbag({giftBagName});
    addChild(layoutRoot);
    auto* buy = layoutRoot->findWidget<engine::Button>("Button_29");
    if (VERIFY(buy)) {
        buy->setVisible(true);
        const std::string caption = tr(kBuyCaption);
        if (buy->getTitleText() != caption) buy->setTitleText(caption);
    }
    setContentSize(layoutRoot->getContentSize());
}

bool QueuePanelUnlockWindow::onClickAndClose(engine::Touch* touch) {
    if (hits(layoutRoot, "Button_close", touch)) return true;
    if (!hits(layoutRoot, "Button_29", touch)) return false;
    auto* recharge = RechargeDataManager::getInstance();
    const auto id = recharge->specialBagIds.find(giftBagName);
    if (id != recharge->specialBagIds.end()) {
        const auto bag = recharge->specialBagMaps.find(giftBagName);
        if (bag != recharge->specialBagMaps.end()) recharge->addGiftBagData(bag->second);
        CommonPopupLayer::showRechargeRichBag(id->second, nullptr);
    } else {
        UIManager::getInstance()->showRechargeLayer();
    }
    return true;
}

bool QueuePanelUnlockWindow::onClickAndStay(engine::Touch*) { return true; }
