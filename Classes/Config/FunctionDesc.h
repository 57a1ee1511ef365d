#pragma once

#include "Classes/Config/Table.h"

/// A feature switch. The server sends them after each login; until then every feature is closed.
class FunctionDesc : public TableRow<FunctionDesc, std::string> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(FunctionDesc);
    FIELD(std::string, Id, "id");
    FIELD(int64_t, ReleaseDate, "release_date");
    FIELD(int32_t, Open, "open");
    FIELD(std::string, Version, "version");
    FIELD(std::string, Json, "json");
    FIELD(int64_t, EndTime, "end_time");
    FIELD(int64_t, CloseTime, "close_time");
    /// The column "param1". Some features keep other numbers here: a level limit, a first step, margins.
    PROPERTY(std::vector<int32_t>, ServerIds);

    void fromValueMap(const ValueMap& row);

    static void addFunctionDesc(const ValueMap& row) { table().add(row); }
    static Ptr getFunctionDesc(const std::string& name) { return table().find(name); }
    static void resetFunctionDesc() { table().reset(); }
    /// Dates, version and servers play no part in this.
    static bool isOpen(const std::string& name);
};
