/*
 * Builds a scrolling list of wrapped texts and the window that holds it. The list is laid out from
 * the top down in one pass: a block is hung at `nextTop`, which then moves down by fixed gaps and
 * by the growth of the text, while `actualHeight` rises by the same amounts. The order of the
 * calls in init() is therefore the order on the screen. The window puts the list into its root
 * layout and reports a tap on the close button to its caller.
 */
#include "Classes/View/Account/OperateInstructionsWindow.h"

#include <algorithm>

#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr const char* kPointKeys[] = {"202682", "202683", "202684", "202685", "202686", "202687", "202688"};
/// The room above the first paragraph, below a paragraph, above the closing one, and around a point.
constexpr float kFirstGap = 20;
constexpr float kParagraphRoom = 30;
constexpr float kFooterGap = 20;
constexpr float kPointRoom = 60;
constexpr float kPointGap = 10;

}  // namespace

// The list

bool OperateInstructionsScrollLayer::init() {
    width = kWidth;
    height = kViewHeight;
    fitBetween(kTopMargin, kBottomMargin);
    // Starts at 60 + 30 + 20 = 110. If no text outgrows its layout, the two paragraphs add 2 * 30,
    // the seven points 7 * 70 and the footer gap 20, which makes 680; growth comes on top.
    actualHeight = kTopMargin + kBottomMargin + kFirstGap;
    nextTop = rowsTop() - kFirstGap;

    header = addBlock(kParagraphLayout);
    nextTop -= kParagraphRoom;
    actualHeight += kParagraphRoom;
    setMultilineText(header, "Label_2", "202681");

    int32_t number = 0;
    for (const char* key : kPointKeys) addItem(++number, key);

    nextTop -= kFooterGap;
    actualHeight += kFooterGap;
    footer = addBlock(kParagraphLayout);
    nextTop -= kParagraphRoom;
    actualHeight += kParagraphRoom;
    setMultilineText(footer, "Label_2", "202689");

    actualHeight = std::max(actualHeight, rowsTop());
    resize();
    return true;
}

// Leaves `nextTop` alone: the caller takes the block's room off afterwards.
engine::Widget* OperateInstructionsScrollLayer::addBlock(const char* layout) {
    engine::Widget* block = nullptr;
    addPoolWidget(container, &poolWidgets_, block, layout);
    if (!block) return nullptr;
    block->setAnchorPoint(engine::anchors::kTopLeft);
    block->setPosition({0, nextTop});
    return block;
}

float OperateInstructionsScrollLayer::setMultilineText(engine::Widget* widget, const std::string& name,
                                                       const std::string& key) {
    engine::Text* text = ui_get_child_text(widget, name);
    if (!text) return 0;
    // The height must be read before the wrapping changes it. A text of 24 that becomes 72 moves
    // the next block down by 48, whereas one that shrinks counts as 0 and keeps its layout's room.
    const float before = text->getContentSize().height;
    game::ui::setMultiLineText(text, text->getContentSize(), key);
    const float growth = std::max(0.0f, text->getContentSize().height - before);
    nextTop -= growth;
    actualHeight += growth;
    return growth;
}

void OperateInstructionsScrollLayer::addItem(int32_t number, const std::string& key) {
    engine::Widget* point = addBlock(kPointLayout);
    // A point without a widget takes up no room, though its number is used up.
    if (!point) return;
    // The fitting moves what follows down by the growth already: it is counted once.
    const float growth = setMultilineText(point, "Label_number_0", key);
    point->setContentSize({point->getContentSize().width, point->getContentSize().height + growth});
    game::ui::fill(point, {Fill::text("Label_number", std::to_string(number))});
    nextTop -= kPointRoom + kPointGap;
    actualHeight += kPointRoom + kPointGap;
}

// The window

bool OperateInstructionsWindow::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, root, kLayout);
    if (!root) return false;
    root->setEnabled(true);
    root->setTouchEnabled(true);
    setContentSize(root->getContentSize());
    game::ui::fill(root, {Fill::key("Label_table", "202680")});
    list = OperateInstructionsScrollLayer::create();
    // A list that cannot be created does not fail the window, which then opens without it.
    if (list) {
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        list->setContentSize({OperateInstructionsScrollLayer::kWidth, OperateInstructionsScrollLayer::kViewHeight});
        root->addChild(list);
    }
    return true;
}

bool OperateInstructionsWindow::canBeClosed(engine::Touch* touch) const {
    return ui_child_button_is_clicked(root, "Button_close", touch);
}
