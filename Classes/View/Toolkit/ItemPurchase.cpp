/*
 * Gates spending on items: each purchase path checks that the price can be paid, then hands the
 * caller's action to the confirmation window, which runs it on the player's answer. Both purchase
 * functions return before that answer comes, so true means that the question was asked or, in
 * useOrBuyItem(), that the action already ran. The loyalty line functions fill and answer the
 * small bar that shows the player's contribution.
 */
#include "Classes/View/Toolkit/ItemPurchase.h"

#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace game::ui {

bool confirmItemPurchase(int32_t itemId, ItemPrice price, std::function<void()> ok, std::function<void()> cancel,
                         int32_t count) {
    const auto item = ItemConfig::getItemConfig(itemId);
    if (!item) return false;
    const bool loyalty = price == ItemPrice::Loyalty;
    // Multiplied before any rounding: at 2.5 each, three cost 7.5, so the check below takes 7
    // while the confirmation receives 7.5.
    const double cost = (loyalty ? item->getPriceAlliance() : item->getPrice()) * count;
    // The checks take the whole price; the confirmation shows it as configured.
    const bool affordable =
        loyalty ? AllianceDataManager::getInstance()->checkAllianceBuy(static_cast<int32_t>(std::trunc(cost)), true)
                : hasEnoughCoins(std::trunc(cost));
    if (!affordable) return false;
    // Empty callbacks become ones that do nothing, so both answers have something to run.
    if (!ok) ok = [] {};
    if (!cancel) cancel = [] {};
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(itemId, 0), cost, engine::call(std::move(ok)),
                                          engine::call(std::move(cancel)), loyalty);
    return true;
}

bool useOrBuyItem(int32_t itemId, std::function<void()> act, BuyWith with) {
    const auto held = GameUser::getInstance()->getItem(itemId);
    // A held record with a count of 0 is treated as not held and goes on to the purchase.
    if (held && held->getCount() > 0) {
        act();
        return true;
    }
    const auto item = ItemConfig::getItemConfig(itemId);
    if (!item) return false;
    const double gold = item->getPrice();
    const double loyalty = item->getPriceAlliance();
    const bool byGold = gold > 0 && hasEnoughCoins(std::trunc(gold));
    // Short-circuiting keeps the loyalty check from running when gold suffices or only gold is
    // allowed. With a gold price of 0 and a loyalty price of 300, the gold check is skipped, 300
    // is checked against loyalty, and the confirmation asks for 300 with its loyalty flag set.
    if (!byGold &&
        (with == BuyWith::GoldOnly || !(loyalty > 0 && AllianceDataManager::getInstance()->checkAllianceBuy(
                                                           static_cast<int32_t>(std::trunc(loyalty)), true))))
        return false;
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(itemId, 0), byGold ? gold : loyalty,
                                          engine::call(std::move(act)), nullptr, !byGold);
    return true;
}

void fillLoyaltyLine(engine::Widget* line) {
    if (!line) return;
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Without member info the line shows a contribution of 0.
    fill(line, {Fill::image("Image_icon", "loyalty_icon"),
                Fill::text("Label_text", tr("200709", member ? member->getContribution() : 0))});
}

bool clickLoyaltyLine(engine::Widget* line, const engine::Touch* touch) {
    if (!line || !line->isVisible() || !ui_child_button_is_clicked(line, "Button_21", touch)) return false;
    WindowController::getInstance()->showAlertWindow("A10001", "200716");
    return true;
}

}  // namespace game::ui
