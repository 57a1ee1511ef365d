#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "Engine/Animation/Actions.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Model.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using namespace engine::colors;

template <class T>
void append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

/// A binary glTF file: a red square, 40 points wide with its corner at the origin, bound to one joint that the
/// animation "slide" moves 100 points to the right over 2 seconds.
std::string slidingSquare(const std::string& bufferUri = "") {
    std::string bin;
    for (const float p : {0.f, 0.f, 0.f, 40.f, 0.f, 0.f, 40.f, 40.f, 0.f, 0.f, 40.f, 0.f}) append(bin, p);  // 0..48
    for (int i = 0; i < 4; ++i) append(bin, std::array<uint16_t, 4>{0, 0, 0, 0});                           // 48..80
    for (int i = 0; i < 4; ++i) append(bin, std::array<float, 4>{1, 0, 0, 0});                              // 80..144
    for (const uint16_t i : {0, 1, 2, 0, 2, 3}) append(bin, i);                                             // 144..156
    for (const float t : {0.f, 2.f}) append(bin, t);                                                        // 156..164
    for (const float v : {0.f, 0.f, 0.f, 100.f, 0.f, 0.f}) append(bin, v);                                  // 164..188
    const std::string buffer =
        bufferUri.empty() ? R"({"byteLength":188})" : fmt::format(R"({{"byteLength":188,"uri":"{}"}})", bufferUri);
    std::string json = fmt::format(R"({{"asset":{{"version":"2.0"}},"scene":0,"scenes":[{{"nodes":[0,1]}}],
        "nodes":[{{"name":"joint"}},{{"mesh":0,"skin":0}}],
        "skins":[{{"joints":[0]}}],
        "materials":[{{"pbrMetallicRoughness":{{"baseColorFactor":[1,0,0,1]}}}}],
        "meshes":[{{"primitives":[{{"attributes":{{"POSITION":0,"JOINTS_0":1,"WEIGHTS_0":2}},"indices":3,"material":0}}]}}],
        "animations":[{{"name":"slide","samplers":[{{"input":4,"output":5}}],
                        "channels":[{{"sampler":0,"target":{{"node":0,"path":"translation"}}}}]}}],
        "accessors":[
            {{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[40,40,0]}},
            {{"bufferView":1,"componentType":5123,"count":4,"type":"VEC4"}},
            {{"bufferView":2,"componentType":5126,"count":4,"type":"VEC4"}},
            {{"bufferView":3,"componentType":5123,"count":6,"type":"SCALAR"}},
            {{"bufferView":4,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[2]}},
            {{"bufferView":5,"componentType":5126,"count":2,"type":"VEC3"}}],
        "bufferViews":[{{"buffer":0,"byteOffset":0,"byteLength":48}},{{"buffer":0,"byteOffset":48,"byteLength":32}},
            {{"buffer":0,"byteOffset":80,"byteLength":64}},{{"buffer":0,"byteOffset":144,"byteLength":12}},
            {{"buffer":0,"byteOffset":156,"byteLength":8}},{{"buffer":0,"byteOffset":164,"byteLength":24}}],
        "buffers":[{}]}})",
                                   buffer);
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin += '\0';
    std::string file = "glTF";
    append(file, uint32_t(2));
    append(file, uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    append(file, uint32_t(json.size()));
    file += "JSON" + json;
    append(file, uint32_t(bin.size()));
    file += std::string("BIN\0", 4) + bin;
    return file;
}

std::string encodeBase64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= uint8_t(bytes[i + 2]);
        for (size_t k = 0; k < 4; ++k) text += k <= bytes.size() - i ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

