/*
 * Parses the "|" and ";" lists of tree conditions and links into records, and decides whether a
 * line qualifies for the straightness tests.
 */
#include "Classes/Config/TreeLineInfo.h"

#include "Classes/Constants/Strings.h"

namespace {

template <class Entry, class Second>
std::vector<Entry> readPairs(std::string_view text) {
    std::vector<Entry> entries;
    for (const std::string& entry : getStringVectorFromString(text, "|")) {
        const auto numbers = getIntVectorFromString(entry, ";");
        // Numbers after the second are ignored: "5;2;9" gives 5 and 2.
        if (numbers.size() >= 2) entries.push_back({numbers[0], static_cast<Second>(numbers[1])});
    }
    return entries;
}

}  // namespace

std::vector<TreeLineCondition> TreeLineCondition::getTreeLineConditions(std::string_view text) {
    return readPairs<TreeLineCondition, int32_t>(text);
}

std::vector<TreeLineDirection> TreeLineDirection::getTreeLineDirections(std::string_view text) {
    return readPairs<TreeLineDirection, Direction>(text);
}

bool TreeLineInfo::canBeStraight() const {
    // The tests for straight lines read startPoints[0] and endPoints[0] right after this, so
    // neither list may be empty. Without directions, the points alone decide.
    return isSingle() && !startPoints.empty() && !endPoints.empty() &&
           (directions.empty() || directions[0] <= TreeLineDirection::kLastStraight);
}
