#include "Engine/Animation/SkeletonAnimation.h"

#include "Engine/Animation/Armature.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr const char* kAtlas = R"(speaker.png
speaker_body 0 0 40 60
speaker_head 40 0 24 24
)";

constexpr const char* kSkeleton = R"({
  "name": "test_speaker", "size": [64, 90],
  "bones": [
    {"name": "body", "picture": "speaker_body", "anchor": [0.5, 0]},
    {"name": "head", "parent": "body", "picture": "speaker_head", "y": 70},
    {"name": "hand", "parent": "body", "x": 20, "y": 30}
  ],
  "animations": {
    "idle": {"seconds": 2, "keys": {"head": {"rotation": [[0, 0], [0.5, 8], [1, 0]]}, "body": {"y": [[0, 0], [0.5, 3], [1, 0]]}}},
    "talk": {"seconds": 0.5, "loop": false, "keys": {"head": {"scale_y": [[0, 1], [0.5, 0.9], [1, 1]]}}}
  }
})";

class SkeletonAnimationTest : public test::SceneTest {
protected:
    SkeletonAnimationTest() {
        Image image(64, 64);
        for (int32_t i = 0; i < 64 * 64; ++i) image.setPixel(i % 64, i / 64, colors::kWhite);
        writePicture("speaker.png", image);
    }
    void writeFiles(const std::string& json, const std::string& atlas = kAtlas) {
        folder.write("speaker.json", json);
        folder.write("speaker.atlas", atlas);
    }
};

TEST_F(SkeletonAnimationTest, LoadsItsBonesAndPlaysItsAnimationsByName) {
    writeFiles(kSkeleton);
    SkeletonAnimation* speaker =
        add(SkeletonAnimation::createWithJsonFile("speaker.json", "speaker.atlas", 1), {320, 500});
    ASSERT_NE(speaker, nullptr);
    ASSERT_TRUE(speaker->hasSkeletonData());
    Armature* armature = speaker->getArmature();
    ASSERT_NE(armature->getBone("head"), nullptr);
    EXPECT_EQ(armature->getBone("head")->getDisplaySize(), Size(24, 24));
    // The atlas's regions are frames of their own, named after the figure.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("test_speaker/speaker_body"), nullptr);
    EXPECT_GT(speaker->getContentSize().height, 60);

    EXPECT_TRUE(speaker->hasAnimation("idle"));
    EXPECT_TRUE(speaker->setAnimation(0, "idle", true));
    EXPECT_EQ(speaker->getCurrentAnimation(), "idle");
    seconds(3);
    EXPECT_EQ(speaker->getCurrentAnimation(), "idle");  // looping
    EXPECT_TRUE(speaker->setAnimation(0, "talk", false));
    seconds(1);
    EXPECT_EQ(speaker->getCurrentAnimation(), "");  // played once and ended
    EXPECT_FALSE(speaker->setAnimation(0, "dance", true));
    EXPECT_FALSE(speaker->setAnimation(1, "idle", true));

    // A second figure of the same files shares the loaded data.
    SkeletonAnimation* again = SkeletonAnimation::createWithJsonFile("speaker.json", "speaker.atlas", 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getArmature()->getDataName(), "test_speaker");
}

TEST_F(SkeletonAnimationTest, DamagedOrMissingFilesGiveNoFigure) {
    const std::pair<std::string, std::string> damaged[] = {
        {"{not json", kAtlas},
        {R"({"name": "x", "bones": [{"name": "a", "parent": "later"}]})", kAtlas},
        {R"({"name": "x", "bones": [{"name": "a", "picture": "nowhere"}]})", kAtlas},
        {R"({"name": "x", "bones": [{"name": "a"}], "animations": {"idle": {"keys": {"a": {"spin": [[0, 1]]}}}}})",
         kAtlas},
        {kSkeleton, "speaker.png\nspeaker_body 0 0 -4 60\n"},
        {kSkeleton, ""},
    };
    for (const auto& [json, atlas] : damaged) {
        writeFiles(json, atlas);
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile("speaker.json", "speaker.atlas", 2), nullptr) << json;
        expectFault("speaker.");
    }
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile("nobody.json", "nobody.atlas", 1), nullptr);
    expectFault("nobody.json");
}

}  // namespace
