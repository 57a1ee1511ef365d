#pragma once

#include "Classes/Plugin/Value.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

/// The loading screen's picture: background, character, particles, progress bar, logo and version label, and the
/// pictures and animations that it loads ahead of the game.
class LoadingBaseLayer : public TouchChainNode {
public:
    ~LoadingBaseLayer() override;

    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesMoved(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesEnded(const engine::Touches&, engine::Event*) override { return false; }
    bool touchesCancelled(const engine::Touches&, engine::Event*) override { return false; }

    virtual void onLoadingPictureUpdated(engine::Payload payload);
    virtual void initBackground();
    virtual void initLoadingWidget();

    void loadResources();
    /// Drops the loading scene's sheets, and the textures that nothing draws, such as the pictures read ahead for a
    /// city that does not show them. Whatever is drawn later is read again on first use.
    static void releaseResources();
    void onUILoadingFinished(float seconds);
    void addParticle(engine::Vec2 position, int32_t zOrder, float scale, const std::string& name);
    void initSprite(engine::Sprite* sprite, int32_t zOrder);

    /// The x of the progress bar's stencil and of its light for a percent.
    void showPercent(float percent);

protected:
    void doUpdateLoadingPicture();
    void initProgressSpr();
    void addParticleUnderRole();
    void addParticleBeforeRole();
    void loadNextArmature();

    engine::Sprite* roleSprite_ = nullptr;
    engine::Sprite* backgroundSprite_ = nullptr;
    engine::Sprite* emptySprite_ = nullptr;
    engine::Sprite* progressStencil_ = nullptr;
    engine::Sprite* progressLight_ = nullptr;
    engine::Widget* versionWidget_ = nullptr;
    int32_t armatureIndex = 0;
};

/// Empty hooks around the loading scene.
class LoadingCompelteController {
public:
    static void doWhenLoadingStart() {}
    static void doWhenLoadingCompelte() {}
};
