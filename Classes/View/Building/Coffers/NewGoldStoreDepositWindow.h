#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Building/Coffers/CoffersTerms.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextField.h"

class GoldStoreDepositData;

/// The window of one plan of the coffers with levels: its terms and the amount to deposit, the running deposit with
/// its cancel button, or the finished one to collect. It closes after each request it sends.
class NewGoldStoreDepositWindow : public AbstractWindowWidget {
public:
    static NewGoldStoreDepositWindow* create();
    ~NewGoldStoreDepositWindow() override;

    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return true; }
    engine::Widget* getUIButton(int32_t* alignment) override;

    void updateDeposit(int32_t buildingId, int32_t configId, int32_t buildingType, int32_t level, int32_t tag);
    /// Works out the plan's terms into the amounts, hours and interest.
    void getInterestRateDepositMaxMinByBuildLevel(int32_t buildingType, int32_t level);
    void doUpdateDeposit();
    void doClear();
    void doUpdateIdle();
    void doUpdateProcessing();
    void doUpdateFinished();
    void doUpdateInfo(const GoldStoreDepositData& deposit);
    void updatePerSecond(float dt);
    void onTextFieldEvent(engine::TextField* field, engine::TextField::EventType type);
    void onSliderPercentChanged(engine::Slider* slider, engine::Slider::EventType type);

    int32_t getState() const { return state; }
    int64_t getAmount() const { return amount; }
    double getMinAmount() const { return minAmount; }
    double getMaxAmount() const { return maxAmount; }

private:
    void deposit();
    void cancel();
    void collect();
    void onCancelConfirmed(engine::Payload payload);
    void onFinished(engine::Payload /*payload*/) { doCloseWindow(); }
    /// Whether the configuration row offers a plan.
    bool hasPlan() const;
    game::coffers::AmountInput input() const;

    engine::Widget* rootWidget = nullptr;
    engine::TextField* amountField = nullptr;
    engine::Slider* amountSlider = nullptr;
    engine::Widget* depositButton = nullptr;
    int32_t state = 0;
    int32_t buildingId = 0;
    int32_t configId = 0;
    int32_t descId = 0;
    int32_t buildingType = 0;
    int32_t sheetLevel = 0;
    int32_t sheetTag = 0;
    double minAmount = 0;
    double maxAmount = 0;
    double hours = 0;
    double ratePercent = 0;
    int64_t amount = 0;
    int32_t tutorialStepId = 0;
};
