#pragma once

#include <memory>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/HeroPortrait.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class HeroImageWidget;

namespace engine {
class ImageView;
}

/// The full-screen window of the hero's new level: the name and level, the hero over its level-up background, what
/// the level brought, and the buttons that confirm and open the skills.
class HeroUpdateWindow : public AbstractWindowWidget {
public:
    static HeroUpdateWindow* create() { return createScreen<HeroUpdateWindow>(); }

    bool init();
    /// Shows what the level brought once the hero's sprite sheet is in.
    void showWindow(const ValueMap& changes);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    void showHeroSprite() { portrait.showHeroSprite(); }
    void showHeroSpine() { portrait.showHeroSpine(); }
    void onSpineHeroDownloadOk(engine::Payload) { portrait.onSpineDownloaded(); }
    void onSpine3dHeroDownloadOk(engine::Payload) { portrait.onSprite3dDownloaded(); }

    engine::Widget* getBannerPanel() const { return bannerPanel; }
    engine::Widget* getBodyPanel() const { return bodyPanel; }
    const HeroPortrait& getPortrait() const { return portrait; }

private:
    void onResourceLoaded();
    void doShowWindow();
    HeroPortrait::Style portraitStyle();

    engine::Widget* bannerPanel = nullptr;
    engine::Widget* bodyPanel = nullptr;
    engine::Widget* rowTemplate = nullptr;
    engine::ImageView* background = nullptr;
    ValueMap changes;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    HeroPortrait portrait{this, portraitStyle()};
};
