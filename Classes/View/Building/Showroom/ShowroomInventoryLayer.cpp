/*
 * Shows the pieces that can still be upgraded, on top of a tabbed grid that asks this class which
 * pieces to list and reports taps on its cells. A tap passes the piece's id to the upgrade screen
 * and then opens it. Once a second the remaining times are rewritten for the cells in
 * expiryCountdownCells, a list held by the data manager and shared with the grid, so it is emptied
 * on each refill and when the screen goes.
 */
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr int32_t kShowroomTopQuality = 5;
constexpr float kShowroomCountdownStep = 1.0F;

}  // namespace

// The data manager's list holds plain node pointers; clearing it keeps pointers to this screen's
// cells from outliving them.
ShowroomInventoryLayer::~ShowroomInventoryLayer() { EquipmentDataManager::getInstance()->expiryCountdownCells.clear(); }

bool ShowroomInventoryLayer::init() {
    initGrid();
    addUIMenu("144617");
    schedule(&ShowroomInventoryLayer::updatePerSecond, kShowroomCountdownStep);
    return true;
}

bool ShowroomInventoryLayer::lists(int32_t equipmentId) const {
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    const auto config = piece ? EquipmentConfig::getEquipmentConfig(piece->getEquipmentId()) : nullptr;
    // A record whose piece or row cannot be found stays.
    if (!piece || !config) return true;
    // A piece of quality 4 is listed and one of quality 5 is not; core type 1 is left out at
    // whatever quality.
    return piece->getEquipmentQuality() < kShowroomTopQuality && config->getTypeCore() != 1;
}

void ShowroomInventoryLayer::onRefill() { EquipmentDataManager::getInstance()->expiryCountdownCells.clear(); }

void ShowroomInventoryLayer::onEquipmentItemClicked(EquipmentItemWidget* cell) {
    const EquipmentItemWidget::Info* record = cell ? cell->getInfo() : nullptr;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // A record with id 0 stands for no piece, so a tap on it does nothing.
    if (!record || record->id == 0 || !scene) return;
    if (auto* upgrade = scene->getShowroomUpgradeLayer()) upgrade->refreshview(record->id);
    scene->showShowroomUpgradeLayer();
}

void ShowroomInventoryLayer::updatePerSecond(float /*seconds*/) {
    const int64_t now = server_timestamp();
    // A countdown whose piece has gone is dropped, and the others go on; one that has run out shows its end once.
    std::erase_if(EquipmentDataManager::getInstance()->expiryCountdownCells, [now](engine::Node* node) {
        auto* layout = dynamic_cast<engine::Widget*>(node);
        const auto piece =
            layout ? EquipmentDataManager::getInstance()->getEquipmentData(static_cast<int32_t>(layout->getDataIndex()))
                   : nullptr;
        // Also reached when the node is no widget, since no piece is looked up then.
        if (!piece) return true;
        game::ui::fill(layout,
                       {Fill::text("Label_time", tr(getTimestampDeviationString(piece->getExpirydate(), true)))});
        // Tested after the text is written, so the final text stays on the cell. An expiry equal
        // to the present second already counts as run out.
        return now >= piece->getExpirydate();
    });
}
