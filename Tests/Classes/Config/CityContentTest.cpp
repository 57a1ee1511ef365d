/*
 * Loads the packed database and checks that its content holds together: building levels, sciences
 * and troops can be reached, pictures exist, places lie on the map and boosts carry the right
 * caption. The first test plays a simulated player whose whole state is one map of levels, raised
 * by passes over the rows until a pass changes nothing. The other tests put their questions to the
 * loaded tables directly.
 */
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Strings.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Secrets.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

/// A player without limits to time or resources, who builds and researches whatever the packed tables allow.
struct CityContent : test::ConfigTest {
    CityContent() {
        const auto app = test::programFolder() / "../content/app";
        engine::FileUtils::getInstance()->setSearchPaths({app});
        // The archive goes into the writable folder before loadConfig() runs, which fills the
        // tables from it.
        folder.write("json/database.pd", test::readFile(app / "json/database.pd"));
        ConfigManager::getInstance()->loadConfig();
    }

    bool meets(const std::string& conditions) {
        for (const auto& [id, level] : TreeLineCondition::getTreeLineConditions(conditions)) {
            // Reading levels[id] adds a missing id with level 0, so a building or science that was
            // never started fails any condition that asks for level 1 or more. A text without
            // conditions is met at once.
            if (levels[id] < level) return false;
        }
        return true;
    }

    /// Whether anything was left to do.
    bool advance() {
        bool advanced = false;
        const auto raise = [&](int32_t type, int32_t level, bool allowed) {
            // A level can be raised only from the one right below it: a row for level 3 does
            // nothing while the type stands at 1. As levels never fall, a row succeeds at most
            // once, which is what brings the caller's loop to an end.
            if (!allowed || levels[type] != level - 1) return;
            levels[type] = level;
            advanced = true;
        };
        for (const auto& [id, row] : BuildingConfig::getBuildingConfigs()) {
            raise(row->getType(), row->getLevel(), meets(row->getBuild()));
        }
        for (const auto& [id, row] : ScienceConfig::table().all()) {
            // The levels of a science have ids in a row, and the first of them names the science.
            // Ids 200, 201 and 202 with levels 1, 2 and 3 all give 200, the key under which the
            // conditions and ScienceDesc look for it.
            raise(id - row->getLevel() + 1, row->getLevel(),
                  meets(row->getConditionBuilding()) && meets(row->getConditionScience()));
        }
        return advanced;
    }

    std::map<int32_t, int32_t> levels;
};

TEST_F(CityContent, EveryLevelAndTroopCanBeReached) {
    // One pass is not enough, since a row refused early in a pass may be allowed by a row raised
    // later in it. The loop stops at the first pass that raises nothing.
    while (advance()) {
    }
    std::set<int32_t> withPlot;
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        withPlot.insert(plot->getBuildings().begin(), plot->getBuildings().end());
    }
    ArmDesc::loadArmDesc();
    // With an empty table the loops below would check nothing and still pass.
    ASSERT_FALSE(withPlot.empty() || ScienceDesc::table().all().empty() || ArmDesc::table().all().empty());

    for (const auto& [type, building] : BuildingDesc::table().all()) {
        // Levels rise one at a time, so reaching the maximum also proves that no level between is
        // missing or blocked for good.
        EXPECT_EQ(levels[type], building->getMaxLevel()) << type;
        EXPECT_TRUE(withPlot.contains(type)) << type;
    }
    for (const auto& [id, science] : ScienceDesc::table().all()) EXPECT_EQ(levels[id], science->getMaxLevel()) << id;
    for (const auto& [id, arm] : ArmDesc::table().all()) {
        // Troops unlock nothing here, so it is enough to test their conditions once, against the
        // final levels.
        EXPECT_TRUE(meets(arm->getNeedBuilding()) && meets(arm->getNeedScience())) << id;
    }
}

