#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

/// The store's banner under the resource bar of a list screen, with the gift bag on offer. The store's screens are
/// not written yet: no banner may show, and the lists reserve no room for one.
class RechargeBannerWidget {
public:
    static bool canShowBanner() { return false; }
    /// The banner under the resource bar of the layer; null while none may show.
    static RechargeBannerWidget* addBanner(engine::Node* /*layer*/) { return nullptr; }
    /// The room that the banner takes: 0 while none may show.
    static float getBannerHeight() { return 0; }
    /// Whether the touch took the banner's button, which opens the offered gift bag.
    bool onClick(engine::Touch* /*touch*/) { return false; }
};
