#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace test {

/// The developed city under the queue panel with running, free and idle jobs ("QueuePanelWidget"), or under the
/// second-queue window, a playing system notice or the resource menu, by page.
engine::Scene* createQueuePanelSample(const std::string& page);

}  // namespace test
