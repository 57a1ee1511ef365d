#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Tests/Runner/Screens.h"

namespace test {

/// Where `picture NAME` writes.
std::filesystem::path pictureFile(const std::string& name);

/// Plays a script (see docs/testing.md) on a fresh engine, up to the first line that fails. Returns what went wrong,
/// with `name`, the line and the screen; empty if nothing did. A `batch` from 1 plays only that batch of a line that
/// runs in batches.
std::string playJourney(const std::string& name, const std::string& script,
                        std::span<const Screen> screens = registeredScreens(), int32_t batch = 0);

/// A part of a longer script that has a verdict of its own. Each stands on its own, from an engine just started.
struct Stage {
    std::string name;
    std::string script;
};

/// Plays the stages one after the other on one fresh engine, so that they share the start of a game. Returns what went
/// wrong in each, in their order; empty where nothing did. A stage that fails ends that engine, and each one after it
/// is played on an engine of its own.
std::vector<std::string> playStages(std::span<const Stage> stages,
                                    std::span<const Screen> screens = registeredScreens());

}  // namespace test
