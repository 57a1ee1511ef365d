/*
 * Plays a film by its own clock: each tick adds to `played_`, takes the picture due by then from
 * the decoder and puts it in a texture that draw() stretches over the widget. setFileName() loads
 * the bytes and opens them for the duration, play() opens them again when no decoder is left or
 * the film is over, and tick() goes on until complete(). A failure sets `damaged_`, which lasts
 * until the next setFileName(); such a film still starts when played, and completes on its next
 * tick.
 */
#include "Engine/Widgets/VideoPlayer.h"

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/FilmDecoder.h"

namespace engine {

namespace {

constexpr const char* kTickKey = "video_player_tick";
constexpr size_t kVideoPlayerSoundChannels = 2;
constexpr double kVideoPlayerSoundRate = 44100;
/// A film whose decoding falls this far behind its end has stalled; it ends rather than hold the screen.
constexpr float kVideoPlayerLongestWait = 3;

}  // namespace

VideoPlayer::VideoPlayer() = default;
// The audio engine plays the sound by itself, so it has to be told when the player goes.
VideoPlayer::~VideoPlayer() { stopSound(); }

void VideoPlayer::setFileName(const std::string& name) {
    // First, so that a listener told of the stop still finds the old file's name.
    stop();
    fileName_ = name;
    bytes_.reset();
    decoder_.reset();
    damaged_ = false;
    duration_ = 0;
    played_ = 0;
    auto bytes = FileUtils::getInstance()->readRequired(name);
    if (!bytes) {
        damaged_ = true;
        return;
    }
    bytes_ = std::make_shared<const std::string>(std::move(*bytes));
    // The decoder opened here stays, and the first play() goes on with it instead of opening the
    // film twice.
    if (rewind()) duration_ = float(decoder_->getDuration());
}

bool VideoPlayer::rewind() {
    decoder_.reset();
    sound_.reset();
    stopSound();
    // A film found damaged is not opened again, which keeps its fault to one report.
    if (damaged_ || !bytes_) return false;
    std::string error;
    decoder_ = FilmDecoder::open(bytes_, error);
    if (!decoder_) {
        damaged_ = true;
        fault("Damaged film %s: %s", fileName_.c_str(), error.c_str());
    }
    return decoder_ != nullptr;
}

void VideoPlayer::play() {
    if (playing_) return;
    // A paused film still has its decoder and time left, so it skips this and goes on. After
    // stop(), complete() or onExit() the decoder is gone, and the film starts over.
    if (played_ >= duration_ || !decoder_) {
        played_ = 0;
        dropped_ = 0;
        waited_ = 0;
        if (!damaged_ && rewind()) duration_ = float(decoder_->getDuration());
    }
    playing_ = true;
    if (decoder_) decoder_->start();
    if (soundId_ != AudioEngine::kNoEffect) AudioEngine::getInstance()->resumeEffect(soundId_);
    // A film that cannot play ends on the next tick, once whoever started it has finished doing so.
    schedule(kTickKey, Timing(), [this](float seconds) { tick(seconds); });
    report(EventType::Playing);
}

void VideoPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    unschedule(kTickKey);
    if (soundId_ != AudioEngine::kNoEffect) AudioEngine::getInstance()->pauseEffect(soundId_);
    report(EventType::Paused);
}

void VideoPlayer::stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    // Otherwise a film stopped in the background would start again when the app returns.
    resumeInForeground_ = false;
    played_ = 0;
    unschedule(kTickKey);
    decoder_.reset();
    sound_.reset();
    stopSound();
    if (wasPlaying) report(EventType::Stopped);
}

void VideoPlayer::onEnter() {
    Widget::onEnter();
    // The listeners stay on when the widget leaves the scene, so a second entry must not add them
    // again.
    if (std::exchange(listening_, true)) return;
    auto* dispatcher = EventDispatcher::getInstance();
    dispatcher->addListener(CustomListener::create(events::kToBackground, [this] { toBackground(); }), this);
    dispatcher->addListener(CustomListener::create(events::kToForeground, [this] { toForeground(); }), this);
}

