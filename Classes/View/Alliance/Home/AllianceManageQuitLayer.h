#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The window in which a member leaves the alliance, after two confirmations; a refused quit leaves it open.
class AllianceManageQuitLayer : public TouchChainNodeLayer {
public:
    static AllianceManageQuitLayer* create() { return createScreen<AllianceManageQuitLayer>(); }
    bool init();

    /// The window of the main scene, shown; null without a main scene.
    static AllianceManageQuitLayer* showWindow();
    static AllianceManageQuitLayer* getPopupLayer();
    static void closeLayer();

    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getQuitButton() const;

private:
    void confirmQuit();
    void onStartQuitAllianceEvent(engine::Payload payload);
    void onAllianceQuited(engine::Payload payload);

    engine::Widget* popup = nullptr;
};
