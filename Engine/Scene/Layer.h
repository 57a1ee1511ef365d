#pragma once

#include "Engine/Scene/Events.h"
#include "Engine/Scene/Node.h"

namespace engine {

/// A container as large as the screen. It is placed by its bottom-left corner and scales about its middle.
class Layer : public Node {
public:
    Layer();
    CREATE_WITH_INIT(Layer)

    /// Registers the four touch handlers, in the order of the scene graph, and returns their listener.
    MultiTouchListener* listenToTouches();
    /// The same for onKeyReleased().
    KeyboardListener* listenToKeys();

    virtual void onTouchesBegan(const Touches&, Event*) {}
    virtual void onTouchesMoved(const Touches&, Event*) {}
    virtual void onTouchesEnded(const Touches&, Event*) {}
    virtual void onTouchesCancelled(const Touches&, Event*) {}
    virtual void onKeyReleased(Key, Event*) {}
};

/// A layer filled with its colour.
class ColorLayer : public Layer {
public:
    CREATE_WITH_INIT(ColorLayer)
    /// The colour's alpha becomes the opacity.
    bool init(Color color = colors::kClear);
    bool init(Color color, Size size);

protected:
    void draw(Renderer& renderer, const Transform& transform) override;
};

/// A layer filled with a blend of two colours.
class GradientLayer : public Layer {
public:
    CREATE_WITH_INIT(GradientLayer)
    /// `direction` leads from the start colour to the end colour; by default from the top down.
    bool init(Color start, Color end, Vec2 direction = {0, -1});

    void setStartColor(Color color) { start_ = color; }
    Color getStartColor() const { return start_; }
    void setEndColor(Color color) { end_ = color; }
    void setDirection(Vec2 direction) { direction_ = direction; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Color start_;
    Color end_;
    Vec2 direction_{0, -1};
};

}  // namespace engine
