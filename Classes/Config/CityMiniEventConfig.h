/*
 * Describes each errand as one row of the "city_mini_event" table, with the texts, animations and
 * reward for its stages from waiting to done. The class only stores and looks up;
 * `ConfigManager::init` lists no loader for it, so `loadCityMiniEventConfig` has to be called
 * separately.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A small errand in the city, which a character (its handler) carries out while the player waits.
class CityMiniEventConfig : public TableRow<CityMiniEventConfig> {
public:
    static constexpr TableSource kTable{.name = "city_mini_event"};

    RECORD(CityMiniEventConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Chapter, "chapter");
    // A packed text like the other string columns here: whoever uses it has to take it apart.
    FIELD(std::string, XyWait, "xy_wait");
    FIELD(std::string, AniWait, "ani_wait");
    FIELD(std::string, DesEvent, "des_event");
    FIELD(std::string, Handler, "handler");
    FIELD(int32_t, Speed, "speed");
    FIELD(std::string, DesQuest, "des_quest");
    FIELD(std::string, DesButton, "des_button");
    FIELD(std::string, ResQuest, "res_quest");
    FIELD(int32_t, TimeQuest, "time_quest");
    // The handler and the event have an animation column each, both while the work goes on and
    // once it is done.
    FIELD(std::string, AniHandlerDoing, "ani_handler_doing");
    FIELD(std::string, AniEventDoing, "ani_event_doing");
    FIELD(std::string, DesBusy, "des_busy");
    FIELD(std::string, AniHandlerDone, "ani_handler_done");
    FIELD(std::string, AniEventDone, "ani_event_done");
    FIELD(std::string, DesDone, "des_done");
    FIELD(std::string, RewardDone, "reward_done");
    FIELD(std::string, IconDone, "icon_done");
    FIELD(std::string, NameDone, "name_done");
    FIELD(std::string, TutorialDone, "tutorial_done");
    FIELD(std::string, FunctionDone, "function_done");

    static void loadCityMiniEventConfig() { table().load(); }
    // By id alone, with no list of released ids in between.
    static Ptr getCityMiniEventConfig(int32_t id) { return table().find(id); }
    static const Rows& getCityMiniEventConfigs() { return table().all(); }
};
