/*
 * Runs the story film in the main scene on the test's own clock and checks its layout, its hold on
 * the background music, and the ways it can end. The main scene hands out the layer, the layer
 * drives a VideoPlayer, and the film's end or the skip button closes the layer on a later pass.
 * Two stored settings carry the outcome: whether the film has been shown, and whether the player
 * wants music, which the film switches off while it runs. Each test therefore looks at the
 * settings and the audio engine as well as at the layer.
 */
#include "Classes/View/VideoLayer.h"

#include <fstream>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/MainScene.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Widgets/ImageView.h"
#include "Tests/Classes/View/ViewTest.h"

using engine::AudioEngine;
using engine::Size;
using engine::TouchPhase;
using engine::VideoPlayer;

namespace {

/// The story film's length, as the content packs it. Waits for its end whose frames nothing looks at take frames of a
/// quarter of a second.
constexpr float kFilmSeconds = 26;

class VideoLayerTest : public test::ViewTest {
protected:
    VideoLayerTest() {
        // The scene gets a frame before the music starts, and the music has to be running so that
        // a test can tell whether the film silenced it.
        main = add(MainScene::create());
        frames(1);
        AudioEngine::getInstance()->playBackgroundMusic("audio/city.mp3", true);
    }
    ~VideoLayerTest() override {
        // This runs before the base fixture is torn down, while there is still a director to give
        // the removal its frame.
        main->removeFromParent();
        frames(1);
    }

