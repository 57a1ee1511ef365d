#pragma once

#include <cstdint>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}
class MenuBottomWidget;

/// The layer of the bottom bar, which the main scene keeps for its whole life.
class MenuBottomLayer : public TouchChainNodeLayer, public SceneBottomMenu {
public:
    /// The sound of a click that the bar took.
    static constexpr int32_t kClickEffect = 35075;

    static MenuBottomLayer* create();

    bool init();
    void initBottom();
    bool onClick(engine::Touch* touch) override;
    int32_t getOnClickEffect() override { return kClickEffect; }

    void switchSceneMode(int32_t mode) override;
    void showWorldMapAllMenu() override;
    void hideWorldMapAllMenu() override;
    void shade(bool shaded, uint8_t opacity) override;
    bool isShaded() const;
    /// Hides every tab highlight of the main scene's bottom bar.
    static void unhighlightBottomTabs();
    void updateContactAndUnreadNum(engine::Payload payload);

    MenuBottomWidget* getBottomWidget() const { return bottomWidget; }

private:
    void onBottomMenuToShow();

    MenuBottomWidget* bottomWidget = nullptr;
    engine::ColorLayer* shadeLayer = nullptr;
};
