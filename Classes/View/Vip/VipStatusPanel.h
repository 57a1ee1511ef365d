#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

// The daily login panel that both VIP screens show under their top: the time left, the level, the points, tomorrow's
// login points and the streak, a row each, under a header.

namespace game::vip {

inline constexpr int32_t kStatusRows = 5;
inline constexpr float kStatusBottom = 150;
inline constexpr char kLoginRewardSwitch[] = "vip_login_reward";

/// Builds the five rows upwards from the bottom and the header over them; nothing when any of them exists.
void buildStatusPanel(engine::Node* parent, std::vector<engine::Widget*>& rows, engine::Widget*& header);
/// The time left until VIP's end, as each VIP screen tells it: a started second counts whole, "00:00:00" once past.
std::string timeLeftText(int64_t endTime);
/// Fills the rows from the VIP state; nothing with fewer than five rows.
void fillStatusPanel(const std::vector<engine::Widget*>& rows);
/// Writes the time left into its row alone, in the frame that the top writes its own, so that the two never differ.
void fillStatusTime(const std::vector<engine::Widget*>& rows);
/// The top of the header, or the bottom of the screen's content without it.
float statusTop(const engine::Widget* header);

}  // namespace game::vip
