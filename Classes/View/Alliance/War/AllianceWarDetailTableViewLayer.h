#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceWarSlotWidget;
class IQueue;
namespace engine {
class ColorLayer;
}  // namespace engine

/// The places of a war's troops, a row each: for a rally its slots in the server's order, for a team defence the
/// marches that reinforce followed by the places still free. From the rows the player joins the rally, unlocks its
/// next locked slot, speeds up a march on its way and opens a march to see its troops.
class AllianceWarDetailTableViewLayer : public TableViewLayer {
public:
    // The entries of places that hold no march; a march stands by its id.
    static constexpr int32_t OPEN_SLOT_ID = 2147483647;
    static constexpr int32_t LOCKED_SLOT_ID = 2147483646;
    static constexpr int32_t EMPTY_SLOT_ID = 2147483645;
    static constexpr int32_t RESERVED_SLOT_ID = 2147483644;
    static constexpr int32_t kNoWar = 2147483647;
    static constexpr float kBottomRoom = 150;
    static constexpr int64_t kProgressFrames = 10;
    /// The speed-up screen's title for a march.
    static constexpr char kBoostTitle[] = "201802";

    static AllianceWarDetailTableViewLayer* create() { return createScreen<AllianceWarDetailTableViewLayer>(); }

    void update(float seconds) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// Shows the war's places between `top` points below the top of the screen and the bottom room, once its marches
    /// have come; a war asked for meanwhile is ignored.
    void updateWarDetail(int32_t warId, int32_t top);
    /// Rebuilds the rows from what is known of the war.
    void updateWarDetail();
    void onWarDetailUpdated(engine::Payload payload);
    /// How many members a team defence takes.
    int32_t getSlotCount() const;
    int32_t getEmptySlotCount() const;
    /// The first locked slot of the war from 0, or -1.
    int32_t getFirstLockedSlotIndex() const;
    void onJoinSlotClicked();
    void onUnlockSlotClicked(AllianceWarSlotWidget* row);
    void onBoostClicked(int32_t detailId);
    void onSlotClicked(bool expanded, AllianceWarSlotWidget* row);

    int32_t getWarId() const { return warId; }
    const std::vector<int32_t>& getEntries() const { return entries; }
    const std::vector<float>& getHeights() const { return heights; }
    engine::ColorLayer* getOverlay() const { return overlay; }
    const std::shared_ptr<IQueue>& getBoostQueue() const { return boostQueue; }

private:
    void doUpdateWarDetail();

    std::vector<int32_t> entries;
    std::vector<float> heights;
    std::vector<bool> expanded;
    engine::ColorLayer* overlay = nullptr;
    int32_t warId = kNoWar;
    int64_t frames = 0;
    std::shared_ptr<IQueue> boostQueue;
};
