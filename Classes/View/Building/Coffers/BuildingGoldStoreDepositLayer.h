#pragma once

#include <cstdint>

#include "Classes/View/Building/Coffers/CoffersTerms.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

class GoldStoreDepositData;
struct DepositConfig;

/// The full-screen deposit screen of one plan of the coffers: the amount to deposit, the running deposit with its
/// cancel button, or the finished one to collect. It closes once the server has answered a request.
class BuildingGoldStoreDepositLayer : public ScrollLayer {
public:
    static BuildingGoldStoreDepositLayer* create();
    ~BuildingGoldStoreDepositLayer() override;

    bool init();
    engine::Widget* getUIButton(int32_t* alignment) override;
    bool onClick(engine::Touch* touch) override;

    void updateDeposit(int32_t buildingId, int32_t configId, int32_t planIndex);
    void doUpdateDeposit();
    void doClear();
    void doUpdateIdle();
    void doUpdateProcessing();
    void doUpdateFinished();
    void doUpdateInfo(const DepositConfig& plan, const GoldStoreDepositData& deposit);
    void updatePerSecond(float dt);
    void onTextFieldEvent(engine::TextField* field, engine::TextField::EventType type);
    void onSliderPercentChanged(engine::Slider* slider, engine::Slider::EventType type);

    int32_t getState() const { return state; }

private:
    /// The plan of this screen; null without the configuration row or the plan.
    const DepositConfig* plan() const;
    game::coffers::AmountInput input() const;
    /// Places a layout below the rows before it.
    engine::Widget* addBelow(const char* layout);
    engine::Widget* addBar();
    void deposit();
    void collect();
    void onCancelConfirmed(engine::Payload payload);
    void onFinished(engine::Payload payload);

    int32_t buildingId = 0;
    int32_t configId = 0;
    int32_t descId = 0;
    int32_t planIndex = 0;
    int32_t state = 0;
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* infoWidget = nullptr;
    engine::Widget* inputWidget = nullptr;
    engine::TextField* amountField = nullptr;
    engine::Slider* amountSlider = nullptr;
    engine::Widget* barWidget = nullptr;
    engine::Widget* depositButton = nullptr;
};
