/*
 * Builds the list of city buffs and the screen around it. The screen starts with its menu and
 * frame, loads one picture sheet, and then adds the banner, the tip and the list in that order,
 * because the shared topHeight is set by the first, raised by the second and read by the third.
 * The list turns the buff descriptions that pass their show rule into row records, measures a
 * height for each, and answers the table view from these two parallel vectors. A buff notification
 * rebuilds both; between rebuilds a frame counter only refreshes the progress of the existing
 * rows.
 */
#include "Classes/View/Item/Buff/CityBuffLayer.h"
#include "Classes/View/Guide/GuideButtons.h"

#include <algorithm>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/KingdomCity/WorldKingdomBuffLayer.h"
#include "Engine/Widgets/TableView.h"

// Shared by the screen, which computes it, and the list, which copies it in its init. A list
// created before the banner and tip are placed would start from an old value.
float CityBuffLayer::topHeight = 0;

namespace {

constexpr char kCityBuffSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kCityBuffSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr char kCityBuffBanner[] = "gain_new_10_1";
constexpr char kCityBuffTip[] = "gain_new_01_1";
constexpr char kCityBuffShieldButton[] = "click_shield_item";
constexpr int32_t kCityBuffListPriority = 520;
constexpr int32_t kCityBuffRowTag = 100;
constexpr int32_t kCityBuffRowZOrder = 500;
/// The march preparation screen's panels over the list and its buttons under it.
constexpr float kCityBuffMarchPanels = 325 + 64;
constexpr float kCityBuffMarchPresetTabs = 64;
constexpr float kCityBuffMarchBottom = 248;

/// Who sees a buff, by its show value.
enum CityBuffShow : int32_t {
    kCityBuffAlways = 0,
    kCityBuffWhileRunning = 1,
    kCityBuffRunningOrHeld = 2,
    // Also written into the row records of titles, where onClick uses it to tell them from rows
    // that open an item list.
    kCityBuffTitle = 3
};

// True once one of the ids is held with a count of at least 1; an empty id list gives false.
bool cityBuffHoldsAnyOf(const std::vector<int32_t>& itemIds) {
    return std::ranges::any_of(itemIds, [](int32_t id) {
        const auto item = GameUser::getInstance()->getItem(id);
        return item && item->getCount() >= 1;
    });
}

std::shared_ptr<KingdomWarData> cityBuffKingdom() {
    return WorldDataManager::getInstance()->getKingdomWarData(GameUser::getInstance()->getWorldServerId());
}

}  // namespace

// The list.

bool CityBuffTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // Copied once, so a later change of topHeight does not move this list.
    topBorder = CityBuffLayer::topHeight;
    bottomBorder = kBottomBorder;
    cellWidth = visible.width;
    // Each row has a height of its own; this one only stands for them.
    cellHeight = kNominalCellHeight;
    observe(this, note::kUiCityBuffListUpdated, &CityBuffTableViewLayer::onCityBuffDataUpdated);
    initTableView();
    scheduleUpdate();
    return true;
}

void CityBuffTableViewLayer::onCityBuffDataUpdated(engine::Payload) { showItems(true); }

void CityBuffTableViewLayer::updateCityBuff() { showItems(false); }

void CityBuffTableViewLayer::resizeScrollView() {
    // Replaces the borders taken in init. With the preset tabs open the top border is the resource
    // bar plus 325 + 64 + 64 = 453, without them the bar plus 389.
    topBorder = getUIResourceMenuHeight() + kCityBuffMarchPanels +
                (FunctionDesc::isOpen("march_preset") ? kCityBuffMarchPresetTabs : 0);
    bottomBorder = kCityBuffMarchBottom;
    initTableView();
    // Only a flag for the next showItems; rows already collected are not filtered again here.
    marchBuffsOnly = true;
}

