#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/HeroPortrait.h"
#include "Classes/View/Lord/HeroStatePage.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

/// The page of the player's own hero while another lord holds it captive: its portrait behind bars, its level and
/// experience, who holds it and where, the bounty offered, the time until its release or execution and the poison
/// given to it. Its buttons write to the captor, attack him, offer a bounty, give the hero poison and explain the
/// page. It closes when the hero is free, when the release time has come and when the poison it showed has run out.
class CapturedHeroInfoLayer : public HeroStatePage {
public:
    /// The city buff of the poison.
    static constexpr int32_t kPoisonBuff = 1340;

    static CapturedHeroInfoLayer* create() { return createScreen<CapturedHeroInfoLayer>(); }
    ~CapturedHeroInfoLayer() override;

    bool init();
    void onHeroUpdated(engine::Payload);
    void onSpineLockHeroDownloadOk(engine::Payload) { portrait.onSpineDownloaded(); }
    void onSpine3dLockHeroDownloadOk(engine::Payload) { portrait.onSprite3dDownloaded(); }
    void initWidgets() override;
    void doUpdateHero() override;
    void updateReleaseProgress();
    void updatePoisonProgress();
    void showHeroSprite() { portrait.showHeroSprite(); }
    void showHeroSpine() { portrait.showHeroSpine(); }
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;

    engine::Widget* getReleasePanel() const { return releasePanel; }
    engine::Widget* getPoisonPanel() const { return poisonPanel; }
    const HeroPortrait& getPortrait() const { return portrait; }

private:
    HeroPortrait::Style portraitStyle();
    /// The captor's city on the world map: x, y and the world server.
    engine::Vec3 captorTile(const General& hero) const;

    engine::Widget* releasePanel = nullptr;
    engine::Widget* poisonPanel = nullptr;
    engine::Widget* mailButton = nullptr;
    engine::Widget* attackButton = nullptr;
    engine::Widget* bountyButton = nullptr;
    engine::Widget* hemlockButton = nullptr;
    /// 0 not known yet, 1 a poison runs, 2 none runs.
    int32_t poisonState = 0;
    float visibleWidth = 0;
    float visibleHeight = 0;
    HeroPortrait portrait{this, portraitStyle()};
};
