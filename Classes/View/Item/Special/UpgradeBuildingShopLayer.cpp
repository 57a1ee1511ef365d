/*
 * Sells one item in packs for gold and closes the shop once the bag holds the required count. The
 * screen layer keeps the item and the count, requests the item list, and hands both to the rows
 * layer when the list arrives. The rows layer builds a row per price bundle and buys a pack after
 * a confirmation, with the rows dimmed until the purchase is over. A push of the item list
 * rebuilds the rows and then makes the check that closes the shop.
 */
#include "Classes/View/Item/Special/UpgradeBuildingShopLayer.h"

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"

namespace {

/// Posted by the busy mark of a purchase once it is over, answered, refused or without an answer: the rows come back.
constexpr char kUpgradeShopPurchaseOver[] = "ui_upgrade_shop_purchase_lost";
constexpr char kUpgradeShopListArrived[] = "ui_upgrade_shop_list_arrived";

int32_t upgradeShopHeld(int32_t itemId) {
    const auto held = GameUser::getInstance()->getItem(itemId);
    return held ? held->getCount() : 0;
}

}  // namespace

// The packs.

bool UpgradeBuildingShopItemsLayer::init() {
    observe(this, note::kUiPushItemList, &UpgradeBuildingShopItemsLayer::onItemListUpdated);
    observe(this, kUpgradeShopPurchaseOver, &UpgradeBuildingShopItemsLayer::onPurchaseOver);
    initRowsGeometry(kBottomBorder);
    return true;
}

void UpgradeBuildingShopItemsLayer::updateItems(int32_t item, int32_t required) {
    const auto config = ItemConfig::getItemConfig(item);
    const auto desc = ItemDesc::getItemDesc(item);
    // Without a config or a description the former rows, item and count stay as they were.
    if (!config || !desc) return;
    itemId = item;
    requiredCount = required;
    // rows keeps plain pointers to the row widgets, so it is emptied together with them.
    clearRows();
    rows.clear();
    for (const auto& [count, price] : config->priceBundles) {
        ItemWidget* row =
            addItemRow(std::make_shared<ItemWidget::ItemInfo>(item, price, ItemWidget::ButtonMode::Buy), true);
        if (!row) continue;
        row->setItemName(desc->getName() + " x " + toThousandSeparatorString(count));
        row->setItemPrice(price);
        // The held count is the same on each row; the size of the pack stands in its name.
        row->setItemCount(upgradeShopHeld(item));
        rows.push_back({count, price, row});
    }
    stackRows();
}

void UpgradeBuildingShopItemsLayer::disableButtons() { enableItemRows(false); }

bool UpgradeBuildingShopItemsLayer::onClick(engine::Touch* touch) {
    for (const ShopItem& pack : rows) {
        if (!pack.widget->onClick(touch)) continue;
        buy(pack);
        return true;
    }
    return false;
}

void UpgradeBuildingShopItemsLayer::buy(const ShopItem& pack) {
    if (!WindowController::getInstance()->isGoldEnoughOrShowRecharge(pack.price)) return;
    engine::Widget* button = rowButton(pack.widget, "Panel_11");
    if (!button || isWaiting()) return;
    // The confirmation can outlive this list and its button, so both are held weakly. Item and
    // count are copied because pack refers into rows, which a push of the bag clears and refills
    // while the question is open.
    const engine::Weak<UpgradeBuildingShopItemsLayer> self(this);
    const engine::Weak<engine::Widget> pressed(button);
    const int32_t item = itemId;
    const int32_t count = pack.count;
    const auto onConfirm = [self, pressed, item, count] {
        UpgradeBuildingShopItemsLayer* list = self.get();
        // Checked again on confirming: the button may have gone with its row, or another purchase
        // may have started since the question was shown.
        if (!list || !pressed.get() || list->isWaiting()) return;
        // The wait starts before the request goes out. Success and refusal post the same
        // notification, since the rows come back either way.
        list->waitOn(note::kUiBuyItemOk, kUpgradeShopPurchaseOver, note::kUiBuyItemError, kUpgradeShopPurchaseOver);
        UserManager::getInstance()->doBuyItemDirectly(item, count, false);
        list->disableButtons();
    };
    UIManager::getInstance()->showConfirm(getBuyItemConfirmString(itemId, pack.price), pack.price,
                                          engine::call(onConfirm), nullptr, false);
}

void UpgradeBuildingShopItemsLayer::onPurchaseOver(engine::Payload) { enableItemRows(true); }

void UpgradeBuildingShopItemsLayer::onItemListUpdated(engine::Payload) {
    // The bag, which after a purchase comes ahead of its reply: the new count, or the close once there is enough.
    // Whether a purchase still waits does not matter: the count shows what the player holds. Rows built while it
    // waits stay dimmed until it is over.
    updateItems(itemId, requiredCount);
    // With 5 required, holding 4 keeps the shop open and holding 5 closes it. Until an item is set
    // requiredCount is INT_MAX, which a held count of 0 does not reach.
    if (upgradeShopHeld(itemId) >= requiredCount) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeUpgradeBuildingShopLayer();
    }
}

// The screen.

UpgradeBuildingShopLayer::~UpgradeBuildingShopLayer() = default;

bool UpgradeBuildingShopLayer::init() {
    initScreen("200601", kUpgradeShopListArrived);
    const float bar = getUIResourceMenuHeight();
    if (!VERIFY(game::ui::addListLayer(this, itemsLayer, {visibleSize_.width, visibleSize_.height - bar}, kListZOrder)))
        return false;
    itemsLayer->setTopHeight(static_cast<int32_t>(bar));
    return true;
}

void UpgradeBuildingShopLayer::updateItems(int32_t item, int32_t required) {
    // While a request is under way the call is dropped, so the list that arrives is shown for the
    // item and count it was requested with.
    if (isBusy(this)) return;
    itemId = item;
    requiredCount = required;
    requestItems();
}

void UpgradeBuildingShopLayer::onListArrived(engine::Payload) { itemsLayer->updateItems(itemId, requiredCount); }

MainScene* UpgradeBuildingShopLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}
