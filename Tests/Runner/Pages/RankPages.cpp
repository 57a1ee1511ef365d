#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Rank/RankCategoryLayer.h"
#include "Classes/View/Rank/RankLayer.h"
#include "Classes/View/Rank/YearRankCategoryLayer.h"
#include "Tests/Runner/Pages/PageHelpers.h"

// The leaderboards: the categories and the yearly ones as the "more" menu opens them, and a board of lords, of
// alliances and a yearly one as a tap on their category opens them.
namespace test::pages {
namespace {

void selectMoreEntry(int32_t key) {
    if (const auto entry = MoreConfig::getMoreConfig(key)) entry->doWhenClick();
}

engine::Node* openBoard(MainScene& scene, RankTab tab, int32_t type, bool yearly) {
    const auto board = RankDesc::table().find(type);
    if (RankLayer* ranks = scene.getRankLayer()) ranks->updateRank(tab, type, board ? board->getName() : "", yearly);
    scene.showRankLayer();
    return scene.find(ScreenId::RankLayer);
}

[[maybe_unused]] const bool kRankPages = addPages({
    {"RankCategoryLayer", Game, inCity([](MainScene&) { selectMoreEntry(MoreConfig::kRanks); })},
    {"YearRankCategoryLayer", Game, inCity([](MainScene&) { selectMoreEntry(MoreConfig::kYearRanks); })},
    {"RankLayer", Game, inCity([](MainScene& scene) { openBoard(scene, RankTab::Player, 1, false); })},
    namedInCity("RankLayerAlliances", [](MainScene& scene) { return openBoard(scene, RankTab::Alliance, 21, false); }),
    namedInCity("RankLayerYearly", [](MainScene& scene) { return openBoard(scene, RankTab::Player, 41, true); }),
});

}  // namespace
}  // namespace test::pages
