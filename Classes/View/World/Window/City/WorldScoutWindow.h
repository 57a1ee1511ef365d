#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Core/NotificationCenter.h"

/// Asks the player to confirm a scout: what it costs, where it goes and how long the scouts march, and sends them.
class WorldScoutWindow : public WorldTileWindow {
public:
    static constexpr char kLayout[] = "new/world_map_13_1";
    /// The scout effects whose cost the window holds against what the player has.
    static constexpr int32_t kGoldEffect = 2130;
    static constexpr int32_t kContributionEffect = 2131;

    static WorldScoutWindow* create() { return createScreen<WorldScoutWindow>(); }

    bool init();
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;
    /// The march penalty's reply: a "percent" in it changes the march time; without a payload the time is counted
    /// again with the penalty known.
    void onGetMarchDebuffBack(engine::Payload payload);

    double getScoutCost() const { return scoutCost_; }
    float getMarchPenalty() const { return marchPenalty_; }

private:
    double scoutCost_ = 0;
    float marchPenalty_ = 0;
};
