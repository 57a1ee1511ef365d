#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Building/NewIronSmith/ForgeStock.h"
#include "Classes/View/Building/NewIronSmith/GridCell.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// The record of a core or core piece in the core forge's grid: the held stack, its kind a `CorePieceWidget::Kind`,
/// and the piece's type (0 for a core).
struct CorePieceInfo : game::forge::StockRecord {
    int32_t type = 0;
};

/// The cell of one owned core or core piece in the core forge's grid: its picture on its quality frame, its level,
/// name and count, and the mark of a chosen one.
class CorePieceWidget : public RecordGridCell<CorePieceInfo> {
public:
    enum Kind : int32_t { kCore = 0, kPiece = 1 };

    static constexpr char kLayout[] = "new/forge_core_4_1";

    static CorePieceWidget* create() { return createScreen<CorePieceWidget>(); }

    bool init();
    /// Draws the cell from the record and keeps it; nothing for none.
    void updateItem(Info* record);
};

/// Writes an owned count: what is left once the chosen one is taken, red when nothing is.
void showCorePieceCount(engine::Widget* root, const char* name, int32_t count, bool chosen);

/// The core forge's detailed list: a block per core or piece with its name, text, count, its choose or remove button
/// and a line for each effect with the range that it can take, built a few blocks a frame.
class CorePieceInfoListLayer : public ScrollLayer {
public:
    using Info = CorePieceWidget::Info;

    static constexpr char kRowLayout[] = "forge_core_5_1";
    static constexpr char kEffectLayout[] = "forge_core_6_1";
    static constexpr int32_t kRecordsPerFrame = 7;
    /// The content is measured anew on each frame until this many blocks stand.
    static constexpr int32_t kResizeEveryFrameBelow = 8;

    static CorePieceInfoListLayer* create() { return createScreen<CorePieceInfoListLayer>(); }

    bool init();
    /// The room between the borders, and fresh templates; before every rebuild.
    void initScrollView(int32_t top, int32_t bottom);
    /// Builds the blocks of the records anew, or with `holdPosition` only redraws the buttons and counts of those
    /// built.
    void refreshView(std::vector<Info> records, bool lock, bool holdPosition);
    void update(float seconds) override;
    void updatePerSecond(float seconds);
    bool onClick(engine::Touch* touch) override;
    void recycleCopiedItems();
    void copyItem();

    const std::vector<engine::Widget*>& getRecordRows() const { return recordRows; }
    const std::vector<engine::Widget*>& getEffectRows() const { return effectRows; }
    bool isBuilding() const { return rowsTotal > 0; }
    bool isLocked() const { return locked; }

private:
    void buildRecord(const Info& record);
    /// The button and the count of a block, for its record.
    void drawRecordState(engine::Widget* row, const Info& record) const;

    engine::Widget* rowTemplate = nullptr;
    engine::Widget* effectTemplate = nullptr;
    int32_t rowsBuilt = 0;
    int32_t rowsTotal = 0;
    std::vector<Info> infos;
    std::vector<engine::Widget*> recordRows;
    std::vector<engine::Widget*> effectRows;
    bool locked = false;
    float cursorY = 0;
};
