#pragma once

// The notifications of the puzzle game's chapters and levels.

namespace note {

/// The player's puzzle progress has changed.
inline constexpr char kUiGetPuzzleGameInfoOk[] = "ui_get_puzzle_game_info_ok";
/// The reply to a finished level: the player's place, the previous best and the three fastest.
inline constexpr char kUiGetPuzzleRewardOk[] = "ui_get_puzzle_reward_ok";

}  // namespace note
