#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"

class AllianceWarData;

/// How many troops reinforce a tile or defend in an alliance war, against the most that may, with the button that
/// sends reinforcements there.
class WorldReinforceWindow : public WorldTileWindow {
public:
    /// What the window is about.
    enum Source : int32_t { kTileSource = 0, kWarSource = 1 };

    static WorldReinforceWindow* create() { return createScreen<WorldReinforceWindow>(); }
    bool init();
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;
    void showWindow(AllianceWarData& war);

    int32_t getSource() const { return source_; }
    int32_t getWarId() const { return warId_; }

private:
    void showCount(int64_t count, int64_t most);
    void reinforce();

    int32_t source_ = kTileSource;
    int32_t warId_ = 0;
};
