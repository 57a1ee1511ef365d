#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Lord/Quest/LordQuestLevelDetailLayer.h"
#include "Classes/View/Lord/Quest/LordQuestRewardDetailLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Node.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The lord quest board as the city's quest post opens it, its level window as its badge opens it, and the window of
// the rewards that a lord quest's march brings home.
namespace test::pages {
namespace {

/// The board as the city's tap opens it: the bottom menu makes way.
void openBoard(MainScene& scene) {
    scene.showLordQuestMainLayer();
    if (auto* bottom = dynamic_cast<engine::Node*>(scene.getMenuBottomLayer())) bottom->setVisible(false);
}

/// The rewards of the board's first quest, as its march would bring them.
std::vector<RewardContent::RewardInfo> firstQuestRewards() {
    const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData;
    if (!group) return {};
    for (const auto& quest : group->getLordQuestVecs()) {
        if (quest->rewardContent) return quest->rewardContent->getRewardInfos();
    }
    return {};
}

[[maybe_unused]] const bool kLordQuestPages = addPages({
    {"LordQuestMainLayer", Game, inCity(openBoard)},
    {"LordQuestLevelDetailLayer", Game, inCity([](MainScene& scene) {
         openBoard(scene);
         whenReady(
             scene, [] { return QuestDataManager::getInstance()->lordQuestInfoGroupData != nullptr; },
             [] {
                 LordQuestLevelDetailLayer::showLordQuestLevelDetail(
                     QuestDataManager::getInstance()->lordQuestInfoGroupData->getLevel());
             });
     })},
    {"LordQuestRewardDetailLayer", Game, inCity([](MainScene& scene) {
         openBoard(scene);
         whenReady(
             scene, [] { return !firstQuestRewards().empty(); },
             [] { LordQuestRewardDetailLayer::showRewardDetailInfo(firstQuestRewards()); });
     })},
});

}  // namespace
}  // namespace test::pages
