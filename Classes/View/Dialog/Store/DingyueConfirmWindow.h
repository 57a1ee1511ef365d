#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

namespace engine {
class Text;
}  // namespace engine

/// Confirms the purchase of one package of the gold club: the subscription's terms, the package's two lines and its
/// local price. The confirm button starts the store's subscription and closes.
class DingyueConfirmWindow : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/gold_clup_06_1";
    /// Where the window's lower edge stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.3;
    /// The width that the long texts of the gold club wrap at.
    static constexpr float kTextWidth = 554;

    static DingyueConfirmWindow* create() { return createScreen<DingyueConfirmWindow>(); }

    /// Nothing without a main scene.
    static void showWaiting(int32_t exchangeId, const std::string& productId, double price);
    static DingyueConfirmWindow* getPopupLayer();
    static void closeLayer();
    /// The look of the gold club's long texts: the system font at 18, wrapped at the width, any height.
    static void initFormat(engine::Text* textWidget);

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showInfoWindow(int32_t exchangeId, const std::string& productId, double price);

    const std::string& getProductId() const { return productId; }

private:
    void confirm();

    int32_t exchangeId = 0;
    std::string productId;
    /// In US dollars, for a store that has no local price.
    double price = 0;
};
