#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Forward.h"

// What every screen that sells an item asks before the purchase, and the alliance loyalty line that stands over the
// lists that sell for loyalty.

namespace game::ui {

/// How an item is paid for.
enum class ItemPrice : int32_t { Gold, Loyalty };

/// Checks that the player can pay `count` of the item at its store price (a shortfall opens the out-of-gold window or
/// the loyalty alert, and nothing more happens), then asks the purchase confirmation of that sum, whose answers run
/// `ok` or `cancel`. False when the price cannot be paid or the item has no configuration: nothing is asked then.
bool confirmItemPurchase(int32_t itemId, ItemPrice price, std::function<void()> ok, std::function<void()> cancel = {},
                         int32_t count = 1);

/// The prices at which an item that the player lacks may be bought on the spot.
enum class BuyWith : int32_t { GoldOrLoyalty, GoldOnly };

/// Runs an action that one of the item pays for: at once while the player holds one; otherwise after the purchase
/// confirmation, at the item's gold price when it has one that the player can pay, else, where `with` allows it, at
/// its loyalty price. False when none applies (the checks have told the player why: the out-of-gold window where gold
/// alone may pay): nothing runs then.
bool useOrBuyItem(int32_t itemId, std::function<void()> act, BuyWith with = BuyWith::GoldOrLoyalty);

/// Fills the loyalty line (layout "new/lords_new_55_1"): its icon and the player's alliance contribution.
void fillLoyaltyLine(engine::Widget* line);
/// A tap on the loyalty line's help button shows what loyalty is; true when the tap was on it.
bool clickLoyaltyLine(engine::Widget* line, const engine::Touch* touch);

}  // namespace game::ui
