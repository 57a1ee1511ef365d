#pragma once

// The names that the puzzle scene hears from the server's replies and the chat.

namespace note {

/// The reply to a finished puzzle stage, with its rank and the fastest players.
inline constexpr char kUiGetPuzzleRewardOk[] = "ui_get_puzzle_reward_ok";
/// A message of the player's own reached the chat: the share of a puzzle result has gone out.
inline constexpr char kUiPuzzleGameShare[] = "ui_puzzle_game_share";
/// The reply with a stage's first-clear reward, which is stored by then.
inline constexpr char kUiGetPuzzleGameRewardInfo[] = "ui_get_puzzle_game_reward_info";
/// A first clear's reward, asked for after the win, has come: the scene shows it.
inline constexpr char kUiPuzzleFirstClearRewardCame[] = "ui_puzzle_first_clear_reward_came";
/// A first clear's reward, asked for after the win, did not come: the scene shows the victory page without it.
inline constexpr char kUiPuzzleFirstClearRewardLost[] = "ui_puzzle_first_clear_reward_lost";

}  // namespace note
