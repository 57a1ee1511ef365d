/*
 * Lets the player pick one of the held gems and hands its id to the action given to updateGems().
 * That call collects the gems into gemInfos, which the table shows in rows of kGemsPerRow; the
 * cells hold pointers into this vector and write the selection there, so it must not change
 * without a reload. A click travels from the window through the visible rows to a cell and back by
 * callback to onGemItemClicked(), which shows the effects and asks for a reload. The reload waits
 * until the row has finished handling the touch.
 */
#include "Classes/View/Building/NewIronSmith/SelectGemWindowWidget.h"

#include <algorithm>
#include <span>
#include <string>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kGemEffectHeader[] = "new/forge_new_22_1";
constexpr char kGemEffectRow[] = "new/forge_new_21_1";
constexpr engine::Size kGemRowSize{550, 110};
// The tag by which a reused table cell finds its row again.
constexpr int32_t kGemRowTag = 100;
constexpr int32_t kGemRowOrder = 500;
/// A description of more than one line takes this much more room.
constexpr float kGemSecondLine = 18;

}  // namespace

// The cell

bool GemItemWidget::init() {
    if (!engine::Widget::init()) return false;
    ::createWidget(content, kLayout);
    if (!content) return false;
    content->setPosition({0, 0});
    addChild(content);
    setAnchorPoint({0, 0});
    setContentSize(content->getContentSize());
    return true;
}

// Keeps the pointer, so the record must outlive its use by this cell. A null record, or a gem
// without data or configuration, leaves the cell on its former record.
void GemItemWidget::updateItem(Info* record) {
    if (!record || !content) return;
    const auto held = EquipmentDataManager::getInstance()->getGemData(record->gemId);
    const auto gem = GemConfig::getGemConfig(record->gemId);
    if (!held || !gem) return;
    info = record;
    ImageDownloaderNode::downloadImage(content, "Image_icon", gem->getIcon(), picture::kIconMaterial0000);
    fill(content, {Fill::text("Label_s", toThousandSeparatorString(held->getGemNums()))});
    setSelected(record->selected);
}

// The flag goes into the record and not just the picture, so it survives when the table reuses the
// cell.
void GemItemWidget::setSelected(bool flag) {
    if (!info) return;
    info->selected = flag;
    fill(content, {Fill::shown("Image_select", flag)});
}

// The window

bool SelectGemWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, content, kLayout, {0, 0});
    if (!content) return false;
    content->setTouchEnabled(true);
    // The inlay button starts dim and is lit by the first choice in onGemItemClicked().
    fill(content, {Fill::key("Button_left", "B100105"), Fill::key("Button_right", "B100034"),
                   Fill::bright("Button_left", false)});
    inlayButton = ui_get_child_widget(content, "Button_left");
    cancelButton = ui_get_child_widget(content, "Button_right");
    closeButton = ui_get_child_widget(content, "Button_close");
    engine::Widget* place = ui_get_child_widget(content, "Panel_10");
    if (!VERIFY(place)) return false;
    tableView = game::ui::topDownTable(this, place->getContentSize());
    if (!tableView) return false;
    tableView->setDelegate(this);
    tableView->setPosition({0, 0});
    place->addChild(tableView);
    effectScroll = ui_get_child_scrollview(content, "ScrollView_down");
    // Unlike the table's panel, this area may be missing: the window still opens, and
    // showGemEffect() then does nothing.
    if (VERIFY(effectScroll)) {
        effectScroll->setInertiaScrollEnabled(true);
        effectScroll->setBounceEnabled(true);
        effectScroll->setDirection(engine::ScrollView::Direction::Vertical);
        effectScroll->setClippingEnabled(true);
    }
    setAnchorPoint({0, 0});
    setContentSize(content->getContentSize());
    return true;
}

// Gems with a count of 0 or without configuration are left out. The flag is compared as a number:
// false picks the gems of slot 0, true those of slot 1.
void SelectGemWindowWidget::updateGems(std::function<void(int32_t)> inlay, bool slotKind) {
    inlayAction = std::move(inlay);
    fill(content, {Fill::key("Label_tab", "161004")});
    gemInfos.clear();
    for (const auto& [id, gem] : EquipmentDataManager::getInstance()->getGemDatas()) {
        const auto row = gem && gem->getGemNums() > 0 ? GemConfig::getGemConfig(gem->getGemId()) : nullptr;
        if (row && row->getSlot() == static_cast<int32_t>(slotKind)) gemInfos.push_back({gem->getGemId(), false});
    }
    const auto colorOf = [](const GemItemWidget::Info& info) {
        const auto row = GemConfig::getGemConfig(info.gemId);
        return row ? row->getColor() : 0;
    };
    // Highest color first; the sort is stable, so gems of equal color keep the order of the data.
    // Colors 2, 5, 2 become 5, 2, 2 with the two 2s in their old order.
    std::ranges::stable_sort(gemInfos,
                             [&](const auto& left, const auto& right) { return colorOf(left) > colorOf(right); });
    if (tableView) tableView->reloadData();
}

engine::Size SelectGemWindowWidget::cellSizeForTable(engine::TableView* /*table*/) { return kGemRowSize; }

int32_t SelectGemWindowWidget::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Rounds up, so a single gem beyond a full row gets a row of its own, and no gems give no
    // rows.
    return static_cast<int32_t>((gemInfos.size() + kGemsPerRow - 1) / kGemsPerRow);
}

// The last row may come out shorter, and a row past the end is empty. The pointers hold until
// gemInfos is refilled.
std::vector<GemItemWidget::Info*> SelectGemWindowWidget::getGemInfos(int32_t row) {
    std::vector<GemItemWidget::Info*> records;
    const size_t from = static_cast<size_t>(std::max(row, 0)) * kGemsPerRow;
    for (size_t index = from; index < std::min(from + kGemsPerRow, gemInfos.size()); ++index)
        records.push_back(&gemInfos[index]);
    return records;
}

