#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The three pickers of an alliance flag, shape, colour and icon, each stepped with its arrows, over a preview.
class NewAllianceFlagListLayer : public ScrollLayer {
public:
    static constexpr char kDesignLayout[] = "new/alliance_flagdesign_1";
    static constexpr float kDesignHeight = 740;
    static constexpr float kBottomBorder = 245;
    static constexpr int32_t kShapeCount = 6;
    static constexpr int32_t kIconCount = 10;

    using Changed = std::function<void(int32_t)>;

    static NewAllianceFlagListLayer* create() { return createScreen<NewAllianceFlagListLayer>(); }
    NewAllianceFlagListLayer();
    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateFlag(int32_t shape, int32_t colour, int32_t icon);
    void showFlagShape(int32_t shape);
    void showFlagColor(int32_t colour);
    void showFlagIcon(int32_t icon);

    int32_t getFlagShape() const { return flagShape; }
    int32_t getFlagColor() const { return flagColor; }
    int32_t getFlagIcon() const { return flagIcon; }
    engine::Widget* getDesignPanel() const { return designPanel; }

    Changed onFlagShapeChanged = [](int32_t) {};
    Changed onFlagColorChanged = [](int32_t) {};
    Changed onFlagIconChanged = [](int32_t) {};

private:
    /// The arrows and the neighbours' places of a picker at `value` of 1 to `count`.
    void showEnds(engine::Widget* picker, int32_t value, int32_t count);
    void tintPreview();

    std::vector<int32_t> shapes;
    std::vector<int32_t> icons;
    int32_t flagShape = -1;
    int32_t flagColor = -1;
    int32_t flagIcon = -1;
    engine::Widget* designPanel = nullptr;
    engine::Widget* shapePicker = nullptr;
    engine::Widget* colorPicker = nullptr;
    engine::Widget* iconPicker = nullptr;
};

/// The flag designer: the pickers and a done button. For a new alliance it hands the flag to its opener; for the
/// lord's own alliance it leads to the confirmation of the change.
class NewAllianceFlagLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kButtonLayout[] = "new/mission_new_06_1";
    static constexpr float kButtonY = 150;
    static constexpr int32_t kChangeFlagPrivilege = 1613;

    using Picked = std::function<void(int32_t shape, int32_t colour, int32_t icon)>;

    static NewAllianceFlagLayer* create() { return createScreen<NewAllianceFlagLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Closed by the back key: a change reopened from the confirmation and not yet done goes back to it.
    void doWhenClose() override;

    void updateFlag(int32_t shape, int32_t colour, int32_t icon);
    void updateMyAllianceFlag(int32_t shape, int32_t colour, int32_t icon);
    void setFromConfirm(bool fromConfirm);
    bool isFlagChanged() const;
    void changeButtonText(const char* key);

    /// Set by a pick-mode opener; hears the flag when done is pressed.
    Picked onPicked;

    NewAllianceFlagListLayer* getFlagList() const { return flagList; }
    engine::Widget* getDoneButton() const { return doneButton; }
    bool isMyAlliance() const { return myAlliance; }

private:
    void onFlagChanged();
    void showConfirmation();

    NewAllianceFlagListLayer* flagList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* doneButton = nullptr;
    int32_t startShape = 1;
    int32_t startColor = 1;
    int32_t startIcon = 1;
    bool myAlliance = false;
    bool done = false;
    bool fromConfirm = false;
};

/// The confirmation of a new flag for the lord's alliance: the new and the current flag, the change paid with one
/// flag item, a way back to the designer, and keeping the current flag.
class NewAllianceFlagConfirmLayer : public ScrollLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_09_administrate19_1";
    static constexpr float kPanelHeight = 768;
    static constexpr float kBottomBorder = 150;
    static constexpr int32_t kFlagItem = 1000080;

    static NewAllianceFlagConfirmLayer* create() { return createScreen<NewAllianceFlagConfirmLayer>(); }
    ~NewAllianceFlagConfirmLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    void updateUI(int32_t shape, int32_t colour, int32_t icon);
    void updateFlag(engine::Widget* panel, int32_t shape, int32_t colour, int32_t icon);

    engine::Widget* getNewFlagPanel() const { return newPanel; }
    engine::Widget* getCurrentFlagPanel() const { return currentPanel; }
    engine::Widget* getBuyButton() const { return buyButton; }

private:
    void onFlagSettingUpdated(engine::Payload payload);
    void changeFlag();

    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    engine::Widget* newPanel = nullptr;
    engine::Widget* currentPanel = nullptr;
    engine::Widget* buyButton = nullptr;
    int32_t newShape = 1;
    int32_t newColor = 1;
    int32_t newIcon = 1;
};
