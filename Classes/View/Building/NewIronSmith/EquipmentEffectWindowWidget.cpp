/*
 * Builds a window that lists an equipment's effects in a vertical scroll view, either alone or
 * compared with a second set of groups. Both `showEffects` forms start a cursor at the top edge of
 * the view, and the helpers add one block after another and move the cursor down by the height of
 * each. `fitContent` runs last, because only then is the total height known, and shifts the blocks
 * if they reach below the view. The scroll view and the list of blocks are shared by all these
 * steps and are given up in `onExit`.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWindowWidget.h"

#include <algorithm>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr float kEffectWindowMargin = 60;
constexpr float kEffectWindowScrollY = 10;

}  // namespace

bool EquipmentEffectWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, content, kLayout, {0, 0});
    if (!content) return false;
    // The margin is taken off twice, here from the screen and below from the room for the title
    // and the scroll view. On a screen 1000 high with a title of 50, the content is 940 high and
    // the scroll view 830.
    content->setContentSize({content->getContentSize().width, game::ui::visibleSize().height - kEffectWindowMargin});
    content->setTouchEnabled(true);
    const engine::Size window = content->getContentSize();
    addWidget(content, titleBar, kTitleLayout, {0, 0});
    const float titleHeight = titleBar ? titleBar->getContentSize().height : 0;
    if (titleBar) {
        fill(titleBar, {Fill::key("Label_name", "160900")});
        titleBar->setPosition({0, window.height - titleHeight - kEffectWindowMargin});
    }
    scrollView = engine::ScrollView::create();
    if (!scrollView) return false;
    scrollView->setAnchorPoint({0, 0});
    scrollView->setInertiaScrollEnabled(true);
    scrollView->setBounceEnabled(true);
    scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView->setClippingEnabled(true);
    scrollView->setContentSize({window.width, window.height - titleHeight - kEffectWindowMargin});
    scrollView->setPosition({0, kEffectWindowScrollY});
    content->addChild(scrollView);
    setAnchorPoint({0, 0});
    setContentSize(window);
    return true;
}

// The blocks are children of the scroll view, so the pointers to them are dropped together with
// it. With `scrollView` null, a later `showEffects` returns at once.
void EquipmentEffectWindowWidget::onExit() {
    if (scrollView && content) scrollView->removeFromParent();
    scrollView = nullptr;
    blocks.clear();
    UIWidget::onExit();
}

bool EquipmentEffectWindowWidget::canBeClosed(const engine::Touch* touch) const {
    return clicked("Button_close", touch);
}

// Goes from the owned equipment to its configuration row to get the name; if either is absent the
// name is empty.
std::string EquipmentEffectWindowWidget::getName(int32_t equipmentDataId) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentDataId);
    const auto config = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    return config ? config->getName() : "";
}

// Gives no group when the equipment is unknown or has no formula, so the callers add no block for
// it.
std::optional<EquipmentEffectWidget::EquipmentEffect> EquipmentEffectWindowWidget::formulaGroup(
    int32_t equipmentDataId) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentDataId);
    if (!equipment || equipment->getMagicFormulaId() <= 0) return std::nullopt;
    const EffectValues values = getMagicFormulaEffects(equipment->getMagicFormulaId());
    EquipmentEffectWidget::EquipmentEffect group{.name = "145109"};
    for (const auto& [id, value] : values) {
        const auto desc = EffectDesc::getEffectDesc(id);
        if (!desc) continue;
        // Descriptions that lead to the same effect are merged into one row: values of 5 and 3
        // become a single 8. The name comes from the first one met.
        const auto same = std::ranges::find(group.effects, desc->getEffect(), &EquipmentEffectWidget::Effect::id);
        if (same != group.effects.end()) {
            same->value += static_cast<float>(value);
        } else {
            group.effects.push_back(
                {desc->getEffect(), desc->getName(), static_cast<float>(value), game::ui::kGoodText});
        }
    }
    return group;
}

// Lowers the cursor first and places the widget there: from 800, a widget 50 high is put at 750,
// where the next one continues. A null widget leaves the cursor alone.
void EquipmentEffectWindowWidget::arrangeWidget(engine::Widget* widget, float* cursor) {
    if (!widget) return;
    *cursor -= widget->getContentSize().height;
    widget->setPosition({0, *cursor});
}

void EquipmentEffectWindowWidget::addTop(float* cursor) {
    engine::Widget* top = nullptr;
    addWidget(scrollView, top, kTitleLayout, {0, 0});
    if (!top) return;
    fill(top, {Fill::key("Label_name", "160904")});
    arrangeWidget(top, cursor);
    blocks.push_back(top);
}

// Closes the window with a heading and the equipment's description. Nothing is added for an id of
// 0 or without a configuration row, and if one of the two widgets cannot be made the other still
// takes its place.
void EquipmentEffectWindowWidget::addBottom(int32_t equipmentDataId, float* cursor) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentDataId);
    const auto config = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    if (equipmentDataId == 0 || !config) return;
    engine::Widget* heading = nullptr;
    addWidget(scrollView, heading, kFooterLayout, {0, 0});
    if (heading) {
        fill(heading, {Fill::key("Label_name", "160901")});
        arrangeWidget(heading, cursor);
        blocks.push_back(heading);
    }
    engine::Widget* text = nullptr;
    addWidget(scrollView, text, kTitleLayout, {0, 0});
    if (text) {
        LanguageDownloaderNode::setText(text, "Label_name", config->getDescription(), "", true);
        arrangeWidget(text, cursor);
        blocks.push_back(text);
    }
}

void EquipmentEffectWindowWidget::addBlock(const EquipmentEffectWidget::EquipmentEffect& group,
                                           const EquipmentEffectWidget::EquipmentEffect* other, float* cursor) {
    EquipmentEffectWidget* block = EquipmentEffectWidget::create();
    if (!block) return;
    // The first argument of the two-column form decides the title and the rows, so these come from
    // `other`; `group` supplies the left column.
    if (other) {
        block->showEffects(*other, group);
    } else {
        block->showEffects(group);
    }
    scrollView->addChild(block);
    // Must come after `showEffects`, since the block gets its size only when its rows are
    // arranged, and the cursor moves by that size.
    arrangeWidget(block, cursor);
    blocks.push_back(block);
}

// From the top down: the heading, the formula's effects if there are any, the given groups in
// their order, and the description. Blocks are added to those already present, so it expects a
// window not filled before.
void EquipmentEffectWindowWidget::showEffects(int32_t equipmentDataId, const Groups& groups) {
    if (!scrollView) return;
    LanguageDownloaderNode::setText(content, "Label_text", getName(equipmentDataId));
    float cursor = scrollView->getContentSize().height;
    addTop(&cursor);
    if (const auto formula = formulaGroup(equipmentDataId)) addBlock(*formula, nullptr, &cursor);
    for (const auto& group : groups) addBlock(group, nullptr, &cursor);
    addBottom(equipmentDataId, &cursor);
    fitContent(cursor);
}

// The blocks were placed as if the view had no lower limit, so the last may lie below 0. For a
// view of 800 and a cursor at -200, 1000 is used: the inner container grows to 1000, every block
// moves up by 200, so one at -200 lands on 0, and the container is set to -200 to show the top
// first. Content that fits is left as placed.
void EquipmentEffectWindowWidget::fitContent(float cursor) {
    const engine::Size view = scrollView->getContentSize();
    const float used = view.height - cursor;
    if (used <= view.height) return;
    scrollView->setInnerContainerSize({view.width, used});
    for (engine::Widget* block : blocks) block->setPositionY(block->getPositionY() + used - view.height);
    scrollView->setInnerContainerPosition({0, view.height - used});
}

void EquipmentEffectWindowWidget::showEffects(int32_t equipmentDataId, const Groups& compareGroups,
                                              const Groups& groups) {
    if (!scrollView) return;
    LanguageDownloaderNode::setText(content, "Label_text", getName(equipmentDataId));
    float cursor = scrollView->getContentSize().height;
    // Groups are paired by their title key, and the formula's group is paired the same way. The
    // pointer leads into `compareGroups` or to the static empty group, and both outlive the
    // blocks' filling.
    const auto matchOf = [&](const EquipmentEffectWidget::EquipmentEffect& group) {
        const auto found = std::ranges::find(compareGroups, group.name, &EquipmentEffectWidget::EquipmentEffect::name);
        return found != compareGroups.end() ? &*found : &EquipmentEffectWidget::EMPTY_EQUIPMENT_EFFECT;
    };
    // This form adds neither the top heading nor the closing description, only the compared
    // blocks.
    if (const auto formula = formulaGroup(equipmentDataId)) addBlock(*formula, matchOf(*formula), &cursor);
    for (const auto& group : groups) addBlock(group, matchOf(group), &cursor);
    fitContent(cursor);
}
