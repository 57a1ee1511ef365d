#pragma once

namespace engine {
class Scene;
}

namespace test {

/// The developed city alive: walkers on the roads, an errand running with its runner on the way, the watch tower's
/// alarm and a reward rising.
engine::Scene* createVillageLifeSample();
/// The tutorial's monster struggling at the gate while the player tames it.
engine::Scene* createVillageGuideCartoonSample();

}  // namespace test
