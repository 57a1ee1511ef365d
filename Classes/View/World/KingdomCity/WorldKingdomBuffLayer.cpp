/*
 * Builds the screen of the kingdom's buff categories: a tip at the top and a scrolling list below
 * it. updateKingdomBuff loads the icon sheet first, and only when that has finished are the tip
 * and then the list created, since the list takes its upper border from the static topHeight that
 * the tip has enlarged. The list turns the category descriptions and the running buffs into
 * records, measures a row for each and draws its cells from those records. A buff notification
 * rebuilds the records, while the frame update only refreshes the times on rows that already
 * exist.
 */
#include "Classes/View/World/KingdomCity/WorldKingdomBuffLayer.h"

#include <algorithm>

#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/KingdomCity/WorldKdmBuffItemsLayer.h"
#include "Engine/Widgets/TableView.h"

float WorldKingdomBuffLayer::topHeight = 0;

namespace {

constexpr char kBuffSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kBuffSheetPlist[] = "plist/item-citybuff-0.plist";
// Serves both as the list's drawing order and as its place in the touch chain.
constexpr int32_t kBuffListPriority = 520;

/// Who sees a category, by its show value.
enum BuffShow : int32_t { kAlways = 0, kWhileRunning = 1, kRunningOrHeld = 2, kForTitle = 3, kKingdom = 5 };

// True when at least one of the items is owned with a count of 1 or more; an empty list of ids
// gives false.
bool holdsAnyOf(const std::vector<int32_t>& itemIds) {
    return std::ranges::any_of(itemIds, [](int32_t id) {
        const auto item = GameUser::getInstance()->getItem(id);
        return item && item->getCount() >= 1;
    });
}

bool holdsTitle(int32_t title) {
    const auto kingdom =
        WorldDataManager::getInstance()->getKingdomWarData(GameUser::getInstance()->getWorldServerId());
    // Until the kingdom's data has arrived the player counts as holding no title, so categories
    // bound to a title stay hidden.
    if (!kingdom) return false;
    return std::ranges::any_of(kingdom->getMyTitles(), [title](const auto& mine) { return mine.title == title; });
}

/// The category's rows: one per running kingdom buff of it, or one that has ended.
void addCategoryRecords(const CityBuffDesc& desc, std::vector<CityBuffItemWidget::ItemInfo>& records) {
    // Ids are compared as whole strings after the split: with "101|102" a buff of id 102 matches,
    // while one of id 10 does not.
    const std::vector<std::string> ids = string_split(desc.getKingdomBuff(), "|");
    const int64_t now = server_timestamp();
    bool matched = false;
    for (const auto& buff : WorldDataManager::getInstance()->getKingPowerBuffDatas()) {
        if (!buff || std::ranges::find(ids, std::to_string(buff->getId())) == ids.end()) continue;
        matched = true;
        // A buff whose time is up still gives a row, only with the flag 1 in place of 0. The end
        // itself counts as over: with an end of 1000 the flag is 0 at 999 and 1 at 1000.
        records.emplace_back(desc.getId(), desc.getIcon(), desc.getName(), desc.getDescription(), buff->getTimeStart(),
                             buff->getTimeEnd(), desc.getShow(), now >= buff->getTimeEnd() ? 1 : 0, buff->getItemId());
    }
    // A category with no matching buff still gets one row, with zero times and the ended flag, so
    // it remains in the list and can be tapped.
    if (!matched) {
        records.emplace_back(desc.getId(), desc.getIcon(), desc.getName(), desc.getDescription(), 0, 0, desc.getShow(),
                             1, 0);
    }
}

// Searches by the description's own id and not by the map's key, because a record carries only
// that id. Gives null when no description has it.
std::shared_ptr<CityBuffDesc> kingdomBuffDesc(int32_t id) {
    for (const auto& [key, desc] : CityBuffDesc::getKingdomBuffDescs()) {
        if (desc && desc->getId() == id) return desc;
    }
    return nullptr;
}

}  // namespace

// The list.

bool WorldKingdomBuffTableViewLayer::init() {
    // Each row has a height of its own; the bottom border's only stands for them.
    fitVisibleScreen(kBottomBorder, WorldKingdomBuffLayer::topHeight, kBottomBorder);
    // Each buff update rebuilds the whole list, as both the set of categories and their row
    // heights may change with it.
    observe(this, note::kUiKingdomBuffUpdated, &WorldKingdomBuffTableViewLayer::onKingdomBuffDataUpdated);
    scheduleUpdate();
    return true;
}

