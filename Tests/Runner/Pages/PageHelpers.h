#pragma once

#include <functional>
#include <string>

#include "Classes/View/MainScene.h"
#include "Tests/Runner/Screens.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// What a family's gallery pages are made of. A page is one line that opens its screen as the game does:
///
///     {"VideoLayer", Game, inCity([](MainScene& scene) { scene.getVideoLayer()->playVideoNow(); })},
namespace test::pages {

inline constexpr Screen::Needs Content = Screen::Needs::Content;
/// The client is logged in to the sandbox with a developed city first.
inline constexpr Screen::Needs Game = Screen::Needs::Game;

/// Enters the city as the game does once it has loaded, and runs `show` on its main scene once the scene has built the
/// city and the menus: shown before, a screen would have the menus that come later drawn over it, where in the game
/// they make way for it.
std::function<void()> inCity(std::function<void(MainScene&)> show);

/// A page that the gallery knows by its own name, where several pages show one class of screen: `show` opens the screen
/// in the city as `inCity` does, and the node that it gives takes the page's name.
Screen namedInCity(const std::string& name, std::function<engine::Node*(MainScene&)> show);

/// A scene of its own, for what the game shows outside the main scene (and the samples of the widgets).
std::function<void()> scene(engine::Scene* (*create)());
std::function<void()> show(std::function<engine::Scene*()> create);

/// A hosted screen shown by its id in a main scene of its own, and handed what `prepare` hands it.
std::function<void()> hosted(ScreenId id, MainScene::ScreenStep prepare = {});

}  // namespace test::pages
