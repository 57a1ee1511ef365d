#pragma once

#include "Classes/Constants/Record.h"

/// One event in the history of the player's server. Each annals reply refills the list.
class AnnalsConfig {
public:
    using List = std::vector<std::shared_ptr<AnnalsConfig>>;

    RECORD(AnnalsConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Des, "des");
    FIELD(std::string, Image, "image");
    FIELD(int32_t, Type, "type");
    FIELD(int64_t, ShowTime, "timestamp");
    FIELD(std::vector<std::string>, NameParams, "name_params");
    FIELD(std::vector<std::string>, DesParams, "des_params");

    /// The database has no annals.
    static void loadAnnalsConfig() {}
    static void addAnnalsConfig(const ValueMap& row);
    static void resetList();
    /// Newest first.
    static const List& getAnnalsConfigs();
};
