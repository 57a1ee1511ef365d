#pragma once

#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;

namespace engine {
class ColorLayer;
class Sprite;
class Touch;
class Widget;
}  // namespace engine

/// The page of the player's own hero while it is dead: its level and experience over a death picture, and the time
/// left to revive it. Its buttons revive it (with the feather, gold or loyalty), recruit a new hero and explain the
/// page. A revival or a recruit closes it and opens the hero page.
class DeathHeroInfoLayer : public TouchChainMiddleLayer {
public:
    /// The item that revives a dead hero.
    static constexpr int32_t kReviveItem = 1000120;

    static DeathHeroInfoLayer* create() { return createScreen<DeathHeroInfoLayer>(); }

    bool init();
    /// Asks for the hero of that player; nothing while an earlier request still waits.
    void updateHero(const std::string& uid);
    void onHeroUpdated(engine::Payload);
    void onReviveHeroUpdated(engine::Payload);
    void onCloseDeathHeroInfoLayer(engine::Payload);
    void onRecruitHeroOK(engine::Payload);
    void loadingResourceFinished();
    void initWidgets();
    void doUpdateHero();
    void updateReviveProgress();
    bool canRevive() const;
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;
    bool isSelfRequesting() override { return isBusy(this); }

    engine::Widget* getMainPanel() const { return mainPanel; }
    engine::Widget* getRevivePanel() const { return revivePanel; }
    engine::Widget* getButtonPanel() const { return buttonPanel; }

private:
    void reviveByItem();
    void reviveAfterBuying();
    void recruitWithSameHead();
    void closeSelf();

    engine::Widget* backgroundPanel = nullptr;
    engine::Widget* mainPanel = nullptr;
    engine::Widget* revivePanel = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* reviveButton = nullptr;
    engine::Widget* recruitButton = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::Sprite* deathSprite = nullptr;
    engine::ColorLayer* waitMask = nullptr;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    std::string heroUid;
    uint64_t frameCount = 0;
    bool widgetsReady = false;
    bool closing = false;
};
