#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The kingdom map, the map of kingdoms and its go-to window, in the main scene with the HUD of their modes, from
/// what the sandbox serves.
engine::Scene* createKingdomMapSample(const std::string& page);

}  // namespace test
