#pragma once

#include "Classes/Config/Table.h"

/// A place on the puzzle game's overview map.
class PuzzleOverviewConfig : public TableRow<PuzzleOverviewConfig> {
public:
    static constexpr TableSource kTable{.name = "puzzle_overview"};

    RECORD(PuzzleOverviewConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Location, "location");
    FIELD(std::string, NameLocation, "name_location");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Des, "des");
    FIELD(std::string, Image, "image");
    FIELD(std::string, ImageSelect, "image_select");
    FIELD(std::string, ImagePopup, "image_popup");
    FIELD(std::string, ImageContent, "image_content");
    FIELD(std::string, Unlock, "unlock");
    FIELD(std::string, Content, "content");
    FIELD(int32_t, Open, "open");
    FIELD(int32_t, Version, "version");
    FIELD(std::string, NewLocation, "new_location");
    FIELD(std::string, NewNameLocation, "new_name_location");

    static void loadPuzzleOverviewConfig() { table().load(); }
    static void addPuzzleOverviewConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPuzzleOverviewConfig(int32_t id) { return table().find(id); }
    static const Rows& getPuzzleOverviewConfigs() { return table().all(); }
};
