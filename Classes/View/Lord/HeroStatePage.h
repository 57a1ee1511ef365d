#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/TouchChainOwner.h"

class AsyncImagesLoader;
class General;

namespace engine {
class ColorLayer;
class Touch;
class Widget;
}  // namespace engine

/// What the pages of the player's own hero while he is out of the game (captured, dead) share: the hero they show,
/// their wait for his information under a mask, the body and the button bar with its information button, and their
/// close, once.
class HeroStatePage : public TouchChainMiddleLayer {
public:
    /// Asks for the hero of that player; nothing while an earlier request still waits.
    void updateHero(const std::string& uid);
    void loadingResourceFinished();
    virtual void initWidgets() = 0;
    virtual void doUpdateHero() = 0;
    bool isSelfRequesting() override { return isBusy(this); }

    engine::Widget* getMainPanel() const { return mainPanel; }
    engine::Widget* getButtonPanel() const { return buttonPanel; }

protected:
    /// What the page asks for beside the hero when it asks for him.
    virtual void requestAlso() {}
    std::shared_ptr<General> hero() const;
    /// Whether the touch is on the button, and it is shown and lit.
    static bool isLit(engine::Widget* button, engine::Touch* touch);
    void closeSelf();

    engine::Widget* mainPanel = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::ColorLayer* waitMask = nullptr;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    std::string heroUid;
    uint64_t frameCount = 0;
    bool widgetsReady = false;
    bool closing = false;
};
