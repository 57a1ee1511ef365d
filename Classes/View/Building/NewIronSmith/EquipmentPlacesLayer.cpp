/*
 * Runs the grid of owned equipment for one place, of the hero or of a preset, with the detail
 * panel below it. showPlace stores the preset, builds the ordered records with getInfos, and fills
 * the list and the panel, which are made on the first call and reused later. Clicks in the grid
 * change the selected record and the panel; the panel's buttons come back through callbacks set in
 * showPlace. Hero changes are sent and the screen closes at once, while preset changes go through
 * sendPresetChange and close it only when the answer is relayed. isPresetForm, read from presetId,
 * decides between the two throughout.
 */
#include "Classes/View/Building/NewIronSmith/EquipmentPlacesLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/PresetNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/EquipmentLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kPlacesBackground[] = "new/general_4_1";
constexpr int32_t kPlacesListOrder = 400;
constexpr int32_t kPlacesPanelOrder = 500;
constexpr int32_t kPlaceCount = 7;
/// The title and the put-on sound of each place, 1 to 7.
constexpr std::array<const char*, kPlaceCount> kPlaceTitles{"900201", "900204", "900202", "900204",
                                                            "900200", "900203", "900204"};
constexpr std::array<int32_t, kPlaceCount> kPutOnSounds{35080, 35081, 35032, 35081, 35082, 35032, 35081};
constexpr int32_t kPutOnSoundElsewhere = 35032;
/// A preset's change has been answered, also after its wait: the screen closes.
constexpr char kPresetChangeAnswered[] = "preset_place_change_answered";
/// The tutorial's name for the put-on button of the hero's places.
constexpr char kTutorialEquipAnchor[] = "change_hero_equ";

// The tables above are read at place - 1, so this check has to come before each lookup.
bool validPlace(EquipmentPos place) { return place >= kEquipmentPos1 && place <= kEquipmentPos7; }

/// The index, from 1, of the last entry of the list that holds the equipment; 0 for none.
int32_t lastIndexOf(const std::vector<EquipmentInfo>& entries, int32_t equipmentId) {
    // A later match overwrites an earlier one: for ids 5, 7, 7 and equipment 7 the result is 3.
    // Counting from 1 leaves 0 free to mean that nothing was found.
    int32_t index = 0;
    for (size_t at = 0; at < entries.size(); ++at) {
        if (entries[at].id == equipmentId) index = static_cast<int32_t>(at) + 1;
    }
    return index;
}

MainScene* placesScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

EquipmentPlacesLayer::~EquipmentPlacesLayer() = default;

bool EquipmentPlacesLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiEquipmentInlayGemOk, &EquipmentPlacesLayer::onInlayGemSuccess);
    // sendPresetChange names this notification as the relay of a successful answer, so the screen
    // closes here and not where the request is sent.
    observe(this, kPresetChangeAnswered, [this](engine::Payload) { closeSelf(); });
    observe(this, note::kUiEquipmentRemoveGemOk, &EquipmentPlacesLayer::onRemoveGemSuccess);
    addUIMenu("");
    addWidget(this, background, kPlacesBackground);
    if (background) {
        background->setContentSize(visibleSize_);
        background->setLocalZOrder(1);
        // The background is only a picture, so it is kept from taking touches.
        background->setEnabled(false);
        background->setTouchEnabled(false);
    }
    // Starts the regular calls of update, which keep the selection marks and countdowns current.
    scheduleUpdate();
    return true;
}

// Takes the id of an owned equipment, not of its config row, and reaches the row through the owned
// data. A missing hero, equipment or row gives false. A row of level 20 suits a hero of level 20
// but not one of level 19.
bool EquipmentPlacesLayer::canEquip(int32_t id) const {
    const auto hero = GameUser::getInstance()->getGeneral();
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    return hero && row && hero->getLevel() >= row->getLevel();
}

