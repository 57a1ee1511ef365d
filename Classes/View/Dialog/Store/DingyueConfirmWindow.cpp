/*
 * Lays out the confirmation of one gold club package and starts its purchase. init loads the
 * window and sizes it round the wrapped terms, while showInfoWindow stores the package and writes
 * its lines and price. confirm sends those stored values, so showInfoWindow has to run before the
 * player can confirm. initFormat is static because DingyueDialog gives its own long texts the same
 * look.
 */
#include "Classes/View/Dialog/Store/DingyueConfirmWindow.h"

#include <array>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kConfirmMaskZOrder = 1;
constexpr float kGoldClubFontSize = 18;
/// Over the row of buttons.
constexpr float kTermsBottom = 96;

/// Each package's two lines.
struct PackageLines {
    const char* product;
    const char* first;
    const char* second;
};
// Text keys, found by product id in showInfoWindow.
constexpr std::array<PackageLines, 3> kPackageLines{{
    {"gold11", "206817", "206818"},
    {"gold12", "206820", "206821"},
    {"gold13", "206823", "206824"},
}};

}  // namespace

void DingyueConfirmWindow::showWaiting(int32_t exchangeId, const std::string& productId, double price) {
    if (DingyueConfirmWindow* window = getPopupLayer()) window->showInfoWindow(exchangeId, productId, price);
}

DingyueConfirmWindow* DingyueConfirmWindow::getPopupLayer() {
    return popupOf<DingyueConfirmWindow>(ScreenId::DingyueConfirmWindow);
}

void DingyueConfirmWindow::closeLayer() { closeInScene(ScreenId::DingyueConfirmWindow); }

// Automatic sizing is off so that the width stays fixed, and the area's height of 0 leaves the
// text free to grow downwards. Breaking without spaces lets languages that write none wrap too. A
// null widget is passed over.
void DingyueConfirmWindow::initFormat(engine::Text* textWidget) {
    if (!textWidget) return;
    textWidget->setFontName(game::ui::kSystemFont);
    textWidget->setFontSize(kGoldClubFontSize);
    textWidget->setLineBreakWithoutSpace(true);
    textWidget->setAutoSize(false);
    textWidget->setTextAreaSize({kTextWidth, 0});
}

bool DingyueConfirmWindow::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kConfirmMaskZOrder);
    UIMenuTopLayer::addUIMenuTopCopy();
    initWindow();
    return true;
}

void DingyueConfirmWindow::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_top", "206815"), Fill::key("Button_left", "B100034"),
          Fill::key("Label_text", tr("206826") + "\n" + tr("206827") + "\n" + tr("206828") + "\n" + tr("206829"))});
    auto* terms = child<engine::Text>("Label_text");
    if (!VERIFY(terms)) return;
    // The format must be set before measuring, because the rendered height depends on the font and
    // on the wrapping at 554.
    initFormat(terms);
    terms->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
    const float termsHeight = terms->getRenderedSize().height;
    terms->setContentSize({kTextWidth, termsHeight});
    // The terms stand on their lower edge over the buttons, and the window grows upwards by their height.
    terms->setAnchorPoint(engine::anchors::kMiddleBottom);
    terms->setPositionY(kTermsBottom);
    // The window grows by the terms' height and stands on its lower edge.
    const engine::Size size = ui_->getContentSize();
    // A layout 300 high with terms of 120 becomes 420 high.
    ui_->setContentSize({size.width, size.height + termsHeight});
    ui_->setAnchorPoint(engine::anchors::kBottomLeft);
    // On a screen 1000 high the lower edge stands at 300.
    ui_->setPosition({0, static_cast<float>(kHeightShare * visibleSize_.height)});
}

// The values are stored before the table is searched. A product that is not in the table leaves
// the package lines and the price on the button unwritten.
void DingyueConfirmWindow::showInfoWindow(int32_t exchange, const std::string& product, double usd) {
    exchangeId = exchange;
    productId = product;
    price = usd;
    fill({Fill::key("Label_f", "206816")});
    for (const PackageLines& lines : kPackageLines) {
        if (product != lines.product) continue;
        // Fetched once and used for both the sentence and the button, so the two show the same
        // price.
        const std::string localPrice = PayController::getInstance()->getLocalPrice(product, usd);
        fill({Fill::key("Label_1", lines.first), Fill::key("Label_2", lines.second),
              Fill::text("Label_3", tr("206819", localPrice)), Fill::text("Button_rigth", localPrice)});
    }
}

bool DingyueConfirmWindow::onClick(engine::Touch* touch) {
    // A tap outside the window is swallowed and does not close it.
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_left", "", [] { closeLayer(); }}, {"Button_rigth", "", [this] { confirm(); }}});
}

void DingyueConfirmWindow::confirm() {
    // The purchase starts before closing, because its arguments are fields of the window that
    // closeLayer() takes away.
    RechargeController::getInstance()->dingyueProduct(std::to_string(exchangeId), productId, price);
    closeLayer();
}
