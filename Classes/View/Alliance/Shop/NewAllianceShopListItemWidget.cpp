/*
 * Shows one row of a shop list and cuts lists of ids into such rows. appendSection turns ids into
 * ShowInfo records; updateUi later takes one record, gives the previous record's widgets back to
 * their pools and fetches those that the new kind needs. A tap goes through onClick, which looks
 * for the touched cell of this row and reports the id that fillCell stored in it. Because pooled
 * cells arrive with traces of earlier use, fillCell sets parts to shown or hidden explicitly
 * instead of only switching on what it needs.
 */
#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kShopSeasonGoldIcon[] = "icon_bpgold_181000";
constexpr char kShopUnlimitedCount[] = "\u221e";
constexpr float kShopCellStep = 185;
constexpr float kShopCellLeft = 45;
/// Names this long or longer take the small font.
constexpr size_t kShopLongName = 31;
constexpr float kShopLongNameFontSize = 14;

}  // namespace

void NewAllianceShopListItemWidget::appendSection(std::vector<ShowInfo>& rows, const std::string& title,
                                                  const std::vector<int32_t>& ids, const std::string& emptyText,
                                                  const std::function<std::optional<ItemInfo>(int32_t)>& itemOf) {
    rows.push_back({.kind = ShowInfo::kTitle, .title = title});
    if (ids.empty()) {
        rows.push_back({.kind = ShowInfo::kText, .text = emptyText});
        return;
    }
    // Seven ids give rows that begin at index 0, 3 and 6, the last with a single good. An id that
    // `itemOf` declines leaves its own row shorter: later goods do not move up, and a row whose
    // ids are all declined is still added without goods.
    for (size_t first = 0; first < ids.size(); first += kCellsPerRow) {
        ShowInfo row{.kind = ShowInfo::kItems};
        const size_t end = std::min(ids.size(), first + kCellsPerRow);
        for (size_t index = first; index < end; ++index) {
            if (auto item = itemOf(ids[index])) row.items.push_back(std::move(*item));
        }
        rows.push_back(std::move(row));
    }
}

// A row that a list filled and dropped without ever showing it never leaves the scene: its widgets go back to the
// pools here, or nothing would ever let them go.
NewAllianceShopListItemWidget::~NewAllianceShopListItemWidget() { recycleAll(); }

bool NewAllianceShopListItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// Called on refill, on exit and on destruction, so it also runs while the pointers are still null
// or were given back before.
void NewAllianceShopListItemWidget::recycleAll() {
    recycleWidget(&titleWidget);
    recycleWidget(&textWidget);
    // A cell is named by its offer while it is shown; the pool knows it by its layout.
    for (engine::Widget*& cell : cells) {
        if (cell) cell->setName(kCellLayout);
        recycleWidget(&cell);
    }
    // Drops the pointers, so that onClick and unselectItems cannot reach cells that belong to the
    // pool again.
    cells.clear();
}

void NewAllianceShopListItemWidget::onExit() {
    recycleAll();
    engine::Widget::onExit();
}

void NewAllianceShopListItemWidget::updateUi(const ShowInfo* info, bool showCount, bool showStars) {
    // The check stands before recycleAll, so a null row leaves the present contents in place.
    if (!info) return;
    recycleAll();
    switch (info->kind) {
        case ShowInfo::kTitle:
            addWidgetFromPool(this, &titleWidget, kTitleLayout, {0, 0});
            if (titleWidget) game::ui::fill(titleWidget, {Fill::key("Label_5", info->title)});
            break;
        case ShowInfo::kText:
            addWidgetFromPool(this, &textWidget, kTextLayout, {0, 0});
            if (textWidget) game::ui::setMultiLineText(textWidget, "Label_3", info->text);
            break;
        case ShowInfo::kItems:
            for (size_t index = 0; index < info->items.size(); ++index) {
                engine::Widget* cell = nullptr;
                // The cells start at x 45, 230 and 415 for the indexes 0, 1 and 2. The place
                // follows the index in `items`, so a cell that the pool fails to give leaves a gap
                // and the next one keeps its place.
                addWidgetFromPool(this, &cell, kCellLayout,
                                  {kShopCellLeft + kShopCellStep * static_cast<float>(index), 0});
                if (!cell) continue;
                cells.push_back(cell);
                fillCell(cell, info->items[index], showCount, showStars);
            }
            break;
        default: break;
    }
}