void EquipmentPlacesLayer::sortEquipments(Records::iterator first, Records::iterator last) const {
    // The defaulted comparison goes through the fields in their order, so quality must stay before
    // level. Quality 5 at level 10 ranks above quality 4 at level 40. An equipment without data
    // keeps -1 in both fields and sorts last.
    struct Key {
        int32_t quality = -1;
        int32_t level = -1;
        auto operator<=>(const Key&) const = default;
    };
    const auto keyOf = [](const EquipmentItemWidget::Info& info) {
        const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(info.id);
        const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
        return equipment ? Key{equipment->getEquipmentQuality(), row ? row->getLevel() : -1} : Key{};
    };
    // Equal keys keep the order they came in, so the grid does not shuffle between two openings.
    // The comparison must stay strict, as the sort requires.
    std::stable_sort(first, last, [&](const auto& a, const auto& b) { return keyOf(a) > keyOf(b); });
}

// Builds the records in three groups, each sorted by sortEquipments, then moves the equipment of
// this very place to the front. Callers rely on the front record being the one to show in the
// panel.
EquipmentPlacesLayer::Records EquipmentPlacesLayer::getInfos(EquipmentPos place) const {
    Records records = EquipmentItemWidget::getInfos({place});
    std::vector<EquipmentInfo> held;
    if (isPresetForm()) {
        if (const auto preset = LordDataManager::getInstance()->getPreSetData(presetId)) {
            held = preset->getEquipmentInfos();
            const EquipmentInfo atPlace = preset->getEquipmentInfo(place);
            for (auto& record : records) {
                // The preset decides the selection, so the mark a record arrives with is dropped.
                // Anything the preset holds in any place counts as equipped, but only the
                // equipment of this place becomes selected.
                record.selected = false;
                for (const EquipmentInfo& entry : held) {
                    if (entry.id != record.id) continue;
                    record.equipped = true;
                    if (atPlace.id == record.id) record.selected = true;
                }
            }
        }
    }
    // What the place holds (or, for the hero, what he wears anywhere), then what he can wear, each best first.
    const auto front = [&](const EquipmentItemWidget::Info& info) {
        return isPresetForm() ? info.selected : info.equipped;
    };
    // The partitions are stable and work on ever smaller ranges, so the groups never mix. For a
    // hero of level 20, an unworn level 30 piece of quality 5 comes after an unworn level 10 piece
    // of quality 3, because he cannot wear the first yet.
    const auto held_end = std::stable_partition(records.begin(), records.end(), front);
    sortEquipments(records.begin(), held_end);
    const auto wearable_end =
        std::stable_partition(held_end, records.end(), [&](const auto& info) { return canEquip(info.id); });
    sortEquipments(held_end, wearable_end);
    sortEquipments(wearable_end, records.end());

    if (isPresetForm()) {
        const auto selected = std::ranges::find_if(records, &EquipmentItemWidget::Info::selected);
        // Rotating up to one past the found record moves only that record: a, b, c, d with c found
        // becomes c, a, b, d.
        if (selected != records.end()) std::rotate(records.begin(), selected, selected + 1);
        // When the preset's place is empty, this selects the best equipment that the hero can
        // wear, or the best of the rest if he can wear none.
        if (!records.empty()) records.front().selected = true;
        return records;
    }
    int32_t wornId = 0;
    if (const auto hero = GameUser::getInstance()->getGeneral()) wornId = hero->getEquipmentInfo(place).id;
    // The place is empty, so the first record in the sorted order is offered as the selection.
    if (wornId == 0) {
        if (!records.empty()) records.front().selected = true;
        return records;
    }
    // The front group may also hold equipment worn in other places that share this kind, so the
    // one worn here has to be looked up by id and moved ahead of them.
    const auto worn = std::ranges::find(records, wornId, &EquipmentItemWidget::Info::id);
    if (worn != records.end()) {
        worn->selected = true;
        std::rotate(records.begin(), worn, worn + 1);
    }
    return records;
}

