#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

/// A player without limits to time or resources, who builds and researches whatever the packed tables allow.
struct CityContent : test::ConfigTest {
    CityContent() {
        const auto app = test::programFolder() / "../content/app";
        engine::FileUtils::getInstance()->setSearchPaths({app});
        folder.write("json/database.pd", test::readFile(app / "json/database.pd"));
        ConfigManager::getInstance()->loadConfig();
    }

    bool meets(const std::string& conditions) {
        for (const auto& [id, level] : TreeLineCondition::getTreeLineConditions(conditions)) {
            if (levels[id] < level) return false;
        }
        return true;
    }

    /// Whether anything was left to do.
    bool advance() {
        bool advanced = false;
        const auto raise = [&](int32_t type, int32_t level, bool allowed) {
            if (!allowed || levels[type] != level - 1) return;
            levels[type] = level;
            advanced = true;
        };
        for (const auto& [id, row] : BuildingConfig::getBuildingConfigs()) {
            raise(row->getType(), row->getLevel(), meets(row->getBuild()));
        }
        for (const auto& [id, row] : ScienceConfig::table().all()) {
            raise(id - row->getLevel() + 1, row->getLevel(),
                  meets(row->getConditionBuilding()) && meets(row->getConditionScience()));
        }
        return advanced;
    }

    std::map<int32_t, int32_t> levels;
};

TEST_F(CityContent, EveryLevelAndTroopCanBeReached) {
    while (advance()) {
    }
    std::set<int32_t> withPlot;
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        withPlot.insert(plot->getBuildings().begin(), plot->getBuildings().end());
    }
    ArmDesc::loadArmDesc();
    ASSERT_FALSE(withPlot.empty() || ScienceDesc::table().all().empty() || ArmDesc::table().all().empty());

    for (const auto& [type, building] : BuildingDesc::table().all()) {
        EXPECT_EQ(levels[type], building->getMaxLevel()) << type;
        EXPECT_TRUE(withPlot.contains(type)) << type;
    }
    for (const auto& [id, science] : ScienceDesc::table().all()) EXPECT_EQ(levels[id], science->getMaxLevel()) << id;
    for (const auto& [id, arm] : ArmDesc::table().all()) {
        EXPECT_TRUE(meets(arm->getNeedBuilding()) && meets(arm->getNeedScience())) << id;
    }
}

}  // namespace
