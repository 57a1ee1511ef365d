/*
 * Fills two views with effect lines: the summary of a core with its chosen pieces, and the
 * scrolling lines of one gem, core or piece. The summary adds up the bounds of its rows by effect
 * id, then sorts them and lays out recycled rows from the top down. The item lines are stacked
 * from a cursor that initScrollView sets, so that call must come before refreshView. For cores and
 * pieces both views take their order and text from the shared range helpers.
 */
#include "Classes/View/Building/NewIronSmith/CoreEffectWidget.h"

#include <map>
#include <utility>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectRanges.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

using game::ui::Fill;

/// The effect that makes core equipment last longer.
constexpr int32_t kCoreDurationBonus = 2090;

/// Adds a row's bounds to the totals by effect id; a first one sets them.
void addEffectBounds(std::map<int32_t, std::pair<float, float>>& totals, const EffectRanges& row) {
    // Bounds add up end by end: 2 to 5 from the core and 3 to 4 from a piece make 5 to 9.
    for (const game::forge::EffectRange& range : game::forge::effectRangesOf(row)) {
        auto [entry, added] = totals.try_emplace(range.effectId, range.minimum, range.maximum);
        if (added) continue;
        entry->second.first += range.minimum;
        entry->second.second += range.maximum;
    }
}

}  // namespace

// The summary

bool CoreEffectWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout, {0, 0});
    if (!ui_) return false;
    ui_->setEnabled(true);
    ui_->setTouchEnabled(true);
    if (auto* view = child<engine::ScrollView>("ScrollView_1"); VERIFY(view)) {
        view->setInertiaScrollEnabled(true);
        view->setBounceEnabled(true);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setClippingEnabled(true);
        view->setInnerContainerSize(view->getContentSize());
        scrollView = view;
    }
    setAnchorPoint({0, 0});
    setContentSize(ui_->getContentSize());
    return true;
}

void CoreEffectWidget::onExit() {
    // The rows go back before the base class handles the exit, and effectItems is emptied with
    // them so that no pointer to a recycled row stays behind.
    recycleEffectItems();
    UIWidget::onExit();
}

void CoreEffectWidget::recycleEffectItems() {
    for (engine::Widget*& row : effectItems) recycleWidget(&row);
    effectItems.clear();
}

bool CoreEffectWidget::isCloseClicked(engine::Touch* touch) const { return clicked("Button_close", touch); }

void CoreEffectWidget::updateEffects(int32_t coreId, const std::vector<int32_t>& pieceIds) {
    if (coreId < 0) return;
    const auto core = CoreConfig::getCoreConfig(coreId);
    const auto equipment = EquipmentConfig::getEquipmentConfig(core ? core->getIdEqu() : 0);
    // The checks come before the recycling, so an unknown core or equipment leaves the last
    // summary standing.
    if (!core || !equipment) return;
    recycleEffectItems();
    // A list that does not reach the core's quality gives no time rather than another quality's.
    const std::vector<int32_t> durations = equipment->getDuration();
    const int32_t quality = core->getColor();
    const int64_t duration =
        quality >= 0 && static_cast<size_t>(quality) < durations.size() ? durations[static_cast<size_t>(quality)] : 0;
    // The bonus applies to the duration of the core's own quality; Label_2 shows the time without
    // it and Label_1 the time with it.
    const auto lasting =
        static_cast<int64_t>(getConfigPositivePercentEffect(static_cast<double>(duration), {kCoreDurationBonus}));
    fill({Fill::text("Label_2", tr("144002", getTimeDiffDeviationString(duration))),
          Fill::text("Label_1", tr("144003", getTimeDiffDeviationString(lasting))), Fill::key("Label_3", "144012")});

    std::map<int32_t, std::pair<float, float>> totals;
    addEffectBounds(totals, *core);
    for (const int32_t pieceId : pieceIds) {
        if (const auto piece = PieceConfig::getPieceConfig(pieceId)) addEffectBounds(totals, *piece);
    }
    if (!scrollView) return;
    const float viewHeight = scrollView->getContentSize().height;
    const auto count = static_cast<int32_t>(totals.size());
    // Up to six effects start at the view's height. Eight start 32 * 2 = 64 higher, which puts the
    // first row at the view's height + 32 and each further one 32 lower.
    const float start =
        count < kRowsInView + 1 ? viewHeight : viewHeight + kRowStep * static_cast<float>(count - kRowsInView);
    int32_t placed = 0;
    for (const game::forge::EffectRange& range : game::forge::sortedEffectRanges(totals)) {
        engine::Widget* row = nullptr;
        addCacheWidget(scrollView, row, kRowLayout, {0, start - kRowStep * static_cast<float>(placed + 1)});
        if (!row) continue;
        effectItems.push_back(row);
        ++placed;
        // The description is used without a check because sortedEffectRanges has dropped the
        // effects that lack one.
        game::ui::fill(row, {Fill::key("Label_left", EffectDesc::getEffectDesc(range.effectId)->getName()),
                             Fill::text("Label_right", game::forge::effectRangeText(range))});
    }
    scrollView->setInnerContainerSize({scrollView->getContentSize().width, kRowStep * static_cast<float>(placed)});
}

