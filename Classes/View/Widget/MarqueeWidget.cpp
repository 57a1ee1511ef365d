/*
 * Places cells end to end as they are added, then shifts the whole line on each update once
 * entering has scheduled them. The deque's order is the line's order from left to right: adding
 * measures from the back, and recycling takes from the front.
 */
#include "Classes/View/Widget/MarqueeWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <algorithm>
#include <new>

MarqueeWidgetCell* MarqueeWidgetCell::create(engine::Node* node, int32_t cellW) {
    return createNoThrow<MarqueeWidgetCell>(node, cellW);
}

bool MarqueeWidgetCell::init(engine::Node* node, int32_t width) {
    cellW = width;
    content_ = node;
    // Without a node the cell still takes up its width in the line.
    if (content_) addChild(content_);
    return true;
}

MarqueeWidget* MarqueeWidget::create(int32_t width, int32_t height, int32_t gap, int32_t speed, bool forceMove) {
    return createNoThrow<MarqueeWidget>(width, height, gap, speed, forceMove);
}

bool MarqueeWidget::init(int32_t widthValue, int32_t heightValue, int32_t gapValue, int32_t speedValue,
                         bool forceMoveValue) {
    width = widthValue;
    height = heightValue;
    gap = gapValue;
    speed = speedValue;
    forceMove = forceMoveValue;
    return true;
}

void MarqueeWidget::addCell(engine::Node* node, int32_t cellW) {
    MarqueeWidgetCell* cell = MarqueeWidgetCell::create(node, cellW);
    if (!cell) return;
    float x = 0;
    if (!cells_.empty()) {
        const MarqueeWidgetCell* last = cells_.back();
        // Measured from where the last cell is now, so a cell can join a moving strip. After a
        // cell at 0 that is 100 wide, with a gap of 20, the next starts at 120.
        x = last->getPosition().x + static_cast<float>(last->getCellW()) + static_cast<float>(gap);
    }
    cells_.push_back(cell);
    cell->setPosition({x, 0});
    // An exact fit does not count, and nothing here clears the flag again.
    if (x + static_cast<float>(cellW) > static_cast<float>(width)) overflowing_ = true;
    addChild(cell);
}

void MarqueeWidget::update(float /*seconds*/) {
    if ((!overflowing_ && !forceMove) || cells_.empty()) return;
    for (MarqueeWidgetCell* cell : cells_) {
        cell->setPosition({cell->getPosition().x - static_cast<float>(speed), 0});
    }
    MarqueeWidgetCell* first = cells_.front();
    const float firstX = first->getPosition().x;
    // With a width of 100 and a gap of 20 the cell stays at -120 and is moved only beyond that; at
    // most one cell moves per update.
    if (!(firstX < -static_cast<float>(first->getCellW() + gap))) return;
    const MarqueeWidgetCell* last = cells_.back();
    const auto target = static_cast<int32_t>(last->getPosition().x + static_cast<float>(last->getCellW() + gap));
    // A lone cell is both first and last, so its target would lie just left of 0; the maximum
    // sends it to the right edge instead.
    first->setPosition({static_cast<float>(std::max(target, width)), 0});
    cells_.pop_front();
    cells_.push_back(first);
}

void MarqueeWidget::onEnter() {
    UIWidget::onEnter();
    scheduleUpdate();
}
