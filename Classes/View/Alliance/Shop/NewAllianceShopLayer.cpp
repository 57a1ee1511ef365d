/*
 * Builds the alliance shop's entry page and registers it with the rack and history screens.
 * updateShop starts a one-time load of the pictures, and the header and list are made when
 * updateContribution first runs. Later calls refresh the loyalty figure alone, for example when
 * the member's data changes. The list below is a table of entries, each pairing a row with an
 * action that opens another screen through the main scene.
 */
#include "Classes/View/Alliance/Shop/NewAllianceShopLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/Home/NewAlliancePopupLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceRackLayer.h"
#include "Classes/View/Alliance/Shop/NewAllianceShopHistoryLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr int32_t kShopListZOrder = 400;
constexpr float kShopListBottom = 150;
constexpr float kShopEntryHeight = 120;

// The entry page is registered together with updateShop, which the other two screens have no
// counterpart for here.
void registerAllianceShopScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceShopLayer>(ScreenId::NewAllianceShopLayer, &NewAllianceShopLayer::updateShop);
    screens.add<NewAllianceRackLayer>(ScreenId::NewAllianceRackLayer);
    screens.add<NewAllianceShopHistoryLayer>(ScreenId::NewAllianceShopHistoryLayer);
}
// The variable exists for its initializer, which hands over the registration function during
// static initialization. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool kAllianceShopScreensRegistered = ScreenRegistry::family(&registerAllianceShopScreens);

MainScene* shopScene() { return UIManager::getInstance()->getMainScene(); }

/// Opens the rack in a mode, shown over the other screens.
void openRack(AllianceShopMode mode) {
    MainScene* scene = shopScene();
    if (!scene) return;
    // The mode is set before the rack is shown, so it does not appear in an earlier one.
    if (NewAllianceRackLayer* rack = scene->getNewAllianceRackLayer()) rack->updateRack(mode);
    scene->showNewAllianceRackLayer();
}

}  // namespace

// The entries

bool NewAllianceShopListLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + NewAllianceShopLayer::kHeaderRoom;
    bottomBorder = kShopListBottom;
    const engine::Size area{width, height - topBorder - bottomBorder};
    setScrollArea(area, {0, bottomBorder});
    // Each entry holds the address of a member pointer, not a widget. The pointers are still null
    // here; initItems fills them through these addresses, which hold as long as this layer does.
    // The order of the entries is the order of the rows from the top.
    entries = {
        {&memberShopWidget, "alliance_shop_icon", "135130", [] { openRack(AllianceShopMode::kBuy); }},
        {&rackWidget, "alliance_shop_item_icon", "135131",
         [] {
             MainScene* scene = shopScene();
             if (!scene) return;
             // When this function is open, the entry leads to the item layer and the rack is not
             // used.
             if (FunctionDesc::isOpen("alliance_store_2")) return scene->showItemLayer(2);
             const auto member = AllianceDataManager::getInstance()->getMemberInfo();
             // Missing member data counts as lacking the privilege, so the rack then opens for
             // favourites rather than for stocking.
             const bool stocks = member && member->hasPrivilege(AllianceAction::kManageShop);
             openRack(stocks ? AllianceShopMode::kStock : AllianceShopMode::kFavourite);
         }},
        {&historyWidget, "alliance_shop_history_icon", "135132",
         [] {
             MainScene* scene = shopScene();
             if (!scene) return;
             scene->getNewAllianceShopHistoryLayer();
             scene->showNewAllianceShopHistoryLayer();
         }},
    };
    initItems();
    // Three entries take 3 * 120 = 360, and with the header room of 82 and the bottom border of
    // 150 that makes 592 plus the menu's height.
    actualHeight = topBorder + bottomBorder + kShopEntryHeight * static_cast<float>(entries.size());
    resize();
    return true;
}

