#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class GradientLayer;
class Slider;
class Widget;
}  // namespace engine
class BarrackData;

/// The panel over the training tab for one troop type: how many to train, by slider or typed number, what the batch
/// costs, and the buttons that train it in a queue or at once for gems; for a locked type, what it still needs.
class TrainingSelectLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    /// The longest number that the box takes.
    static constexpr int32_t kMaxDigits = 15;
    static constexpr int32_t kButtonSound = 35074;

    static TrainingSelectLayer* create();
    ~TrainingSelectLayer() override;

    bool init();
    void onExit() override;
    void setDataAndUpdate(std::shared_ptr<BarrackData> record);
    void refreshView();
    bool onClick(engine::Touch* touch) override;
    int32_t getOnClickEffect() override { return 0; }
    void updateSelectedNum(int32_t number);
    /// The sum of the training cost reductions that name the troop, in percent.
    static double calculateTrainingCostPercent(int32_t soldierId);

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void onKeyboardDidShow(engine::Payload payload);
    void onKeyboardDidHide(engine::Payload payload);
    void onErrorOccurred(engine::Payload payload);
    void doWhenUseItem(engine::Payload payload);

    engine::Button* getTrainButton() const { return trainButton; }
    engine::Button* getImmediateButton() const { return immediateButton; }
    engine::EditBox* getEditBox() const { return editBox; }
    engine::Slider* getSlider() const { return slider; }
    engine::Widget* getPanelWidget() const { return ui_; }
    int32_t getSelectedNum() const { return selectedNum; }
    int32_t getMaxNum() const { return maxNum; }
    int32_t getBatchLimit() const { return batchLimit; }
    int32_t getGemPrice() const { return gemPrice; }
    const std::map<int32_t, double>& getMissingResources() const { return missingResources; }
    /// While a train request waits for its answer.
    bool isTraining() const;

private:
    void refresh4Unlock();
    void refresh4Locked();
    /// Makes the resource costs of a slot and their gem price.
    void generateData();
    void setLocked(bool locked);
    void readTypedNumber();
    void train();
    void trainImmediately();
    void showCostSource(engine::Widget* icon);
    void showDismissWindow();
    /// What one troop costs, times the selection, as the cut of resources that the city shows until the reply.
    void cutResources() const;
    void waitForTraining();

    engine::Button* trainButton = nullptr;
    engine::Button* immediateButton = nullptr;
    engine::Button* detailButton = nullptr;
    engine::GradientLayer* gradient = nullptr;
    engine::Slider* slider = nullptr;
    engine::EditBox* editBox = nullptr;
    int32_t selectedNum = 1;
    int32_t maxNum = 0;
    int32_t batchLimit = 0;
    std::shared_ptr<BarrackData> record;
    std::map<int32_t, double> missingResources;
    int32_t gemPrice = 0;
    int32_t researchId = 0;
};
