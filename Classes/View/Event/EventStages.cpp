/*
 * Holds the arithmetic and the text building that event screens share. The functions keep no
 * state, and stagePercent() expects its targets in ascending order.
 */
#include "Classes/View/Event/EventStages.h"

#include <cmath>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"

namespace game::event {

namespace {
constexpr int64_t kLargestPlainTarget = 999999;
}  // namespace

float stagePercent(const std::vector<int64_t>& targets, int64_t score) {
    const auto count = static_cast<int64_t>(targets.size());
    if (targets.empty() || static_cast<float>(targets.back()) <= static_cast<float>(score)) return 100;
    // The last target is above the score here, so the search stops inside the list. A score equal
    // to a target still belongs to the stage ending there.
    size_t stage = 0;
    while (stage < targets.size() && targets[stage] < score) ++stage;
    const int64_t share = 100 / count;
    if (stage == 0) {
        // A first target of 0 gives the whole first share to any score that reaches it.
        if (targets[0] <= 0) return score >= targets[0] ? static_cast<float>(share) : 0.0f;
        return static_cast<float>(score * share / targets[0]);
    }
    const int64_t below = targets[stage - 1];
    const int64_t span = (targets[stage] - below) * count;
    const auto whole = static_cast<float>(static_cast<int64_t>(stage) * 100 / count);
    if (span <= 0) return whole;
    // Targets 100, 300, 600 and a score of 200: one stage passed gives 33, and 10000 / 600 rounds
    // up to 17, so the result is 50.
    return whole + std::ceil(static_cast<float>((score - below) * 100) / static_cast<float>(span));
}

std::string targetText(int64_t target) {
    return target > kLargestPlainTarget ? num_to_english_brief_text(target)
                                        : toThousandSeparatorString(static_cast<long long>(target));
}

std::string memberLine(const std::string& serverName, int32_t serverId, const std::string& allianceShortName,
                       const std::string& nickname) {
    std::string line = serverName.empty() ? game::ui::getText("901500", "%d", serverId) : serverName;
    line += ": ";
    if (!allianceShortName.empty()) line += "(" + allianceShortName + ") ";
    return line + nickname;
}

}  // namespace game::event
