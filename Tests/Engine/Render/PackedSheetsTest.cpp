/*
 * Checks the packed sheets under content/app with the engine's own loaders. The fixture puts that
 * folder on the search path and sets the texture key before a test body runs, since sheet textures
 * are decoded under that key. Frames are looked up by name through the shared SpriteFrameCache,
 * while the opacity test also opens the lists and their textures by path and compares what a list
 * claims with the decoded pixels.
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/PropertyList.h"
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

/// Where a list says that a piece is opaque, every pixel of it that filtering reads there is, a pixel around; and the
/// dialogs' panel is opaque in its middle.
TEST_F(PackedSheetsTest, APieceIsOpaqueWhereItsListSaysAPixelAround) {
    int told = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app_ / "plist")) {
        // The index maps frame names to lists and has no texture or frames of its own to check.
        if (entry.path().extension() != ".plist" || entry.path().filename() == "index.plist") continue;
        const engine::PropertyList list = engine::PropertyList::load(entry.path().string());
        const std::optional<engine::Image> page =
            engine::Image::load((entry.path().parent_path() / list["texture"].asString()).string());
        ASSERT_TRUE(page) << entry.path();
        for (const auto& [name, frame] : list["frames"].asDictionary()) {
            if (!frame["opaqueWidth"]) continue;
            ++told;
            const auto at = [&frame = frame](const char* key) { return frame[key].asInt(); };
            // The bounds are half-open and one pixel wider on each side: with x 100, opaqueLeft 3
            // and opaqueWidth 10, left is 102 and right is 114, so columns 102 to 113 are read.
            const int32_t left = at("x") + at("opaqueLeft") - 1, top = at("y") + at("opaqueTop") - 1;
            const int32_t right = left + at("opaqueWidth") + 2, bottom = top + at("opaqueHeight") + 2;
            // The widened area must stay inside the piece, or the loop below would read a
            // neighbour's pixels.
            ASSERT_TRUE(at("opaqueLeft") >= 1 && at("opaqueTop") >= 1 && right <= at("x") + at("width") &&
                        bottom <= at("y") + at("height"))
                << name;
            int32_t clear = 0;
            for (int32_t y = top; y < bottom; ++y) {
                for (int32_t x = left; x < right; ++x) clear += page->getPixel(x, y).a != 255;
            }
            EXPECT_EQ(clear, 0) << name << " in " << entry.path().filename();
        }
    }
    // Pieces without opaqueWidth are skipped, so this keeps the test from passing with nothing
    // compared.
    EXPECT_GT(told, 50);
    const engine::SpriteFrame* panel = frames_->getSpriteFrameByName("panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->getOpaqueShare().contains({0.5f, 0.5f}));
}

}  // namespace
