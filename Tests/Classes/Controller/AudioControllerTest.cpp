/*
 * Drives the audio controller with notifications and direct calls, and reads the result from the
 * last sound id, the load count and the engine's background music. Effects must be loaded first,
 * which takes scheduler steps, so most tests begin with loadAll(). Priorities depend on time: a
 * sound holds off lesser ones while it lasts, so the tests move the clock between sounds whenever
 * priority is not what they check. Faults written to the log show whether an id was really looked
 * up or quietly ignored.
 */
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::Contains;
using testing::Not;

constexpr int32_t kTapSound = 35008;
constexpr int32_t kBuildStart = 35012;     // priority 1, 400 ms
constexpr int32_t kBuildComplete = 35013;  // priority 2, 900 ms

struct AudioControllerTest : test::GameTest {
    // Creates the controller before the test body runs, since the tests start by sending
    // notifications and it has to exist to react to them.
    AudioControllerTest() { AudioController::getInstance(); }

    static AudioController& audio() { return *AudioController::getInstance(); }
    // Shares its name with the namespace. This compiles because a name before :: is looked up only
    // among namespaces and types, so the function is passed over there.
    static engine::AudioEngine& engine() { return *engine::AudioEngine::getInstance(); }

    /// One step of the main thread.
    static void step() { engine::Scheduler::getInstance()->update(0); }

    void loadAll() {
        notify("ui_loading_init_started");
        while (audio().getAudioCount() < audio().getAudioTotal()) step();
        // One step beyond the last effect, because the end of loading is reported only after the
        // count is full.
        step();
    }

