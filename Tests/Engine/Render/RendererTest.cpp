#include <GLES2/gl2.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Surface.h"
#include "Engine/Scene/Camera.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Light.h"
#include "Engine/Scene/NineSlice.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using namespace engine::colors;
using test::looksLike;

class RendererTest : public test::SceneTest {
protected:
    static ColorLayer* square(Color color, float side = 100) { return ColorLayer::create(color, Size(side, side)); }

    static Texture* plain(Color color, int32_t side = 100) { return Texture::create(Image(side, side, color)); }

    /// Red and green above, blue and white below.
    static Texture* quarters(int32_t side) {
        Image image(side, side);
        for (int32_t i = 0; i < side * side; ++i) {
            const bool right = i % side >= side / 2, low = i / side >= side / 2;
            image.setPixel(i % side, i / side, low ? (right ? kWhite : kBlue) : (right ? kGreen : kRed));
        }
        return Texture::create(image);
    }

    Sprite* addSprite(Texture* texture, Vec2 corner = {}) {
        Sprite* sprite = add(Sprite::create(texture), corner);
        sprite->setAnchorPoint({});
        return sprite;
    }
};

TEST_F(RendererTest, DrawsByLocalOrderThenArrivalAndNegativeOrdersBehindTheParent) {
    Node* parent = add(square(kRed));
    Node *first = square(kGreen), *second = square(kBlue);
    parent->addChild(first, INT32_MIN);
    EXPECT_EQ(pixel(50, 50), kRed);
    parent->addChild(second, INT32_MAX);
    EXPECT_EQ(pixel(50, 50), kBlue);
    first->setLocalZOrder(INT32_MAX);
    EXPECT_EQ(pixel(50, 50), kGreen);
    parent->setGlobalZOrder(1);
    EXPECT_EQ(pixel(50, 50), kRed);
    parent->setVisible(false);
    EXPECT_EQ(pixel(50, 50), kBlack);
}

TEST_F(RendererTest, ATreeThatHoldsItsGlobalOrderIsDrawnAsOnePieceAtIt) {
    // A layer whose child is drawn over by a later sibling's, until the layer holds its tree at a higher order.
    Node* layer = add(Node::create());
    Node* window = square(kGreen);
    layer->addChild(window);
    Node* shade = add(square(kRed));
    layer->setGlobalZOrder(1);
    EXPECT_EQ(pixel(50, 50), kRed);
    EXPECT_FALSE(window->isDrawnAfter(shade));
    layer->setHoldsTreeZOrder(true);
    EXPECT_EQ(pixel(50, 50), kGreen);
    EXPECT_TRUE(window->isDrawnAfter(shade));
    // Within the held tree the order of the tree holds, whatever a child's own global order.
    Node* over = square(kBlue);
    layer->addChild(over);
    window->setGlobalZOrder(5);
    EXPECT_EQ(pixel(50, 50), kBlue);
    // A sibling drawn after the held tree sorts at its own order again.
    shade->setGlobalZOrder(2);
    EXPECT_EQ(pixel(50, 50), kRed);
}

TEST_F(RendererTest, ColourAndOpacityCascadeSeparatelyAndOnlyWhenAsked) {
    Node* parent = add(Node::create());
    parent->addChild(square(kWhite));
    parent->setOpacity(128);
    parent->setColor(kYellow);
    EXPECT_EQ(pixel(50, 50), kWhite);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_THAT(pixel(50, 50), looksLike({128, 128, 128}));
    parent->setCascadeColorEnabled(true);
    EXPECT_THAT(pixel(50, 50), looksLike({128, 128, 0}));
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(pixel(50, 50), kYellow);
}

TEST_F(RendererTest, BlendsTranslucentPicturesInEveryMode) {
    add(square({100, 100, 100}));
    Sprite* sprite = addSprite(plain({200, 0, 0, 128}));
    const std::pair<BlendMode, Color> cases[] = {{BlendMode::Normal, {150, 50, 50}},
                                                 {BlendMode::Additive, {200, 100, 100}},
                                                 {BlendMode::Multiply, {89, 50, 50}},
                                                 {BlendMode::Screen, {161, 100, 100}},
                                                 {BlendMode::Opaque, {100, 0, 0}}};
    for (const auto& [mode, expected] : cases) {
        sprite->setBlendMode(mode);
        EXPECT_THAT(pixel(50, 50), looksLike(expected)) << int(mode);
    }
}

TEST_F(RendererTest, SpritesStandUprightFlipAndTurnClockwise) {
    Sprite* sprite = add(Sprite::create(quarters(100)), {50, 50});
    EXPECT_EQ(pixel(25, 75), kRed);
    sprite->setFlippedX(true);
    EXPECT_EQ(pixel(25, 75), kGreen);
    sprite->setFlippedY(true);
    EXPECT_EQ(pixel(25, 75), kWhite);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setRotation(90);
    EXPECT_EQ(pixel(75, 75), kRed);
}