// Title and server are not drawn here; they are kept so that onClick can hand them to the screen
// of the tapped category.
void WorldKingdomBuffTableViewLayer::updateKingdomBuffList(const std::string& title, int32_t serverId) {
    title_ = title;
    serverId_ = serverId;
    showItems(false);
}

// Decides by the show value alone whether a category gets into the list. Show value 2, for
// example, passes with a running buff, or without one as long as the player owns one of the
// category's items.
bool WorldKingdomBuffTableViewLayer::canShowCityBuffItem(const std::shared_ptr<CityBuffDesc>& desc) {
    if (!desc) return false;
    switch (desc->getShow()) {
        case kAlways:
        case kKingdom: return true;
        case kWhileRunning: return getCityBuffData(desc) != nullptr;
        case kRunningOrHeld: return getCityBuffData(desc) != nullptr || holdsAnyOf(desc->getItemIds());
        case kForTitle: return holdsTitle(desc->getTitle());
        // A value that the enum does not name, such as 4, hides the category.
        default: return false;
    }
}

// Returns the first buff among the category's status ids that has not run out. A buff that ends at
// this very second no longer counts, and a null description gives null.
std::shared_ptr<CityBuffData> WorldKingdomBuffTableViewLayer::getCityBuffData(
    const std::shared_ptr<CityBuffDesc>& desc) {
    if (!desc) return nullptr;
    const int64_t now = server_timestamp();
    for (const int32_t type : desc->getStatusIds()) {
        const auto buff = EffectDataManager::getInstance()->getCityBuffDataByType(type);
        if (buff && buff->getEndTime() > now) return buff;
    }
    return nullptr;
}

void WorldKingdomBuffTableViewLayer::showItems(bool) {
    std::vector<std::shared_ptr<CityBuffDesc>> kept;
    for (const auto& [id, desc] : CityBuffDesc::getKingdomBuffDescs()) {
        if (canShowCityBuffItem(desc)) kept.push_back(desc);
    }
    // The stable sort leaves categories of equal order in the sequence in which the descriptions
    // were read.
    std::ranges::stable_sort(kept, {}, &CityBuffDesc::getOrder);
    records_.clear();
    for (const auto& desc : kept) addCategoryRecords(*desc, records_);
    rowHeights_.clear();
    // One spare row is filled with each record in turn just to learn its height, since the table
    // needs all heights before it makes any cell. rowHeights_ therefore has to match records_
    // index by index.
    const engine::Ref<CityBuffItemWidget> scratch(CityBuffItemWidget::create());
    float contentHeight = 1;
    for (const auto& record : records_) {
        updateCityBuffItem(scratch.get(), record);
        rowHeights_.push_back(scratch ? scratch->getContentSize().height : 0);
        contentHeight += rowHeights_.back();
    }
    // These widgets belong to the former records. They are forgotten before the reload, so that a
    // tap or a time refresh does not pair an old row with a new record.
    itemWidgets.clear();
    reloadRows(contentHeight);
}

void WorldKingdomBuffTableViewLayer::onKingdomBuffDataUpdated(engine::Payload) {
    showItems(false);
    // The buffs of the category that is open have changed under it.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        if (scene->find(ScreenId::WorldKdmBuffItemsLayer)) scene->closeWorldKdmBuffItemsLayer();
    }
}

void WorldKingdomBuffTableViewLayer::updateItems() {
    for (const auto& [index, widget] : itemWidgets) {
        if (auto* row = dynamic_cast<CityBuffItemWidget*>(widget)) row->updateProgress();
    }
}

void WorldKingdomBuffTableViewLayer::update(float) {
    if (!isVisible()) return;
    // The counter starts at 0, so the first visible frame refreshes at once and then every tenth
    // one does: 0, 10, 20. Frames in which the list is hidden are not counted.
    if (frames_++ % kRefreshFrames == 0) updateItems();
}

int32_t WorldKingdomBuffTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(records_.size());
}

engine::Size WorldKingdomBuffTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index beyond the measured rows gets a height of zero instead of reading past the vector.
    if (index < 0 || static_cast<size_t>(index) >= rowHeights_.size()) return {width, 0};
    return {width, rowHeights_[static_cast<size_t>(index)]};
}

engine::Widget* WorldKingdomBuffTableViewLayer::createItem(int32_t) {
    CityBuffItemWidget* row = CityBuffItemWidget::create();
    if (row) {
        // The row takes no touches itself; onClick finds the tapped row by testing the touch
        // against each widget.
        row->setEnabled(false);
        row->setTouchEnabled(false);
    }
    return row;
}