// Decides by the description's show value alone whether a buff gets a row; a value outside the
// four known ones hides it. showItems relies on this for its filter.
bool CityBuffTableViewLayer::canShowCityBuffItem(const std::shared_ptr<CityBuffDesc>& desc) {
    if (!desc) return false;
    switch (desc->getShow()) {
        case kCityBuffAlways: return true;
        case kCityBuffWhileRunning: return getCityBuffData(desc) != nullptr;
        case kCityBuffRunningOrHeld: return getCityBuffData(desc) != nullptr || cityBuffHoldsAnyOf(desc->getItemIds());
        // A title description passes only while the player holds that very title; without kingdom
        // data none does.
        case kCityBuffTitle: {
            const auto kingdom = cityBuffKingdom();
            return kingdom && std::ranges::any_of(kingdom->getMyTitles(),
                                                  [&desc](const auto& mine) { return mine.title == desc->getTitle(); });
        }
        default: return false;
    }
}

std::shared_ptr<CityBuffData> CityBuffTableViewLayer::getCityBuffData(const std::shared_ptr<CityBuffDesc>& desc) {
    return WorldKingdomBuffTableViewLayer::getCityBuffData(desc);
}

// Adds one row for each title held, all under the same buffId. Titles without a configuration are
// left out.
void CityBuffTableViewLayer::addTitleItems(int32_t buffId) {
    const auto kingdom = cityBuffKingdom();
    if (!kingdom) return;
    for (const auto& mine : kingdom->getMyTitles()) {
        const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(mine.title);
        if (!title) continue;
        const auto server = WorldDataManager::getInstance()->getWorldServerData(mine.serverId);
        std::string serverName = server ? server->getServerName() : "";
        // Without a known server name the row shows a numbered one, from the configured display id
        // if there is one, else from the raw server id.
        if (serverName.empty()) {
            const auto config = BattleServerConfig::getBattleServerConfig(mine.serverId);
            serverName = tr("302600", std::to_string(config ? config->getShowServerId() : mine.serverId));
        }
        // The row stands for the buff description of the titles; the title gives its picture and texts.
        items.emplace_back(buffId, title->getIcon(), tr(title->getName()) + " " + serverName, title->getDescription(),
                           mine.startTime, mine.endTime, kCityBuffTitle, 0, 0);
    }
    titlesAdded = true;
}

// Rebuilds the rows from scratch: filter, sort, turn into records, measure, then reset the table.
// The flag tells a data change from a plain opening, and only the former may announce a new march
// size.
void CityBuffTableViewLayer::showItems(bool fromNotification) {
    std::vector<std::shared_ptr<CityBuffDesc>> kept;
    for (const auto& [id, desc] : CityBuffDesc::getCityBuffDescs()) {
        if (desc && (!marchBuffsOnly || desc->getMarch() == 1) && canShowCityBuffItem(desc)) kept.push_back(desc);
    }
    // The sort is stable, so buffs with an equal order keep the sequence in which the descriptions
    // are stored.
    std::ranges::stable_sort(kept, {}, &CityBuffDesc::getOrder);
    items.clear();
    titlesAdded = false;
    for (const auto& desc : kept) {
        if (desc->getShow() == kCityBuffTitle) {
            // The first title description brings in the rows of all titles held, so the later ones
            // must add nothing. With two titles held, two descriptions pass the filter, and the
            // list gets two title rows, not four.
            if (!titlesAdded) addTitleItems(desc->getId());
            continue;
        }
        const auto buff = getCityBuffData(desc);
        // A buff that may be shown but is not running gets a record without times, status or item.
        if (!buff) {
            items.emplace_back(desc->getId(), desc->getIcon(), desc->getName(), desc->getDescription(),
                               desc->getShow());
            continue;
        }
        // Announces the march size only when this buff ends later than any end seen before. If
        // 5000 is stored, another update with 5000 stays quiet, while one with 6000 stores 6000
        // and notifies.
        if (fromNotification && desc->getId() == kMarchSizeBuff && buff->getEndTime() > lastMarchSizeEndTime) {
            lastMarchSizeEndTime = buff->getEndTime();
            notify(note::kUiMarchSizeChange);
        }
        items.emplace_back(desc->getId(), desc->getIcon(), desc->getName(), desc->getDescription(),
                           buff->getStartTime(), buff->getEndTime(), desc->getShow(), buff->getStatus(),
                           buff->getItemid());
    }
    cellHeights.clear();
    // One spare row is filled with each record in turn only to read its height; the Ref releases
    // it at the end. The heights must be pushed in the order of items, since the table looks both
    // up by the same index.
    const engine::Ref<CityBuffItemWidget> scratch(CityBuffItemWidget::create());
    // The sum starts at 1, so three rows of 74 give 223.
    actualHeight = 1;
    for (const auto& info : items) {
        if (scratch) scratch->updateItem(info);
        cellHeights.push_back(scratch ? scratch->getContentSize().height : kNominalCellHeight);
        actualHeight += cellHeights.back();
    }
    // The old row pointers, the shield row and its tutorial anchor are dropped before the table is
    // reset, so that none of them outlives the rows it points to. updateCityBuffItem sets the
    // shield again when its row is filled.
    itemWidgets.clear();
    shieldItemWidget = nullptr;
    tutorialAnchors_.erase(kCityBuffShieldButton);
    resetTableViewAndHoldPosition();
}

