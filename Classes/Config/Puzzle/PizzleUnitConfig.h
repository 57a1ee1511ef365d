#pragma once

#include "Classes/Config/Table.h"

/// A kind of piece that a puzzle level places on its stage.
class PizzleUnitConfig : public TableRow<PizzleUnitConfig> {
public:
    static constexpr TableSource kTable{.name = "pizzle_unit"};

    RECORD(PizzleUnitConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Image, "image");
    FIELD(int32_t, Shape, "shape");
    FIELD(std::string, ShapeParam, "shape_param");
    FIELD(int32_t, Click, "click");
    FIELD(std::string, AutoCycle, "auto_cycle");
    FIELD(std::string, JsonTouch, "json_touch");
    FIELD(int32_t, Type, "type", -1);
    FIELD(std::string, TypeParams, "type_params");
    FIELD(std::string, ActionTouch, "action_touch");
    FIELD(int32_t, Stretch, "stretch");
    FIELD(int32_t, Direction, "direction");
    FIELD(int32_t, SwitchId, "switch");
    FIELD(int32_t, Gravity, "gravity");
    FIELD(int32_t, ClickSound, "click_sound");
    FIELD(int32_t, RunSound, "run_sound");
    FIELD(int32_t, DeadSound, "dead_sound");
    FIELD(std::string, ClickAni, "click_ani");
    FIELD(int32_t, DeadType, "dead_type");
    /// The column "json" is "animation;kind".
    PROPERTY(std::string, Json);
    PROPERTY(int32_t, JsonType);
    /// The column "action" is "kind;parameters".
    PROPERTY(int32_t, ActionType);
    PROPERTY(std::string, ActionParam);
    PROPERTY(bool, Through);
    PROPERTY(bool, Disappear);

    void fromValueMap(const ValueMap& row);

    static void loadPizzleUnitConfig() { table().load(); }
    static void addPizzleUnitConfig(const ValueMap& row) { table().add(row); }
    static Ptr getPizzleUnitConfig(int32_t id) { return table().find(id); }
    static const Rows& getPizzleUnitConfigs() { return table().all(); }
};
