#pragma once

#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/HeroStatePage.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Sprite;
class Touch;
class Widget;
}  // namespace engine

/// The page of the player's own hero while it is dead: its level and experience over a death picture, and the time
/// left to revive it. Its buttons revive it (with the feather, gold or loyalty), recruit a new hero and explain the
/// page. A revival or a recruit closes it and opens the hero page.
class DeathHeroInfoLayer : public HeroStatePage {
public:
    /// The item that revives a dead hero.
    static constexpr int32_t kReviveItem = 1000120;

    static DeathHeroInfoLayer* create() { return createScreen<DeathHeroInfoLayer>(); }

    bool init();
    void onHeroUpdated(engine::Payload);
    void onReviveHeroUpdated(engine::Payload);
    void onCloseDeathHeroInfoLayer(engine::Payload);
    void onRecruitHeroOK(engine::Payload);
    void initWidgets() override;
    void doUpdateHero() override;
    void updateReviveProgress();
    bool canRevive() const;
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;

    engine::Widget* getRevivePanel() const { return revivePanel; }

private:
    void requestAlso() override;
    void reviveByItem();
    /// Sends a revival, item or purchase, under the busy mark of the revive button, unless one waits already.
    void revive(void (*send)());
    void reviveAfterBuying();
    void recruitWithSameHead();

    engine::Widget* backgroundPanel = nullptr;
    engine::Widget* revivePanel = nullptr;
    engine::Widget* reviveButton = nullptr;
    engine::Widget* recruitButton = nullptr;
    engine::Sprite* deathSprite = nullptr;
};
