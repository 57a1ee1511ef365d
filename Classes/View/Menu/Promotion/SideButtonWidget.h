#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}
class ArmatureWidget;

/// How a side button loads its button layout.
enum class SideButtonLoad : uint8_t {
    /// "ui/new/" + name + ".csb" through game::ui::createWidget, hidden until its offer shows it.
    Create,
    /// "ui/" + name + ".csb" through addWidget.
    Add,
};

/// What a side button is made of: its layout, the animation that its offer puts on it and how often it refreshes.
struct SideButtonLook {
    const char* layout = "building_ui_icon_left_1";
    SideButtonLoad load = SideButtonLoad::Create;
    int32_t zOrder = 500;
    /// The offer animation's sheet, plist and armature file; without a sheet the armature is found by its name.
    const char* sheet = "";
    const char* plist = "";
    const char* armatureFile = "";
    /// The movement played, and whether it loops (else it plays as its data says).
    const char* movement = "open";
    bool loop = false;
    /// Where the animation stands: the middle of the button, or this y on its middle line.
    float armatureY = -1;
    /// The refresh of every tenth frame, and the caption's line breaking.
    bool everyTenthFrame = true;
    bool keepLineBreaks = false;
    /// Hides "Label_12" and "Image_11" at set-up.
    bool hideCaption = false;
    /// The button is hidden at set-up.
    bool startHidden = true;
};

/// The shape shared by the HUD's small buttons at the sides of the city: a button layout whose "Label_12" holds a
/// caption or a countdown on the backing "Image_11", an animation under it, and a tap that the HUD's click router
/// hands over. Each button keeps itself up to date from its offer's data.
class SideButtonWidget : public UIWidget {
public:
    /// Every tenth frame, the first one included, runs updateTime().
    void update(float delta) override;
    /// Refreshes the countdown; hides the button of an ended offer.
    virtual void updateTime() {}
    /// Whether the tap was this button's; then its action has run.
    virtual bool onClick(engine::Touch* touch);
    /// Whether the button shows where the touch lies, on the part that takes its taps.
    virtual bool showsAt(const engine::Touch* touch) const { return isVisible() && hitButton(touch); }

    engine::Widget* getButtonWidget() const { return buttonWidget; }
    ArmatureWidget* getArmature() const { return armature; }

    engine::Widget* buttonWidget = nullptr;
    ArmatureWidget* armature = nullptr;
    std::string animationName;
    std::string offerId;
    int64_t frameCount = 0;

protected:
    /// The widget's own set-up from its look: the layout, the caption and the frame updates.
    bool initButton(const SideButtonLook& look);
    /// The tap's own action, after the hit on the button.
    virtual bool onTap() { return true; }
    /// Whether the touch lies on the button.
    bool hitButton(const engine::Touch* touch) const;
    bool isButtonShown() const;
    void setButtonShown(bool shown);

    /// Puts the named animation of the look's file on the button, unless it is there already; then updateTime().
    /// With `byArmatureName` the name is compared with the armature's own name as well as with `animationName`, while
    /// an armature is on the button.
    void replaceAnimation(const std::string& name, bool byArmatureName = false);
    /// Whether the wanted animation is on the button already.
    bool hasAnimation(const std::string& name, bool byArmatureName) const;
    /// Stores the name and puts a new animation on the button in place of the old one, playing `movement` (none for
    /// an empty one), and shows the button.
    void makeAnimation(const std::string& name, const std::string& movement);
    /// Removes and forgets the armature.
    void removeAnimation();
    /// The offer has ended: the button goes, and its animation with it.
    void endOffer() {
        setButtonShown(false);
        removeAnimation();
    }
    /// "Label_12", made visible, counting down to a server time in milliseconds.
    void showCountdown(int64_t endMs, std::string_view label = "Label_12") const;
    /// "Label_12", made visible, with the text of a key.
    void showCaption(const std::string& key) const;

    /// The offer's own animation on the button; nothing without the offer.
    template <class Offer>
    void showAnimationOf(const std::shared_ptr<Offer>& offer) {
        if (offer) replaceAnimation(offer->getButtonAnimation());
    }
    /// The countdown to the offer's end while the button is shown.
    template <class Offer>
    void showEndOf(const std::shared_ptr<Offer>& offer) const {
        if (isButtonShown() && offer) showCountdown(offer->getEndTime());
    }

    const SideButtonLook* look_ = nullptr;
};
