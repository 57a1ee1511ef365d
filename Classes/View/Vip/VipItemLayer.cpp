/*
 * Shows the items that give VIP points or VIP time, and registers the VIP screens with the screen
 * registry. changeViewFor picks the kind and asks for the bag; the list is drawn by
 * doUpdateItemsView, which waits until the texture sheet is loaded and the bag request has ended.
 * Whichever of the two comes last triggers the drawing, and later pushes of the item list redraw
 * it. The panels are stacked from the top of the screen down, and the running offset decides how
 * much height is left for the list.
 */
#include "Classes/View/Vip/VipItemLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/NewTypeVipLayer.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipLayer.h"
#include "Classes/View/Vip/VipLevels.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kVipItemsTitle[] = "B100019";
constexpr char kVipItemsTitlePanel[] = "new/vip_new_06_1";
constexpr char kVipItemsProgressPanel[] = "new/vip_new_10_1";
constexpr char kVipItemsLoyaltyPanel[] = "new/lords_new_55_1";
constexpr char kVipItemsSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kVipItemsSheetPlist[] = "plist/item-citybuff-0.plist";
/// Posted by the busy mark once the bag has arrived, been refused or not come in time.
constexpr char kVipItemsWaitEnded[] = "ui_vip_items_wait_ended";
constexpr float kVipItemsTitleHeight = 76;
constexpr float kVipItemsProgressHeight = 145;
/// The loyalty line's room over the list, the title panel's included.
constexpr int32_t kVipItemsLoyaltyOffset = 126;
constexpr int32_t kVipItemsListZOrder = 420;
constexpr int32_t kVipItemsHeadquarters = 100000;
/// The bag with every item.
constexpr int32_t kVipItemsWholeBag = -1;

struct VipItemKind {
    int32_t viewType;
    const char* title;
    const char* caption;
};
constexpr VipItemKind kVipItemKinds[] = {{4, "200200", "200201"}, {6, "200300", "200301"}};

// A kind other than kVipTime gets the first entry, so the table must keep points first and time
// second.
const VipItemKind& vipItemKind(VipItemLayer::VipItemType kind) {
    return kVipItemKinds[kind == VipItemLayer::kVipTime ? 1 : 0];
}

}  // namespace

VipItemLayer::~VipItemLayer() = default;

