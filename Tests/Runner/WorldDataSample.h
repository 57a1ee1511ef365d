#pragma once

namespace engine {
class Scene;
}

namespace test {

/// A few blocks of a neighbouring kingdom as the sandbox serves them, drawn by the world map's tile contents at the
/// map's zoom, over a plain ground: cities of several levels with their lords' names, shields, fields, monsters and
/// a wonder.
engine::Scene* createWorldDataSample();

}  // namespace test
