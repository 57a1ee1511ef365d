#pragma once

#include <cstdint>
#include <functional>

#include "Engine/Core/Geometry.h"
#include "Engine/Scene/Events.h"

class TouchChainNode;

/// A layer that the main scene keeps for its whole life, as made by the class that registered itself for the role:
/// its face for the scene and the node that the scene adds to its children and its touch chain.
template <class Role>
struct SceneLayer {
    Role* layer = nullptr;
    TouchChainNode* node = nullptr;

    explicit operator bool() const { return layer != nullptr; }
    Role* operator->() const { return layer; }
};

/// Who makes the layer of a role. The scene includes none of its layers' headers: the family of each layer registers
/// its class once, before the main scene starts,
///
///     SceneLayerFactory<SceneMainMenu>::use<NewMenuLayer>();
///
/// and a role that nobody registered leaves the scene without that layer.
template <class Role>
class SceneLayerFactory {
public:
    using Make = std::function<SceneLayer<Role>()>;

    template <class Layer>
    static bool use() {
        return set([] {
            Layer* made = Layer::create();
            return SceneLayer<Role>{made, made};
        });
    }
    static bool set(Make make) {
        slot() = std::move(make);
        return true;
    }
    static bool isRegistered() { return static_cast<bool>(slot()); }
    /// Who makes the layer now, so that a stand-in can be taken back.
    static Make current() { return slot(); }
    /// Empty when nobody registered the role or the creation failed.
    static SceneLayer<Role> make() { return slot() ? slot()() : SceneLayer<Role>{}; }

private:
    /// Filled at start-up, and afterwards only by tests that stand in for a layer.
    static Make& slot() {
        static Make make;
        return make;
    }
};

/// The main menu over every map.
class SceneMainMenu {
public:
    virtual ~SceneMainMenu() = default;
    /// Whether the touches lie inside its scrolling menu.
    virtual bool checkIsTouchInScrollView(const engine::Touches& touches) = 0;
    virtual void showAnimation() = 0;
    virtual void switchSceneMode(int32_t mode) = 0;
    virtual bool isShowWorldMapAllMenu() = 0;
    virtual void showWorldMapAllMenu() = 0;
    /// Whether the touch was on one of its world map buttons.
    virtual bool onWorldMenuClicked(engine::Touch* touch) = 0;
    virtual void hideWorldMapAllMenu() = 0;
    /// Whether the world map's menus may show again.
    virtual void setShowMenuFlag(bool show) = 0;
    virtual void hideWorldMapZoomButton() = 0;
};

/// The bottom menu.
class SceneBottomMenu {
public:
    virtual ~SceneBottomMenu() = default;
    virtual void switchSceneMode(int32_t mode) = 0;
    virtual void showWorldMapAllMenu() = 0;
    virtual void hideWorldMapAllMenu() = 0;
    /// Darkens the bar as the modal mask of a screen under it darkens the screen, or lifts that: the bar stands above
    /// every screen, where no mask of theirs reaches.
    virtual void shade([[maybe_unused]] bool shaded, [[maybe_unused]] uint8_t opacity) {}
};

/// The top bar over full-screen layers.
class SceneTopBar {
public:
    virtual ~SceneTopBar() = default;
    /// One step back, as a full-screen layer under it closes.
    virtual void goBack() = 0;
    /// Shows or hides itself by what is open.
    virtual void showOrHide() = 0;
    virtual void changePos(float offset) = 0;
};

/// A map whose background follows a drag: the city and the world map.
class SceneDraggedMap {
public:
    virtual ~SceneDraggedMap() = default;
    virtual void setBGMoveFalg(bool canMove) = 0;
};

/// The player's city.
class SceneCityMap : public SceneDraggedMap {};

/// The particles over the city.
class SceneCityParticles {
public:
    virtual ~SceneCityParticles() = default;
};

/// The windows over the world map's tiles.
class SceneWorldWindows {
public:
    virtual ~SceneWorldWindows() = default;
};

/// The world map.
class SceneWorldMap : public SceneDraggedMap {
public:
    virtual void setWindowLayer(SceneWorldWindows* windows) = 0;
    /// Centres on the tile (x, y, server id).
    virtual void goTo(engine::Vec3 target, bool animated, bool select) = 0;
    virtual void showNormalScreen() = 0;
    /// The map alone over the whole screen, while its menus are away.
    virtual void showAllScreen() = 0;
};

/// The kingdom map.
class SceneKingdomMap {
public:
    virtual ~SceneKingdomMap() = default;
    virtual void updateKingdomMap() = 0;
};

/// The server map.
class SceneServerMap {
public:
    virtual ~SceneServerMap() = default;
    virtual void updateServerMap() = 0;
};

/// The tutorial's layer, over everything but the video.
class SceneTutorial {
public:
    virtual ~SceneTutorial() = default;
};
