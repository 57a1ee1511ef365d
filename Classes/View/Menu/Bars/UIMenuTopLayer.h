#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Text;
class Touch;
class Widget;
}  // namespace engine

class ArmatureWidget;
class MainScene;

/// One entry of the top bar's stack: one open sub-screen.
struct MenuInfo {
    /// Language key of the title; empty for a screen that shows no bar.
    std::string title;
    /// The bar is shown while this entry is on top.
    bool showBar = true;
    /// The back button, the gold and the title are hidden while this entry is on top; the bar keeps its touches.
    bool hideItems = false;
};

/// The strip across the top of every full-screen sub-screen: its title, the back button and the player's gold. It
/// keeps one entry for each open sub-screen and shows the one on top.
class UIMenuTopLayer : public TouchChainNodeLayer, public SceneTopBar {
public:
    /// Its tag, z-order and touch-chain priority in the main scene.
    static constexpr int32_t kNumber = 9001;
    /// The title key of the mini-game screen, whose back button leaves through the clouds.
    static constexpr const char* kMiniGameTitle = "208101";
    /// Titles this long (bytes of UTF-8) or longer no longer fit the layout's font.
    static constexpr size_t kLongTitleBytes = 30;

    static UIMenuTopLayer* create();

    bool init();
    void update(float delta) override;

    // The static entry points reach the bar through the main scene; without either they do nothing.
    static void addUIMenu(const std::string& title, bool showBar, bool hideItems);
    static void addUIMenuTopCopy();
    static void setUIMenu(const std::string& title);
    /// The bar of the main scene, or null.
    static UIMenuTopLayer* find();

    void showOrHide() override;
    void goBack() override;
    void changePos(float offset) override;
    bool hasMenu() const { return !menus.empty(); }
    const std::deque<MenuInfo>& getMenus() const { return menus; }
    void updateResource();
    void onResourceUpdated(engine::Payload payload);
    MainScene* getMainScene();

    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;

private:
    void push(MenuInfo entry);
    void retitle(const std::string& title);
    void hideBar();
    void onBack();

    engine::Widget* rootWidget = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* goldCaptionText = nullptr;
    engine::Text* goldText = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* goldButton = nullptr;
    std::deque<MenuInfo> menus;
    ArmatureWidget* goldArmature = nullptr;
    int32_t frameCount = 0;
};
