#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Starts the game again from the loading scene, with a clean player state.
class GameController : public engine::Object, public engine::Singleton<GameController> {
public:
    void init() {}
    void doRestartGame();
};
