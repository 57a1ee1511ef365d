#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/View/Screens/HostedScreens.h"
#include "Engine/Core/Singleton.h"

class BlogConfig;
class Building;
class TouchChainNode;

/// What a show hands its screen: the step of each show that takes arguments or shares its screen with another show.
/// The feature that writes the screen fills the step as it registers it; a show whose step is empty hands nothing.
struct ScreenSteps {
    template <class... Args>
    using Step = std::function<void(TouchChainNode&, Args...)>;

    Step<const std::shared_ptr<Building>&, bool> showNewBuildingLayer;
    Step<> showBuildingHeadquartersBuffLayer;
    /// The same show with a resource type.
    Step<int32_t> showBuildingHeadquartersBuffLayerOf;
    Step<int32_t> showItemLayer;
    Step<const std::string&> showNewLordInfoLayerOf;
    Step<> showPurchaseExLayer;
    Step<> showEventHistoryLayer;
    Step<int32_t, int32_t> showMiniGameScene;
    Step<const std::string&> showNewAllianceCommentLayer;
    Step<const std::string&> showNewAllianceCommentWriteLayer;
    Step<const std::string&> showNewAllianceCaravanLayer;
    Step<const std::string&> showNewAllianceSummaryLayer;
    Step<bool> showNewJoinAllianceLayer;
    Step<int32_t, double> showItemUseResourceLayer;
    Step<int32_t> showWorldKingsPowerLayer;
    Step<int32_t> showWorldKingdomCityLayer;
    Step<const std::string&, const std::string&> showGiftModeLayer;
    Step<const std::shared_ptr<BlogConfig>&> showBlogLayer;
    Step<int32_t> showCasinoLotteryLayer;
    /// The mail screen's refresh before the bottom menu opens it.
    Step<> showMailLayerFromBottom;
};

/// How the main scene makes one hosted screen, and what its plain show hands it.
struct ScreenFactory {
    std::function<TouchChainNode*()> create;
    /// Whether a child under the screen's tag is a screen of this class (or derived from it).
    std::function<bool(TouchChainNode&)> accepts;
    /// Step 2 of its show, for a show without arguments that hands the screen something.
    std::function<void(TouchChainNode&)> prepare;
};

/// The screens that have been written, by id. Each family registers its own in its `registerXScreens()`, which it
/// names once, beside it:
///
///     [[maybe_unused]] const bool kMailScreensRegistered = ScreenRegistry::family(&registerMailScreens);
///
/// A row without a factory is a screen of a later feature, and showing it only logs.
class ScreenRegistry : public engine::Singleton<ScreenRegistry> {
public:
    using Family = void (*)(ScreenRegistry&);

    ScreenRegistry();
    ~ScreenRegistry();
    /// Runs every family's registration.
    void init();

    /// Adds a family, whose registration every registry made from now on runs. Always true.
    static bool family(Family registration);

    /// Registers the class of the row; `prepare`, a member without arguments, is step 2 of its plain show.
    template <class Screen>
    void add(ScreenId id, void (Screen::*prepare)() = nullptr) {
        ScreenFactory factory{
            .create = []() -> TouchChainNode* { return Screen::create(); },
            .accepts = [](TouchChainNode& node) { return dynamic_cast<Screen*>(&node) != nullptr; },
        };
        if (prepare) factory.prepare = [prepare](TouchChainNode& node) { (dynamic_cast<Screen&>(node).*prepare)(); };
        add(id, std::move(factory));
    }
    void add(ScreenId id, ScreenFactory factory);
    /// Forgets the row's factory: its shows only log again, as before its family registered it.
    void remove(ScreenId id);
    /// Null for a screen that nobody has registered.
    const ScreenFactory* find(ScreenId id) const;
    /// How many rows have a factory.
    size_t count() const;

    ScreenSteps steps;

private:
    std::array<ScreenFactory, kHostedScreenCount> factories_{};
};

/// A step that calls a member of the screen's class with the show's arguments.
template <class Screen, class... Params>
auto screenStep(void (Screen::*method)(Params...)) {
    return [method]<class... Args>(TouchChainNode& node, Args&&... args) {
        (dynamic_cast<Screen&>(node).*method)(std::forward<Args>(args)...);
    };
}
