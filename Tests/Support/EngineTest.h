#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

namespace test {

/// The base of all fixtures: no singleton exists yet, the clock stands still, chance is seeded, and a fault that the
/// test does not take from `log` fails it.
class EngineTest : public testing::Test {
protected:
    /// 2025-01-15 12:00:00 UTC.
    static constexpr int64_t kStartMs = 1'736'942'400'000;

    EngineTest();
    ~EngineTest() override;

    /// Expects that exactly one fault was reported since the last call, and that it holds `text`.
    void expectFault(const std::string& text);

    LogCapture log;
    TemporaryFolder folder;
};

}  // namespace test