// The item window's effect lines

bool PopupCorePieceInfoLayer::init() { return engine::Layer::init(); }

void PopupCorePieceInfoLayer::update(float /*seconds*/) {}
void PopupCorePieceInfoLayer::updatePerSecond(float /*seconds*/) {}
void PopupCorePieceInfoLayer::copyItem() {}

bool PopupCorePieceInfoLayer::onClick(engine::Touch* /*touch*/) { return true; }

void PopupCorePieceInfoLayer::initScrollView(int32_t top, int32_t bottom) {
    topBorder = static_cast<float>(top);
    bottomBorder = static_cast<float>(bottom);
    width = getContentSize().width;
    height = kVisibleHeight;
    // With borders of 40 and 20 the area is 240 - 60 = 180 high and starts at 20, while
    // actualHeight begins at 60 and grows by each row.
    const engine::Size area{width, kVisibleHeight - topBorder - bottomBorder};
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
    cursorY = kVisibleHeight;
    actualHeight = topBorder + bottomBorder;
}

void PopupCorePieceInfoLayer::recycleCopiedItems() {
    // This leaves cursorY and actualHeight as they are: without a new initScrollView the next rows
    // would go on below the removed ones and add to their height.
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
}

engine::Widget* PopupCorePieceInfoLayer::addRow(const std::string& nameKey, const std::string& value) {
    engine::Widget* row = nullptr;
    addWidget(container, row, kRowLayout, {0, 0});
    if (!row) return nullptr;
    const float rowHeight = row->getContentSize().height;
    // The row hangs below the cursor: at 240 a row 30 high is placed at 210, and the next one
    // starts there.
    row->setPosition({0, cursorY - rowHeight});
    cursorY -= rowHeight;
    actualHeight += rowHeight;
    // Read before the row is added, so the first row counts as even and gets the background.
    const bool even = rows.size() % 2 == 0;
    rows.push_back(row);
    game::ui::fill(row,
                   {Fill::key("Label_left", nameKey), Fill::text("Label_right", value), Fill::shown("Image_bg", even)});
    return row;
}

void PopupCorePieceInfoLayer::refreshView(int32_t id, int32_t kind) {
    recycleCopiedItems();
    if (kind == kGem) {
        const std::vector<EquipmentEffectDesc> lines = getGemEffectDescs(id);
        if (lines.empty()) return;
        // A gem's value text is passed through tr and its lines keep their given order, while core
        // and piece ranges are sorted and arrive as finished text.
        for (const EquipmentEffectDesc& line : lines) addRow(line.name, tr(line.valueText));
    } else {
        std::vector<game::forge::EffectRange> ranges;
        if (kind == kPiece) {
            if (const auto piece = PieceConfig::getPieceConfig(id)) ranges = game::forge::effectRangesOf(*piece);
        } else if (kind == kCore) {
            if (const auto core = CoreConfig::getCoreConfig(id)) ranges = game::forge::effectRangesOf(*core);
        }
        for (const game::forge::EffectRange& range : game::forge::sortedEffectRanges(std::move(ranges)))
            addRow(EffectDesc::getEffectDesc(range.effectId)->getName(), game::forge::effectRangeText(range));
    }
    // actualHeight is complete only after the last row, so resize comes last.
    resize();
}
