/*
 * Writes the text that names a required building and its level, using the building's type number
 * in place of its name when it has no description.
 */
#include "Classes/View/Building/Research/ResearchSheets.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"

namespace game::research {

std::string requirementText(const BuildingConfig::PreBuilding& need) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(need.type);
    return tr("900314", need.level, desc ? tr(desc->getName()) : std::to_string(need.type));
}

}  // namespace game::research
