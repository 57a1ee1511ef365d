/*
 * Draws building art straight from the configuration tables, without a player's data: sheets that
 * show each type at three levels, and the city's ground with its plots filled. Both scenes load
 * the tables first, since the lookups of pictures and levels read them. The pictures stand on the
 * middle of their lower edge, so one position works for cells and plots alike. The wall is kept
 * out of both loops, because its shape is a list of placed pieces; the ground scene adds it on its
 * own.
 */
#include "Tests/Runner/CityArtSample.h"

#include <fmt/format.h>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Strings.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Runner/MapWidgetsSample.h"

namespace test {
namespace {

constexpr int32_t kWall = 101700;
// Laid out in two columns of eight rows; the row height is reckoned from half of this number, so
// it has to be even.
constexpr int32_t kTypesPerPage = 16;

/// The level's picture as the city view finds it: the one entry of its shape, else the type's own picture.
std::string pictureOf(int32_t type, int32_t level) {
    if (const auto config = BuildingConfig::getBuildingConfig(type, level)) {
        // A shape "a;10;20" has one entry and gives "a"; "a;10;20|b;30;40" has two, so the type's
        // own picture is taken instead.
        const auto shapes = getStringVectorFromString(config->getShape(), "|");
        if (shapes.size() == 1) return getStringVectorFromString(shapes[0], ";")[0];
    }
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    return desc ? desc->getBuilding() : "";
}

// Counts up to the first level without a configuration, so a gap in the levels would end the
// count; the result is at least 1.
int32_t maxLevelOf(int32_t type) {
    int32_t level = 1;
    while (BuildingConfig::getBuildingConfig(type, level + 1)) ++level;
    return level;
}

// Gives null when there is no such picture, and nothing is added then.
engine::Sprite* addPicture(engine::Node* parent, const std::string& name, engine::Vec2 at, int32_t z = 0) {
    auto* sprite = engine::Sprite::createWithSpriteFrameName(name + ".png");
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::anchors::kMiddleBottom);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Scene* sceneOf(engine::Node* root, const char* name) {
    auto* scene = engine::Scene::create();
    root->setName(name);
    scene->addChild(root);
    return scene;
}

/// Lower on the map is drawn in front, as in the city view.
int32_t depthAt(float y) { return 2000000 - static_cast<int32_t>(y); }

// Each piece reads "picture;x;y", and one with fewer parts is passed over. The depth comes from
// the piece's own y, so pieces and buildings overlap rightly: y 300 gives 1999700, in front of y
// 900 with 1999100.
void addWall(engine::Node* map, int32_t level) {
    const auto config = BuildingConfig::getBuildingConfig(kWall, level);
    if (!config) return;
    for (const std::string& piece : getStringVectorFromString(config->getShape(), "|")) {
        const auto parts = getStringVectorFromString(piece, ";");
        if (parts.size() < 3) continue;
        const engine::Vec2 at{std::stof(parts[1]), std::stof(parts[2])};
        addPicture(map, parts[0], at, depthAt(at.y));
    }
}

}  // namespace

engine::Scene* createCityBuildingsSample(int page) {
    useTablesAndTexts();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* root = engine::ColorLayer::create(engine::Color{22, 29, 40, 255});
    std::vector<int32_t> types;
    for (const auto& [type, desc] : BuildingDesc::table().all()) {
        if (type != kWall) types.push_back(type);
    }
    // Sorted so that a type's place on the pages does not hang on the order of the table.
    std::ranges::sort(types);
    // Pages count from 1: page 2 begins at index 16.
    const size_t first = static_cast<size_t>(page - 1) * kTypesPerPage;
    const float cellWidth = size.width / 6;
    const float rowHeight = (size.height - 20) / (kTypesPerPage / 2);
    for (size_t n = first; n < std::min(types.size(), first + kTypesPerPage); ++n) {
        const int32_t type = types[n];
        const int32_t column = static_cast<int32_t>(n - first) % 2;
        // Rows fill from the top, left cell before right: the sixth type of a page (offset 5) goes
        // to column 1 and row 5 / 2 = 2, its bottom three row heights below the upper margin.
        const float bottom = size.height - 10 - rowHeight * static_cast<float>((n - first) / 2 + 1);
        const int32_t last = maxLevelOf(type);
        // First, middle and last level: 30 levels give 1, 15 and 30, while a type with a single
        // level shows it three times.
        const int32_t levels[] = {1, (last + 1) / 2, last};
        for (int32_t stage = 0; stage < 3; ++stage) {
            const float x = cellWidth * (column * 3 + stage + 0.5f);
            if (auto* sprite = addPicture(root, pictureOf(type, levels[stage]), {x, bottom + 4})) {
                const engine::Size picture = sprite->getContentSize();
                // The smaller ratio keeps the whole picture inside its cell, and small pictures
                // are enlarged. The 22 taken off the height leaves room for the label above.
                sprite->setScale(std::min((cellWidth - 6) / picture.width, (rowHeight - 22) / picture.height));
            }
        }
        auto* label = engine::Text::create();
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
        label->init(fmt::format("{}  {} · {} · {}", LanguageConfig::getInstance()->getString(desc->getName()),
                                levels[0], levels[1], levels[2]),
                    engine::fonts::kBody, 15);
        label->setName(fmt::format("Label_{}", type));
        label->setPosition({cellWidth * (column * 3 + 1.5f), bottom + rowHeight - 12});
        root->addChild(label, 1);
    }
    return sceneOf(root, page == 1 ? "CityBuildings" : "CityBuildings2");
}

engine::Scene* createCityGroundSample(bool developed, float scale) {
    useTablesAndTexts();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    auto* root = engine::ColorLayer::create(engine::Color{22, 29, 40, 255});
    auto* map = engine::Node::create();
    root->addChild(map);

    // The six tiles, three to a row from the lower left, as the city view lays them.
    engine::Vec2 corner;
    float rowHeight = 0;
    for (int32_t n = 11; n <= 16; ++n) {
        auto* tile = engine::Sprite::create(fmt::format("ui/new/city_{}.png", n));
        if (!tile) continue;
        // Tile 14 starts the upper row: back to the left edge, and up by the height of the tile
        // laid before it.
        if (n == 14) corner = {0, corner.y + rowHeight};
        tile->setAnchorPoint(engine::anchors::kBottomLeft);
        tile->setPosition(corner);
        map->addChild(tile, -1);
        corner.x += tile->getContentSize().width;
        rowHeight = tile->getContentSize().height;
    }

    for (const auto& [id, plot] : BuildingConfigManager::getInstance()->getBuildingPositions()) {
        const engine::Vec2 at{static_cast<float>(plot->getX()), static_cast<float>(plot->getY())};
        const int32_t type = plot->getBuildingDefault();
        // A new city has its headquarters and its wall; a grown one every building, at all levels.
        const bool built = type == 100000 || developed;
        if (type == kWall) continue;
        if (!built) {
            addPicture(map, plot->getIcon(), at, depthAt(at.y));
            continue;
        }
        // A free plot gets one of the types that may stand there.
        const std::vector<int32_t>& choices = plot->getBuildings();
        // The plot's default building comes first; otherwise the id picks among the choices, so id
        // 5 with three choices takes index 2. A plot with neither stays empty.
        const int32_t placed = type > 0 ? type : choices.empty() ? 0 : choices[id % choices.size()];
        if (placed == 0) continue;
        const int32_t last = maxLevelOf(placed);
        // Spreads the levels by plot, the same on each run: id 5 with 30 levels gives 30 - 35 % 30
        // = 25. The remainder is below the last level, so the result stays from 1 to that level.
        const int32_t level = developed ? std::max(1, last - (id * 7) % last) : 1;
        addPicture(map, pictureOf(placed, level), at, depthAt(at.y));
    }
    addWall(map, developed ? 18 : 1);

    map->setScale(scale);
    // The middle of the walled city, between the headquarters and the gate, in the middle of the screen.
    const engine::Vec2 middle{1800, 1330};
    // The chosen point is scaled along with the map before it is taken off: on a screen 640 wide
    // at scale 0.5, x is 320 - 900 = -580.
    map->setPosition({size.width / 2 - middle.x * scale, size.height / 2 - middle.y * scale});
    return sceneOf(root, developed ? (scale < 0.5f ? "CityDevelopedWhole" : "CityDeveloped") : "CityNew");
}

}  // namespace test
