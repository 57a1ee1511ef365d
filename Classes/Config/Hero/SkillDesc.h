#pragma once

#include "Classes/Config/Table.h"
#include "Classes/Config/TreeLineInfo.h"

/// A skill, and its place in a hero's skill tree or monster tree. Look skills up through ConfigManager.
class SkillDesc : public TableRow<SkillDesc> {
public:
    static constexpr TableSource kTable{.name = "skill", .loading = Loading::Preloaded};

    RECORD(SkillDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Position, "position");
    FIELD(std::string, Relation, "relation");
    /// The hero level and the points that each level of the skill takes, joined by ";".
    FIELD(std::string, HeroLv, "hero_lv");
    FIELD(std::string, SkillPoint, "skill_point");
    FIELD(int32_t, HeroId, "hero_id");
    FIELD(int32_t, Sign, "sign");
    FIELD(int32_t, SkillType, "type1");
    FIELD(int32_t, MaxLevel, "lv_max");
    FIELD(std::string, Condition, "condition");
    FIELD(std::string, Effect, "effect");
    FIELD(std::string, Value, "value");
    PROPERTY(int32_t, X);
    PROPERTY(int32_t, Y);
    /// The lines that start at this skill.
    PROPERTY(std::vector<TreeLineInfo>, Lines);
    PROPERTY(std::vector<TreeLineCondition>, SkillConditions);
    PROPERTY(std::vector<std::string>, Values);

    static void loadSkillDesc();
    /// Replaces the rows of these ids. One whose release lies ahead only removes the old row.
    static void modifySkillDesc(const ValueVector& rows);
    static void prepareRows(List& rows);

    void fromValueMap(const ValueMap& row);
    bool isSkill() const { return SkillType_ == 0; }
    bool isMonster() const { return SkillType_ == 1; }

private:
    bool isReleased() const;

    int64_t release_ = 0;
};
