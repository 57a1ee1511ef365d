#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The arithmetic of the march setup screen, apart from its widgets: how troops fill a march, how a slider or a typed
// count is held within the march size, which presets fit, and what a march carries.
namespace march_rules {

/// One troop type the player owns, in the order the rows show them.
struct Stock {
    int32_t soldierId = 0;
    int32_t level = 0;
    int64_t count = 0;
};

/// Higher levels first; equal levels by the lower soldier id.
void sortStocks(std::vector<Stock>& stocks);

/// Counts by soldier id, and the stock of the types that took part.
struct Fill {
    std::map<int32_t, int64_t> counts;
    int64_t stockTotal = 0;
};

/// The strongest types fill the march first, each up to its stock, until the march is full.
Fill quickFill(const std::vector<Stock>& sorted, int64_t marchMax);
/// A preset's percents of the march size, in ascending soldier id, within the stocks and at most the whole march.
Fill presetFill(const std::map<int32_t, int32_t>& percents, const std::vector<Stock>& stocks, int64_t marchMax);

/// What a slider shows after a move: the count, and the percent it is put to.
struct SliderResult {
    int64_t count = 0;
    int32_t percent = 0;
};
/// The count wanted by the slider's percent, held so that the march stays within `marchMax`. `total` is the sum of all
/// rows as they stand, this row's `current` count included.
SliderResult sliderMove(int64_t current, float percent, int64_t stock, int64_t total, int64_t marchMax);

/// A typed count held within the room the other rows leave and the stock: the count, and what stays at home.
struct TypedResult {
    int64_t count = 0;
    int64_t rest = 0;
};
TypedResult typedCount(int64_t typed, int64_t others, int64_t marchMax, int64_t stock);

/// The whole part of count x 100 / stock; 0 without stock.
int32_t percentOf(int64_t count, int64_t stock);
/// The same in single precision, where a typed count puts its slider: with millions at home it may come out one
/// higher than `percentOf`.
int32_t typedPercent(int64_t count, int64_t stock);

/// What a load carries of a tile whose unit weighs `weight`: a weight of 0 or less counts as 1.
int64_t carriedAmount(double load, double weight);

/// The march types on which beasts may go along.
bool isBeastMarchType(int32_t marchType);

/// The button of a preset in the strip, and what a tap on it does.
enum class PresetState : int32_t { kEmpty = 1, kLocked = 2, kUnusable = 3, kPartly = 4, kFits = 5 };

/// What the state of a saved preset depends on.
struct PresetFacts {
    int32_t status = 0;
    bool hasBeasts = false;
    bool beastsAllowed = false;
    bool lordAllowed = false;
    int32_t heroId = 0;
    int32_t lordHeroId = 0;
    /// Every beast of the preset that the player has is at home.
    bool beastsFree = true;
    /// The preset's beasts and the marches that carry beasts.
    int32_t beastCount = 0;
    int32_t beastMarches = 0;
    int32_t beastMarchLimit = 0;
    /// Every troop of the preset that the player has is at home in its share of the march.
    bool troopsAtHome = true;
};
PresetState presetState(const PresetFacts& facts);

}  // namespace march_rules
