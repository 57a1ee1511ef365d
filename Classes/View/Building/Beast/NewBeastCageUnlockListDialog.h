#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
class NewBeastBottomTableView;

/// How many unlock items of a beast cage the player holds against those needed, the unlock pack for sale, and the
/// beast unlock quests that earn the items.
class NewBeastCageUnlockListDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/build_monster_17_1";
    /// The unlock pack: a special gift bag.
    static constexpr char kUnlockPack[] = "unlock_pound2";

    static NewBeastCageUnlockListDialog* create() { return createScreen<NewBeastCageUnlockListDialog>(); }
    static void showWindow();
    static void setSomeAfterCloseFunc(engine::CallAction* action);
    static NewBeastCageUnlockListDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void showBuffWindow() { initWindow(); }
    void initWindow();
    void refreshView();
    void setAfterCloseFunc(engine::CallAction* action);
    bool onClick(engine::Touch* touch) override;

    void onUnlockBeastiaryOK(engine::Payload payload);
    void onSelectedTaskItemCallback(engine::Payload payload);
    void onRefreshTaskListCallback(engine::Payload payload);
    void onRefreshSpecialGiftInfoBack(engine::Payload payload);

    NewBeastBottomTableView* getQuestTable() const { return questTable; }

private:
    void buy();

    NewBeastBottomTableView* questTable = nullptr;
    engine::Ref<engine::CallAction> afterCloseAction;
    int32_t unlockItemId = 0;
    int32_t unlockItemCount = 0;
};
