/*
 * Shows the items that can start one city buff, under the buff's tip, and lets the player use one,
 * or buy and use it. updateCityBuff lays the screen out from the top down, and the height it has
 * used so far becomes the top inset of the rows. A tap on a row comes back through the handlers
 * set in updateItems, passes the confirmations, locks the list in startAction and sends the
 * request. The answer arrives as a notification: success closes the layer, while a refusal or a
 * timeout is relayed to onActionFailed, which releases the rows. A running buff that may be ended
 * early also gets a bar at the bottom, whose height the list leaves free.
 */
#include "Classes/View/Item/Buff/CityBuffItemListLayer.h"

#include <algorithm>

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Alliance/Shop/NewAllianceRackLayer.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"

namespace {

constexpr char kBuffItemsStoreHeader[] = "new/gain_new_05_1";
constexpr char kBuffItemsHeader[] = "new/gain_new_04_1";
constexpr char kBuffItemsEndBar[] = "new/gem_new_1_1";
constexpr char kBuffItemsLoyalty[] = "new/lords_new_55_1";
/// Relayed by the wait of a use or a purchase when it was refused or got no answer.
constexpr char kBuffItemsActionLost[] = "ui_city_buff_items_action_lost";
constexpr int32_t kBuffItemsListZOrder = 400;

/// The running buff of a description: the first of its status types that ends after now.
std::shared_ptr<CityBuffData> buffItemsRunning(const CityBuffDesc& desc) {
    // Server time is compared with a strict "after", so a buff that ends exactly now counts as
    // over. With status types 3 and 5, where 3 ended a second ago and 5 runs for another hour, the
    // buff of type 5 is returned. Null means that none is running.
    const int64_t now = server_timestamp();
    for (const int32_t type : desc.getStatusIds()) {
        const auto buff = EffectDataManager::getInstance()->getCityBuffDataByType(type);
        if (buff && buff->getEndTime() > now) return buff;
    }
    return nullptr;
}

}  // namespace

bool CityBuffItemListLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiBuyItemOk, &CityBuffItemListLayer::onItemBought);
    observe(this, note::kUiUseItemOk, &CityBuffItemListLayer::onItemUsed);
    observe(this, note::kUiFinishBuffOk, &CityBuffItemListLayer::onFinishBuffOk);
    observe(this, kBuffItemsActionLost, &CityBuffItemListLayer::onActionFailed);
    addUIMenu("200000");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    return true;
}

bool CityBuffItemListLayer::isShowAllianceShopButton(int32_t descId) {
    const auto desc = CityBuffDesc::getCityBuffDesc(descId);
    // An unknown id gives false before the alliance is looked up. A player without an alliance
    // gets the plain tip even when the buff's items are sold in the alliance store.
    return desc && AllianceDataManager::getInstance()->hasAlliance() && desc->getAllianceShop() != 0;
}

