#pragma once

namespace engine {
class Scene;
}

namespace test {

/// The HUD's side buttons of every offer, with their countdowns and badges, in a grid.
engine::Scene* createSideButtonsSample();

}  // namespace test
