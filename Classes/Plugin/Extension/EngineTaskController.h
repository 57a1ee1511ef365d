#pragma once

#include <deque>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Spreads work over frames: posts the queued notifications one at a time, ten a second. For the main thread.
class EngineTaskController : public engine::Object, public engine::Singleton<EngineTaskController> {
public:
    void addTask(std::string name, ValueMap params);
    void updateTask(float seconds);

private:
    struct EngineTask {
        std::string name;
        ValueMap params;
    };

    std::deque<EngineTask> tasks_;
};
