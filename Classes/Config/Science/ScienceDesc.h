/*
 * Holds the sciences of the research tree with their position, awards and outgoing lines. Loading
 * the table and adding a list both rebuild the lines of all rows, but adding a single row does
 * not, so resetLine has to follow before the new row has lines or others reach it.
 */
#pragma once

#include "Classes/Config/Building/InfoTable.h"
#include "Classes/Config/Table.h"
#include "Classes/Config/TreeLineInfo.h"

/// A science, and its place in the research tree.
class ScienceDesc : public TableRow<ScienceDesc> {
public:
    static constexpr TableSource kTable{.name = "science_des", .loading = Loading::Preloaded};

    RECORD(ScienceDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Tab, "tab");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, IconBg, "icon_bg");
    FIELD(std::string, Position, "position");
    // The ends and directions of this science's line; when empty, no line starts here.
    FIELD(std::string, Relation, "relation");
    FIELD(int32_t, ValueType, "value_type");
    FIELD(int32_t, MaxLevel, "max_level");
    FIELD(int32_t, Group, "group", 1);
    FIELD(std::string, InfUpgrade, "inf_upgrade");
    FIELD(std::string, InfMore, "inf_more");
    PROPERTY(int32_t, X);
    PROPERTY(int32_t, Y);
    PROPERTY(std::vector<AwardInfo>, AwardInfos);
    /// The lines that start here.
    PROPERTY(std::vector<TreeLineInfo>, Lines);

    void fromValueMap(const ValueMap& row);
    // Points into this record, so it is valid only as long as the record lives.
    const InfoTable* getInfoTable() const { return &infoTable_; }

    static void loadScienceDesc();
    /// Builds no lines.
    static void addScienceDesc(const ValueMap& row, bool replace) {
        table().put(makeRecord<ScienceDesc>(row), replace);
    }
    static void addScienceDesc(const ValueVector& rows);
    /// Builds every row's lines afresh.
    static void resetLine();

private:
    InfoTable infoTable_;
};
