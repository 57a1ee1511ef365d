/*
 * Turns the places held by the rank manager into rows of text and shows them in one of two lists:
 * a recycled table of plain rows, or a scrolling panel that starts with large ones. Both lists
 * fill themselves through rankRows, which copies what a row needs, so new places appear only after
 * updateRank runs again. A tap goes from the list to its rows; the row that was hit calls its
 * onItemClicked, which the list has bound to itself, and the list opens the profile.
 */
#include "Classes/View/Rank/RankWidget.h"

#include <algorithm>

#include <fmt/printf.h>

#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/TableView.h"

namespace {

using Fill = game::ui::Fill;

/// The places that wear a medal.
constexpr int32_t kRankMedalPlaces = 3;
/// The large rows' medals are the pictures after the plain rows' three: place 1 wears "rank4_icon".
constexpr int32_t kRankLargeMedalShift = 3;
constexpr float kRankListBottom = 150;
constexpr char kRankPortraitOwner[] = "NewRankWidget";

/// The medal pictures by number; a place below the first wears the plain mark of number 0.
constexpr char kRankMedalPicture[] = "rank%d_icon";

std::string rankMedal(int32_t picture) { return fmt::sprintf(kRankMedalPicture, std::max(picture, 0)); }

}  // namespace

namespace game::rank {

bool rankRows(RankTab tab, int32_t type, bool yearly, std::vector<RankWidget::RankInfo>& rows) {
    const auto board = findBoard(type, yearly);
    // This return must stay ahead of the clear, since callers rely on keeping their old rows when
    // the board is unknown.
    if (!board) return false;
    rows.clear();
    const RankDataManager& ranks = *RankDataManager::getInstance();
    RankDataManager::Rows places = yearly ? ranks.getYearRankDatas(type) : ranks.getRankDatas(type);
    // Null places have to go before the sort, which reads the rank through each pointer.
    std::erase(places, nullptr);
    // Places with an equal rank stay in the order in which the manager returned them.
    std::ranges::stable_sort(places, {}, [](const auto& place) { return place->getRank(); });
    for (const auto& place : places) {
        rows.push_back({.rank = place->getRank(),
                        .score = scoreText(board->getValueType(), place->getPoint()),
                        .name = placeName(tab, *place),
                        .holder = holderOf(tab, *place)});
    }
    return true;
}

}  // namespace game::rank

// ---- A plain row

RankWidget::~RankWidget() = default;

bool RankWidget::init() { return initRow(kLayout); }

void RankWidget::updateRank(const RankInfo& row) {
    info = row;
    // Ranks of 0 and below pass this test too. They wear "rank0_icon" rather than showing a
    // number.
    const bool medal = info.rank <= kRankMedalPlaces;
    if (medal) {
        // Both branches set the picture and the number label, because a recycled row may still
        // show another place. Rank 3 shows "rank3_icon" and no number; rank 4 shows the text "4"
        // and no picture.
        fill({Fill::image("Image_rank", rankMedal(info.rank)), Fill::hidden("Label_0")});
    } else {
        fill({Fill::hidden("Image_rank"), Fill::text("Label_0", std::to_string(info.rank))});
    }
    fill({Fill::text("Label_1", info.name), Fill::text("Label_2", info.score)});
}

bool RankWidget::onClick(engine::Touch* touch) {
    // Returning false lets the list offer the touch to its next row.
    if (!tapped(touch)) return false;
    onItemClicked(info.holder.kind, info.holder.uid, info.holder.allianceId);
    return true;
}

// ---- The recycled list

RankTableViewLayer::~RankTableViewLayer() = default;

bool RankTableViewLayer::init() {
    actualHeight = height;
    topBorder = getUIResourceMenuHeight() + getRankNew03Height();
    bottomBorder = kRankListBottom;
    cellWidth = width;
    cellHeight = 1;
    initTableView();
    return true;
}

void RankTableViewLayer::updateRank(RankTab tab, int32_t type, bool yearly) {
    // The table is reset only when the rows were rebuilt, so its cell count and contents keep
    // matching the vector.
    if (game::rank::rankRows(tab, type, yearly, rows)) resetTableView();
}

void RankTableViewLayer::onItemClicked(int32_t kind, const std::string& uid, const std::string& allianceId) {
    game::rank::openProfile(kind, uid, allianceId);
}

bool RankTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<RankWidget>(touch); }

engine::Size RankTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    // Every row has the same height here, the first three places included, because this list uses
    // plain rows throughout.
    return {width, RankWidget::getHeight()};
}

engine::Widget* RankTableViewLayer::createItem(int32_t) { return RankWidget::create(); }

engine::TableViewCell* RankTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // prepareRow hands back the cell through its last argument and the row as its result; with no
    // row, the cell is returned without being filled.
    if (auto* row = prepareRow<RankWidget>(table, index, rows, &cell)) {
        row->updateRank(rows[static_cast<size_t>(index)]);
        // The data and the callback are set each time a cell is asked for, so a reused row does
        // not answer for its former place. The callback holds a bare pointer to this list and must
        // not be called after the list is gone.
        row->onItemClicked = [this](int32_t kind, const std::string& uid, const std::string& allianceId) {
            onItemClicked(kind, uid, allianceId);
        };
    }
    return cell;
}

