#pragma once

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Singleton.h"

/// The facade of a screen-recording service. No host has one, so every call is without effect.
class AppseeSDK : public engine::Singleton<AppseeSDK> {
public:
    void startScreen(const std::string& /*name*/) {}
    void addEvent(const std::string& /*name*/, const ValueMap& /*params*/ = {}) {}
    void onUserLogin() {}
    void pause() {}
    void resume() {}
};
