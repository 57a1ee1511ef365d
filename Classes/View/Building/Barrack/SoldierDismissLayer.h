#pragma once

#include <cstdint>
#include <map>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Button;
class ColorLayer;
class Slider;
class TextField;
class Widget;
}  // namespace engine
class ArmInfoScrollLayer;

/// The kind of units dismissed.
enum class DismissType : int32_t { kSoldiers = 0, kTraps = 1, kWounded = 2 };

/// The window in which the player dismisses for good a number of units of one type (soldiers, traps or wounded),
/// with the type's description, ratings and bonuses, after a confirmation that names the power lost.
class SoldierDismissLayer : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    static constexpr int32_t kMaxDigits = 15;

    static SoldierDismissLayer* create();
    ~SoldierDismissLayer() override;

    /// Nothing for a unit id of 0 or less.
    static void showDismissLayer(int32_t unitId, int32_t availableCount, DismissType type);
    /// The main scene's window, shown and taking touches; null without a main scene.
    static SoldierDismissLayer* getPopupLayer();

    bool init();
    void showDismissLayerWindow(int32_t unitId, int32_t availableCount, DismissType type);
    void closeLayer();
    bool isWindowShowing() override;
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;

    void refreshView();
    void refreshDismissView();
    void updateSelectedNum(int32_t number);
    void initArmEffectMap();
    void setStarView(engine::Widget* panel, int32_t rating);
    void onSoldierDismissed(engine::Payload payload);
    void onTextFieldEvent(engine::EditBox* field, bool gainedKeyboard);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    /// How many of the unit the player has now: at home, in stock or wounded.
    int32_t countNow() const;
    bool isWaiting() const;

    int32_t getSelectedNum() const { return selectedNum; }
    int32_t getMaxNum() const { return maxNum; }
    int32_t getAvailableCount() const { return availableCount; }
    int32_t getUnitId() const { return unitId; }
    DismissType getDismissType() const { return dismissType; }
    engine::Button* getConfirmButton() const { return confirmButton; }
    engine::Slider* getSlider() const { return slider; }
    engine::EditBox* getNumberBox() const { return numberBox; }
    ArmInfoScrollLayer* getEffectPanel() const { return effectPanel; }
    const std::map<int32_t, int32_t>& getEffectList() const { return effectList; }

private:
    void initDismissLayer();
    void confirm();
    void dismiss();

    engine::ColorLayer* dimLayer = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Slider* slider = nullptr;
    engine::EditBox* numberBox = nullptr;
    int32_t selectedNum = 0;
    int32_t minNum = 0;
    int32_t maxNum = 0;
    bool sliderMoved = false;
    int32_t unitId = 0;
    int32_t availableCount = 0;
    DismissType dismissType = DismissType::kSoldiers;
    ArmInfoScrollLayer* effectPanel = nullptr;
    std::map<int32_t, int32_t> effectList;
};
