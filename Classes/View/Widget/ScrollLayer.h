#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"

namespace engine {
class ScrollView;
}
class OptimizedSprite;

/// The base of vertically scrolling panels. A subclass puts its rows into `container`, sets the geometry and calls
/// resize(); a short touch becomes onClick(), and the end of a drag is taken without a click.
class ScrollLayer : public TouchChainNode {
public:
    /// The z-order of the view and its content under the layer.
    static constexpr int32_t kContentZOrder = 400;

    ScrollLayer();
    ~ScrollLayer() override;

    /// Whether the touch was a click on something.
    virtual bool onClick(engine::Touch* touch) = 0;
    virtual float getActualHeight() { return actualHeight; }
    virtual void jumpToTop();
    virtual void jumpToBottom();
    /// Lays the view and its content out for the geometry fields.
    virtual void resize();
    virtual int32_t getOnClickEffect() { return kClickEffect; }

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool touchesCancelled(const engine::Touches& touches, engine::Event* event) override;
    /// While a touch drags the content, or the view still moves by itself.
    bool isMoving() override;

    /// Broken geometry is logged; the layout goes ahead with it.
    void checkProperties();
    /// onClick() with its sound.
    bool onClickWrapper(engine::Touch* touch) { return withClickSound(onClick(touch), getOnClickEffect()); }
    float getTopBorder() const { return topBorder; }
    /// Where in `container` the first row's top stands: the top of the window while the view shows its top. A
    /// content taller than the window reaches above it by the difference, which resize() leaves out of view.
    float rowsTop() const { return height - topBorder - bottomBorder; }
    float getBottomBorder() const { return bottomBorder; }

protected:
    /// Gives the view and its content the area, the view with its bottom left corner at `origin`, the content at the
    /// view's bottom left, both shown.
    void setScrollArea(const engine::Size& area, const engine::Vec2& origin);
    /// Sets the borders, and gives the layer and its view the room of `width` x `height` between them.
    void fitBetween(float top, float bottom);
    /// The same over the whole visible screen: `width` and `height` become its size first.
    void fitScreenBetween(float top, float bottom);

    engine::ScrollView* scrollView = nullptr;
    OptimizedSprite* container = nullptr;
    /// The height of the whole content, borders included.
    float actualHeight = 0;
    float width = 0;
    /// The height of the visible window.
    float height = 0;
    float topBorder = 0;
    float bottomBorder = 0;

private:
    bool moving_ = false;
    engine::Vec2 touchStart_;
    int64_t lastMoveReport_ = 0;
};