void CityBuffTableViewLayer::updateItems() {
    for (const auto& [index, widget] : itemWidgets) {
        if (auto* row = dynamic_cast<CityBuffItemWidget*>(widget)) row->updateProgress();
    }
}

void CityBuffTableViewLayer::update(float) {
    if (!isVisible()) return;
    // The counter is read before it grows, so visible frames 0, 10, 20 and so on refresh the rows.
    // Hidden frames return earlier and are not counted.
    if (frameCounter++ % kRefreshFrames == 0) updateItems();
}

int32_t CityBuffTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(items.size());
}

engine::Size CityBuffTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // Checked against cellHeights, which showItems keeps as long as items; an index outside it
    // yields a row of no height.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < cellHeights.size())) return {width, 0};
    return {width, cellHeights[static_cast<size_t>(index)]};
}

engine::Widget* CityBuffTableViewLayer::createItem(int32_t) {
    CityBuffItemWidget* row = CityBuffItemWidget::create();
    if (row) {
        row->setTag(kCityBuffRowTag);
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setPosition({0, 0});
        row->setLocalZOrder(kCityBuffRowZOrder);
        row->setVisible(true);
        // The row takes no touches itself; the list's onClick tests the rows and decides what a
        // tap does.
        row->setEnabled(false);
        row->setTouchEnabled(false);
    }
    return row;
}

engine::TableViewCell* CityBuffTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    // The content may be null or of another type; the cast then gives null, which
    // updateCityBuffItem ignores.
    if (VERIFY(index >= 0 && static_cast<size_t>(index) < items.size())) {
        updateCityBuffItem(dynamic_cast<CityBuffItemWidget*>(content), items[static_cast<size_t>(index)]);
    }
    return cell;
}

void CityBuffTableViewLayer::updateCityBuffItem(CityBuffItemWidget* widget, const CityBuffItemWidget::ItemInfo& info) {
    if (!widget) return;
    widget->updateItem(info);
    // Keeps the shield pointer and the tutorial anchor on the widget that shows the magic shield
    // now. A widget can be filled again with another buff, and it must then give up both, or the
    // tutorial would point at the wrong row.
    if (info.id == CityBuffDesc::kMagicShield) {
        shieldItemWidget = widget;
        tutorialAnchors_[kCityBuffShieldButton] = widget;
    } else if (shieldItemWidget == widget) {
        shieldItemWidget = nullptr;
        tutorialAnchors_.erase(kCityBuffShieldButton);
    }
}

