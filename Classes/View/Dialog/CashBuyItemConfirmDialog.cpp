/*
 * Shows a product's title, text and local price, and passes the purchase on to the recharge
 * controller when the buy button is tapped. `showWindow` stores the product id, price and purchase
 * code, and `buy` later reads them, so a show has to come before a tap can mean anything.
 */
#include "Classes/View/Dialog/CashBuyItemConfirmDialog.h"

#include <array>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The mask lies right over what the dialog covers.
constexpr int32_t kMaskZOrder = 1;
/// The purchase code of each product that has one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPurchaseCodes{
    {{"gold21", "33020"}, {"gold22", "33021"}}};

}  // namespace

void CashBuyItemConfirmDialog::show(const std::string& title, const std::string& text, const std::string& productId,
                                    double price) {
    if (CashBuyItemConfirmDialog* dialog = getPopupLayer()) dialog->showWindow(title, text, productId, price);
}

CashBuyItemConfirmDialog* CashBuyItemConfirmDialog::getPopupLayer() {
    return popupOf<CashBuyItemConfirmDialog>(ScreenId::CashBuyItemConfirmDialog);
}

void CashBuyItemConfirmDialog::closeLayer() { closeInScene(ScreenId::CashBuyItemConfirmDialog); }

bool CashBuyItemConfirmDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

void CashBuyItemConfirmDialog::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void CashBuyItemConfirmDialog::showWindow(const std::string& title, const std::string& text, const std::string& product,
                                          double usd) {
    initWindow();
    if (!ui_) return;
    // Matches the whole product id: "gold22" gives the code "33021", while a product outside the
    // table matches no pair.
    for (const auto& [code, forProduct] : kPurchaseCodes) {
        if (code == product) purchaseCode = forProduct;
    }
    productId = product;
    price = usd;
    ui_->setVisible(true);
    mask_->setVisible(true);
    // Title and text are text keys to be looked up, whereas the price arrives as finished text.
    fill({Fill::key("Label_table", title), Fill::key("Label_text", text),
          Fill::text("Button_c", PayController::getInstance()->getLocalPrice(productId, price))});
}

bool CashBuyItemConfirmDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    // A tap beside the window is swallowed without closing it, so it can't reach what lies
    // beneath; leaving takes the close button.
    if (!ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}, {"Button_c", "", [this] { buy(); }}});
}

void CashBuyItemConfirmDialog::buy() {
    closeLayer();
    RechargeController::getInstance()->buyCashProduct(purchaseCode, productId, price);
    // Records the tap that starts a purchase, with the product id as its last field, not a
    // completed payment.
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "24CashBuyItemConfirmDialog"}, {"2", "startCashBuy_click"}, {"3", productId}});
}
