/*
 * Shows one resource with its stock and the amount needed, above the items that can top it up.
 * setPanelData picks the resource and the need, and refreshView fills the header, makes the list
 * on first use and hands it the rows. The stock and the colour of the need are kept current by
 * update, every frame. Once the image sheet has loaded, and on item notices after that, the rows
 * are rebuilt with the scroll position kept. The list itself decides the order of the rows and
 * which kinds of item are held up before use.
 */
#include "Classes/View/Item/Resource/NewItemResourceUseLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kTopUpHeaderLayout[] = "new/lords_new_52_1";
constexpr char kTopUpSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kTopUpSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr char kTopUpGiftBag[] = "resource";
// Used twice, to place the header and to push the list's top border below it, so both move
// together.
constexpr float kTopUpHeaderHeight = 152;
constexpr int32_t kTopUpListZOrder = 400;
constexpr int32_t kTopUpHeadquarters = 100000;
// This and the next value are matched against the first parameter of an item's rule.
constexpr int32_t kTopUpHeroXp = 105;
constexpr int32_t kTopUpHeroEnergy = 107;
constexpr int32_t kTopUpVipViewType = 4;
// The tabs decide which of the two reverse-order settings applies to the list.
constexpr int32_t kTopUpResourceTab = 1;
constexpr int32_t kTopUpSpeedUpTab = 2;

}  // namespace

// The list.

void NewItemResourceUseTableViewLayer::updateShopItems(const std::vector<ShopItem>& items, int32_t topBorder,
                                                       bool keepScroll) {
    // The base list has a row type of its own, so each item is copied into that form.
    std::vector<ItemTableViewLayer::ShopItem> rows;
    rows.reserve(items.size());
    for (const ShopItem& item : items) rows.push_back({item.desc, item.mode});
    ItemTableViewLayer::updateShopItems(rows, topBorder, keepScroll);
}

// Sorts by bag order, and rows without a description count as 0. The sort is stable, so equal rows
// keep their sequence in both directions: orders 3, 1, 3 become 1, 3, 3, or 3, 3, 1 when reversed,
// with the same 3 in front each time.
void NewItemResourceUseTableViewLayer::arrangeRows(std::vector<ItemTableViewLayer::ShopItem>& candidates) const {
    const LocalDataManager* settings = LocalDataManager::getInstance();
    const bool reverse = (currentTab == kTopUpResourceTab && settings->isResourceReverseOrderOn()) ||
                         (currentTab == kTopUpSpeedUpTab && settings->isSpeedupReverseOrderOn());
    const auto order = [](const ItemTableViewLayer::ShopItem& row) { return row.desc ? row.desc->getOrderBag() : 0; };
    std::ranges::stable_sort(
        candidates, [&](const auto& a, const auto& b) { return reverse ? order(b) < order(a) : order(a) < order(b); });
}

// True means that the item's kind holds the action up. Both desc and rule are read without a
// check, so the caller must pass them set.
bool NewItemResourceUseTableViewLayer::stopsForItemKind(const std::shared_ptr<ItemDesc>& desc,
                                                        const std::shared_ptr<ItemConfig>& rule, int32_t /*count*/,
                                                        bool buying, const std::function<void()>& ok,
                                                        const std::function<void()>& cancel) {
    HeroController* heroes = HeroController::getInstance();
    if (rule->getPara1() == kTopUpHeroXp && heroes->checkHasMaxLevel()) return true;
    if (rule->getPara1() == kTopUpHeroEnergy) {
        // A use answers the question with a single use; a purchase with its own buy and cancel.
        const std::function<void()> yes = buying ? ok : [] { notify(note::kUiUseAllItemDoUseOne); };
        // When the check returns false, the item still goes through the view type test below.
        if (heroes->checkCanAddEnergy(rule->getPara2(), engine::call(yes), engine::call(cancel))) return true;
    }
    return desc->containsViewType(kTopUpVipViewType) && VipController::checkCanAddVipPoints();
}

// Only a row that uses an owned item qualifies; the same item offered for purchase does not, nor
// does an id without a rule.
bool NewItemResourceUseTableViewLayer::isTutorialRow(const ItemInfo& info) const {
    const auto rule = ItemConfig::getItemConfig(info.id);
    return rule && rule->getType() == 4 && info.mode == Mode::Use;
}

void NewItemResourceUseTableViewLayer::onItemListPushed(engine::Payload) {
    // The bag came anew while a request of the list is out: its end refreshes the rows.
    if (isWaiting()) return;
    clearRowMarks();
    updateItems();
}

// The screen.

NewItemResourceUseLayer::~NewItemResourceUseLayer() = default;

bool NewItemResourceUseLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiItemListUpdated, &NewItemResourceUseLayer::onItemListUpdated);
    observe(this, note::kUiPushItemList, &NewItemResourceUseLayer::onItemListUpdated);
    observe(this, note::kUiResourceUpdated, &NewItemResourceUseLayer::onResourceUpdated);
    addUIMenu("1400400");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    // The header hangs right under the resource menu: with a height of 960 and a menu of 100, its
    // y is 960 - 100 - 152 = 708.
    addPoolWidget(this, &poolWidgets_, header, kTopUpHeaderLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kTopUpHeaderHeight});
    goldButton = header ? ui_get_child_widget(header, "Button_gold") : nullptr;
    if (!RechargeDataManager::getInstance()->specialBagIds.contains(kTopUpGiftBag)) {
        UserManager::getInstance()->doGetSpecialGiftbag({kTopUpGiftBag});
    }
    // Comes after the header is loaded, because the end of the loading refreshes the view, which
    // does nothing without a header.
    startLoading();
    scheduleUpdate();
    return true;
}