int32_t RankTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<int32_t>(rows.size()); }

// ---- A large row

NewRankWidget::~NewRankWidget() = default;

bool NewRankWidget::init() { return initRow(kLayout, true); }

void NewRankWidget::updateRank(const RankWidget::RankInfo& row) {
    info = row;
    const int32_t rank = info.rank;
    const bool medal = rank <= kRankMedalPlaces;
    fill({Fill::shown("Image_rank", medal), Fill::hidden("Image_under1"), Fill::hidden("Image_under2"),
          Fill::hidden("Image_under3")});
    // showHolder only ever shows a group, so both are hidden first; otherwise a row going from a
    // lord to an alliance would show the two together.
    hideHolder();
    if (medal) {
        // The lower bound of 1 keeps the name within the three backgrounds that exist. Rank 2
        // gives "Image_under2" and, shifted by 3, the medal "rank5_icon".
        fill({Fill::shown("Image_under" + std::to_string(std::max(rank, 1))),
              Fill::image("Image_rank", rankMedal(rank + kRankLargeMedalShift))});
    } else {
        // The list picks large rows by position, not by rank, so with ranks 1, 2 and 5 the third
        // row lands here: third background, no medal.
        fill({Fill::shown("Image_under3")});
    }
    showHolder(info.holder, kRankPortraitOwner);
    fill({Fill::text("Label_1", info.name), Fill::text("Label_2", info.score)});
}

bool NewRankWidget::onClick(engine::Touch* touch) {
    if (!tapped(touch)) return false;
    onItemClicked(info.holder.kind, info.holder.uid, info.holder.allianceId);
    return true;
}

// ---- The scrolling list

NewRankListScrollLayer::~NewRankListScrollLayer() = default;

bool NewRankListScrollLayer::init() {
    actualHeight = height;
    fitBetween(getUIResourceMenuHeight() + getRankNew03Height(), kRankListBottom);
    actualHeight = topBorder + bottomBorder;
    return true;
}

void NewRankListScrollLayer::updateRank(RankTab tab, int32_t type, bool yearly) {
    if (game::rank::rankRows(tab, type, yearly, rows)) refreshUIView();
}

// An empty board empties the panel too, rather than leaving the rows of the board before.
void NewRankListScrollLayer::refreshUIView() {
    container->removeAllChildren();
    actualHeight = topBorder + bottomBorder;
    // Rows are laid out downwards from here, and y may go below zero. With a height of 1000 and
    // borders of 200 and 150 it starts at 650; the three large rows sit at 540, 430 and 320, the
    // first plain one at 250.
    float y = height - topBorder - bottomBorder;
    // The two row classes share no base that declares onItemClicked, so a generic lambda binds
    // either of them.
    const auto bind = [this](auto* row) {
        row->onItemClicked = [this](int32_t kind, const std::string& uid, const std::string& allianceId) {
            onItemClicked(kind, uid, allianceId);
        };
    };
    for (size_t index = 0; index < rows.size(); ++index) {
        engine::Widget* row = nullptr;
        float rowHeight = 0;
        if (index < kLargeRows) {
            NewRankWidget* large = NewRankWidget::create();
            // A row that cannot be made adds no height, so the rows after it close the gap.
            if (!large) continue;
            large->updateRank(rows[index]);
            bind(large);
            row = large;
            rowHeight = NewRankWidget::getHeight();
        } else {
            RankWidget* plain = RankWidget::create();
            if (!plain) continue;
            plain->updateRank(rows[index]);
            bind(plain);
            row = plain;
            rowHeight = RankWidget::getHeight();
        }
        actualHeight += rowHeight;
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        row->setVisible(true);
        // The position is the row's lower-left corner, so y drops by the row's height before it is
        // used.
        y -= rowHeight;
        row->setPosition({0, y});
        // The name counts positions from 1, so tied ranks still get different names.
        row->setName("Rank_" + std::to_string(index + 1));
        container->addChild(row);
    }
    // The resize waits until actualHeight holds the two borders plus every row that was added.
    resize();
}

void NewRankListScrollLayer::onItemClicked(int32_t kind, const std::string& uid, const std::string& allianceId) {
    game::rank::openProfile(kind, uid, allianceId);
}

bool NewRankListScrollLayer::onClick(engine::Touch* touch) {
    // Children are tried in order and the first row that takes the touch ends the search. Each
    // cast picks out one row class, and other children are passed over.
    for (engine::Node* node : container->getChildren()) {
        if (auto* large = dynamic_cast<NewRankWidget*>(node); large && large->onClick(touch)) return true;
        if (auto* plain = dynamic_cast<RankWidget*>(node); plain && plain->onClick(touch)) return true;
    }
    return false;
}

engine::Widget* NewRankListScrollLayer::getRowWidget(size_t index) const {
    const auto& shown = container->getChildren();
    return index < shown.size() ? dynamic_cast<engine::Widget*>(shown[index].get()) : nullptr;
}
