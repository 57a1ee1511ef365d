/*
 * Lists the items that can be given to another lord and shows their price, contents and whether he
 * wished for them. The screen asks for the recipient's favourites; the first answer loads a
 * picture sheet and then builds the header tabs and the list, and later answers only fill them
 * again. Choosing a tab passes the recipient and the category to the list, which collects the
 * matching item ids and hands the same recipient to each row it fills. A tap on a row's button
 * checks the gold and opens the send dialog, so recipient and name must stay in step across
 * screen, list and rows.
 */
#include "Classes/View/Item/Gift/GiftModeLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kGiftSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kGiftSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr int32_t kGiftEquipmentType = 6;
/// The tab panels of the categories 0 to 4, and their captions.
constexpr const char* kGiftTabPanels[] = {"Panel_but1", "Panel_but2", "Panel_but3", "Panel_but4", "Panel_but5"};
constexpr const char* kGiftTabCaptions[] = {"200703", "200704", "200705", "200706", "200707"};

// The configured price is cut to whole gold, 99.9 giving 99. An item without a configuration costs
// 0, so callers that must not offer it check the configuration themselves.
int32_t giftPrice(int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    return config ? static_cast<int32_t>(std::trunc(config->getPriceGift())) : 0;
}

/// The chest's contents, as its item box has them; none for an item that is no chest or has no box.
std::shared_ptr<RewardContent> giftChestContent(int32_t itemId) {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config || !config->isChest()) return nullptr;
    const auto box = UserDataManager::getInstance()->getItemBox(itemId);
    return box ? box->getRewardContent() : nullptr;
}

}  // namespace

// A gift.

bool GiftModeWidget::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

// Static, because the table needs the height of a row that may not exist yet. tryUpdateItem uses
// the same result, which keeps row and cell equally high.
float GiftModeWidget::getItemHeight(int32_t itemId) {
    const float base = getLordNew05Height();
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return base;
    // A chest with known contents gets one line for each: three rewards add three times
    // kLineHeight plus one kLinesMargin. This is tested before the equipment type, which adds a
    // single line.
    if (const auto content = giftChestContent(itemId); content && !content->getItemInfos().empty()) {
        return base + kLineHeight * static_cast<float>(content->getItemInfos().size()) + kLinesMargin;
    }
    return config->getType() == kGiftEquipmentType ? base + kLineHeight + kLinesMargin : base;
}

// Recipient and item are stored together, since the wish mark, the price check and the send dialog
// read them later from the row.
void GiftModeWidget::updateItem(const std::string& uid, const std::string& name, int32_t id) {
    targetUid = uid;
    targetName = name;
    itemId = id;
    tryUpdateItem();
}

void GiftModeWidget::tryUpdateItem() {
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto config = ItemConfig::getItemConfig(itemId);
    // Both the description and the configuration are needed; without either the row is left as it
    // stands.
    if (!desc || !config) return;
    // The layout is built once and kept when the row is filled with another item. baseSize has to
    // be taken here, before the code below enlarges Panel_1, or each refill would grow from the
    // size of the last one.
    if (!layoutWidget) {
        addCacheWidget(this, layoutWidget, kLayout, {0, 0});
        if (!VERIFY(layoutWidget)) return;
        ui_ = layoutWidget;
        fill({Fill::hidden("Panel_hd")});
        if (engine::Widget* panel = child("Panel_1")) baseSize = panel->getContentSize();
    }
    // An item whose first parameter names a piece of equipment shows its picture in the equipment
    // panel, over a background for the quality in the second parameter; others use the plain
    // picture. Both branches set both parts, because the row may have shown the other kind before.
    if (EquipmentConfig::getEquipmentConfig(config->getPara1())) {
        fill({Fill::shown("Panel_eq"), Fill::hidden("Image_5"), Fill::image("Image_icon", desc->getIconBg()),
              Fill::image("Image_lv", ResourceController::getQualityBackground(config->getPara2()))});
    } else {
        fill({Fill::hidden("Panel_eq"), Fill::image("Image_5", desc->getIconBg())});
    }
    show_item_num_icon(layoutWidget, desc->getIconNum());
    setItemName(desc->getName());
    game::ui::setMultiLineText(layoutWidget, "Label_7", desc->getDescription().empty() ? " " : desc->getDescription());
    fill({Fill::hidden("Label_4"), Fill::hidden("Panel_10"), Fill::hidden("Panel_18"), Fill::hidden("Panel_19"),
          Fill::hidden("Image_lock"), Fill::shown("Panel_11")});
    if (engine::Widget* panel = child("Panel_11")) fill(panel, {Fill::key("Label_17", "B100193")});
    setItemPrice(giftPrice(itemId));
    updateRewardItem();
    updateEquipmentItem();
    // The wish mark belongs to the recipient's favourites, not to the player's own.
    const bool wished = UserDataManager::getInstance()->getGiftFavorites(targetUid).contains(itemId);
    fill({Fill::shown("Panel_29"), Fill::shown("Image_32"), Fill::shown("Image_31", wished)});
    const float rowHeight = getItemHeight(itemId);
    // The panels grow by exactly what the row gains over a plain one. With a panel of 200, a plain
    // row of 190 and a row height of 290, they become 290 + 200 - 190 = 300.
    const engine::Size grown{baseSize.width, rowHeight + baseSize.height - getLordNew05Height()};
    for (const char* name : {"Panel_1", "Image_2"}) {
        if (engine::Widget* part = child(name)) part->setContentSize(grown);
    }
    setContentSize({baseSize.width, rowHeight});
}

