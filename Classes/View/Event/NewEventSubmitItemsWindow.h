#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Widgets/Slider.h"

class ScoreDesc;

namespace engine {
class Widget;
}  // namespace engine

/// Hands in items for event points: a slider chooses how many of the owned items go, the window shows what they earn,
/// and the confirmation uses them.
class NewEventSubmitItemsWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/event_Popup_window1_1";
    /// The frame of the text, which grows with the text's lines.
    static constexpr float kPanelWidth = 640;
    static constexpr float kPanelHeight = 300;
    static constexpr float kTextWidth = 548;
    static constexpr float kTextHeight = 36;

    static NewEventSubmitItemsWindow* create() { return createScreen<NewEventSubmitItemsWindow>(); }

    bool init();
    void setData(const std::shared_ptr<ScoreDesc>& desc, const int32_t& ownedCount);
    void setFromView(const std::string& origin) { origin_ = origin; }
    void setSubmitCount(int32_t count);
    void onSliderPercentChanged(engine::Slider* slider, engine::Slider::EventType type);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch*) override { return false; }

    /// How many of `owned` a slider at `percent` chooses: at least one.
    static int32_t countAt(float percent, int32_t owned);
    int32_t getSubmitCount() const { return chosenCount_; }
    int32_t getItemId() const { return itemId_; }
    const std::string& getItemName() const { return itemName_; }

private:
    void submit();

    engine::Widget* body_ = nullptr;
    engine::Widget* cancelButton_ = nullptr;
    engine::Widget* confirmButton_ = nullptr;
    engine::Slider* slider_ = nullptr;
    int32_t ownedCount_ = 0;
    int32_t chosenCount_ = 0;
    int32_t itemId_ = 0;
    std::string itemName_;
    int32_t pointsPerItem_ = 0;
    std::string origin_;
};
