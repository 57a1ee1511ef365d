#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceWarDetail;
namespace engine {
class Touch;
}  // namespace engine

/// One place of a war's troops: a locked or open rally slot, a slot kept for one member, an empty place of a team
/// defence, or a member's march with its troops, which the row lists when it is opened.
class AllianceWarSlotWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_07_league_war06_1";
    static constexpr char kTroopLayout[] = "new/league_main_07_league_war09_1";
    /// The height of a troop line, and what the open row adds round the lines.
    static constexpr float kTroopRowHeight = 35;
    static constexpr float kOpenMargin = 60;

    /// What a row stands for and what it does.
    enum State : int32_t {
        kNoAction = 0,
        kLocked = 1,
        kOpen = 2,
        kMarching = 3,
        kArrived = 4,
        kTeamAttackMember = 5,
        kReserved = 6,
    };

    static AllianceWarSlotWidget* create() { return createScreen<AllianceWarSlotWidget>(); }
    static float getNormalHeight() { return 90; }
    /// All the troops of a march; none for no march.
    static int32_t getNumTroops(const AllianceWarDetail* march);

    void onExit() override;
    bool init();

    /// Fills the row for the place at `index` of the war: `entry` is a march's id or one of the list's place kinds.
    void updateSlot(int32_t index, int32_t warId, int32_t entry, bool expanded, bool teamAttack);
    /// The bar and the time left of a march on its way to the rally.
    void updateMarchProgress();
    /// A row whose war has gone shows only its frame.
    void clearSlot();
    bool onClick(engine::Touch* touch);
    bool isJoinSlotClicked(engine::Touch* touch);
    bool isUnlockSlotClicked(engine::Touch* touch);
    bool isBoostClicked(engine::Touch* touch);
    bool isSlotClicked(engine::Touch* touch);
    void openSlot();
    void closeSlot();

    std::function<void()> onJoinSlotClicked = [] {};
    std::function<void(AllianceWarSlotWidget* row)> onUnlockSlotClicked = [](AllianceWarSlotWidget*) {};
    std::function<void(int32_t detailId)> onBoostClicked = [](int32_t) {};
    std::function<void(bool expanded, AllianceWarSlotWidget* row)> onSlotClicked = [](bool, AllianceWarSlotWidget*) {};

    int32_t getState() const { return state; }
    int32_t getIndex() const { return index; }
    int32_t getEntry() const { return entry; }
    bool isExpanded() const { return expanded; }
    engine::Widget* getLayout() const { return layout; }
    const std::vector<engine::Widget*>& getTroopRows() const { return troopRows; }

private:
    void initSlotWidget();
    void updateLockedSlot();
    void updateUnlockedSlot();
    void updateEmptySlot();
    void updateOwndSlot();
    void updateTroopsSlot(bool expanded);
    void dropTroopRows();
    /// The child's size at creation, plus `extra` in height.
    void resizeChild(const char* name, engine::Size base, float extra);

    int32_t state = kNoAction;
    engine::Widget* layout = nullptr;
    engine::Size layoutSize;
    engine::Size backSize;
    engine::Size troopPanelSize;
    engine::Size troopBackSize;
    std::vector<engine::Widget*> troopRows;
    int32_t warId = 0;
    int32_t entry = 0;
    int32_t index = 0;
    bool expanded = false;
    bool teamAttack = false;
};
