/*
 * Draws sprites and mask nodes through shader effects into a test window and compares pixels read
 * from the screen with colours worked out beforehand. The fixture writes a gray and a white
 * picture; the tests add nodes made from them, set an increment, a factor or a shape, and read the
 * outcome with pixel(). Some recreate the renderer half way and read the same points again. Others
 * check ownership, failed loading and how a ripple develops over time.
 */
#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Tests/Classes/View/ViewTest.h"

namespace {

using engine::Color;
using engine::Vec2;
using test::looksLike;

// A middle gray leaves room on both sides: an increment of 0.3 is 0.3 * 255 = 76.5, so 128 becomes
// about 205 or 51 and neither result is cut off at 255 or 0.
constexpr Color kGray{128, 128, 128, 255};
constexpr Color kWhite{255, 255, 255, 255};

class ShaderEffectTest : public test::ViewTest {
protected:
    ShaderEffectTest() {
        writePicture("gray.png", engine::Image(64, 64, kGray));
        writePicture("white.png", engine::Image(16, 16, kWhite));
    }

    /// A white backdrop under the whole window, for the masks to dim.
    void whiteBackdrop() {
        auto* backdrop = add(engine::Sprite::create("white.png"), {320, 568});
        backdrop->setScale(640 / 16.0f, 1136 / 16.0f);
    }

    /// A full-window mask node, centred as the tutorial layer puts it.
    template <class Mask>
    Mask* addMask() {
        return add(Mask::create(), {320, 568});
    }
};

TEST_F(ShaderEffectTest, SingleEffectSpritesBrightenAndTintByTheirIncrement) {
    auto* highlight = add(ShaderShadeHighLight::create("gray.png"), {100, 100});
    auto* red = add(ServerMapRedSprite::create("gray.png"), {300, 100});
    ASSERT_TRUE(highlight && red);
    ASSERT_TRUE(highlight->getEffect() && red->getEffect());
    EXPECT_THAT(pixel(100, 100), looksLike(kGray));
    EXPECT_THAT(pixel(300, 100), looksLike(kGray));

    highlight->setIncremental(0.3f);
    red->setIncremental(0.3f);
    // The highlight adds 76.5 to the three colour channels. The red effect adds it to red but
    // takes it from green and blue: 128 - 76.5 = 51.5.
    EXPECT_THAT(pixel(100, 100), looksLike({205, 205, 205, 255}));
    EXPECT_THAT(pixel(300, 100), looksLike({204, 51, 51, 255}));
    EXPECT_FLOAT_EQ(highlight->getIncremental(), 0.3f);
}

TEST_F(ShaderEffectTest, TheTileHighlightBrightensOnlyItsDiamond) {
    auto* tile = add(WorldTileHighLightSprite::createWithSpriteFrameName("gray.png"), {200, 200});
    ASSERT_TRUE(tile);
    tile->setIncremental(0.3f);
    tile->setCenter({200, 200});
    tile->setRect({20, 10});
    EXPECT_THAT(pixel(200, 200), looksLike({205, 205, 205, 255}));
    // The point is 10 across and 8 up from the centre. Even with 20 and 10 as half-axes, 10 / 20 +
    // 8 / 10 = 1.3 is more than 1, so it lies outside the diamond.
    EXPECT_THAT(pixel(190, 208), looksLike(kGray));

    // The program is built again from both of its files, so the diamond still shows.
    director->recreateRenderer();
    EXPECT_THAT(pixel(200, 200), looksLike({205, 205, 205, 255}));
    EXPECT_THAT(pixel(190, 208), looksLike(kGray));
}

TEST_F(ShaderEffectTest, SheetFramesLightUpToo) {
    auto* tile = add(WorldTileHighLightSprite::createWithSpriteFrameName("map_resource_wood.png"), {300, 300});
    ASSERT_TRUE(tile);
    // The test does not fix the colour of this picture, so the plain pixel has to be read before
    // the increment is set.
    const Color plain = pixel(300, 300);
    tile->setIncremental(0.3f);
    tile->setCenter({300, 300});
    tile->setRect({100, 50});
    const Color lit = pixel(300, 300);
    EXPECT_GT(lit.r, plain.r + 40) << int(plain.r) << " " << int(lit.r);
}

TEST_F(ShaderEffectTest, AnEffectSetTwiceIsHeldOnce) {
    auto* sprite = add(ShaderShadeHighLight::create("gray.png"));
    engine::Ref<ServerMapRedEffect> effect = ServerMapRedEffect::create();
    // The count is read while the local Ref already holds the effect, so the sprite may add one
    // holder. A second one for the same effect would keep it alive after the sprite let go.
    const int32_t before = effect->getReferenceCount();
    sprite->setEffect(effect);
    sprite->setEffect(effect);
    EXPECT_EQ(effect->getReferenceCount(), before + 1);
    EXPECT_EQ(sprite->getProgramState(), effect->getGLProgramState());
}

TEST_F(ShaderEffectTest, PassesBelowZeroDrawUnderTheSpriteAndTheOthersOverIt) {
    auto* sprite = add(ShaderEffectSprite::create("gray.png"), {100, 300});
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(ShaderEffectSprite::createWithSpriteFrame(nullptr));
    EXPECT_THAT(pixel(100, 300), looksLike(kGray));

    engine::Ref<ShaderEffectShadeHighlight> own = ShaderEffectShadeHighlight::create();
    own->getGLProgramState()->setUniformFloat("f_addcolor", 0.3f);
    sprite->setEffect(own);
    engine::Ref<ServerMapRedEffect> red = ServerMapRedEffect::create();
    red->getGLProgramState()->setUniformFloat("f_addcolor", 0.3f);

    // The sprite's own effect brightens and the red one is an extra pass. At -1 red is drawn first
    // and the opaque own pass covers it, which leaves 205 after two draw calls. At 1 red comes
    // last and shows. getEffectCount() counts the two added passes, not the own effect.
    sprite->addEffect(red, -1);
    EXPECT_THAT(pixel(100, 300), looksLike({205, 205, 205, 255}));
    EXPECT_EQ(drawCalls(), 2);

    sprite->addEffect(red, 1);
    EXPECT_THAT(pixel(100, 300), looksLike({204, 51, 51, 255}));
    EXPECT_EQ(sprite->getEffectCount(), 2u);
}

TEST_F(ShaderEffectTest, AMissingShaderFileIsAFailure) {
    auto effect = engine::makeRef<ShaderEffect>();
    EXPECT_FALSE(effect->initGLProgramState("shaders/missing.fsh"));
    EXPECT_FALSE(effect->initGLProgramState("shaders/missing.vsh", "shaders/shadeHighlightOpacity.fsh"));
    EXPECT_FALSE(effect->getGLProgramState());
    EXPECT_EQ(log.takeFaults().size(), 2u);
    EXPECT_TRUE(effect->initGLProgramState("", "shaders/shadeHighlightOpacity.fsh"));
}

TEST_F(ShaderEffectTest, MasksDimTheScreenAllButTheirHoles) {
    whiteBackdrop();
    auto* masking = addMask<ShaderNodeMasking>();
    masking->setMaskingFactor(0.5f);
    EXPECT_THAT(pixel(320, 568), looksLike({128, 128, 128, 255}));
    // A checked mask is hidden, because the next one would otherwise darken a backdrop that is
    // already dimmed.
    masking->setVisible(false);

    auto* rect = addMask<ShaderNodeRectHole>();
    rect->setFactor(1);
    rect->setRectMin({100, 100});
    rect->setRectMax({200, 160});
    EXPECT_THAT(pixel(150, 130), looksLike(kWhite));
    EXPECT_THAT(pixel(250, 130), looksLike({0, 0, 0, 255}));
    EXPECT_THAT(pixel(150, 180), looksLike({0, 0, 0, 255}));
    rect->setVisible(false);

    auto* circle = addMask<ShaderNodeCircleHole>();
    circle->setFactor(0.8f);
    circle->setParams({400, 700}, 50);
    EXPECT_THAT(pixel(400, 700), looksLike(kWhite));
    // 40 across and 40 up is a distance of about 56.6, outside the radius of 50 although inside
    // the square around the circle. The factor of 0.8 leaves 255 * 0.2 = 51.
    EXPECT_THAT(pixel(440, 740), looksLike({51, 51, 51, 255}));
    EXPECT_THAT(pixel(400, 600), looksLike({51, 51, 51, 255}));

    // Rebuilt after the renderer was recreated, with the values it was given.
    director->recreateRenderer();
    EXPECT_THAT(pixel(400, 700), looksLike(kWhite));
    EXPECT_THAT(pixel(400, 600), looksLike({51, 51, 51, 255}));
}

TEST_F(ShaderEffectTest, AShaderNodeCoversTheWindowAndKnowsItsCentreInPixels) {
    auto* node = ShaderNode::shaderNodeWithVertex("", "shaders/maskingNode.fsh");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getResolution(), Vec2(640, 1136));
    EXPECT_EQ(node->getContentSize(), engine::Size(640, 1136));
    node->setPosition({100, 50});
    EXPECT_EQ(node->getCenter(), Vec2(100, 50) * director->getContentScaleFactor());