void CityBuffItemListLayer::updateCityBuff(std::shared_ptr<CityBuffDesc> desc) {
    if (!VERIFY(desc)) return;
    setUIMenu(desc->getName());
    // The member takes over the pointer here, so `desc` is empty from now on and the rest of the
    // method has to read cityBuffDesc.
    cityBuffDesc = std::move(desc);
    const float height = visibleSize_.height;
    const float barHeight = getUIResourceMenuHeight();

    // The tip, with the alliance store's button where the buff's items are sold there.
    const bool store = isShowAllianceShopButton(cityBuffDesc->getId());
    addPoolWidget(this, &poolWidgets_, headerWidget, store ? kBuffItemsStoreHeader : kBuffItemsHeader, {0, 0});
    if (headerWidget) {
        const char* panelName = store ? "Panel_2" : "Panel_1";
        const char* labelName = store ? "Label_12" : "Label_11";
        if (store) fill(headerWidget, {Fill::key("Button_14", "B100203")});
        engine::Widget* panel = ui_get_child_widget(headerWidget, panelName);
        engine::Widget* label = panel ? ui_get_child_widget(panel, labelName) : nullptr;
        // The label's height before the text is set is the baseline for how much a long tip adds.
        // If it goes from 40 to 100, panel and header both become 60 taller; a shorter text never
        // shrinks them.
        const float before = label ? label->getContentSize().height : 0;
        if (panel) game::ui::setMultiLineText(panel, labelName, cityBuffDesc->getTips());
        const float grown = label ? std::max(0.0f, label->getContentSize().height - before) : 0;
        if (panel) panel->setContentSize({panel->getContentSize().width, panel->getContentSize().height + grown});
        headerWidget->setContentSize(
            {headerWidget->getContentSize().width, headerWidget->getContentSize().height + grown});
        // Placed after the resize, because the position is counted down from the menu bar by the
        // header's final height.
        headerWidget->setPositionY(height - barHeight - headerWidget->getContentSize().height);
        headerWidget->setVisible(!cityBuffDesc->getTips().empty());
    }

    // The end of a running buff that may be ended early.
    addPoolWidget(this, &poolWidgets_, endBuffBar, kBuffItemsEndBar, {0, kEndBarY});
    if (endBuffBar) {
        fill(endBuffBar, {Fill::hidden("Image_nb"), Fill::key("Button_gem", "B100349")});
        endBuffButton = ui_get_child_widget(endBuffBar, "Button_gem");
    }
    const auto running = buffItemsRunning(*cityBuffDesc);
    // Kept for confirmEndBuff, which needs the type when the button is tapped; 0 when no buff is
    // running.
    runningBuffType = running ? running->getType() : 0;
    const bool endable = FunctionDesc::getFunctionDesc("buff_end") && cityBuffDesc->getEnd() == 1 && running;
    if (endBuffBar) endBuffBar->setVisible(endable);
    // Zero while the bar is hidden, so the list then reaches the bottom. It must be set before
    // updateItems, which sizes the list by it.
    bottomBarHeight = endable && endBuffBar ? static_cast<int32_t>(endBuffBar->getContentSize().height) : 0;

    // Distance from the top of the screen to the first row. With a menu bar of 100 and a header of
    // 120 it is 220; the loyalty line adds kLoyaltyHeight. A header without a tip is hidden and
    // takes no room.
    float top = barHeight;
    if (!cityBuffDesc->getTips().empty() && headerWidget) top += headerWidget->getContentSize().height;
    const UserDataManager* sales = UserDataManager::getInstance();
    const auto& ids = cityBuffDesc->getItemIds();
    // One known item that is sold for loyalty and not in the normal sale is enough to show the
    // player's loyalty. An item offered in both does not count.
    const bool loyaltyOnly = std::ranges::any_of(ids, [sales](int32_t id) {
        return ItemDesc::getItemDesc(id) && sales->isAllianceSaleItem(id) && !sales->isOnSaleItem(id);
    });
    if (loyaltyOnly) {
        showAlliance(static_cast<int32_t>(top + kLoyaltyHeight));
        top += kLoyaltyHeight;
    } else {
        hideAlliance();
    }
    updateItems(static_cast<int32_t>(top));
}

void CityBuffItemListLayer::initAlliance(int32_t top) {
    addPoolWidget(this, &poolWidgets_, allianceBar, kBuffItemsLoyalty,
                  {0, visibleSize_.height - static_cast<float>(top)});
    game::ui::fillLoyaltyLine(allianceBar);
    if (allianceBar) allianceBar->setVisible(false);
}

void CityBuffItemListLayer::showAlliance(int32_t top) {
    // The line is built the first time it is needed; later calls show it again and refill it, so
    // the loyalty shown is current.
    if (!allianceBar) initAlliance(top);
    if (!allianceBar) return;
    allianceBar->setVisible(true);
    game::ui::fillLoyaltyLine(allianceBar);
}

void CityBuffItemListLayer::hideAlliance() {
    if (allianceBar) allianceBar->setVisible(false);
}

void CityBuffItemListLayer::updateItems(int32_t top) {
    if (!cityBuffDesc) return;
    std::vector<ItemTableViewLayer::ShopItem> rows;
    for (const int32_t id : cityBuffDesc->getItemIds()) {
        // Ids without a description are skipped, so the list can be empty even though the buff
        // names items.
        if (const auto desc = ItemDesc::getItemDesc(id)) ItemTableViewLayer::addShopItem(desc, rows);
    }
    if (rows.empty()) {
        addEmptyTipWidget(this, &poolWidgets_, emptyTip, "200003");
        if (emptyTip) emptyTip->setPositionY(visibleSize_.height / 2);
    }
    // The table is created once and kept; later updates replace its rows and insets. The handlers
    // capture the bare `this`, as the table hangs in this layer's chain.
    if (!itemTable) {
        itemTable = ItemTableViewLayer::create();
        if (!VERIFY(itemTable)) return;
        itemTable->setAnchorPoint(engine::anchors::kBottomLeft);
        itemTable->setPosition({0, 0});
        itemTable->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() -
                                                           static_cast<float>(bottomBarHeight)});
        game::ui::hangInChain(this, itemTable, kBuffItemsListZOrder);
        itemTable->useHandler = [this](ItemWidget* row, int32_t id, int32_t) { onUseClicked(row, id); };
        itemTable->buyAndUseHandler = [this](ItemWidget* row, int32_t id) { onBuyAndUseClicked(row, id); };
        itemTable->setFavoriteEnabled(false);
    }
    itemTable->setBottomHight(bottomBarHeight);
    itemTable->updateShopItems(rows, top, false);
}

