#pragma once

#include <cstdint>

#include "Engine/Widgets/PanZoomView.h"

/// The view in which the world map is dragged, flung and pinched. Every offset that it takes is first made valid, so
/// that no corner of the screen shows a point beyond the boards (the whole plane of all kingdoms, or on a battle server
/// only its kingdom with a thin margin); a fling fades along its own curve and stops at the boards; a drag beyond the
/// container limits moves the map at a tenth of the finger's speed. The offset is kept small, so that the map moves as
/// smoothly in the plane's far corner as at its origin.
class MapScrollView : public engine::PanZoomView {
public:
    /// The share of a finger's move that a drag beyond the container limits keeps.
    static constexpr float kOvershootDragShare = 0.1f;

    MapScrollView();
    static MapScrollView* create();

    engine::Vec2 maxContainerOffset() const;
    engine::Vec2 minContainerOffset() const;
    /// Clamps each coordinate between the smaller and the larger of that coordinate of the two limits.
    void checkAndCorrectTargetPoint(engine::Vec2& point) const;
    /// The map point that the screen point shows with the container at the offset.
    engine::Vec2 getRealPos(engine::Vec2 offset, engine::Vec2 screenPoint) const;
    /// Its plane point, fractional.
    engine::Vec2 getAllServerTile(engine::Vec2 offset, engine::Vec2 screenPoint) const;
    /// The offset is not used: the boards follow the current world server.
    void reCalcBoards(engine::Vec2 offset);

    virtual engine::Vec2 validOffset(engine::Vec2 offset);
    /// The offset that shows at the screen centre the plane point that `offset` shows there, moved by `delta`.
    virtual engine::Vec2 doSetValidOffset(engine::Vec2 offset, engine::Vec2 delta);

    engine::Vec2 meetBoards(engine::Vec2 offset) override { return validOffset(offset); }
    void setContentOffset(engine::Vec2 offset, bool animated = false) override;
    /// Exact while the offset that it leads to is valid; else the valid offset nearest to that.
    void moveContentOffset(engine::Vec2 move) override;
    void setContentOffsetInDuration(engine::Vec2 offset, float duration) override;
    void setContentOffsetAndZoomScaleInDuration(engine::Vec2 offset, float zoomScale, float duration,
                                                Completion callback = {}) override;
    void scheduleDeaccelerateScrolling() override;
    void unscheduleDeaccelerateScrolling() override;
    bool isDeaccelerateScrollingScheduled() const override;
    float getScrollDeaccelerateRate() const override { return 0.6f; }
    float getScrollDeaccelerateDistance() const override { return 0.1f; }

    /// One frame of a fling.
    void deaccelerateScrolling(float deltaTime);

    float getBoardMinX() const { return boardMinX; }
    float getBoardMaxX() const { return boardMaxX; }
    float getBoardMinY() const { return boardMinY; }
    float getBoardMaxY() const { return boardMaxY; }
    int32_t getDecelerationFrames() const { return decelerationFrames; }
    engine::Vec2 getScrollDistance() const { return scrollDistance_; }

protected:
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

private:
    /// The screen corners in the order in which they are tested, and whether the plane point of the corner lies
    /// beyond the boards. The first corner that fails, or none.
    bool findFailingCorner(engine::Vec2 offset, engine::Vec2& plane) const;

    engine::Size cellSize{256, 128};
    engine::Size mapSizeInCells{25343, 50688};
    float contentWidth = 0;
    float contentHeight = 0;
    float boardMinX = 0;
    float boardMaxX = 0;
    float boardMinY = 0;
    float boardMaxY = 0;
    int32_t decelerationFrames = 30;
    int32_t decelerationStep = 0;
    engine::Vec2 initialScrollDistance;
};
