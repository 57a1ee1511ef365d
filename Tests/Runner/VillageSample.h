#pragma once

namespace engine {
class Scene;
}

namespace test {

/// The city view of a player who has just begun: the starting buildings on their plots.
engine::Scene* createNewVillageSample();

}  // namespace test
