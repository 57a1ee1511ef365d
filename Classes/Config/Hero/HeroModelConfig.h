/*
 * Describes how a hero's 3D model is shown. Scale and place come in three sets, the plain one, one
 * for the arrest and one for the level-up, and each set has a value for each of the three screen
 * shapes. A reader therefore picks the set by situation and the column by shape. All of these are
 * texts, which have to be parsed before use.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A hero's 3D model, and its scale and place on three shapes of screen: Long is more than twice as tall as wide,
/// Ipad less than 1.4 times, and Criterion the rest.
class HeroModelConfig : public TableRow<HeroModelConfig> {
public:
    static constexpr TableSource kTable{.name = "3dmodel_register"};

    RECORD(HeroModelConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    // A screen of 1080 by 1920 has a ratio of about 1.78 and takes Criterion; 1125 by 2436 gives
    // about 2.17 and takes Long; 1536 by 2048 gives about 1.33 and takes Ipad.
    FIELD(std::string, ZoomCriterion, "zoom_criterion");
    FIELD(std::string, ZoomLong, "zoom_long");
    FIELD(std::string, ZoomIpad, "zoom_ipad");
    FIELD(std::string, LocationCriterion, "location_criterion");
    FIELD(std::string, LocationLong, "location_long");
    FIELD(std::string, LocationIpad, "location_ipad");
    // One rotation serves all screen shapes.
    FIELD(std::string, Rotate, "rotate");
    // The animations are separate columns and not a list, so an eighth needs a new field here too.
    FIELD(std::string, Animation1, "animation_1");
    FIELD(std::string, Animation2, "animation_2");
    FIELD(std::string, Animation3, "animation_3");
    FIELD(std::string, Animation4, "animation_4");
    FIELD(std::string, Animation5, "animation_5");
    FIELD(std::string, Animation6, "animation_6");
    FIELD(std::string, Animation7, "animation_7");
    FIELD(std::string, ArrestZoomCriterion, "arrest_zoom_criterion");
    FIELD(std::string, ArrestZoomLong, "arrest_zoom_long");
    FIELD(std::string, ArrestZoomIpad, "arrest_zoom_ipad");
    FIELD(std::string, ArrestLocationCriterion, "arrest_location_criterion");
    FIELD(std::string, ArrestLocationLong, "arrest_location_long");
    FIELD(std::string, ArrestLocationIpad, "arrest_location_ipad");
    FIELD(std::string, LevelupZoomCriterion, "levelup_zoom_criterion");
    FIELD(std::string, LevelupZoomLong, "levelup_zoom_long");
    FIELD(std::string, LevelupZoomIpad, "levelup_zoom_ipad");
    FIELD(std::string, LevelupLocationCriterion, "levelup_location_criterion");
    FIELD(std::string, LevelupLocationLong, "levelup_location_long");
    FIELD(std::string, LevelupLocationIpad, "levelup_location_ipad");
    FIELD(std::string, ResImg, "res_img");
    // This has no column, so reading a row leaves it empty until it is set from elsewhere.
    PROPERTY(std::string, ArrestName);

    static void loadHeroModelConfig() { table().load(); }
    static Ptr getHeroModelConfig(int32_t id) { return table().find(id); }
    static void addHeroModelConfig(const ValueMap& row) { table().add(row); }
    static const Rows& getHeroModelConfigs() { return table().all(); }
};