void EquipmentPlacesLayer::showPlace(EquipmentPos place, int32_t preset, int32_t heldConfigId) {
    // Both fields are set before anything else because getInfos and isPresetForm read presetId.
    presetId = preset;
    heldEquipmentConfigId = heldConfigId;
    if (!validPlace(place)) return;
    const Records records = getInfos(place);
    if (records.empty()) return;
    setUIMenu(kPlaceTitles[static_cast<size_t>(place - 1)]);
    position = place;
    // The list and the panel are created once; a later call only gives them new content.
    if (!equipmentList) {
        equipmentList = EquipmentList::create();
        if (!equipmentList) return;
        equipmentList->setAnchorPoint(engine::anchors::kBottomLeft);
        equipmentList->setPosition({0, 0});
        // The list gets what the resource menu and the panel leave. On a screen 1136 high with a
        // menu of 100, that is 1136 - 100 - 320 = 716.
        equipmentList->setContentSize(
            {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kPanelHeight});
        game::ui::hangInChain(this, equipmentList, kPlacesListOrder);
        equipmentList->clickCallback = [this](EquipmentItemWidget* cell) { onEquipmentItemClicked(cell); };
    }
    equipmentList->setCellHeight(kListRowHeight);
    // The border of 470 equals the panel's y of 150 plus its height of 320.
    equipmentList->setBottomBorder(kListBottomBorder);
    equipmentList->updateItems(records, false);
    if (!panel) {
        panel = PlaceInfoBottomWidget::create();
        if (!panel) return;
        panel->setLocalZOrder(kPlacesPanelOrder);
        panel->setPosition({0, kPanelY});
        panel->onEquip = [this](int32_t id) { onEquipButtonClicked(id); };
        panel->onUnequip = [this](int32_t id) { onUnequipButtonClicked(id); };
        panel->onInstall = [this](int32_t id) { onInstallButtonClicked(id); };
        panel->onViewGems = [this](int32_t id) { onViewGemsButtonClicked(id); };
        addChild(panel);
    }
    // A place that opens is compared with what it holds, never with what an earlier place held.
    panel->forgetWornEquipment();
    // The hero's form passes the place counted from 0, so place 1 becomes 0; a preset passes -1.
    panel->updateEquipment(records.front().id, presetId, isPresetForm() ? -1 : place - 1);
    if (!isPresetForm()) tutorialAnchors_[kTutorialEquipAnchor] = panel->tutorialEquipButton;
}

// Clears the mark on all records of the list, not just the visible cells, so that one stays
// selected at a time. The next update redraws the marks of the shown cells from these records.
void EquipmentPlacesLayer::onEquipmentItemClicked(EquipmentItemWidget* cell) {
    if (!cell || !cell->getInfo() || !equipmentList) return;
    for (EquipmentItemWidget::Info* record : equipmentList->getInfos()) record->selected = false;
    if (isPresetForm()) equipmentList->reloadAfterClick = true;
    cell->setSelected(true);
    chooseEquipment(cell->getInfo()->id);
}

// Shows another equipment in the same open place, so unlike showPlace it does not make the panel
// forget the worn one.
void EquipmentPlacesLayer::chooseEquipment(int32_t id) {
    if (!panel) return;
    panel->updateEquipment(id, presetId, -1);
    if (!isPresetForm()) logClick("equipment_choose");
}

