#pragma once

#include "Classes/Config/Table.h"

/// The toast that announces one kind of result, which is named by its key.
class PopWindowConfig : public TableRow<PopWindowConfig> {
public:
    static constexpr TableSource kTable{.name = "pop_window"};

    RECORD(PopWindowConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Key, "key");
    FIELD(std::string, Content, "content");
    FIELD(int32_t, Open, "open");

    static void prepareRows(List& rows);

    static void loadPopWindowConfig() { table().load(); }
    static void addPopWindowConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPopWindowConfig(int32_t id) { return table().find(id); }
    static const Rows& getPopWindowConfigs() { return table().all(); }
    /// Knows only the database's rows, not those added later.
    static Ptr getPopWindowConfigByKey(const std::string& key);
};
