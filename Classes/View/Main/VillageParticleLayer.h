#pragma once

#include <string>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

/// The weather over the city: sun, rain or snow, chosen by weight among the configured ones and chosen again after
/// each one's interval. Rain and snow fade away after a minute.
class VillageParticleLayer : public TouchChainNodeLayer, public SceneCityParticles {
public:
    static constexpr float kShowSeconds = 60;
    static constexpr float kFadeSeconds = 3;

    CREATE_WITH_INIT(VillageParticleLayer)
    bool init();

    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesMoved(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesEnded(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesCancelled(const engine::Touches&, engine::Event*) override { return false; }
    bool onClick(engine::Touch*) override { return false; }

    void onAppDidAutoRetry(engine::Payload payload);
    void onAppDidAutoReconnect(engine::Payload payload);
    void showParticle();
    void updateRemove(float);
    void updateShow(float);
    /// "sun", "rain", "snow", or "no" when nothing was configured.
    const std::string& getWeather() const { return weather; }

private:
    std::string weather = "no";
    float interval = 0;
};
