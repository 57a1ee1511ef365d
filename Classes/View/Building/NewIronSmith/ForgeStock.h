#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// What the player holds for the forge, as the cells of the forge's lists draw it: gems, materials, cores and pieces,
// each narrowed by the filter of its tab.

namespace game::forge {

/// The kinds, numbered as the cells number them.
enum StockKind : int32_t { kGemStock = 0, kMaterialStock = 1, kCoreStock = 2, kPieceStock = 3 };

/// The filter of each tab; -1 keeps everything.
struct StockFilter {
    /// The gem's socket kind (`GemConfig::getSlot`).
    int32_t gem = -1;
    /// The core's tab (`CoreConfig::getTab`).
    int32_t core = -1;
    /// A digit that the piece's tab text contains (`PieceConfig::getTab`).
    int32_t piece = -1;
};

/// One held stack with its configuration, as a cell of a list draws it.
struct StockRecord {
    /// A `StockKind`; a list of other items may number them on (4 for another item).
    int32_t kind = 0;
    int32_t order = 0;
    std::string name;
    std::string icon;
    int32_t color = 0;
    int32_t count = 0;
    int32_t id = 0;
    /// Chosen in the list that shows it; the stock itself is never chosen.
    bool selected = false;
};

/// Every held stack of the kind with a count of 1 or more and a configuration row that the filter keeps, highest
/// order first (equal orders in no fixed order).
std::vector<StockRecord> stockRecords(int32_t kind, const StockFilter& filter = {});

/// The same as the records of a cell type whose record starts with the fields of `StockRecord`, not selected.
template <class Info>
std::vector<Info> stockInfos(int32_t kind, const StockFilter& filter = {}) {
    std::vector<Info> infos;
    for (StockRecord& record : stockRecords(kind, filter)) {
        infos.push_back(Info{record.kind, record.order, std::move(record.name), std::move(record.icon), record.color,
                             record.count, record.id, false});
    }
    return infos;
}

}  // namespace game::forge
