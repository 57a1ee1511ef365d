/*
 * Feeds weather rows into the city animation table and checks which weather the layer takes, how
 * many particle systems it then holds and which of its timers run. The layer is expected to follow
 * the table when it is created and again on showParticle(), so a row has to be in place before
 * either call.
 */
#include "Classes/View/Main/VillageParticleLayer.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Random.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

class VillageParticleLayerTest : public test::ViewTest {
protected:
    // The rain test adds id 1 three times, and the kind added last is the one it expects to see.
    static void weather(int32_t id, const std::string& kind, float rate, float interval) {
        CityAnimationConfig::table().add({{"id", id},
                                          {"type", 7},
                                          {"asset", kind},
                                          {"rate", rate},
                                          {"interval", interval},
                                          {"release", "2020-1-1"},
                                          {"release_end", "2099-12-31"}});
    }
    /// The city's own rows are read first, so that they do not come back.
    static void onlyTheseRows() {
        CityAnimationConfig::table().all();
        CityAnimationConfig::table().reset();
    }
    // Counts direct children alone; a particle system nested deeper would not be found.
    static size_t particles(VillageParticleLayer* layer) {
        return std::ranges::count_if(layer->getChildren(), [](engine::Node* child) {
            return dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        });
    }
};

TEST_F(VillageParticleLayerTest, RainFallsForAMinuteAndSunClearsIt) {
    onlyTheseRows();
    weather(1, "rain", 1, 120);
    VillageParticleLayer* layer = add(VillageParticleLayer::create());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getWeather(), "rain");
    EXPECT_EQ(particles(layer), 3u);
    EXPECT_FALSE(layer->onClick(nullptr));
    // At 59 seconds all three systems still stand; 4 more bring it to 63, past the minute and the
    // fade.
    seconds(59);
    EXPECT_EQ(particles(layer), 3u);
    seconds(4);  // a minute, and the fade
    EXPECT_EQ(particles(layer), 0u);

    weather(1, "snow", 1, 120);
    layer->showParticle();
    EXPECT_EQ(particles(layer), 3u);
    weather(1, "sun", 1, 120);
    layer->showParticle();
    EXPECT_EQ(layer->getWeather(), "sun");
    EXPECT_EQ(particles(layer), 0u);
}

TEST_F(VillageParticleLayerTest, WithoutWeatherNothingIsChosenAgainAndAgain) {
    onlyTheseRows();
    VillageParticleLayer* layer = add(VillageParticleLayer::create());
    EXPECT_EQ(layer->getWeather(), "no");
    // With "no" weather the show timer is off, while the remove timer stays scheduled.
    EXPECT_FALSE(layer->isScheduled(&VillageParticleLayer::updateShow));
    EXPECT_TRUE(layer->isScheduled(&VillageParticleLayer::updateRemove));
}

}  // namespace
