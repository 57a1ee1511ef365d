#pragma once

namespace engine {
class Scene;
}

namespace test {

/// The main scene of the developed city with the HUD's side panels full: city buffs, events, the watchtower's alarm and
/// alliance help, and the task panel with a quest to do and one to claim.
engine::Scene* createHudPanelsSample();

}  // namespace test
