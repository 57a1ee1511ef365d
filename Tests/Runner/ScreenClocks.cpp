/*
 * Picks the clock texts out of a drawn node tree and reports those that did not move. `clockTexts`
 * filters labels through `showsClock` and keys them; `stillClocks` joins three such maps by key.
 */
#include "Tests/Runner/ScreenClocks.h"

#include <fmt/format.h>

#include <regex>

#include "Tests/Runner/SceneSearch.h"

namespace test {

bool showsClock(const std::string& text) {
    // Minutes and seconds, or hours, minutes and seconds, each of one digit or two, apart from other numbers.
    static const std::regex clock(R"((^|[^0-9:.,])[0-9]{1,2}(:[0-9]{1,2}){1,2}($|[^0-9:]))");
    // A search, so words may surround the clock: "1d 02:03:04" matches, "128:59" and "1:2:3:4" do
    // not.
    return std::regex_search(text, clock);
}

std::map<std::string, std::string> clockTexts(engine::Node& root) {
    std::map<std::string, std::string> clocks;
    std::map<std::string, int32_t> seen;
    for (const ShownText& text : shownTexts(root)) {
        const std::string& shown = text.label->getString();
        if (!showsClock(shown)) continue;
        // Only clocks are counted, from back to front: two under "Row" become "Row#0" and "Row#1".
        clocks[fmt::format("{}#{}", text.widget, seen[text.widget]++)] = shown;
    }
    return clocks;
}

std::vector<std::string> stillClocks(const std::map<std::string, std::string>& first,
                                     const std::map<std::string, std::string>& later,
                                     const std::map<std::string, std::string>& reopened) {
    std::vector<std::string> still;
    for (const auto& [key, shown] : first) {
        const auto after = later.find(key);
        const auto fresh = reopened.find(key);
        if (after == later.end() || fresh == reopened.end()) continue;
        // "0:30", "0:30", then "0:10" is reported; a duration that reads "0:30" all three times is
        // not.
        if (after->second == shown && fresh->second != shown) {
            still.push_back(
                fmt::format("{} stands still at \"{}\" while the screen is open; opened again it shows \"{}\"", key,
                            shown, fresh->second));
        }
    }
    return still;
}

}  // namespace test
