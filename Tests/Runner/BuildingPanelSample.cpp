/*
 * Gives the main scene a step that fills the upgrade panel for one gallery page. The step runs
 * later, when it is handed the panel, so the free plot, the headquarters and the stock are looked
 * up at that time and not when the step is made.
 */
#include "Tests/Runner/BuildingPanelSample.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"

namespace test {
namespace {

constexpr int32_t kWood = 600001;
constexpr int32_t kPanelConstruction = 400100;

/// A usable plot meant for the type on which nothing stands; 0 when there is none.
int32_t freePlot(int32_t type) {
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        // The type must equal a whole entry of the list between the bars; a part of an entry does
        // not match.
        if (plot->getLock() == 0 || !vector_contains(string_split(plot->getBuilding(), "|"), std::to_string(type)))
            continue;
        const auto& buildings = BuildingDataManager::getInstance()->getBuildings();
        // A building whose status is absent does not occupy its plot, though it still carries the
        // plot's position.
        if (std::ranges::none_of(buildings, [plotId = id](const auto& entry) {
                return entry.second->getPos() == plotId && entry.second->getStatus() != Building::kAbsent;
            }))
            return id;
    }
    return 0;
}

// The id of the highest headquarters, 0 when the player has none.
int32_t headquarters() {
    const auto building = Building::getHighestLevelBuilding(BuildingType::kHeadquarters);
    return building ? building->getId() : 0;
}

}  // namespace

MainScene::ScreenStep prepareBuildingPanel(const std::string& page) {
    return [page](TouchChainNode& node) {
        // A cast to a reference: a node of another class throws std::bad_cast here.
        auto& panel = dynamic_cast<NewBuildingUpgradeLayer&>(node);
        // The gallery waits for a node of the page's name.
        panel.setName(page);
        if (page == "NewBuildingUpgradeLayerUpgrade") return panel.updateUpgrade(headquarters());
        if (page == "NewBuildingUpgradeLayerShort") {
            // The wood is lowered before the panel is filled. The stock belongs to the GameUser
            // singleton, so the change outlasts the panel.
            const auto stock = GameUser::getInstance()->getResource();
            stock->updateResourceInfo(kWood, 120);
            stock->update(0);
            return panel.updateUpgrade(headquarters());
        }
        if (page == "NewBuildingUpgradeLayerResearch") return panel.updateResearch(kPanelConstruction);
        // Every other name ends here, and the plot is 0 when no farm plot is free.
        panel.updateConstruction(freePlot(BuildingType::kFarm), BuildingType::kFarm);
    };
}

}  // namespace test
