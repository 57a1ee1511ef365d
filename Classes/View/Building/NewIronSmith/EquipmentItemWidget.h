#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Data/Lord/HeroBuild.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The cell of one owned equipment, or of an empty place, in the forge's grids: quality frame, icon, required level,
/// gems, the lock of the fourth socket, the selection and equipped marks, the blinking new mark, and the flame and
/// timer of core equipment.
class EquipmentItemWidget : public UIWidget {
public:
    enum Kind : int32_t { kEmpty = 0, kEquipment = 1 };

    struct Info {
        int32_t kind = kEmpty;
        /// The owned equipment's id; 0 for an empty cell.
        int32_t id = 0;
        bool selected = false;
        bool equipped = false;
    };
    /// An empty place, for padding a grid's last row.
    static Info EMPTY_INFO;

    static constexpr char kEquipmentLayout[] = "new/lords_new_08_1";
    static constexpr char kEmptyLayout[] = "new/forge_new_29_1";
    static constexpr char kPlaceholderIcon[] = "icon_equipment_0000";
    static constexpr char kGemPlaceholderIcon[] = "icon_material_0000";
    static constexpr int32_t kSocketCount = 4;

    static EquipmentItemWidget* create() { return createScreen<EquipmentItemWidget>(); }
    ~EquipmentItemWidget() override;

    /// The records of every owned equipment that fits one of the places, highest status and level first; `equipped`
    /// marks what the player's hero wears.
    static std::vector<Info> getInfos(const std::vector<EquipmentPos>& places);
    /// Whether the fourth gem socket of such equipment is unlocked.
    static bool isEffectOpen(int32_t type, int32_t coreFlag);

    bool init();
    void onExit() override;
    /// Draws the cell from the record and keeps it.
    void updateItem(Info* record);
    void setSelected(bool selected);
    void setEquipped(bool equipped);
    /// Socket 0 to 3: shown when it holds a gem, with the gem's icon.
    void showGem(int32_t gemId, int32_t socket);

    Info* getInfo() const { return info; }
    /// The layout of the equipment on show; null for an empty place.
    engine::Widget* getEquipmentLayout() const { return equipmentLayout; }
    engine::Widget* getEmptyLayout() const { return emptyLayout; }

private:
    /// Takes this cell's layout out of the list of running countdowns.
    void leaveCountdowns();
    void drawEquipment(const Info& record);

    engine::Widget* equipmentLayout = nullptr;
    engine::Widget* emptyLayout = nullptr;
    Info* info = nullptr;
};
