#pragma once

#include <cstdint>
#include <vector>

class ItemConfig;

namespace engine {
class Widget;
}

// The action of an item row on the layout "new/lords_new_05_1", which the lists of items that move the city, raise a
// kingdom's score or boost the city share: the one panel that says what a tap on the row does, chosen by whether the
// player holds the item and where it is sold, with its button, prices and highlight.
namespace game::ui {

enum class ItemRowAction : int32_t {
    /// Neither held nor sold anywhere: no panel.
    None,
    /// Held: use it.
    Use,
    /// Held, and sold in the alliance store only.
    AllianceUse,
    /// Not held, and bought in its gift pack.
    GiftPack,
    /// Not held: buy it from the store and use it.
    Buy,
    /// Not held: buy it with alliance loyalty and use it.
    AllianceBuy,
};

/// The first action that applies to the item, `held` when the player has a copy with a count other than 0.
ItemRowAction itemRowAction(int32_t itemId, bool held);

/// Hides every action panel and both highlights.
void hideItemRowActions(engine::Widget* row);

/// Shows the action's panel and highlight, hides the other action panels and highlight (both for ItemRowAction::None),
/// and writes its button's title or the price. Gives the panel's "Button_9", shown; null for ItemRowAction::None.
engine::Widget* showItemRowAction(engine::Widget* row, const ItemConfig& config, ItemRowAction action);

/// The "Button_9" of every action panel that the row has, for the busy mark that a request hangs on them.
std::vector<engine::Widget*> itemRowButtons(engine::Widget* row);

}  // namespace game::ui
