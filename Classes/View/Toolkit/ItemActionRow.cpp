/*
 * Decides which single action panel an item row shows and puts the row into that state.
 * itemRowAction() derives the action from the user store's sale lists and from whether the item is
 * held. showItemRowAction() takes that action, clears the row, then looks up the panel, highlight
 * and title in a fixed table and returns the panel's button. itemRowButtons() goes over the same
 * panel list as the clearing step, so it also gathers buttons on hidden panels. No state is kept
 * here: the row's widgets hold it all.
 */
#include "Classes/View/Toolkit/ItemActionRow.h"

#include <array>
#include <string>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace game::ui {
namespace {

constexpr char kItemRowButton[] = "Button_9";
constexpr char kLoyaltyIcon[] = "loyalty_icon";
/// The store's prices are in gold, unless the item's price type says otherwise.
constexpr char kGoldIcon[] = "gold_icon";

/// What each action shows: its panel, its highlight, and the title of its button or the caption over its price.
struct ItemRowLook {
    ItemRowAction action;
    const char* panel;
    const char* highlight;
    const char* title;
    // True puts the title in "Label_17" with the price in "Label_18"; false writes the title on
    // the button itself.
    bool priced;
};
// ItemRowAction::None has no entry, which is how showItemRowAction() comes to leave a row with no
// panel.
constexpr std::array<ItemRowLook, 5> kItemRowLooks{{
    {ItemRowAction::Use, "Panel_10", "Image_2", "B100020", false},
    {ItemRowAction::AllianceUse, "Panel_blue1", "Image_1", "B100020", false},
    {ItemRowAction::GiftPack, "Panel_gold", "Image_2", "B100189", false},
    {ItemRowAction::Buy, "Panel_11", "Image_2", "B100181", true},
    {ItemRowAction::AllianceBuy, "Panel_blue", "Image_1", "B100181", true},
}};
// Panels to clear, not panels to show: "Panel_12" is hidden too although no look names it. A panel
// added to the looks has to be added here as well, or it stays visible under the next action.
constexpr std::array kItemRowPanels{"Panel_10", "Panel_11", "Panel_12", "Panel_gold", "Panel_blue", "Panel_blue1"};

}  // namespace

ItemRowAction itemRowAction(int32_t itemId, bool held) {
    const UserDataManager* store = UserDataManager::getInstance();
    const bool normal = store->isOnSaleItem(itemId);
    const bool alliance = store->isAllianceSaleItem(itemId);
    // Holding the item outranks all ways of buying it. An item sold in both stores gives Use,
    // since AllianceUse needs the alliance store alone.
    if (held) return !normal && alliance ? ItemRowAction::AllianceUse : ItemRowAction::Use;
    // The order sets the preference when an item is not held: one that is in a gift pack and also
    // on sale gives GiftPack, and one in both stores gives Buy.
    if (store->isPurchaseItem(itemId)) return ItemRowAction::GiftPack;
    if (normal) return ItemRowAction::Buy;
    if (alliance) return ItemRowAction::AllianceBuy;
    return ItemRowAction::None;
}

void hideItemRowActions(engine::Widget* row) {
    if (!row) return;
    for (const char* panel : kItemRowPanels) {
        if (engine::Widget* found = ui_get_child_widget(row, panel)) found->setVisible(false);
    }
    fill(row, {Fill::hidden("Image_1"), Fill::hidden("Image_2")});
}

engine::Widget* showItemRowAction(engine::Widget* row, const ItemConfig& config, ItemRowAction action) {
    if (!row) return nullptr;
    // Clearing comes first because rows may carry an earlier action's panel, and because the early
    // returns below then leave no old panel behind.
    hideItemRowActions(row);
    const auto look = std::ranges::find(kItemRowLooks, action, &ItemRowLook::action);
    if (look == kItemRowLooks.end()) return nullptr;
    fill(row, {Fill::shown(look->highlight)});
    engine::Widget* panel = ui_get_child_widget(row, look->panel);
    if (!panel) return nullptr;
    panel->setVisible(true);
    // Only the two Use actions leave "Panel_hd" as it was. Nothing here shows it again, so on a
    // reused row its visibility is the caller's to restore.
    if (action != ItemRowAction::Use && action != ItemRowAction::AllianceUse) {
        if (engine::Widget* slider = ui_get_child_widget(row, "Panel_hd")) slider->setVisible(false);
    }
    if (look->priced) {
        const bool loyalty = action == ItemRowAction::AllianceBuy;
        const double price = loyalty ? config.getPriceAlliance() : config.getPrice();
        // The cast drops the fraction, so a price of 1250.9 is shown as 1250.
        fill(panel, {Fill::key("Label_17", look->title),
                     Fill::text("Label_18", toThousandSeparatorString(static_cast<int64_t>(price)))});
        // The default icon goes in first; a tier found for the item's price type then overwrites
        // it, for loyalty prices as well.
        fill(panel, {Fill::image("Image_16", loyalty ? kLoyaltyIcon : kGoldIcon)});
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(config.getTypeGold()))
            fill(panel, {Fill::image("Image_16", tier->getIcon())});
    } else {
        fill(panel, {Fill::key(kItemRowButton, look->title)});
    }
    // Searched in the panel and not in the row, because the panels share this button name.
    engine::Widget* button = ui_get_child_widget(panel, kItemRowButton);
    if (button) button->setVisible(true);
    return button;
}

std::vector<engine::Widget*> itemRowButtons(engine::Widget* row) {
    std::vector<engine::Widget*> buttons;
    for (const char* panel : kItemRowPanels) {
        if (engine::Widget* button = ui_get_child_widget(ui_get_child_widget(row, panel), kItemRowButton))
            buttons.push_back(button);
    }
    return buttons;
}

}  // namespace game::ui
