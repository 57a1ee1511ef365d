#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

/// The overview map of the puzzle game: a gate for every chapter over a drifting sky, a name plate on each that marks
/// a chapter whose levels are all passed, and the selected chapter's panel at the bottom. A tap selects a gate; a
/// second tap, or the panel's button, enters the chapter's level list.
class MiniGameLayer : public TouchChainMiddleLayer {
public:
    static MiniGameLayer* create() { return createScreen<MiniGameLayer>(); }
    ~MiniGameLayer() override;
    bool init();

    void onOverviewUpdated(engine::Payload payload);
    void bottomWindow(int32_t overviewId);
    void mapState(int32_t index, bool selected);
    void enterMap();
    void showGateWindow(int32_t overviewId);
    void bottomWindowAutoHide(bool hide);

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;
    void onExit() override;
    bool hidesBottomMenu(bool revealed) override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onGuideClick(engine::Touch* touch) override;

    engine::ColorLayer* maskLayer = nullptr;
    std::vector<engine::Sprite*> gateSprites;
    std::vector<engine::Sprite*> gateSelectedSprites;
    std::vector<engine::Widget*> gateNamePlates;
    engine::Widget* gatePopup = nullptr;
    engine::Widget* bottomPanel = nullptr;
    int32_t currentOverviewId = 0;
    /// None while no gate is highlighted.
    int32_t selectedGateIndex = -1;

private:
    /// The plate's panel of the gate, "Panel_" and the chapter id; null without one.
    engine::Widget* platePanel(size_t index) const;
    void refreshCompleteMarks();
    /// Opens the chapter's level list over the map.
    void openLevelList(int32_t overviewId);
    void hidePopup();
    /// Whether the layer's screen is tall, where the panel never slides and the banner shows.
    bool isTall() const;
    int32_t gateAt(engine::Touch* touch, bool withPlates) const;
};
