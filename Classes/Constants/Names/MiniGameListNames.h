#pragma once

// The notifications of the puzzle game's chapters and levels.

namespace note {

/// The player's puzzle progress has changed.
inline constexpr char kUiGetPuzzleGameInfoOk[] = "ui_get_puzzle_game_info_ok";

}  // namespace note
