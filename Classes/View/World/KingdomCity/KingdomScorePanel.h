#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Geometry.h"
#include "Engine/Forward.h"

// What the king's power screens share: the panel of the kingdom's score against its maximum with its help button,
// and the names of a kingdom and its king.
namespace game::kingdom {

inline constexpr char kScorePanelLayout[] = "new/kingship_03_1";
/// The text that the help button of the score panel shows, unless the screen has its own.
inline constexpr char kScoreHelpText[] = "W40034";

/// The share of `value` in `maximum`, in whole percent counted in single precision; 0 for a maximum of 0 or less.
int32_t wholePercent(int64_t value, int64_t maximum);

/// Loads the score panel into an empty slot, hung by its top-left corner at `topLeft`: hidden, its bar empty.
engine::Widget* addScorePanel(engine::Node* parent, engine::Widget*& slot, engine::Vec2 topLeft);
/// Shows the panel with the kingdom's score against its maximum.
void showScore(engine::Widget* panel);
/// A tap on the panel's help button shows what the score is for; whether it was one.
bool clickedScoreHelp(engine::Widget* panel, const engine::Touch* touch, const std::string& text = kScoreHelpText);

/// The king of a kingdom as "302821" names him: "(alliance)nickname", the nickname alone, or nobody.
std::string kingName(const std::string& allianceName, const std::string& nickname);
/// A custom head is a picture name: one that would reach another folder is none.
bool isSafeCustomHead(const std::string& name);

}  // namespace game::kingdom
