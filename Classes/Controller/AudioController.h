#pragma once

#include <vector>

#include "Classes/Constants/Guard.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// The game's sounds: preloads the effects at start-up, plays effects by sound id under a priority rule, turns request
/// outcomes and building taps into effects, and keeps the music matching the map that is shown.
class AudioController : public engine::Object, public engine::Singleton<AudioController> {
public:
    AudioController();
    ~AudioController() override;
    void init();

    int32_t getAudioCount() const;
    int32_t getAudioTotal() const;

    void loadAudio();
    void doLoadAudio();
    bool doCheckAudioLoaded();

    /// Skipped while an effect of higher priority still sounds.
    void playEffect(int32_t soundId);
    void doPlayEffect(int32_t soundId);
    void triggerServerAudioEffect(int32_t soundId) { playEffect(soundId); }
    void triggerClientAudioEffect(int32_t soundId) { playEffect(soundId); }
    void triggerBuilidngAuidoEffect(int32_t buildingType);
    void triggerTameBullOxAuidoEffect(int32_t soundId);
    /// The engine's sound id, or -1 when nothing plays.
    int32_t playMiniGameAudioEffect(int32_t soundId, bool loop);
    void stopMiniGameAudioEffect(int32_t engineSoundId);

    void updateMusic(float seconds);
    void enterMiniGame(const std::string& musicName);
    void outMiniGame();
    void stopBackgroundMusic();
    void resetMusic();

    void onNotifyAudioPlay(engine::Payload payload);

    int32_t getLastSoundId() const { return lastSoundId_; }
    const std::string& getCurrentMusic() const { return currentMusic_; }

private:
    void onLoadingInitStarted(engine::Payload payload);
    void onAppDidEnterMainScene(engine::Payload payload);
    void onAppDidExitMainScene(engine::Payload payload);
    bool isAllLoaded() const;
    /// Starts the effect and returns the engine's id; -1 when not loaded, without a row, or with effects off.
    int32_t startEffect(int32_t soundId, bool loop);
    void playMusic(const std::string& file);

    Guard mutex_{"AudioController"};
    int32_t loadedCount_ = 0;
    int32_t soundTotal_ = 0;
    std::vector<std::string> soundFiles_;

    int32_t lastSoundId_ = 0;
    int64_t lastSoundStart_ = 0;
    int32_t musicTick_ = 0;
    std::string currentMusic_;
};