// Lays the rows out downwards from the top of the scroll area. With a list height of 800 their
// bottoms are 680, 560 and 440.
void NewAllianceShopListLayer::initItems() {
    const float listHeight = height - topBorder - bottomBorder;
    float bottom = listHeight;
    for (const SNASLLShopInfo& entry : entries) {
        // Lowered before the checks below, so a row that already exists or fails to load still
        // keeps its slot and the others do not shift.
        bottom -= kShopEntryHeight;
        // A reference to the member pointer itself, so the widget made below ends up in the
        // layer's own field.
        engine::Widget*& row = *entry.widget;
        if (row) continue;
        addWidget(container, row, kEntryLayout, {0, bottom});
        if (!VERIFY(row)) continue;
        row->setAnchorPoint({0, 0});
        row->setPosition({0, bottom});
        row->setVisible(true);
        game::ui::fill(row, {Fill::image("Image_3", entry.icon), Fill::key("Label_5", entry.textKey)});
    }
}

bool NewAllianceShopListLayer::onClick(engine::Touch* touch) {
    for (const SNASLLShopInfo& entry : entries) {
        // A row whose layout did not load is still null and is passed over. The first row hit ends
        // the search.
        if (!entry.action || !*entry.widget || !ui_is_clicked(*entry.widget, touch)) continue;
        // The action may close this screen: it runs from a copy.
        const std::function<void()> action = entry.action;
        action();
        return true;
    }
    return false;
}

// The screen

bool NewAllianceShopLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiAllianceMemberInfoUpdated, &NewAllianceShopLayer::onMemberInfoUpdated);
    addUIMenu("135007");
    game::ui::addPanelFrame(this, root, visibleSize_);
    return true;
}

// The loader doubles as the mark that loading has begun: while it is set, further calls go
// straight to refreshing the figure. Without an alliance no loader is made, so a call after
// joining one still starts the load.
void NewAllianceShopLayer::updateShop() {
    if (!AllianceDataManager::getInstance()->hasAlliance()) return;
    if (loader) return updateContribution();
    loader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/league-0.pvr.ccz", "plist/item-citybuff-0.pvr.ccz"},
        std::vector<std::string>{"plist/league-0.plist", "plist/item-citybuff-0.plist"},
        [this] { loadingResourceFinished(); });
}

void NewAllianceShopLayer::loadingResourceFinished() { updateContribution(); }

void NewAllianceShopLayer::onMemberInfoUpdated(engine::Payload) { updateContribution(); }

void NewAllianceShopLayer::updateContribution() {
    // The list's top border is the same menu height plus kHeaderRoom. On a screen 1136 high with a
    // menu of 80, the header sits at 1136 - 80 - 82 = 974.
    const float top = visibleSize_.height - getUIResourceMenuHeight() - kHeaderRoom;
    if (!header) {
        addPoolWidget(this, &poolWidgets_, header, kHeaderLayout, {0, top});
        // Without a header the list is not built either; as header stays null, the next call tries
        // again.
        if (!VERIFY(header)) return;
        fill(header, {Fill::image("Image_3", "loyalty_icon"), Fill::key("Label_4", "135129")});
        infoButton = ui_get_child_widget(header, "Button_8");
    }
    if (!list) {
        list = NewAllianceShopListLayer::create();
        // A list that could not be made does not stop the loyalty figure below from being updated.
        if (VERIFY(list)) {
            list->setAnchorPoint({0, 0});
            list->setPosition({0, 0});
            list->setContentSize({visibleSize_.width, top});
            game::ui::hangInChain(this, list, kShopListZOrder);
        }
    }
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Shows 0 while the member's data is not there; the member-info notification brings the figure
    // up to date.
    fill(header, {Fill::text("Label_5", toThousandSeparatorString(member ? member->getContribution() : 0))});
}

bool NewAllianceShopLayer::onClick(engine::Touch* touch) {
    // infoButton is null until the header has been built. Touches elsewhere are reported as not
    // handled.
    if (!infoButton || !ui_button_is_clicked(infoButton, touch)) return false;
    NewAlliancePopupLayer::showShopContribution();
    return true;
}