void EquipmentPlacesLayer::update(float) {
    if (!equipmentList) return;
    const int64_t now = server_timestamp();
    // Only rows now shown are visited, which keeps the regular work small however much equipment
    // is owned.
    for (auto* row : equipmentList->shownRows<ItemsContainerWidget<EquipmentItemWidget>>()) {
        for (EquipmentItemWidget* cell : row->items) {
            engine::Widget* layout = cell->getEquipmentLayout();
            const EquipmentItemWidget::Info* record = cell->getInfo();
            if (!cell->isVisible() || !layout || !record) continue;
            game::ui::fill(layout, {Fill::shown("Image_12", record->selected)});
            const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(record->id);
            // An expiry date of 0 or one already passed leaves the time label as it is.
            if (!equipment || now >= equipment->getExpirydate()) continue;
            const std::string left = getTimestampDeviationString(equipment->getExpirydate(), true);
            if (ui_is_visible(layout, "Image_fire")) game::ui::fill(layout, {Fill::text("Label_time", left)});
            if (equipment->getMagicFormulaId() >= 1)
                game::ui::fill(layout, {Fill::text("Label_time", left), Fill::shown("Image_time")});
        }
    }
}

void EquipmentPlacesLayer::playPutOnSound(EquipmentPos place) {
    AudioController::getInstance()->triggerClientAudioEffect(
        validPlace(place) ? kPutOnSounds[static_cast<size_t>(place - 1)] : kPutOnSoundElsewhere);
}

// Each form is closed by its own call on the scene, so presetId must still tell which form is
// open.
void EquipmentPlacesLayer::closeSelf() {
    MainScene* scene = placesScene();
    if (!scene) return;
    if (isPresetForm()) {
        scene->closePreSetPlaceInfoLayer();
    } else {
        scene->closeNewPlaceInfoLayer();
    }
}

void EquipmentPlacesLayer::onEquipButtonClicked(int32_t id) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    if (!equipment) return;
    if (!isPresetForm()) {
        // The notification carries a pointer to this local copy, so a receiver must not keep it
        // after the block ends.
        int32_t place = position;
        engine::NotificationCenter::getInstance()->post(note::kUiBeginEquipEquipment, &place);
        EquipmentManager::getInstance()->doPutOnEquipment(position, equipment->getId());
        closeSelf();
    } else if (heldEquipmentConfigId < 1) {
        const int32_t preset = presetId;
        const EquipmentPos place = position;
        sendPresetChange(
            [preset, place, id] { EquipmentManager::getInstance()->doPutOnPreSetEquipment(preset, place, id); });
    } else {
        // The place already holds something, as heldEquipmentConfigId is 1 or more, so replacing
        // it goes through the paid path.
        onItemUse(equipment->getId(), position);
    }
    playPutOnSound(position);
}

// The requests name an entry by its index from 1, not by equipment id, so the id is looked up
// first and nothing is sent if it is not held. A preset's removal is always paid.
void EquipmentPlacesLayer::onUnequipButtonClicked(int32_t id) {
    if (!isPresetForm()) {
        const auto hero = GameUser::getInstance()->getGeneral();
        const int32_t index = hero ? lastIndexOf(hero->getEquipmentInfos(), id) : 0;
        if (index == 0) return;
        int32_t entry = index;
        engine::NotificationCenter::getInstance()->post(note::kUiBeginUnequipEquipment, &entry);
        EquipmentManager::getInstance()->doUnloadEquipment(index);
        closeSelf();
        return;
    }
    const auto preset = LordDataManager::getInstance()->getPreSetData(presetId);
    const int32_t index = preset ? lastIndexOf(preset->getEquipmentInfos(), id) : 0;
    if (index != 0) useItemToUnloadEquip(index);
}

void EquipmentPlacesLayer::payForChange(std::function<void()> send) {
    // Without a config row for the item no dialog opens, and the change is not sent.
    if (!ItemConfig::getItemConfig(kPresetChangeItem)) return;
    ItemController::getInstance()->showBuyItemConfigWnd(
        kPresetChangeItem,
        [send = std::move(send)] { game::ui::useOrBuyItem(kPresetChangeItem, send, game::ui::BuyWith::GoldOnly); }, 1,
        "");
}

void EquipmentPlacesLayer::onItemUse(int32_t id, EquipmentPos place) {
    // The preset is copied at the click, so the request still names it if the screen shows another
    // preset before the payment is done.
    const int32_t preset = presetId;
    payForChange(guarded([this, preset, place, id] {
        sendPresetChange(
            [preset, place, id] { EquipmentManager::getInstance()->doPutOnPreSetEquipment(preset, place, id); });
    }));
}

