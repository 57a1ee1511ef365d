/*
 * Runs the loaders, the task queue, the waiting nodes, the shakes and the sprite inside a scene
 * whose time the tests move by hand. Nothing asynchronous completes unasked: a sheet needs
 * finishLoads(), a queued task or a picture needs time to pass, and a waiting text needs the
 * notification that its pack has come. The caches and controllers are shared instances, so the
 * tests look at their contents as well as at the objects they made. Waits are observed through a
 * tagged child, which must be gone once nothing is awaited.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Classes/Plugin/Extension/EngineTaskController.h"
#include "Classes/Plugin/Extension/NoStrenchingSprite.h"
#include "Classes/Plugin/Extension/ShakeAction.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Text/FontTables.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"
#include "Secrets.h"
#include "Tests/Support/SceneTest.h"

namespace {

using engine::Vec2;

class ExtensionTest : public test::SceneTest {
protected:
    // The writable path leads to the test's folder, so that sheets written there can be loaded by
    // bare names such as "a.plist".
    ExtensionTest() {
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        EngineExtensionHelper::getInstance()->initContext();
    }

    /// A sheet of 8 by 4 pixels that is one frame.
    void writeSheet(const std::string& name) {
        folder.write(name + ".pvr.ccz",
                     engine::encodeSheetPicture(engine::Image(8, 4).getPixels(), secrets::kTextureKey));
        // The name fills every {0}: for "a" the list refers to the texture a.pvr.ccz and holds one
        // frame, a.png, that covers the whole picture.
        folder.write(
            name + ".plist",
            fmt::format(
                "<plist><dict><key>texture</key><string>{0}.pvr.ccz</string><key>frames</key><dict><key>{0}.png</"
                "key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>width</key><integer>8</"
                "integer><key>height</key><integer>4</integer></dict></dict></dict></plist>",
                name));
    }
    // Waits for the pending loads and then runs three frames, so a test may check the callbacks
    // right after this call.
    void finishLoads() {
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        frames(3);
    }
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

TEST_F(ExtensionTest, ASheetStaysUntilItsLastLoaderGoes) {
    writeSheet("a");
    int calls = 0;
    // Each call makes a separate loader for the same sheet, and all of them count into the same
    // variable.
    const auto load = [&] {
        return std::make_shared<AsyncImageLoader>("a.pvr.ccz", "a.plist", [&](auto*) { ++calls; });
    };
    auto first = load();
    auto second = load();
    load();  // dropped while pending, which must not cancel the others
    EXPECT_EQ(calls, 0);
    finishLoads();
    // Three loaders were made, but the dropped one must stay silent.
    EXPECT_EQ(calls, 2);
    // The second loader still holds the sheet, so its frame has to outlive the first. Frame and
    // texture go together with the last holder.
    first.reset();
    EXPECT_TRUE(hasFrame("a.png"));
    second.reset();
    EXPECT_FALSE(hasFrame("a.png"));
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("a.pvr.ccz"), nullptr);
}

TEST_F(ExtensionTest, SeveralSheetsCallBackOnceAndTheCallbackMayDropTheLoader) {
    writeSheet("a");
    writeSheet("b");
    int calls = 0;
    // The callback destroys the loader that is calling it and then still uses its own captures to
    // count. The loader must therefore keep the function alive until it returns, and must not call
    // it from the constructor, when this pointer is still empty.
    std::unique_ptr<AsyncImagesLoader> loader;
    loader.reset(new AsyncImagesLoader({"a.pvr.ccz", "b.pvr.ccz"}, {"a.plist", "b.plist"}, [&] {
        EXPECT_TRUE(hasFrame("a.png") && hasFrame("b.png"));
        loader.reset();
        ++calls;
    }));
    finishLoads();
    EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionTest, TasksArePostedOneATick) {
    std::vector<int32_t> seen;
    engine::Tracked observer;
    observe(&observer, "task", [&](engine::Payload task) { seen.push_back(paramsOf(task).at("n").asInt()); });
    for (int32_t n : {1, 2, 3}) EngineTaskController::getInstance()->addTask("task", {{"n", n}});
    // All three tasks are queued at once, yet 0.15 seconds let out only the first. After 0.45
    // seconds in total the rest have followed in the order they were added.
    seconds(0.15f);
    EXPECT_THAT(seen, testing::ElementsAre(1));
    seconds(0.3f);
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3));
}

TEST_F(ExtensionTest, FontsFollowTheirFamily) {
    EXPECT_EQ(engine::fontTables().bmFontNames.at("Thonburi-Bold"), "fonts/font_times.fnt");
    EXPECT_EQ(engine::fontTables().choose("Thonburi"), "Arial") << "no language code, so no bitmap font";
    EXPECT_EQ(engine::fontTables().bmFontSizes.size(), 2u);
}

TEST_F(ExtensionTest, TheLatestRequestedPictureIsShownATickAfterItsDownload) {
    engine::Sprite* sprite = add(engine::Sprite::create());
    // False tells the caller that the picture isn't there yet. The second request for the same
    // sprite replaces the first.
    EXPECT_FALSE(ImageDownloaderNode::downloadImage(sprite, "old", "interim"));
    EXPECT_FALSE(ImageDownloaderNode::downloadImage(sprite, "new", "interim"));
    folder.write("image/keep", "");
    writePicture("image/new.png", engine::Image(5, 5));
    writePicture("image/old.png", engine::Image(9, 9));
    // The outdated picture is reported last, so a node that simply took the latest arrival would
    // show 9 by 9 instead of 5 by 5.
    for (const char* file : {"image/new.png", "image/old.png"}) notify("ui_image_downloaded", {{"id", file}});
    // The notifications alone change nothing; the texture is set only after some time has passed.
    EXPECT_EQ(sprite->getTexture(), nullptr);
    seconds(0.5f);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(5, 5));
    EXPECT_EQ(sprite->getChildByTag(ImageDownloaderNode::kTag), nullptr);
}

TEST_F(ExtensionTest, OnlyTheLatestRequestWaitsForTheTextPack) {
    LanguageConfig::getInstance()->loadText("known=Text\n", true);
    std::vector<std::string> events;
    engine::Tracked observer;
    auto* root = add(engine::make<engine::Widget>());
    // A root holds one waiting event, so "second" displaces "first". The text of "known" is loaded
    // already, so it neither waits nor displaces the request before it.
    for (const char* key : {"first", "second", "known"}) {
        observe(&observer, key, [&events, key](engine::Payload) { events.push_back(key); });
        LanguageDownloaderNode::addEvent(root, key, key);
    }
    notify("ui_language_downloaded");
    // The first arrival used up the wait, so a repeated one must not post the event again.
    notify("ui_language_downloaded");
    EXPECT_THAT(events, testing::ElementsAre("second"));

    auto* label = engine::Text::create();
    label->setName("Label");
    root->addChild(label);
    // Until the pack comes the label shows the key itself. This pack brings no such text, so the
    // wait ends without the callback being run.
    LanguageDownloaderNode::setTextWithCallback(root, "Label", "unknown", "", false, [] { ADD_FAILURE(); });
    EXPECT_NE(root->getChildByTag(LanguageDownloaderNode::kTag), nullptr);
    EXPECT_EQ(label->getString(), "unknown");
    notify("ui_language_downloaded");
    EXPECT_EQ(root->getChildByTag(LanguageDownloaderNode::kTag), nullptr);
}

TEST_F(ExtensionTest, EachTextOfOneRootThatWaitsForThePackIsSetWhenItComes) {
    auto* root = add(engine::make<engine::Widget>());
    for (const char* name : {"Title", "Body"}) {
        auto* label = engine::Text::create();
        label->setName(name);
        root->addChild(label);
    }
    // Waits are kept per child: Title and Body wait side by side under one root, unlike the events
    // above, where a later request replaces the earlier one.
    LanguageDownloaderNode::setText(root, "Title", "pack_title");
    LanguageDownloaderNode::setText(root, "Body", "pack_body", "", true);
    // The same child asked again waits once, for its latest key.
    LanguageDownloaderNode::setText(root, "Body", "pack_body_again", "", true);
    // The texts must be loaded before the notification, since the waiting labels look up their
    // keys when it arrives.
    LanguageConfig::getInstance()->loadText("pack_title=Title\npack_body=Body\npack_body_again=Body again\n", true);
    notify("ui_language_downloaded");
    EXPECT_EQ(root->findWidget<engine::Text>("Title")->getString(), "Title");
    EXPECT_EQ(root->findWidget<engine::Text>("Body")->getString(), "Body again");
    EXPECT_EQ(root->getChildByTag(LanguageDownloaderNode::kTag), nullptr);
}

// A recycled row: its label waited for the pack with the key of the record that it showed before, and is filled
// with a text that is here already. The pack's arrival must not bring back the old record's text.
TEST_F(ExtensionTest, ATextSetAtOnceEndsTheWaitOfItsChildForThePack) {
    auto* root = add(engine::make<engine::Widget>());
    auto* label = engine::Text::create();
    label->setName("Name");
    root->addChild(label);
    LanguageConfig::getInstance()->loadText("known_name=Wood\n", true);
    LanguageDownloaderNode::setText(root, "Name", "pack_old_name");
    LanguageDownloaderNode::setText(root, "Name", "known_name");
    EXPECT_EQ(root->getChildByTag(LanguageDownloaderNode::kTag), nullptr);
    // The same wait is set up again to show that the TextInfo form ends it just as the plain key
    // does.
    LanguageDownloaderNode::setText(root, "Name", "pack_old_name");
    LanguageDownloaderNode::setText(root, "Name", LanguageDownloaderNode::TextInfo{"known_name", "known_name", {"1"}});
    EXPECT_EQ(root->getChildByTag(LanguageDownloaderNode::kTag), nullptr);
    LanguageConfig::getInstance()->loadText("pack_old_name=Old record\n", true);
    notify("ui_language_downloaded");
    // The old record's text is available by now, so only the ended wait keeps it off the label.
    EXPECT_EQ(label->getString(), "Wood");
}

TEST_F(ExtensionTest, ShakesKeepWithinTheirStrengthAndEndWhereTheyBegan) {
    const Vec2 home(100, 200);
    engine::Node* growing = add(engine::make<engine::Node>(), home);
    engine::Node* falling = add(engine::make<engine::Node>(), home);
    // The second argument is the strength along x and the third along y. With 0 and 10 the node
    // may move only up and down.
    growing->runAction(ShakeAction::createWithStrength(1, 0, 10));
    falling->runAction(FallOffShake::createWithStrength(1, 0, 10));
    float travelled = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        frames();
        EXPECT_EQ(growing->getPosition().x, home.x);
        // The limit changes by 0.25 a frame, a fortieth of the strength, with 0.3 as tolerance. At
        // frame 30 the growing shake may be 7.8 away and the falling one 2.8.
        EXPECT_LE(growing->getPosition().distance(home), frame * 0.25f + 0.3f);
        EXPECT_LE(falling->getPosition().distance(home), 10 - frame * 0.25f + 0.3f);
        travelled += growing->getPosition().distance(home);
    }
    // A node that never moved would meet the limits above, so this proves that it shakes at all.
    EXPECT_GT(travelled, 10);
    // One shake is stopped midway and the other runs to its end; both must put the node back
    // exactly where it was.
    growing->stopAllActions();
    seconds(1);
    EXPECT_EQ(growing->getPosition(), home);
    EXPECT_EQ(falling->getPosition(), home);
}

TEST_F(ExtensionTest, TheSpriteFallsBackAndTakesExactCoordinates) {
    // An unknown name gives null as long as the frame UI_27.png isn't loaded either. Once it is,
    // the same call returns a sprite.
    EXPECT_EQ(NoStrenchingSprite::createWithSpriteFrameName("unknown.png"), nullptr);
    writeSheet("UI_27");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_27.plist");
    NoStrenchingSprite* sprite = NoStrenchingSprite::createWithSpriteFrameName("unknown.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(true);
    sprite->setTextureCoords({2, 1, 4, 3});
    // The sheet is 8 by 4, so x from 2 to 6 becomes 0.25 to 0.75 and y from 1 to 4 becomes 0.25 to
    // 1, with no inset at the edges. The flip swaps left and right, which puts 0.75 on the left.
    EXPECT_EQ(sprite->getQuad().bottomLeft.uv, Vec2(0.75, 1));
    EXPECT_EQ(sprite->getQuad().topRight.uv, Vec2(0.25, 0.25));
}

}  // namespace
