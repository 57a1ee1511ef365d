#pragma once

#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/TableView.h"

/// A row of a table whose content is a widget class of its own under the row tag: a reused cell keeps its content,
/// a new one gets a new content from `Row::create()`. `content` receives it, or null when there is none.
template <class Row>
engine::TableViewCell* ownRowCell(engine::TableView* table, Row** content) {
    engine::TableViewCell* cell = table->dequeueCell();
    Row* row = nullptr;
    if (cell) {
        row = dynamic_cast<Row*>(cell->getChildByTag(TableViewLayer::kRowTag));
    } else {
        cell = engine::TableViewCell::create();
        row = Row::create();
        if (row) cell->addChild(row);
    }
    if (row) {
        row->setAnchorPoint({0, 0});
        row->setPosition({0, 0});
        row->setLocalZOrder(TableViewLayer::kRowZOrder);
        row->setVisible(true);
        row->setTag(TableViewLayer::kRowTag);
    }
    *content = row;
    return cell;
}
