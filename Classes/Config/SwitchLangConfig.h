#pragma once

#include "Classes/Config/Table.h"

/// A language that the player can switch to. Its version is the code that the server knows it by.
class SwitchLangConfig : public TableRow<SwitchLangConfig, std::string> {
public:
    static constexpr TableSource kTable{.name = "lang"};

    RECORD(SwitchLangConfig);
    FIELD(std::string, Key, "id");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Version, "version");

    std::string tableKey() const { return Key_; }
    /// Keeps the first row of each version, and none without one.
    static void prepareRows(List& rows);

    static void loadSwitchLangConfig() { table().load(); }
    static Ptr getSwitchLangConfig(const std::string& key) { return table().find(key); }
    static const Rows& getSwitchLangConfigs() { return table().all(); }
};