bool CityBuffTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, widget] : itemWidgets) {
        // The index is checked because it comes from the widget map, while the record is read from
        // items.
        if (!widget || !ui_is_clicked(widget, touch) || index < 0 || static_cast<size_t>(index) >= items.size()) {
            continue;
        }
        const CityBuffItemWidget::ItemInfo& info = items[static_cast<size_t>(index)];
        // A title row swallows the tap without opening anything.
        if (info.show == kCityBuffTitle) return true;
        const auto desc = CityBuffDesc::getCityBuffDesc(info.id);
        // A buff without content has no item list to open; the tap counts as unhandled unless
        // another row takes it.
        if (!desc || desc->getContent().empty()) continue;
        logClick("buff_click", {std::to_string(desc->getId()), tr(desc->getName())});
        ItemController::getInstance()->openCityBuffItemListLayer(desc);
        return true;
    }
    return false;
}

// Answers the guide only for the key "click_shield" registered for this list. The result is null
// while no shield row is built, even though found is then set to 1.
engine::Widget* CityBuffTableViewLayer::getUIButton(int32_t* found) {
    const std::vector<std::string> parts = uiLimitedGuideArea();
    if (parts.size() < 2) return nullptr;
    for (const auto& info : NewTutorialConfig::tutorialUIButtonInfos()) {
        if (info.key != parts[1] || info.screenClass != "CityBuffTableViewLayer") continue;
        if (parts[1] != "click_shield") return nullptr;
        if (found) *found = 1;
        return shieldItemWidget;
    }
    return nullptr;
}

// The screen.

bool CityBuffLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("200000");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    return true;
}

MainScene* CityBuffLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

void CityBuffLayer::updateCityBuff() {
    // The loader doubles as the mark that loading has begun, so repeated calls start nothing new.
    if (resourceLoader) return;
    // The load can end after the screen is gone; the weak reference then reads null and the
    // callback does nothing.
    const engine::Weak<CityBuffLayer> self(this);
    resourceLoader = std::make_shared<AsyncImageLoader>(kCityBuffSheetTexture, kCityBuffSheetPlist,
                                                        [self](engine::Texture* texture) {
                                                            if (self.get()) self->loadingResourceFinished(texture);
                                                        });
}

void CityBuffLayer::loadingResourceFinished(engine::Texture*) {
    // This order is required. With a resource bar of 100, a banner of 200 and a tip of 60,
    // topHeight becomes 300, then 360, and the list starts below 360.
    initImageWidget();
    initTipWidget();
    initListLayer();
    if (listLayer) listLayer->updateCityBuff();
}

void CityBuffLayer::initImageWidget() {
    if (!imageWidget) imageWidget = game::ui::createWidget(this, kCityBuffBanner, getUIResourceMenuHeight());
    // Assigned, not added to, so what an earlier screen left in the static value is discarded.
    topHeight = getUIResourceMenuHeight() + (imageWidget ? imageWidget->getContentSize().height : 0);
}

void CityBuffLayer::initTipWidget() {
    if (!tipWidget) tipWidget = game::ui::createWidget(this, kCityBuffTip, topHeight);
    if (!tipWidget) return;
    engine::Widget* label = ui_get_child_widget(tipWidget, "Label_3");
    // The label is measured before its text is set, so that the tip can grow by the difference:
    // from 30 to 78 it grows by 48. A shorter text does not shrink it.
    const float before = label ? label->getContentSize().height : 0;
    game::ui::setMultiLineText(tipWidget, "Label_3", "200001");
    const float grown = label ? std::max(0.0f, label->getContentSize().height - before) : 0;
    tipWidget->setContentSize({tipWidget->getContentSize().width, tipWidget->getContentSize().height + grown});
    topHeight += tipWidget->getContentSize().height;
    // Positions count from the bottom, so the tip's lower edge lies topHeight below the top of the
    // screen: 1136 - 360 = 776.
    tipWidget->setPositionY(visibleSize_.height - topHeight);
}

void CityBuffLayer::initListLayer() {
    if (listLayer) return;
    listLayer = CityBuffTableViewLayer::create();
    if (!listLayer) return;
    listLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    listLayer->setPosition({0, 0});
    listLayer->setContentSize({visibleSize_.width, visibleSize_.height - topHeight});
    game::ui::hangInChain(this, listLayer, kCityBuffListPriority);
    listLayer->onShow();
}