/// A glTF text file of three shapes, side by side from x = 0, each 40 points high: a square at z = 10 wearing the
/// picture `image` (or the picture that `imageUri` names), then a red square at z = -10 that reaches 20 points under
/// it, and a blue triangle whose corners run clockwise, so that its back is towards the viewer.
std::string threeShapes(const std::string& imageUri) {
    std::string bin;
    const float positions[] = {0,  0, 10,  40, 0,  10,  40,  40, 10,  0,  40, 10,   // the pictured square
                               20, 0, -10, 60, 0,  -10, 60,  40, -10, 20, 40, -10,  // the red one, behind
                               70, 0, 0,   90, 40, 0,   110, 0,  0};                // the blue one, backwards
    for (const float p : positions) append(bin, p);                                 // 0..132
    for (const float t : {0.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f}) append(bin, t);  // 132..164
    for (const uint16_t i : {0, 1, 2, 0, 2, 3}) append(bin, i);                     // 164..176
    const std::string base64 = encodeBase64(bin);
    return fmt::format(R"({{"asset":{{"version":"2.0"}},"scene":0,"scenes":[{{"nodes":[0]}}],"nodes":[{{"mesh":0}}],
        "images":[{{"uri":"{}"}}],"textures":[{{"source":0}}],
        "materials":[{{"pbrMetallicRoughness":{{"baseColorTexture":{{"index":0}}}}}},
                     {{"pbrMetallicRoughness":{{"baseColorFactor":[1,0,0,1]}}}},
                     {{"pbrMetallicRoughness":{{"baseColorFactor":[0,0,1,1]}}}}],
        "meshes":[{{"primitives":[
            {{"attributes":{{"POSITION":0,"TEXCOORD_0":3}},"indices":4,"material":0}},
            {{"attributes":{{"POSITION":1}},"indices":4,"material":1}},
            {{"attributes":{{"POSITION":2}},"material":2}}]}}],
        "accessors":[
            {{"bufferView":0,"byteOffset":0,"componentType":5126,"count":4,"type":"VEC3"}},
            {{"bufferView":0,"byteOffset":48,"componentType":5126,"count":4,"type":"VEC3"}},
            {{"bufferView":0,"byteOffset":96,"componentType":5126,"count":3,"type":"VEC3"}},
            {{"bufferView":1,"componentType":5126,"count":4,"type":"VEC2"}},
            {{"bufferView":2,"componentType":5123,"count":6,"type":"SCALAR"}}],
        "bufferViews":[{{"buffer":0,"byteOffset":0,"byteLength":132}},{{"buffer":0,"byteOffset":132,"byteLength":32}},
            {{"buffer":0,"byteOffset":164,"byteLength":12}}],
        "buffers":[{{"byteLength":176,"uri":"data:application/octet-stream;base64,{}"}}]}})",
                       imageUri, base64);
}

class ModelTest : public test::SceneTest {
protected:
    /// The square's red, as its light shades it.
    bool isRed(float x, float y) {
        const Color color = pixel(x, y);
        return color.r > 150 && color.g == 0 && color.b == 0;
    }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(ModelTest, DrawsItsTrianglesWhereTheAnimationRangePutsThem) {
    const std::string file = write("square.c3b", slidingSquare());
    Model* model = Model::create(file);
    ASSERT_NE(model, nullptr);
    add(model, {100, 100});
    EXPECT_EQ(model->getTriangleCount(), 2u);
    EXPECT_TRUE(isRed(120, 120));
    EXPECT_EQ(pixel(170, 120), kBlack);

    ModelAnimation* animation = ModelAnimation::create(file, "");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getName(), "slide");
    EXPECT_DOUBLE_EQ(animation->getDuration(), 2.0);

    // Frames 30 to 60 at 30 a second: from 1 s, for 1 s; the square starts 50 points along.
    AnimateModel* range = AnimateModel::createWithFrames(animation, 30, 60);
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(range->getFrom(), 1.0);
    EXPECT_DOUBLE_EQ(range->getDuration(), 1.0);
    model->runAction(range);
    frames(1);
    EXPECT_TRUE(isRed(170, 120));
    EXPECT_EQ(pixel(120, 120), kBlack);
    EXPECT_NEAR(model->getModelBox().minX(), 50, 2);

    // Its end is the animation's end: 100 points along, and held there.
    range->advanceTo(1.0);
    EXPECT_NEAR(model->getModelBox().minX(), 100, 0.01);
    model->setAnimationTime("slide", 5);
    EXPECT_NEAR(model->getModelBox().minX(), 100, 0.01);
    EXPECT_EQ(AnimateModel::createWithFrames(animation, 60, 30), nullptr);
}