void EquipmentPlacesLayer::useItemToUnloadEquip(int32_t index) {
    const int32_t preset = presetId;
    payForChange(guarded([this, preset, index] {
        sendPresetChange([preset, index] { EquipmentManager::getInstance()->doUnloadPreSetEquipment(preset, index); });
    }));
}

void EquipmentPlacesLayer::sendPresetChange(const std::function<void()>& send) {
    engine::Widget* button = panel ? panel->getEquipButton() : nullptr;
    // The button's busy mark allows one change at a time: a second one is dropped, not queued.
    // Without a panel or button nothing is sent.
    if (!button || isBusy(button)) return;
    showBusy(button, BusyNotifications{.reply = note::kUiPresetEquipmentUpdated, .okRelay = kPresetChangeAnswered});
    send();
}

void EquipmentPlacesLayer::onInstallButtonClicked(int32_t id) {
    MainScene* scene = placesScene();
    if (!scene) return;
    // The detail is filled before it is shown, so that it opens on the chosen equipment.
    if (EquipmentLayer* detail = scene->getEquipmentLayer()) detail->updateEquipment(id);
    scene->showEquipmentLayer();
}

void EquipmentPlacesLayer::onViewGemsButtonClicked(int32_t id) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    if (!equipment || !equipmentList) return;
    // The grid stays still under the gem popup until the popup's callback turns scrolling on
    // again. This comes after the early return, which would otherwise leave the grid locked.
    equipmentList->setScrollEnabled(false);
    IronSimithPopupLayer::showEquipmentGem(
        {equipment->getEquipmentId(), equipment->getEquipmentQuality(), equipment->getGem1(), equipment->getGem2(),
         equipment->getGem3(), equipment->getGem4()},
        [this] {
            if (equipmentList) equipmentList->setScrollEnabled(true);
        });
}

void EquipmentPlacesLayer::onInlayGemSuccess(engine::Payload) {
    if (equipmentList) equipmentList->updateItems();
    // The panel is filled again with the equipment it already shows, so its changed gems appear
    // and the selection stays.
    if (panel) panel->updateEquipment(panel->getSelectedId(), presetId, -1);
}

void EquipmentPlacesLayer::onRemoveGemSuccess(engine::Payload payload) { onInlayGemSuccess(payload); }

// Clicks on the grid arrive through the list's clickCallback, so only the panel is asked here.
bool EquipmentPlacesLayer::onClick(engine::Touch* touch) { return panel && panel->onClick(touch); }

// The hero's form.

NewPlaceInfoLayer::~NewPlaceInfoLayer() { EquipmentDataManager::getInstance()->expiryCountdownCells.clear(); }

engine::Widget* NewPlaceInfoLayer::getUIButton(int32_t* index) {
    const NewTutorialConfig::TutorialUIButtonInfo* info = uiLimitedGuideButton(*this, nullptr);
    if (!info || info->key != kTutorialButton) return nullptr;
    // The guide wants the button before the panel exists, so the tutorial is told to update and no
    // button is given yet.
    if (!panel || !panel->tutorialEquipButton) {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
        return nullptr;
    }
    if (index) *index = 1;
    return panel->tutorialEquipButton;
}

namespace {

void registerEquipmentPlaceScreens(ScreenRegistry& screens) {
    screens.add<NewPlaceInfoLayer>(ScreenId::NewPlaceInfoLayer);
    screens.add<PreSetPlaceInfoLayer>(ScreenId::PreSetPlaceInfoLayer);
}
// The value exists only for its initializer, which hands the function above to the registry during
// static initialization.
[[maybe_unused]] const bool kEquipmentPlaceScreensRegistered = ScreenRegistry::family(&registerEquipmentPlaceScreens);

}  // namespace
