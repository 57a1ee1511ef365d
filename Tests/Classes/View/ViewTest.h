#pragma once

#include "Tests/Support/SceneTest.h"

namespace test {

/// A running scene with the game's packed content: its layouts, sheets, settings and texts.
class ViewTest : public SceneTest {
protected:
    ViewTest();
};

}  // namespace test
