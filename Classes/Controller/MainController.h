#pragma once

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// What follows every login, and what waits for the switch from the world map back to the city.
class MainController : public engine::Object, public engine::Singleton<MainController> {
public:
    void init();

    void onSwitchToVillageStartEvent(engine::Payload payload);
    void onSwitchToVillageEndEvent(engine::Payload payload);
    /// Tells the server of the attribution, the deep link and the push token.
    void onUserLogin(engine::Payload payload);

private:
    std::string afterEvent_;
    ValueMap afterEventParams_;
};
