#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Building/NewIronSmith/GridCell.h"
#include "Classes/View/CreateScreen.h"

/// The record of an owned material, gem, core or core piece in an ingredient grid.
struct IngredientInfo {
    /// `IngredientWidget::Kind`.
    int32_t kind = 0;
    /// The configuration's order of the item, for sorting.
    int32_t order = 0;
    std::string name;
    std::string icon;
    /// The colour, from 0.
    int32_t quality = 0;
    int32_t count = 0;
    /// The configuration id of the material, gem, core or piece.
    int32_t id = 0;
    bool selected = false;
};

/// The square cell of one owned material, gem, core or core piece: its picture, quality frame, level, name and count.
/// The screen that owns the grid fills the records and handles the taps.
class IngredientWidget : public RecordGridCell<IngredientInfo> {
public:
    enum Kind : int32_t { kGem = 0, kMaterial = 1, kCore = 2, kPiece = 3 };

    static constexpr char kLayout[] = "new/forge_new_10_1";
    static constexpr char kPlaceholderIcon[] = "icon_material_0000";

    static IngredientWidget* create() { return createScreen<IngredientWidget>(); }

    bool init();
    /// Draws the cell from the record and keeps it; nothing for none.
    void updateItem(Info* record);
};
