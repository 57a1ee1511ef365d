#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Brings every cross-screen controller to life at one moment of start-up, so that their observers are registered
/// before the start-up runs and before any screen exists.
class ControllerLoader : public engine::Object, public engine::Singleton<ControllerLoader> {
public:
    void init() {}
    /// Creates the controllers in a fixed order; those that exist already are left as they are.
    void start();
};
