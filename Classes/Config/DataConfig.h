#pragma once

#include "Classes/Config/Table.h"

/// Up to ten tuning numbers, whose meaning lies with their reader. ConfigManager::getDataConfig finds them.
class DataConfig : public TableRow<DataConfig, std::string> {
public:
    static constexpr TableSource kTable{.name = "data_config", .loading = Loading::Preloaded};

    RECORD(DataConfig);
    FIELD(std::string, Id, "id");

    void fromValueMap(const ValueMap& row);

    /// The columns "k1" to "k10" that the row has.
    const std::map<std::string, double>& getValues() const { return values_; }
    /// 0 if the row lacks the column.
    double getValue(const std::string& column) const;
    /// Index 0 is the column "k1".
    double getValue(int32_t index) const;

private:
    std::map<std::string, double> values_;
};
