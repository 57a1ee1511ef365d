/*
 * Builds small scenes of special nodes and checks them mostly by the colour of single pixels in
 * the drawn picture. Nodes sit at known places, so each expected pixel follows from arithmetic on
 * positions and sizes. Several tests then change a property and look again at a point that the
 * change affects.
 */
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/ParallaxNode.h"
#include "Engine/Scene/ProgressTimer.h"
#include "Engine/Scene/RenderTarget.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using namespace engine::colors;
using test::looksLike;

class SpecialNodesTest : public test::SceneTest {
protected:
    static ColorLayer* square(Color color, float side = 100) { return ColorLayer::create(color, Size(side, side)); }
};

// In the scene the outer rectangle covers 50 to 150 and the inner one 100 to 200, so red may show
// only from 100 to 149. The green square shows only if the clipping ended with its nodes.
TEST_F(SpecialNodesTest, RectangleClipsNestAndEndWithTheirNode) {
    Node* outer = add(ClippingRectNode::create(Rect(0, 0, 100, 100)), {50, 50});
    Node* inner = ClippingRectNode::create(Rect(50, 50, 100, 100));
    outer->addChild(inner);
    inner->addChild(ColorLayer::create(kRed));
    add(square(kGreen), {300, 300});
    EXPECT_EQ(pixel(100, 100), kRed);
    EXPECT_EQ(pixel(149, 149), kRed);
    EXPECT_EQ(pixel(99, 120), kBlack);
    EXPECT_EQ(pixel(150, 120), kBlack);
    EXPECT_EQ(pixel(350, 350), kGreen);
    EXPECT_TRUE(outer->clipsAway({40, 60}));
    EXPECT_FALSE(outer->clipsAway({140, 140}));
}

TEST_F(SpecialNodesTest, StencilsMoveNestAndInvert) {
    DrawNode* disc = DrawNode::create();
    disc->drawSolidCircle({100, 100}, 100, kWhite);
    ClippingNode* outer = add(ClippingNode::create(disc));
    ClippingNode* inner = ClippingNode::create(square(kWhite));
    // Red is left inside the disc but outside the square: (150, 150) is about 71 from the disc's
    // centre, (60, 60) lies in the square and stays blue, and (190, 190) is about 127 away, past
    // the radius.
    inner->setInverted(true);
    outer->addChild(ColorLayer::create(kBlue));
    outer->addChild(inner);
    inner->addChild(ColorLayer::create(kRed));
    add(square(kGreen), {400, 400});
    EXPECT_EQ(pixel(150, 150), kRed);
    EXPECT_EQ(pixel(60, 60), kBlue);
    EXPECT_EQ(pixel(190, 190), kBlack);
    EXPECT_EQ(pixel(450, 450), kGreen);

    // The stencil moves itself, so its own schedule has to run for the clip to follow.
    disc->scheduleOnce("move", 0, [&](float) { disc->setPosition(100, 100); });
    frames(2);
    EXPECT_EQ(pixel(190, 190), kRed);
    EXPECT_EQ(pixel(60, 60), kBlack);
}

TEST_F(SpecialNodesTest, AnAlphaThresholdClipsToThePicturesOwnShape) {
    Image image(100, 100);
    // Only the left 50 columns are painted. Without a threshold the sprite's whole square lets red
    // through; at 0.5 only the painted half does, x from 50 to 99.
    for (int32_t i = 0; i < 50 * 100; ++i) image.setPixel(i % 50, i / 50, kWhite);
    ClippingNode* clip = add(ClippingNode::create(Sprite::create(Texture::create(image))), {50, 50});
    clip->addChild(square(kRed));
    clip->getStencil()->setPosition(50, 50);
    EXPECT_EQ(pixel(125, 100), kRed);
    clip->setAlphaThreshold(0.5);
    EXPECT_EQ(pixel(125, 100), kBlack);
    EXPECT_EQ(pixel(75, 100), kRed);
}