TEST_F(CityContent, EveryBuildingLevelAndPlotHasItsPictureOnAGroundThatHoldsThem) {
    engine::Image::setTextureKey(secrets::kTextureKey);
    auto* frames = engine::SpriteFrameCache::getInstance();
    const auto hasFrame = [frames](const std::string& name) {
        return frames->getSpriteFrameByName(name + ".png") != nullptr;
    };

    // Six tiles, three to a row, make the map.
    engine::Size map;
    for (int32_t n = 11; n <= 16; ++n) {
        engine::Sprite* tile = engine::Sprite::create(fmt::format("ui/new/city_{}.png", n));
        ASSERT_NE(tile, nullptr) << n;
        // Tiles 11 to 13 are the upper row and add up to the width. Tiles 11 and 14 each begin a
        // row, both leaving 2 when divided by 3, and add up to the height.
        if (n <= 13) map.width += tile->getContentSize().width;
        if (n % 3 == 2) map.height += tile->getContentSize().height;
    }
    // The tame bull's walk reaches this far to the right.
    EXPECT_GT(map.width, 3869.5f);
    // The edges do not count as on the map: a place with x = 0 or y = 0 fails.
    const auto onMap = [&map](float x, float y) { return x > 0 && y > 0 && x < map.width && y < map.height; };

    for (const auto& [id, row] : BuildingConfig::getBuildingConfigs()) {
        const auto pieces = getStringVectorFromString(row->getShape(), "|");
        if (row->getType() != 101700) {
            // This has to be an ASSERT, because the next line reads pieces[0].
            ASSERT_EQ(pieces.size(), 1u) << id;
            EXPECT_TRUE(hasFrame(pieces[0])) << pieces[0];
            continue;
        }
        // The wall: pieces with places, one of which carries the level and the hammer.
        int32_t badged = 0;
        for (const std::string& piece : pieces) {
            const auto parts = getStringVectorFromString(piece, ";");
            // A piece such as "name;120;340" gives a frame and its place. The test must stop at
            // any other number of parts, since the lines below read all three.
            ASSERT_EQ(parts.size(), 3u) << piece;
            EXPECT_TRUE(hasFrame(parts[0])) << parts[0];
            EXPECT_TRUE(onMap(std::stof(parts[1]), std::stof(parts[2]))) << piece;
            // The comparison adds 0 or 1, so the sum counts the wall's pieces that carry the
            // badge. Both none and two fail the check after the loop.
            badged += parts[0].starts_with("building_101700");
        }
        EXPECT_EQ(badged, 1) << id;
    }
    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        EXPECT_TRUE(hasFrame(plot->getIcon())) << id;
        EXPECT_TRUE(onMap(plot->getX(), plot->getY())) << id;
    }
    for (const char* name :
         {"maincity_lv", "levelup", "build_lv", "city_lv_0", "city_lv_9", "build_lv_0", "build_lv_9"}) {
        EXPECT_TRUE(hasFrame(name)) << name;
    }
}

// The lord's boosts list heads each group with what its effects boost: the resources under the economy, the troops'
// might under the troops, the traps under the defence and the marches under theirs.
TEST_F(CityContent, EachBoostOfTheLordsListStandsUnderTheGroupOfWhatItBoosts) {
    EffectDesc::loadEffectDesc();
    const auto captionOf = [](int32_t effect) {
        const EffectDesc::Ptr desc = EffectDesc::getEffectDesc(effect);
        // An effect without a row gives a text that equals no caption, so the check fails with a
        // clear message and not on a null pointer.
        return desc ? getEffectViewName(desc->getView()) : "no such effect";
    };
    // The captions' keys: "160302" economy, "160303" troops, "160304" defence, "160305" marches, "160307" other.
    const std::pair<int32_t, const char*> cases[] = {
        {1001, "160302"}, {1013, "160302"}, {1025, "160302"}, {2000, "160302"}, {2001, "160302"},
        {2034, "160302"}, {3000, "160303"}, {3200, "160303"}, {3220, "160303"}, {2060, "160303"},
        {3205, "160304"}, {2064, "160304"}, {2040, "160305"}, {3030, "160305"}, {6020, "160307"},
    };
    for (const auto& [effect, caption] : cases) EXPECT_EQ(captionOf(effect), caption) << effect;
}

}  // namespace
