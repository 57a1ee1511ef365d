/*
 * Fills a temple row; the timestamp comes last because it is computed from ReleaseClient_.
 */
#include "Classes/Config/Shop/TempleConfig.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Time.h"

template class Table<TempleConfig>;

void TempleConfig::fromValueMap(const ValueMap& row) {
    readCatalogueColumns(row);
    readFields(row);
    Release_ = release_date_to_timestamp(ReleaseClient_);
}