void NewItemResourceUseLayer::startLoading() {
    imageLoader = std::make_shared<AsyncImageLoader>(
        kTopUpSheetTexture, kTopUpSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

// A need of zero or less means that no amount is asked for, and the texts about it stay empty. The
// list goes back from its old scroll position, since the rows may now belong to another resource.
void NewItemResourceUseLayer::setPanelData(int32_t type, double need) {
    resourceType = type;
    needNum = need;
    refreshView(false);
    logClick("itemResourceUseLayer_show",
             {"resourceTypeId_" + std::to_string(resourceType), "resourceNeedNum_" + num_to_int_string(needNum)});
}

void NewItemResourceUseLayer::refreshView(bool keepScroll) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceType);
    // An unknown resource leaves the header and the list as they are, and no list is made for it.
    if (!tier || !header) return;
    // Says only that an amount is asked for; whether the stock covers it is judged in update.
    const bool missing = needNum > 0;
    fill(header, {Fill::key("Label_up", tier->getName()), Fill::image("Image_icon", tier->getIcon()),
                  Fill::text("Label_down", missing ? tr("1400401") : std::string()),
                  Fill::text("Label_down_right",
                             missing ? toThousandSeparatorString(static_cast<int64_t>(std::floor(needNum))) : ""),
                  Fill::text("Button_gold", tr("B100353", tr(tier->getName())))});
    // The list is made by the first refresh that gets this far, and later ones only give it new
    // rows.
    if (!list) {
        list = NewItemResourceUseTableViewLayer::create();
        if (!VERIFY(list)) return;
        game::ui::hangListLayer(this, list, kTopUpListZOrder);
        list->setFavoriteEnabled(false);
        list->onShow();
    }
    // The tab has to be set before the rows go in, because arrangeRows reads it to choose the sort
    // direction.
    list->setCurrentTab(kTopUpResourceTab);
    // The rows start below the menu and the header: a menu of 100 gives a top border of 252.
    list->updateShopItems(getShopItems(), static_cast<int32_t>(getUIResourceMenuHeight() + kTopUpHeaderHeight),
                          keepScroll);
}

// Collects the items whose view types include the group of the resource's tier. An owned item is
// listed whatever its sale level, while one not owned must be on sale at the headquarters' level.
// With headquarters at level 10, an item with sale level 12 appears only if the player holds at
// least one. Without headquarters the result is empty, even for owned items.
std::vector<NewItemResourceUseLayer::ShopItem> NewItemResourceUseLayer::getShopItems() const {
    std::vector<ShopItem> items;
    const auto headquarters = Building::getHighestLevelBuilding(kTopUpHeadquarters);
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceType);
    if (!headquarters || !tier) return items;
    GameUser* user = GameUser::getInstance();
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (!desc->containsViewType(tier->getGroup())) continue;
        const auto held = user->getItem(id);
        const bool owned = held && held->getCount() >= 1;
        if (owned || headquarters->getLevel() >= desc->getSaleLevel()) {
            // Owned items are offered for use, the others for purchase and use in one step.
            items.push_back({desc, owned ? ItemWidget::ButtonMode::Use : ItemWidget::ButtonMode::BuyAndUse});
        }
    }
    return items;
}

void NewItemResourceUseLayer::update(float) {
    const auto resources = GameUser::getInstance()->getResource();
    const auto record = resources ? resources->getReourceById(resourceType) : nullptr;
    // Until the resource data and the header are there, the last text stays.
    if (!record || !header) return;
    const double owned = std::floor(resources->getUserResource(record->getResourceID()));
    fill(header, {Fill::text("Label_middle", toThousandSeparatorString(static_cast<int64_t>(owned)))});
    if (needNum > 0) {
        if (auto* short_ = ui_get_child_text(header, "Label_down_right")) {
            // Compares the need with the whole units owned: a stock of 1499.9 counts as 1499 and
            // falls short of a need of 1500. An equal stock is enough and shows white.
            short_->setTextColor(needNum > owned ? game::ui::kShortText : engine::colors::kWhite);
        }
    }
}

void NewItemResourceUseLayer::onItemListUpdated(engine::Payload) {
    if (!imageLoader) startLoading();
    // A notice that arrives before the sheet is dropped without loss, since the end of the loading
    // refreshes the view itself.
    if (sheetLoaded) refreshView(true);
}

void NewItemResourceUseLayer::loadingResourceFinished(engine::Texture*) {
    // Opens the way for the refreshes by item notices, which are held back until now.
    sheetLoaded = true;
    refreshView(true);
}

bool NewItemResourceUseLayer::onClick(engine::Touch* touch) {
    // A touch elsewhere, or a header without the button, is reported as not handled.
    if (!goldButton || !ui_button_is_clicked(goldButton, touch)) return false;
    ItemController::getInstance()->showGiftBagByKey(kTopUpGiftBag);
    return true;
}
