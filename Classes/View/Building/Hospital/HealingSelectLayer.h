#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Logic/Battle/HealingRules.h"
#include "Classes/View/Building/Barrack/QuantitySelectLayer.h"

namespace engine {
class Button;
}  // namespace engine
class BarrackData;

/// The panel over the hospital for one wounded type: what the troop is, and how many of its wounded the order heals,
/// by slider or typed number; for a type not yet unlocked, what it still needs.
class HealingSelectLayer : public QuantitySelectLayer {
public:
    /// The most digits that the box takes.
    static constexpr int32_t kHealingDigits = 10;

    static HealingSelectLayer* create();

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Holds the record and the hospital's order, and redraws; a null record changes nothing.
    void setDataAndUpdate(std::shared_ptr<BarrackData> record, healing::Selection& selection);
    void refreshView() override;
    void refresh4Locked();
    void refresh4Unlock() {}
    void updateSelectedNum(int32_t number) override;
    /// The wounded of the panel's type; 0 without its row, the player's village or its wounded.
    int32_t getMaxCureNum() const;
    using TextCallback = std::function<void(const std::string&)>;
    /// Opens the box's keyboard; its typing goes to the two callbacks.
    void initInputWidget(TextCallback onUpdated, TextCallback onCompleted);
    void removeInputWidget();
    void onTextUpdated(const std::string& text);
    void onTextCompleted(const std::string& text);
    /// The count follows the slider through its listener alone.
    void updateSliderChanged() {}

    static double calculateCureCostPercent(int32_t soldierId) { return healing::calculateCureCostPercent(soldierId); }
    static int32_t calculateCureCost(int32_t cost, double percent) { return healing::calculateCureCost(cost, percent); }

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    engine::Button* getConfirmButton() const { return confirmButton; }
    engine::Button* getDetailButton() const { return detailButton; }
    const std::shared_ptr<BarrackData>& getRecord() const { return record; }

private:
    void confirm();
    void showDismissWindow();
    void showCostSource(engine::Widget* icon) override;
    /// The resources that healing the chosen count needs, against those held.
    void fillCosts();

    engine::Button* confirmButton = nullptr;
    engine::Button* detailButton = nullptr;
    std::shared_ptr<BarrackData> record;
    /// The hospital's order; not owned.
    healing::Selection* selection = nullptr;
    TextCallback typed = [](const std::string&) {};
    TextCallback confirmed = [](const std::string&) {};
    /// The box's text as last seen, to tell typing from deleting.
    std::string lastText;
};
