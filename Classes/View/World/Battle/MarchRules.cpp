/*
 * Holds the arithmetic and decisions of march setup as functions that work only on their
 * arguments, without reading game data or widgets. Some fill a march from stocks, some turn counts
 * into percentages and back within the march and stock limits, and the rest judge march types and
 * presets.
 */
#include "Classes/View/World/Battle/MarchRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace march_rules {
namespace {

constexpr int64_t kWhole = 100;
/// Preset status besides a saved one (1).
constexpr int32_t kEmptyPreset = 0;
constexpr int32_t kLockedPreset = 2;
constexpr int32_t kBeastMarchTypes[] = {2, 4, 16, 31, 33, 60, 61, 63, 67, 68, 80, 82};

// The flag separates a kind that is listed with a count of 0 from one that is not listed. The
// first match wins if an id appears twice.
int64_t stockOf(const std::vector<Stock>& stocks, int32_t soldierId, bool* found) {
    for (const Stock& stock : stocks) {
        if (stock.soldierId != soldierId) continue;
        *found = true;
        return stock.count;
    }
    *found = false;
    return 0;
}

}  // namespace

void sortStocks(std::vector<Stock>& stocks) {
    std::sort(stocks.begin(), stocks.end(), [](const Stock& a, const Stock& b) {
        // The id breaks ties between equal levels, which gives a fixed order although std::sort is
        // not stable.
        return a.level != b.level ? a.level > b.level : a.soldierId < b.soldierId;
    });
}

// Takes as much as possible from each stock in the given order. Stocks of 300 and 500 with a
// maximum of 600 give 300 and 300, and a stockTotal of 800. Kinds reached after the march is full
// get no entry and do not add to stockTotal.
Fill quickFill(const std::vector<Stock>& sorted, int64_t marchMax) {
    Fill fill;
    int64_t running = 0;
    for (const Stock& stock : sorted) {
        if (stock.count <= 0 || running >= marchMax) continue;
        const int64_t taken = std::min(stock.count, marchMax - running);
        fill.counts[stock.soldierId] = taken;
        running += taken;
        fill.stockTotal += stock.count;
    }
    return fill;
}

Fill presetFill(const std::map<int32_t, int32_t>& percents, const std::vector<Stock>& stocks, int64_t marchMax) {
    Fill fill;
    for (const Stock& stock : stocks) fill.stockTotal += std::max<int64_t>(stock.count, 0);
    int64_t sum = 0;
    for (const auto& [id, percent] : percents) sum += percent;
    // Percentages that add up to more than 100 are capped, so the target never exceeds the march
    // maximum.
    const auto target = static_cast<int64_t>(static_cast<double>(marchMax) *
                                             static_cast<double>(std::min(sum, kWhole)) / static_cast<double>(kWhole));
    int64_t running = 0;
    for (const auto& [id, percent] : percents) {
        if (running >= target) break;
        bool owned = false;
        const int64_t stock = stockOf(stocks, id, &owned);
        if (!owned) continue;
        // Shares are rounded up and the target cuts off the excess. For a maximum of 1001 and two
        // kinds at 50 percent, each share is 501; with enough stock the first gets 501 and the
        // second the remaining 500.
        const auto share = static_cast<int64_t>(std::ceil(static_cast<double>(marchMax) * percent / kWhole));
        // The break above keeps the upper bound positive, as clamp needs a range that is not
        // reversed.
        const int64_t count = std::clamp<int64_t>(std::min(stock, share), 0, target - running);
        fill.counts[id] = count;
        running += count;
    }
    return fill;
}

// Rounds down, so 2 of 3 gives 66. An empty stock gives 0 instead of dividing by zero.
int32_t percentOf(int64_t count, int64_t stock) {
    if (stock <= 0) return 0;
    return static_cast<int32_t>(std::clamp<int64_t>(count * kWhole / stock, 0, kWhole));
}

// Also cuts off the fraction, but calculates in float, so very large counts may come out
// differently from percentOf.
int32_t typedPercent(int64_t count, int64_t stock) {
    if (stock <= 0) return 0;
    const float share = static_cast<float>(count) * static_cast<float>(kWhole) / static_cast<float>(stock);
    return static_cast<int32_t>(std::clamp(std::trunc(share), 0.0F, static_cast<float>(kWhole)));
}

// total includes current, so moving one slider changes the march by want minus current.
SliderResult sliderMove(int64_t current, float percent, int64_t stock, int64_t total, int64_t marchMax) {
    const auto want = static_cast<int64_t>(static_cast<double>(stock) * percent / kWhole);
    // Down, or unchanged: the count follows the slider, which stays where the player put it.
    if (current >= want) return {want, static_cast<int32_t>(percent)};
    if (total >= marchMax) {
        // Rounded up so that the slider maps back to the same count: 1 of 3 gives 34, and 34
        // percent of 3 is cut to 1, while 33 percent would give 0.
        const int64_t back =
            stock > 0 ? static_cast<int64_t>(std::ceil(static_cast<double>(current) * kWhole / stock)) : 0;
        return {current, static_cast<int32_t>(std::min<int64_t>(back, kWhole))};
    }
    if (want - current + total <= marchMax) return {want, percentOf(want, stock)};
    // Takes the room left plus what this kind already has. With a stock of 1000, current 200,
    // total 900 and a maximum of 1000, a move to 50 percent wants 500 but gets 300, and the slider
    // goes to 30.
    const int64_t fits = marchMax - total + current;
    return {fits, percentOf(fits, stock)};
}

TypedResult typedCount(int64_t typed, int64_t others, int64_t marchMax, int64_t stock) {
    // Room in the march is applied first, then the stock. Typing 500 with 800 others, a maximum of
    // 1000 and a stock of 150 gives 200, then 150 with a rest of 0.
    int64_t count = std::max<int64_t>(std::min(typed, marchMax - others), 0);
    int64_t rest = stock - count;
    if (rest < 0) {
        count = stock;
        rest = 0;
    }
    return {count, rest};
}

int64_t carriedAmount(double load, double weight) {
    // A resource whose unit weighs nothing would carry without end; it counts as weighing 1.
    if (!(weight > 0)) weight = 1;
    const double amount = std::floor(load / weight);
    // Converting a double that is too large to an integer is undefined, so it is caught first. The
    // negated comparison also catches a value that is not a number.
    if (!(amount < static_cast<double>(std::numeric_limits<int64_t>::max())))
        return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(static_cast<int64_t>(amount), 0);
}

bool isBeastMarchType(int32_t marchType) {
    return std::ranges::find(kBeastMarchTypes, marchType) != std::end(kBeastMarchTypes);
}

// The first matching rule wins, so the order is part of the result. A preset with a hero is partly
// usable when the lord may not go, even if the hero is not the lord's, because that rule comes
// before the comparison. A heroId of 0 passes both hero rules.
PresetState presetState(const PresetFacts& facts) {
    if (facts.status == kEmptyPreset) return PresetState::kEmpty;
    if (facts.status == kLockedPreset) return PresetState::kLocked;
    if (facts.hasBeasts && !facts.beastsAllowed) return PresetState::kUnusable;
    if (!facts.lordAllowed && facts.heroId > 0) return PresetState::kPartly;
    if (facts.heroId >= 1 && facts.heroId != facts.lordHeroId) return PresetState::kUnusable;
    if (!facts.beastsFree) return PresetState::kPartly;
    if (facts.hasBeasts && facts.beastCount + facts.beastMarches > facts.beastMarchLimit) return PresetState::kPartly;
    if (!facts.troopsAtHome) return PresetState::kPartly;
    return PresetState::kFits;
}

}  // namespace march_rules
