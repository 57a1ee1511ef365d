/*
 * Turns the player's held gems, materials, cores and pieces into one common record type for the
 * forge's lists. Each kind walks its own source, drops empty stacks, stacks without a
 * configuration row and those its filter rejects, and copies the rest through `stockOf`. One sort
 * at the end then serves all four kinds.
 */
#include "Classes/View/Building/NewIronSmith/ForgeStock.h"

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"

namespace game::forge {
namespace {

// Works for any configuration row that has these four getters. `selected` is not listed and so
// keeps its default of false.
template <class Row>
StockRecord stockOf(int32_t kind, const Row& row, int32_t count, int32_t id) {
    return {kind, row.getOrder(), row.getName(), row.getIcon(), row.getColor(), count, id};
}

}  // namespace

std::vector<StockRecord> stockRecords(int32_t kind, const StockFilter& filter) {
    std::vector<StockRecord> records;
    EquipmentDataManager* held = EquipmentDataManager::getInstance();
    switch (kind) {
        case kGemStock:
            for (const auto& gem : BuildingController::getSortedGemData()) {
                // Null entries and counts below 1 give a null row here, so the single test of
                // `row` below covers them together with a missing configuration.
                const auto row = gem && gem->getGemNums() >= 1 ? GemConfig::getGemConfig(gem->getGemId()) : nullptr;
                if (!row || (filter.gem >= 0 && row->getSlot() != filter.gem)) continue;
                records.push_back(stockOf(kind, *row, gem->getGemNums(), gem->getGemId()));
            }
            break;
        case kMaterialStock:
            for (const auto& material : BuildingController::getSortedMaterialData()) {
                const auto row = material && material->getMaterialNums() >= 1
                                     ? MaterialDesc::getMaterialDesc(material->getMaterialId())
                                     : nullptr;
                if (row) records.push_back(stockOf(kind, *row, material->getMaterialNums(), material->getMaterialId()));
            }
            break;
        case kCoreStock:
            for (const auto& [recordId, core] : held->getCoreDatas()) {
                const auto row =
                    core && core->getCoreNums() >= 1 ? CoreConfig::getCoreConfig(core->getCoreId()) : nullptr;
                // Only -1 keeps every core; another negative value is compared with the tab like
                // any number. The gem and piece filters treat every negative value as no filter.
                if (!row || (filter.core != -1 && row->getTab() != filter.core)) continue;
                records.push_back(stockOf(kind, *row, core->getCoreNums(), core->getCoreId()));
            }
            break;
        case kPieceStock:
            for (const auto& [recordId, piece] : held->getPieceDatas()) {
                const auto row =
                    piece && piece->getPieceNums() >= 1 ? PieceConfig::getPieceConfig(piece->getPieceId()) : nullptr;
                // The tab is a text that may name several tabs, so the filter looks for its number
                // inside it: filter 3 keeps a piece whose text is "1,3".
                if (!row ||
                    (filter.piece >= 0 && row->getTab().find(std::to_string(filter.piece)) == std::string::npos))
                    continue;
                records.push_back(stockOf(kind, *row, piece->getPieceNums(), piece->getPieceId()));
            }
            break;
        // An unknown kind yields an empty list.
        default: break;
    }
    // Highest order first. Being stable, the sort leaves records of equal order in the sequence in
    // which their source gave them.
    std::ranges::stable_sort(
        records, [](const StockRecord& left, const StockRecord& right) { return left.order > right.order; });
    return records;
}

}  // namespace game::forge
