#pragma once

#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/BoostRowsTableViewLayer.h"

/// The lower half of a lord's page: the titles, yearly-rank avatars and camps that the lord holds, on the player's own
/// page the city's active buffs, and the lord's statistics by the tabs of the statistics table.
class LordInfoTableViewLayer : public BoostRowsTableViewLayer {
public:
    static LordInfoTableViewLayer* create() { return createScreen<LordInfoTableViewLayer>(); }

    bool init();
    /// Builds the rows for the lord anew; without a record of the lord the list stays as it is.
    void updateLordInfo(const std::string& uid);
    /// The rows of the city's buffs, from the player's own data.
    std::vector<BoostItemWidget::Info> getCityBuffInfos() const;

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

private:
    void addStatistics(const std::string& uid);
};
