/*
 * Picks one weather for the city among the configured rows that are active now, shows its
 * particles and sets one-shot timers, one to fade them out and one to pick again. showParticle
 * does this for init, for both reconnect handlers and for the updateShow timer, so it can run
 * while earlier timers are still pending.
 */
#include "Classes/View/Main/VillageParticleLayer.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/View/Main/VillageAmbience.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Director.h"

namespace {

// The initializer does the work: it registers the class for its role as the program loads, and
// MainScene makes the layer through that role.
[[maybe_unused]] const bool kCityParticlesRegistered =
    SceneLayerFactory<SceneCityParticles>::use<VillageParticleLayer>();

constexpr int32_t kWeatherType = 7;

int64_t particleNow() { return server_timestamp(); }

}  // namespace

bool VillageParticleLayer::init() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    observe(this, note::kAppDidAutoRetry, &VillageParticleLayer::onAppDidAutoRetry);
    observe(this, note::kAppDidAutoReconnect, &VillageParticleLayer::onAppDidAutoReconnect);
    showParticle();
    return true;
}

void VillageParticleLayer::onAppDidAutoRetry(engine::Payload) { showParticle(); }

void VillageParticleLayer::onAppDidAutoReconnect(engine::Payload) { showParticle(); }

void VillageParticleLayer::showParticle() {
    std::vector<int32_t> candidates;
    for (const auto& [id, row] : BuildingConfigManager::getInstance()->getCityAnimationConfigs()) {
        if (row && row->getType() == kWeatherType && village::isActive(*row, particleNow())) candidates.push_back(id);
    }
    // The predicate asks for a row with at least one name, because the first name is read below; 0
    // means that nothing was chosen.
    const int32_t chosen =
        village::pickCityAnimation(candidates, particleNow(), engine::Random::real(0, 1),
                                   [](const CityAnimationConfig& row) { return !row.getArmatureNames().empty(); });
    const auto row = chosen ? BuildingConfigManager::getInstance()->getCityAnimationConfig(chosen) : nullptr;
    weather = row ? row->getArmatureNames()[0] : "no";
    interval = row ? row->getInterval() : 0;

    if (weather == "sun" || weather == "rain" || weather == "snow") removeAllChildren();
    if (weather == "rain" || weather == "snow") {
        const engine::Size size = getContentSize();
        for (int32_t n = 1; n <= 3; ++n) {
            auto* particles = engine::ParticleSystem::create("ui/new/" + weather + std::to_string(n) + ".plist");
            if (!particles) continue;
            particles->setAnchorPoint(engine::anchors::kMiddle);
            particles->setPosition({size.width * 0.5f, size.height});
            particles->setCascadeOpacityEnabled(true);
            addChild(particles);
        }
    }
    // Both timers count from this call. With an interval of 300, rain fades from second 60 to 63
    // and the next choice comes at 300; with 40, the choice at 40 cancels the pending fade.
    unschedule(&VillageParticleLayer::updateRemove);
    unschedule(&VillageParticleLayer::updateShow);
    scheduleOnce(&VillageParticleLayer::updateRemove, kShowSeconds);
    // Without a weather to wait for, choosing again at once would choose every frame.
    if (interval > 0) scheduleOnce(&VillageParticleLayer::updateShow, interval);
}

void VillageParticleLayer::updateRemove(float) {
    // The removal waits for the fade to end, so the list of children stays unchanged during this
    // loop.
    for (engine::Node* child : getChildren()) {
        child->runAction(engine::sequence(engine::fadeOut(kFadeSeconds), engine::removeSelf()));
    }
}

void VillageParticleLayer::updateShow(float) { showParticle(); }
