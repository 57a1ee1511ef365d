#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class HeadLineTextInputWidget;

/// The hero's presets: a card for every preset slot the player may have, in slot order, under a short header. A held
/// preset shows its seven equipment places, its points left, its name and whether it is the active one, with its
/// skill page, activation, reset and rename; a slot not held yet says how it is opened and leads there.
class PreSetEditLayer : public ScrollLayer, public game::ui::RefilledRows {
public:
    static constexpr int32_t kActivateItem = 1000210;
    static constexpr int32_t kResetItem = 1000212;
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kActive = 1;
    static constexpr int32_t kUnusable = 2;
    static constexpr int32_t kPlaces = 7;
    static constexpr int32_t kNameLength = 20;

    /// A place panel or a countdown: the preset number or the equipment record id, and its panel.
    using PanelPair = std::pair<int32_t, engine::Widget*>;

    static PreSetEditLayer* create() { return createScreen<PreSetEditLayer>(); }
    ~PreSetEditLayer() override;

    bool init();
    void refreshView();
    void refreshView2();
    void updatePerSecond(float dt);
    bool onClick(engine::Touch* touch) override;
    void onCompleteEdit(const std::string& name);
    /// The rename's wait: its busy mark ends on the preset notifications, an error or its time-out by itself.
    void onChangeHeadlineSuccess();
    void showTipWindow(const std::string& titleKey, const std::string& textKey);
    void hideTipWindow();
    void onTipWindowClicked(engine::Touch* touch);
    void recycleWidgets();

    static int32_t getEquipmentCount(int32_t place);
    static PreSetData::EquipmentInfo getEquipmentInfo(int32_t preset, int32_t place);
    void useItemToActivePreSet(int32_t preset);
    void useItemToResetPreSet(int32_t preset, engine::Widget* button);
    void updateEquipmentSlot(engine::Widget* place, const PreSetData::EquipmentInfo& info);
    static bool isEffectOpen(int32_t type, int32_t typeCore);

    void OnPreSetEquipmentUpdated2(engine::Payload payload);
    void OnPreSetEquipmentUpdated(engine::Payload payload);
    void onBreakItemSuccess(engine::Payload payload);
    /// A reset short of loyalty: the refusal has ended the reset's busy mark already.
    void onLackAlliancePoint(engine::Payload payload);

    /// Runs `act` for one of a preset's items: through the item's buy-and-use window, then at once while the player
    /// holds one, else after the purchase confirmation at its price. Nothing without the item's configuration.
    static void useItemFor(int32_t itemId, std::function<void()> act);
    /// A tap on a slot that the player does not hold: the buy window of the slot's item when it is bought; otherwise
    /// `research` is given the step that opens the research of the slot, and runs it as the screen wants.
    static void openLockedSlot(const std::function<void(std::function<void()>)>& research);

    /// The cards of the presets held, filled again in place by a refresh; none while one of them waits for an answer.
    std::vector<engine::Widget*> refilledRows() override;
    /// Fills the card with the preset of the card at `record`; the places and countdowns that taps and the clock
    /// reach are then those of the cards as they show.
    void fillRow(engine::Widget* row, int32_t record) override;
    engine::Widget* newRow() override;

    const std::vector<engine::Widget*>& getPresetCards() const { return presetCards; }
    const std::vector<engine::Widget*>& getLockedCards() const { return lockedCards; }
    const std::vector<PanelPair>& getPlacePanels() const { return placePanels; }
    const std::vector<PanelPair>& getCoreCountdowns() const { return coreCountdowns; }
    const std::vector<PanelPair>& getFormulaCountdowns() const { return formulaCountdowns; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getTipWindow() const { return tipWindow; }
    HeadLineTextInputWidget* getNameEditor() const { return nameEditor; }

private:
    void initScrollView();
    void fillPresetCard(engine::Widget* card, const PreSetData& preset, int32_t slot, bool appendPlaces);
    void fillLockedCard(engine::Widget* card);
    void fillPlace(engine::Widget* place, const PreSetData& preset, int32_t status);
    /// `resize`, keeping the top of what the view shows.
    void resizeKeepingTop();
    /// Writes the countdowns of one list; gives false for a pair that is done.
    void tickCountdowns(std::vector<PanelPair>& countdowns);
    engine::Widget* findCard(const std::vector<engine::Widget*>& cards, int32_t slot) const;
    bool isVivuz() const;

    engine::Widget* header = nullptr;
    std::vector<engine::Widget*> presetCards;
    std::vector<engine::Widget*> lockedCards;
    std::vector<PanelPair> placePanels;
    std::vector<PanelPair> coreCountdowns;
    std::vector<PanelPair> formulaCountdowns;
    HeadLineTextInputWidget* nameEditor = nullptr;
    int32_t editingPreset = 0;
    int32_t openedPlace = 0;
    int32_t openedPreset = 0;
    engine::Widget* tipWindow = nullptr;
    /// The stacking cursor: where the next card's top goes.
    float cursor = 0;
};
