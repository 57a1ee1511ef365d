#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
class TextField;
}  // namespace engine

/// The window in which the player chooses how many of one item to use at once, with a slider and a typed count.
class ItemBatchUseWindow : public AbstractWindowWidget, public engine::EditBoxDelegate {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_50_1";
    static constexpr int32_t kMostDigits = 8;

    static ItemBatchUseWindow* create() { return createScreen<ItemBatchUseWindow>(); }

    bool init();
    void setData(int32_t itemId);
    /// The limits from what the player holds and may use at once; the controls are made the first time.
    void resetView();
    /// The count kept within 0 and the maximum, with the slider and the box following it.
    void setCurrentNum(float count);
    void onSliderPercentChanged(int32_t percent);
    /// Reads the typed count (0 for what is not a number) and keeps it within the limits.
    void clampEditBox();

    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override { clampEditBox(); }
    void editBoxReturn(engine::EditBox* /*box*/) override { clampEditBox(); }
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return false; }

    int32_t getItemId() const { return itemId; }
    float getCurrentCount() const { return currentCount; }
    int32_t getMaxCount() const { return maxCount; }
    engine::Slider* getSlider() const { return slider; }
    engine::EditBox* getCountBox() const { return countBox; }

private:
    void buildControls();
    /// Uses the chosen count; false (the window stays) while the count is 0.
    bool useChosen();

    engine::Widget* rootWidget = nullptr;
    engine::Slider* slider = nullptr;
    engine::EditBox* countBox = nullptr;
    engine::TextField* countField = nullptr;
    int32_t itemId = 0;
    float currentCount = 0;
    int32_t maxCount = 0;
};