void GiftModeWidget::setItemName(const std::string& name) {
    fill({Fill::shown("Label_6"), Fill::hidden("Label_32")});
    LanguageDownloaderNode::setText(layoutWidget, "Label_6", name);
}

void GiftModeWidget::setItemPrice(int32_t price) {
    if (engine::Widget* panel = child("Panel_11")) {
        fill(panel, {Fill::text("Label_18", toThousandSeparatorString(price))});
    }
}

// Resolves the chest's contents into names, icons and counts; entries that cannot be resolved are
// skipped, and an item that is no chest gives an empty list.
std::vector<RewardItemDesc> GiftModeWidget::getRewardItemDescs() const {
    std::vector<RewardItemDesc> descs;
    const auto content = giftChestContent(itemId);
    if (!content) return descs;
    for (const RewardContent::ItemInfo& reward : content->getItemInfos()) {
        if (auto [found, desc] = get_reward_item_desc(reward.id, reward.nums); found) descs.push_back(desc);
    }
    return descs;
}

// Creates lines until the index exists and keeps them for later items: with two lines present,
// index 4 adds three. Gives null when a line cannot be built.
engine::Widget* GiftModeWidget::getRewardItem(int32_t index) {
    while (static_cast<int32_t>(rewardLines.size()) <= index) {
        engine::Widget* line = nullptr;
        addWidget(this, line, kLineLayout);
        if (!VERIFY(line)) return nullptr;
        rewardLines.push_back(line);
    }
    return rewardLines[static_cast<size_t>(index)];
}

void GiftModeWidget::updateRewardItem() {
    // Lines of the item shown before are hidden first. A row that goes from five rewards to two
    // would otherwise still show three old ones.
    for (engine::Widget* line : rewardLines) line->setVisible(false);
    const std::vector<RewardItemDesc> rewards = getRewardItemDescs();
    const auto count = static_cast<int32_t>(rewards.size());
    for (int32_t index = 0; index < count; ++index) {
        engine::Widget* line = getRewardItem(index);
        if (!line) return;
        const RewardItemDesc& reward = rewards[static_cast<size_t>(index)];
        line->setVisible(true);
        line->setAnchorPoint(engine::anchors::kBottomLeft);
        // Positions count from the bottom, so the first reward gets the highest place. Of three,
        // index 0 lies at 2 * kLineHeight + 5, index 1 at kLineHeight + 5 and index 2 at 5.
        line->setPosition({0, kLineHeight * static_cast<float>(count - 1 - index) + 5});
        line->setLocalZOrder(TableViewLayer::kRowZOrder);
        game::ui::fill(line, {Fill::hidden("Panel_eq"), Fill::text("Label_26", "x" + std::to_string(reward.count))});
        ImageDownloaderNode::downloadImage(line, "Image_24", reward.icon, picture::kIconMaterial0000, false);
        LanguageDownloaderNode::setText(line, "Label_25", reward.name);
    }
}

