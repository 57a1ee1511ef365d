#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>

namespace test {

/// A screen that journeys can open by name, and that the gallery shows.
struct Screen {
    /// What has to be there before it opens: the packed content alone, or a logged-in game with a developed city, or
    /// one with the city that a new player starts with.
    enum class Needs { Content, Game, NewCity };

    bool isGame() const { return needs != Needs::Content; }

    /// The name or the class of its root node.
    std::string name;
    Needs needs = Needs::Content;
    std::function<void()> open;
    /// What the app's settings file holds for it in place of the shipped values (a game page only).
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
