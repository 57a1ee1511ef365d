#pragma once

#include <cstdint>
#include <span>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"

/// What a button of a lord's city window does.
enum class CityAction { ResourceHelp, Profile, Reinforce, Scout, Rally, Attack };

/// A button panel of a lord's city window: its panel, the button that is dimmed when the action cannot be done (none
/// where the layout's look stays), the caption, the action and the event of a tap.
struct CityButton {
    const char* panel = "";
    const char* button = "";
    const char* caption = "";
    CityAction action = CityAction::Profile;
    const char* event = "";
};

/// How the windows of another lord's city differ from one another: their layout, their heights, the groups of
/// buttons by the owner's relation to the player, and the panel that each adds.
struct PlayerCityStyle {
    enum class Extra { None, Title, Join };
    /// The relations of an owner to the player, which index `groups`.
    enum Relation : int32_t { kAlly = 0, kOtherCity = 1, kOtherCamp = 2 };

    const char* layout = "";
    /// The class's name, which its events and its head downloads carry.
    const char* className = "";
    /// Without captured heroes, with captured heroes, with captured heroes and a bounty.
    float heights[3] = {};
    /// The groups by relation; an empty group is a relation that the window never serves. A window with only one
    /// group leaves the panels' visibility to its layout.
    std::span<const CityButton> groups[3];
    /// Where the rank and VIP badges stand: in "Panel_31" (null without it), or anywhere in the root.
    bool badgesInPanel = false;
    /// Whether a tap on the head shows the owner's uploaded portrait.
    bool facePreview = false;
    Extra extra = Extra::None;
};

/// The window of another lord's city or camp: the owner's card, the actions that the owner's relation to the player
/// allows, and the owner's captured heroes and bounty. Its three forms differ only by their `PlayerCityStyle`.
class PlayerCityWindow : public WorldTileWindow {
public:
    /// The room that the join-or-invite button of a titled city takes, pushing the buttons below it down.
    static constexpr float kJoinRowHeight = 71;

    ~PlayerCityWindow() override;

    bool init();
    bool onBookmarkClick(engine::Touch* touch) override;
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;

    int32_t getRelation() const { return relation_; }
    bool isInviteMode() const { return inviteMode_; }

protected:
    explicit PlayerCityWindow(const PlayerCityStyle& style) : style_(style) {}

private:
    const std::span<const CityButton>& group() const { return style_.groups[relation_]; }
    bool fillsGroups() const;
    void fillButtons(TileData& tile);
    void fillCaptives(TileData& tile);
    void fillTitle(TileData& tile);
    void fillJoin(TileData& tile, const char* panel);
    void setHeight(float height);
    bool clickExtra(engine::Touch* touch);

    const PlayerCityStyle& style_;
    int32_t relation_ = PlayerCityStyle::kOtherCity;
    bool inviteMode_ = false;
    bool filled_ = false;
    engine::Widget* bountyPanel_ = nullptr;
    engine::Widget* capturePanel_ = nullptr;
};

/// The window of a lord's city of the player's alliance, of another lord's city and of another lord's camp.
class WorldPlayerCityWindow final : public PlayerCityWindow {
public:
    static const PlayerCityStyle kStyle;
    static WorldPlayerCityWindow* create() { return createScreen<WorldPlayerCityWindow>(); }
    WorldPlayerCityWindow() : PlayerCityWindow(kStyle) {}
};

/// The same for a city whose lord holds a cross-kingdom title: the king may grant or revoke a title, and a button to
/// join or recruit comes where that applies.
class WorldPlayerCityWithTitleWindow final : public PlayerCityWindow {
public:
    static const PlayerCityStyle kStyle;
    static WorldPlayerCityWithTitleWindow* create() { return createScreen<WorldPlayerCityWithTitleWindow>(); }
    WorldPlayerCityWithTitleWindow() : PlayerCityWindow(kStyle) {}
};

/// The same for a city whose lord the player may recruit, or whose alliance the player may join.
class WorldPlayerCityJoinAllianceWindow final : public PlayerCityWindow {
public:
    static const PlayerCityStyle kStyle;
    static WorldPlayerCityJoinAllianceWindow* create() { return createScreen<WorldPlayerCityJoinAllianceWindow>(); }
    WorldPlayerCityJoinAllianceWindow() : PlayerCityWindow(kStyle) {}
};
