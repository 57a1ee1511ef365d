/*
 * Draws one gold offer as a row, with a layout built once by init() and refilled by updateItem().
 * The row's ItemInfo is kept for the buy button, which hands the gift bag's id to onBuyClicked
 * through the shared purchase button code. Nothing here changes with time, so the row schedules no
 * update.
 */
#include "Classes/View/Recharge/RechargeNormalItemWidget.h"

#include <unordered_map>

#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Recharge/PurchaseButtons.h"
#include "Classes/View/Recharge/RechargeRows.h"

namespace {

constexpr char kNormalItemLayout[] = "new/Recharge_new01_1";
constexpr engine::Vec2 kNormalItemGoldPosition{133, 153};

/// The picture of a gold offer, by its gift bag.
const std::unordered_map<int32_t, std::string>& normalItemPictures() {
    static const std::unordered_map<int32_t, std::string> pictures{{33000, "chongzhi_gold01"},
                                                                   {33001, "chongzhi_gold02"},
                                                                   {33002, "chongzhi_gold03"},
                                                                   {33003, "chongzhi_gold04"},
                                                                   {33004, "chongzhi_gold05"}};
    return pictures;
}

}  // namespace

bool RechargeNormalItemWidget::init() {
    if (!UIWidget::init() || !loadLayout(this, kNormalItemLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    goldLabel = recharge::addGoldLabel(child("Panel_1"), kNormalItemGoldPosition);
    return true;
}

void RechargeNormalItemWidget::updateItem(const ItemInfo& row) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(row.giftBagId);
    // Returning before info is replaced keeps the shown offer and the one the button buys the
    // same.
    if (!bag) return;
    info = row;
    recharge::fillGoldAndPrice(this, goldLabel, *bag);
    fill({Fill::key("Label_buy", "B100019")});
    game::store::showPurchase(child("Button_bt"), bag->getProductId());
    const auto& pictures = normalItemPictures();
    // Bag 33002 gets chongzhi_gold03. An id outside the table leaves the icon as it is, so a
    // reused row would keep the picture of its earlier offer.
    if (const auto picture = pictures.find(row.giftBagId); picture != pictures.end())
        fill({Fill::image("Image_icon1", picture->second)});
}

bool RechargeNormalItemWidget::onClick(engine::Touch* touch) {
    // The handler reads info when it runs, not when the row is filled, so a refilled row needs no
    // new handler.
    return onClicks(touch, {{"Button_bt", "", [this] {
                                 game::store::buyFrom(child("Button_bt"), info.productId,
                                                      [this] { onBuyClicked(info.giftBagId); });
                             }}});
}
