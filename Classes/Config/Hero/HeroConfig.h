/*
 * Describes the heroes, one row each: texts, images, animations, skill trees and the highest
 * level. Rows are loaded as a table or added singly, then found by id. Values are kept as the
 * columns give them, so joined lists and coordinates still have to be split by whoever uses them.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A hero that the player can raise.
class HeroConfig : public TableRow<HeroConfig> {
public:
    static constexpr TableSource kTable{.name = "hero"};

    RECORD(HeroConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(std::string, IconId, "icon_id");
    /// The view types of the hero's experience items and energy items.
    FIELD(int32_t, ViewType1, "view_type1");
    FIELD(int32_t, ViewType2, "view_type2");
    FIELD(int32_t, Default0, "default");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, UnlockItem, "unlock_item");
    FIELD(std::string, IconHall, "icon_hall");
    // The column is "icon_hall_0", so a search for the member's name does not lead to it.
    FIELD(std::string, IconHallGrey, "icon_hall_0");
    FIELD(std::string, PresetItem, "preset_item");
    /// The hero's skill trees, joined by "|".
    FIELD(std::string, SkillType, "skill_type");
    // Kept exactly as in the column, whereas GemConfig lowers its own MaxLevel by one while
    // reading.
    FIELD(int32_t, MaxLevel, "max_level");
    FIELD(std::string, JsonAttack, "json_attack");
    FIELD(std::string, AniMarch, "ani_march");
    FIELD(std::string, AniBattle, "ani_battle");
    FIELD(std::string, ImageLvup, "image_lvup");
    FIELD(std::string, ImageHead, "image_head");
    FIELD(std::string, ImageBody, "image_body");
    FIELD(std::string, ImageChange, "image_change");
    // SpineXY is a single text, not two numbers, so it has to be parsed before it can place
    // anything.
    FIELD(std::string, Spine, "spine");
    FIELD(std::string, SpineXY, "spine_xy");
    FIELD(std::string, AvatarhallId, "avatarhall_id");
    FIELD(int32_t, PresetGet, "preset_get");

    static void loadHeroConfig() { table().load(); }
    static void addHeroConfig(const ValueMap& row) { table().add(row); }
    static Ptr getHeroConfig(int32_t id) { return table().find(id); }
    static const Rows& getHeroConfigs() { return table().all(); }
};
