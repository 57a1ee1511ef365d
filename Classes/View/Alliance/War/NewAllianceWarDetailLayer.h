#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class AllianceWarDetailTableViewLayer;
class AllianceWarTitleWidget;
class AsyncImageLoader;

/// One war of the player's alliance, a rally or a team defence: its head with both sides, the target and the time
/// left, and under it the places of its troops. Here the rally's locked slots are unlocked with Rally Banners, which
/// the window buys first when the player has too few. The screen follows the war's pushes and closes, with the war
/// list and the alliance screen, once the war is over or gone.
class NewAllianceWarDetailLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitle[] = "135013";
    static constexpr char kWindowLayout[] = "new/league_main_Popup_window_05_1";
    static constexpr char kSheetTexture[] = "plist/league-0.pvr.ccz";
    static constexpr char kSheetPlist[] = "plist/league-0.plist";
    /// The item that unlocks rally slots.
    static constexpr int32_t kUnlockItem = 1000060;
    static constexpr int32_t kNoWar = 2147483647;
    static constexpr int32_t kNoSlot = 2147483647;
    static constexpr int32_t kTitleZOrder = 500;
    static constexpr int32_t kListZOrder = 400;
    static constexpr int64_t kProgressFrames = 10;

    enum WindowMode : int32_t { kUnlockWindow = 0, kBuyWindow = 1 };
    /// Who a slot is unlocked for: any member, or the player himself.
    enum SlotType : int32_t { kForAnyone = 0, kForMyself = 1 };

    static NewAllianceWarDetailLayer* create() { return createScreen<NewAllianceWarDetailLayer>(); }
    ~NewAllianceWarDetailLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool isSelfWindowShowing() override;
    bool closeOnBackKey() override;
    bool init();
    void update(float seconds) override;

    /// Shows the war, once the screen's pictures are loaded.
    void updateWarDetail(int32_t warId);
    void onResourceLoaded(engine::Texture* texture);
    void doUpdateWarDetail(int32_t warId);
    void onWarDataUpdated(engine::Payload payload);
    void onWarDataDeleted(engine::Payload payload);
    void onBagChanged(engine::Payload payload);
    void onItemListUpdated(engine::Payload payload);
    void onSlotUnlocked(engine::Payload payload);
    void onUnlockEnded(engine::Payload payload);
    /// Closes this screen, the war list and the alliance screen.
    void closeLayers();
    void onGotoButtonClicked(int32_t warId);
    void onReinforceButtonClicked(int32_t warId);
    /// Opens the window that unlocks the slot numbered from 1, or that first buys the items it lacks.
    void unlockSLot(int32_t slotNumber);
    /// The banners that the slot numbered from 1 costs: none for the first three, then twice as many every three.
    static int32_t numItemsToUnlockSlot(int32_t slotNumber);
    /// Whether the player may unlock a slot for himself: not while he holds one kept for him.
    bool canUnlockSlotForMyself() const;
    void initWindow();
    void showUnlockSlotWindow(int32_t need);
    void showBuyItemsWindow(int32_t need);
    void hideWindow();
    void onWindowClicked(engine::Touch* touch);

    int32_t getWarId() const { return warId; }
    int32_t getPendingSlot() const { return pendingSlot; }
    WindowMode getWindowMode() const { return windowMode; }
    bool isJoinAfterUnlock() const { return joinAfterUnlock; }
    AllianceWarTitleWidget* getTitle() const { return title; }
    AllianceWarDetailTableViewLayer* getList() const { return list; }
    engine::Widget* getWindow() const { return window; }
    engine::ColorLayer* getOverlay() const { return overlay; }

private:
    void unlockWith(SlotType type, engine::Widget* button);
    void buyItems();
    /// Whether the window waits for a purchase or an unlock.
    bool isWindowBusy();
    engine::Widget* windowPanel(const char* name) const;

    AllianceWarTitleWidget* title = nullptr;
    AllianceWarDetailTableViewLayer* list = nullptr;
    engine::Widget* root = nullptr;
    engine::Widget* window = nullptr;
    engine::ColorLayer* overlay = nullptr;
    WindowMode windowMode = kUnlockWindow;
    int32_t warId = kNoWar;
    int32_t pendingSlot = kNoSlot;
    int64_t frames = 0;
    bool joinAfterUnlock = false;
    std::shared_ptr<AsyncImageLoader> loader;
};
