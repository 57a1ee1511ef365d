#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

class ResourceMenuWidget;

/// The map buttons over the world, kingdom and server maps, with the gold panel and the resource ticker. The same
/// layout buttons serve several maps, each with its own icon.
class WorldMenuWidget : public UIWidget {
public:
    /// A button and the icon that it takes in one map.
    using ModeButton = std::pair<engine::Button*, std::string>;
    /// How far right of the kingdom-map button the server-map button stands.
    static constexpr float kServerMapButtonOffset = 88;

    static WorldMenuWidget* create();
    bool init();

    void switchSceneMode();
    void onBattleMapUpdated(engine::Payload payload);
    /// Leaves full-screen mode; nothing while the full menu shows.
    void showAllMenu();
    /// Enters full-screen mode; nothing while in it.
    void hideAllMenu();
    void hideZoomButton();
    void resetResource();
    /// Whether the tap was consumed.
    bool onClick(engine::Touch* touch);

    bool isAllMenuShown() const { return allMenuShown; }
    /// Set by the main menu as the main scene enters or leaves full-screen mode.
    void setAllMenuShown(bool shown) { allMenuShown = shown; }

private:
    bool onResourceClick(engine::Touch* touch);
    bool onMapClickWrapper(engine::Touch* touch);
    bool onMapClick(engine::Touch* touch);
    bool onKingdomClickWrapper(engine::Touch* touch);
    bool onKingdomClick(engine::Touch* touch);
    bool onServerClickWrapper(engine::Touch* touch);
    bool onServerClick(engine::Touch* touch);
    /// The gold panel's recharge button, in the kingdom and server maps.
    bool onGoldShopClick(engine::Touch* touch);
    bool isWonderButtonShown() const;
    void goHome();
    static void openBookmarks();
    void openKingdomMap();
    void openServerMap();
    /// Leaves full-screen mode, or enters it.
    void showAllMenus(bool shown);
    static void openGoldShop();
    static void leaveKingdomMap();
    static void openServerMapGo();
    void openWonderInfo();
    void showGoldPanel();
    static void showButtons(const std::vector<ModeButton>& buttons, bool visible, bool withIcons);

    engine::Widget* rootWidget = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* bookmarkButton = nullptr;
    engine::Button* goButton = nullptr;
    engine::Button* kingdomMapButton = nullptr;
    engine::Button* serverMapButton = nullptr;
    engine::Button* fullScreenOnButton = nullptr;
    engine::Button* fullScreenOffButton = nullptr;
    engine::Button* kingdomHomeButton = nullptr;
    engine::Button* kingdomGoButton = nullptr;
    engine::Button* serverHomeButton = nullptr;
    engine::Button* serverGoButton = nullptr;
    engine::Button* wonderBattleButton = nullptr;
    ResourceMenuWidget* resourceMenuWidget = nullptr;
    bool allMenuShown = true;
    std::vector<ModeButton> worldButtons;
    std::vector<ModeButton> kingdomButtons;
    std::vector<ModeButton> serverButtons;
    engine::Widget* resourcePanel = nullptr;
};
