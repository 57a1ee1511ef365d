#pragma once

namespace engine {
class Scene;
}

namespace test {

/// Loads the packed tables and the English texts, as the game reads them after its download.
void useTablesAndTexts();

/// A zoomable city map with the marks, name plates, bubbles, tips and the tamed beast's panel on it.
engine::Scene* createCityMapSample();
/// A paged list of the city's buffs, two pages loaded and the third on its way.
engine::Scene* createPagedBuffsSample();
/// One of each tab row, button bar and item grid, arranged.
engine::Scene* createTabRowsSample();

}  // namespace test
