/*
 * Turns the cost list of an exchange into item and amount pairs and compares them with what the
 * player holds. The counts and limits rest on the same reading of the entries and the same test of
 * holding. Nothing is kept between calls, so each answer follows the current stock.
 */
#include "Classes/View/Building/BlackMarket/BlackMarketCosts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Classes/Config/Columns.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace black_market {
namespace {

constexpr int32_t kUnbounded = 2000000000;

// An empty text, a sign or a space fails, so "-5" is no number. The unsigned char matters because
// isdigit is undefined for most negative values.
bool isNumber(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

bool ExchangeCost::held() const { return valid && ItemController::getItemNum(itemId) >= amount; }

std::vector<ExchangeCost> exchangeCosts(const BlackMarketConfig& row) {
    std::vector<ExchangeCost> costs;
    for (const std::string& entry : row.costList) {
        const std::vector<std::string> fields = splitColumn(entry, ";");
        ExchangeCost cost;
        if (fields.size() == 2 && isNumber(fields[0]) && isNumber(fields[1])) {
            const auto [id, amount] = readIdAndCount(entry);
            cost = {true, id, amount};
        }
        // An entry such as "12;x" is added unread, so the result has as many costs as the list has
        // entries.
        costs.push_back(cost);
    }
    return costs;
}

int32_t paidCosts(const std::vector<ExchangeCost>& costs) {
    return static_cast<int32_t>(std::ranges::count_if(costs, &ExchangeCost::held));
}

bool affordable(const BlackMarketConfig& row) {
    bool any = false;
    for (const ExchangeCost& cost : exchangeCosts(row)) {
        if (!cost.valid) continue;
        if (!cost.held()) return false;
        any = true;
    }
    return any;
}

int32_t exchangeCeiling(const BlackMarketConfig& row) {
    int32_t most = kUnbounded;
    // Whole exchanges count: 17 items at a cost of 5 allow 3, and the scarcest entry decides. An
    // amount of zero sets no limit and would divide by zero.
    for (const ExchangeCost& cost : exchangeCosts(row)) {
        if (cost.held() && cost.amount > 0)
            most = std::min(most, ItemController::getItemNum(cost.itemId) / cost.amount);
    }
    if (const auto record = GameUser::getInstance()->getExchangeItemData(row.getId())) {
        most = std::min(most, record->getCount());
    }
    return most;
}

void showBackdrop(engine::Widget* window) {
    game::ui::fill(window, {game::ui::Fill::image("Image_tbg", "build_heishi_07")});
    const engine::Widget* picture = ui_get_child_widget(window, "Image_icon");
    if (auto* backdrop = ui_get_child_widget(window, "Image_tbg"); backdrop && picture) {
        // One step below the picture, so that it can't cover it.
        backdrop->setLocalZOrder(picture->getLocalZOrder() - 1);
    }
}

}  // namespace black_market
