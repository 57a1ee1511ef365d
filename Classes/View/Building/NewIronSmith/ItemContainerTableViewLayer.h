#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

// The grids of small item cells of the forge screens: a recycled list whose rows hold up to four cells of one widget
// class W. W provides a copyable record W::Info, a static W::create(), W::updateItem(W::Info*), which draws the cell
// and keeps the record for getInfo(), and a content size whose width is the cell's step.

/// One row of a grid: its cells from left to right, made as the records ask for them and only hidden afterwards.
template <class W>
class ItemsContainerWidget : public UIWidget {
public:
    using Info = typename W::Info;
    using ClickCallback = std::function<void(W*)>;

    static ItemsContainerWidget* create() { return createScreen<ItemsContainerWidget>(); }

    bool init() { return engine::Widget::init(); }

    /// Draws record i in cell i; the cells past the records stay hidden.
    void updateItems(const std::vector<Info*>& infos) {
        for (W* item : items) item->setVisible(false);
        for (size_t index = 0; index < infos.size(); ++index) {
            W* item = nullptr;
            if (index < items.size()) {
                item = items[index];
                item->updateItem(infos[index]);
            } else {
                item = W::create();
                if (!item) continue;
                addChild(item);
                item->updateItem(infos[index]);
                const float step = item->getContentSize().width;
                item->setPosition({step * static_cast<float>(items.size()), 0});
                items.push_back(item);
            }
            item->setVisible(true);
        }
    }

    /// Redraws each shown cell from the record it holds.
    void updateItems() {
        for (W* item : items) {
            if (item->isVisible()) item->updateItem(item->getInfo());
        }
    }

    /// The first shown cell under the touch goes to the callback.
    bool onClick(engine::Touch* touch) {
        for (W* item : items) {
            if (!ui_is_clicked(item, touch)) continue;
            if (clickCallback) clickCallback(item);
            return true;
        }
        return false;
    }

    ClickCallback clickCallback;
    std::vector<W*> items;
};

/// The grid: four cells to a row, rows made as they scroll into view, and a tip inside the scrolled content. The owner
/// hands over all records at once; the list keeps its own copy.
template <class W>
class ItemContainerTableViewLayer : public TableViewLayer {
public:
    using Info = typename W::Info;
    using Row = ItemsContainerWidget<W>;
    static constexpr size_t kCellsPerRow = 4;
    static constexpr float kListBottomBorder = 150;

    static ItemContainerTableViewLayer* create() { return createScreen<ItemContainerTableViewLayer>(); }

    bool init() {
        if (!engine::Layer::init()) return false;
        actualHeight = height;
        topBorder = getUIResourceMenuHeight();
        bottomBorder = kListBottomBorder;
        cellWidth = width;
        cellHeight = 1;
        initTableView();
        addWidget(tableView->getContainer(), tipWidget, "new/forge_new_17_1", {0, 0});
        clearTip();
        return true;
    }

    /// The height of the rows, which the owner takes from its cell's layout.
    void setCellHeight(float rowHeight) {
        cellHeight = rowHeight;
        resetTableView();
    }

    void updateItems(const std::vector<Info>& records, bool holdPosition) {
        infos = records;
        if (holdPosition) {
            resetTableViewAndHoldPosition();
        } else {
            resetTableView();
        }
    }

    /// Redraws the rows on show from the records they hold, after the records changed in place.
    void updateItems() {
        for (const auto& entry : itemWidgets) {
            if (auto* row = dynamic_cast<Row*>(entry.second)) row->updateItems();
        }
    }

    void setTip(const std::string& key, float offset) {
        auto* label = dynamic_cast<engine::Text*>(ui_get_child_widget(tipWidget, "Label_up"));
        if (!label) {
            logFailedCheck(__FILE_NAME__, "setTip", __LINE__);
            return;
        }
        label->setVisible(true);
        const std::string text = LanguageConfig::getInstance()->getString(key);
        if (label->getString() != text) label->setString(text);
        // Without a text the tip's panel would stand empty among the rows.
        tipWidget->setVisible(!text.empty());
        tipWidget->setPositionY(-offset);
    }
    void clearTip() { setTip("", 0); }

    std::vector<Info*> getInfos() {
        std::vector<Info*> records;
        records.reserve(infos.size());
        for (Info& info : infos) records.push_back(&info);
        return records;
    }

    std::vector<Info*> getInfos(int32_t row) {
        std::vector<Info*> records;
        if (row < 0) return records;
        const size_t first = static_cast<size_t>(row) * kCellsPerRow;
        const size_t last = std::min(first + kCellsPerRow, infos.size());
        for (size_t index = first; index < last; ++index) records.push_back(&infos[index]);
        return records;
    }

    bool onClick(engine::Touch* touch) override {
        for (const auto& entry : itemWidgets) {
            auto* row = dynamic_cast<Row*>(entry.second);
            if (!row || !row->onClick(touch)) continue;
            if (reloadAfterClick) {
                reloadAfterClick = false;
                resetTableViewAndHoldPosition();
            }
            return true;
        }
        return false;
    }

    engine::Vec2 getLastScrollOffset() override { return TableViewLayer::getLastScrollOffset(); }
    engine::Size getLastScrollContentSize() override { return TableViewLayer::getLastScrollContentSize(); }

    /// Puts the rows back at a position read before a reload, measured from the top of the content.
    void updateItemsPosition(engine::Vec2 offset, engine::Size contentSize) {
        resetTableViewLocateToPosition(offset, contentSize);
    }

    void setScrollEnabled(bool enabled) {
        if (tableView) tableView->setTouchEnabled(enabled);
    }

    engine::Widget* createItem(int32_t) override { return Row::create(); }

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override {
        engine::Widget* content = nullptr;
        engine::TableViewCell* cell = prepareCell(table, index, &content);
        updateItemsContainer(dynamic_cast<Row*>(content), getInfos(index));
        return cell;
    }

    int32_t numberOfCellsInTableView(engine::TableView*) override {
        return static_cast<int32_t>(std::ceil(static_cast<double>(infos.size()) * 0.25));
    }

    void updateItemsContainer(Row* row, const std::vector<Info*>& records) {
        if (!row) return;
        row->updateItems(records);
        row->clickCallback = clickCallback;
    }

    std::function<void(W*)> clickCallback;
    std::vector<Info> infos;
    engine::Widget* tipWidget = nullptr;
    /// Set by a click callback that changed what every cell shows: the list redraws once the click is handled.
    bool reloadAfterClick = false;
};