TEST_F(RendererTest, ARepeatingTextureFillsARectangleThatReachesOutsideIt) {
    Sprite* strip = addSprite(quarters(16));
    strip->getTexture()->setWrap(TextureWrap::Repeat);
    strip->setTextureRect({-8, 0, 160, 16});
    EXPECT_EQ(strip->getContentSize(), Size(160, 16));
    EXPECT_EQ(pixel(4, 12), kGreen);
    EXPECT_EQ(pixel(156, 12), kRed);
}

TEST_F(RendererTest, NineSliceKeepsItsBordersAndShrinksThemOnlyIfItMust) {
    Image image(30, 30, kRed);
    for (int32_t i = 0; i < 20 * 20; ++i) image.setPixel(5 + i % 20, 5 + i / 20, kBlue);
    NineSlice* panel = add(NineSlice::create(Texture::create(image)));
    panel->setAnchorPoint({});
    panel->setContentSize({300, 200});
    panel->setCapInsets({8, 8, 14, 14});
    for (const Vec2 point : {Vec2(4, 100), Vec2(295, 100), Vec2(150, 4), Vec2(150, 195)}) {
        EXPECT_EQ(pixel(point.x, point.y), kRed);
    }
    EXPECT_EQ(pixel(5, 100), kBlue);
    EXPECT_EQ(pixel(294, 194), kBlue);
    EXPECT_EQ(pixel(300, 100), kBlack);

    panel->setTexture(Texture::create(image));
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    panel->setContentSize({8, 200});
    EXPECT_EQ(pixel(7, 100), kRed);
    EXPECT_EQ(pixel(8, 100), kBlack);
}

TEST_F(RendererTest, GradientRunsAlongItsDirection) {
    GradientLayer* gradient = add(GradientLayer::create(kRed, kBlue));
    EXPECT_THAT(pixel(320, 1135), looksLike(kRed));
    EXPECT_THAT(pixel(320, 568), looksLike({128, 0, 128}));
    gradient->setDirection({1, 0});
    EXPECT_THAT(pixel(639, 1135), looksLike(kBlue));
}

TEST_F(RendererTest, IsExactMillionsOfPointsFromTheOrigin) {
    // A float has steps of 0.5 here, which the zoom would turn into 4 pixels.
    constexpr float kFar = 6'488'064;
    Node* map = add(Node::create(), Vec2(-kFar, -kFar) * 8);
    map->setScale(8);
    Node *tile = Node::create(), *marker = square(kRed, 10);
    tile->setPosition(kFar, kFar);
    marker->setPosition(10.125, 10.125);
    map->addChild(tile);
    tile->addChild(marker);
    EXPECT_EQ(pixel(80, 100), kBlack);
    EXPECT_EQ(pixel(81, 100), kRed);
    EXPECT_EQ(marker->convertToWorldSpace({}), Vec2(81, 81));
    EXPECT_EQ(marker->convertToNodeSpace({82, 83}), Vec2(0.125, 0.25));
}

TEST_F(RendererTest, BatchesAcrossOtherTexturesUnlessThatWouldChangeThePicture) {
    Texture *red = plain(kRed), *green = plain(kGreen, 50);
    for (int row = 0; row < 10; ++row) {
        addSprite(red, Vec2(0, row * 100));
        addSprite(green, Vec2(0, row * 100));
    }
    addSprite(plain(kBlue), {-101, 0});
    EXPECT_EQ(drawCalls(), 2);
    EXPECT_EQ(director->getFrameStats().vertices, 20 * 6);
    EXPECT_EQ(pixel(25, 925), kGreen);

    addSprite(red, {25, 25});
    EXPECT_EQ(drawCalls(), 3);
    EXPECT_EQ(pixel(30, 30), kRed);
}

