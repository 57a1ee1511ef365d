/*
 * Registers the rename, gift and skin pages during static initialisation. The small show helpers
 * set what a layer is to present and then have the scene show it, so one layer serves several
 * pages. The gift page first passes through asMember, which waits in two stages for an alliance.
 */
#include <functional>

#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/Item/Send/SendItemsLayer.h"
#include "Classes/View/Item/Skin/ChangeAniLayers.h"
#include "Classes/View/MainScene.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The rename screen, the receivers of a gift item and the animation skins.
namespace test::pages {
namespace {

/// The gift box that a developed lord holds three of.
constexpr int32_t kProfileGiftBox = 1088001;

// The mode is set before the layer is shown; UserName and HeroName thus give two pages from one
// layer.
void showRename(MainScene& scene, ChangeNameLayer::Mode mode) {
    if (ChangeNameLayer* rename = scene.getChangeNameLayer()) rename->setMode(mode);
    scene.showChangeNameLayer();
}

void showGiftReceivers(MainScene& scene) {
    if (SendItemsLayer* picker = scene.getSendItemsLayer()) picker->setGiftItem(kProfileGiftBox);
    scene.showSendItemsLayer();
}

/// Runs `then` once the player has joined the recommended alliance that takes members at once, as the join window's
/// button joins it.
void asMember(MainScene& scene, std::function<void()> then) {
    // Captures nothing and asks the data manager afresh on each call, so copies of it can serve as
    // the condition of both waits.
    const auto inAnAlliance = [] { return AllianceDataManager::getInstance()->hasAlliance(); };
    if (!inAnAlliance()) AllianceManager::getInstance()->doGetRecommendAllianceList();
    // Either condition ends the wait: a player already in an alliance has requested no list here,
    // and waiting for one alone could stall.
    whenReady(
        scene, [=] { return inAnAlliance() || !AllianceDataManager::getInstance()->getRecommendList().empty(); },
        [&scene, inAnAlliance, then = std::move(then)] {
            // Membership must be tested again, because the wait may have ended with an empty list,
            // on which front() would be undefined. Without an alliance, the wait's condition means
            // that the list has an entry.
            if (!inAnAlliance())
                AllianceManager::getInstance()->doApplyOrJoinAlliance(
                    AllianceDataManager::getInstance()->getRecommendList().front());
            // The second wait holds `then` back until hasAlliance is true; for an existing member
            // that already holds.
            whenReady(scene, inAnAlliance, then);
        });
}

// The kind picks the list's content before it is shown, kMarchSkin for one page and kDefeatSkin
// for the other.
void showSkins(MainScene& scene, int32_t kind) {
    if (ChangeAniDetailLayer* list = scene.getChangeAniDetailLayer()) list->refreshView(kind);
    scene.showChangeAniDetailLayer();
}

[[maybe_unused]] const bool kItemProfilePages = addPages({
    {"ChangeNameLayer", Game, inCity([](MainScene& scene) { showRename(scene, ChangeNameLayer::UserName); })},
    namedInCity("ChangeNameLayerHero",
                [](MainScene& scene) -> engine::Node* {
                    showRename(scene, ChangeNameLayer::HeroName);
                    return scene.find(ScreenId::ChangeNameLayer);
                }),
    {"SendItemsLayer", Game, inCity([](MainScene& scene) { asMember(scene, [&scene] { showGiftReceivers(scene); }); })},
    // Without an alliance only the contacts can receive the gift.
    namedInCity("SendItemsLayerAlone",
                [](MainScene& scene) -> engine::Node* {
                    // Called directly, without asMember, so that no alliance is joined for this
                    // page.
                    showGiftReceivers(scene);
                    return scene.find(ScreenId::SendItemsLayer);
                }),
    {"ChangeAniListLayer", Game, inCity([](MainScene& scene) { scene.showChangeAniListLayer(); })},
    {"ChangeAniDetailLayer", Game,
     inCity([](MainScene& scene) { showSkins(scene, ChangeAniDetailLayer::kMarchSkin); })},
    namedInCity("ChangeAniDetailLayerDefeat",
                [](MainScene& scene) -> engine::Node* {
                    showSkins(scene, ChangeAniDetailLayer::kDefeatSkin);
                    return scene.find(ScreenId::ChangeAniDetailLayer);
                }),
});

}  // namespace
}  // namespace test::pages
