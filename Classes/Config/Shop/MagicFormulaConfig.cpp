/*
 * Builds formula rows from their columns, and decides at each call whether a formula is on offer.
 */
#include "Classes/Config/Shop/MagicFormulaConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Time.h"

template class Table<MagicFormulaConfig>;

void MagicFormulaConfig::fromValueMap(const ValueMap& row) {
    readCatalogueColumns(row);
    readFields(row);
    ReleaseTime_ = readDayColumn(row, "release");
}

bool MagicFormulaConfig::isListed() const {
    // Both conditions depend on the moment of the call, so a formula can become listed without a
    // reload, from the very second of ReleaseTime_.
    return ReleasedIds::contains(Released::MagicFormula, Id_) && server_timestamp() >= ReleaseTime_;
}

void MagicFormulaConfig::addMagicFormulaConfig(const ValueMap& row, bool replace) {
    // Replacing swaps the stored pointer: holders of the old row keep the old values, unlike with
    // addOrRefill().
    table().put(makeRecord<MagicFormulaConfig>(row), replace);
}

void MagicFormulaConfig::getTableConfigs(std::vector<std::shared_ptr<MagicFormulaTab1Config>>& out) {
    buildCatalogueTabs<MagicFormulaConfig>(out);
}
