#pragma once

#include <filesystem>
#include <string>

#include "Tests/Runner/Screens.h"

namespace test {

/// Where `picture NAME` writes.
std::filesystem::path pictureFile(const std::string& name);

/// Plays a script (see docs/testing.md) on a fresh engine, up to the first line that fails. Returns what went wrong,
/// with `name`, the line and the screen; empty if nothing did.
std::string playJourney(const std::string& name, const std::string& script,
                        std::span<const Screen> screens = registeredScreens());

}  // namespace test
