#pragma once

#include "Engine/Render/Surface.h"

namespace engine {

/// What the engine calls at the turning points of the process's life, on the main thread.
class Application {
public:
    virtual ~Application() = default;

    virtual SurfaceFormat getSurfaceFormat() const { return {}; }
    /// Sets the screen up and runs the first scene; false ends the process.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
};

}  // namespace engine
