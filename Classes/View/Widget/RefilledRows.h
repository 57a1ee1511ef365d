#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Widget;
}

namespace game::ui {

/// A list outside a table view that keeps its rows and fills them again, with other records or with records that
/// changed, when what it shows changes. A row filled again must show what a new row of that record shows; a check of
/// the lists on show fills each row with the records of the others through these, and leaves each with its own.
class RefilledRows {
public:
    virtual ~RefilledRows() = default;

    /// The rows on show, the row at i showing the list's record i.
    virtual std::vector<engine::Widget*> refilledRows() = 0;
    /// Fills the row, one of the list's or a new one, with record `record`, as a refresh does.
    virtual void fillRow(engine::Widget* row, int32_t record) = 0;
    /// A new row as the list makes one before its first fill, autoreleased and on no parent; null when none can be
    /// made.
    virtual engine::Widget* newRow() = 0;
};

}  // namespace game::ui
