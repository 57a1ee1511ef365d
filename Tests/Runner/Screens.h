#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <type_traits>

class MainScene;

namespace sandbox {
class Server;
}  // namespace sandbox

namespace test {

struct Opening;

/// What makes a page's scene and nothing more: a callable other than an opening, or a function that may hold one.
template <class Enter>
concept PlainEntry = std::invocable<Enter&> && !std::same_as<std::remove_cvref_t<Enter>, Opening> &&
                     !std::same_as<std::remove_cvref_t<Enter>, std::function<void()>>;

/// How a page opens its screen. `enter` shows the page's scene with the screen open. A screen that opens in the main
/// scene has `show` and `close` too: `show` opens it again in a main scene that is shown and ready, and `close` closes
/// there what `show` opened, as the game closes it, so that a cycle can open and close it in one scene. A page of the
/// start has `serve`, which readies the sandbox before the app starts.
struct Opening {
    Opening() = default;
    template <PlainEntry Enter>
    Opening(Enter enter) : enter(std::move(enter)) {}
    /// An opening that a family's own helper hands on as a `std::function<void()>` keeps its `show` and `close`.
    Opening(std::function<void()> enter) {
        if (const Opening* kept = enter.target<Opening>()) {
            *this = *kept;
        } else {
            this->enter = std::move(enter);
        }
    }
    Opening(std::function<void()> enter, std::function<void(MainScene&)> show, std::function<void(MainScene&)> close)
        : enter(std::move(enter)), show(std::move(show)), close(std::move(close)) {}
    Opening(std::function<void(sandbox::Server&)> serve, std::function<void()> enter)
        : enter(std::move(enter)), serve(std::move(serve)) {}

    void operator()() const { enter(); }
    bool opensInMainScene() const { return show && close; }

    std::function<void()> enter;
    std::function<void(MainScene&)> show;
    std::function<void(MainScene&)> close;
    std::function<void(sandbox::Server&)> serve;
};

/// A screen that journeys can open by name, and that the gallery shows.
struct Screen {
    /// What has to be there before it opens: the packed content alone, a logged-in game with a developed city or with
    /// the city that a new player starts with, or a sandbox and a client on an empty profile, neither started, for the
    /// app's start.
    enum class Needs { Content, Game, NewCity, Start };

    bool isGame() const { return needs == Needs::Game || needs == Needs::NewCity; }

    /// The name or the class of its root node.
    std::string name;
    Needs needs = Needs::Content;
    Opening open;
    /// What the app's settings file holds for it in place of the shipped values (a page of the game or of the start).
    std::map<std::string, std::string> settings;
};

/// Adds a family's pages. Each family lists its own in a file of its own under Tests/Runner/Pages, once:
///
///     [[maybe_unused]] const bool kMailPages = addPages({{"NewMailLayer", Game, inCity(...)}});
///
/// Always true; a name that another page has is a failed check.
bool addPages(std::initializer_list<Screen> pages);

/// Every family's pages, by name.
std::span<const Screen> registeredScreens();

/// How long after the main scene a sample opens its window: the popup layer comes one second after the scene.
inline constexpr float kPopupDelay = 1.05F;

}  // namespace test
