#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test {

/// Whether the text shows a time of the clock or a countdown in any form that the game writes: padded or not
/// ("05:09", "01:05:09", "1:5:9", "5:9"), after a count of days or not.
bool showsClock(const std::string& text);

/// The texts under the root, as last drawn, that show a time of the clock or a countdown ("28:59", "Ends in: 1d
/// 02:03:04"), by the name of the widget that shows each and its place among those of that name.
std::map<std::string, std::string> clockTexts(engine::Node& root);

/// The clocks that stood still for a few seconds while the screen stayed open, though a fresh opening a while later
/// shows them moved on, as a countdown and unlike a duration: one line each, from what the screen showed at first, a
/// few seconds later, and once opened again.
std::vector<std::string> stillClocks(const std::map<std::string, std::string>& first,
                                     const std::map<std::string, std::string>& later,
                                     const std::map<std::string, std::string>& reopened);

}  // namespace test
