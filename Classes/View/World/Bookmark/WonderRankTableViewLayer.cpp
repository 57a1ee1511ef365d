/*
 * Shows an alliance ranking as a scrolling table, one row widget for each alliance. A call to
 * `updateList` on the list copies the ranks out of the world model into `rowInfos`, sets the
 * content height from their number and starts the table. The table then asks back for the row
 * count and for cells, and each cell's widget is filled from the matching entry of `rowInfos`. The
 * model is not read again until the next `updateList`, so a changed ranking needs that call to
 * show.
 */
#include "Classes/View/World/Bookmark/WonderRankTableViewLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/World/WonderData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TableView.h"

namespace {

using Fill = game::ui::Fill;

/// The places that have a medal of their own.
constexpr int32_t kMedalPlaces = 3;

// A template because the two rankings hold different record types with the same getters. `kind` is
// stored in each row, as the row later needs it to format the score. Null records are dropped, so
// the result can be shorter than `ranks`.
template <class Rank>
std::vector<WonderRankWidget::ListInfo> rankRows(const std::vector<std::shared_ptr<Rank>>& ranks, int32_t kind) {
    std::vector<WonderRankWidget::ListInfo> rows;
    for (const auto& rank : ranks) {
        if (!rank) continue;
        rows.push_back({.id = rank->getAllianceId(),
                        .allianceId = rank->getAllianceId(),
                        .allianceShortName = rank->getAllianceShortName(),
                        .allianceName = rank->getAllianceName(),
                        .rank = rank->getRank(),
                        .score = rank->getScore(),
                        .kind = kind,
                        .titleId = 1});
    }
    return rows;
}

}  // namespace

// ---- A row
// -----------------------------------------------------------------------------------------------------------

bool WonderRankWidget::init() { return engine::Widget::init(); }

// Throws the old layout away and loads a new one on each call, so nothing of the previous alliance
// stays in a reused row. If the layout fails to load, the row keeps its `info` but shows nothing.
void WonderRankWidget::updateList(const ListInfo& row) {
    info = row;
    if (body) {
        body->removeFromParent();
        body = nullptr;
        ui_ = nullptr;
    }
    body = loadLayout(this, kLayout);
    if (!body) return;
    setContentSize(body->getContentSize());
    // Rank 3 gives "rank3_icon", rank 4 the plain text "4". Each branch also hides the other
    // widget.
    const bool medal = info.rank < kMedalPlaces + 1;
    if (medal) {
        fill({Fill::image("Image_rank", "rank" + std::to_string(info.rank) + "_icon"), Fill::hidden("Label_0")});
    } else {
        fill({Fill::hidden("Image_rank"), Fill::text("Label_0", std::to_string(info.rank))});
    }
    const std::string score = info.kind == kSituationRank
                                  ? getTimeDiffDeviationString(info.score)
                                  : toThousandSeparatorString(static_cast<long long>(info.score));
    // The player's own alliance is lit: the rows are alliances, not players.
    const std::string own = AllianceDataManager::getInstance()->getMyAllianceId();
    // Without the check for an empty `own`, a player in no alliance would light a row whose id is
    // empty.
    fill({Fill::text("Label_1", taggedName(info.allianceShortName, info.allianceName)), Fill::text("Label_2", score),
          Fill::shown("Image_di", !own.empty() && info.id == own)});
}

// ---- The list
// --------------------------------------------------------------------------------------------------------

bool WonderRankTableViewLayer::init() {
    fitVisibleScreen(1, topBorder, kBottomBorder);
    resetOriginTopHeight();
    return true;
}

void WonderRankTableViewLayer::resetOriginTopHeight() { topBorder = getUIResourceMenuHeight() + kTopGap; }

// Adds to the present border: two calls with 40 lower the list by 80 unless `resetOriginTopHeight`
// comes between them.
void WonderRankTableViewLayer::addTopHeight(int32_t extra) { topBorder += static_cast<float>(extra); }

// `type` counts from 1 while the row kinds count from 2, so each branch names its kind instead of
// passing `type` on. Three rows give a height of 1 + 3 * 70 = 211.
void WonderRankTableViewLayer::updateList(int32_t type) {
    rowInfos.clear();
    actualHeight = 1;
    bottomBorder = kBottomBorder;
    auto* world = WorldDataManager::getInstance();
    if (type == kWonderRanking) {
        rowInfos = rankRows(world->getWonderRankDatas(), WonderRankWidget::kWonderRank);
    } else if (type == kSituationRanking) {
        rowInfos = rankRows(world->getSutiationRankDatas(), WonderRankWidget::kSituationRank);
    }
    // An empty ranking shows as an empty list, not as the rows of the last one.
    actualHeight += kRowHeight * static_cast<float>(rowInfos.size());
    initTableView();
}

bool WonderRankTableViewLayer::touchesBegan(const engine::Touches&, engine::Event*) { return false; }

bool WonderRankTableViewLayer::onClick(engine::Touch*) { return false; }

engine::Size WonderRankTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {width, kRowHeight};
}

engine::Widget* WonderRankTableViewLayer::createItem(int32_t) { return WonderRankWidget::create(); }

engine::TableViewCell* WonderRankTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<WonderRankWidget*>(content);
    // The sign is tested before the cast, since a negative index would turn into a huge `size_t`.
    if (row && index >= 0 && static_cast<size_t>(index) < rowInfos.size()) {
        row->updateList(rowInfos[static_cast<size_t>(index)]);
    }
    return cell;
}

int32_t WonderRankTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rowInfos.size());
}
