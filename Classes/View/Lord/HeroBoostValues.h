#pragma once

#include <map>
#include <string>
#include <vector>

class HeroBoostConfig;

/// The values of the lines of the hero's boosts, summed from the player's effect totals.
namespace heroboost {

/// How a line's value is written: a number, a percentage or a time.
enum class Kind : int32_t { Number = 0, Percent = 1, Time = 2 };

/// The effect ids of a line, from "id|id|...".
std::vector<int32_t> effectIds(const std::string& effect);
/// The sum of the totals' values (32 bits, as the totals hold them) and of their percentages; a missing total adds
/// nothing.
int32_t sumValues(const std::vector<int32_t>& ids);
double sumPercents(const std::vector<int32_t>& ids);

/// The unsigned value of a line as the boosts list writes it: "1,200", "12.50%", "01:30"; zero is "0", "0%" and
/// "00:00". A kind outside the three writes nothing.
std::string listValueText(int32_t kind, const std::vector<int32_t>& ids);
/// The zero of a kind in the list's writing; empty for a kind outside the three.
std::string listZeroText(int32_t kind);
/// The sign that a line's "type2" puts in front: "-", "+" or nothing.
std::string signText(int32_t type2);

/// The released lines that have a row, in the order of the released ids.
std::vector<const HeroBoostConfig*> releasedRows();

/// The boosts by their name key, each with its signed value as the hero page compares them: the number in full, the
/// percentage with "%" behind and the time in seconds with ":" behind. A line whose "type_show" is 1 is left out
/// while it is zero.
using Snapshot = std::map<std::string, std::string>;
Snapshot takeSnapshot();
std::string snapshotValueText(int32_t kind, const std::vector<int32_t>& ids);

/// A change between two values of one boost: the text that floats and whether it rose (+1), fell (-1) or neither (0).
struct Change {
    std::string text;
    int32_t direction = 0;
};
/// The change from `before` to `after`, read as the kind that `before` shows. Only a leading "+" or "-" is a sign,
/// and the thousands separators are dropped before the numbers are read.
Change compare(const std::string& before, const std::string& after);
/// Every change between two snapshots, by name key: a line that is gone falls with its old text, a new one rises with
/// its new text.
std::map<std::string, Change> compare(const Snapshot& before, const Snapshot& after);

}  // namespace heroboost
