#pragma once

#include <cstdint>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// The deferred build of a scrolling body: a refresh only marks the content stale and shows the turning busy picture;
/// the owner's frame update builds the content once a frame counter runs out (the first build after 5 frames, later
/// ones after 1), and the picture goes.
struct DeferredBuild {
    /// Marks the content stale and shows the busy picture in the middle of the owner, in place of any earlier one.
    void refreshView(engine::Node* owner);
    /// The owner's per-frame step: turns the picture; true when the content is to be built now. The caller builds it
    /// and then calls done().
    bool update();
    /// Clears the mark and removes the picture.
    void done();

    bool refreshPending = false;
    int32_t refreshDelayFrames = 5;
    engine::Sprite* loadingSprite = nullptr;
};
