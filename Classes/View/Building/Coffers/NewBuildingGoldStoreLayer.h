#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Coffers/CoffersPanel.h"
#include "Engine/Core/NotificationCenter.h"

class GoldStoreDepositData;

/// The coffers' panel with a plan for each of their sheets: a trial plan that each player may use a few times, and a
/// plan for each level of the coffers. Plans of higher levels are listed with what they wait for. While a deposit runs
/// or waits to be collected, only its own plan opens, and its row shows how far it has come.
class NewBuildingGoldStoreLayer : public CoffersPanel {
public:
    static NewBuildingGoldStoreLayer* create();
    ~NewBuildingGoldStoreLayer() override;

    bool init();
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    engine::Widget* getUIButton(int32_t* alignment) override;
    bool onClick(engine::Touch* touch) override;

    void updateGoldStore() override;
    /// The interest in percent of a level's plan with the research bonus; for the trial plan the bonus alone.
    double getInterestRateByBuildLevel(int32_t sheetType) const;
    void updateProcessingDespoit(engine::Widget* row, const GoldStoreDepositData& deposit);
    void updateFinishedDespoit(engine::Widget* row, const GoldStoreDepositData& deposit);
    void updatePerSecond(float dt);

private:
    engine::Widget* addRow();
    /// Fills the icon, title and interest of a plan's row on the panel it uses.
    void fillPlan(engine::Widget* row, engine::Widget* panel, const class BuildingSheetConfig& sheet,
                  int32_t trialsLeft);
    void openPlan(engine::Widget* row);

    engine::Widget* rowTemplate = nullptr;
    int32_t tutorialStepId = 0;
};
