/*
 * Offers the ways to remove one gem and sends the chosen removal. The screen keeps the equipment,
 * position and gem, asks for the bag, and builds the list once it has come. The list works out the
 * fitting tools from the gem's slot and colour, and every button ends in remove(), which dims the
 * list, raises the busy mark and sends the request. The mark then relays one of two notes: done
 * closes the screen, lost lights the buttons again.
 */
#include "Classes/View/Item/Special/RemoveGemLayer.h"

#include <array>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

using GemMode = ItemWidget::ButtonMode;

/// Posted by the busy mark of a removal that was refused or got no answer, and after the removal's outcome.
constexpr char kRemoveGemLost[] = "ui_remove_gem_lost";
constexpr char kRemoveGemDone[] = "ui_remove_gem_done";
/// Posted by the list's busy mark once the bag has come.
constexpr char kRemoveGemListArrived[] = "ui_remove_gem_list_arrived";

/// The three tools of each slot kind, weakest first; a colour pair can use those from its first usable one on.
constexpr std::array<std::array<int32_t, 3>, 2> kGemTools{{{1050000, 1050001, 1050002}, {1050010, 1050011, 1050012}}};
// Six colours at two per tool step keep colour / 2 within 0 to 2, the indices of the three tools.
constexpr int32_t kGemColours = 6;

/// How a tool's row acts: used when held, else bought, from the store that sells it.
GemMode gemToolMode(int32_t itemId) {
    const UserDataManager* store = UserDataManager::getInstance();
    const auto held = GameUser::getInstance()->getItem(itemId);
    // An item missing from the bag and one with a count of 0 both count as not held.
    const bool owned = held && held->getCount() >= 1;
    // The order of these checks decides for a tool that several stores sell: the first match wins.
    // A tool that none of them sells acts like one on sale.
    if (store->isPurchaseItem(itemId)) return owned ? GemMode::UseMany : GemMode::GiftBag;
    if (store->isOnSaleItem(itemId)) return owned ? GemMode::Use : GemMode::BuyAndUse;
    if (store->isAllianceSaleItem(itemId)) return owned ? GemMode::AllianceUse : GemMode::AllianceBuyAndUse;
    return owned ? GemMode::Use : GemMode::BuyAndUse;
}

}  // namespace

// The list.

bool RemoveGemItemsLayer::init() {
    // The removal's own reply, relayed by its busy mark: other equipment replies leave the screen as it is.
    observe(this, kRemoveGemDone, &RemoveGemItemsLayer::onEquipmentDataUpdated);
    observe(this, kRemoveGemLost, &RemoveGemItemsLayer::onRemovalLost);
    initRowsGeometry(kBottomBorder);
    return true;
}

std::vector<std::pair<int32_t, bool>> RemoveGemItemsLayer::getShownItems(int32_t gem) {
    const auto config = GemConfig::getGemConfig(gem);
    // The slot indexes kGemTools below, so a value outside the table has to be turned away here;
    // such a gem gets an empty list, as an unknown one does.
    if (!config || config->getSlot() < 0 || config->getSlot() >= static_cast<int32_t>(kGemTools.size()) ||
        config->getColor() < 0 || config->getColor() >= kGemColours) {
        return {};
    }
    // Colours 0 and 1 take every tool, 2 and 3 the two finer ones, 4 and 5 only the finest.
    const int32_t firstUsable = config->getColor() / 2;
    // Tools too weak for the gem are still listed, marked false. For slot 1 and colour 3 the first
    // usable index is 1, which gives 1050010 false, 1050011 true and 1050012 true.
    std::vector<std::pair<int32_t, bool>> shown;
    const auto& tools = kGemTools[static_cast<size_t>(config->getSlot())];
    for (int32_t index = 0; index < static_cast<int32_t>(tools.size()); ++index) {
        shown.emplace_back(tools[static_cast<size_t>(index)], index >= firstUsable);
    }
    return shown;
}