// Shows a single line for the piece itself, counted as one. It is hidden first, so that a row
// filled again with an item of another type does not keep it.
void GiftModeWidget::updateEquipmentItem() {
    if (equipmentLine) equipmentLine->setVisible(false);
    const auto config = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!config || !desc || config->getType() != kGiftEquipmentType) return;
    // Created on the first equipment item this row shows, then reused.
    if (!equipmentLine) addWidget(this, equipmentLine, kLineLayout);
    if (!VERIFY(equipmentLine)) return;
    equipmentLine->setVisible(true);
    equipmentLine->setAnchorPoint(engine::anchors::kBottomLeft);
    equipmentLine->setPosition({0, 5});
    equipmentLine->setLocalZOrder(TableViewLayer::kRowZOrder);
    game::ui::fill(equipmentLine,
                   {Fill::shown("Panel_eq"), Fill::hidden("Image_24"), Fill::image("Image_eq", desc->getIconBg()),
                    Fill::image("Image_lv", ResourceController::getQualityBackground(config->getPara2())),
                    Fill::text("Label_26", "x1")});
    show_item_num_icon(equipmentLine, desc->getIconNum());
    LanguageDownloaderNode::setText(equipmentLine, "Label_25", desc->getName());
}

bool GiftModeWidget::onClick(engine::Touch* touch) {
    // The button counts only while its panel is visible; other taps are left to the caller.
    if (!layoutWidget || !ui_is_visible(layoutWidget, "Panel_11") ||
        !ui_child_is_clicked(child("Panel_11"), "Button_9", touch)) {
        return false;
    }
    // Without the gold the check itself offers the store.
    if (WindowController::getInstance()->isGoldEnoughOrShowRecharge(giftPrice(itemId))) {
        // Only the dialog is opened here, with the recipient stored when the row was last filled.
        SendItemsDialog::showInfos(itemId, targetUid, targetName, SendItemsDialog::kGift);
    }
    // The tap is used up even when the gold falls short.
    return true;
}

// The list.

bool GiftModeTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // Leaves room for the resource bar and the tab header, the same sum by which the screen places
    // that header.
    topBorder = getUIResourceMenuHeight() + kHeaderHeight;
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = kNominalRowHeight;
    initTableView();
    return true;
}

// Takes over the recipient and the tab and collects the items anew. An item is kept only if it
// belongs to the tab, is on sale as a gift for this recipient and has a price above 0.
void GiftModeTableViewLayer::updateShopItems(const std::string& uid, const std::string& name, int32_t shown) {
    targetUid = uid;
    targetName = name;
    category = shown;
    items.clear();
    const UserDataManager* gifts = UserDataManager::getInstance();
    std::vector<ItemDesc::Ptr> kept;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        const auto config = ItemConfig::getItemConfig(id);
        // The tabs are the item tabs 1 to 5, one above the category.
        if (desc->getFirstTab() == category + 1 && gifts->isGiftModeOnSale(targetUid, id) && config &&
            config->getPriceGift() > 0) {
            kept.push_back(desc);
        }
    }
    // Sorted as descriptions, because the bag order is not known from the ids alone; only then are
    // the ids taken. Items of equal order keep their stored sequence.
    std::ranges::stable_sort(kept, {}, [](const ItemDesc::Ptr& desc) { return desc->getOrderBag(); });
    for (const ItemDesc::Ptr& desc : kept) items.push_back(desc->getId());
    // Comes last, since the table takes its row count, heights and contents from items.
    resetTableView();
}

int32_t GiftModeTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

engine::Size GiftModeTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < items.size())) return {cellWidth, cellHeight};
    // Computed from the item id alone, so no row widget is needed.
    return {cellWidth, GiftModeWidget::getItemHeight(items[static_cast<size_t>(index)])};
}

engine::Widget* GiftModeTableViewLayer::createItem(int32_t) {
    GiftModeWidget* row = GiftModeWidget::create();
    return row;
}

engine::TableViewCell* GiftModeTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<GiftModeWidget>(table, index, items, &cell);
    if (!VERIFY(row)) return cell;
    row->setLocalZOrder(kRowZOrder);
    row->setVisible(true);
    // Row names count from 1: index 0 is "Row_1".
    row->setName("Row_" + std::to_string(index + 1));
    // Must come before the row is placed, because filling it sets the width used for centring. A
    // row of 620 in a cell of 640 starts at x = 10.
    row->updateItem(targetUid, targetName, items[static_cast<size_t>(index)]);
    row->setPosition({(cellWidth - row->getContentSize().width) / 2, 0});
    return cell;
}