    /// The sound that an outcome plays, or 0; long enough after the last one that no priority stands in the way.
    int32_t soundOf(const std::string& name, const Value& data) {
        engine::Clock::advance(10'000);
        // Puts a known id in place as the last sound. An outcome that itself played kBuildStart
        // would therefore read as 0, so this helper cannot check such an outcome.
        audio().doPlayEffect(kBuildStart);
        const int32_t before = audio().getLastSoundId();
        // Lets that sound run out, so the outcome's own sound is not held back by its priority.
        engine::Clock::advance(10'000);
        notify("ui_sound_event", ValueMap{{"name", name}, {"data", data}});
        return audio().getLastSoundId() == before ? 0 : audio().getLastSoundId();
    }
};

TEST_F(AudioControllerTest, EffectsAreLoadedFiveAStepAndALaterStartBeginsAgain) {
    EXPECT_EQ(audio().getAudioTotal(), 52);
    notify("ui_loading_init_started");
    // The notification only prepares the load; the effects come in with the steps, five at a time,
    // so 52 take 11 steps.
    EXPECT_EQ(audio().getAudioCount(), 0);
    step();
    EXPECT_EQ(audio().getAudioCount(), 5);
    step();
    EXPECT_EQ(audio().getAudioCount(), 10);

    // Nothing plays before all are loaded.
    audio().playEffect(kTapSound);
    EXPECT_EQ(audio().getLastSoundId(), 0);

    notify("ui_loading_init_started");
    // A start during loading drops the progress made: the count goes from 10 back to 0.
    EXPECT_EQ(audio().getAudioCount(), 0);
    // Empties the record, so that a finish found afterwards belongs to the second start.
    posted.take();
    while (audio().getAudioCount() < audio().getAudioTotal()) step();
    step();
    EXPECT_THAT(posted.take(), Contains("ui_audio_loading_finished"));

    // Once all are there, a new start only reports it, through the queue.
    notify("ui_loading_init_started");
    EXPECT_THAT(posted.take(), Not(Contains("ui_audio_loading_finished")));
    // The report waits in the queue until it is flushed, which is why it was absent just before.
    MTNotificationQueue::getInstance()->postUINotifications(0);
    EXPECT_THAT(posted.take(), Contains("ui_audio_loading_finished"));
    EXPECT_EQ(audio().getAudioCount(), 52);
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
}

TEST_F(AudioControllerTest, ALesserEffectWaitsUntilAGreaterOneHasSounded) {
    loadAll();
    // The greater sound lasts 900 ms. The lesser one is refused right away and again at 500 ms.
    audio().playEffect(kBuildComplete);
    audio().playEffect(kBuildStart);
    EXPECT_EQ(audio().getLastSoundId(), kBuildComplete);
    engine::Clock::advance(500);
    audio().playEffect(kBuildStart);
    EXPECT_EQ(audio().getLastSoundId(), kBuildComplete);
    // Playing without the rule always plays.
    audio().doPlayEffect(kBuildStart);
    EXPECT_EQ(audio().getLastSoundId(), kBuildStart);
    // A greater one interrupts a lesser one at once, and an unknown id is no sound.
    audio().playEffect(kBuildComplete);
    EXPECT_EQ(audio().getLastSoundId(), kBuildComplete);
    // 1000 ms is past the 900 ms of the last sound, so the unknown id is refused for having no row
    // and not for its priority. It also takes up no time: the next effect plays at once.
    engine::Clock::advance(1000);
    audio().playEffect(1);
    EXPECT_EQ(audio().getLastSoundId(), kBuildComplete);
    EXPECT_THAT(log.takeFaults(), testing::ElementsAre(testing::HasSubstr("no effect 1")));
    audio().playEffect(kBuildStart);
    EXPECT_EQ(audio().getLastSoundId(), kBuildStart);
}

TEST_F(AudioControllerTest, OutcomesAndTapsChooseTheirSounds) {
    loadAll();
    // The battle cases compare their uid with this id; "78" stands for another player and stays
    // silent.
    GameUser::getInstance()->setId("77");
    // A sound of 0 means that nothing played. An outcome without a rule of its own falls back to
    // the tap sound, while march data of the wrong shape, such as a map for march_type or a plain
    // string, gives none.
    const struct {
        std::string name;
        Value data;
        int32_t sound;
    } cases[] = {
        {"building_ui_upgrade_immediate_ok", ValueMap{}, 35013},
        {"ui_research_complete_ok", ValueMap{}, 35017},
        {"ui_equipment_put_on_ok", ValueMap{}, 0},
        {"ui_equipment_put_off_ok", ValueMap{}, 35033},
        {"some_outcome_of_its_own", ValueMap{}, kTapSound},
        {"ui_march_ok", ValueMap{{"march_type", 3}}, 35026},
        {"ui_march_ok", ValueMap{{"march_type", 1}}, 35025},
        {"ui_march_ok", ValueMap{{"march_type", ValueMap{}}}, 0},
        {"ui_march_ok", "3", 0},
        {"world_push_battle_animation", ValueMap{{"uid", "77"}, {"battle_status", 2}}, 35078},
        {"world_push_battle_animation", ValueMap{{"uid", "77"}, {"battle_status", 1}}, 35077},
        {"world_push_battle_animation", ValueMap{{"uid", "77"}}, 35027},
        {"world_push_battle_animation", ValueMap{{"uid", "78"}, {"battle_status", 1}}, 0},
        {"ui_equipment_forge_ok", ValueMap{{"equipment_forge_queue", ValueMap{}}}, 35034},
        {"ui_equipment_forge_ok", ValueMap{{"equipment_forge_queue", ValueMap{{"boost_info", 1}}}}, 0},
        {"building_ui_construction_ok", ValueMap{{"id", 123456}}, 0},
        {"ui_calendar_get_reward_ok", ValueMap{}, 35084},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(soundOf(entry.name, entry.data), entry.sound);
    }
    // The queue's own sound needs the player's march of type 0; this is the same as the tap sound, so it is told apart
    // by what played last.
    engine::Clock::advance(10'000);
    audio().doPlayEffect(kBuildStart);
    engine::Clock::advance(10'000);
    // A march of type 1 leaves kBuildStart as the last sound; type 0 then replaces it with the tap
    // sound.
    notify("ui_sound_event",
           ValueMap{{"name", "ui_march_queues_updated"}, {"data", ValueMap{{"uid", "77"}, {"march_type", 1}}}});
    EXPECT_EQ(audio().getLastSoundId(), kBuildStart);
    notify("ui_sound_event",
           ValueMap{{"name", "ui_march_queues_updated"}, {"data", ValueMap{{"uid", "77"}, {"march_type", 0}}}});
    EXPECT_EQ(audio().getLastSoundId(), kTapSound);

    engine::Clock::advance(10'000);
    audio().triggerBuilidngAuidoEffect(103700);
    EXPECT_EQ(audio().getLastSoundId(), 35059);
    // Both calls follow 35059 without a clock step and leave it in place. Once ten seconds have
    // passed, 35101 gets through.
    audio().triggerTameBullOxAuidoEffect(35100);
    audio().triggerBuilidngAuidoEffect(999999);
    EXPECT_EQ(audio().getLastSoundId(), 35059);
    engine::Clock::advance(10'000);
    audio().triggerTameBullOxAuidoEffect(35101);
    EXPECT_EQ(audio().getLastSoundId(), 35101);
}

TEST_F(AudioControllerTest, TheSettingsSilenceEffectsAndMusic) {
    loadAll();
    auto* settings = LocalDataManager::getInstance();
    EXPECT_GE(audio().playMiniGameAudioEffect(kTapSound, true), 0);
    settings->setUserMusicEffectOn(false);
    EXPECT_EQ(audio().playMiniGameAudioEffect(kBuildComplete, false), engine::AudioEngine::kNoEffect);
    // The id is recorded even though the effect was silenced, so the last sound id alone does not
    // prove that anything was heard.
    EXPECT_EQ(audio().getLastSoundId(), kBuildComplete);

    audio().enterMiniGame("loading");
    EXPECT_EQ(engine().getBackgroundMusicFile(), "audio/loading.mp3");
    EXPECT_TRUE(engine().isBackgroundMusicPlaying());
    audio().outMiniGame();
    EXPECT_EQ(engine().getBackgroundMusicFile(), "audio/city.mp3");

    settings->setUserMusicOn(false);
    audio().enterMiniGame("loading");
    // With music off, entering a mini game does not even change the file. The city track goes on
    // until resetMusic() stops it.
    EXPECT_EQ(engine().getBackgroundMusicFile(), "audio/city.mp3");
    audio().resetMusic();
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
}

}  // namespace

TEST_F(AudioControllerTest, EverySoundThatATapNamesHasARowAndOneThatNoneHasIsAFault) {
    loadAll();
    // The bottom bar's taps, and the equipment places' put-on sounds of the helmet and the armour.
    for (const int32_t sound : {MenuBottomLayer::kClickEffect, 35080, 35081}) {
        SCOPED_TRACE(sound);
        // Keeps the sounds of the loop from holding each other back by priority.
        engine::Clock::advance(10'000);
        audio().triggerClientAudioEffect(sound);
        EXPECT_EQ(audio().getLastSoundId(), sound);
    }
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());

    // A layer's 0 plays nothing, quietly; an id without a row is content that is missing.
    audio().triggerClientAudioEffect(0);
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
    audio().triggerClientAudioEffect(35999);
    EXPECT_THAT(log.takeFaults(), testing::ElementsAre(testing::HasSubstr("no effect 35999")));
}
