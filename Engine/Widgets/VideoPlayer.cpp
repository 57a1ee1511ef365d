#include "Engine/Widgets/VideoPlayer.h"

#include <charconv>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTickKey = "video_player_tick";

struct Film {
    std::string still;
    float seconds = 0;
};

std::optional<Film> readFilm(const std::string& bytes) {
    Film film;
    std::istringstream lines(bytes);
    std::string key;
    std::string value;
    while (lines >> key >> value) {
        if (key == "still") {
            film.still = value;
        } else if (key == "seconds") {
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), film.seconds);
            if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        }
    }
    if (film.seconds <= 0) return std::nullopt;
    return film;
}

}  // namespace

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::setFileName(const std::string& name) {
    fileName_ = name;
    still_ = {};
    duration_ = 0;
    played_ = 0;
    const auto bytes = FileUtils::getInstance()->readRequired(name);
    if (!bytes) return;
    const auto film = readFilm(*bytes);
    if (!film) {
        fault("Damaged film %s", name.c_str());
        return;
    }
    duration_ = film->seconds;
    if (!film->still.empty()) still_.load(film->still);
}

void VideoPlayer::play() {
    if (playing_ || duration_ <= 0) return;
    if (played_ >= duration_) played_ = 0;
    playing_ = true;
    schedule(kTickKey, Timing(), [this](float seconds) { tick(seconds); });
    report(EventType::Playing);
}

void VideoPlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    unschedule(kTickKey);
    report(EventType::Paused);
}

void VideoPlayer::stop() {
    const bool wasPlaying = playing_;
    playing_ = false;
    played_ = 0;
    unschedule(kTickKey);
    if (wasPlaying) report(EventType::Stopped);
}

void VideoPlayer::onExit() {
    playing_ = false;
    Widget::onExit();
}

void VideoPlayer::tick(float seconds) {
    if (!playing_) return;
    played_ += seconds;
    if (played_ < duration_) return;
    played_ = duration_;
    playing_ = false;
    unschedule(kTickKey);
    report(EventType::Completed);
}

void VideoPlayer::report(EventType event) {
    if (!listener_) return;
    Ref<VideoPlayer> alive(this);  // the listener may remove the player
    listener_(this, event);
}

void VideoPlayer::draw(Renderer& renderer, const Transform& transform) {
    if (still_.frame) still_.draw(renderer, transform, *this, {{}, getContentSize()});
}

}  // namespace engine
