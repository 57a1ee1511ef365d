/*
 * Lets the player revive the hero for gold or for alliance loyalty and closes once the revival is
 * confirmed. Outside an alliance the prices are filled in directly; inside one the shop stock is
 * requested first, and its relayed notification triggers the fill. A tap on a price panel changes
 * the selection, which decides both the brightness of the confirm button and the request that
 * confirm sends. The reply to that request is relayed to onRevived, which closes the window.
 */
#include "Classes/View/Lord/ReviveHeroWindowWidget.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Color.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kReviveLayout[] = "new/Popup_window_new_09_1";

// Without lord data the loyalty counts as 0, so any price above 0 shows red and cannot be
// confirmed.
int32_t reviveLoyalty() {
    const auto lord = GameUser::getInstance()->getLordInfo();
    return lord ? lord->getLoyalty() : 0;
}

double reviveGems() {
    const auto village = GameUser::getInstance()->getVillage();
    return village ? village->getDiamond() : 0;
}

/// A price with its separators, red when what the player holds does not cover it.
void showRevivePrice(engine::Widget* panel, int32_t price, double held) {
    auto* label = panel ? panel->findWidget<engine::Text>("Label_text1") : nullptr;
    if (!VERIFY(label)) return;
    label->setString(num_to_english_text(price));
    // Holding exactly the price is enough: 500 held against 500 stays white, 499 turns red.
    label->setTextColor(held < price ? engine::colors::kRed : engine::colors::kWhite);
}

}  // namespace

ReviveHeroWindowWidget::~ReviveHeroWindowWidget() = default;

bool ReviveHeroWindowWidget::init() {
    if (!UIWidget::init()) return false;
    engine::Widget* layout = loadLayout(this, kReviveLayout);
    if (!layout) return false;
    setAnchorPoint({0, 0});
    setContentSize(layout->getContentSize());
    fill({Fill::key("Label_top", "161500"), Fill::lines("Label_1", "161501"), Fill::key("Label_2", "161502"),
          Fill::lines("Label_3", "161503"), Fill::shown("Button_select"), Fill::key("Button_select", "B100181")});
    confirmButton = child("Button_select");
    coinPanel = child("Panel_left");
    loyaltyPanel = child("Panel_right");
    // Stays hidden until doUpdateWindow has written the prices, so the layout's placeholder texts
    // are not seen while the stock is awaited.
    layout->setVisible(false);
    observe(this, note::kUiGetAllianceInventoryOk, &ReviveHeroWindowWidget::onAllianceInventory);
    observe(this, note::kUiReviveHeroConfirmOk, &ReviveHeroWindowWidget::onRevived);
    // The other methods use these three widgets without a null check, so creation has to fail when
    // one is missing.
    return confirmButton && coinPanel && loyaltyPanel;
}

void ReviveHeroWindowWidget::showWindow() {
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        doUpdateWindow();
        return;
    }
    // A refused or lost stock still fills the window, only without the loyalty offer.
    showBusy(this, BusyNotifications{.reply = note::kUiAllianceShopInventoryUpdated,
                                     .okRelay = note::kUiGetAllianceInventoryOk,
                                     .errorRelay = note::kUiGetAllianceInventoryOk,
                                     .timeoutRelay = note::kUiGetAllianceInventoryOk});
    // Sent only after the relays are set up, so that the answer finds them in place.
    AllianceManager::getInstance()->doGetShopInventory();
}

// A missing item config gives a price of 0 rather than an error; the loyalty price does the same.
int32_t ReviveHeroWindowWidget::getCoinPrice() {
    const auto item = ItemConfig::getItemConfig(kReviveItem);
    return item ? static_cast<int32_t>(item->getPrice()) : 0;
}

int32_t ReviveHeroWindowWidget::getLoyaltyPrice() {
    const auto item = ItemConfig::getItemConfig(kReviveItem);
    return item ? static_cast<int32_t>(item->getPriceAlliance()) : 0;
}

bool ReviveHeroWindowWidget::canBuyWithLoyalty() {
    const auto* alliances = AllianceDataManager::getInstance();
    if (!alliances->hasAlliance()) return false;
    const auto stock = alliances->getInventoryByItemId(kReviveItem);
    return stock && stock->getItemNums() > 0;
}

void ReviveHeroWindowWidget::doUpdateWindow() {
    showRevivePrice(coinPanel, getCoinPrice(), reviveGems());
    if (canBuyWithLoyalty()) {
        showRevivePrice(loyaltyPanel, getLoyaltyPrice(), reviveLoyalty());
    } else {
        // The same label carries either the price or this text. Its colour is reset because an
        // earlier fill may have left it red for an unaffordable price.
        fill(loyaltyPanel, {Fill::key("Label_text1", "900309")});
        if (auto* label = loyaltyPanel->findWidget<engine::Text>("Label_text1"))
            label->setTextColor(engine::colors::kWhite);
    }
    updateSelection();
    root()->setVisible(true);
}

void ReviveHeroWindowWidget::updateSelection() {
    fill(coinPanel, {Fill::shown("Image_14", selection == kCoins)});
    fill(loyaltyPanel, {Fill::shown("Image_14", selection == kLoyalty)});
    // Brightness doubles as permission, since onClickAndStay confirms only on a bright button.
    // Gold always leaves it bright because a shortage is dealt with in confirm; loyalty of 300
    // against a price of 500 dims it.
    confirmButton->setBright(selection == kCoins || reviveLoyalty() >= getLoyaltyPrice());
}

void ReviveHeroWindowWidget::onAllianceInventory(engine::Payload) { doUpdateWindow(); }

void ReviveHeroWindowWidget::onRevived(engine::Payload) { doCloseWindow(); }

bool ReviveHeroWindowWidget::onClickAndClose(engine::Touch* touch) { return clicked("Button_close", touch); }

void ReviveHeroWindowWidget::confirm() {
    // Loyalty is not compared with the price again here; the bright button has already stood for
    // that check.
    if (selection == kLoyalty) {
        showBusy(confirmButton,
                 BusyNotifications{.reply = note::kUiReviveHeroOk, .okRelay = note::kUiReviveHeroConfirmOk});
        UserManager::getInstance()->doReviveHeroByLoyalty();
        return;
    }
    // When the gold does not suffice, the window closes and no revival is requested.
    if (!WindowController::getInstance()->isGoldEnoughOrShowRecharge(getCoinPrice())) {
        doCloseWindow();
        return;
    }
    showBusy(confirmButton, BusyNotifications{.reply = note::kUiReviveHeroOk, .okRelay = note::kUiReviveHeroConfirmOk});
    UserManager::getInstance()->doReviveHeroByCoin();
}

bool ReviveHeroWindowWidget::onClickAndStay(engine::Touch* touch) {
    // While a revival request is pending every touch is swallowed, so it can be neither sent twice
    // nor have its payment switched midway.
    if (isBusy(confirmButton)) return true;
    if (clicked("Button_select", touch)) {
        if (confirmButton->isBright()) confirm();
        return true;
    }
    if (ui_is_clicked(coinPanel, touch)) {
        if (selection != kCoins) {
            selection = kCoins;
            updateSelection();
        }
        return true;
    }
    if (ui_is_clicked(loyaltyPanel, touch)) {
        // The stock is checked again at the tap. Without it the selection stays as it was, but the
        // touch still counts as handled.
        if (canBuyWithLoyalty() && selection != kLoyalty) {
            selection = kLoyalty;
            updateSelection();
        }
        return true;
    }
    // Touches on the rest of the window are consumed too; one outside it is reported as not
    // handled.
    return ui_is_clicked(root(), touch);
}
