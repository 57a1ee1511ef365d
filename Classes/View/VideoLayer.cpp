/*
 * Shows a film over a background picture and a skip button, and holds the music switch off
 * meanwhile. The film's Completed event and a tap on the skip button both end in finish, which
 * gives the music back, records the film as shown and has the parent scene close the layer. The
 * flag musicMuted_ links playing, finishing, the background and foreground listeners and the
 * destructor: while it is set, savedMusicSetting_ holds the player's own choice and the stored
 * switch is only a temporary value.
 */
#include "Classes/View/VideoLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/ImageView.h"

using engine::anchors::kBottomLeft;
using engine::anchors::kMiddle;

namespace {

/// Films are 600 x 800; on a squat screen the film keeps a fixed size.
constexpr float kTallScreenRatio = 1.4f;
constexpr engine::Size kSquatScreenFilm{580, 773};
constexpr float kFilmAspect = 800.0f / 600.0f;
/// A film lies over the layer's pictures, as a player of the system's own would.
constexpr int32_t kFilmZOrder = 1;

}  // namespace

// Covers a layer that goes away in mid-film. After finish the flag is already clear, so this
// changes nothing.
VideoLayer::~VideoLayer() { unmuteMusic(); }

bool VideoLayer::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    visibleWidth_ = visible.width;
    visibleHeight_ = visible.height;
    setContentSize(visible);
    setAnchorPoint(kBottomLeft);
    setPosition(0, 0);
    // An app in the background may be ended without a word: the player's own music switch is what it keeps meanwhile.
    auto* dispatcher = engine::EventDispatcher::getInstance();
    dispatcher->addListener(engine::CustomListener::create(engine::events::kToBackground,
                                                           [this] {
                                                               // Only the stored switch goes back. musicMuted_
                                                               // stays set, so that the return to the foreground
                                                               // switches the music off again and the end of the
                                                               // film still restores it.
                                                               if (musicMuted_) restoreMusicSwitch();
                                                           }),
                            this);
    dispatcher->addListener(engine::CustomListener::create(engine::events::kToForeground,
                                                           [this] {
                                                               if (musicMuted_) switchMusicOff();
                                                           }),
                            this);
    return true;
}

void VideoLayer::playVideoNow() {
    muteMusic();
    // A replay reuses the player of the first call. finish hides nothing but the player, so the
    // background and the skip button need no showing again.
    if (player_) {
        player_->setVisible(true);
        player_->play();
    } else {
        const float width = visibleWidth_;
        const float height = visibleHeight_;
        // A 600 x 800 view has a ratio of 1.33, below 1.4, and gets the fixed 580 x 773 film; a
        // 600 x 1300 view has 2.17 and gets the full width, 600 x 800.
        const bool squat = height / width < kTallScreenRatio;
        const engine::Size film = squat ? kSquatScreenFilm : engine::Size(width, width * kFilmAspect);
        player_ = engine::VideoPlayer::create();
        player_->setName("film");
        player_->setContentSize(film);
        player_->setAnchorPoint(kMiddle);
        player_->setPosition(width / 2, height / 2);
        player_->setFileName(kFilm);
        player_->setVisible(true);
        player_->setFullScreenEnabled(false);
        player_->setStyle(engine::VideoPlayer::StyleType::None);
        player_->addEventListener(
            [this](engine::Object* sender, engine::VideoPlayer::EventType type) { vedioEventCallback(sender, type); });
        player_->play();
        addChild(player_, kFilmZOrder);

        background_ = engine::ImageView::create(kBackground);
        background_->setAnchorPoint(kBottomLeft);
        background_->setPosition(0, 0);
        addChild(background_);

        // Right-aligned, its lower edge on the film's upper edge.
        skipButton_ = engine::ImageView::create(kSkipButton);
        skipButton_->setName("skip");
        skipButton_->setAnchorPoint(kBottomLeft);
        addChild(skipButton_);
        // The film is centred, so half of the spare height lies below it. With a view 1300 high
        // and a film of 800, the button's lower edge is at 800 + 250 = 1050.
        skipButton_->setPosition(visibleWidth_ - skipButton_->getContentSize().width,
                                 film.height + (height - film.height) * 0.5f);
    }
    setTouchChainEnabled(true);
    setVisible(true);
}

void VideoLayer::vedioEventCallback(engine::Object*, engine::VideoPlayer::EventType eventType) {
    // Other events leave the layer open, which is why the skip path calls finish itself after
    // stopping the player.
    if (eventType == engine::VideoPlayer::EventType::Completed) finish();
}

bool VideoLayer::touchesEnded(const engine::Touches& touches, engine::Event*) {
    // Only the first touch counts, and the button is null until the first playVideoNow.
    if (!touches.empty() && skipButton_ && ui_is_clicked(skipButton_, touches.front())) {
        engine::Ref<VideoLayer> alive(this);  // the close may remove the layer
        if (player_) player_->stop();
        finish();
        logClick("video_skip");
    }
    return true;
}

bool VideoLayer::isWindowShowing() { return player_ && player_->isPlaying(); }

// closeSelf must stay last, as it may remove the layer; the music and the shown flag are settled
// before it.
void VideoLayer::finish() {
    if (player_) player_->setVisible(false);
    unmuteMusic();
    LocalDataManager::getInstance()->setVideoShowOk(true);
    setTouchChainEnabled(false);
    closeSelf();
}

void VideoLayer::closeSelf() {
    // With no scene to ask, the layer stays where it is.
    if (MainScene* scene = getMainScene()) scene->closeVideoLayer();
}

MainScene* VideoLayer::getMainScene() {
    // The cast gives null when the layer has no parent or one of another class.
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

void VideoLayer::muteMusic() {
    // A replay while the film runs finds the switch off already, and must not take that for the player's choice.
    if (musicMuted_) return;
    // Must be read before switchMusicOff overwrites the same setting.
    savedMusicSetting_ = LocalDataManager::getInstance()->isUserMusicOn();
    musicMuted_ = true;
    switchMusicOff();
}

void VideoLayer::unmuteMusic() {
    // Clearing the flag while testing it makes a second call, such as the destructor's after
    // finish, return at once.
    if (!std::exchange(musicMuted_, false)) return;
    restoreMusicSwitch();
    engine::AudioEngine* audio = engine::AudioEngine::findInstance();
    // Music that the player had switched off stays paused: only the switch is written back, as
    // false.
    if (savedMusicSetting_ && audio) audio->resumeBackgroundMusic();
}

void VideoLayer::switchMusicOff() {
    LocalDataManager::getInstance()->setUserMusicOn(false);
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void VideoLayer::restoreMusicSwitch() {
    if (LocalDataManager* settings = LocalDataManager::findInstance()) settings->setUserMusicOn(savedMusicSetting_);
}
