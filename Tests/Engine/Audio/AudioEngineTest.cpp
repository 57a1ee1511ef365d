#include "Engine/Audio/AudioEngine.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr const char* kClick = "audio/sound/all_button.ogg";
constexpr const char* kMusic = "audio/city.mp3";

class AudioEngineTest : public test::SceneTest {
protected:
    AudioEngineTest() { FileUtils::getInstance()->addSearchPath(test::programFolder().parent_path() / "content/app"); }

    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, AnIdStopsOnlyItsOwnEffect) {
    const int32_t first = audio->playEffect(kClick, true);
    const int32_t second = audio->playEffect(kClick, true);
    audio->stopEffect(first);
    const int32_t third = audio->playEffect(kClick, true);
    audio->stopEffect(first);
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(second) && audio->isEffectPlaying(third));

    int32_t last = 0;
    for (int count = 0; count < 40; ++count) last = audio->playEffect(kClick, true);
    EXPECT_FALSE(audio->isEffectPlaying(second));
    EXPECT_TRUE(audio->isEffectPlaying(last));
    audio->unloadEffect(kClick);
    EXPECT_FALSE(audio->isEffectPlaying(last));
}

TEST_F(AudioEngineTest, TheForegroundResumesOnlyWhatWasPlaying) {
    audio->playBackgroundMusic(kMusic, true);
    const int32_t effect = audio->playEffect(kClick, true);
    director->enterBackground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying() || audio->isEffectPlaying(effect));
    director->enterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying() && audio->isEffectPlaying(effect));

    audio->pauseBackgroundMusic();
    director->enterBackground();
    director->enterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->getBackgroundMusicFile(), "");
}

TEST_F(AudioEngineTest, DecodedSamplesPlayPauseAndStopAsAnEffect) {
    // Two seconds of a quiet tone, of which the voice starts a second in.
    auto samples = std::make_shared<std::vector<int16_t>>(2 * 44100 * 2);
    for (size_t index = 0; index < samples->size(); ++index) (*samples)[index] = int16_t(index % 100 * 10);
    const int32_t id = audio->playSamples(samples, 44100 * 2);
    ASSERT_NE(id, AudioEngine::kNoEffect);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->pauseEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    director->enterBackground();
    director->enterForeground();
    EXPECT_FALSE(audio->isEffectPlaying(id));  // the pause was the caller's, not the background's
    audio->resumeEffect(id);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_EQ(samples.use_count(), 1);  // the engine let go of them

    EXPECT_EQ(audio->playSamples(samples, samples->size()), AudioEngine::kNoEffect);  // nothing is left to play
    EXPECT_EQ(audio->playSamples(nullptr), AudioEngine::kNoEffect);
}

TEST_F(AudioEngineTest, BadFilesAreNamedOnce) {
    folder.write("cut.ogg", FileUtils::getInstance()->read(kClick)->substr(0, 300));
    folder.write("junk.mp3", "not music at all");
    // A missing file is found when it is loaded; a damaged one when it is first played, since it is decoded then.
    audio->preloadEffect("missing.ogg");
    expectFault("missing.ogg");
    audio->preloadEffect("cut.ogg");
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
    for (const char* file : {"missing.ogg", "cut.ogg"}) {
        EXPECT_EQ(audio->playEffect(file), AudioEngine::kNoEffect);
        EXPECT_EQ(audio->playEffect(file), AudioEngine::kNoEffect);
    }
    expectFault("cut.ogg");
    audio->playBackgroundMusic("junk.mp3");
    expectFault("junk.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Music is opened on its file when it is loaded, and played from there.
    audio->preloadBackgroundMusic("missing.mp3");
    expectFault("missing.mp3");
    for (const char* file : {"missing.mp3", "junk.mp3"}) {
        audio->playBackgroundMusic(file, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
}

TEST_F(AudioEngineTest, WithoutADeviceItPlaysSilently) {
    destroySingletons();
    setenv("SDL_AUDIODRIVER", "absent", true);
    audio = AudioEngine::getInstance();
    setenv("SDL_AUDIODRIVER", "dummy", true);
    EXPECT_TRUE(log.contains("No sound device"));
    EXPECT_FALSE(audio->hasDevice());
    audio->playBackgroundMusic(test::programFolder().parent_path() / "content/app" / kMusic, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

}  // namespace
