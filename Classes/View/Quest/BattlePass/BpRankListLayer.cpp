/*
 * Turns the season's leaderboard ids into cells that show a title and its holder, and opens the
 * ranking of a tapped cell. The list's updateList joins each id with the title holders or else
 * with the board's config, then rebuilds the table, which fills its rows through their own
 * updateList. The borders and row height come from init, so it has to run before the list is
 * filled.
 */
#include "Classes/View/Quest/BattlePass/BpRankListLayer.h"

#include "Classes/Config/BpBoardConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Quest/BattlePass/BattlepassLayer.h"
#include "Classes/View/Quest/BattlePass/BpRankDetailLayer.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kBoardCellLayout[] = "new/king_war_3_1";
constexpr float kBoardListBottom = 150;

}  // namespace

// A cell.

bool BpRankItemWidget::init() { return engine::Widget::init(); }

void BpRankItemWidget::updateList(const ListInfo& entry) {
    info = entry;
    setName("Board_" + std::to_string(info.leaderboardId));
    const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(info.titleId);
    if (!title) return;
    // Loaded afresh for each fill, so a reused row carries no text or icon over from the
    // leaderboard it showed before.
    if (!loadRow(cellWidget, kBoardCellLayout, true)) return;
    ImageDownloaderNode::downloadImage(cellWidget, "Image_icon", title->getIcon(), "", false);
    // The nickname alone tells whether the title is held. Both panels use the same label names, so
    // the right one is picked first and the fills go to it, not to the whole row.
    const bool held = !info.nickname.empty();
    fill({Fill::shown("Panel_10", held), Fill::shown("Panel_11", !held)});
    engine::Widget* panel = child(held ? "Panel_10" : "Panel_11");
    fill(panel, {Fill::key("Label_5_0", title->getName()), Fill::lines("Label_5_1", title->getDescription())});
    if (held) fill(panel, {Fill::text("Label_5", taggedName(info.allianceShortName, info.nickname))});
}

bool BpRankItemWidget::onClick(engine::Touch* touch) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // A tap outside this cell is declined, which lets the list offer it to the next row.
    if (!cellWidget || !ui_is_clicked(cellWidget, touch) || !scene) return false;
    logClick("bpTitle_click",
             {"titleID_" + std::to_string(info.titleId), "typeID_" + std::to_string(info.leaderboardId)});
    // The detail layer learns its leaderboard before it is shown, so it asks for the ranking of
    // this cell.
    if (auto* bpRankDetailLayer = scene->getBpRankDetailLayer()) bpRankDetailLayer->updateTask(info.leaderboardId);
    scene->showBpRankDetailLayer();
    return true;
}

// The list.

bool BpRankListLayer::init() {
    initList(BattlepassLayer::rankTopWidgetHeight(), kBoardListBottom, kRowHeight, kRowHeight);
    return true;
}

// A held leaderboard shows its holder's title; one that nobody holds shows the title of its row, and without a row of
// its own it is left out: there is no title to show for it.
void BpRankListLayer::updateList(int32_t) {
    const auto* quests = QuestDataManager::getInstance();
    const auto holders = quests->bpBoardDatas;
    items.clear();
    const auto pass = quests->bpRewardData;
    // Without pass data the loop runs over an empty vector, and showItems still rebuilds the
    // table, now with no rows.
    for (const int32_t id : pass ? pass->getLeaderType() : std::vector<int32_t>{}) {
        const auto holder =
            std::ranges::find_if(holders, [id](const auto& held) { return held && held->getLeaderType() == id; });
        if (holder != holders.end()) {
            const auto& held = *holder;
            items.push_back({held->getUid(), held->getAllianceId(), held->getNickname(), held->getAllianceShortname(),
                             held->getTitleId(), id});
        } else if (const auto board = BpBoardConfig::getBpBoardConfig(id)) {
            items.push_back({"", "", "", "", board->getTitleId(), id});
        }
    }
    showItems();
}
