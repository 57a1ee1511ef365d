#pragma once

#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"

class MarchQueue;

/// The window of another lord's march: its owner, where it goes and how long it still needs. It draws the march's
/// whole route while it is open, keeps the map on the march and closes once the march has ended. It has no buttons.
class WorldPlayerMarchWindow : public WorldWindow {
public:
    static WorldPlayerMarchWindow* create() { return createScreen<WorldPlayerMarchWindow>(); }
    ~WorldPlayerMarchWindow() override;
    bool init();
    void update(float seconds) override;
    bool onCloseClick(engine::Touch* /*touch*/) override { return false; }
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    /// Fills the window; nothing for a march that is not busy.
    void showWindow(MarchQueue& march);
    const std::string& getGlobalId() const { return globalId_; }

private:
    int32_t frameCount_ = 0;
    std::string globalId_;
};
