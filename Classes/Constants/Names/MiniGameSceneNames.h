#pragma once

// The names that the puzzle scene hears from the server's replies and the chat.

namespace note {

/// The reply to a finished puzzle stage, with its rank and the fastest players.
inline constexpr char kUiGetPuzzleRewardOk[] = "ui_get_puzzle_reward_ok";
/// A message of the player's own reached the chat: the share of a puzzle result has gone out.
inline constexpr char kUiPuzzleGameShare[] = "ui_puzzle_game_share";

}  // namespace note
