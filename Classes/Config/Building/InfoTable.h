#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A small table of texts in the window of a building or a science.
struct InfoTable {
    /// That of the last column.
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    std::vector<std::string> titles;
    /// Column after column.
    std::vector<std::string> cells;

    /// From "title;cell;cell|title;cell;cell".
    static InfoTable parse(std::string_view text);
};

/// One entry in the list of what the next level brings.
struct AwardInfo {
    std::string icon;
    std::string text;
    std::vector<std::string> extras;
    /// "0" shows the level's value, "1" its gain over the level below.
    std::string mode;
    /// For `getValues` of the level's row.
    std::string valueKey;

    /// From "icon;text;mode;valueKey|...". Shorter entries are skipped.
    static std::vector<AwardInfo> parseList(std::string_view text);
};
