#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/PanZoomView.h"

/// The base of the maps: a view that pans both ways and zooms between two scales. A subclass sets the map size, the
/// view size, the borders and the scale limits, may supply its own view, calls initZoomScrollLayer() and answers
/// onClick(). A tap is told from a pan, a pinch and two fingers, and only a tap reaches onClick().
class ZoomScrollLayer : public TouchChainNode, public engine::PanZoomViewDelegate {
public:
    /// Two touches that begin this close together are two fingers, and a zoom lasts this long after it ends, in ms.
    static constexpr int64_t kTwoTouchMs = 200;
    static constexpr int64_t kZoomSettleMs = 200;

    ZoomScrollLayer();

    void scrollViewDidScroll(engine::PanZoomView* view) override;
    void scrollViewDidZoom(engine::PanZoomView* view) override;
    /// Whether the map took the tap.
    virtual bool onClick(engine::Touch* touch) = 0;
    /// A tap that ends while the map still moves or zooms.
    virtual bool inMovingOnClick(engine::Touch* touch);
    virtual void changeScaleTo(float scale, bool animated);
    /// Puts a map point in the middle of the view at the current scale.
    virtual void centerMoveToByAnimated(engine::Vec2 point, bool animated);
    /// The same, kept within the view's borders on a battle server.
    virtual void centerMoveTo(engine::Vec2 point, int32_t serverId, bool animated);
    virtual void centerMoveToInDuration(engine::Vec2 point, float duration);
    virtual void centerMoveToInDurationEaseExponentialOut(engine::Vec2 point, float duration);
    virtual void centerMoveToAndChangeScaleInDuration(engine::Vec2 point, float scale, float duration);
    virtual engine::PanZoomView* getScrollView() { return scrollView; }
    virtual int32_t getOnClickEffect() { return kClickEffect; }
    /// The view of the map; a plain one unless a subclass has its own kind.
    virtual engine::PanZoomView* createScrollView();
    /// Makes and lays out the view for the geometry fields.
    virtual void initZoomScrollLayer();

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool touchesCancelled(const engine::Touches& touches, engine::Event* event) override;
    /// Dragged, or still gliding.
    bool isMoving() override;
    /// Zooming, and for a moment after.
    bool isScaling() override;
    /// The view takes touches only while the map is shown.
    void onShow() override;
    void onHide() override;

    void setZoomScaleInDuration(float scale, float duration);
    float getRealScale();
    float getRealClampedScale(float scale);
    /// The map point in the middle of the view.
    engine::Vec2 getRealCenterPos();
    /// The map point under a point of the view.
    engine::Vec2 getRealPos(engine::Vec2 screenPoint);
    /// How far a map point lies from the middle of the view, in view points.
    engine::Vec2 getRealCenterOffset(engine::Vec2 mapPoint);
    /// onClick() with its sound.
    bool onClickWrapper(engine::Touch* touch) { return withClickSound(onClick(touch), getOnClickEffect()); }

protected:
    /// The content offset that shows a map point in the middle of the view at a scale.
    engine::Vec2 centredOffset(engine::Vec2 point, float scale) const;

    engine::PanZoomView* scrollView = nullptr;
    /// The whole map at scale 1.
    engine::Size mapSize;
    engine::Size visibleSize;
    float viewWidth = 0;
    float viewHeight = 0;
    /// Screen kept free above and below the view.
    float topBorder = 0;
    float bottomBorder = 0;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    int64_t lastMoveTime = 0;
    int64_t lastZoomTime = 0;

private:
    /// A tap: to the moving map, the tutorial or onClick().
    bool judgeTap(engine::Touch* touch);

    int32_t tapCount_ = 0;
    int64_t firstTouchTime_ = 0;
    int64_t secondTouchTime_ = 0;
};
