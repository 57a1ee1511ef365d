/*
 * Builds a scene from the main scene and a host layer above its menu, then fills the host
 * according to the page name. The panel page first writes sample jobs into the shared data
 * managers, not into the panel, and unfolds the panel a moment later. The notice and resource
 * pages add their widget at once, while the window page waits on a timer and goes through
 * WindowController. A page name that matches none of the four leaves the host empty over the main
 * scene.
 */
#include "Tests/Runner/QueuePanelSample.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Queue/QueuePanelUnlockWindow.h"
#include "Classes/View/Menu/Queue/QueuePanelWidget.h"
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/Text.h"

namespace test {
namespace {

constexpr int32_t kHeadquarters = 100000;
// One above the menu layer; addHost passes it for both numbers of addChild, so the host draws over
// the menu.
constexpr int32_t kHostNumber = MainScene::kMenuLayerNumber + 1;
constexpr int64_t kMinuteMs = 60'000;

/// Jobs of every kind on the logged-in city, as the server would describe them; they end long after the picture.
void addSampleJobs() {
    // In milliseconds. The two building jobs keep that unit, while the research, training and
    // quest entries divide by 1000 and count in seconds; a job given the wrong unit would be off
    // by a factor of a thousand.
    const int64_t now = server_timestamp();
    auto* buildings = BuildingDataManager::getInstance();
    // The headquarters is being upgraded; a second building is so close to done that it is free.
    if (const auto headquarters = Building::getHighestLevelBuilding(kHeadquarters)) {
        // The building's own status and the queue entry are separate records, so both are set; the
        // entry points back to the building through building_id.
        headquarters->setStatus(Building::kUpgrading);
        // Started 20 minutes ago and ending in 95, so 20 of its 115 minutes have passed.
        buildings->addBuildingQueue({{"id", 9001},
                                     {"type", 0},
                                     {"building_id", headquarters->getId()},
                                     {"status", 1},
                                     {"starttime", now - 20 * kMinuteMs},
                                     {"endtime", now + 95 * kMinuteMs}});
    }
    for (const auto& [id, building] : buildings->getBuildings()) {
        // Skips empty entries, the headquarters, which already has its job above, and buildings
        // below level 2.
        if (!building || building->getItemId() == kHeadquarters || building->getLevel() < 2) continue;
        // The job below has 3 minutes left, that is 180 seconds, which is under the 300 set here.
        // The value goes to the shared user, and only once a building qualifies.
        GameUser::getInstance()->setFreeTime(300);
        buildings->addBuildingQueue({{"id", 9002},
                                     {"type", 0},
                                     {"building_id", id},
                                     {"status", 1},
                                     {"starttime", now - 9 * kMinuteMs},
                                     {"endtime", now + 3 * kMinuteMs}});
        // One building is enough: without the break, each further match would add another job
        // under the same id 9002.
        break;
    }
    const auto& sciences = ConfigManager::getInstance()->getScienceDescs();
    // The job takes whichever science comes first in the table, so an empty table must be skipped
    // before begin() is dereferenced.
    if (!sciences.empty()) {
        buildings->addResearchQueue({{"id", 9003},
                                     {"type", 0},
                                     {"techid", sciences.begin()->first},
                                     {"status", 1},
                                     {"starttime", now / 1000 - 600},
                                     {"endtime", now / 1000 + 2700}});
    }
    const auto& arms = ArmDesc::table().all();
    if (!arms.empty()) {
        // Uses the first troop of the table, under the logged-in user's id. In seconds, 300 have
        // passed and 1500 remain, so a sixth of the 30 minutes is done.
        GameUser::getInstance()->addTrainingQueue({{"id", 9004},
                                                   {"uid", GameUser::getInstance()->getId()},
                                                   {"soldier_id", arms.begin()->first},
                                                   {"soldier_nums", 1200},
                                                   {"train_queue", 1},
                                                   {"process", 0},
                                                   {"status", 1},
                                                   {"starttime", now / 1000 - 300},
                                                   {"endtime", now / 1000 + 1500}});
    }
    // Unlike the jobs above, this one depends on no table or building and is added on every call.
    // It began 20 minutes ago and ends in four hours.
    QuestDataManager::getInstance()->addDailyQuests({ValueMap{{"id", 9005},
                                                              {"quest_id", 1},
                                                              {"status", 1},
                                                              {"starttime", now / 1000 - 1200},
                                                              {"endtime", now / 1000 + 4 * 3600}}});
}

/// The host of the sample, where the HUD stands in the game.
engine::Layer* addHost(MainScene* main, const std::string& name) {
    auto* host = engine::Layer::create();
    // The suffix keeps the host apart from the widget that carries the page's name: for
    // "QueuePanelWidget" the host is "QueuePanelWidgetSample", so an exact search by name finds
    // the panel and not its host.
    host->setName(name + "Sample");
    main->addChild(host, kHostNumber, kHostNumber);
    return host;
}

// The jobs go in before the panel is created, so the panel starts with them in place; they stay in
// the managers even when no panel comes back.
void showPanel(engine::Layer* host) {
    addSampleJobs();
    QueuePanelWidget* panel = QueuePanelWidget::create();
    if (!panel) return;
    panel->setName("QueuePanelWidget");
    panel->setAnchorPoint(engine::anchors::kBottomLeft);
    // Where the HUD hangs it: under the profile and the resource strip.
    panel->setBaseHeight(engine::Director::getInstance()->getVisibleSize().height - 190);
    // The host holds both the panel and the timer below, whose callback keeps a bare pointer to
    // the panel; removing the panel before the timer fires would leave that pointer dangling.
    host->addChild(panel, 10);
    // Unfolded once its rows are there, so that every job shows.
    host->scheduleOnce("unfold", 0.2f, [panel](float) { panel->openOrFoldQueues(); });
}

void showNotice(engine::Layer* host) {
    SystemNoticeWidget* banner = SystemNoticeWidget::create();
    if (!banner) return;
    banner->setName("SystemNoticeWidget");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Half of the width left over goes on the left: a 500 wide banner on a 640 wide screen gets x
    // = 70.
    banner->setPosition({(visible.width - banner->getContentSize().width) / 2, visible.height - 270});
    host->addChild(banner, 41);
    // Started last, when the banner is named, placed and already under the host.
    banner->doPlayNotice(tr("sampler_system_notice"), 3, 1, "world_map_new_013.png");
}

void showResourceMenu(engine::Layer* host) {
    engine::Widget* strip = nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Hands the loaded strip back through the second argument; it stays null when nothing was
    // loaded, and then there are no images or labels to build a menu from.
    addWidget(host, strip, "sampler/queue_resource_strip", {0, visible.height - 150});
    if (!strip) return;
    using Type = Village::ResourceType;
    std::vector<ResourceMenuWidget::Entry> entries;
    // The second part of each pair completes the widget names in the strip: "stone" leads to
    // "Image_stone" and "Label_stone". Renaming a widget in the layout means changing it here too.
    const std::pair<Type, const char*> kinds[] = {
        {Type::Stone, "stone"}, {Type::Wood, "wood"}, {Type::Iron, "iron"}, {Type::Food, "food"}, {Type::Gold, "gold"}};
    for (const auto& [type, name] : kinds) {
        entries.emplace_back(type, strip->findWidget(std::string("Image_") + name),
                             strip->findWidget<engine::Text>(std::string("Label_") + name));
    }
    // The gem has no entry in the list and is passed as a separate image and label.
    ResourceMenuWidget* menu = ResourceMenuWidget::create(entries, strip->findWidget("Image_gem"),
                                                          strip->findWidget<engine::Text>("Label_gem"));
    if (!menu) return;
    menu->setName("ResourceMenuWidget");
    host->addChild(menu);
}

}  // namespace

engine::Scene* createQueuePanelSample(const std::string& page) {
    auto* scene = engine::Scene::create();
    MainScene* main = MainScene::create();
    scene->addChild(main);
    engine::Layer* host = addHost(main, page);
    if (page == "QueuePanelWidget") showPanel(host);
    if (page == "SystemNoticeWidget") showNotice(host);
    if (page == "ResourceMenuWidget") showResourceMenu(host);
    if (page == "QueuePanelUnlockWindow") {
        // The popup layer comes a second after the scene.
        host->scheduleOnce("unlock-window", 1.2f, [](float) {
            // Created only when the timer fires, and shown through the controller rather than
            // added to the host, so the callback captures nothing. The window gets its building
            // queue content before it is shown.
            QueuePanelUnlockWindow* window = QueuePanelUnlockWindow::create();
            window->setName("QueuePanelUnlockWindow");
            window->showWindowUIInfos(QueuePanelUnlockWindow::kBuildingQueue);
            WindowController::getInstance()->showWindowInMiddle(window);
        });
    }
    return scene;
}

}  // namespace test
