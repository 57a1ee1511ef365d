#pragma once

#include <memory>

#include "Engine/Core/Singleton.h"

class SFSPlatformClient;

/// The host's implementations of the platform interfaces. A host other than the Android app replaces them before the
/// game first uses any.
struct Platform : engine::Singleton<Platform> {
    std::shared_ptr<SFSPlatformClient> socket;
};
