#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Classes/Plugin/Value.h"
#include "Classes/View/MainScene.h"
#include "Engine/Scene/Node.h"
#include "Tests/Runner/Screens.h"

class NewBuildingLayer;
class SearchWidget;

namespace engine {
class Scene;
}  // namespace engine

/// What a family's gallery pages are made of. A page is one line that opens its screen as the game does:
///
///     {"VideoLayer", Game, inCity([](MainScene& scene) { scene.getVideoLayer()->playVideoNow(); })},
namespace test::pages {

inline constexpr Screen::Needs Content = Screen::Needs::Content;
/// The client is logged in to the sandbox with a developed city first.
inline constexpr Screen::Needs Game = Screen::Needs::Game;
/// The client is logged in to the sandbox with the city of a new player first.
inline constexpr Screen::Needs NewCity = Screen::Needs::NewCity;
/// A sandbox and a client on an empty profile, for the app's start.
inline constexpr Screen::Needs Start = Screen::Needs::Start;

/// What a page that no node of its own stands for shows, as the game shows it: once the page's opening has ended, the
/// gallery and the journeys fail it unless `find` gives a node that is shown, and name what is missing by `what`.
struct Shows {
    std::string what;
    std::function<engine::Node*(MainScene&)> find;
};
/// The front visible screen of the class in the running scene.
Shows screenOfClass(const std::type_info& type);
template <class Shown>
Shows screenOf() {
    return screenOfClass(typeid(Shown));
}
/// The main scene, ready, on the map of the mode.
Shows sceneMode(MainScene::SceneMode mode);

/// The node that a page without a node of its own is known by, with what the page shows.
class PageMark : public engine::Node {
public:
    CREATE_WITH_INIT(PageMark)
    bool init(Shows shows);
    const Shows& shows() const { return shows_; }

private:
    Shows shows_;
};
/// What of the page that `found` marks is not shown in the main scene, or empty: where its screen is up and visible,
/// and where `found` is no page's mark.
std::string unshown(const engine::Node& found, MainScene& scene);

/// Enters the city as the game does once it has loaded, and runs `show` on its main scene once the scene has built the
/// city and the menus: shown before, a screen would have the menus that come later drawn over it, where in the game
/// they make way for it. A cycle runs `show` again in the same scene after `closeScreens`.
Opening inCity(std::function<void(MainScene&)> show);
/// The same as `namedInCity(page, shows, show).open`, for a page that no node stands for.
Opening inCity(std::string page, Shows shows, std::function<void(MainScene&)> show);

/// Enters the world map from the city as its button does, and a second later, as a player's tap would come, runs
/// `show` and marks the page, which `shows` what the world map's own buttons lead to.
Opening inWorld(std::string page, Shows shows, std::function<void(MainScene&)> show);

/// Closes what a page may have opened in the main scene, each as the game closes it: the hosted screens, the
/// full-screen layers, the popup layer's windows and the world's tile windows; and returns to the city.
void closeScreens(MainScene& scene);
/// The same, leaving the main scene on the map that it shows.
void closeWindows(MainScene& scene);

/// A page that the gallery knows by its own name, where several pages show one class of screen or none stands for it:
/// `show` opens the screen in the city as `inCity` does, and the node that it gives takes the page's name (none, if it
/// gives null: the page is not shown).
Screen namedPage(const std::string& name, std::function<engine::Node*(MainScene&)> show);
template <class Show>
requires std::invocable<Show&, MainScene&> &&
    std::convertible_to<std::invoke_result_t<Show&, MainScene&>, engine::Node*>
        Screen namedInCity(const std::string& name, Show show) {
    return namedPage(name, std::move(show));
}
/// The same for a page that no node stands for, such as the menus in one of the maps, or a screen that opens once what
/// the sandbox sends has come: a mark of the page's name comes to the main scene after `show`, for the gallery and the
/// journeys to wait for, and the page has opened once what it `shows` is up.
Screen namedInCity(const std::string& name, Shows shows, std::function<void(MainScene&)> show);

/// The building window of the player's highest building of the type, as a tap on it in the city opens it; `then` gets
/// the window once it stands.
Screen buildingWindow(const std::string& page, int32_t type, std::function<void(NewBuildingLayer&)> then = {});

/// The page in an app whose settings file holds these values in place of the shipped ones.
Screen withSettings(Screen page, std::map<std::string, std::string> settings);

/// Runs `then` on the first frame of the scene on which `ready` holds: for a show that needs what the sandbox sends
/// first, such as a tile of the world map or a march that has gone out.
void whenReady(MainScene& scene, std::function<bool()> ready, std::function<void()> then);
/// Whether a wait of `whenReady` in the scene has yet to run: the page's opening has not ended.
bool waitsForReady(MainScene& scene);
/// Ends the scene's waits of `whenReady` that have yet to run, whose `then` never runs: for a screen that is closed
/// before what its page waits for has come.
void cancelWaits(MainScene& scene);

/// Binds the address "lord@example.com" (password "sesame1234") to the player's account, unless an address is bound
/// already, as the account screen binds one, and runs `then` once the sandbox has taken it.
void withBoundAddress(MainScene& scene, std::function<void()> then);

/// The app's start against the sandbox, as a player starts it on a phone that has just installed it: `serve` readies
/// the sandbox with what the start will meet, and the loading scene takes the page's name once the start-up has posted
/// `shown`.
Screen atStart(const std::string& name, std::function<void(sandbox::Server&)> serve, std::string shown);

/// A scene of its own, for what the game shows outside the main scene (and the samples of the widgets).
std::function<void()> scene(engine::Scene* (*create)());
std::function<void()> show(std::function<engine::Scene*()> create);

/// A hosted screen shown by its id in a main scene of its own, and handed what `prepare` hands it.
Opening hosted(ScreenId id, MainScene::ScreenStep prepare = {});

/// A tap in the middle of the node, as a finger gives it: for a screen that the game reaches by a tap on another.
void tapOn(engine::Node& node);

/// Types the text into the search line and returns it, as a player's search does.
void searchFor(SearchWidget& search, const std::string& text);

/// Hands the client a frame of the command, as its socket hands it what the sandbox pushes, for a state that the
/// sandbox's city does not have; its handler runs on the main thread's next pass, before work queued after it. A
/// command that nothing handles is a failed check.
void receive(const std::string& command, ValueMap params);

}  // namespace test::pages
