#pragma once

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Widget;
}  // namespace engine

/// A cell of a forge grid: its layout, loaded as its body, whose size it takes, anchored at its lower left; the body's
/// "Image_line" marks a chosen cell.
class GridCell : public UIWidget {
public:
    engine::Widget* getBody() const { return body; }

protected:
    /// False when the layout cannot be loaded.
    bool initBody(const char* layout);
    void markChosen(bool chosen);

    engine::Widget* body = nullptr;
};

/// A forge grid cell drawn from a record that its list keeps: `updateItem()` draws the cell and keeps the record, and
/// choosing the cell marks the record and the cell alike.
template <class Record>
class RecordGridCell : public GridCell {
public:
    using Info = Record;

    void setSelected(bool selected) {
        if (info) info->selected = selected;
        markChosen(selected);
    }

    Info* getInfo() const { return info; }

protected:
    Info* info = nullptr;
};
