#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Classes/View/Building/Barrack/QuantitySelectLayer.h"

namespace engine {
class Button;
}  // namespace engine
class BarrackData;

/// The panel over the training tab for one troop type: how many to train, by slider or typed number, what the batch
/// costs, and the buttons that train it in a queue or at once for gems; for a locked type, what it still needs.
class TrainingSelectLayer : public QuantitySelectLayer {
public:
    static TrainingSelectLayer* create();

    bool init();
    void setDataAndUpdate(std::shared_ptr<BarrackData> record);
    void refreshView() override;
    bool onClick(engine::Touch* touch) override;
    void updateSelectedNum(int32_t number) override;
    /// The sum of the training cost reductions that name the troop, in percent.
    static double calculateTrainingCostPercent(int32_t soldierId);

    void onErrorOccurred(engine::Payload payload);

    engine::Button* getTrainButton() const { return trainButton; }
    engine::Button* getImmediateButton() const { return immediateButton; }
    int32_t getBatchLimit() const { return batchLimit; }
    int32_t getGemPrice() const { return gemPrice; }
    const std::map<int32_t, double>& getMissingResources() const { return missingResources; }
    /// While a train request waits for its answer.
    bool isTraining() const;

private:
    /// A typed number and the slider reach the batch limit; the affordable count is only where the panel opens.
    int32_t quantityBound() const override { return batchLimit; }
    void refresh4Unlock();
    void refresh4Locked();
    void setLocked(bool locked);
    void train();
    void trainImmediately();
    void showCostSource(engine::Widget* icon) override;
    void showDismissWindow();
    /// What one troop costs, times the selection, as the cut of resources that the city shows until the reply.
    void cutResources() const;
    void waitForTraining();

    engine::Button* trainButton = nullptr;
    engine::Button* immediateButton = nullptr;
    engine::Button* detailButton = nullptr;
    int32_t batchLimit = 0;
    std::shared_ptr<BarrackData> record;
    std::map<int32_t, double> missingResources;
    int32_t gemPrice = 0;
};