void RemoveGemItemsLayer::updateItems(int32_t equipment, int32_t position, int32_t gem) {
    const auto shown = getShownItems(gem);
    // A gem without tools returns before anything changes, so the ids and rows of the previous
    // fill stay in place.
    if (shown.empty()) return;
    equipmentId = equipment;
    gemPosition = position;
    gemId = gem;
    addPoolWidget(container, &poolWidgets_, plainRow, kPlainRowLayout);
    clearRows();
    if (plainRow) {
        fill(plainRow,
             {Fill::hidden("Panel_hd"), Fill::hidden("Panel_10"), Fill::hidden("Panel_11"), Fill::hidden("Panel_18"),
              Fill::hidden("Panel_19"), Fill::hidden("Label_4"), Fill::hidden("Panel_29"), Fill::hidden("Panel_gold"),
              Fill::hidden("Panel_blue"), Fill::hidden("Panel_blue1"), Fill::hidden("Image_1"), Fill::hidden("Label_6"),
              Fill::shown("Panel_12"), Fill::shown("Image_2"), Fill::image("Image_5", "remove_icon"),
              Fill::key("Label_32", "161007"), Fill::key("Label_7", "161008")});
        if (engine::Widget* panel = ui_get_child_widget(plainRow, "Panel_12")) {
            fill(panel, {Fill::key("Button_9", "B100007"), Fill::bright("Button_9", true)});
        }
        // The plain row is stacked before the tools, which puts it at the top of the list.
        addRow(plainRow, plainRow->getContentSize().height);
    }
    for (const auto& [itemId, usable] : shown) {
        // A tool that cannot remove the gem gets the plain Use mode without a look at the stores,
        // since its row is dimmed in any case.
        const auto info = std::make_shared<ItemWidget::ItemInfo>(itemId, usable ? gemToolMode(itemId) : GemMode::Use);
        ItemWidget* row = addItemRow(info, usable, false);
        if (!row) continue;
        row->onUseClicked = [this](ItemWidget* pressed, int32_t id, int32_t) { onUseClicked(pressed, id); };
        row->onBuyAndUseClicked = [this](ItemWidget* pressed, int32_t id) { onBuyAndUseClicked(pressed, id); };
    }
    stackRows();
}

// A tool that cannot remove this gem stays dimmed.
void RemoveGemItemsLayer::enableButtons(bool enabled) {
    // The plain row is not among the item rows, so enableItemRows does not reach it and its button
    // is lit or dimmed here.
    if (engine::Widget* panel = ui_get_child_widget(plainRow, "Panel_12"))
        fill(panel, {Fill::bright("Button_9", enabled)});
    enableItemRows(enabled);
}

void RemoveGemItemsLayer::disableButtons() { enableButtons(false); }

void RemoveGemItemsLayer::onRemovalLost(engine::Payload) { enableButtons(true); }

// Every removal passes through here, and the wait is checked again because a purchase may be
// confirmed after another removal has begun. The busy mark is raised before the request goes out.
// An itemId of 0 is the removal without a tool.
void RemoveGemItemsLayer::remove(int32_t itemId, bool purchase) {
    if (isWaiting()) return;
    disableButtons();
    waitOn(note::kUiEquipmentDataUpdated, kRemoveGemDone, "", kRemoveGemLost);
    EquipmentManager::getInstance()->doRemoveGem(equipmentId, gemPosition, itemId, purchase);
}

bool RemoveGemItemsLayer::onClick(engine::Touch* touch) {
    if (plainRow && plainRow->isVisible()) {
        engine::Widget* button = ui_get_child_widget(ui_get_child_widget(plainRow, "Panel_12"), "Button_9");
        if (button && ui_is_clicked(button, touch)) {
            if (!isWaiting()) remove(0, false);
            // A tap on the plain button is consumed even during a wait, when it sends nothing.
            return true;
        }
    }
    for (ItemWidget* row : itemRows) {
        if (row->onClick(touch)) return true;
    }
    return false;
}

void RemoveGemItemsLayer::onUseClicked(ItemWidget* widget, int32_t itemId) {
    if (!isWaiting() && widget) remove(itemId, false);
}