TEST_F(RendererTest, AnOpaqueRectangleLeavesOutWhatItHidesWhollyAndCutsWhatItHidesInGoodPart) {
    const auto addPicture = [this](Color color, Size size, Vec2 corner) {
        addSprite(Texture::create(Image(int32_t(size.width), int32_t(size.height), color)), corner);
    };
    add(square(kRed), {10, 110});
    add(square(kRed, 50), {300, 150});
    // Pictures hidden in good part: 80,000 pixels each, where a cut must spare some 65,000 to be worth a draw call.
    addPicture(kBlue, Size(400, 300), {0, 300});
    addPicture(kBlue.withAlpha(128), Size(200, 700), {420, 0});
    // Hidden in smaller part: 40,000 pixels, not worth the second draw call that its two ends would take.
    addPicture(kRed, Size(100, 700), {300, 0});
    ColorLayer* cover = add(ColorLayer::create(kWhite, Size(640, 400)), {0, 100});
    add(square(kGreen.withAlpha(128), 50), {20, 120});
    EXPECT_THAT(pixel(40, 140), looksLike({127, 255, 127}));
    EXPECT_EQ(pixel(15, 115), kWhite);
    EXPECT_EQ(pixel(310, 160), kWhite);
    EXPECT_EQ(pixel(100, 550), kBlue);
    EXPECT_EQ(pixel(100, 450), kWhite);
    for (const float y : {50, 600}) EXPECT_THAT(pixel(450, y), looksLike({0, 0, 128})) << y;
    EXPECT_EQ(pixel(450, 300), kWhite);
    for (const float y : {50, 600}) EXPECT_EQ(pixel(350, y), kRed) << y;
    // The cover, the strip's upper part, the column's two ends, the short column whole and the green square.
    EXPECT_EQ(director->getFrameStats().vertices, 6 * 6);

    cover->setOpacity(200);
    EXPECT_THAT(pixel(15, 115), looksLike({255, 200, 200}));
    // The cover hides nothing now: all but the small red square, which lies wholly under the short column.
    EXPECT_EQ(director->getFrameStats().vertices, 6 * 6);
}

/// A rectangle of one colour, such as a dimmer, is cut to what a later cover leaves of it however little that spares,
/// in the same draw call, whichever way it faces and wherever its edges lie: the picture is the one that drawing it
/// whole gives.
TEST_F(RendererTest, APlainRectangleIsCutToWhatShowsInItsOwnDrawCall) {
    Image spotted(150, 120, kWhite);
    spotted.setPixel(75, 60, kClear);
    const std::tuple<const char*, Texture*> cases[] = {
        {"under an opaque panel", Texture::create(Image(150, 120, kWhite))},
        {"under a panel with a clear pixel, which covers nothing", Texture::create(spotted)},
    };
    std::vector<Image> pictures;
    std::vector<int32_t> calls;
    std::vector<double> filled;
    for (const auto& [name, panel] : cases) {
        scene->removeAllChildren();
        add(ColorLayer::create(kBlack.withAlpha(200), Size(640, 1136)));
        ColorLayer* flipped = add(ColorLayer::create(kRed.withAlpha(100), Size(300.5f, 200.25f)), {150.25f, 300.5f});
        flipped->setScaleX(-1);
        ColorLayer* upsideDown = add(ColorLayer::create(kGreen.withAlpha(90), Size(80, 90.5f)), {260.5f, 400.75f});
        upsideDown->setScaleY(-1);
        addSprite(panel, {200, 350});
        Image shown = picture();
        // Around the clear pixel, what lies under it shows.
        for (int32_t row = 0; row < 3; ++row) {
            for (int32_t column = 0; column < 3; ++column) {
                shown.setPixel(274 + column, shown.getHeight() - 411 + row, kWhite);
            }
        }
        pictures.push_back(shown);
        calls.push_back(drawCalls());
        filled.push_back(Renderer::getInstance()->getPixelsFilled());
    }
    EXPECT_TRUE(pictures[0].getPixels().rgba == pictures[1].getPixels().rgba);
    EXPECT_EQ(calls[0], calls[1]);
    // The dimmer alone spares the panel's 150 x 120 pixels.
    EXPECT_LT(filled[0], filled[1] - 150 * 120);
    EXPECT_THAT(pixel(199, 400), looksLike({100, 0, 0}, 20));
    EXPECT_EQ(pixel(200, 400), kWhite);
}

TEST_F(RendererTest, APictureCoversWhereEveryPixelOfItIsOpaque) {
    Image spotted(200, 200, kWhite);
    spotted.setPixel(10, 189, kClear);
    const std::tuple<const char*, Texture*, Color> cases[] = {
        {"opaque", plain(kWhite, 200), kWhite},
        {"with a clear pixel", Texture::create(spotted), kRed},
    };
    for (const auto& [name, texture, seen] : cases) {
        scene->removeAllChildren();
        add(square(kRed), {0, 0});
        addSprite(texture);
        EXPECT_EQ(pixel(10.5f, 10.5f), seen) << name;
        EXPECT_EQ(director->getFrameStats().vertices, (seen == kRed ? 2 : 1) * 6) << name;
    }
}

/// A piece of 40 x 40 pixels of a sheet, white, opaque but for a clear border of 4 pixels, less a notch of the opaque
/// part at its top left. As its sheet tells it, it is opaque within the largest opaque rectangle, columns 4 to 35 and
/// rows 8 to 35 from the top, less a pixel on each side, where filtering could read a clear neighbour.
SpriteFrame* pieceOfASheet(std::optional<Rect> opaque = Rect(5, 9, 30, 26)) {
    Image sheet(90, 40, kClear);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36 && !(x < 12 && y < 8);
            if (inside) sheet.setPixel(x, y, kWhite);
        }
    }
    auto* frame =
        make<SpriteFrame>(Texture::create(sheet),
                          SpriteFrame::Layout{.rect = {0, 0, 40, 40}, .originalSize = {40, 40}, .opaque = opaque});
    frame->findVisibleShare();
    return frame;
}

