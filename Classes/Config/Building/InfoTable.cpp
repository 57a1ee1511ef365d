/*
 * Turns packed column texts into the tables and award lists of a window: `splitColumn` cuts a text
 * at "|", then each piece is cut at ";".
 */
#include "Classes/Config/Building/InfoTable.h"

#include "Classes/Config/Columns.h"
#include "Classes/Constants/Strings.h"

InfoTable InfoTable::parse(std::string_view text) {
    InfoTable table;
    for (const std::string& column : splitColumn(text)) {
        const auto parts = string_split(column, ";");
        table.titles.push_back(parts.front());
        // Columns lie one behind the other: "a;1;2|b;3;4" gives the titles a and b and the cells
        // 1, 2, 3, 4, with two rows and two columns.
        table.cells.insert(table.cells.end(), parts.begin() + 1, parts.end());
        table.rowCount = static_cast<int32_t>(parts.size()) - 1;
        ++table.columnCount;
    }
    return table;
}

std::vector<AwardInfo> AwardInfo::parseList(std::string_view text) {
    std::vector<AwardInfo> infos;
    for (const std::string& entry : splitColumn(text)) {
        const auto parts = string_split(entry, ";");
        if (parts.size() < 4) continue;
        // Parts beyond the fourth are ignored, and `extras` starts empty.
        infos.push_back({.icon = parts[0], .text = parts[1], .extras = {}, .mode = parts[2], .valueKey = parts[3]});
    }
    return infos;
}