bool VipItemLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiPushItemList, &VipItemLayer::onItemListUpdated);
    observe(this, kVipItemsWaitEnded, &VipItemLayer::onWaitEnded);
    addUIMenu(kVipItemsTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    addPoolWidget(this, &pool, progressPanel, kVipItemsProgressPanel);
    if (progressPanel) progressPanel->setVisible(false);
    setVisible(false);
    const float menu = getUIResourceMenuHeight();
    addPoolWidget(this, &pool, titlePanel, kVipItemsTitlePanel, {0, visibleSize_.height - menu - kVipItemsTitleHeight});
    fill(titlePanel, {Fill::text("Label_4", "")});
    // The callback sets sheetLoaded, without which doUpdateItemsView draws nothing.
    imageLoader =
        std::make_shared<AsyncImageLoader>(kVipItemsSheetTexture, kVipItemsSheetPlist,
                                           [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    mask = game::ui::addMask(this, visibleSize_);
    if (mask) mask->setVisible(false);
    return true;
}

// The busy mark itself is the record of the wait, so there is no flag to keep in step with it. The
// cast is there because isBusy is handed a non-const layer.
bool VipItemLayer::isWaiting() const { return isBusy(const_cast<VipItemLayer*>(this)); }

void VipItemLayer::changeViewFor(VipItemType chosen) {
    kind = chosen;
    const VipItemKind& shown = vipItemKind(kind);
    setUIMenu(shown.title);
    fill(titlePanel, {Fill::key("Label_4", shown.caption)});
    // The request already under way asks for the whole bag, so it serves either kind: when it
    // ends, doUpdateItemsView reads the newest `kind` and filters by that.
    if (isWaiting()) return;
    // The mark goes up before the request is sent, so that the reply finds it waiting. Success,
    // refusal and timeout post the same note, so the screen is drawn from the items at hand in
    // each case and does not stay empty after a failure.
    showBusy(this,
             {.reply = note::kUiItemListUpdated,
              .okRelay = kVipItemsWaitEnded,
              .errorRelay = kVipItemsWaitEnded,
              .timeoutRelay = kVipItemsWaitEnded},
             mask);
    UserManager::getInstance()->doGetItemList(kVipItemsWholeBag);
}

// A push that comes during the wait is passed over, because onWaitEnded redraws everything anyway.
void VipItemLayer::onItemListUpdated(engine::Payload) {
    if (!isWaiting()) doUpdateItemsView(true);
}

void VipItemLayer::onWaitEnded(engine::Payload) { doUpdateItemsView(true); }

// If the bag is still on its way, this call only leaves the flag set and onWaitEnded does the
// drawing.
void VipItemLayer::loadingResourceFinished(engine::Texture*) {
    sheetLoaded = true;
    doUpdateItemsView(false);
}

// The caller has to make sure that the panel and the VIP state exist, since neither is checked
// here. At the top level the step shown is the last one completed: with a top of 10 the bar runs
// from 9 to 10.
bool VipItemLayer::fillProgress() {
    const auto vip = GameUser::getInstance()->getVipData();
    progressPanel->setVisible(true);
    progressPanel->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - kVipItemsProgressHeight);
    const game::vip::LevelStep step = game::vip::levelStep(vip->getLevel());
    const auto shown = VipDesc::getVipDesc(step.shown);
    const auto next = VipDesc::getVipDesc(step.next);
    if (!shown || !next) return false;
    const int32_t from = shown->getPoint();
    const int32_t to = next->getPoint();
    // Capped at the end of the step so that the bar stops at 100. From 1000 to 3000, 2500 points
    // give 1500 / 2000 = 75 percent, while 4000 points count as 3000.
    const int32_t points = std::min(vip->getPoints(), to);
    fill(progressPanel, {Fill::text("Label_15", game::vip::levelName(step.shown)),
                         Fill::text("Label_16", game::vip::levelName(step.next)),
                         Fill::text("Label_17", "(" + toThousandSeparatorString(from) + ")"),
                         Fill::text("Label_18", "(" + toThousandSeparatorString(to) + ")"),
                         Fill::text("Label_19", toThousandSeparatorString(points)),
                         Fill::percent("ProgressBar_21", game::vip::stepRatio(points, from, to) * 100)});
    return true;
}

// Safe to call at any moment in the sense that it returns early until sheet, bag and VIP state are
// all there. `reset` is true after new item data and false when only the sheet has arrived.
void VipItemLayer::doUpdateItemsView(bool reset) {
    const auto vip = GameUser::getInstance()->getVipData();
    if (!sheetLoaded || isWaiting() || !vip) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Under a promotion the points view has nothing to offer and closes itself; the time view
    // stays open.
    if (kind == kVipPoints && vip->getPromotion() >= 1) {
        if (scene) scene->closeVipItemLayer();
        return;
    }
    const float menu = getUIResourceMenuHeight();
    auto offset = static_cast<int32_t>(menu);
    if (kind == kVipPoints && progressPanel) {
        if (!fillProgress()) return;
        offset += static_cast<int32_t>(kVipItemsProgressHeight);
    } else if (progressPanel) {
        progressPanel->setVisible(false);
    }
    if (titlePanel) {
        const float below = kind == kVipPoints ? kVipItemsProgressHeight : 0;
        titlePanel->setPositionY(visibleSize_.height - menu - below - kVipItemsTitleHeight);
    }
    // Without this building no list is made or refilled, though the panels above are already in
    // place.
    if (!Building::getHighestLevelBuilding(kVipItemsHeadquarters)) return;
    // Made on the first drawing and reused afterwards; position, size and rows are set again each
    // time because they depend on the kind.
    if (!list) {
        list = ItemTableViewLayer::create();
        if (!VERIFY(list)) return;
        list->setLocalZOrder(kVipItemsListZOrder);
        list->setTouchChainPriority(kVipItemsListZOrder);
        list->setFavoriteEnabled(false);
        addChild(list);
        addTouchChainNode(list);
        list->setVisible(true);
        list->setTouchChainEnabled(true);
        list->onShow();
    }
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({0, 0});
    // On a screen 960 high with a menu of 100, the points view leaves 960 - 245 - 76 = 639 for the
    // list, and the time view 960 - 100 - 76 = 784.
    list->setContentSize({visibleSize_.width, visibleSize_.height - static_cast<float>(offset) - kVipItemsTitleHeight});

    std::vector<ItemTableViewLayer::ShopItem> rows;
    bool loyaltyOnly = false;
    const UserDataManager* sales = UserDataManager::getInstance();
    const int32_t viewType = vipItemKind(kind).viewType;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (!desc->containsViewType(viewType)) continue;
        ItemTableViewLayer::addShopItem(desc, rows);
        // One listed item that sells in the alliance sale but not in the ordinary one is enough to
        // bring up the loyalty line.
        loyaltyOnly = loyaltyOnly || (sales->isAllianceSaleItem(id) && !sales->isOnSaleItem(id));
    }
    // The loyalty offset replaces the title height and is not added to it: with an offset of 245
    // the rows begin at 321 without the line and at 371 with it.
    int32_t viewOffset = offset + static_cast<int32_t>(kVipItemsTitleHeight);
    if (loyaltyOnly) {
        viewOffset = offset + kVipItemsLoyaltyOffset;
        showAlliance(viewOffset);
    } else {
        hideAlliance();
    }
    list->updateShopItems(rows, viewOffset, !reset);
}

void VipItemLayer::initAlliance(int32_t offset) {
    addPoolWidget(this, &pool, alliancePanel, kVipItemsLoyaltyPanel,
                  {0, visibleSize_.height - static_cast<float>(offset)});
    if (alliancePanel) alliancePanel->setVisible(false);
}

// The panel is made the first time it is needed; the second check covers a layout that did not
// load.
void VipItemLayer::showAlliance(int32_t offset) {
    if (!alliancePanel) initAlliance(offset);
    if (!alliancePanel) return;
    alliancePanel->setVisible(true);
    game::ui::fillLoyaltyLine(alliancePanel);
}

void VipItemLayer::hideAlliance() {
    if (alliancePanel) alliancePanel->setVisible(false);
}

bool VipItemLayer::onClick(engine::Touch* touch) { return game::ui::clickLoyaltyLine(alliancePanel, touch); }

// The family's screens, hosted by the main scene.

namespace {

void registerVipScreens(ScreenRegistry& screens) {
    screens.add<VipLayer>(ScreenId::VipLayer);
    screens.add<NewTypeVipLayer>(ScreenId::NewTypeVipLayer);
    screens.add<VipInfoPageLayer>(ScreenId::VipInfoPageLayer);
    screens.add<VipItemLayer>(ScreenId::VipItemLayer);
}
// Its initializer does the registering when the program's statics are set up; the value itself is
// not read here.
[[maybe_unused]] const bool kVipScreensRegistered = ScreenRegistry::family(&registerVipScreens);

}  // namespace
