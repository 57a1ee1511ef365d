#pragma once

#include <cstdint>
#include <vector>

class BlackMarketConfig;
namespace engine {
class Widget;
}  // namespace engine

/// What an exchange of the black market costs, entry by entry, as the exchange list and the exchange window read it;
/// and the backdrop that the black market's windows share.
namespace black_market {

struct ExchangeCost {
    /// The entry is an item id and an amount; any other entry counts as an entry and is never paid.
    bool valid = false;
    int32_t itemId = 0;
    int32_t amount = 0;

    bool held() const;
};

/// Every entry of the row's cost list, in its order.
std::vector<ExchangeCost> exchangeCosts(const BlackMarketConfig& row);
/// How many of the entries the player holds.
int32_t paidCosts(const std::vector<ExchangeCost>& costs);
/// Whether the player holds every entry, and there is one at least.
bool affordable(const BlackMarketConfig& row);
/// How many exchanges the player may make at most: no more than the held entries pay for, nor than the exchanges left
/// on the player's record of the row. Without either, a bound far beyond any count.
int32_t exchangeCeiling(const BlackMarketConfig& row);

/// The black market's backdrop in the window's "Image_tbg", behind the picture of what the window shows.
void showBackdrop(engine::Widget* window);

}  // namespace black_market
