/*
 * Reads black market offers and decides when each is on sale, by its release and its end time.
 */
#include "Classes/Config/Shop/BlackMarketConfig.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Time.h"

template class Table<BlackMarketConfig>;

void BlackMarketConfig::fromValueMap(const ValueMap& row) {
    readCatalogueColumns(row);
    readFields(row);
    std::tie(TargetId_, TargetNum_) = readIdAndCount(Target_);
    EndTime_ = readDayColumn(row, "release_end");
}

std::string BlackMarketConfig::getDescriptionText() const { return tr(Tips_); }

bool BlackMarketConfig::isListed() const {
    // The end is exclusive: with an end time of 5000 the offer is listed at 4999 and gone at 5000.
    return ReleasedIds::contains(Released::BlackMarket, Id_) && server_timestamp() < EndTime_;
}

void BlackMarketConfig::addBlackMarketConfig(const ValueMap& row, bool replace) {
    table().put(makeRecord<BlackMarketConfig>(row), replace);
}

void BlackMarketConfig::getTableConfigs(std::vector<std::shared_ptr<BlackMarketTab1Config>>& out) {
    buildCatalogueTabs<BlackMarketConfig>(out);
}

void BlackMarketConfig::getBlackMarketUnlockConfigs(List& out, const std::string& nameTab1) {
    for (const auto& [id, offer] : table().all()) {
        // Matches the tab's name alone, exactly, and adds to what the list already holds.
        if (offer->NameTab1_ == nameTab1) out.push_back(offer);
    }
}