/// In shares from the bottom, columns 5 to 35 and rows 5 to 31; never beyond the piece, whatever its sheet says; and
/// nowhere where the sheet does not say, or the piece lies turned on it.
TEST_F(RendererTest, APieceIsOpaqueWhereItsSheetSaysWithinItself) {
    EXPECT_EQ(pieceOfASheet()->getOpaqueShare(), Rect(5.0f / 40, 5.0f / 40, 30.0f / 40, 26.0f / 40));
    EXPECT_EQ(pieceOfASheet(Rect(30, -10, 20, 30))->getOpaqueShare(), Rect(30.0f / 40, 0.5f, 10.0f / 40, 0.5f));
    EXPECT_TRUE(pieceOfASheet(std::nullopt)->getOpaqueShare().isEmpty());
    EXPECT_TRUE(pieceOfASheet(Rect(50, 0, 20, 20))->getOpaqueShare().isEmpty());
    auto* turned = make<SpriteFrame>(
        Texture::create(Image(40, 40, kWhite)),
        SpriteFrame::Layout{
            .rect = {0, 0, 40, 40}, .rotated = true, .originalSize = {40, 40}, .opaque = Rect(1, 1, 38, 38)});
    EXPECT_TRUE(turned->getOpaqueShare().isEmpty());
}

/// Drawn at twice its size from the origin, the piece hides what lies wholly within 10 to 70 across and 10 to 62 up,
/// and nothing more: not what shows through its clear border, not what is drawn after it, and nothing at all when its
/// opacity lets what lies below show through.
TEST_F(RendererTest, ASheetPieceCoversWhatLiesUnderItsOpaquePart) {
    struct Case {
        const char* name;
        uint8_t opacity;
        Color middle;
        int32_t quads;
    };
    const Case cases[] = {
        {"opaque", 255, kWhite, 4},
        {"translucent", 128, {255, 128, 128}, 7},
    };
    for (const Case& test : cases) {
        scene->removeAllChildren();
        add(square(kRed, 30), {20, 20});
        add(square(kBlue, 8), {0, 0});
        add(square(kRed, 40), {40, 40});
        Sprite* piece = add(Sprite::create(pieceOfASheet()), {0, 0});
        piece->setAnchorPoint({});
        piece->setScale(2);
        piece->setOpacity(test.opacity);
        add(square(kGreen, 10), {30, 30});
        EXPECT_THAT(pixel(25, 25), looksLike(test.middle, 1)) << test.name;
        EXPECT_EQ(pixel(35, 35), kGreen) << test.name;
        EXPECT_EQ(pixel(3, 3), kBlue) << test.name;
        // The square that reaches out of the cover shows where it does.
        EXPECT_EQ(pixel(75, 75), kRed) << test.name;
        // The piece, the blue square, the two parts of the square that reaches out that stay in view, and the green
        // one; if the piece is translucent, the square that reaches out whole, and the red one under it too, in the
        // four parts around the green square.
        EXPECT_EQ(director->getFrameStats().vertices, (test.quads + 1) * 6) << test.name;
    }
}

/// A nine-slice of the piece with borders of 8 pixels over 200 x 100 points shows the opaque part from 5 to 195 across
/// and 5 to 88.5 up, where its stretched middle ends a share of 31 of 40 pixels: the middle and the edges of the dialog
/// hide the sprites under them, and only those.
TEST_F(RendererTest, ANineSliceCoversWithItsMiddleAndItsEdges) {
    Sprite* below = addSprite(plain(kRed.withAlpha(200), 60), {20, 10});
    add(square(kBlue, 4), {0, 0});
    NineSlice* dialog = add(NineSlice::create(pieceOfASheet()));
    dialog->setAnchorPoint({});
    dialog->setInsets(Insets{8, 8, 8, 8});
    dialog->setContentSize({200, 100});
    EXPECT_EQ(pixel(50, 40), kWhite);
    EXPECT_EQ(pixel(1, 1), kBlue);
    // The nine parts of the dialog and the blue square.
    EXPECT_EQ(director->getFrameStats().vertices, 10 * 6);

    below->setPosition(20, 40);
    EXPECT_THAT(pixel(50, 98), looksLike({200, 0, 0}, 2));
    EXPECT_EQ(director->getFrameStats().vertices, 11 * 6);
}

