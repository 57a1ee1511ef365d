#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Secrets.h"
#include "Tests/Support/SceneTest.h"

namespace {

/// The engine reading what the build has packed.
class PackedSheetsTest : public test::SceneTest {
protected:
    PackedSheetsTest() {
        engine::FileUtils::getInstance()->addSearchPath(app_);
        engine::Image::setTextureKey(secrets::kTextureKey);
    }

    const std::filesystem::path app_ = test::programFolder().parent_path() / "content/app";
    engine::SpriteFrameCache* frames_ = engine::SpriteFrameCache::getInstance();
};

TEST_F(PackedSheetsTest, TheFirstPageOfEverySheetLoadsEvenIfItIsEmpty) {
    int loaded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app_ / "plist")) {
        const std::string name = entry.path().filename();
        if (name.ends_with("-0.plist")) loaded += frames_->addSpriteFramesWithFile("plist/" + name);
    }
    EXPECT_GE(loaded, 24);
}

TEST_F(PackedSheetsTest, AFrameIsFoundThroughTheIndexWithItsSizeAndInsetsInPoints) {
    const engine::SpriteFrame* panel = frames_->getSpriteFrameByName("panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), (engine::Size{64, 64}));
    ASSERT_TRUE(panel->getInsets());
    EXPECT_EQ(panel->getInsets()->left, 12);
}

}  // namespace
