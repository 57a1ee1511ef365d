#pragma once

#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A panel, anchored at its bottom-left corner, that may have a background, clip its children, and line them up.
class Layout : public Widget {
public:
    /// Vertical lines the visible child widgets up from the top, Horizontal from the left.
    enum class Type { Absolute, Vertical, Horizontal };

    Layout() { setAnchorPoint(anchors::kBottomLeft); }
    CREATE_WITH_INIT(Layout)

    void setBackgroundColor(Color color) { setBackgroundGradient(color, color); }
    /// `direction` leads from the start colour to the end colour.
    void setBackgroundGradient(Color start, Color end, Vec2 direction = {0, -1});
    bool setBackgroundImage(const std::string& name) { return background_.picture.load(name); }
    void setBackgroundPicture(Picture picture) { background_.picture = std::move(picture); }

    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool clipsAway(Vec2 worldPoint) const override { return clipping_ && !Widget::hitTest(worldPoint); }

    Type getLayoutType() const { return type_; }
    virtual void setLayoutType(Type type);
    /// Where the visible children stand as a group along the line when they leave room: at its start by default.
    Gravity getJustify() const { return justify_; }
    void setJustify(Gravity justify);
    /// Lines the children up by the next frame. Changes to them ask for this by themselves.
    void requestDoLayout();
    /// Lines them up now.
    virtual void doLayout();

    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void onSizeChanged() override { onChildChanged(); }
    void onChildChanged() override;
    void draw(Renderer& renderer, const Transform& transform) override;
    void drawTree(Renderer& renderer, const Transform& transform) override;

    /// The room that a child takes in a line, margins included.
    static Size getSlotSize(const Widget& child);
    /// Places a child `offset` points from the start of a line in a panel of size `room`.
    static void placeInLine(Widget& child, bool vertical, Size room, float offset, Gravity gravity);

private:
    struct Background {
        Color start = colors::kClear;
        Color end = colors::kClear;
        Vec2 direction{0, -1};
        Picture picture;
    };

    void doRequestedLayout();

    Background background_;
    Type type_ = Type::Absolute;
    Gravity justify_ = Gravity::Start;
    bool clipping_ = false;
    bool layoutRequested_ = false;
};

}  // namespace engine
