/*
 * Turns the player's effect totals into value texts for the boosts and works out how those texts
 * change. The list texts are for display, while the snapshot texts end in a mark that names their
 * kind. A snapshot maps name keys to such texts, and comparing two snapshots parses them back into
 * numbers, so the writer and the parser must agree on signs and marks.
 */
#include "Classes/View/Lord/HeroBoostValues.h"

#include <cmath>
#include <cstdlib>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Hero/HeroBoostConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Effect/EffectDataManager.h"

namespace heroboost {
namespace {

constexpr char kPercentMark[] = "%";
constexpr char kTimeMark[] = ":";

/// A value text without its sign and separators, ready to be read as a number.
std::string bareNumber(const std::string& text) {
    std::string bare;
    // Just one leading sign is skipped and commas are dropped anywhere, so "+1,200" becomes
    // "1200". A "%" or ":" at the end stays, since strtod and strtoll stop reading there.
    const size_t start = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
    for (size_t at = start; at < text.size(); ++at) {
        if (text[at] != ',') bare.push_back(text[at]);
    }
    return bare;
}

std::string leadingSign(const std::string& text) {
    return !text.empty() && (text.front() == '+' || text.front() == '-') ? text.substr(0, 1) : "";
}

}  // namespace

std::vector<int32_t> effectIds(const std::string& effect) { return getIntVectorFromString(effect, "|"); }

int32_t sumValues(const std::vector<int32_t>& ids) {
    int32_t sum = 0;
    for (const int32_t id : ids) {
        if (const auto total = EffectDataManager::getInstance()->getEffectData(id)) sum += total->getEffectValue();
    }
    return sum;
}

double sumPercents(const std::vector<int32_t>& ids) {
    double sum = 0;
    for (const int32_t id : ids) {
        if (const auto total = EffectDataManager::getInstance()->getEffectData(id)) sum += total->getEffectPercent();
    }
    return sum;
}

std::string listValueText(int32_t kind, const std::vector<int32_t>& ids) {
    // Kind has a fixed underlying type, so casting a number outside the three is valid; it matches
    // no case and falls through to the empty text.
    switch (Kind(kind)) {
        case Kind::Number: {
            const int32_t sum = sumValues(ids);
            return sum == 0 ? "0" : num_to_english_text(sum);
        }
        case Kind::Percent: {
            const double sum = sumPercents(ids);
            return sum == 0 ? "0%" : num_to_english_text(sum) + kPercentMark;
        }
        case Kind::Time: {
            const int32_t sum = sumValues(ids);
            return sum == 0 ? "00:00" : getTimeDiffDeviationString(sum);
        }
    }
    return "";
}

std::string listZeroText(int32_t kind) {
    switch (Kind(kind)) {
        case Kind::Number: return "0";
        case Kind::Percent: return "0%";
        case Kind::Time: return "00:00";
    }
    return "";
}

std::string signText(int32_t type2) {
    if (type2 == 0) return "-";
    if (type2 == 1) return "+";
    return "";
}

std::vector<const HeroBoostConfig*> releasedRows() {
    std::vector<const HeroBoostConfig*> rows;
    for (const int32_t id : ConfigManager::getInstance()->getHeroBoostReleaseIds()) {
        // The pointers own nothing: they can be used only while the configuration keeps its rows.
        if (const auto row = HeroBoostConfig::getHeroBoostConfig(id)) rows.push_back(row.get());
    }
    return rows;
}

std::string snapshotValueText(int32_t kind, const std::vector<int32_t>& ids) {
    switch (Kind(kind)) {
        case Kind::Number: return num_to_int_string(sumValues(ids));
        case Kind::Percent: return num_to_english_text(sumPercents(ids)) + kPercentMark;
        case Kind::Time: return num_to_int_string(sumValues(ids)) + kTimeMark;
    }
    return "";
}

Snapshot takeSnapshot() {
    Snapshot snapshot;
    for (const HeroBoostConfig* row : releasedRows()) {
        const std::string value = snapshotValueText(row->getType1(), effectIds(row->getEffect()));
        // Zero is whatever an empty id list writes for the same kind, so the test follows the
        // formatter. An unknown kind writes an empty text and isn't dropped here.
        if (row->getTypeShow() == 1 && !value.empty() && value == snapshotValueText(row->getType1(), {})) continue;
        // Rows that share a name share one entry, and the last one wins.
        snapshot[row->getName()] = signText(row->getType2()) + value;
    }
    return snapshot;
}

// Compares sizes without their signs and takes the sign from `before`. "+1200" to "+1500" gives
// "+300" and 1; "-10%" to "-15%" also gives 1, because 15 is more than 10.
Change compare(const std::string& before, const std::string& after) {
    const std::string sign = leadingSign(before);
    const std::string old = bareNumber(before), now = bareNumber(after);
    // The mark in `before` alone picks the kind. Percentages are read as doubles to keep their
    // fractions; the other kinds are read as whole numbers.
    if (before.find(kPercentMark) != std::string::npos) {
        const double from = std::strtod(old.c_str(), nullptr), to = std::strtod(now.c_str(), nullptr);
        return {sign + num_to_english_text(std::fabs(from - to)) + kPercentMark, from > to ? -1 : from < to ? 1 : 0};
    }
    const int64_t from = std::strtoll(old.c_str(), nullptr, 10), to = std::strtoll(now.c_str(), nullptr, 10);
    const int64_t difference = std::llabs(from - to);
    const int32_t direction = from > to ? -1 : from < to ? 1 : 0;
    // "+30:" to "+90:" gives a difference of 60, which is written as a time only here.
    if (before.find(kTimeMark) != std::string::npos) return {sign + getTimeDiffDeviationString(difference), direction};
    return {sign + num_to_english_text(static_cast<double>(difference)), direction};
}

std::map<std::string, Change> compare(const Snapshot& before, const Snapshot& after) {
    std::map<std::string, Change> changes;
    // The first pass finds lines that are gone or changed, and equal texts make no entry. The
    // second adds the keys that only `after` has.
    for (const auto& [key, old] : before) {
        const auto found = after.find(key);
        if (found == after.end()) {
            changes[key] = {old, -1};
        } else if (found->second != old) {
            changes[key] = compare(old, found->second);
        }
    }
    for (const auto& [key, now] : after) {
        if (!before.contains(key)) changes[key] = {now, 1};
    }
    return changes;
}

}  // namespace heroboost
