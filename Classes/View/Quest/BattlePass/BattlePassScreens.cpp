// The battle pass's hosted screens: the pass itself, a leaderboard's ranking and its other rankings.

#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Quest/BattlePass/BpRankDetailLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"

namespace {

void registerBattlePassScreens(ScreenRegistry& screens) {
    screens.add<BattlepassLayer>(ScreenId::BattlepassLayer);
    screens.add<BpRankDetailLayer>(ScreenId::BpRankDetailLayer);
    screens.add<BpHistoryRankLayer>(ScreenId::BpHistoryRankLayer);
}
[[maybe_unused]] const bool kBattlePassScreensRegistered = ScreenRegistry::family(&registerBattlePassScreens);

}  // namespace