TEST_F(SpecialNodesTest, ParallaxPlanesFollowAtTheirRatesAtAnyZoom) {
    Node* map = add(Node::create(), {-200, -100});
    map->setScale(2);
    ParallaxNode* parallax = ParallaxNode::create();
    map->addChild(parallax);
    Node *ground = Node::create(), *mountains = Node::create();
    parallax->addChild(ground, 1, {1, 1}, {});
    parallax->addChild(mountains, -1, {0.5, 1}, {10, 0});
    director->drawScene();
    EXPECT_EQ(ground->convertToWorldSpace({}), Vec2(-200, -100));
    // Half of the map's -200, plus the offset of 10 at the map's scale of 2: -100 + 20 = -80.
    EXPECT_EQ(mountains->convertToWorldSpace({}), Vec2(-80, -100));
    ground->removeFromParent();
    frames();
    director->drawScene();
}

TEST_F(SpecialNodesTest, LinesHaveTheirWidthUntilCleared) {
    DrawNode* lines = add(DrawNode::create(4));
    // A width of 4 around y = 50 fills rows 48 to 51.
    lines->drawLine({0, 50}, {100, 50}, kRed);
    EXPECT_EQ(pixel(50, 48), kRed);
    EXPECT_EQ(pixel(50, 52), kBlack);
    lines->clear();
    EXPECT_EQ(pixel(50, 50), kBlack);
}

TEST_F(SpecialNodesTest, AProgressTimerShowsItsShare) {
    ProgressTimer* timer = add(ProgressTimer::create(Sprite::create(Texture::create(Image(100, 100, kRed)))), {50, 50});
    // Clockwise from the top right.
    const auto quarters = [&] {
        std::string shown;
        // A clockwise sweep reaches these points at about 15, 40, 65 and 90 percent, so 10 shows
        // none and 75 shows three.
        for (const Vec2 p : {Vec2(90, 80), Vec2(80, 10), Vec2(10, 20), Vec2(20, 90)}) {
            shown += pixel(p.x, p.y) == kRed ? '#' : '.';
        }
        return shown;
    };
    const std::pair<float, const char*> cases[] = {{0, "...."},  {10, "...."},  {25, "#..."},
                                                   {75, "###."}, {250, "####"}, {NAN, "...."}};
    for (const auto& [percentage, expected] : cases) {
        timer->setPercentage(percentage);
        EXPECT_EQ(quarters(), expected) << percentage;
    }
    timer->setPercentage(25);
    timer->setReverseDirection(true);
    EXPECT_EQ(quarters(), "...#");
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    // The bar grows from the left over 25 columns, which hold the points at x = 10 and x = 20.
    EXPECT_EQ(quarters(), "..##");
}

TEST_F(SpecialNodesTest, ARenderTargetIsReadBackAndShownUpright) {
    RenderTarget* target = RenderTarget::create(100, 100);
    Node* node = square(kRed.withAlpha(128), 50);
    node->setCameraMask(16);
    target->clear();
    target->draw(node);
    const Image image = target->readPixels();
    // Image rows count from the top, scene pixels from the bottom.
    EXPECT_EQ(image.getPixel(10, 90), kRed.withAlpha(128));
    EXPECT_EQ(image.getPixel(10, 10), kClear);

    add(Sprite::create(target->getTexture()), {50, 50});
    EXPECT_THAT(pixel(10, 10), looksLike({128, 0, 0}));
    EXPECT_EQ(pixel(10, 90), kBlack);

    RenderTarget* probe = RenderTarget::create(1, 1);
    // The square's columns are 0 to 49, so a probe at 50 just misses it.
    probe->draw(node, {50, 20});
    EXPECT_EQ(probe->readPixels().getPixel(0, 0).a, 0);
    probe->draw(node, {49, 20});
    EXPECT_EQ(probe->readPixels().getPixel(0, 0).a, 128);
}

}  // namespace
