#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine
class TrapData;
class TrapSelectLayer;

/// The wall's traps tab: the wall's purpose, the traps owned against the wall's capacity, and a card for every trap
/// type with its stock, locked, affordable or not; a card opens the trap panel of its type over the tab.
class NewBuildingWallNormalTabView : public ScrollLayer {
public:
    /// The trap panel's tag under the tab.
    static constexpr int32_t kPanelTag = 99998;
    static constexpr float kHeaderHeight = 95;

    static NewBuildingWallNormalTabView* create(int32_t buildingId);

    bool init(int32_t buildingId);
    void setTopBoder(float border);
    void refreshUI();
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    void onExit() override;
    engine::Widget* getUIButton(int32_t* index) override;

    void showTrapSelectLayer(std::shared_ptr<TrapData> trap);
    void hideTrapSelectLayer();
    void refreshTrapSelectLayer();
    void highlightItem(int32_t index);
    void unhighlightAll();
    void initTrapData();
    void initTip();

    TrapSelectLayer* getTrapSelectLayer() const;
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    const std::vector<engine::Widget*>& getCells() const { return cells; }
    const std::vector<std::shared_ptr<TrapData>>& getTraps() const { return traps; }

private:
    /// The cell of the first trap type whose id the tutorial's step names; null when none does.
    engine::Widget* tutorialCell() const;

    engine::Widget* tip = nullptr;
    engine::Widget* headerWidget = nullptr;
    std::vector<engine::Widget*> cells;
    std::vector<std::shared_ptr<TrapData>> traps;
    int32_t buildingId = 0;
    /// Set by setTopBoder: the next refresh lays the header's band under the border.
    bool borderFresh = false;
};