// Taps are ignored during a wait, for an item without a config, or when the row shows no action
// button. Gold is tried first, so a tool with both prices is confirmed in gold; one with neither
// price opens no confirmation.
void RemoveGemItemsLayer::onBuyAndUseClicked(ItemWidget* widget, int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    engine::Widget* button = rowButton(widget, "Panel_11");
    if (isWaiting() || !config || !button) return;
    // The player may confirm much later, so the list and the button are held weakly: if either is
    // gone by then, nothing is bought.
    const engine::Weak<RemoveGemItemsLayer> self(this);
    const engine::Weak<engine::Widget> pressed(button);
    const auto onConfirm = [self, pressed, itemId] {
        if (RemoveGemItemsLayer* list = self.get(); list && pressed.get()) list->remove(itemId, true);
    };
    // Gold where the store sells the tool for gold, else loyalty; each check shows its own shortfall.
    if (config->getPrice() > 0) {
        game::ui::confirmItemPurchase(itemId, game::ui::ItemPrice::Gold, onConfirm);
    } else if (config->getPriceAlliance() > 0) {
        game::ui::confirmItemPurchase(itemId, game::ui::ItemPrice::Loyalty, onConfirm);
    }
}

void RemoveGemItemsLayer::onEquipmentDataUpdated(engine::Payload) {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeRemoveGemLayer();
}

// The screen.

RemoveGemLayer::~RemoveGemLayer() = default;

bool RemoveGemLayer::init() {
    initScreen("161006", kRemoveGemListArrived);
    return true;
}

void RemoveGemLayer::updateItems(int32_t equipment, int32_t position, int32_t gem) {
    // The check comes before the ids are stored, so the bag being awaited is still used for the
    // gem it was requested for.
    if (isBusy(this)) return;
    equipmentId = equipment;
    gemPosition = position;
    gemId = gem;
    requestItems();
}

void RemoveGemLayer::onListArrived(engine::Payload) {
    if (!GemConfig::getGemConfig(gemId)) return;
    const auto shown = RemoveGemItemsLayer::getShownItems(gemId);
    const int32_t bar = static_cast<int32_t>(getUIResourceMenuHeight());
    int32_t top = bar;
    // Tools run from weakest to strongest, so the last one decides whether the loyalty line is
    // shown. An empty list gives 0, which hides it.
    const int32_t strongest = shown.empty() ? 0 : shown.back().first;
    if (strongest != 0 && UserDataManager::getInstance()->isAllianceSaleItem(strongest)) {
        // With a bar 100 high the list starts at 150, leaving the 50 between them to the loyalty
        // line.
        top = bar + kLoyaltyHeight;
        showAlliance(top);
    } else {
        hideAlliance();
    }
    const engine::Size area{visibleSize_.width, visibleSize_.height - static_cast<float>(top)};
    if (!VERIFY(game::ui::addListLayer(this, itemsLayer, area, kListZOrder))) return;
    // The top has to be set before the rows are filled, because stacking them uses the borders to
    // work out the content height.
    itemsLayer->setTopHeight(top);
    itemsLayer->updateItems(equipmentId, gemPosition, gemId);
}

void RemoveGemLayer::initAlliance(int32_t top) {
    // Here y counts from the bottom: a screen 1000 high with top 150 puts the line at 850.
    addPoolWidget(this, &poolWidgets_, allianceBar, kLoyaltyLayout, {0, visibleSize_.height - static_cast<float>(top)});
    game::ui::fillLoyaltyLine(allianceBar);
}

void RemoveGemLayer::showAlliance(int32_t top) {
    // The line is created on its first show; later shows make it visible again and refill it.
    if (!allianceBar) initAlliance(top);
    if (!allianceBar) return;
    allianceBar->setVisible(true);
    game::ui::fillLoyaltyLine(allianceBar);
}

void RemoveGemLayer::hideAlliance() {
    if (allianceBar) allianceBar->setVisible(false);
}

bool RemoveGemLayer::onClick(engine::Touch* touch) { return game::ui::clickLoyaltyLine(allianceBar, touch); }
