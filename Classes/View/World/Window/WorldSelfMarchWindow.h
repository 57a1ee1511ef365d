#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Core/NotificationCenter.h"

class MarchQueue;

/// The window of one of the player's own marches: its owner, the time left and where it goes, with speed-up, recall,
/// the city boosts and the march avatar. It keeps the map on the march and closes once the march has ended.
class WorldSelfMarchWindow : public WorldWindow {
public:
    /// Which way the march goes.
    enum Direction : int32_t { kNoDirection = 0, kDeparting = 1, kReturning = 2 };

    static WorldSelfMarchWindow* create() { return createScreen<WorldSelfMarchWindow>(); }
    bool init();
    void update(float seconds) override;
    bool onCloseClick(engine::Touch* /*touch*/) override { return false; }
    bool onClick(engine::Touch* touch) override;
    bool isClickInWnd(engine::Touch* touch) override;

    /// Fills the window; nothing for a march that is not busy.
    void showWindow(MarchQueue& march);

    int32_t getMarchId() const { return marchId_; }
    int32_t getDirection() const { return direction_; }

private:
    void showTimeLeft(const MarchQueue& march);

    int32_t frameCount_ = 0;
    int32_t marchId_ = 0;
    std::string globalId_;
    int32_t direction_ = kNoDirection;
};

/// The grid of the avatar-hall pictures that a march may show, seven to a row.
class WorldSelfMarchAvatarSelectLayer : public ScrollLayer {
public:
    static WorldSelfMarchAvatarSelectLayer* create() { return createScreen<WorldSelfMarchAvatarSelectLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    void refreshView(const std::vector<int32_t>& avatarIds, engine::Widget* panel, int32_t currentAvatar);
};

/// One picture of the grid: the one that the march shows wears the in-use mark, the one picked the pick mark.
class WorldSelfMarchAvatarSelectCell : public UIWidget {
public:
    static WorldSelfMarchAvatarSelectCell* create() { return createScreen<WorldSelfMarchAvatarSelectCell>(); }
    bool init();
    void onEnter() override;
    void onExit() override;
    bool onClick(engine::Touch* touch);

    void setData(int32_t avatarId, int32_t currentAvatar);
    void refreshView();
    /// Tells the grid's cells that this one is picked.
    void select(bool picked);
    void onSelect(engine::Payload payload);
    int32_t getAvatarId() const { return avatarId_; }

private:
    int32_t avatarId_ = 0;
    int32_t currentAvatar_ = 0;
};

/// The choice of the avatar that a march shows on the map: put a picture on it, or take the current one off.
class WorldSelfMarchAvatarSelectWindow : public WorldWindow {
public:
    static WorldSelfMarchAvatarSelectWindow* create() { return createScreen<WorldSelfMarchAvatarSelectWindow>(); }
    bool init();
    void onEnter() override;
    void onExit() override;
    bool onCloseClick(engine::Touch* /*touch*/) override { return false; }
    bool onClick(engine::Touch* touch) override;

    void showAvatarSelectWindow(MarchQueue& march, const std::vector<int32_t>& avatarIds);
    int32_t getSelectedAvatar() const { return selectedAvatar_; }

private:
    void onCellPicked(engine::Payload payload);
    void useAvatar();
    void takeAvatarOff();

    bool unchanged_ = true;
    int32_t marchId_ = 0;
    /// 0 until a picture is picked.
    int32_t selectedAvatar_ = 0;
    int32_t currentAvatar_ = 0;
    WorldSelfMarchAvatarSelectLayer* grid_ = nullptr;
    engine::Widget* usePanel_ = nullptr;
    engine::Widget* takeOffPanel_ = nullptr;
};