TEST_F(RendererTest, ACoverHidesOnlyWhatItPaints) {
    // An opaque white screen in the space of a node at the centre.
    const auto whiteScreen = [] {
        Node* layer = ColorLayer::create(kWhite);
        layer->setPosition(-320, -568);
        return layer;
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"turned",
         [&] {
             add(Sprite::create(make<Texture>(Image(200, 200, kWhite), std::string(), PixelFormat::Rgb565)), {320, 568})
                 ->setRotation(45);
         }},
        {"within a stencil",
         [&] {
             add(ClippingNode::create(square(kWhite, 50)), {320, 568})->addChild(whiteScreen());
         }},
        {"within a clip",
         [&] {
             add(ClippingRectNode::create(Rect(0, 0, 50, 50)), {320, 568})->addChild(whiteScreen());
         }},
    };
    for (const auto& [name, addCover] : cases) {
        scene->removeAllChildren();
        // Within the cover's box, outside what it paints.
        add(square(kRed, 20), {185, 433});
        addCover();
        EXPECT_EQ(pixel(330, 578), kWhite) << name;
        EXPECT_EQ(pixel(195, 443), kRed) << name;
    }
}

TEST_F(RendererTest, SpritesShareAProgramAndKeepTheirOwnUniforms) {
    Program* program = Program::create(shaders::kMvpVertex, R"(
        varying vec2 v_texCoord;
        uniform sampler2D u_texture, u_extra;
        uniform float f_addcolor;
        void main() { gl_FragColor = texture2D(u_texture, v_texCoord) + texture2D(u_extra, v_texCoord) + f_addcolor; })");
    ProgramState* dark = ProgramState::create(program);
    dark->setUniformTexture("u_extra", plain({0, 100, 0}));
    ProgramState* bright = dark->clone();
    bright->setUniformFloat("f_addcolor", 0.2f);
    Texture* texture = plain({100, 0, 0});
    addSprite(texture)->setProgramState(bright);
    addSprite(texture, {100, 0})->setProgramState(dark);
    addSprite(plain(kGreen), {200, 0})->setProgramState(ProgramState::getGray());
    EXPECT_THAT(pixel(50, 50), looksLike({151, 151, 51}));
    EXPECT_THAT(pixel(150, 50), looksLike({100, 100, 0}));
    EXPECT_THAT(pixel(250, 50), looksLike({182, 182, 182}));
}

/// What the driver made of a program stays in the writable folder, and a context made anew loads it from there unless
/// the file is damaged or was made from other sources: then the program is compiled again and the file written again.
TEST_F(RendererTest, AProgramIsCompiledOnceAndLoadedAgainFromItsFileUnlessThatIsDamaged) {
    namespace fs = std::filesystem;
    FileUtils::getInstance()->setWritablePath(folder.path() / "data");
    ProgramState* state = ProgramState::create(Program::create(shaders::kWorldVertex, R"(
        varying vec2 v_texCoord;
        uniform sampler2D u_texture;
        uniform float u_red;
        void main() { gl_FragColor = vec4(u_red, texture2D(u_texture, v_texCoord).g, 0.0, 1.0); })"));
    state->setUniformFloat("u_red", 1);
    addSprite(plain(kGreen))->setProgramState(state);
    ASSERT_EQ(pixel(50, 50), kYellow);
    // The file is written beside the frames.
    awaitFilesWrittenBeside();

    fs::path file;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path() / "data/programs")) {
        if (readWholeFile(entry.path()).value_or("").find("u_red") != std::string::npos) file = entry.path();
    }
    ASSERT_FALSE(file.empty());
    const std::string made = readWholeFile(file).value();
    const auto identity = [](const fs::path& path) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    };

    const struct {
        const char* name;
        std::string contents;
        bool isUsed;
    } cases[] = {
        {"as it was made", made, true},
        {"cut short", made.substr(0, made.size() - 100), false},
        {"garbled", made.substr(0, made.size() - 100) + std::string(100, 'x'), false},
        {"made from other sources", std::string(made).replace(made.find("u_red"), 5, "u_rex"), false},
        {"empty", "", false},
    };
    for (const auto& given : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << given.contents;
        const auto before = identity(file);
        director->recreateRenderer();
        EXPECT_EQ(pixel(50, 50), kYellow) << given.name;
        awaitFilesWrittenBeside();
        EXPECT_EQ(identity(file) == before, given.isUsed) << given.name;
        EXPECT_EQ(readWholeFile(file), made) << given.name;
    }
}

