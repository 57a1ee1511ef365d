#pragma once

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Scene/Layer.h"

namespace test {

/// A stand-in for the main scene: a full-screen layer that hands the scene's touches to its touch chain.
class ListHost : public engine::Layer, public TouchChainOwner {
public:
    CREATE_WITH_INIT(ListHost)
    bool init() {
        listenToTouches();
        return true;
    }

    /// Adds a screen as a child and to the chain.
    template <class T>
    T* host(T* node, int32_t priority) {
        node->setTouchChainPriority(priority);
        addChild(node, priority);
        addTouchChainNode(node);
        return node;
    }

    void onTouchesBegan(const engine::Touches& touches, engine::Event* event) override {
        chainTouchesBegan(touches, event);
    }
    void onTouchesMoved(const engine::Touches& touches, engine::Event* event) override {
        chainTouchesMoved(touches, event);
    }
    void onTouchesEnded(const engine::Touches& touches, engine::Event* event) override {
        endedTaken = chainTouchesEnded(touches, event);
    }
    void onTouchesCancelled(const engine::Touches& touches, engine::Event* event) override {
        chainTouchesCancelled(touches, event);
    }

    /// What the chain answered to the last end of a touch.
    bool endedTaken = false;
};

}  // namespace test
