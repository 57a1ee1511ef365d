#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
}  // namespace engine

/// The battle servers to choose from, a row each, in the order the world data holds them. A tap marks a row and keeps
/// its entry as the selection.
class BattleServerScrollView : public ScrollLayer {
public:
    static constexpr float kRowHeight = 51;
    static constexpr char kRowLayout[] = "window_new_54_tiao";

    static BattleServerScrollView* create();
    bool init();

    void initScrollView(int32_t listHeight);
    void showReward();
    bool onClick(engine::Touch* touch) override;
    /// Marks the row that the other list marks, and keeps its choice.
    void markAs(const BattleServerScrollView& other);

    int32_t getSelectedId() const { return selectedId_; }
    const std::vector<engine::Widget*>& getRows() const { return rows_; }

private:
    float cursor_ = 0;
    std::vector<engine::Widget*> rows_;
    int32_t selectedId_ = 0;
};

/// The gate of the battle servers, reached from the server map: the state of the battle-server event and the buttons
/// that fit it, and, for a player without a battle server, the list to choose one from. Entering asks for the battle
/// server's map and moves the world view there once it has come.
class BattleServerGateDialog : public DialogFrame, public game::ui::RefilledWindow {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_54";
    static constexpr double kHeightShare = 0.65;
    /// The event's states, as the server sends them.
    enum Status : int32_t { kAnnounced = 0, kStarting = 1, kRunning = 2, kClosing = 3 };
    /// The tile of a battle server that the view moves to.
    static constexpr int32_t kEntryX = 256;
    static constexpr int32_t kEntryY = 512;

    static BattleServerGateDialog* create() { return createScreen<BattleServerGateDialog>(); }

    /// Nothing without a main scene.
    static void showWindow();
    static BattleServerGateDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;

    void initWindow();
    void showBuffWindow();
    void showSelectView();
    void onBattleMapUpdated(engine::Payload payload);

    engine::Node* filledPart() override { return getWindowNode(); }
    /// A new gate in the view that this one shows: the state, or the list with its mark.
    engine::Node* newFilled() override;

    bool isSelectMode() const { return selectMode_; }
    bool isEntryPending() const { return pendingEntry_; }
    BattleServerScrollView* getList() const { return list_; }

private:
    /// The state text of the status, with its countdown as of now; empty for a status without one.
    std::string describeStatus() const;
    /// Asks for the map round the entry tile of that server; the next map update moves the view there.
    void requestEntry(int32_t serverId);
    void enterSelected();
    bool onStatusClick(engine::Touch* touch);

    bool selectMode_ = false;
    float secondButtonX_ = 0;
    engine::Size windowSize_;
    bool pendingEntry_ = false;
    engine::Button* enterButton_ = nullptr;
    engine::Widget* listFrame_ = nullptr;
    BattleServerScrollView* list_ = nullptr;
};