/// A program that goes leaves what the driver linked to the next one of its sources, as the test programs have it:
/// that one draws as a program linked afresh does, with every uniform at zero, whatever the first one set.
TEST_F(RendererTest, AProgramThatWentServesTheNextOfItsSourcesAsIfLinkedAfresh) {
    const std::string fragment = R"(
        varying vec2 v_texCoord;
        uniform sampler2D u_texture, u_extra;
        uniform vec4 u_tint;
        uniform float u_weights[2];
        uniform mat2 u_turn;
        uniform int u_mode;
        void main() {
            vec2 turned = u_turn * vec2(1.0, 1.0);
            gl_FragColor = 0.5 * texture2D(u_texture, v_texCoord) + 0.5 * texture2D(u_extra, v_texCoord) + u_tint +
                           vec4(u_weights[0], u_weights[1], turned.x + turned.y + float(u_mode), 0.0);
        })";
    const auto currentProgram = [](ProgramState* state) {
        GLint name = 0;
        if (state->apply()) glGetIntegerv(GL_CURRENT_PROGRAM, &name);
        return GLuint(name);
    };
    const Ref<Texture> red = plain(kRed);
    GLuint first = 0;
    Weak<Program> gone;
    {
        Ref<ProgramState> state = makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, fragment).get());
        gone = state->getProgram();
        state->setUniformVec4("u_tint", {0, 0.2f, 0, 0});
        state->setUniformTexture("u_extra", plain(kGreen));
        Sprite* sprite = addSprite(red.get());
        sprite->setProgramState(state);
        ASSERT_THAT(pixel(50, 50), looksLike({128, 179, 0}));
        first = currentProgram(state);
        const GLfloat weights[] = {0.2f, 0.2f}, turn[] = {1, 0, 0, 1};
        glUniform1fv(glGetUniformLocation(first, "u_weights"), 2, weights);
        glUniformMatrix2fv(glGetUniformLocation(first, "u_turn"), 1, GL_FALSE, turn);
        glUniform1i(glGetUniformLocation(first, "u_mode"), 1);
        ASSERT_THAT(pixel(50, 50), looksLike({179, 230, 255}));
        sprite->removeFromParent();
    }
    frames(2);
    ASSERT_FALSE(gone.get());
    EXPECT_TRUE(glIsProgram(first));

    ProgramState* kept = ProgramState::create(Program::create(shaders::kWorldVertex, fragment));
    ProgramState* fresh = ProgramState::create(Program::create(shaders::kWorldVertex, fragment + "\n"));
    addSprite(red.get())->setProgramState(kept);
    addSprite(red.get(), {100, 0})->setProgramState(fresh);
    EXPECT_EQ(pixel(50, 50), kRed);
    EXPECT_EQ(pixel(150, 50), kRed);
    EXPECT_EQ(currentProgram(kept), first);
}

TEST_F(RendererTest, ABrokenShaderIsOneFaultAndDrawsNothing) {
    addSprite(plain(kRed))->setProgramState(ProgramState::create(Program::create(shaders::kWorldVertex, "?", "a.fsh")));
    add(square(kGreen), {100, 0});
    EXPECT_EQ(pixel(50, 50), kBlack);
    EXPECT_EQ(pixel(150, 50), kGreen);
    expectFault("a.fsh");
}

TEST_F(RendererTest, ACustomCommandDrawsInItsTurn) {
    struct Shade : Node {
        void draw(Renderer& renderer, const Transform& transform) override {
            renderer.drawCustom([=, this, &renderer] {
                const Vec2 corners[] = {{0, 0}, {100, 0}, {0, 100}};
                renderer.drawPositions(getProgramState(), transform, corners);
            });
        }
    };
    add(square(kWhite));
    add(make<Shade>(), {20, 0})
        ->setProgramState(ProgramState::create(
            Program::create(shaders::kMvpVertex, "void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, 0.5); }")));
    add(square(kRed, 30));
    EXPECT_EQ(pixel(10, 50), kWhite);
    EXPECT_THAT(pixel(30, 50), looksLike({128, 128, 128}));
    EXPECT_EQ(pixel(25, 10), kRed);
    EXPECT_EQ(drawCalls(), 3);
}

TEST_F(RendererTest, CamerasDrawTheirMasksInOrderOfDepth) {
    Node* popups = add(Node::create());
    popups->setCameraMask(16);
    popups->addChild(square(kGreen));
    add(ColorLayer::create(kRed));
    Node* model = add(square(kBlue), {-50, 50});
    model->setCameraMask(8);
    EXPECT_EQ(pixel(50, 50), kRed);

    Camera* flat = add(Camera::createOrthographic(640, 1136, -9000, 9000));
    flat->setCameraFlag(16);
    flat->setDepth(2);
    Camera* deep = add(Camera::createPerspective(60, 640.0f / 1136, 1, 1500));
    deep->setCameraFlag(8);
    deep->setDepth(1);
    deep->setPosition3D({0, 100, 380});
    deep->lookAt({0, 100, 0});
    EXPECT_EQ(pixel(50, 50), kGreen);
    // 50 points at a distance of 380 are 50 / (380 tan 30) of half the screen's height: 129.4 pixels.
    EXPECT_EQ(pixel(320 + 128, 568), kBlue);
    EXPECT_EQ(pixel(320 + 130, 568), kRed);
    EXPECT_NEAR(deep->project({50, 100, 0}).x, 449.4, 0.1);
    popups->setPosition(270, 518);
    EXPECT_EQ(pixel(320, 568), kGreen);

    Light* light = add(Light::createAmbient(kGray));
    EXPECT_THAT(scene->getLights(), testing::ElementsAre(light));
    flat->removeFromParent();
    light->removeFromParent();
    frames();
    EXPECT_EQ(pixel(320, 568), kBlue);
    EXPECT_THAT(scene->getLights(), testing::IsEmpty());
}

