#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class GradientLayer;
class Slider;
class Touch;
class Widget;
}  // namespace engine
class ArmDesc;
enum class DismissType : int32_t;

/// The base of the panels in which the player chooses how many units of one type to train, build or heal: the
/// backdrop, the layout, the slider and the number box that both move the count within its bound, the keyboard that
/// lifts the panel, the times of a batch, and what a locked type still needs.
class QuantitySelectLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    /// The longest number that the box takes.
    static constexpr int32_t kMaxDigits = 15;
    static constexpr int32_t kButtonSound = 35074;
    /// The resource slots of "Panel_17" in the order that they are filled: icon and text.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kCostSlots{{{"Image_18", "Label_23"},
                                                                                    {"Image_19", "Label_24"},
                                                                                    {"Image_21", "Label_26"},
                                                                                    {"Image_22", "Label_27"},
                                                                                    {"Image_20", "Label_25"}}};

    ~QuantitySelectLayer() override;

    void onExit() override;
    using TouchChainMiddleLayer::setVisible;
    /// Hiding the panel also ends the typing in its box.
    void setVisible(bool visible) override;
    int32_t getOnClickEffect() override { return 0; }
    virtual void refreshView() = 0;
    /// The count, bounded by the panel's own rule.
    virtual void updateSelectedNum(int32_t number) = 0;

    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void onKeyboardDidShow(engine::Payload payload);
    void onKeyboardDidHide(engine::Payload payload);
    /// Items bought or used: the holdings settle before the panel reads them again.
    void doWhenUseItem(engine::Payload payload);
    void hideEditorBox();

    engine::EditBox* getEditBox() const { return editBox; }
    engine::Slider* getSlider() const { return slider; }
    engine::Widget* getPanelWidget() const { return ui_; }
    int32_t getSelectedNum() const { return selectedNum; }
    int32_t getMaxNum() const { return maxNum; }

protected:
    struct Box {
        const char* background = "";
        int32_t maxLength = kMaxDigits;
    };

    /// The backdrop, the layout with its parts shown, the slider and the number box over "TextField_45"; false
    /// without the layout or its "Panel_28".
    bool initPanel(const std::string& layout, const Box& box, bool liftsWithKeyboard);
    /// The count that the slider's full width and a typed number stand for.
    virtual int32_t quantityBound() const { return maxNum; }
    /// A typed number, read in 64 bits and kept within 0 and the bound.
    void readTypedNumber();
    /// The slider at the count's share of the bound; at 0 with nothing to choose.
    void showSliderShare(int32_t count);
    /// The base and the actual time of a batch, each beside its caption.
    void fillBatchTimes(const ArmDesc& arm, double baseSeconds, double actualSeconds);
    /// What a locked type needs, in "Panel_35": the research, with its button, and the building level under the text
    /// of `levelKey`. The research's id rides on "Panel_35" as its data index.
    void fillRequirement(bool buildingMet, int32_t level, bool researchMet, int32_t scienceId,
                         const std::string& levelKey);
    /// The research that the requirement's button leads to.
    int32_t requiredScience() const;
    static void playButtonSound();
    /// What the type is strong and weak against, in "Label_7" and "Label_9" of the panel's description.
    void fillStrengths(engine::Widget* about, const ArmDesc& arm);
    /// A tap on the number box empties it and opens the keyboard; true when the tap was on it.
    bool clickedCountBox(const engine::Touch* touch);
    /// A tap on a cost's icon shows where more of it comes from; true when the tap was on one.
    bool clickedCostIcon(const engine::Touch* touch);
    virtual void showCostSource(engine::Widget* icon) = 0;
    /// The dismissal window of the units, opened on the next pass with its analytics event.
    void showDismissFor(int32_t unitId, int32_t count, DismissType type);
    /// The busy mark of a training order on the panel, until the units arrive in the model. A check of the client that
    /// refuses the order before it is sent ends the wait at once with its tip.
    void waitForUnits(const char* reply);

    engine::GradientLayer* gradient = nullptr;
    engine::Slider* slider = nullptr;
    engine::EditBox* editBox = nullptr;
    int32_t selectedNum = 1;
    int32_t maxNum = 0;
};