void VideoPlayer::onExit() {
    playing_ = false;
    unschedule(kTickKey);
    decoder_.reset();
    stopSound();
    Widget::onExit();
}

void VideoPlayer::toBackground() {
    // A film that is paused already leaves the flag alone, so that coming back does not start it.
    if (!playing_) return;
    pause();
    resumeInForeground_ = true;
}

void VideoPlayer::toForeground() {
    if (std::exchange(resumeInForeground_, false)) play();
}

void VideoPlayer::tick(float seconds) {
    if (!playing_) return;
    if (!decoder_) return complete();
    constexpr const char* kStalled = "its pictures stopped coming";
    // The film's clock starts with its first picture, as the sound is decoded before it.
    if (played_ == 0 && !decoder_->isReady() && !Clock::isFrozen()) {
        waited_ += seconds;
        return waited_ < kVideoPlayerLongestWait ? void() : giveUp(kStalled);
    }
    played_ += seconds;
    // A clock that is moved by hand waits for the pictures, so that each tick shows the frame that is due.
    auto frame = decoder_->take(played_, Clock::isFrozen());
    if (const auto failure = decoder_->getFailure()) return giveUp(*failure);
    if (frame) show(std::move(frame->picture));
    // Read before complete() can drop the decoder that counts them.
    dropped_ = decoder_->getDroppedFrames();
    if (!sound_ && (sound_ = decoder_->takeSound())) startSound();
    const bool ended = decoder_->hasEnded();
    // Both are needed: the decoder runs ahead of the clock, and the last picture is due its time
    // on the screen.
    if (ended && played_ >= duration_) return complete();
    // A film of 10 seconds whose decoder has not ended is given up at 13.
    if (!ended && played_ >= duration_ + kVideoPlayerLongestWait) giveUp(kStalled);
}

void VideoPlayer::giveUp(const std::string& reason) {
    damaged_ = true;
    fault("Damaged film %s: %s", fileName_.c_str(), reason.c_str());
    complete();
}

void VideoPlayer::show(Image picture) {
    const int32_t width = picture.getWidth(), height = picture.getHeight();
    // A texture of the same size is reused, and the picture's memory goes back to the decoder.
    // Otherwise the new texture takes the picture itself, and there is nothing to give back.
    if (!texture_ || texture_->getPixelsWide() != width || texture_->getPixelsHigh() != height) {
        texture_ = Texture::create(std::move(picture));
        picture_.frame = SpriteFrame::createWithTexture(texture_.get());
    } else {
        texture_->update(0, 0, picture);
        decoder_->giveBack(std::move(picture));
    }
}

// Half a second in, this starts at sample 22050 * 2 = 44100. The time is cut to a whole number
// before it is doubled, so that the start never falls between the two channels.
void VideoPlayer::startSound() {
    // The sound joins the pictures where they are: a film's sound is decoded while its first pictures are.
    const size_t first = size_t(played_ * kVideoPlayerSoundRate) * kVideoPlayerSoundChannels;
    soundId_ = AudioEngine::getInstance()->playSamples(sound_, first);
}

void VideoPlayer::stopSound() {
    if (soundId_ == AudioEngine::kNoEffect) return;
    if (AudioEngine* audio = AudioEngine::findInstance()) audio->stopEffect(soundId_);
    soundId_ = AudioEngine::kNoEffect;
}

void VideoPlayer::complete() {
    // A finished film counts as fully played, which makes the next play() begin at 0.
    played_ = duration_;
    playing_ = false;
    unschedule(kTickKey);
    decoder_.reset();
    stopSound();
    // Last, with the player at rest, so that the listener may call play() at once.
    report(EventType::Completed);
}

void VideoPlayer::report(EventType event) {
    if (!listener_) return;
    Ref<VideoPlayer> alive(this);  // the listener may remove the player
    listener_(this, event);
}

void VideoPlayer::draw(Renderer& renderer, const Transform& transform) {
    // Nothing clears the frame, so the last picture stays up after the film has ended or been
    // stopped.
    if (picture_.frame) picture_.draw(renderer, transform, *this, {{}, getContentSize()});
}

}  // namespace engine
