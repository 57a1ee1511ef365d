#pragma once

#include "Classes/Config/Building/InfoTable.h"
#include "Classes/Config/Table.h"
#include "Classes/Config/TreeLineInfo.h"

/// The texts, pictures and rules of a building type.
class BuildingDesc : public TableRow<BuildingDesc> {
public:
    static constexpr TableSource kTable{.name = "building_des"};

    using TypeInfo = int32_t;

    RECORD(BuildingDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, DescFunction, "des_fuction");
    FIELD(std::string, DesMore, "des_more");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Building, "building");
    FIELD(std::string, Tab, "tab");
    FIELD(std::string, InfLevelup, "inf_levelup");
    FIELD(std::string, InfXml1, "inf_xml1");
    FIELD(std::string, InfXml2, "inf_xml2");
    FIELD(std::string, InfXml3, "inf_xml3");
    FIELD(std::string, TypeInfo, "type_inf");
    FIELD(std::string, UpgradeReward, "upgrade_reward");
    FIELD(std::string, UnlockBuilding, "unlock_building");
    FIELD(std::string, UnlockItem, "unlock_item");
    FIELD(int32_t, Move, "move");
    FIELD(int32_t, ViewEffect, "view_effect");
    FIELD(int32_t, TypeIni, "type_ini");
    FIELD(int32_t, TutUpgrade, "tut_upgrade");
    FIELD(int32_t, TutBuild, "tut_build");
    FIELD(int32_t, MaxLevel, "max_level");
    PROPERTY(int32_t, MinLevel, 1);
    PROPERTY(std::vector<std::string>, Tabs);
    PROPERTY(std::vector<std::string>, UpgradeInfos);
    PROPERTY(std::vector<TypeInfo>, TypeInfos);
    /// An item id for each level.
    PROPERTY(std::vector<std::string>, UpgradeRewards);
    PROPERTY(std::vector<AwardInfo>, AwardInfos);
    /// A building type and its level; zeros for none.
    PROPERTY(TreeLineCondition, UnlockBuildingPair);
    /// An item and its count; zeros for none.
    PROPERTY(TreeLineCondition, UnlockItemPair);

    void fromValueMap(const ValueMap& row);

    const InfoTable* getInfoTable() const { return &infoTables_[0]; }
    const InfoTable* getInfoTable2() const { return &infoTables_[1]; }
    const InfoTable* getInfoTable3() const { return &infoTables_[2]; }
    std::string getIconPath() const { return Icon_ + ".png"; }

    /// For the wall: the second column of its first detail table, or 0 for a level that it lacks. A level outside
    /// the building's levels is logged.
    int32_t getWallDefensiveCapacity(int32_t level) const;
    /// The next level with another capacity, or the largest integer if there is none.
    int32_t getNextDefensiveCapacityWallLevel(int32_t level) const;

    /// The text key of the resource that a building type produces, or nothing.
    static std::string getResourceName(const std::string& type);

private:
    InfoTable infoTables_[3];
};