engine::TableViewCell* SelectGemWindowWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = table->dequeueCell();
    GemRow* row = nullptr;
    if (cell) {
        row = dynamic_cast<GemRow*>(cell->getChildByTag(kGemRowTag));
    } else {
        cell = engine::TableViewCell::create();
        if (!cell) return nullptr;
        cell->setLocalZOrder(kGemRowOrder);
    }
    if (!row) {
        row = createGemsWidget();
        if (!row) return cell;
        row->setTag(kGemRowTag);
        cell->addChild(row, kGemRowOrder);
    }
    row->setAnchorPoint({0, 0});
    row->setPosition({0, 0});
    // From here the row receives clicks, until tableCellWillRecycle() takes it off the list.
    rowWidgets.push_back(row);
    updateGemsWidget(row, index);
    return cell;
}

void SelectGemWindowWidget::updateGemsWidget(GemRow* row, int32_t index) {
    if (!row) return;
    row->updateItems(getGemInfos(index));
    row->clickCallback = [this](GemItemWidget* cell) { onGemItemClicked(cell); };
}

// Without this, touches would still be offered to a row that the table has put away for reuse.
void SelectGemWindowWidget::tableCellWillRecycle(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    auto* row = cell ? dynamic_cast<GemRow*>(cell->getChildByTag(kGemRowTag)) : nullptr;
    std::erase(rowWidgets, row);
}

bool SelectGemWindowWidget::canBeClosed(const engine::Touch* touch) const {
    return (closeButton && ui_button_is_clicked(closeButton, touch)) ||
           (cancelButton && ui_button_is_clicked(cancelButton, touch));
}

bool SelectGemWindowWidget::onClick(engine::Touch* touch) {
    // A touch on the inlay button is used up even when nothing is chosen, so it never reaches the
    // gems.
    if (inlayButton && ui_is_clicked(inlayButton, touch)) {
        if (chosenGemId != kNothingChosen && ui_button_is_clicked(inlayButton, touch)) inlayAction(chosenGemId);
        return true;
    }
    // The loop runs on a copy because the reload below clears and refills rowWidgets.
    const std::vector<GemRow*> shown = rowWidgets;
    for (GemRow* row : shown) {
        if (!row->onClick(touch)) continue;
        if (reloadAfterClick && tableView) {
            reloadAfterClick = false;
            const engine::Vec2 offset = tableView->getContentOffset();
            // tableCellAtIndex() adds the rows again during the reload, so old entries left here
            // could be doubled. The offset is put back afterwards to keep the player's place in
            // the list.
            rowWidgets.clear();
            tableView->reloadData();
            tableView->setContentOffset(offset);
        }
        return true;
    }
    return false;
}

void SelectGemWindowWidget::onGemItemClicked(GemItemWidget* cell) {
    if (!cell || !cell->getInfo()) return;
    fill(content, {Fill::bright("Button_left", true)});
    // This clears the records but not the pictures of the other cells; the reload asked for below
    // redraws those, so the former choice loses its mark.
    for (GemItemWidget::Info& info : gemInfos) info.selected = false;
    cell->setSelected(true);
    const int32_t gemId = cell->getInfo()->gemId;
    showGemEffect(gemId);
    reloadAfterClick = true;
    chosenGemId = gemId;
}

void SelectGemWindowWidget::showGemEffect(int32_t gemId) {
    if (!effectScroll) return;
    // Emptied before the checks, so a gem without configuration or effects leaves the area blank
    // and not with the former gem's lines.
    effectScroll->removeAllChildren();
    const auto gem = GemConfig::getGemConfig(gemId);
    const std::vector<EquipmentEffectDesc> lines = getGemEffectDescs(gemId);
    if (!gem || lines.empty()) return;
    // The cursor is the top edge of the next part and moves down. With a height of 400 and a
    // header of 120, the header sits at 280 and rows of 40 at 240 and 200.
    float cursor = effectScroll->getContentSize().height;
    engine::Widget* header = nullptr;
    addWidget(effectScroll, header, kGemEffectHeader, {0, 0});
    if (!header) return;
    // Colors count from 0 but are shown from 1, so color 4 reads as 5.
    LanguageDownloaderNode::setText(
        header, "Label_tab",
        LanguageDownloaderTextInfo{
            "161005", gem->getName(), {toThousandSeparatorString(gem->getColor() + 1), gem->getName()}});
    LanguageDownloaderNode::setText(header, "Label_down", gem->getDescription(), "", true);
    header->setPositionY(cursor - header->getContentSize().height);
    cursor -= header->getContentSize().height;
    // A description on two lines pushes the effects down.
    if (engine::Text* text = ui_get_child_text(header, "Label_down")) {
        // The sample gives the height of one line. At 20, a text 20 high stays below the limit of
        // 30, while two lines at 40 pass it and lower the effects by 18.
        const std::string probe = "Ag";
        const float lineHeight = text->measure(std::span<const std::string>(&probe, 1)).front().height;
        if (text->getRenderedSize().height > lineHeight * 1.5F) cursor -= kGemSecondLine;
    }
    for (const EquipmentEffectDesc& line : lines) {
        engine::Widget* row = nullptr;
        addWidget(effectScroll, row, kGemEffectRow, {0, 0});
        if (!row) continue;
        row->setPositionY(cursor - row->getContentSize().height);
        cursor -= row->getContentSize().height;
        fill(row, {Fill::key("Label_left", line.name), Fill::key("Label_right", line.valueText)});
    }
}