TEST_F(ModelTest, WearsItsPictureAndHidesWhatIsBehindItOrTurnedAway) {
    writePicture("plain.png", Image(4, 4, Color{0, 200, 0, 255}));
    Model* model = Model::create(write("shapes.c3b", threeShapes("plain.png")));
    ASSERT_NE(model, nullptr);
    EXPECT_THAT(model->getTextureFiles(), testing::ElementsAre(testing::EndsWith("plain.png")));
    add(model, {100, 100});
    const Color pictured = pixel(110, 120);
    EXPECT_TRUE(pictured.g > 100 && pictured.r == 0 && pictured.b == 0) << pictured.g;
    // The red square comes later in the file, and behind: the nearer one covers it where both are.
    EXPECT_EQ(pixel(130, 120), pictured);
    EXPECT_TRUE(isRed(150, 120));
    EXPECT_EQ(pixel(190, 110), kBlack);

    // What is drawn flat after it draws over it, as if there were no depth.
    auto* cover = ColorLayer::create(kWhite, Size(20, 20));
    add(cover, {100, 110});
    EXPECT_EQ(pixel(110, 120), kWhite);

    // Turned round, the squares show their backs and the triangle its front.
    cover->removeFromParent();
    model->setRotation3D({0, 180, 0});
    model->setPosition({300, 100});
    EXPECT_EQ(pixel(290, 120), kBlack);
    EXPECT_EQ(pixel(250, 120), kBlack);
    const Color front = pixel(210, 110);
    EXPECT_TRUE(front.b > 80 && front.r == 0 && front.g == 0) << int(front.b);
}

/// A model that lies wholly outside the clip draws nothing and leaves no depth test behind it: the flat nodes after it
/// draw where it stood a frame before, whose depth nothing cleared since.
TEST_F(ModelTest, AModelOutsideItsClipLeavesTheFlatNodesAfterItAlone) {
    writePicture("plain.png", Image(4, 4, Color{0, 200, 0, 255}));
    Model* model = Model::create(write("shapes.c3b", threeShapes("plain.png")));
    ASSERT_NE(model, nullptr);
    auto* clip = ClippingRectNode::create(Rect(0, 0, 640, 300));
    add(clip);
    clip->addChild(model);
    model->setPosition({100, 100});
    EXPECT_NE(pixel(110, 120), kBlack);

    model->setPosition({100, 500});
    add(ColorLayer::create(kWhite, Size(20, 20)), {100, 110});
    EXPECT_EQ(pixel(110, 120), kWhite);
    EXPECT_EQ(pixel(110, 520), kBlack);
}

TEST_F(ModelTest, AMissingPictureIsOneFaultAndNoModel) {
    const std::string file = write("bare.c3b", threeShapes("absent.png"));
    EXPECT_EQ(Model::create(file), nullptr);
    expectFault("lacks its picture absent.png");
    // Asked again, it is no model again, and no second fault.
    EXPECT_EQ(Model::create(file), nullptr);
    writePicture("absent.png", Image(2, 2, kWhite));
    EXPECT_NE(Model::create(file), nullptr);
    // A picture is a file beside the model, never one elsewhere.
    EXPECT_EQ(Model::create(write("away.c3b", threeShapes("../away.png"))), nullptr);
    expectFault("not a file beside the model");
}

TEST_F(ModelTest, ABadFileIsAFaultWithItsNameAndNoModel) {
    const struct {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"cut.c3b", slidingSquare().substr(0, 200), "damaged model"},
        {"text.c3b", "not a model at all", "damaged model"},
        // A buffer must be inside the file: nothing is read beside it.
        {"outside.c3b", slidingSquare("../../secret.bin"), "damaged model"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        EXPECT_EQ(Model::create(write(bad.name, bad.bytes)), nullptr);
        expectFault(bad.fault);
    }
    EXPECT_EQ(Model::create((folder.path() / "absent.c3b").string()), nullptr);
    expectFault("missing model");
    EXPECT_EQ(ModelAnimation::create(write("square.c3b", slidingSquare()), "dance"), nullptr);
    expectFault("no animation dance");
}

}  // namespace
