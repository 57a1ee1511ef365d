#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"

namespace engine {
class TextField;
class Touch;
}  // namespace engine

/// The window in which the owner of a captured hero offers gold for the hero: a slider and a typed amount, kept
/// between the minimum bounty and the gold held. Confirming asks once more before anything is sent.
class BountyWindowWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    CREATE_WITH_INIT(BountyWindowWidget)
    ~BountyWindowWidget() override;
    bool init();

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    /// Whether the touch hit the close button.
    bool canBeClosed(engine::Touch* touch) const;
    /// True only when the confirm button was hit.
    bool onClick(engine::Touch* touch);

    /// The least bounty that may be offered; 0 without its setting.
    static double getMinimumBounty();
    static bool hasEnoughGold();

    /// Places the amount where the slider points, and rewrites the labels.
    void updateBountyGold();
    /// The amount in the box and the gold that would remain.
    void updateGoldLabels();

    std::string getText() const;
    void setText(const std::string& text);
    std::string getTextString() const;

    void onKeyboardDidShow(engine::Payload sender);
    void onKeyboardDidHide(engine::Payload sender);
    void onKeyboardWillShow(engine::Payload /*sender*/) {}
    void onKeyboardWillHide(engine::Payload /*sender*/) {}
    void onSliderPercentChanged(engine::Slider* sender, engine::Slider::EventType type);
    void onCompleteEdit(double /*value*/) {}

    double getBounty() const { return bounty; }

private:
    /// What the return key does: the typed amount, kept between the minimum and the gold.
    void applyTypedAmount();
    void setSliderPercent(int32_t percent);

    engine::Widget* windowPanel = nullptr;
    engine::Widget* confirmButton = nullptr;
    engine::Slider* goldSlider = nullptr;
    double bounty = 0;
    engine::TextField* amountField = nullptr;
    engine::EditBox* amountBox = nullptr;
    bool keyboardShown = false;
};
