#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/Data/Lord/HeroBuild.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Building/NewIronSmith/PlaceInfoBottomWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

/// One equipment place, of the player's hero or of one of his presets: every owned equipment that fits it in a grid,
/// what the place holds first and selected, and the selected one in the panel below. The hero's form puts on and takes
/// off at once; a preset's form fills an empty place for free, and pays an item for any other change.
class EquipmentPlacesLayer : public TouchChainMiddleLayer {
public:
    using Records = std::vector<EquipmentItemWidget::Info>;
    using EquipmentList = ItemContainerTableViewLayer<EquipmentItemWidget>;

    static constexpr float kListRowHeight = 160;
    static constexpr int32_t kListBottomBorder = 470;
    static constexpr float kPanelHeight = 320;
    static constexpr float kPanelY = 150;
    /// What a change of a preset's filled place costs.
    static constexpr int32_t kPresetChangeItem = 1000211;

    ~EquipmentPlacesLayer() override;

    bool init();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    /// The records of the place, in the order shown.
    Records getInfos(EquipmentPos place) const;
    bool canEquip(int32_t equipmentId) const;
    /// Higher quality first, then higher level.
    void sortEquipments(Records::iterator first, Records::iterator last) const;
    void chooseEquipment(int32_t equipmentId);

    void onEquipmentItemClicked(EquipmentItemWidget* cell);
    void onEquipButtonClicked(int32_t equipmentId);
    void onUnequipButtonClicked(int32_t equipmentId);
    void onInstallButtonClicked(int32_t equipmentId);
    void onViewGemsButtonClicked(int32_t equipmentId);
    /// A preset's paid replacement of the place's equipment, and its paid removal of the entry at `index` (from 1).
    void onItemUse(int32_t equipmentId, EquipmentPos place);
    void useItemToUnloadEquip(int32_t index);
    /// Sends a change of the preset's place under the busy mark of the panel's button, unless one waits there; its
    /// answer closes the screen, its refusal or 30 seconds leave it open.
    void sendPresetChange(const std::function<void()>& send);
    void onInlayGemSuccess(engine::Payload payload);
    void onRemoveGemSuccess(engine::Payload payload);

    EquipmentList* getEquipmentList() const { return equipmentList; }
    PlaceInfoBottomWidget* getPanel() const { return panel; }
    EquipmentPos getPosition() const { return position; }
    int32_t getPresetId() const { return presetId; }

protected:
    /// Fills the screen for the place; a preset of 0 is the hero's form.
    void showPlace(EquipmentPos place, int32_t preset, int32_t heldConfigId);
    bool isPresetForm() const { return presetId > 0; }
    /// The paid change of a preset's place: the purchase dialog of the item, then the request.
    void payForChange(std::function<void()> send);
    /// A put-on sound for each place.
    static void playPutOnSound(EquipmentPos place);
    void closeSelf();

    EquipmentList* equipmentList = nullptr;
    PlaceInfoBottomWidget* panel = nullptr;
    engine::Widget* background = nullptr;
    EquipmentPos position = kEquipmentPos1;
    int32_t presetId = 0;
    int32_t heldEquipmentConfigId = 0;
};

/// The places of the player's own hero, which the hero page opens.
class NewPlaceInfoLayer : public EquipmentPlacesLayer {
public:
    static constexpr char kTutorialButton[] = "button_changeequ_equ";

    static NewPlaceInfoLayer* create() { return createScreen<NewPlaceInfoLayer>(); }
    ~NewPlaceInfoLayer() override;

    void updatePlace(EquipmentPos place) { showPlace(place, 0, 0); }
    engine::Widget* getUIButton(int32_t* index) override;
};

/// A place of an equipment preset, which the preset editor opens.
class PreSetPlaceInfoLayer : public EquipmentPlacesLayer {
public:
    static PreSetPlaceInfoLayer* create() { return createScreen<PreSetPlaceInfoLayer>(); }

    void updatePlace(EquipmentPos place, int32_t preset, int32_t heldConfigId) {
        showPlace(place, preset, heldConfigId);
    }
};