/// A window held at a higher global order, over a page that two cameras draw as well: the window covers all of the
/// page, and within each of them the cameras still draw by depth.
TEST_F(RendererTest, AHigherGlobalOrderCoversWhatEveryCameraDrewBelowIt) {
    Camera* flat = add(Camera::createOrthographic(640, 1136, -9000, 9000));
    flat->setCameraFlag(16);
    flat->setDepth(2);
    Camera* deep = add(Camera::createPerspective(60, 640.0f / 1136, 1, 1500));
    deep->setCameraFlag(8);
    deep->setDepth(1);
    deep->setPosition3D({0, 100, 380});
    deep->lookAt({0, 100, 0});
    const auto addTo = [](Node* parent, Node* node, uint16_t mask, Vec2 position) {
        parent->addChild(node);
        node->setCameraMask(mask);
        node->setPosition(position);
        return node;
    };
    // The page: its ground, a model, and a panel that the flat camera draws over the model.
    Node* page = add(Node::create());
    addTo(page, ColorLayer::create(kGray), 1, {});
    addTo(page, square(kBlue), 8, {-50, 50});
    addTo(page, square(kGreen), 16, {0, 0});
    // Its model spans about 129 pixels on either side of the middle.
    const Vec2 pageModel{320 + 100, 568 + 60}, windowModel{320 - 60, 568 - 60}, windowBody{310, 310};
    EXPECT_EQ(pixel(pageModel.x, pageModel.y), kBlue);
    EXPECT_EQ(pixel(50, 50), kGreen);

    // The window: a ground of the default camera over the whole screen, a smaller model, and a body.
    Node* window = add(Node::create());
    window->setGlobalZOrder(1);
    window->setHoldsTreeZOrder(true);
    addTo(window, ColorLayer::create(kRed), 1, {});
    addTo(window, square(kYellow, 50), 8, {-50, 50});
    addTo(window, square(kWhite, 20), 16, {300, 300});
    EXPECT_EQ(pixel(pageModel.x, pageModel.y), kRed);
    EXPECT_EQ(pixel(50, 50), kRed);
    EXPECT_EQ(pixel(windowModel.x, windowModel.y), kYellow);
    EXPECT_EQ(pixel(windowBody.x, windowBody.y), kWhite);

    // A window that only the flat camera draws lies over the page's panels and model as it is.
    window->removeFromParent();
    Node* flatWindow = add(Node::create());
    flatWindow->setGlobalZOrder(1);
    flatWindow->setHoldsTreeZOrder(true);
    addTo(flatWindow, square(kWhite, 20), 16, {300, 300});
    EXPECT_EQ(pixel(pageModel.x, pageModel.y), kBlue);
    EXPECT_EQ(pixel(windowBody.x, windowBody.y), kWhite);
}

/// A part of the surface drawn alone: what lies wholly outside it is not drawn at all, the rest is cut to it, the
/// cameras' passes as the scene's own, and the pixels within it are those of a whole drawing.
TEST_F(RendererTest, APartOfTheSurfaceIsDrawnAloneAndAsInTheWhole) {
    add(ColorLayer::create(kRed));
    add(square(kGreen), {0, 0});
    add(square(kBlue), {300, 300});
    Node* overPopups = add(Node::create());
    overPopups->setCameraMask(16);
    overPopups->addChild(square(kWhite, 20));
    Camera* flat = add(Camera::createOrthographic(640, 1136, -9000, 9000));
    flat->setCameraFlag(16);
    flat->setDepth(2);
    const PixelRect view = director->getViewport();
    const float scale = director->getPixelsPerPoint();
    // The surface as it was drawn last, without drawing it again.
    const auto at = [&](float x, float y) {
        const Image drawn = director->getSurface()->readPixels();
        return drawn.getPixel(view.x + int32_t(x * scale), drawn.getHeight() - 1 - view.y - int32_t(y * scale));
    };
    director->drawScene();
    const int32_t whole = director->getFrameStats().vertices;

    // The lower left corner: the green square, the white one in front and the red beyond them; the blue is not drawn.
    const PixelRect corner{view.x, view.y, int32_t(150 * scale), int32_t(150 * scale)};
    director->drawScene(corner);
    EXPECT_EQ(at(10, 10), kWhite);
    EXPECT_EQ(at(50, 50), kGreen);
    EXPECT_EQ(at(120, 120), kRed);
    EXPECT_EQ(at(200, 200), kBlack);
    EXPECT_EQ(at(350, 350), kBlack);
    EXPECT_LT(director->getFrameStats().vertices, whole);

    director->drawScene();
    EXPECT_EQ(at(200, 200), kRed);
    EXPECT_EQ(at(350, 350), kBlue);
    EXPECT_EQ(at(10, 10), kWhite);
}

