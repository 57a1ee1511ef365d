#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

namespace engine {
class ImageView;
class ListView;
}  // namespace engine

/// A piece of equipment just forged: its name, quality, effects, the experience it grants and, for core equipment, how
/// long it lasts. A touch on the experience shows how its bonus is made up.
class ForgeOKDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/forge_new_51";
    static constexpr char kTipLayout[] = "new/Popup_window_new_55_1";
    static constexpr double kHeightShare = 0.55;
    /// The effect that lengthens how long core equipment lasts.
    static constexpr int32_t kCoreDurationEffect = 2090;

    static ForgeOKDialog* create() { return createScreen<ForgeOKDialog>(); }

    static void showWindow(int32_t equipmentDataId);
    static ForgeOKDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void initWindow();
    void showBuffWindow(int32_t equipmentDataId);
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;

    engine::Widget* getTipPanel() const { return tipPanel; }
    engine::ListView* getList() const { return list; }
    int32_t getBaseExperience() const { return baseExperience; }

private:
    void showCoreDuration(int32_t duration);
    /// Adds a row for the effect and writes it into row `row` of the list; false when the effect has no description,
    /// which leaves that row blank.
    bool addEffectRow(int32_t row, int32_t effectId, double value);
    void showExperience();
    void showCoreInfo();

    engine::Widget* tipPanel = nullptr;
    engine::Widget* rowModel = nullptr;
    engine::ListView* list = nullptr;
    engine::Widget* coreInfoImage = nullptr;
    int32_t equipmentDataId = 0;
    int32_t baseExperience = 0;
};
