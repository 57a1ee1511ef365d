#include <algorithm>
#include <functional>
#include <string>

#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/MiniGameData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameEntranceListLayer.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The puzzle game's overview map and level list as the HUD's button and a chapter open them, its ranking as a shared
// result opens it in the chat, and its result panels after the first level has been won.
namespace test::pages {
namespace {

constexpr int32_t kFirstChapter = 5120000;
constexpr int32_t kFirstLevel = 1;
/// How long the level is played before it is won.
constexpr int64_t kPlayedMs = 2000;
/// How much quicker than the lord's best a run that is to beat it is played, and how long the first such run takes:
/// room for a hundred openings of the page, each a new best, in one game.
constexpr int64_t kQuickerMs = 50;
constexpr int64_t kFirstRecordMs = 5000;

MiniGameScene* puzzleScene(MainScene& scene) {
    return dynamic_cast<MiniGameScene*>(scene.find(ScreenId::MiniGameScene));
}

/// The shown widget of the scene's results that holds the named child, shown too.
engine::Widget* shownPanelWith(engine::Node* node, const char* childName) {
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<engine::Widget*>(child);
        if (engine::Widget* inner = widget ? ui_get_child_widget(widget, childName) : nullptr;
            inner && inner->isVisible() && inner->getParent() == widget) {
            return widget;
        }
        if (engine::Widget* found = shownPanelWith(child, childName)) return found;
    }
    return nullptr;
}

/// Plays the first level and wins it `playedMs` after its stage stands, as the goal's contact does; the panel that
/// `shown` finds takes the page's name. The run's time is counted from the stage, as the scene counts it, so that it
/// does not depend on how long the stage's pictures took to come.
void winFirstLevel(MainScene& scene, const std::string& page, std::function<engine::Node*(MiniGameScene&)> shown,
                   int64_t playedMs = kPlayedMs) {
    scene.showMiniGameScene(kFirstLevel, -1);
    const auto win = [&scene, page, shown] {
        MiniGameScene* puzzle = puzzleScene(scene);
        puzzle->setVictory(puzzle->getPlayer(), nullptr);
        whenReady(
            scene,
            [&scene, shown] {
                MiniGameScene* current = puzzleScene(scene);
                engine::Node* panel = current ? shown(*current) : nullptr;
                return panel && panel->isVisible();
            },
            [&scene, page, shown] { shown(*puzzleScene(scene))->setName(page); });
    };
    whenReady(
        scene,
        [&scene] {
            MiniGameScene* puzzle = puzzleScene(scene);
            return puzzle && !puzzle->isStageLoading() && puzzle->getPlayer();
        },
        [&scene, win, playedMs] {
            const int64_t started = client_timestamp();
            whenReady(
                scene,
                [&scene, started, playedMs] { return puzzleScene(scene) && client_timestamp() - started >= playedMs; },
                win);
        });
}

/// The first level won after a run of `earlierMs` was sent, as a player who finished it so: with `beatsBest`, quicker
/// than the lord's best, which an earlier opening of the page may have lowered; otherwise in two seconds, slower than
/// the run.
void winAfterEarlierRun(MainScene& scene, const std::string& page, int32_t earlierMs, const char* childName,
                        bool beatsBest) {
    UserManager::getInstance()->doFinishPuzzleGame(kFirstLevel, earlierMs, client_timestamp(), -1);
    const auto best = [] {
        const auto level = ActivityDataManager::getInstance()->getMiniGameDataById(kFirstLevel);
        return level ? level->getPassTime() : 0;
    };
    whenReady(
        scene, [earlierMs, best] { return best() > 0 && best() <= earlierMs; },
        [&scene, page, childName, beatsBest, best] {
            const int64_t played = beatsBest ? std::min<int64_t>(kFirstRecordMs, best() - kQuickerMs) : kPlayedMs;
            winFirstLevel(
                scene, page, [childName](MiniGameScene& puzzle) { return shownPanelWith(&puzzle, childName); }, played);
        });
}

/// The first-clear reward; once the level has been passed (as a cycle plays it again), the result that follows it.
engine::Node* rewardLayerOf(MiniGameScene& puzzle) {
    for (engine::Node* child : puzzle.getChildren()) {
        auto* layer = dynamic_cast<MiniGameVictoryRewardLayer*>(child);
        if (layer && layer->isVisible()) return layer;
    }
    if (engine::Widget* result = shownPanelWith(&puzzle, "Panel_1")) return result;
    return shownPanelWith(&puzzle, "Panel_5");
}

[[maybe_unused]] const bool kMiniGameListPages = addPages({
    {"MiniGameLayer", Game, inCity([](MainScene& scene) { scene.showMiniGameLayer(); })},
    namedInCity("MiniGameEntranceListLayer",
                [](MainScene& scene) -> engine::Node* {
                    scene.showMiniGameLayer();
                    MiniGameEntranceListLayer* list = MiniGameEntranceListLayer::create();
                    if (!list) return nullptr;
                    list->updateLayer(kFirstChapter);
                    UIManager::getInstance()->openLayer(list);
                    return list;
                }),
    // The ranking of a result shared in the chat, its second place fixed above the list, for a lord who has not yet
    // played the level.
    namedPage("MiniGameRankLayer",
              [](MainScene& scene) -> engine::Node* {
                  ChatLayer* chat = scene.getChatLayer();
                  if (!chat) return nullptr;
                  chat->updateChannel(ChatLayer::kWorldPanel);
                  scene.showChatLayer();
                  chat->openMiniGameRankWidget(kFirstLevel, "2");
                  whenReady(
                      scene, [chat] { return chat->isOpenMiniGameRankWidget(); },
                      [chat] {
                          for (engine::Node* child : chat->getChildren()) {
                              if (dynamic_cast<MiniGameRankLayer*>(child)) child->setName("MiniGameRankLayer");
                          }
                      });
                  return nullptr;
              }),
    // A run slower than the best before it.
    namedPage("MiniGameVictoryPanel",
              [](MainScene& scene) -> engine::Node* {
                  winAfterEarlierRun(scene, "MiniGameVictoryPanel", 1500, "Panel_1", false);
                  return nullptr;
              }),
    // A new best, in the first place.
    namedPage("MiniGameRecordPanel",
              [](MainScene& scene) -> engine::Node* {
                  winAfterEarlierRun(scene, "MiniGameRecordPanel", 59000, "Panel_5", true);
                  return nullptr;
              }),
    // The first clear of the level, its reward known.
    namedPage("MiniGameVictoryRewardLayer",
              [](MainScene& scene) -> engine::Node* {
                  UserManager::getInstance()->doGetPuzzleGameReward(kFirstLevel);
                  whenReady(
                      scene,
                      [] { return ActivityDataManager::getInstance()->getMiniGameRewardById(kFirstLevel) != nullptr; },
                      [&scene] { winFirstLevel(scene, "MiniGameVictoryRewardLayer", rewardLayerOf); });
                  return nullptr;
              }),
});

}  // namespace
}  // namespace test::pages
