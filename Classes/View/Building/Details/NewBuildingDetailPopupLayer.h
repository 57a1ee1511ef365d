#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ColorLayer;
class Sprite;
class Touch;
class Widget;
}  // namespace engine
class GoldMineBuildScrollLayer;
class NewBuildingDetailScrollLayer;

/// The popup over everything that shows a building's details, a research's level table or what inviting friends
/// pays at the gold mine. One screen of the main scene; every opening after a close works on a fresh popup.
class NewBuildingDetailPopupLayer : public TouchChainNodeLayer {
public:
    /// How far the popup and its body reach under the resource bar.
    static constexpr float kUnderResourceBar = 25;

    static NewBuildingDetailPopupLayer* create();
    ~NewBuildingDetailPopupLayer() override;

    bool init();
    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;
    /// The back key closes the popup, and not the building window that it was opened from.
    bool closeOnBackKey() override;

    /// The popup of the main scene, shown; null without a main scene.
    static NewBuildingDetailPopupLayer* getPopupLayer();
    /// Nothing when both are below 1.
    static void showBuildingDetailInfo(int32_t buildingId, int32_t buildingType);
    static void showScienceDetailInfo(int32_t scienceId);
    static void showGoldMineBuildInfo(int32_t buildingType);
    static void closeLayer();
    /// The Facebook button of a detail body's gold mine section; the body clears it when it goes.
    static void setUnlinkBtn(engine::Button* button);
    static engine::Button* getUnlinkBtn();

    void showBuildingDetailInfoWindow(int32_t buildingId, int32_t buildingType);
    void showScienceDetailInfoWindow(int32_t scienceId);
    void showGoldMineBuildInfoWindow(int32_t buildingType);
    void onLinkFbAccountOK(engine::Payload sender);

    bool unlinkPending = false;
    engine::Sprite* unlinkSpinner = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    engine::Widget* windowWidget = nullptr;
    GoldMineBuildScrollLayer* goldMineScrollLayer = nullptr;
    NewBuildingDetailScrollLayer* detailScrollLayer = nullptr;
    int32_t buildingId = 0;
    int32_t buildingType = 0;
    int32_t scienceId = 0;

private:
    /// The window of the building and research details, loaded once.
    void setUpDetailWindow();
    /// Confirmed unlink: the turning picture on the button, the request, and the building window closes.
    void unlinkFacebookAccount();
    /// The unlink button: links an account that is not linked yet, or asks before unlinking it.
    void linkOrUnlink();

    static engine::Button* unlinkButton;
};