bool GiftModeTableViewLayer::onClick(engine::Touch* touch) {
    // The first visible row that takes the tap ends the search.
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<GiftModeWidget*>(content);
        if (row && row->isVisible() && row->onClick(touch)) return true;
    }
    return false;
}

// The screen.

GiftModeLayer::~GiftModeLayer() = default;

bool GiftModeLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("200700");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    // Until this notification arrives the screen shows only its menu and frame; the tabs and the
    // list are built from its handler.
    observe(this, note::kUiGetGiftFavoriteListUpdated, &GiftModeLayer::onGiftFavoriteListUpdated);
    return true;
}

// The screen stays while the player goes to another lord's gift pack: the header and the list follow the new
// recipient at once, so that nothing is shown for, or sent to, the one before, and fill again with his answer.
void GiftModeLayer::updateGiftMode(const std::string& uid, const std::string& name) {
    targetUid = uid;
    targetName = name;
    // The list still holds the recipient it was last filled for, which tells whether he has
    // changed. A new one starts at the first tab; the same one keeps the tab until the answer
    // comes. Before the first build there is nothing to fill, and only the request goes out.
    if (tabWidget && itemTable && itemTable->getTargetUid() != targetUid) showRecipient(0);
    UserManager::getInstance()->doGetGiftFavoriteList(targetUid);
}

void GiftModeLayer::showRecipient(GiftModeCategory tab) {
    fill(tabWidget, {Fill::text("Label_3", targetName)});
    changeCategory(tab);
}

void GiftModeLayer::onGiftFavoriteListUpdated(engine::Payload) {
    // Once the screen is built, an answer refills it on the tab the player is on.
    if (tabWidget && itemTable) return showRecipient(category);
    // A second answer while the pictures still load must not start another load. The build that
    // follows reads the recipient stored by then, so it is not tied to the first answer.
    if (resourceLoader) return;
    resourceLoader = std::make_shared<AsyncImageLoader>(
        kGiftSheetTexture, kGiftSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void GiftModeLayer::loadingResourceFinished(engine::Texture*) {
    // The tabs must exist before changeCategory marks the chosen one.
    initTabWidget();
    changeCategory(0);
}

void GiftModeLayer::initTabWidget() {
    if (tabWidget) return;
    // Placed by its lower edge: with a height of 1136, a resource bar of 100 and a header of 150,
    // that is 1136 - 100 - 150 = 886.
    addWidget(this, tabWidget, kHeaderLayout,
              {0, visibleSize_.height - getUIResourceMenuHeight() - GiftModeTableViewLayer::kHeaderHeight});
    if (!VERIFY(tabWidget)) return;
    // The recipient's name is shown as it is written.
    fill(tabWidget, {Fill::key("Label_4", "205100"), Fill::text("Label_3", targetName)});
    for (GiftModeCategory tab = 0; tab < kCategories; ++tab) {
        engine::Widget* panel = ui_get_child_widget(tabWidget, kGiftTabPanels[tab]);
        // A panel that is not in the layout is skipped; it is then neither marked nor open to
        // taps, as both go through tabs.
        if (!VERIFY(panel)) continue;
        tabs[tab] = panel;
        fill(panel, {Fill::key("Label", kGiftTabCaptions[tab])});
    }
}

void GiftModeLayer::initShopLayer() {
    if (itemTable) return;
    VERIFY(game::ui::addListLayer(
        this, itemTable,
        {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - GiftModeTableViewLayer::kHeaderHeight},
        kListZOrder));
}

// The single way to show a tab: it stores the choice, marks one panel and clears the others,
// creates the list on first use and fills it. Choosing the current tab again therefore refills the
// list, which showRecipient relies on.
void GiftModeLayer::changeCategory(GiftModeCategory chosen) {
    category = chosen;
    for (const auto& [tab, panel] : tabs) fill(panel, {Fill::shown("Image_1", tab == chosen)});
    initShopLayer();
    if (itemTable) itemTable->updateShopItems(targetUid, targetName, category);
}

// Handles the tabs only; the list answers for its rows in its own onClick.
bool GiftModeLayer::onClick(engine::Touch* touch) {
    for (const auto& [tab, panel] : tabs) {
        if (!ui_is_clicked(panel, touch)) continue;
        changeCategory(tab);
        return true;
    }
    return false;
}
