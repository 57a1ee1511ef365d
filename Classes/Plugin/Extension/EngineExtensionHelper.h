#pragma once

#include "Engine/Core/Singleton.h"

/// Hands the engine the game's texture key and font tables: at launch, and again after a change of language.
class EngineExtensionHelper : public engine::Singleton<EngineExtensionHelper> {
public:
    EngineExtensionHelper();
    ~EngineExtensionHelper();
    void initContext();
    void initPvrEncryption();
    void initTextConfig();
};
