#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// Confirms a purchase paid with money in the platform's store: a title, a text and a buy button with the product's
/// local price. The buy button starts the store's purchase and closes; the server credits the goods when the store
/// reports the payment.
class CashBuyItemConfirmDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/battle_pass_07_1";
    /// Where the window's middle stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.7;

    static CashBuyItemConfirmDialog* create() { return createScreen<CashBuyItemConfirmDialog>(); }

    /// Nothing without a main scene.
    static void show(const std::string& title, const std::string& text, const std::string& productId, double price);
    static CashBuyItemConfirmDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showWindow(const std::string& title, const std::string& text, const std::string& productId, double price);

    const std::string& getPurchaseCode() const { return purchaseCode; }
    const std::string& getProductId() const { return productId; }

private:
    void buy();

    /// What the store's purchase is told besides the product.
    std::string purchaseCode;
    std::string productId;
    /// In US dollars, for a store that has no local price.
    double price = 0;
};
