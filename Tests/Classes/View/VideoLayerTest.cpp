#include "Classes/View/VideoLayer.h"

#include <fstream>

#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/MainScene.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Widgets/ImageView.h"
#include "Tests/Classes/View/ViewTest.h"

using engine::AudioEngine;
using engine::Size;
using engine::TouchPhase;
using engine::VideoPlayer;

namespace {

constexpr float kFilmSeconds = 24;

class VideoLayerTest : public test::ViewTest {
protected:
    VideoLayerTest() {
        main = add(MainScene::create());
        frames(1);
        AudioEngine::getInstance()->playBackgroundMusic("audio/city.mp3", true);
    }
    ~VideoLayerTest() override {
        main->removeFromParent();
        frames(1);
    }

    VideoLayer* video() const { return dynamic_cast<VideoLayer*>(main->find(ScreenId::VideoLayer)); }
    void tapSkip() {
        engine::ImageView* skip = video()->getSkipButton();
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
    for (const Case& c : {Case{{640, 1136}, {640, 853.33f}, 994.67f}, Case{{768, 1024}, {580, 773}, 898.5f}}) {
        director->setDesignResolutionSize(c.screen);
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
        EXPECT_EQ(player->getDuration(), kFilmSeconds);
    }
}

TEST_F(VideoLayerTest, TheMusicPausesForTheFilmAndComesBackWithoutTouchingTheSetting) {
    ASSERT_TRUE(musicPlays());
    main->getVideoLayer()->playVideoNow();
    EXPECT_TRUE(video()->isWindowShowing());
    EXPECT_FALSE(musicPlays());
    EXPECT_TRUE(settings().isUserMusicOn());

    // Starting again while the film runs must not mistake the pause for the player's choice.
    seconds(5);
    video()->playVideoNow();
    seconds(kFilmSeconds - 5 - 1);
    EXPECT_TRUE(video()->isWindowShowing());
    EXPECT_FALSE(settings().isVideoShow());

    seconds(1.1f);
    EXPECT_EQ(video(), nullptr);  // closed on the next pass
    EXPECT_TRUE(settings().isVideoShow());
    EXPECT_TRUE(settings().isUserMusicOn());
    EXPECT_TRUE(musicPlays());
}

TEST_F(VideoLayerTest, APlayerWhoseMusicWasOffHearsNoneAfterTheFilm) {
    settings().setUserMusicOn(false);
    AudioEngine::getInstance()->pauseBackgroundMusic();
    main->getVideoLayer()->playVideoNow();
    seconds(kFilmSeconds + 0.5f);
    EXPECT_EQ(video(), nullptr);
    EXPECT_FALSE(settings().isUserMusicOn());
    EXPECT_FALSE(musicPlays());
}

TEST_F(VideoLayerTest, TheSkipButtonEndsTheFilmAndOtherTouchesAreSwallowed) {
    main->getVideoLayer()->playVideoNow();
    VideoLayer* layer = video();
    EXPECT_TRUE(layer->touchesEnded({}, nullptr));
    tap({100, 300});
    EXPECT_EQ(video(), layer);
    EXPECT_TRUE(layer->getPlayer()->isPlaying());

    tapSkip();
    frames(1);
    EXPECT_EQ(video(), nullptr);
    EXPECT_TRUE(settings().isVideoShow());
    EXPECT_TRUE(musicPlays());
}

TEST_F(VideoLayerTest, APauseOrAStopOfThePlayerLeavesTheLayerOpen) {
    main->getVideoLayer()->playVideoNow();
    VideoPlayer* player = video()->getPlayer();
    player->pause();
    seconds(kFilmSeconds + 1);
    ASSERT_NE(video(), nullptr);
    EXPECT_FALSE(video()->isWindowShowing());
    player->play();
    player->stop();
    seconds(1);
    EXPECT_NE(video(), nullptr);
    EXPECT_FALSE(settings().isVideoShow());

    // A replay on the layer that is still there reuses its player.
    video()->playVideoNow();
    EXPECT_EQ(video()->getPlayer(), player);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoLayerTest, ADamagedFilmIsAFaultAndPlaysNothing) {
    std::filesystem::create_directories(folder.path() / "ui/new");
    std::ofstream(folder.path() / "ui/new/story.mp4") << "still ui/new/story_still.png\nseconds soon\n";
    main->getVideoLayer()->playVideoNow();
    expectFault("Damaged film ui/new/story.mp4");
    EXPECT_FALSE(video()->getPlayer()->isPlaying());
    EXPECT_FALSE(video()->isWindowShowing());
}

}  // namespace
