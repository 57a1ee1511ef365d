#include "Engine/Audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kVoiceCount = 24;
constexpr int kAllVoices = -1;
constexpr int kEndlessly = -1;
/// SDL's driver that consumes sound in real time and plays nothing.
constexpr const char* kSilentDriver = "dummy";

/// The open mixer, on the sound device or else on the silent driver.
class Mixer {
public:
    Mixer() {
        if (!open()) {
            log("No sound device: %s", SDL_GetError());
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
            open();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (open_) Mix_AllocateChannels(kVoiceCount);
    }
    ~Mixer() {
        if (!open_) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool isOpen() const { return open_; }

private:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        open_ = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
        if (!open_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return open_;
    }

    bool open_ = false;
};

/// An effect as the mixer holds it. It is read when it is loaded and decoded when it is first needed, so that what is
/// loaded ahead and never played stays compressed; `handle` stays null if it cannot be decoded.
struct Effect {
    std::string bytes;
    std::unique_ptr<Mix_Chunk, std::integral_constant<decltype(&Mix_FreeChunk), &Mix_FreeChunk>> handle;
    bool decoded = false;
};
/// A piece of music, open on its file; null if it cannot be played.
using Music = std::unique_ptr<Mix_Music, std::integral_constant<decltype(&Mix_FreeMusic), &Mix_FreeMusic>>;

/// Reads an effect's file once: one that is missing is remembered, so that it is reported once.
Effect& read(std::unordered_map<std::string, Effect>& cache, const std::string& file) {
    auto [entry, isNew] = cache.try_emplace(file);
    Effect& effect = entry->second;
    if (!isNew) return effect;
    if (auto bytes = FileUtils::getInstance()->readRequired(file)) {
        effect.bytes = std::move(*bytes);
    } else {
        effect.decoded = true;
    }
    return effect;
}

/// Decodes an effect once, whole into its chunk, and lets its bytes go: one that fails is remembered, so that it is
/// reported once.
Mix_Chunk* decodeEffect(std::unordered_map<std::string, Effect>& cache, const std::string& file) {
    Effect& effect = read(cache, file);
    if (std::exchange(effect.decoded, true)) return effect.handle.get();
    if (SDL_RWops* source = SDL_RWFromConstMem(effect.bytes.data(), int(effect.bytes.size()))) {
        effect.handle.reset(Mix_LoadWAV_RW(source, SDL_TRUE));
    }
    if (!effect.handle) fault("Damaged sound %s: %s", file.c_str(), SDL_GetError());
    std::string().swap(effect.bytes);
    return effect.handle.get();
}

/// Opens music once: it is decoded from its file while it plays, so that only the decoder's buffers are held, never
/// the whole piece. A file that is missing or cannot be decoded is remembered, so that it is reported once. A file
/// written anew meanwhile replaces the one that is open only once the music is opened again, as files are written
/// beside and then moved over the old ones.
Mix_Music* openMusic(std::unordered_map<std::string, Music>& cache, const std::string& file) {
    auto [entry, isNew] = cache.try_emplace(file);
    Music& music = entry->second;
    if (!isNew) return music.get();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    SDL_RWops* source = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    if (!source) {
        fault("Missing file %s", file.c_str());
        return nullptr;
    }
    music.reset(Mix_LoadMUS_RW(source, SDL_TRUE));
    if (!music) fault("Damaged sound %s: %s", file.c_str(), SDL_GetError());
    return music.get();
}

int toMixerVolume(float volume) { return int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

}  // namespace

struct AudioEngine::State {
    struct Voice {
        int32_t id = 0;
        float gain = 1;
        bool resumeInForeground = false;
    };

    Mix_Chunk* effect(const std::string& file) { return mixer.isOpen() ? decodeEffect(effects, file) : nullptr; }
    Mix_Music* music(const std::string& file) { return mixer.isOpen() ? openMusic(pieces, file) : nullptr; }

    bool isSounding(int voice) const { return mixer.isOpen() && Mix_Playing(voice) && !Mix_Paused(voice); }
    std::optional<int> findVoice(int32_t id) const {
        for (int voice = 0; voice < kVoiceCount; ++voice) {
            if (id > 0 && voices[voice].id == id) return voice;
        }
        return std::nullopt;
    }
    /// An idle voice, or else the one that started first.
    int pickVoice() const {
        int oldest = 0;
        for (int voice = 0; voice < kVoiceCount; ++voice) {
            if (!Mix_Playing(voice)) return voice;
            if (voices[voice].id < voices[oldest].id) oldest = voice;
        }
        return oldest;
    }

    /// Decoded sound that a voice plays: the mixer reads its samples where they lie.
    struct Clip {
        std::shared_ptr<const std::vector<int16_t>> samples;
        std::unique_ptr<Mix_Chunk, std::integral_constant<decltype(&Mix_FreeChunk), &Mix_FreeChunk>> chunk;
    };
    /// Lets go of the clips that no voice plays any more.
    void dropSilentClips() {
        std::erase_if(clips, [&](const auto& entry) {
            const auto voice = findVoice(entry.first);
            return !voice || !Mix_Playing(*voice);
        });
    }

    Mixer mixer;  // first, so that it closes after the sounds are freed
    std::unordered_map<int32_t, Clip> clips;
    std::unordered_map<std::string, Effect> effects;
    std::unordered_map<std::string, Music> pieces;
    std::array<Voice, kVoiceCount> voices;
    int32_t lastId = 0;
    float effectsVolume = 1;
    float musicVolume = 1;
    std::string musicFile;
    bool resumeMusicInForeground = false;
};

AudioEngine::AudioEngine() : state_(std::make_unique<State>()) {}

AudioEngine::~AudioEngine() {
    stopAllEffects();
    state_->clips.clear();
    stopBackgroundMusic();
}

bool AudioEngine::hasDevice() const {
    return state_->mixer.isOpen() && std::string_view(SDL_GetCurrentAudioDriver()) != kSilentDriver;
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (state_->mixer.isOpen()) read(state_->effects, file);
}
void AudioEngine::unloadEffect(const std::string& file) { state_->effects.erase(file); }

int32_t AudioEngine::playEffect(const std::string& file, bool loop, float gain) {
    Mix_Chunk* effect = state_->effect(file);
    if (!effect) return kNoEffect;
    const int voice = state_->pickVoice();
    Mix_Volume(voice, toMixerVolume(state_->effectsVolume * gain));
    if (Mix_PlayChannel(voice, effect, loop ? kEndlessly : 0) < 0) return kNoEffect;
    state_->voices[voice] = {++state_->lastId, gain};
    return state_->lastId;
}

bool AudioEngine::isEffectPlaying(int32_t id) const {
    const auto voice = state_->findVoice(id);
    return voice && state_->isSounding(*voice);
}

void AudioEngine::stopEffect(int32_t id) {
    if (const auto voice = state_->findVoice(id)) Mix_HaltChannel(*voice);
    state_->clips.erase(id);
}

void AudioEngine::pauseEffect(int32_t id) {
    if (const auto voice = state_->findVoice(id)) Mix_Pause(*voice);
}

void AudioEngine::resumeEffect(int32_t id) {
    if (const auto voice = state_->findVoice(id)) Mix_Resume(*voice);
}

int32_t AudioEngine::playSamples(std::shared_ptr<const std::vector<int16_t>> samples, size_t first, float gain) {
    constexpr size_t kChannels = 2;
    if (!state_->mixer.isOpen() || !samples) return kNoEffect;
    state_->dropSilentClips();
    first -= first % kChannels;
    if (first >= samples->size()) return kNoEffect;
    auto* start = reinterpret_cast<uint8_t*>(const_cast<int16_t*>(samples->data() + first));
    State::Clip clip{samples, {}};
    clip.chunk.reset(Mix_QuickLoad_RAW(start, uint32_t((samples->size() - first) * sizeof(int16_t))));
    if (!clip.chunk) return kNoEffect;
    const int voice = state_->pickVoice();
    Mix_Volume(voice, toMixerVolume(state_->effectsVolume * gain));
    if (Mix_PlayChannel(voice, clip.chunk.get(), 0) < 0) return kNoEffect;
    state_->voices[voice] = {++state_->lastId, gain};
    state_->clips.emplace(state_->lastId, std::move(clip));
    return state_->lastId;
}

void AudioEngine::stopAllEffects() {
    if (state_->mixer.isOpen()) Mix_HaltChannel(kAllVoices);
}

void AudioEngine::pauseAllEffects() {
    if (state_->mixer.isOpen()) Mix_Pause(kAllVoices);
}

void AudioEngine::resumeAllEffects() {
    if (state_->mixer.isOpen()) Mix_Resume(kAllVoices);
}

void AudioEngine::setEffectsVolume(float volume) {
    state_->effectsVolume = std::clamp(volume, 0.f, 1.f);
    for (int voice = 0; voice < kVoiceCount && state_->mixer.isOpen(); ++voice) {
        Mix_Volume(voice, toMixerVolume(state_->effectsVolume * state_->voices[voice].gain));
    }
}

float AudioEngine::getEffectsVolume() const { return state_->effectsVolume; }

void AudioEngine::preloadBackgroundMusic(const std::string& file) { state_->music(file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic();
    Mix_Music* music = state_->music(file);
    if (!music) return;
    Mix_VolumeMusic(toMixerVolume(state_->musicVolume));
    if (Mix_PlayMusic(music, loop ? kEndlessly : 0) == 0) state_->musicFile = file;
}

void AudioEngine::stopBackgroundMusic() {
    if (!std::exchange(state_->musicFile, {}).empty()) Mix_HaltMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (!state_->musicFile.empty()) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!state_->musicFile.empty()) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return !getBackgroundMusicFile().empty() && !Mix_PausedMusic(); }

std::string AudioEngine::getBackgroundMusicFile() const {
    return !state_->musicFile.empty() && Mix_PlayingMusic() ? state_->musicFile : std::string();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    state_->musicVolume = std::clamp(volume, 0.f, 1.f);
    if (state_->mixer.isOpen()) Mix_VolumeMusic(toMixerVolume(volume));
}

float AudioEngine::getBackgroundMusicVolume() const { return state_->musicVolume; }

void AudioEngine::enterBackground() {
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        state_->voices[voice].resumeInForeground |= state_->isSounding(voice);
    }
    state_->resumeMusicInForeground |= isBackgroundMusicPlaying();
    pauseAllEffects();
    pauseBackgroundMusic();
}

void AudioEngine::enterForeground() {
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        if (std::exchange(state_->voices[voice].resumeInForeground, false)) Mix_Resume(voice);
    }
    if (std::exchange(state_->resumeMusicInForeground, false)) resumeBackgroundMusic();
}

}  // namespace engine
