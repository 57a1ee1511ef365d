#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Plugin/Value.h"

namespace engine {
class RichText;
class Widget;
}  // namespace engine

// What the puzzle's result panels and its ranking panel show alike: pass times, the percentile, a ranked lord's head
// and name, and the three fastest lords.

namespace game::minigame {

/// The printf-style text.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// How a pass time in milliseconds is written.
enum class TimeStyle {
    /// "1:05.007s": whole seconds without leading zeros.
    Plain,
    /// "01:05.007s": minutes and hours of two digits.
    Padded,
    /// "01:05.007", the same without the unit.
    PaddedBare,
};
std::string passTimeText(int64_t milliseconds, TimeStyle style = TimeStyle::Plain);
/// "%.3fs" and " +%.3fs" of the milliseconds, as the ranking's rows write times and gaps.
std::string secondsText(int64_t milliseconds);
std::string gapText(int64_t milliseconds);

/// The share of ranked lords at or behind the place, in whole percent; none for no place (below 1) or for a ranking
/// of nobody.
std::optional<int32_t> percentile(int32_t rank, int32_t total);

/// "(short name) nickname", or the nickname alone.
std::string rankedName(const std::string& allianceShortName, const std::string& nickname);
/// The lord's uploaded picture when he has one, fetched while the row answers to `owner`; his head otherwise.
void showRankedHead(engine::Widget* row, const std::string& imageName, const ValueMap& entry, const std::string& owner);
/// The name that a place nobody holds shows.
std::string emptyPlaceText();

/// The three fastest lords in the rows "Panel_2" to "Panel_4" of the panel: head, alliance, name (the player's own
/// place in orange) and time. A place that nobody holds shows the default head and `emptyPlaceText`, and keeps its
/// other labels.
void fillPodium(engine::Widget* panel, const ValueVector& ranks, int32_t myRank, TimeStyle timeStyle,
                const std::string& owner);

/// An empty rich text over a panel: its size, centred on it and `lowered` points below, added to `holder` under
/// `name`.
engine::RichText* addRichTextOver(engine::Widget* holder, engine::Widget* panel, const std::string& name,
                                  float lowered = 0);
/// Replaces the markup of the named rich text under the holder; a missing one is a failed check.
void setRichText(engine::Widget* holder, const std::string& name, const std::string& markup);

}  // namespace game::minigame
