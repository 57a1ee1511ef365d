#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Singleton.h"

namespace engine {

/// Plays sound effects (".ogg") and one piece of music (".mp3"), on the main thread. Without a sound device it stays
/// silent but otherwise behaves the same. A missing or damaged file is a fault.
class AudioEngine : public Singleton<AudioEngine> {
public:
    static constexpr int32_t kNoEffect = -1;

    AudioEngine();
    ~AudioEngine();

    bool hasDevice() const;

    void preloadEffect(const std::string& file);
    /// Stops the file's effects too.
    void unloadEffect(const std::string& file);
    /// Returns an id that is never used again, or kNoEffect. When every voice is busy, the oldest effect gives way.
    int32_t playEffect(const std::string& file, bool loop = false, float gain = 1);
    /// False while it is paused.
    bool isEffectPlaying(int32_t id) const;
    void stopEffect(int32_t id);
    void pauseEffect(int32_t id);
    void resumeEffect(int32_t id);
    /// Plays sound that is decoded already, from sample `first` on: 16-bit stereo at 44100 frames a second,
    /// interleaved. It is an effect in all else; the samples stay shared while it plays.
    int32_t playSamples(std::shared_ptr<const std::vector<int16_t>> samples, size_t first = 0, float gain = 1);
    void stopAllEffects();
    /// Holds the effects that are playing now; later ones play.
    void pauseAllEffects();
    void resumeAllEffects();
    /// Volumes run from 0 to 1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

    void preloadBackgroundMusic(const std::string& file);
    /// Replaces the music, from its beginning.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// False while it is paused.
    bool isBackgroundMusicPlaying() const;
    /// The file that is playing or paused; empty if there is none.
    std::string getBackgroundMusicFile() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

    /// For the director. Coming back resumes what was playing when the app left, whoever paused it since.
    void enterBackground();
    void enterForeground();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
