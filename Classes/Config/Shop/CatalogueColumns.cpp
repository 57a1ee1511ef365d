/*
 * Reads the shared catalogue columns first, because costList is split from Cost_.
 */
#include "Classes/Config/Shop/CatalogueColumns.h"

#include "Classes/Config/Columns.h"

void CatalogueColumns::readCatalogueColumns(const ValueMap& row) {
    readFields(row);
    costList = splitColumn(Cost_);
}