void CityBuffItemListLayer::startAction(ItemWidget* widget, const char* reply, const char* error) {
    if (widget) widget->setHasLoadingAnimation(true);
    // Locks all rows, not just the tapped one: both click handlers return early while the buttons
    // are disabled, so a second tap cannot send another request. Callers must have checked
    // itemTable.
    itemTable->setButtonsEnabled(false);
    // The rows show the wait; the mark only gives them back should the request be refused or get no answer.
    showBusy(
        itemTable,
        BusyNotifications{
            .reply = reply, .error = error, .errorRelay = kBuffItemsActionLost, .timeoutRelay = kBuffItemsActionLost});
    RequestingSprite::hideRequestingSprite(itemTable);
}

void CityBuffItemListLayer::onUseClicked(ItemWidget* widget, int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config || !itemTable || !itemTable->isButtonsEnabled()) return;
    // The callback may run after the layer or the row is gone, so both are held weakly. Without
    // the layer nothing is sent; without the row only its loading animation is left out.
    const engine::Weak<CityBuffItemListLayer> self(this);
    const engine::Weak<ItemWidget> row(widget);
    ItemController::getInstance()->useCityBuff(
        config,
        [self, row, itemId] {
            CityBuffItemListLayer* layer = self.get();
            if (!layer || !layer->itemTable) return;
            // The wait starts before the request is sent, so that it is already in place when the
            // answer comes.
            layer->startAction(row.get(), note::kUiUseItemOk, note::kUiUseItemError);
            UserManager::getInstance()->doUseItem(itemId, 1, true);
        },
        {}, true);
}

void CityBuffItemListLayer::onBuyAndUseClicked(ItemWidget* widget, int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config || !itemTable || !itemTable->isButtonsEnabled()) return;
    const engine::Weak<CityBuffItemListLayer> self(this);
    const engine::Weak<ItemWidget> row(widget);
    // Loyalty is the price only when the item is in the alliance store and not in the normal one.
    // An item in both is bought with gold.
    const bool loyalty = !ItemController::isNormalStoreItem(config) && ItemController::isAllianceStoreItem(config);
    ItemController::getInstance()->useCityBuff(
        config,
        [self, row, itemId, loyalty] {
            // The purchase is confirmed inside the callback of useCityBuff, so the two steps
            // follow each other, and the list is locked only once both have passed. Backing out of
            // either leaves the rows usable.
            game::ui::confirmItemPurchase(itemId, loyalty ? game::ui::ItemPrice::Loyalty : game::ui::ItemPrice::Gold,
                                          [self, row, itemId] {
                                              CityBuffItemListLayer* layer = self.get();
                                              if (!layer || !layer->itemTable) return;
                                              layer->startAction(row.get(), note::kUiBuyItemOk, note::kUiBuyItemError);
                                              UserManager::getInstance()->doBuyItem(itemId, 1, true);
                                          });
        },
        {}, true);
}

void CityBuffItemListLayer::onActionFailed(engine::Payload) {
    if (!itemTable) return;
    itemTable->releaseRows();
}

// The payload is ignored: a successful purchase closes the layer whichever item it was for, as a
// successful use does below.
void CityBuffItemListLayer::onItemBought(engine::Payload) { UIManager::getInstance()->closeLayer(this); }

void CityBuffItemListLayer::onItemUsed(engine::Payload) { UIManager::getInstance()->closeLayer(this); }

void CityBuffItemListLayer::onFinishBuffOk(engine::Payload) {
    if (endBuffBar) endBuffBar->setVisible(false);
}

void CityBuffItemListLayer::openAllianceStore() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (FunctionDesc::isOpen("alliance_store_2")) {
        scene->showItemLayer(1);
        return;
    }
    // The rack is switched to buying before it is shown.
    if (NewAllianceRackLayer* rack = scene->getNewAllianceRackLayer()) rack->updateRack(AllianceShopMode::kBuy);
    scene->showNewAllianceRackLayer();
}

void CityBuffItemListLayer::confirmEndBuff() {
    // Copied by value, so the confirmation can end the buff that was running when the button was
    // tapped, even if this layer has closed or changed since.
    const int32_t type = runningBuffType;
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A20006", engine::call([type] { UserManager::getInstance()->doForceFinishBuff(type); }));
}

bool CityBuffItemListLayer::onClick(engine::Touch* touch) {
    // The store button exists only in the header variant with Panel_2, so the panel is looked up
    // on each tap and may be null. The first area that takes the tap ends the search; the loyalty
    // line comes last and its result is returned.
    engine::Widget* storePanel = headerWidget ? ui_get_child_widget(headerWidget, "Panel_2") : nullptr;
    if (storePanel && storePanel->isVisible() &&
        onClicks(storePanel, touch, {{"Button_14", "allianceStore_click", [this] { openAllianceStore(); }}})) {
        return true;
    }
    if (endBuffBar && onClicks(endBuffBar, touch, {{"Button_gem", "endBuff_click", [this] { confirmEndBuff(); }}})) {
        return true;
    }
    return game::ui::clickLoyaltyLine(allianceBar, touch);
}
