#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/Lord/OtherHeroEquipmentWindow.h"
#include "Classes/View/Lord/PreSetSkillLayer.h"
#include "Classes/View/Lord/ReviveHeroWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"
#include "Tests/Runner/SceneSearch.h"

// The hero presets' list, editor and skill page, the dead hero's revival and another lord's equipment, each opened in
// the developed city as the game opens it.
namespace test::pages {
namespace {

constexpr int32_t kShownEquipment = 320102;

engine::Node* showPresetSkills() {
    auto* layer = PreSetSkillLayer::create();
    if (!layer) return nullptr;
    const auto lord = GameUser::getInstance()->getGeneral();
    layer->updateLord(GameUser::getInstance()->getId(), 1, lord ? lord->getHeroId() : 0);
    UIManager::getInstance()->openLayer(layer);
    return layer;
}

/// The lord other than the player who wrote the newest line of the world chat; empty while the chat holds none of his.
std::string otherLordInChat() {
    std::string uid;
    for (const auto& [id, message] : ChatDataManager::getInstance()->getWorldMessageDatas()) {
        if (message->getUID() != GameUser::getInstance()->getId()) uid = message->getUID();
    }
    return uid;
}

/// The hero page of that lord, as his profile's hero button opens it, once the world chat has come.
void showOtherLordsHero(MainScene& scene) {
    whenReady(
        scene, [] { return !otherLordInChat().empty(); },
        [] { HeroController::getInstance()->openHeroInfoLayer(otherLordInChat()); });
}

engine::Node* showRevival() {
    auto* window = ReviveHeroWindowWidget::create();
    if (!window) return nullptr;
    window->showWindow();
    WindowController::getInstance()->showWindow(window);
    return window;
}

/// A knight's helm of the second quality, as a tap on another lord's place shows it.
engine::Node* showOtherEquipment() {
    auto* window = OtherHeroEquipmentWindow::create();
    if (!window) return nullptr;
    window->showWindow({.id = 7, .equipmentId = kShownEquipment, .quality = 2});
    WindowController::getInstance()->showWindow(window);
    return window;
}

/// The presets' list on the lord's own hero page, as the energy bar's preset button unfolds it.
void showPresetList(MainScene& scene) {
    HeroController::getInstance()->openSelfHeroInfoLayer();
    whenReady(
        scene, [] { return findVisible("HeroInfoLayer/Panel_10/Button_1") != nullptr; },
        [] {
            if (engine::Node* button = findVisible("HeroInfoLayer/Panel_10/Button_1")) tapOn(*button);
        });
}

[[maybe_unused]] const bool kPresetPages = addPages({
    {"PreSetEditLayer", Game, inCity([](MainScene& scene) { scene.showPreSetEditLayer(); })},
    {"PreSetListLayer", Game, inCity(showPresetList)},
    namedInCity("PreSetSkillLayer", [](MainScene&) { return showPresetSkills(); }),
    namedInCity("ReviveHeroWindowWidget", [](MainScene&) { return showRevival(); }),
    namedInCity("OtherHeroEquipmentWindow", [](MainScene&) { return showOtherEquipment(); }),
    namedInCity("OtherLordHeroInfoLayer", screenOf<HeroInfoLayer>(), showOtherLordsHero),
});

}  // namespace
}  // namespace test::pages
