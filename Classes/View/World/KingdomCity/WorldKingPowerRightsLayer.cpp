/*
 * Shows a page with three fixed texts about the king's rights, in rows as high as their
 * paragraphs. The list measures each paragraph on a spare copy of the row layout before it
 * reloads, because the table takes its cell sizes from the stored heights. When a cell is filled,
 * the row sets its own height from the same label settings and the same padding. Measuring and
 * drawing must therefore change together, or rows overlap or leave gaps.
 */
#include "Classes/View/World/KingdomCity/WorldKingPowerRightsLayer.h"

#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kRightsListPriority = 400;
/// Under the paragraph in a row's background.
constexpr float kRightsBackgroundPadding = 80;
constexpr float kRightsMargin = 16;
constexpr float kRightsTextLeft = 25;
constexpr float kRightsTopGap = 10;
// This and the paragraph's distance are counted down from the top of the background, not of the
// row.
constexpr float kRightsHeadingTop = 12;
constexpr float kRightsParagraphTop = 56;

/// The paragraph label of a row: as wide as the row's text area, as high as its text.
engine::Text* rightsParagraph(engine::Widget* row, const std::string& text) {
    engine::Text* label = ui_get_child_text(row, "Label_25");
    if (!label) return nullptr;
    label->setAnchorPoint(engine::anchors::kTopLeft);
    // The width is fixed and the height left open, so the label's height after the text is set
    // tells how much room the wrapped paragraph needs.
    label->setTextAreaSize({WorldKingPowerRightsWidget::kTextWidth, 0});
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, text);
    return label;
}

/// The number of title holders that the king names, of the data row "world_king".
std::string titleHolders() {
    const auto row = ConfigManager::getInstance()->getDataConfig("world_king");
    // If the data row is missing the text is built with 0.
    return num_to_english_text(row ? row->getValue(4) : 0);
}

}  // namespace

bool WorldKingPowerRightsWidget::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(ui_->getContentSize());
    return true;
}

// If the paragraph, background or heading is missing, the row keeps its size and only the
// heading's text may have changed.
void WorldKingPowerRightsWidget::updateInfo(KingPowerRightsInfo info) {
    fill({Fill::key("Label_top", info.title)});
    engine::Text* label = rightsParagraph(ui_, info.text);
    engine::Widget* background = child("Image_bg");
    engine::Widget* heading = child("Label_top");
    if (!label || !background || !heading) return;
    // The row is as high as its paragraph: everything hangs from its top.
    const float textHeight = label->getContentSize().height;
    // A paragraph 120 high gives a row of 220. The background is 200 high and hangs from 210, so
    // 10 stay free above and below it. The heading starts at 198 and the paragraph at 154, which
    // ends at 34, inside the background.
    const float rowHeight = textHeight + WorldKingPowerRightsTableViewLayer::kRowPadding;
    setContentSize({getContentSize().width, rowHeight});
    ui_->setContentSize({ui_->getContentSize().width, rowHeight});
    background->setAnchorPoint(engine::anchors::kTopLeft);
    background->setContentSize({background->getContentSize().width, textHeight + kRightsBackgroundPadding});
    background->setPosition({kRightsMargin, rowHeight - kRightsTopGap});
    heading->setAnchorPoint(engine::anchors::kTopLeft);
    heading->setPosition({kRightsTextLeft, rowHeight - kRightsTopGap - kRightsHeadingTop});
    label->setPosition({kRightsTextLeft, rowHeight - kRightsTopGap - kRightsParagraphTop});
}

bool WorldKingPowerRightsTableViewLayer::init() {
    fitVisibleScreen(kRowPadding, getUIResourceMenuHeight(), kBottomBorder);
    return true;
}

// The rows are the same for every index, which is only stored.
void WorldKingPowerRightsTableViewLayer::updateTitles(int32_t index) {
    index_ = index;
    // The second text is translated here because it needs a number filled in; the others stay
    // keys.
    rows_ = {{"302807", "302808"}, {"302809", tr("302810", titleHolders())}, {"302811", "302812"}};
    rowHeights_.clear();
    // A copy of the row that no screen shows, to measure the paragraphs with.
    engine::Widget* measure = nullptr;
    createWidget(measure, WorldKingPowerRightsWidget::kLayout);
    // No parent holds the copy, so this reference keeps it alive while the paragraphs are measured
    // and lets go of it on return.
    const engine::Ref<engine::Widget> kept(measure);
    // Starts at 1 so that the content has some height in any case. Paragraphs of 60, 120 and 90
    // give rows of 160, 220 and 190, and a content height of 571.
    float contentHeight = 1;
    for (const KingPowerRightsInfo& row : rows_) {
        // Without the layout or its label a row counts as padding alone, 100 high.
        const engine::Text* label = measure ? rightsParagraph(measure, row.text) : nullptr;
        rowHeights_.push_back((label ? label->getContentSize().height : 0) + kRowPadding);
        contentHeight += rowHeights_.back();
    }
    reloadRows(contentHeight);
}

int32_t WorldKingPowerRightsTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows_.size());
}

engine::Size WorldKingPowerRightsTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the measured rows gets no height instead of reading past the vector.
    if (index < 0 || static_cast<size_t>(index) >= rowHeights_.size()) return {width, 0};
    return {width, rowHeights_[static_cast<size_t>(index)]};
}

engine::Widget* WorldKingPowerRightsTableViewLayer::createItem(int32_t) { return WorldKingPowerRightsWidget::create(); }

engine::TableViewCell* WorldKingPowerRightsTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<WorldKingPowerRightsWidget*>(content);
    // The cell is prepared before this check, so a bad index still returns it, only without new
    // content.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rows_.size())) return cell;
    if (row) row->updateInfo(rows_[static_cast<size_t>(index)]);
    return cell;
}

bool WorldKingPowerRightsLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background_, visible);
    list_ = WorldKingPowerRightsTableViewLayer::create();
    if (!list_) return false;
    list_->setLocalZOrder(kRightsListPriority);
    list_->setTouchChainPriority(kRightsListPriority);
    addChild(list_);
    addTouchChainNode(list_);
    return true;
}

void WorldKingPowerRightsLayer::updateInfo(const std::string& title) {
    addUIMenu(title);
    doUpdateInfo();
}

void WorldKingPowerRightsLayer::doUpdateInfo() {
    if (list_) list_->updateTitles(0);
}

// Nothing on the page reacts to a touch; it answers true only while the page is busy.
bool WorldKingPowerRightsLayer::onClick(engine::Touch*) { return isBusy(this); }
