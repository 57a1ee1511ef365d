/*
 * Writes a made-up server state into the game's data singletons, then builds a main scene on top
 * of it. The data goes in before the main scene is created, so whatever the scene reads while it
 * is being built already finds it. Nothing here undoes those writes, so they outlast the call.
 */
#include "Tests/Runner/HudPanelsSample.h"

#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Scene.h"

namespace test {
namespace {

constexpr int64_t kHourSeconds = 3600;

/// What the server would have told a lord in an alliance who is being scouted and attacked, with buffs and events on.
void addPanelData() {
    // One clock reading serves every entry: a buff that starts at now - 60 and ends at now + 7200
    // is already running, with two hours left.
    const int64_t now = server_timestamp_seconds();
    const auto tip = [](ValueMap entry) { return Value(std::move(entry)); };
    GameUser::getInstance()->addTips({
        // The buffs "Rich Harvest", "War Cry" and "Grand Muster" take turns on the city buff panel.
        {"buff",
         ValueVector{tip({{"starttime", now - 60}, {"endtime", now + 2 * kHourSeconds}, {"buff_type", 700011}}),
                     tip({{"starttime", now - 60}, {"endtime", now + 5 * kHourSeconds}, {"buff_type", 700031}}),
                     tip({{"starttime", now - 60}, {"endtime", now + 8 * kHourSeconds}, {"buff_type", 700051}})}},
        {"event_info_array",
         ValueVector{tip({{"schedule_id", 1}, {"status", 3}, {"endtime", now + 26 * kHourSeconds}}),
                     tip({{"schedule_id", 2}, {"status", 2}, {"endtime", now + 3 * kHourSeconds}})}},
        {"updatetime", now},
        {"tower", ValueMap{{"hostile", 2}, {"friendly", 0}, {"clash", 1}}},
        {"alliance_help_times", 6},
    });
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "sample_alliance"}});
    ValueVector marches;
    // The type doubles as the id, so the two marches get the distinct ids 6 and 2.
    for (const int32_t type : {6, 2}) marches.push_back(tip({{"id", type}, {"march_type", type}}));
    BattleDataManager::getInstance()->getSentryAlarmPageData()->fromValueMap({{"page", 0}, {"list", marches}});
    // Keeps the given order: {201, 101} becomes a list of two maps, id 201 first.
    const auto quests = [&](std::initializer_list<int32_t> ids) {
        ValueVector list;
        for (const int32_t id : ids) list.push_back(tip({{"id", id}}));
        return list;
    };
    QuestDataManager::getInstance()->fromValueMap(
        {{"recommend", quests({201, 101})}, {"completed", quests({301, 401})}});
    // The player can switch the task bar off in the settings, so it is switched on explicitly.
    LocalDataManager::getInstance()->setTaskGuideOn(true);
}

}  // namespace

engine::Scene* createHudPanelsSample() {
    addPanelData();
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    // An empty node that only carries a name to search for; finding it does not prove that the
    // panels are filled.
    auto* mark = engine::Node::create();
    mark->setName("NewMenuLayerPanels");
    main->addChild(mark);
    return scene;
}

}  // namespace test
