#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
}

/// The still, full-length picture of a hero's avatar: standing at the right edge of the screen on a given height, or
/// centred and fitted to the screen's height. A picture that the app does not carry is downloaded first.
class HeroImageWidget : public UIWidget {
public:
    /// Where the picture stands.
    static constexpr int32_t kPlacementCentred = 0;
    static constexpr int32_t kPlacementRightEdge = 1;
    /// How far past the right edge a picture at the edge reaches.
    static constexpr float kRightOverhang = 160;

    static HeroImageWidget* create();

    bool init();
    /// At the right edge, standing on `baseY`. `rightX` is kept for the callers that pass the top bar's height.
    void showHeroImage(int32_t avatarId, float rightX, float baseY);
    /// Centred on the screen.
    void showHeroUpdateImage(int32_t avatarId);
    void updateHeroImage();
    void doUpdateHeroImage();
    void onHeroImageDownloaded(engine::Payload);

    engine::Sprite* getPicture() const { return picture; }
    const std::string& getPictureName() const { return pictureName; }
    /// Whether the picture is packed in the app's sheets rather than downloaded.
    bool isPacked() const;

private:
    engine::Sprite* picture = nullptr;
    int32_t placement = -1;
    int32_t avatarId = 0;
    float rightX = 0;
    float baseY = 0;
    std::string pictureName;
};
