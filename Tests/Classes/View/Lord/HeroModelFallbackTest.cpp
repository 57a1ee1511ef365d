// A hero's model that cannot be drawn gives way to the hero's still picture, with one fault, whatever is wrong with it.

#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Lord/HeroImageWidget.h"
#include "Classes/View/Lord/HeroPortrait.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Layer.h"
#include "Tests/Classes/Controller/DownloadTest.h"

namespace {

// Joins the two ends: the portrait posts this notice when its model has arrived, and the fixture
// passes it back to the portrait. Both must use the same name, or the portrait is never told.
constexpr char kModelNotice[] = "test_model_downloaded";

struct HeroModelFallbackTest : DownloadTest {
    HeroModelFallbackTest() {
        screen = engine::Layer::create();
        // The handler looks up portrait when the notice comes, not when it is registered, so one
        // registration serves each portrait that showModel makes. It needs a portrait to exist by
        // then.
        observe(screen.get(), kModelNotice, [this](engine::Payload) { portrait->onSprite3dDownloaded(); });
    }

    /// Shows the model of this row as the portrait of a hero, and lets its downloads end.
    void showModel(int32_t modelId, const std::string& name) {
        // The row has to be in the table before the portrait is shown, since the portrait knows
        // its model by id alone.
        HeroModelConfig::addHeroModelConfig(
            {{"id", modelId}, {"name", name}, {"res_img", ""}, {"animation_7", "0;60"}});
        portrait = std::make_unique<HeroPortrait>(screen.get(),
                                                  HeroPortrait::Style{.logEvent = "test",
                                                                      .mode = "",
                                                                      .spineNotice = "test_spine_downloaded",
                                                                      .sprite3dNotice = kModelNotice,
                                                                      .loop = &HeroModelConfig::getAnimation7,
                                                                      .makePicture = [this] {
                                                                          auto* picture = HeroImageWidget::create();
                                                                          screen->addChild(picture);
                                                                          return picture;
                                                                      }});
        // The model of a hero whose avatar has no skeleton.
        portrait->modelId = modelId;
        portrait->showHeroSprite();
        // Passes 8.4 seconds in four steps, so that work begun in one step can be carried on in
        // the next.
        for (int i = 0; i < 4; ++i) passSeconds(2.1f);
    }

    /// The hero's model file as packed, naming another picture.
    static std::string modelWearing(const std::string& picture) {
        std::string model = test::readFile(desktop::contentFolder() / "app" / "ui" / "new" / "hero_aldric.c3b");
        // If the packed model does not name hero_aldric.png, find gives npos and replace throws
        // std::out_of_range, so the test stops instead of running with an unchanged model.
        const size_t at = model.find("hero_aldric.png");
        return model.replace(at, std::string("hero_aldric.png").size(), picture);
    }

    // Declared before portrait, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the portrait goes while its screen still exists.
    engine::Ref<engine::Layer> screen;
    std::unique_ptr<HeroPortrait> portrait;
};

TEST_F(HeroModelFallbackTest, AMissingOrDamagedModelOrPictureGivesTheStillPictureAndOneFault) {
    ZEMFileUtil::createDirectory("/csb");
    const struct {
        int32_t modelId;
        const char* name;
        std::string file;
        const char* fault;
    } cases[] = {
        // Nowhere in the app, and the content server has it not.
        {75990, "test_absent", "", "the content server has no csb/test_absent.c3b"},
        {75991, "test_damaged", "not a model at all", "damaged model"},
        {75992, "test_bare", modelWearing("worn_away.png"), "lacks its picture worn_away.png"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        // An empty file text means that nothing is written, which leaves test_absent to the
        // download; the other two are found on disk under csb/.
        if (!broken.file.empty()) ZEMFileUtil::saveFile(std::string("csb/") + broken.name + ".c3b", broken.file);
        showModel(broken.modelId, broken.name);
        EXPECT_NE(portrait->heroImage, nullptr);
        EXPECT_EQ(portrait->heroImage->getParent(), screen.get());
        EXPECT_EQ(portrait->heroModel, nullptr);
        expectFault(broken.fault);
        // Clears this case's picture from the shared screen before the next portrait is made.
        portrait->removeAll();
    }
}

// The counterpart to the failing cases: the same packed model that modelWearing alters, left
// whole, must give a model and no still picture.
TEST_F(HeroModelFallbackTest, TheHerosModelIsBuiltWithItsPicture) {
    showModel(75993, "hero_aldric");
    ASSERT_NE(portrait->heroModel, nullptr);
    EXPECT_EQ(portrait->heroImage, nullptr);
    EXPECT_NE(portrait->heroModel->getChildByName("heroSprite3D"), nullptr);
}

}  // namespace