/// The first frames also draw the states that screens draw with, to have the driver ready them: they fill nothing, in
/// any mode of blending, over a translucent picture too.
TEST_F(RendererTest, TheFirstFramesPrepareTheDrawingStatesWithoutChangingAPixel) {
    add(ColorLayer::create(kRed));
    Sprite* over = addSprite(quarters(100), {40, 40});
    over->setOpacity(128);
    director->drawScene();
    const Image first = director->getSurface()->readPixels();
    constexpr int32_t kFrames = 40;
    for (int32_t frame = 1; frame < kFrames; ++frame) {
        director->drawScene();
        const Image drawn = director->getSurface()->readPixels();
        ASSERT_EQ(drawn.getPixels().rgba, first.getPixels().rgba) << "frame " << frame;
    }
}

/// White kept as alpha alone, as glyphs are, blends as it does in four bytes, tinted too, also where it is written
/// after its first draw and once the context is lost.
TEST_F(RendererTest, WhitePicturesInAlphaAloneBlendAsInFourBytes) {
    add(square({100, 100, 100}, 300));
    const Image translucent(100, 100, kWhite.withAlpha(128));
    Sprite* full = addSprite(Texture::create(translucent), {0, 0});
    Texture* white = make<Texture>(translucent, std::string(), PixelFormat::Alpha8);
    Sprite* alone = addSprite(white, {100, 0});
    const Color expected = pixel(50, 50);
    EXPECT_THAT(expected, looksLike({178, 178, 178}));
    EXPECT_THAT(pixel(150, 50), looksLike(expected, 1));

    for (Sprite* sprite : {full, alone}) sprite->setColor({255, 40, 0});
    const Color tinted = pixel(50, 50);
    EXPECT_THAT(tinted, looksLike({178, 70, 50}));
    EXPECT_THAT(pixel(150, 50), looksLike(tinted, 1));
    for (Sprite* sprite : {full, alone}) sprite->setColor(kWhite);

    white->update(41, 40, Image(20, 20, kWhite));
    EXPECT_EQ(pixel(150, 50), kWhite);
    EXPECT_THAT(pixel(120, 50), looksLike(expected, 1));
    director->recreateRenderer();
    EXPECT_EQ(pixel(150, 50), kWhite);
    EXPECT_THAT(pixel(120, 50), looksLike(expected, 1));
}

/// A texture on the card only keeps no pixels once drawn: later updates reach the card all the same, and after a lost
/// context it is clear and says so.
TEST_F(RendererTest, ATextureOnTheCardOnlyTakesUpdatesAndComesBackClear) {
    const Color grey{100, 100, 100};
    add(square(grey, 300));
    Texture* page = make<Texture>(Image(100, 100), std::string(), PixelFormat::Alpha8);
    page->keepPixelsOnTheCardOnly();
    page->update(40, 40, Image(20, 20, kWhite));
    addSprite(page, {100, 0});
    EXPECT_EQ(pixel(150, 50), kWhite);
    EXPECT_EQ(pixel(115, 50), grey);
    EXPECT_FALSE(page->hasLostItsPixels());

    page->update(10, 40, Image(10, 20, kWhite));
    page->update(80, 45, Image(10, 10, kWhite));
    EXPECT_EQ(pixel(115, 50), kWhite);
    EXPECT_EQ(pixel(185, 50), kWhite);
    EXPECT_EQ(pixel(150, 50), kWhite);
    EXPECT_EQ(pixel(130, 50), grey);

    director->recreateRenderer();
    EXPECT_EQ(pixel(150, 50), grey);
    EXPECT_TRUE(page->hasLostItsPixels());
    page->update(40, 40, Image(20, 20, kWhite));
    EXPECT_EQ(pixel(150, 50), kWhite);
    EXPECT_EQ(pixel(115, 50), grey);
}

TEST_F(RendererTest, PicturesAndProgramsSurviveALostContext) {
    writePicture("red.png", Image(100, 100, kRed));
    add(Sprite::create("red.png"), {50, 50});
    Texture* drawn = addSprite(plain(kBlue), {100, 0})->getTexture();
    EXPECT_EQ(pixel(50, 50), kRed);
    drawn->update(40, 40, Image(20, 20, kGreen));
    EXPECT_EQ(pixel(150, 50), kGreen);

    int heard = 0;
    auto* listener = CustomListener::create(events::kRendererRecreated, [&] { ++heard; });
    EventDispatcher::getInstance()->addListenerWithPriority(listener, -1);
    director->recreateRenderer();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(pixel(50, 50), kRed);
    EXPECT_EQ(pixel(150, 50), kGreen);
    EXPECT_EQ(pixel(110, 50), kBlue);
}

}  // namespace
