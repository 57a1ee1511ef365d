#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/Building/Barrack/QuantitySelectLayer.h"

namespace engine {
class Button;
}  // namespace engine
class TrapData;

/// The panel over the traps tab for one trap type: how many to build, by slider or typed number, the times and the
/// resources of the batch, and the buttons that build it in the queue or at once for gems; for a locked type, what it
/// still needs.
class TrapSelectLayer : public QuantitySelectLayer {
public:
    static TrapSelectLayer* create();

    bool init();
    void setDataAndUpdate(std::shared_ptr<TrapData> trap);
    void refreshView() override;
    void refresh4Unlock();
    void refresh4Locked();
    void updateSelectedNum(int32_t number) override;
    bool onClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;

    void onErrorOccurred(engine::Payload payload);
    /// Refreshes once the items bought or used have settled.
    void updateResource(float seconds);
    void delayCloseKeyBoard(float seconds);

    /// The gems that build the chosen count at once.
    int32_t getGemPrice() const;
    /// While a build request waits for its answer.
    bool isTrapRequesting() const;
    engine::Button* getTrainButton() const { return trainButton; }
    engine::Button* getImmediateButton() const { return immediateButton; }
    const std::shared_ptr<TrapData>& getTrap() const { return trap; }

private:
    void train();
    void trainImmediately();
    void showDismissWindow();
    void showCostSource(engine::Widget* icon) override;
    void waitForTraps();

    engine::Button* trainButton = nullptr;
    engine::Button* immediateButton = nullptr;
    engine::Button* detailButton = nullptr;
    std::shared_ptr<TrapData> trap;
};
