/*
 * Declares a screen that keeps the state of recruitment in one flag, hands it out through
 * isOpen(), and takes its taps as a link of the touch chain.
 */
#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The switch between open recruitment (players join at once) and closed recruitment (players apply).
class AllianceManageRecruitLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_09_administrate08_1";
    static constexpr float kPanelDrop = 155;

    static AllianceManageRecruitLayer* create() { return createScreen<AllianceManageRecruitLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    bool isOpen() const { return open; }
    engine::Widget* getSwitch() const;

private:
    void onAllianceRecruitUpdated(const engine::Payload& payload, bool asked);

    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    // A new screen reads as closed through isOpen() until the class sets this flag.
    bool open = false;
};
