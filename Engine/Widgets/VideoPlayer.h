#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

class FilmDecoder;

/// A film on the screen: an MP4 file, decoded on a thread of its own while it plays. Each picture is shown when the
/// game's clock reaches it, over the player's whole box; the sound plays through the audio engine. A missing or damaged
/// film is a fault, once, and it then ends as soon as it is played, so that whoever waits for its end goes on.
/// The film pauses while the app is in the background and goes on when it comes back.
class VideoPlayer : public Widget {
public:
    enum class EventType { Playing = 0, Paused = 1, Stopped = 2, Completed = 3 };
    /// With the player's own controls, or without them.
    enum class StyleType { Default = 0, None = 1 };
    using EventCallback = std::function<void(Object* sender, EventType event)>;

    CREATE_WITH_INIT(VideoPlayer)
    VideoPlayer();
    ~VideoPlayer() override;

    /// A missing or damaged film is a fault, and the player then has nothing to play.
    void setFileName(const std::string& name);
    const std::string& getFileName() const { return fileName_; }
    /// How long the film runs, in seconds.
    float getDuration() const { return duration_; }
    void setFullScreenEnabled(bool enabled) { fullScreen_ = enabled; }
    bool isFullScreenEnabled() const { return fullScreen_; }
    void setStyle(StyleType style) { style_ = style; }
    StyleType getStyle() const { return style_; }
    void addEventListener(EventCallback callback) { listener_ = std::move(callback); }

    /// From the start, or from where it was paused.
    void play();
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }
    /// Seconds played so far.
    float getPlayedTime() const { return played_; }

    /// The frames that came due together with a later one and were never shown, since the film started.
    int32_t getDroppedFrames() const { return dropped_; }
    /// Whether a picture of the film has been shown.
    bool hasPicture() const { return picture_.frame != nullptr; }

    void onEnter() override;
    void onExit() override;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void tick(float seconds);
    void show(Image picture);
    void startSound();
    void stopSound();
    /// Decoding from the start; false, with the fault logged, if the film cannot be read.
    bool rewind();
    void complete();
    /// The film is damaged: one fault, and it ends.
    void giveUp(const std::string& reason);
    void report(EventType event);
    void toBackground();
    void toForeground();

    std::string fileName_;
    std::shared_ptr<const std::string> bytes_;
    std::unique_ptr<FilmDecoder> decoder_;
    std::shared_ptr<const std::vector<int16_t>> sound_;
    int32_t soundId_ = -1;
    Ref<Texture> texture_;
    Picture picture_;
    float duration_ = 0;
    float played_ = 0;
    /// Seconds spent waiting for the first picture.
    float waited_ = 0;
    int32_t dropped_ = 0;
    bool fullScreen_ = true;
    StyleType style_ = StyleType::Default;
    bool playing_ = false;
    bool damaged_ = false;
    bool resumeInForeground_ = false;
    bool listening_ = false;
    EventCallback listener_;
};

}  // namespace engine
