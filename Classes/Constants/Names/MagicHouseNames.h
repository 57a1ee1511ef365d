#pragma once

// The notifications of the magic house: its formulas, and the auction data that its window follows.
namespace note {

/// The owned formulas came ("egfi").
inline constexpr char kUiFormulaUpdated[] = "ui_formula_updated";
/// A formula was unlocked ("umf").
inline constexpr char kUiUnlockMagicFormulaOk[] = "ui_unlock_magic_formula_ok";
/// A formula was put on an equipment: the formula screens close.
inline constexpr char kUiCloseFormulaWindow[] = "ui_close_formula_window";
inline constexpr char kBlackMarketAuctionInfoChange[] = "blackMarketAuctionInfoChange";

}  // namespace note
