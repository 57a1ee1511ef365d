#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/VideoPlayer.h"

namespace engine {
class ImageView;
}  // namespace engine

class MainScene;

/// Plays the story film full-size over everything and lets the player skip it. While it is shown it takes every
/// touch; at the end of the film or on a tap of the skip button it closes itself.
class VideoLayer : public TouchChainNodeLayer {
public:
    static constexpr const char* kFilm = "ui/new/story.mp4";
    static constexpr const char* kBackground = "ui/new/videobg.png";
    static constexpr const char* kSkipButton = "ui/new/skip.png";

    static VideoLayer* create() { return createScreen<VideoLayer>(); }
    ~VideoLayer() override;
    bool init();

    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }
    /// A tap on the skip button ends the film; any other touch is swallowed.
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool isWindowShowing() override;
    /// The film takes the touches first, even during a forced tutorial step.
    bool isGuide() override { return true; }
    bool onClick(engine::Touch*) override { return false; }

    /// Starts the film, or replays it.
    void playVideoNow();
    void vedioEventCallback(engine::Object* sender, engine::VideoPlayer::EventType eventType);
    void closeSelf();
    MainScene* getMainScene();

    engine::VideoPlayer* getPlayer() const { return player_; }
    engine::ImageView* getSkipButton() const { return skipButton_; }

private:
    /// The end of the film, played out or skipped.
    void finish();
    /// The music switch goes off for the film, and back to the player's setting after it.
    void muteMusic();
    void unmuteMusic();
    void switchMusicOff();
    void restoreMusicSwitch();

    engine::VideoPlayer* player_ = nullptr;
    float visibleWidth_ = 0;
    float visibleHeight_ = 0;
    engine::ImageView* background_ = nullptr;
    engine::ImageView* skipButton_ = nullptr;
    /// The player's music switch as it was when the film started.
    bool savedMusicSetting_ = false;
    /// The film holds the music switch off.
    bool musicMuted_ = false;
};
