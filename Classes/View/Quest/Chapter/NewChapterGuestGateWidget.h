#pragma once

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;

namespace engine {
class Touch;
}

/// The chapter entrance on the main menu: the chapter's icon and name with its progress, a pointing hand after a
/// while without touches, and a glow when a reward waits. A tap opens the chapter quest window, which grows out of it.
class NewChapterGuestGateWidget : public UIWidget {
public:
    /// Seconds without a touch on the menu after which the hand points at the entrance.
    static constexpr int64_t kIdleSeconds = 5;

    static NewChapterGuestGateWidget* create();
    ~NewChapterGuestGateWidget() override;

    bool init();
    void update(float delta) override;
    /// Where the chapter window starts its zoom; refreshes.
    void setData(engine::Vec2 from);
    void refreshView();
    void onDataChanged(engine::Payload) { refreshView(); }
    /// Whether the entrance took the tap.
    bool onClick(engine::Touch* touch);

    /// The pointing hand and the claim glow may show. The chapter windows turn it off while they lead the player and
    /// on again when they are done.
    bool hintsEnabled = false;

    engine::Vec2 getOpenFrom() const { return openFrom; }
    ArmatureWidget* getGuideArmature() const { return guideArmature; }
    ArmatureWidget* getClaimArmature() const { return claimArmature; }

private:
    ArmatureWidget* guideArmature = nullptr;
    ArmatureWidget* claimArmature = nullptr;
    engine::Vec2 openFrom;
};