    auto* missing = ShaderNode::shaderNodeWithVertex("", "shaders/missing.fsh");
    // A node is returned even when its shader cannot be loaded, so a caller has to check the
    // program state as well as the node.
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->getProgramState());
    EXPECT_EQ(log.takeFaults().size(), 1u);
}

TEST_F(ShaderEffectTest, WaterDrawsWithItsNormalMapAndARippleThatEndsByItself) {
    auto* water = add(ShaderCityWater::create(), {320, 568});
    ASSERT_TRUE(water->getProgramState());
    const auto* normalMap = water->getProgramState()->getUniform("u_normalMap");
    ASSERT_TRUE(normalMap);
    EXPECT_EQ(std::get<engine::Ref<engine::Texture>>(*normalMap).get(),
              engine::TextureCache::getInstance()->getTextureForKey("shaders/water_normal.jpg"));
    const Color sea = pixel(320, 568);
    EXPECT_GT(sea.b, sea.r);

    auto* ripple = WaterEffectSprite::create("gray.png");
    ASSERT_TRUE(ripple);
    EXPECT_EQ(ripple->getContentSize(), engine::Size(2048, 2048));
    ripple->update(2);
    // Two seconds give 0.5, or 0.25 a second. The 2.2 seconds run below bring that to about 1.05,
    // past 1, and from there the range has to stand still.
    EXPECT_FLOAT_EQ(ripple->getRippleDistance(), 0.5f);
    EXPECT_FLOAT_EQ(ripple->getRippleRange(), 0.01f);
    add(ripple, {320, 568});
    ripple->scheduleUpdate();
    seconds(2.2f);
    EXPECT_GT(ripple->getRippleDistance(), 1);
    const float range = ripple->getRippleRange();
    frames(4);
    EXPECT_FLOAT_EQ(ripple->getRippleRange(), range);
}

}  // namespace