    // Looked up anew at each call, so null tells that the layer has closed. A pointer kept from an
    // earlier call cannot tell that.
    VideoLayer* video() const { return dynamic_cast<VideoLayer*>(main->find(ScreenId::VideoLayer)); }
    void tapSkip() {
        engine::ImageView* skip = video()->getSkipButton();
        // The middle of the button in its own coordinates, turned into the screen point that a tap
        // needs.
        tap(skip->convertToWorldSpace({skip->getContentSize().width / 2, skip->getContentSize().height / 2}));
    }
    static bool musicPlays() { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
    static LocalDataManager& settings() { return *LocalDataManager::getInstance(); }

    MainScene* main = nullptr;
};

TEST_F(VideoLayerTest, TheFilmFillsTheWidthOfATallScreenAndKeepsItsSizeOnASquatOne) {
    struct Case {
        Size screen;
        Size film;
        float skipBottom;
    };
    // On 640 by 1136 the film takes the full width and 640 * 4 / 3 = 853.33 in height. On 768 by
    // 1024 it stays at 580 by 773. The button sits on the film's upper edge: 1136 / 2 + 853.33 / 2
    // = 994.67, and 1024 / 2 + 773 / 2 = 898.5.
    for (const Case& c : {Case{{640, 1136}, {640, 853.33f}, 994.67f}, Case{{768, 1024}, {580, 773}, 898.5f}}) {
        director->setDesignResolutionSize(c.screen);
        // This layer is not added to the scene, so the Ref is what keeps it alive through the
        // checks.
        engine::Ref<VideoLayer> layer = VideoLayer::create();
        layer->playVideoNow();
        const VideoPlayer* player = layer->getPlayer();
        EXPECT_NEAR(player->getContentSize().width, c.film.width, 0.01);
        EXPECT_NEAR(player->getContentSize().height, c.film.height, 0.01);
        EXPECT_EQ(player->getPosition(), engine::Vec2(c.screen.width / 2, c.screen.height / 2));
        const engine::ImageView* skip = layer->getSkipButton();
        EXPECT_NEAR(skip->getPositionY(), c.skipBottom, 0.01);
        EXPECT_FLOAT_EQ(skip->getPositionX() + skip->getContentSize().width, c.screen.width);
        EXPECT_EQ(player->getStyle(), VideoPlayer::StyleType::None);
        EXPECT_FALSE(player->isFullScreenEnabled());
        EXPECT_NEAR(player->getDuration(), kFilmSeconds, 0.05);
    }
}

TEST_F(VideoLayerTest, TheMusicIsSwitchedOffForTheFilmAndBackAfterIt) {
    ASSERT_TRUE(musicPlays());
    main->getVideoLayer()->playVideoNow();
    EXPECT_TRUE(video()->isWindowShowing());
    EXPECT_FALSE(musicPlays());
    // The film turns off the stored switch itself, not only the sound, which is why the player's
    // own choice has to be kept elsewhere until the end.
    EXPECT_FALSE(settings().isUserMusicOn());

    // Starting again while the film runs must not mistake the switch that the film turned off for the player's choice.
    seconds(5);
    video()->playVideoNow();
    EXPECT_FALSE(settings().isUserMusicOn());
    // An app in the background may be ended there: what it keeps meanwhile is the player's own switch.
    director->enterBackground();
    EXPECT_TRUE(settings().isUserMusicOn());
    // These three seconds pass in the background and do not count towards the film.
    seconds(3);
    director->enterForeground();
    EXPECT_FALSE(settings().isUserMusicOn());
    EXPECT_FALSE(musicPlays());
    // Five seconds have played, so 26 - 5 - 1 = 20 more leave one second to run: the layer is
    // still open and the film does not yet count as shown.
    seconds(kFilmSeconds - 5 - 1, 0.25f);
    EXPECT_TRUE(video()->isWindowShowing());
    EXPECT_FALSE(settings().isVideoShow());
    EXPECT_FALSE(musicPlays());

    // 5 + 20 + 1.1 = 26.1 seconds, just past the end.
    seconds(1.1f);
    EXPECT_EQ(video(), nullptr);  // closed on the next pass
    EXPECT_TRUE(settings().isVideoShow());
    EXPECT_TRUE(settings().isUserMusicOn());
    EXPECT_TRUE(musicPlays());
}

TEST_F(VideoLayerTest, APlayerWhoseMusicWasOffHearsNoneAfterTheFilm) {
    // Both the switch and the sound are off beforehand, so music heard after the film could only
    // come from the layer turning it on.
    settings().setUserMusicOn(false);
    AudioEngine::getInstance()->pauseBackgroundMusic();
    main->getVideoLayer()->playVideoNow();
    // Going to the background puts the player's own choice back, and here that choice is off.
    director->enterBackground();
    EXPECT_FALSE(settings().isUserMusicOn());
    director->enterForeground();
    seconds(kFilmSeconds + 0.5f, 0.25f);
    EXPECT_EQ(video(), nullptr);
    EXPECT_FALSE(settings().isUserMusicOn());
    EXPECT_FALSE(musicPlays());
}

TEST_F(VideoLayerTest, TheSkipButtonEndsTheFilmAndOtherTouchesAreSwallowed) {
    main->getVideoLayer()->playVideoNow();
    VideoLayer* layer = video();
    // A true result claims the touch for the layer, so that it does not reach the scene beneath.
    EXPECT_TRUE(layer->touchesEnded({}, nullptr));
    tap({100, 300});
    EXPECT_EQ(video(), layer);
    EXPECT_TRUE(layer->getPlayer()->isPlaying());

    tapSkip();
    // The tap only asks for the close; the layer goes on the next pass.
    frames(1);
    EXPECT_EQ(video(), nullptr);
    // A skipped film counts as shown, just like one watched to its end.
    EXPECT_TRUE(settings().isVideoShow());
    EXPECT_TRUE(musicPlays());
}

TEST_F(VideoLayerTest, APauseOrAStopOfThePlayerLeavesTheLayerOpen) {
    main->getVideoLayer()->playVideoNow();
    VideoPlayer* player = video()->getPlayer();
    player->pause();
    // Longer than the whole film: a paused player does not run on to its end, so nothing closes
    // the layer.
    seconds(kFilmSeconds + 1, 0.25f);
    ASSERT_NE(video(), nullptr);
    EXPECT_FALSE(video()->isWindowShowing());
    player->play();
    // A stop is not a completion either, so the layer stays and the film is not marked as shown.
    player->stop();
    seconds(1);
    EXPECT_NE(video(), nullptr);
    EXPECT_FALSE(settings().isVideoShow());

    // A replay on the layer that is still there reuses its player.
    video()->playVideoNow();
    EXPECT_EQ(video()->getPlayer(), player);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoLayerTest, TheFilmShowsItsPicturesAsTheClockReachesThem) {
    main->getVideoLayer()->playVideoNow();
    VideoPlayer* player = video()->getPlayer();
    // Playing has begun, but the first picture comes only with a frame.
    EXPECT_FALSE(player->hasPicture());
    frames(1);
    ASSERT_TRUE(player->hasPicture());
    const engine::Image opening = picture();
    seconds(3);
    const engine::Image later = picture();
    EXPECT_NE(opening.getPixels().rgba, later.getPixels().rgba);  // the first shot fades in and zooms
    // The slack of 0.05 takes in the single frame that ran before the three seconds.
    EXPECT_NEAR(player->getPlayedTime(), 3, 0.05);
    EXPECT_EQ(player->getDroppedFrames(), 0);

    // In the background the film waits, and it goes on from there when the app comes back.
    director->enterBackground();
    seconds(5);
    EXPECT_NEAR(player->getPlayedTime(), 3, 0.05);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NE(video(), nullptr);
    director->enterForeground();
    seconds(1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->getPlayedTime(), 4, 0.05);
    // Four seconds have played; 26 - 4 + 0.2 = 22.2 more carry the film just past its end.
    seconds(kFilmSeconds - 4 + 0.2f, 0.1f);
    EXPECT_EQ(video(), nullptr);
    EXPECT_TRUE(settings().isVideoShow());
}

TEST_F(VideoLayerTest, AMissingDamagedOrCutOffFilmEndsAtOnceWithOneFault) {
    // Read before a damaged copy is put in place, since the test's folder is searched ahead of the
    // packed content.
    const auto whole = engine::FileUtils::getInstance()->readRequired(VideoLayer::kFilm);
    ASSERT_TRUE(whole);
    std::string flipped = *whole;
    // Inverts one byte in 97 across the middle third and leaves the beginning and the end as they
    // were, so the damage lies inside the film.
    for (size_t at = flipped.size() / 3; at < flipped.size() * 2 / 3; at += 97) flipped[at] = char(~flipped[at]);
    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"not a film", std::string("still ui/new/story_still.png\nseconds 24\n"), "Damaged film ui/new/story.mp4"},
        {"cut off", whole->substr(0, whole->size() / 2), "Damaged film ui/new/story.mp4"},
        {"garbled", flipped, "Damaged film ui/new/story.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(folder.path() / "ui/new");
        const auto file = folder.path() / VideoLayer::kFilm;
        std::ofstream(file, std::ios::binary) << c.bytes;
        // It stands in front of the shipped film, which was found before.
        engine::FileUtils::getInstance()->forgetFoundPaths();
        // Each case starts with a film not yet shown, whatever the case before it left behind.
        settings().setVideoShowOk(false);
        main->getVideoLayer()->playVideoNow();
        frames(2);
        expectFault(c.fault);
        EXPECT_EQ(video(), nullptr);
        EXPECT_TRUE(musicPlays());
        // The player still hears taps: the scene under the film is the town's again.
        EXPECT_EQ(main->find(ScreenId::VideoLayer), nullptr);
        // The found path has to be forgotten again along with the file, or later lookups could
        // still lead to the copy just deleted.
        std::filesystem::remove(file);
        engine::FileUtils::getInstance()->forgetFoundPaths();
    }

    // A film that is not there at all ends the same way.
    engine::Ref<VideoPlayer> player = VideoPlayer::create();
    std::vector<VideoPlayer::EventType> events;
    // Keeps the order of the events: a missing film still reports Playing and then Completed, so a
    // listener that waits for the end is not left waiting.
    player->addEventListener([&](engine::Object*, VideoPlayer::EventType type) { events.push_back(type); });
    main->addChild(player);
    player->setFileName("ui/new/no_such_film.mp4");
    expectFault("ui/new/no_such_film.mp4");
    player->play();
    frames(1);
    EXPECT_EQ(events, (std::vector{VideoPlayer::EventType::Playing, VideoPlayer::EventType::Completed}));
    // The listener writes into the local list, so the player leaves the scene before that list is
    // destroyed.
    player->removeFromParent();
}

}  // namespace
