/*
 * Finds a gift kind by its type rather than its id, by searching the rows with a predicate.
 */
#include "Classes/Config/Alliance/AllianceGiftDesc.h"

#include "Classes/Config/TableDefinition.h"

template class Table<AllianceGiftDesc>;

AllianceGiftDesc::Ptr AllianceGiftDesc::getAllianceGiftDescByType(int32_t type) {
    return table().findIf([type](const AllianceGiftDesc& row) { return row.getType() == type; });
}
