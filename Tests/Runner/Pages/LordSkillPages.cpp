/*
 * Registers two city pages whose openers create a layer, fill it with the player's data or a mode,
 * and only then hand it to the UI manager. Each opener returns the layer to `namedInCity`, or null
 * when creation fails, in which case nothing is opened.
 */
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/HeroHeadsLayer.h"
#include "Classes/View/Lord/LordSkillLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord's skill page on his own trees, and the hero's portraits, opened as the hero controller opens them.
namespace test::pages {
namespace {

engine::Node* showLordSkills() {
    auto* layer = LordSkillLayer::create();
    if (!layer) return nullptr;
    const auto lord = GameUser::getInstance()->getGeneral();
    // A user without a general still gets the page, because hero id 0 is passed instead of reading
    // through a null pointer.
    layer->updateLord(GameUser::getInstance()->getId(), lord ? lord->getHeroId() : 0);
    UIManager::getInstance()->openLayer(layer);
    return layer;
}

engine::Node* showHeroHeads() {
    auto* layer = HeroHeadsLayer::create();
    if (!layer) return nullptr;
    layer->updateHeads(HeroHeadsLayer::kChangeHead);
    UIManager::getInstance()->openLayer(layer);
    return layer;
}

[[maybe_unused]] const bool kLordSkillPages = addPages({
    namedInCity("LordSkillLayer", [](MainScene&) { return showLordSkills(); }),
    namedInCity("HeroHeadsLayer", [](MainScene&) { return showHeroHeads(); }),
});

}  // namespace
}  // namespace test::pages
