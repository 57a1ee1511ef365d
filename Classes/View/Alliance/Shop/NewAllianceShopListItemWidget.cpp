#include "Classes/View/Alliance/Shop/NewAllianceShopListItemWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"

namespace {

constexpr char kShopSeasonGoldIcon[] = "icon_bpgold_181000";
constexpr char kShopUnlimitedStock[] = "\u221e";
constexpr float kShopCellWidth = 210;
constexpr float kShopCellLeft = 5;

}  // namespace

NewAllianceShopListItemWidget::~NewAllianceShopListItemWidget() = default;

bool NewAllianceShopListItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

void NewAllianceShopListItemWidget::recycleAll() {
    if (lineWidget) recycleWidget(&lineWidget);
    for (engine::Widget*& cell : cells) recycleWidget(&cell);
    cells.clear();
}

void NewAllianceShopListItemWidget::updateUi(const ShowInfo& info, bool showRemaining, bool showExtraCount) {
    recycleAll();
    switch (info.kind) {
        case ShowInfo::kTitle:
            addWidget(this, lineWidget, kTitleLayout);
            if (lineWidget) game::ui::fill(lineWidget, {Fill::key("Label_5", info.firstKey)});
            break;
        case ShowInfo::kText:
            addWidget(this, lineWidget, kTextLayout);
            if (lineWidget) game::ui::fill(lineWidget, {Fill::lines("Label_3", info.secondKey)});
            break;
        case ShowInfo::kItems:
            for (size_t index = 0; index < info.items.size() && index < kCellsPerRow; ++index) {
                engine::Widget* cell = nullptr;
                addWidget(this, cell, kCellLayout, {kShopCellLeft + kShopCellWidth * static_cast<float>(index), 0});
                if (!cell) continue;
                cells.push_back(cell);
                fillCell(cell, info.items[index], showRemaining, showExtraCount);
            }
            break;
    }
    engine::Widget* first = lineWidget ? lineWidget : (cells.empty() ? nullptr : cells.front());
    if (first) setContentSize({getContentSize().width, first->getContentSize().height});
}

void NewAllianceShopListItemWidget::fillCell(engine::Widget* cell, const ItemInfo& item, bool showRemaining,
                                             bool showExtraCount) {
    cell->setDataIndex(item.id);
    cell->setName("Offer_" + std::to_string(item.id));
    ImageDownloaderNode::downloadImage(cell, "Image_icon", item.icon, "", false);
    show_item_num_icon(cell, item.badge);
    const std::string stock = item.remaining == kUnlimited ? std::string(kShopUnlimitedStock)
                                                           : tr("S105603", toThousandSeparatorString(item.remaining));
    game::ui::fill(
        cell, {Fill::text("Label_name", item.name), Fill::text("Label_price", toThousandSeparatorString(item.price)),
               Fill::shown("Image_61", item.priceIcon), Fill::shown("Image_6", !item.priceIcon),
               Fill::shown("Label_stock", showRemaining), Fill::hidden("Image_10"),
               Fill::shown("Label_extra", showExtraCount)});
    if (showRemaining) game::ui::fill(cell, {Fill::text("Label_stock", stock)});
    if (showExtraCount)
        game::ui::fill(cell, {Fill::text("Label_extra", "x" + toThousandSeparatorString(item.extraCount))});
    if (item.priceKind == kSeasonGoldPrice) game::ui::fill(cell, {Fill::image("Image_61", kShopSeasonGoldIcon)});
}

bool NewAllianceShopListItemWidget::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : cells) {
        if (!cell->isVisible() || !ui_is_clicked(cell, touch)) continue;
        unselectItems();
        game::ui::fill(cell, {Fill::shown("Image_10")});
        cellCallback(static_cast<int32_t>(cell->getDataIndex()));
        return true;
    }
    return false;
}

void NewAllianceShopListItemWidget::unselectItems() {
    for (engine::Widget* cell : cells) game::ui::fill(cell, {Fill::hidden("Image_10")});
}

void NewAllianceShopListItemWidget::clearPoolWidgets() {
    for (const char* layout : {kTitleLayout, kTextLayout, kCellLayout})
        UIPoolManager::getInstance()->clearPoolWidget(layout);
}
