#include "Classes/View/World/Background/WorldMapBackdropSprite.h"

#include <gmock/gmock.h>

#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/DrawNode.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

using engine::Color;

class WorldMapBackdropSpriteTest : public test::ViewTest {
protected:
    /// An opaque picture of stripes and a ramp, which shows any shift or stretch of its texels, stretched over the
    /// screen as the map's backdrop is, and an opaque box over the middle of it, from 150 to 1061 points up.
    WorldMapBackdropSprite* layBackdrop() {
        engine::Image image(32, 48);
        for (int32_t row = 0; row < 48; ++row) {
            for (int32_t column = 0; column < 32; ++column)
                image.setPixel(column, row,
                               Color{uint8_t(column * 8), uint8_t(row * 5), uint8_t((row % 3) * 120), 255});
        }
        auto* backdrop = WorldMapBackdropSprite::create();
        backdrop->setTexture(engine::Texture::create(std::move(image)));
        backdrop->setAnchorPoint({0, 0});
        backdrop->setScale(640.0f / 32, 1136.0f / 48);
        add(backdrop);
        auto* cover = engine::DrawNode::create();
        cover->drawSolidRect({{0, 150}, {640, 911}}, Color{30, 90, 40, 255});
        add(cover);
        return backdrop;
    }
};

TEST_F(WorldMapBackdropSpriteTest, LeavingOutTheCoveredBandChangesNoPixel) {
    WorldMapBackdropSprite* backdrop = layBackdrop();
    const engine::Image whole = picture();
    // The band in the backdrop's own points, a little inside the box, as the map gives it.
    backdrop->setCoveredBand(WorldMapBackdropSprite::Band{152 / (1136.0f / 48), 1059 / (1136.0f / 48)});
    const engine::Image banded = picture();
    ASSERT_EQ(whole.getWidth(), banded.getWidth());
    ASSERT_EQ(whole.getHeight(), banded.getHeight());
    int32_t differing = 0;
    for (int32_t row = 0; row < whole.getHeight(); ++row) {
        for (int32_t column = 0; column < whole.getWidth(); ++column)
            differing += whole.getPixel(column, row) != banded.getPixel(column, row);
    }
    EXPECT_EQ(differing, 0);
    // Without the box over the band, the band is indeed left out.
    scene->removeChild(scene->getChildren().back().get(), true);
    const Color left = pixel(320, 600);
    const Color kept = pixel(320, 100);
    backdrop->setCoveredBand(std::nullopt);
    EXPECT_NE(left, pixel(320, 600));
    EXPECT_EQ(kept, pixel(320, 100));
}

}  // namespace
