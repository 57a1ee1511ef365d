#pragma once

#include <functional>
#include <string>

#include "Engine/Widgets/Picture.h"
#include "Engine/Widgets/Widget.h"

namespace engine {

/// A film on the screen. Films are not decoded here: a film file names the still that stands for it and how long it
/// runs, one "key value" a line,
///
///     still ui/new/story_still.png
///     seconds 24
///
/// and the player shows the still for that long and then reports the end, as a decoder would.
class VideoPlayer : public Widget {
public:
    enum class EventType { Playing = 0, Paused = 1, Stopped = 2, Completed = 3 };
    /// With the player's own controls, or without them.
    enum class StyleType { Default = 0, None = 1 };
    using EventCallback = std::function<void(Object* sender, EventType event)>;

    CREATE_WITH_INIT(VideoPlayer)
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

    void onExit() override;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void tick(float seconds);
    void report(EventType event);

    std::string fileName_;
    Picture still_;
    float duration_ = 0;
    float played_ = 0;
    bool fullScreen_ = true;
    StyleType style_ = StyleType::Default;
    bool playing_ = false;
    EventCallback listener_;
};

}  // namespace engine
