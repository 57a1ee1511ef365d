#pragma once

#include <cstdint>
#include <deque>

#include "Classes/View/Widget/UIWidget.h"

/// One entry of a ticker strip: a node that keeps its own place and size, and the width that it takes in the line.
class MarqueeWidgetCell : public UIWidget {
public:
    static MarqueeWidgetCell* create(engine::Node* node, int32_t cellW);
    bool init(engine::Node* node, int32_t cellW);

    virtual int32_t getCellW() const { return cellW; }

private:
    engine::Node* content_ = nullptr;
    int32_t cellW = 0;
};

/// A horizontal ticker strip. Its cells stand left to right, `gap` apart. When they overflow its width, or when it is
/// told to move anyway, they slide left by `speed` points a frame, and the cell that has left on the left goes to the
/// back of the line, never starting left of the strip's right edge. It neither clips nor sizes itself.
class MarqueeWidget : public UIWidget {
public:
    static MarqueeWidget* create(int32_t width, int32_t height, int32_t gap, int32_t speed, bool forceMove);
    bool init(int32_t width, int32_t height, int32_t gap, int32_t speed, bool forceMove);

    /// Appends a cell behind the last. There is no taking one out: a new line is a new strip.
    void addCell(engine::Node* node, int32_t cellW);

    // Setters change the value alone: the cells are not laid out again, nor is the overflow tested again.
    virtual int32_t getWidth() const { return width; }
    virtual void setWidth(int32_t value) { width = value; }
    virtual int32_t getHeight() const { return height; }
    virtual void setHeight(int32_t value) { height = value; }
    virtual int32_t getGap() const { return gap; }
    virtual void setGap(int32_t value) { gap = value; }
    virtual int32_t getSpeed() const { return speed; }
    virtual void setSpeed(int32_t value) { speed = value; }
    virtual bool getForceMove() const { return forceMove; }
    virtual void setForceMove(bool value) { forceMove = value; }

    /// Whether a cell was ever added beyond the width.
    bool isOverflowing() const { return overflowing_; }
    /// The cells in line order; the front leaves first.
    const std::deque<MarqueeWidgetCell*>& getCells() const { return cells_; }

    void update(float seconds) override;
    void onEnter() override;

private:
    /// Each is also a child of the strip, which keeps it.
    std::deque<MarqueeWidgetCell*> cells_;
    int32_t width = 0;
    /// Kept for the owner; nothing lays out by it.
    int32_t height = 0;
    int32_t gap = 0;
    /// Points a frame.
    int32_t speed = 0;
    bool forceMove = false;
    bool overflowing_ = false;
};
