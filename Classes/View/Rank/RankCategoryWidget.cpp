/*
 * Turns the first places held by RankDataManager into rows and shows them in two ways: a table of
 * a tab's categories and a grid of cards for the featured ones. Both lists get their data from
 * categoryRows and remember the tab and yearly flag of the last updateCategory. A tapped row or
 * card hands its type and name key to its list, which opens the board with those two fields. The
 * table fills rows on demand, while the grid builds its cards anew at each update.
 */
#include "Classes/View/Rank/RankCategoryWidget.h"

#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Rank/RankRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/TableView.h"

namespace {

using Fill = game::ui::Fill;
using CategoryInfo = RankCategoryWidget::CategoryInfo;

constexpr float kCategoryListBottom = 150;
/// The cards leave room under them for the bar that opens the whole table.
constexpr float kCardListBottom = 245;
constexpr float kCardMinGap = 5;
constexpr float kCardTightGap = 2;
constexpr char kCardPortraitOwner[] = "NewRankCategoryWidget";
/// What a card holds when nobody holds first place.
constexpr char kNobodyFirst[] = "-1";
constexpr int32_t kNobodysHead = -1;

}  // namespace

namespace game::rank {

std::vector<CategoryInfo> categoryRows(RankTab tab, bool yearly, bool featured) {
    std::vector<CategoryInfo> rows;
    const RankDataManager& ranks = *RankDataManager::getInstance();
    for (const auto& board : boardsOf(tab, yearly, featured)) {
        CategoryInfo row{.type = board->getType(), .name = board->getName()};
        const auto first = yearly ? ranks.getYearFirstRankData(row.type) : ranks.getFirstRankData(row.type);
        if (first) {
            row.firstName = placeName(tab, *first);
            row.score = scoreText(board->getValueType(), first->getPoint());
            if (featured) row.holder = holderOf(tab, *first);
        } else if (featured) {
            row.firstName = tr("203007");
            row.score = scoreText(board->getValueType(), Value(0));
            row.holder = {.kind = static_cast<int32_t>(tab),
                          .uid = kNobodyFirst,
                          .allianceId = kNobodyFirst,
                          .head = kNobodysHead};
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The point is the card's bottom left corner, with y counted up from the foot of the area. It
// turns negative once the rows outgrow the area, and refreshUIView relies on that to measure the
// content.
engine::Vec2 cardPosition(size_t index, size_t count, float areaWidth, float areaHeight) {
    const float cardWidth = NewRankCategoryWidget::getWidth();
    const float cardHeight = NewRankCategoryWidget::getHeight();
    // Rounds up, so an odd last card gets a row of its own: 5 cards make 3 rows.
    const auto rows = static_cast<float>((count + 1) / 2);
    // The same gap stands left of, between and right of the two columns: a width of 740 leaves
    // (740 - 440) / 3 = 100, so the columns start at 100 and 420.
    const float gapX = (areaWidth - 2 * cardWidth) / 3;
    float gapY = kCardTightGap;
    // There is one gap more than there are rows. For 3 rows the height must exceed 720 + 20 = 740:
    // 800 gives gaps of 80 / 4 = 20 and a last row at y = 20, while 700 keeps the gaps of 2 and
    // puts the last row at -26.
    if (areaHeight > cardHeight * rows + kCardMinGap * (rows + 1))
        gapY = std::trunc((areaHeight - cardHeight * rows) / (rows + 1));
    const auto column = static_cast<float>(index % 2);
    const auto row = static_cast<float>(index / 2 + 1);
    return {gapX + column * (cardWidth + gapX), areaHeight - row * cardHeight - row * gapY};
}

}  // namespace game::rank

// ---- A row of the table

RankCategoryWidget::~RankCategoryWidget() = default;

bool RankCategoryWidget::init() { return initRow(kLayout); }

// The name is a translation key, the other two are finished text. The row is kept because onClick
// reports its type and key.
void RankCategoryWidget::updateCategory(const CategoryInfo& row) {
    info = row;
    fill({Fill::key("Label_table", info.name), Fill::text("Label_name", info.firstName),
          Fill::text("Label_s", info.score)});
}

bool RankCategoryWidget::onClick(engine::Touch* touch) {
    if (!tapped(touch)) return false;
    onItemClicked(info.type, info.name);
    return true;
}

// ---- The table

RankCategoryTableViewLayer::~RankCategoryTableViewLayer() = default;

bool RankCategoryTableViewLayer::init() {
    actualHeight = height;
    topBorder = getUIResourceMenuHeight() + getRankNew01Height();
    bottomBorder = kCategoryListBottom;
    cellWidth = width;
    cellHeight = 1;
    initTableView();
    return true;
}

// The table's callbacks read categories, so the new rows are in place before the reset; tab and
// yearly are kept for later taps.
void RankCategoryTableViewLayer::updateCategory(RankTab chosenTab, bool chosenYearly) {
    tab = chosenTab;
    yearly = chosenYearly;
    categories = game::rank::categoryRows(tab, yearly, false);
    resetTableView();
}

void RankCategoryTableViewLayer::onItemClicked(int32_t type, const std::string& nameKey) {
    game::rank::openBoard(tab, type, nameKey, yearly);
}

bool RankCategoryTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<RankCategoryWidget>(touch); }

engine::Size RankCategoryTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {width, RankCategoryWidget::getHeight()};
}

engine::Widget* RankCategoryTableViewLayer::createItem(int32_t) { return RankCategoryWidget::create(); }

// Rows are reused for other indexes, so content and handler are set at each fill. A tap reports
// what the row holds at that moment, not an index.
engine::TableViewCell* RankCategoryTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<RankCategoryWidget>(table, index, categories, &cell)) {
        row->updateCategory(categories[static_cast<size_t>(index)]);
        row->onItemClicked = [this](int32_t type, const std::string& nameKey) { onItemClicked(type, nameKey); };
    }
    return cell;
}

