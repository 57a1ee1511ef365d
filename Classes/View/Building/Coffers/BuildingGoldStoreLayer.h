#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Coffers/CoffersPanel.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class BuildingConfig;
class GoldStoreDepositData;
struct DepositConfig;

/// The coffers' panel of one plan per level: a row for each plan that the coffers offer, showing on the plan in use
/// how far its deposit has come. A tap on a row opens that plan's deposit screen.
class BuildingGoldStoreLayer : public CoffersPanel {
public:
    static BuildingGoldStoreLayer* create();
    ~BuildingGoldStoreLayer() override;

    bool init();
    engine::Widget* getUIButton(int32_t* alignment) override;
    bool onClick(engine::Touch* touch) override;

    void updateGoldStore() override;
    void updateDespoit(engine::Widget* row, const DepositConfig& plan, const GoldStoreDepositData* deposit);
    void updateIdleDespoit(engine::Widget* row, const DepositConfig& plan);
    void updateProcessingDespoit(engine::Widget* row, const DepositConfig& plan, const GoldStoreDepositData& deposit);
    void updateFinishedDespoit(engine::Widget* row, const DepositConfig& plan, const GoldStoreDepositData& deposit);
    void updateDespoitInfo(engine::Widget* panel, const DepositConfig& plan);
    /// The progress part of the row in use.
    void updateProcessingDespoit(engine::Widget* row, const GoldStoreDepositData& deposit);
    void updateFinishedDespoit(engine::Widget* row, const GoldStoreDepositData& deposit);
    void updatePerSecond(float dt);

private:
};

/// The notice that a building's next level waits for a larger purchase: the level, what it needs, and the way to the
/// store.
class GoldStoreLockedWindow : public AbstractWindowWidget {
public:
    static GoldStoreLockedWindow* create();
    bool init();
    /// Fills the notice for the next level's row; nothing for none.
    void showWindow(const std::shared_ptr<BuildingConfig>& config);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return false; }

private:
    engine::Widget* rootWidget = nullptr;
};
