#pragma once

#include "Classes/View/Building/Layers/EquipmentTabGrid.h"
#include "Classes/View/CreateScreen.h"

/// The equipment that the showroom can still raise: the player's pieces below the highest quality, by place in six
/// tabs, with the time left of those that expire. A tap opens the upgrade of that piece.
class ShowroomInventoryLayer : public EquipmentTabGrid {
public:
    static ShowroomInventoryLayer* create() { return createScreen<ShowroomInventoryLayer>(); }
    ~ShowroomInventoryLayer() override;

    bool init();
    void onEquipmentItemClicked(EquipmentItemWidget* cell) override;
    void updatePerSecond(float seconds);

protected:
    /// A piece that the showroom can still raise: below the top quality and not a core.
    bool lists(int32_t equipmentId) const override;
    /// The grid's cells list their countdowns again as they are filled.
    void onRefill() override;
};