int32_t RankCategoryTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(categories.size());
}

// ---- A card

NewRankCategoryWidget::~NewRankCategoryWidget() = default;

bool NewRankCategoryWidget::init() { return initRow(kLayout, true); }

// Image_icon and the holder exclude each other. Both are hidden before the choice, so a card
// filled a second time keeps nothing of its former holder.
void NewRankCategoryWidget::updateCategory(const CategoryInfo& row) {
    info = row;
    fill({Fill::key("Label_1", info.name), Fill::text("Label_2", info.firstName), Fill::hidden("Image_icon")});
    hideHolder();
    const game::rank::Holder& holder = info.holder;
    const bool nobody = holder.kind == static_cast<int32_t>(RankTab::Alliance) ? holder.allianceId == kNobodyFirst
                                                                               : holder.uid == kNobodyFirst;
    if (nobody) {
        fill({Fill::shown("Image_icon")});
    } else {
        showHolder(holder, kCardPortraitOwner);
    }
}

bool NewRankCategoryWidget::onClick(engine::Touch* touch) {
    if (!tapped(touch)) return false;
    onItemClicked(info.type, info.name);
    return true;
}

// ---- The cards

NewRankTopCategoryScrollLayer::~NewRankTopCategoryScrollLayer() = default;

bool NewRankTopCategoryScrollLayer::init() {
    actualHeight = height;
    fitBetween(getUIResourceMenuHeight() + getRankNew01Height(), kCardListBottom);
    actualHeight = topBorder + bottomBorder;
    listHeight = rowsTop();
    return true;
}

void NewRankTopCategoryScrollLayer::updateCategory(RankTab chosenTab, bool chosenYearly) {
    yearly = chosenYearly;
    tab = chosenTab;
    categories = game::rank::categoryRows(tab, yearly, true);
    refreshUIView();
}

// An empty list empties the grid too, rather than leaving the cards of the tab before. The content counts the gaps
// between the rows as well as the cards, so that the last row can be scrolled into view.
void NewRankTopCategoryScrollLayer::refreshUIView() {
    container->removeAllChildren();
    // Starts again from the bare borders, since the height of the rows is added below and would
    // otherwise pile up with each refresh.
    actualHeight = topBorder + bottomBorder;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const size_t count = categories.size();
    for (size_t index = 0; index < count; ++index) {
        NewRankCategoryWidget* card = NewRankCategoryWidget::create();
        if (!card) continue;
        card->updateCategory(categories[index]);
        card->onItemClicked = [this](int32_t type, const std::string& nameKey) { onItemClicked(type, nameKey); };
        card->setAnchorPoint(engine::anchors::kBottomLeft);
        card->setVisible(true);
        card->setPosition(game::rank::cardPosition(index, count, visibleWidth, listHeight));
        card->setName("Card_" + std::to_string(index + 1));
        container->addChild(card);
    }
    if (count > 0) {
        const engine::Vec2 lowest = game::rank::cardPosition(count - 1, count, visibleWidth, listHeight);
        // The last card is in the lowest row, so the distance from the top of the area to its foot
        // covers all rows and the gaps above them: a listHeight of 700 and a y of -26 add 726.
        actualHeight += std::max(listHeight - lowest.y, 0.0f);
    }
    resize();
}

void NewRankTopCategoryScrollLayer::onItemClicked(int32_t type, const std::string& nameKey) {
    game::rank::openBoard(tab, type, nameKey, yearly);
}

bool NewRankTopCategoryScrollLayer::onClick(engine::Touch* touch) {
    for (NewRankCategoryWidget* card : getCards()) {
        if (card->onClick(touch)) return true;
    }
    return false;
}

std::vector<NewRankCategoryWidget*> NewRankTopCategoryScrollLayer::getCards() const {
    std::vector<NewRankCategoryWidget*> cards;
    for (engine::Node* node : container->getChildren()) {
        if (auto* card = dynamic_cast<NewRankCategoryWidget*>(node)) cards.push_back(card);
    }
    return cards;
}
