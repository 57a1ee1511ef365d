/*
 * Holds one ambient animation of the city, with its packed asset and position texts beside the
 * lists parsed from them.
 */
#pragma once

#include "Classes/Config/Table.h"
#include "Engine/Core/Geometry.h"

/// An ambient animation of the city.
class CityAnimationConfig : public TableRow<CityAnimationConfig> {
public:
    static constexpr TableSource kTable{.name = "city_animation"};

    RECORD(CityAnimationConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Assets, "asset");
    FIELD(std::string, Positions, "position");
    FIELD(float, Rate, "rate");
    FIELD(float, Interval, "interval");
    FIELD(float, Duration, "duration");
    FIELD(float, Speed, "speed", 20);
    FIELD(int32_t, InCity, "incity");
    FIELD(std::string, Click, "click");
    FIELD(int32_t, Floor, "floor");
    FIELD(int32_t, LowShow, "low_show", 1);
    FIELD(int32_t, Special1, "special1");
    // One name for each asset, in the order of the column.
    PROPERTY(std::vector<std::string>, ArmatureNames);
    /// Shorter than the armature names if an asset names no animation.
    PROPERTY(std::vector<std::string>, AnimationNames);
    // Positions with fewer than two numbers are left out, so an index here may differ from that in
    // the text.
    PROPERTY(std::vector<engine::Vec2>, PositionVector);
    // This and the end time come from the day columns "release" and "release_end", not from a
    // field above.
    PROPERTY(int64_t, StartTime);
    PROPERTY(int64_t, EndTime);

    void fromValueMap(const ValueMap& row);
};