engine::TableViewCell* WorldKingdomBuffTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    // A reused cell may still show another category, so its content is filled from the record each
    // time.
    if (index >= 0 && static_cast<size_t>(index) < records_.size()) {
        updateCityBuffItem(dynamic_cast<CityBuffItemWidget*>(content), records_[static_cast<size_t>(index)]);
    }
    return cell;
}

void WorldKingdomBuffTableViewLayer::updateCityBuffItem(CityBuffItemWidget* widget,
                                                        const CityBuffItemWidget::ItemInfo& record) {
    if (widget) widget->updateItem(record);
}

bool WorldKingdomBuffTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, widget] : itemWidgets) {
        if (!widget || !ui_is_clicked(widget, touch) || index < 0 || static_cast<size_t>(index) >= records_.size()) {
            continue;
        }
        const CityBuffItemWidget::ItemInfo& record = records_[static_cast<size_t>(index)];
        const auto desc = kingdomBuffDesc(record.id);
        // A category that names no kingdom buffs has nothing to open, so the tap is not taken for
        // it.
        if (!desc || desc->getKingdomBuff().empty()) continue;
        // The record dates from the last rebuild, and the buff may have run out since. Its end is
        // therefore checked against the present time as well as the state stored in the record.
        const bool running = record.hasTime == CityBuffItemWidget::kRunning && record.endTime >= server_timestamp();
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) return true;
        logClick("kingdomBuff_click", std::to_string(record.id));
        if (auto* items = scene->getWorldKdmBuffItemsLayer()) {
            // The screen gets its buffs before it is shown.
            items->updateInfo(desc->getKingdomBuff(), title_, serverId_, running);
            scene->showWorldKdmBuffItemsLayer();
        }
        return true;
    }
    return false;
}

// The screen.

bool WorldKingdomBuffLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background_, visible);
    return true;
}

void WorldKingdomBuffLayer::updateKingdomBuff(const std::string& title, int32_t serverId) {
    title_ = title;
    serverId_ = serverId;
    addUIMenu(title);
    // initTipWidget adds to this shared value, so it starts again from the resource bar here;
    // otherwise the tip of an earlier screen would still be counted.
    topHeight = getUIResourceMenuHeight();
    // One loader serves the screen for its whole life, so a repeated call starts no second load.
    if (loader_) return;
    // The load may end after the screen has gone; the weak reference then yields null and the
    // callback does nothing.
    const engine::Weak<WorldKingdomBuffLayer> self(this);
    loader_ = std::make_shared<AsyncImageLoader>(kBuffSheetTexture, kBuffSheetPlist, [self](engine::Texture* texture) {
        if (self.get()) self->loadingResourceFinished(texture);
    });
}

void WorldKingdomBuffLayer::loadingResourceFinished(engine::Texture*) {
    // The tip must come first: it adds its height to topHeight, which the list reads once, in its
    // init.
    initTipWidget();
    initListLayer();
    if (list_) list_->updateKingdomBuffList(title_, serverId_);
}

void WorldKingdomBuffLayer::initTipWidget() {
    if (tip_) return;
    tip_ = game::ui::createWidget(this, kTipLayout, topHeight);
    if (!tip_) return;
    engine::Widget* label = ui_get_child_widget(tip_, "Label_3");
    const float before = label ? label->getContentSize().height : 0;
    game::ui::setMultiLineText(tip_, "Label_3", "302813");
    // Only growth counts. If the text raises the label from 30 to 75, a tip of 100 becomes 145
    // high; with a resource bar of 80, topHeight becomes 225, and on a screen 1000 high the tip is
    // placed at 775.
    const float grown = label ? std::max(0.0f, label->getContentSize().height - before) : 0;
    const float tipHeight = tip_->getContentSize().height + grown;
    tip_->setContentSize({tip_->getContentSize().width, tipHeight});
    topHeight += tipHeight;
    tip_->setPositionY(game::ui::visibleSize().height - topHeight);
}

void WorldKingdomBuffLayer::initListLayer() {
    if (list_) return;
    list_ = WorldKingdomBuffTableViewLayer::create();
    if (!list_) return;
    list_->setLocalZOrder(kBuffListPriority);
    list_->setTouchChainPriority(kBuffListPriority);
    addChild(list_);
    // The screen's own onClick takes nothing, so taps on the categories depend on the list being
    // in the touch chain.
    addTouchChainNode(list_);
    list_->onShow();
}
