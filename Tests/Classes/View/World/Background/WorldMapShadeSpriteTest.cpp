#include "Classes/View/World/Background/WorldMapShadeSprite.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/View/World/MapViewArea.h"
#include "Engine/Scene/DrawNode.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr char kShade[] = "black_001.png";
/// The map's zooms, from below its least (while it bounces) to above its greatest.
constexpr float kZooms[] = {0.5f, 0.5833f, 0.77f, 1.0f, 1.25f, 1.4f};

class WorldMapShadeSpriteTest : public test::ViewTest {
protected:
    /// A block of shaded tiles laid as the map lays them, `zoom` times as large, with its middle on the screen's and
    /// its first tile `origin` points from the plane's origin, on a white ground.
    void layShade(float zoom, Vec2 origin) {
        auto* ground = engine::DrawNode::create();
        ground->drawSolidRect({{0, 0}, {640, 1136}}, engine::colors::kWhite);
        add(ground);
        auto* plane = engine::Node::create();
        plane->setScale(zoom);
        // The middle of the band that the tiles cover whole.
        const Vec2 middle = origin + Vec2((kColumns - 1) * kTileWidth / 2, (kRows - 1) * kTileHeight / 4);
        add(plane, Vec2(320, 568) - middle * zoom);
        for (int32_t row = 0; row < kRows; ++row) {
            for (int32_t column = 0; column < kColumns; ++column) {
                auto* shade = WorldMapShadeSprite::create(kShade);
                ASSERT_NE(shade, nullptr);
                shade->setPosition(origin + Vec2((column + 0.5f * (row % 2)) * kTileWidth, row * kTileHeight / 2));
                plane->addChild(shade);
            }
        }
        covered = Vec2((kColumns - 1) * kTileWidth, (kRows - 1) * kTileHeight / 2) * zoom;
    }

    static constexpr int32_t kColumns = 6;
    static constexpr int32_t kRows = 12;
    static constexpr float kTileWidth = 2 * MapViewArea::kTileWidth;
    static constexpr float kTileHeight = 2 * MapViewArea::kTileHeight;
    /// The size on the screen of the band around its middle that the tiles cover whole.
    Vec2 covered;
};

TEST_F(WorldMapShadeSpriteTest, TheDiamondIsTheTilesAndTheWholePictureSize) {
    auto* shade = WorldMapShadeSprite::create(kShade);
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), engine::Size(kTileWidth, kTileHeight));
    const auto [left, bottom, right, top] = shade->getCorners();
    EXPECT_EQ(left, Vec2(0, kTileHeight / 2));
    EXPECT_EQ(bottom, Vec2(kTileWidth / 2, 0));
    EXPECT_EQ(right, Vec2(kTileWidth, kTileHeight / 2));
    EXPECT_EQ(top, Vec2(kTileWidth / 2, kTileHeight));
    EXPECT_EQ(WorldMapShadeSprite::create("no_such_picture.png"), nullptr);
    EXPECT_THAT(log.takeFaults(), testing::ElementsAre(testing::HasSubstr("no_such_picture.png")));
}

TEST_F(WorldMapShadeSpriteTest, NeighboursMeetWithoutASeamAtEveryZoomNearAndFar) {
    for (const float zoom : kZooms) {
        for (const Vec2 origin : {Vec2(0, 0), Vec2(6486016, 6486016)}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at " << origin.x << ", " << origin.y);
            scene->removeAllChildren();
            layShade(zoom, origin);
            const engine::Image frame = picture();
            // Inside the block, away from its ragged rim, every pixel is the same see-through dark over the white.
            const int32_t left = std::max(int32_t(320 - covered.x / 2) + 2, 0);
            const int32_t right = std::min(int32_t(320 + covered.x / 2) - 2, frame.getWidth() - 1);
            const int32_t low = std::max(int32_t(568 - covered.y / 2) + 2, 0);
            const int32_t high = std::min(int32_t(568 + covered.y / 2) - 2, frame.getHeight() - 1);
            const Color expected = frame.getPixel(320, frame.getHeight() - 1 - 568);
            EXPECT_THAT(expected, test::looksLike(Color{148, 148, 148, 255}, 4));
            int32_t unlike = 0;
            for (int32_t y = low; y <= high; ++y) {
                for (int32_t x = left; x <= right; ++x) {
                    const Color seen = frame.getPixel(x, frame.getHeight() - 1 - y);
                    if (seen.r != expected.r || seen.g != expected.g || seen.b != expected.b) ++unlike;
                }
            }
            EXPECT_EQ(unlike, 0);
        }
    }
}

}  // namespace