void NewAllianceShopListItemWidget::fillCell(engine::Widget* cell, const ItemInfo& item, bool showCount,
                                             bool showStars) {
    // Image_61 and Image_6 exclude each other by buyMode. Image_10 is the mark that onClick shows
    // on the selected cell; it is hidden here because a pooled cell may still wear it.
    game::ui::fill(cell, {Fill::shown("Image_61", item.buyMode), Fill::shown("Image_6", !item.buyMode),
                          Fill::text("Label_7", num_to_english_text(item.price)), Fill::image("Image_8", item.icon),
                          Fill::shown("Image_9", showCount), Fill::shown("Label_10", showCount),
                          Fill::shown("Image_11", showStars), Fill::shown("Image_12", showStars),
                          Fill::shown("Label_13", showStars), Fill::hidden("Image_10")});
    if (item.priceKind == kSeasonGoldPrice) game::ui::fill(cell, {Fill::image("Image_61", kShopSeasonGoldIcon)});
    show_item_num_icon(cell, item.iconNum);
    // Goods with the count 2147483647 show the infinity sign; other counts go through the
    // translated text.
    if (showCount) {
        game::ui::fill(
            cell, {Fill::text("Label_10", item.count == kUnlimited ? std::string(kShopUnlimitedCount)
                                                                   : tr("S105603", num_to_english_text(item.count)))});
    }
    if (showStars) game::ui::fill(cell, {Fill::text("Label_13", num_to_english_text(item.starCount))});
    if (auto* name = dynamic_cast<engine::Text*>(ui_get_child_widget(cell, "Label_11"))) {
        // Cells come back from the pool as the last good left them: a short name takes the layout's size again. Only
        // this row changes the cells of its layout, so the first one that it fills still has the layout's own size.
        static const float layoutNameSize = name->getFontSize();
        // The length is counted in bytes, not characters: a name of eleven three-byte characters
        // counts 33 and takes the small font.
        name->setFontSize(item.name.size() >= kShopLongName ? kShopLongNameFontSize : layoutNameSize);
        name->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
        game::ui::setMultiLineText(name, item.name, {.raw = true});
    }
    // onClick reads this id back from the cell, so the cell needs no link to its ItemInfo.
    cell->setDataIndex(item.id);
    cell->setName("Offer_" + std::to_string(item.id));
}

bool NewAllianceShopListItemWidget::onClick(engine::Touch* touch) {
    // The old mark goes before the search, so a tap beside the cells also clears this row's
    // selection. Marks in other rows stay until unselectItems is called on those rows.
    unselectItems();
    for (engine::Widget* cell : cells) {
        if (!ui_is_clicked(cell, touch)) continue;
        game::ui::fill(cell, {Fill::shown("Image_10")});
        // The callback is optional; without one the cell is still marked and the tap still counts
        // as handled.
        if (onSelect) onSelect(static_cast<int32_t>(cell->getDataIndex()));
        return true;
    }
    return false;
}

void NewAllianceShopListItemWidget::unselectItems() {
    for (engine::Widget* cell : cells) game::ui::fill(cell, {Fill::hidden("Image_10")});
}

void NewAllianceShopListItemWidget::clearPoolWidgets() {
    for (const char* layout : {kCellLayout, kTextLayout, kTitleLayout})
        UIPoolManager::getInstance()->clearPoolWidget(layout);
}
