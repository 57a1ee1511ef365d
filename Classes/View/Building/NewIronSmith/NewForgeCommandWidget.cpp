/*
 * Runs the forge's command panel and the overlay that lists the effects of one quality.
 * updateCommand() picks materials for the recipe and fills the slots; the chances and prices are
 * then computed from those slots, so they are refreshed after every change to them.
 * updateForgingCommand() switches the panel to the progress of a running job, which update() keeps
 * current until the dialog for the forged piece opens. Taps pass through onClick(), where the mode
 * decides which buttons respond, and actions leave through the owner's callbacks. The start time
 * of a job identifies it, so that its effect and dialog are not repeated.
 */
#include "Classes/View/Building/NewIronSmith/NewForgeCommandWidget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kCommandLayout[] = "new/forge_new_08_1";
constexpr char kEffectLayout[] = "new/forge_new_27_1";
constexpr char kEffectRowLayout[] = "new/forge_new_28_1";
constexpr char kForgeParticles[] = "ui/new/forge_a1.plist";
constexpr char kIconParticles[] = "ui/new/forge_a2.plist";
constexpr int32_t kEffectWidgetZOrder = 500;
// Length of one fade, in or out, so a full blink takes 1.4 seconds.
constexpr float kForgeCommandBlinkSeconds = 0.7F;
/// The forging display refreshes on every tenth frame.
constexpr uint64_t kForgingRefreshFrames = 10;
constexpr float kForgeParticlesX = 320;
constexpr float kForgeParticlesY = 10;

using Color = EquipmentConfig::EquipmentColor;

/// A child's name from a pattern and its number: "Button_n%d" with 1 is "Button_n1".
std::string numbered(const char* pattern, int32_t number) {
    // snprintf cuts a name that would not fit in 48 bytes instead of writing past the end.
    char name[48];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

/// The panels of the four slots, "Panel_eq2" to "Panel_eq5".
std::string slotPanelName(size_t index) { return "Panel_eq" + std::to_string(index + 2); }

}  // namespace

// The effects of a quality

bool ForgeEffectWidget::init() {
    loadLayout(this, kEffectLayout);
    if (!ui_) return false;
    ui_->setEnabled(true);
    ui_->setTouchEnabled(true);
    if (auto* view = child<engine::ScrollView>("ScrollView_1")) {
        view->setInertiaScrollEnabled(true);
        view->setBounceEnabled(true);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setClippingEnabled(true);
        scrollView = view;
    }
    setAnchorPoint({0, 0});
    setContentSize(ui_->getContentSize());
    return true;
}

// The rows go back before the base class handles the exit, while the list still points to them.
void ForgeEffectWidget::onExit() {
    recycleEffectItems();
    UIWidget::onExit();
}

void ForgeEffectWidget::recycleEffectItems() {
    // Taken by reference, because recycleWidget() is given the address of the list's own pointer.
    for (engine::Widget*& row : effectItems) recycleWidget(&row);
    effectItems.clear();
}

bool ForgeEffectWidget::isCloseClicked(engine::Touch* touch) const { return clicked("Button_close", touch); }

// Rebuilds the rows from nothing for each equipment and quality. An unknown equipment returns
// before the recycling, so the previous contents stay.
void ForgeEffectWidget::updateEffects(int32_t equipmentId, Color quality, const std::string& rate) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return;
    recycleEffectItems();
    const std::string qualityName = HeroController::getInstance()->getEquipmentQualityName(quality);
    fill({Fill::key("Label_1", "142201"), Fill::key("Label_2", equipment->getName()), Fill::shown("Label_3")});
    // The rate comes as bare number text, so "35" is shown as "35%".
    const std::string chance = rate + "%";
    game::ui::setText(ui_, "Label_3", "142202", "%s|%s|%s", tr(qualityName).c_str(), chance.c_str(),
                      toThousandSeparatorString(equipment->getLevel()).c_str());
    if (!scrollView) return;
    // The first row sits one step below the top: in a view 320 high the rows are at 288, 256, 224
    // and so on.
    float y = scrollView->getContentSize().height - kRowStep;
    for (const EquipmentEffectDesc& effect : getEquipmentEffectDescs(equipmentId, quality)) {
        engine::Widget* row = nullptr;
        addCacheWidget(scrollView, row, kEffectRowLayout, {0, y});
        // A row that could not be made is skipped without moving y, so it leaves no gap.
        if (!row) continue;
        game::ui::fill(row, {Fill::key("Label_left", effect.name), Fill::key("Label_right", effect.valueText)});
        effectItems.push_back(row);
        y -= kRowStep;
    }
}

// The command panel

bool NewForgeCommandWidget::init() {
    loadLayout(this, kCommandLayout);
    if (!ui_) return false;
    fill({Fill::image("Image_bg", "crafting_table_bg")});
    setAnchorPoint({0, 0});
    equipmentPanel = child("Panel_eq1");
    instantForgeButton = child("Button_left2");
    forgeButton = child("Button_right2");
    helpButton = child("Button_ask");
    cancelButton = child("Button_left1");
    speedUpButton = child("Button_right1");
    // Button numbers run one above the quality values. Only buttons that exist enter the map,
    // which lets the loops over qualityButtons use them without a null check.
    for (int32_t quality = EquipmentConfig::kWhite; quality <= EquipmentConfig::kGolden; ++quality) {
        engine::Widget* button = child(numbered("Button_n%d", quality + 1));
        if (VERIFY(button)) qualityButtons[quality] = button;
    }
    setContentSize(ui_->getContentSize());
    effectJobStart = -1;
    // Starts the per-frame update() calls on which the progress display and the finished-forge
    // dialog depend.
    scheduleUpdate();
    return true;
}

engine::Widget* NewForgeCommandWidget::getQualityButton(int32_t quality) const {
    const auto found = qualityButtons.find(quality);
    return found == qualityButtons.end() ? nullptr : found->second;
}

// Always returns to Command mode, even if this equipment is being forged, so
// updateForgingCommand() has to come afterwards to show the job. An unknown id changes nothing.
void NewForgeCommandWidget::updateCommand(int32_t id) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment) return;
    equipmentId = id;
    mode = Mode::Command;
    const auto village = GameUser::getInstance()->getVillage();
    // A piece's name may come with the downloadable texts only.
    LanguageDownloaderNode::setText(ui_, "Label_leftname", equipment->getName());
    fill(
        {Fill::key("Label_rightname", "142210"),
         Fill::text("Label_nmber", num_to_english_brief_text(static_cast<int64_t>(village ? village->getGold() : 0)))});
    // The job's progress gives way to the forge's prices again.
    fill({Fill::shown("Panel_button"), Fill::hidden("Panel_jindu")});
    fill(equipmentPanel,
         {Fill::hidden("Image_lv1"), Fill::hidden("Image_select"), Fill::image("Image_icon", equipment->getIcon())});
    // The order matters: the materials are chosen by the equipmentId set above, and the chances
    // and prices are read from the slots filled here.
    updateMaterialSlots(getRequiredBestMaterials());
    updateQualityButtons();
    updatePrices();
}

// The gem price covers both the gold and the forging time. That time depends on the materials in
// the slots, so exchanging one can change the price.
void NewForgeCommandWidget::updatePrices() {
    const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return;
    const double gold = equipment->getActualGold();
    const double gems = ItemConfig::diamondsForGoldAndTime(gold, equipment->getActualTime(getMaterialIds()));
    fill(child("Panel_button"),
         {Fill::key("Label_left4", "B100102"), Fill::text("Label_left5", num_to_english_text(gems)),
          Fill::key("Label_right4", "B100025"), Fill::text("Label_right5", num_to_english_text(gold))});
}

// Returns one id per unit needed, in recipe order, or an empty list if the recipe is malformed or
// a single unit is missing. Each unit takes the first entry of its type that still has stock, so
// the order of the sorted list decides which is preferred. If a recipe needs two of a type and the
// list has material 13 once, then 12 three times, the result is 13, 12.
std::vector<int32_t> NewForgeCommandWidget::getRequiredBestMaterials() const {
    const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return {};
    const auto& types = equipment->getMaterial();
    const auto& counts = equipment->getNum();
    if (types.size() != counts.size()) return {};
    // A local copy, so counting units down below does not touch the player's stock.
    auto available = EquipmentDataManager::getInstance()->getSortedAvailableMaterials();
    std::vector<int32_t> ids;
    for (size_t index = 0; index < types.size(); ++index) {
        for (int32_t unit = 0; unit < counts[index]; ++unit) {
            const auto found = std::ranges::find_if(available, [type = types[index]](const auto& material) {
                const auto desc = MaterialDesc::getMaterialDesc(material.materialId);
                return material.count > 0 && desc && desc->getType() == type;
            });
            // One unit short makes the whole recipe impossible, so the ids gathered so far are
            // dropped.
            if (found == available.end()) return {};
            ids.push_back(found->materialId);
            // Reserves the unit; otherwise a single piece could fill several slots.
            --found->count;
        }
    }
    return ids;
}

void NewForgeCommandWidget::setForgeButtonsBright(bool bright) {
    for (engine::Widget* button : {instantForgeButton, forgeButton}) {
        if (button) button->setBright(bright);
    }
}

// Rebuilds the slots and their panels from the ids, one per slot. The ids must not refer into
// slots, which is cleared before they are read; getMaterialIds() returns a separate list for this
// reason.
void NewForgeCommandWidget::updateMaterialSlots(const std::vector<int32_t>& ids) {
    std::vector<engine::Widget*> panels;
    for (size_t index = 0; index < kSlotCount; ++index) {
        engine::Widget* panel = child(slotPanelName(index));
        if (panel) panel->setVisible(false);
        panels.push_back(panel);
    }
    slots.clear();
    // A recipe that the slots cannot hold, or whose materials the player lacks, leaves them empty and offers no forge,
    // rather than the materials of the equipment shown before.
    const bool fits = !ids.empty() && ids.size() <= kSlotCount;
    setForgeButtonsBright(fits);
    if (!fits) return;
    const bool circles = GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vez";
    for (size_t index = 0; index < ids.size(); ++index) {
        engine::Widget* panel = panels[index];
        if (!panel) continue;
        panel->setVisible(true);
        const auto desc = MaterialDesc::getMaterialDesc(ids[index]);
        // A material without a description gets no entry in slots. Positions in slots can
        // therefore differ from panel numbers, which is why each entry carries its own panel.
        if (!desc) continue;
        slots.push_back({panel, ids[index]});
        const std::string frame = circles ? ResourceController::getQualityBackgroundCircle(desc->getColor())
                                          : ResourceController::getQualityBackground(desc->getColor());
        game::ui::fill(panel, {Fill::image("Image_icon", desc->getIcon()), Fill::image("Image_lv1", frame),
                               Fill::hidden("Image_select")});
    }
    // The fill above hid every mark, so the selected slot is marked again. kNoSlot and an index
    // beyond the current slots are both left out.
    if (selectedSlotIndex != kNoSlot && selectedSlotIndex >= 0 && static_cast<size_t>(selectedSlotIndex) < slots.size())
        highlightSlot(slots[static_cast<size_t>(selectedSlotIndex)]);
}

// Keeps slot order and repeats, unlike getSelectedMaterials().
std::vector<int32_t> NewForgeCommandWidget::getMaterialIds() const {
    std::vector<int32_t> ids;
    for (const MaterialSlot& slot : slots) ids.push_back(slot.materialId);
    return ids;
}

// Slots holding 12, 12 and 13 give 12 twice and 13 once; operator[] starts each new id at zero.
NewForgeCommandWidget::Materials NewForgeCommandWidget::getSelectedMaterials() const {
    Materials materials;
    for (const MaterialSlot& slot : slots) ++materials[slot.materialId];
    return materials;
}

EquipmentConfig::Rates NewForgeCommandWidget::getEquipmentRates() const {
    std::map<int32_t, int32_t> counts;
    // Qualities without any material are passed on as an explicit zero rather than being absent.
    for (int32_t quality = EquipmentConfig::kWhite; quality <= EquipmentConfig::kGolden; ++quality) counts[quality] = 0;
    for (const MaterialSlot& slot : slots) {
        if (const auto desc = MaterialDesc::getMaterialDesc(slot.materialId)) ++counts[desc->getColor()];
    }
    return EquipmentConfig::getEquipmentRates(counts);
}

// Titles change only when there are as many rates as buttons; otherwise all keep their old text.
void NewForgeCommandWidget::updateQualityButtons() {
    const auto rates = getEquipmentRates();
    if (rates.size() != qualityButtons.size()) return;
    for (const auto& [quality, button] : qualityButtons) {
        const auto rate = rates.find(static_cast<Color>(quality));
        if (rate == rates.end()) continue;
        button->setVisible(true);
        if (auto* titled = dynamic_cast<engine::Button*>(button)) titled->setTitleText(rate->second + "%");
    }
}

// Searches the rates from the back and returns the first one above zero. The rates are text, so
// atof() turns them into numbers: "0" is passed over and "12.5" is accepted. If none is above
// zero, the answer is white.
EquipmentConfig::EquipmentColor NewForgeCommandWidget::getBestQuality() const {
    const auto rates = getEquipmentRates();
    for (auto rate = rates.rbegin(); rate != rates.rend(); ++rate) {
        if (std::atof(rate->second.c_str()) > 0) return rate->first;
    }
    return EquipmentConfig::kWhite;
}

// A material without a description matches nothing, not even itself.
bool NewForgeCommandWidget::isSameType(int32_t first, int32_t second) {
    const auto one = MaterialDesc::getMaterialDesc(first);
    const auto other = MaterialDesc::getMaterialDesc(second);
    return one && other && one->getType() == other->getType();
}

void NewForgeCommandWidget::stopHighlight() {
    for (const MaterialSlot& slot : slots) {
        engine::Widget* mark = ui_get_child_widget(slot.panel, "Image_select");
        if (!mark) continue;
        mark->setVisible(false);
        // A blink can be interrupted at any opacity. Without this reset, a mark shown later by
        // highlightSlot() could stay faint or invisible.
        mark->setOpacity(255);
        mark->stopAllActions();
    }
}

void NewForgeCommandWidget::highlightSlot(const MaterialSlot& slot) {
    stopHighlight();
    game::ui::fill(slot.panel, {Fill::shown("Image_select")});
}

// Blinks every slot holding this type, in place of any steady mark. selectedSlotIndex is left as
// it is, so the selection itself survives.
void NewForgeCommandWidget::highlightSelectedMaterials(int32_t materialType) {
    if (mode != Mode::Command) return;
    stopHighlight();
    for (const MaterialSlot& slot : slots) {
        const auto desc = MaterialDesc::getMaterialDesc(slot.materialId);
        engine::Widget* mark = ui_get_child_widget(slot.panel, "Image_select");
        if (!desc || desc->getType() != materialType || !mark) continue;
        mark->setVisible(true);
        // The cycle begins with a fade-in, so the mark has to start out transparent.
        mark->setOpacity(0);
        mark->runAction(engine::repeatForever(
            engine::sequence(engine::fadeIn(kForgeCommandBlinkSeconds), engine::fadeOut(kForgeCommandBlinkSeconds))));
    }
}

// Exchanges the material of the selected slot only, and only for one of the same type, so the
// recipe stays satisfied. With nothing selected, kNoSlot exceeds any slot count and the call does
// nothing.
void NewForgeCommandWidget::changeMaterial(int32_t materialId) {
    if (mode != Mode::Command || selectedSlotIndex < 0 || static_cast<size_t>(selectedSlotIndex) >= slots.size())
        return;
    MaterialSlot& slot = slots[static_cast<size_t>(selectedSlotIndex)];
    if (!isSameType(slot.materialId, materialId)) return;
    slot.materialId = materialId;
    // This rebuilds slots, so the reference taken above must not be used after it.
    updateMaterialSlots(getMaterialIds());
    updateQualityButtons();
    updatePrices();
}

// The overlay is created at the first request and then reused, hidden in between. The highlight
// moves to the button of the requested quality, including when the request came from a tap on the
// equipment.
void NewForgeCommandWidget::showEffectWidget(Color quality) {
    for (const auto& [each, button] : qualityButtons) button->setHighlighted(false);
    if (engine::Widget* button = getQualityButton(quality)) button->setHighlighted(true);
    if (!effectWidget) {
        effectWidget = ForgeEffectWidget::create();
        if (!effectWidget) return;
        // Aligns the overlay with the panel's top edge: a panel 600 high and an overlay 400 high
        // give y = 200.
        effectWidget->setPosition({0, getContentSize().height - effectWidget->getContentSize().height});
        addChild(effectWidget, kEffectWidgetZOrder);
    }
    const auto rates = getEquipmentRates();
    const auto rate = rates.find(quality);
    // A quality missing from the rates is shown with a chance of 0%.
    effectWidget->updateEffects(equipmentId, quality, rate == rates.end() ? "0" : rate->second);
    effectWidget->setVisible(true);
}

void NewForgeCommandWidget::hideEffectWidget() {
    for (const auto& [each, button] : qualityButtons) button->setHighlighted(false);
    if (effectWidget) effectWidget->setVisible(false);
}

// Tapping the selected slot again unselects it, while tapping another moves the selection. The
// index and the mark are updated before the callback runs, so an owner that calls changeMaterial()
// from it reaches the right slot.
bool NewForgeCommandWidget::onSlotClick(engine::Touch* touch) {
    for (size_t index = 0; index < slots.size(); ++index) {
        if (!ui_is_clicked(slots[index].panel, touch)) continue;
        if (static_cast<int32_t>(index) == selectedSlotIndex) {
            selectedSlotIndex = kNoSlot;
            stopHighlight();
            onMaterialUnselected();
        } else {
            selectedSlotIndex = static_cast<int32_t>(index);
            highlightSlot(slots[index]);
            onMaterialClicked(slots[index].materialId);
        }
        return true;
    }
    return false;
}

void NewForgeCommandWidget::forgeNormally() {
    // While another job runs the controller offers its speed-up instead, and nothing is forged.
    if (!BuildingController::getInstance()->checkIfCanUseForgeQueue()) return;
    onForgeClicked(equipmentId, getSelectedMaterials());
}

// Returns whether the tap was used. The checks run from the overlay down to the background, and
// the first match ends the search.
bool NewForgeCommandWidget::onClick(engine::Touch* touch) {
    if (effectWidget && effectWidget->isVisible()) {
        if (effectWidget->isCloseClicked(touch)) {
            hideEffectWidget();
            return true;
        }
        // Taps elsewhere on the open overlay stop here, so they do not reach the buttons beneath
        // it.
        if (ui_is_clicked(effectWidget, touch)) return true;
    }
    for (const auto& [quality, button] : qualityButtons) {
        if (!ui_is_clicked(button, touch)) continue;
        showEffectWidget(static_cast<Color>(quality));
        return true;
    }
    if (equipmentPanel && ui_is_clicked(equipmentPanel, touch)) {
        showEffectWidget(getBestQuality());
        return true;
    }
    // The two modes have separate buttons; slots cannot be selected while the job is shown.
    if (mode == Mode::Forging) {
        if (cancelButton && ui_button_is_clicked(cancelButton, touch)) {
            onCancelForgeClicked(equipmentId);
            return true;
        }
        if (speedUpButton && ui_button_is_clicked(speedUpButton, touch)) {
            onBoostForgeClicked(equipmentId);
            return true;
        }
    }
    if (mode == Mode::Command) {
        if (onSlotClick(touch)) return true;
        if (instantForgeButton && ui_button_is_clicked(instantForgeButton, touch)) {
            onInstantForgeClicked(equipmentId, getSelectedMaterials());
            return true;
        }
        if (forgeButton && ui_button_is_clicked(forgeButton, touch)) {
            forgeNormally();
            return true;
        }
    }
    if (helpButton && ui_button_is_clicked(helpButton, touch)) {
        onHelpClicked(mode);
        return true;
    }
    // A tap on the panel that hit no control still counts as used.
    return ui_ && ui_is_clicked(ui_, touch);
}

// Does nothing unless the running job is for the equipment on display, so a job for another piece
// leaves the prices visible.
void NewForgeCommandWidget::updateForgingCommand() {
    const auto job = forge::runningJob();
    if (equipmentId == 0 || !job || job->getEquipmentId() != equipmentId) return;
    mode = Mode::Forging;
    // Set before the two calls below, which compare it with the jobs already handled.
    shownJobStart = job->getStartTime();
    engine::Widget* progress = child("Panel_jindu");
    if (VERIFY(progress)) progress->setVisible(true);
    fill({Fill::hidden("Panel_button")});
    // Fills the time and bar at once instead of waiting for the next tenth frame.
    updateQueueProgress();
    playCraftingEffect();
}

void NewForgeCommandWidget::update(float /*seconds*/) {
    // The counter is tested before it grows, so the refreshes fall on frames 0, 10, 20 and so on.
    if (frameCounter++ % kForgingRefreshFrames == 0) updateQueueProgress();
}

// Before the job's end time it updates the remaining time and the bar; from then on it tries to
// open the dialog.
void NewForgeCommandWidget::updateQueueProgress() {
    if (mode != Mode::Forging) return;
    const auto job = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
    if (!job) return;
    if (server_timestamp() < job->getEndTime()) {
        fill(child("Panel_jindu"), {Fill::text("Label_time1", getTimestampDeviationString(job->getEndTime(), true)),
                                    Fill::percent("ProgressBar_1", job->getCompletePercent())});
        return;
    }
    // Once for each job, as soon as the forged piece is at hand.
    const int32_t forged = EquipmentDataManager::getInstance()->equipmentKey;
    // If the forged piece has no key or no data yet, dialogJobStart stays unchanged and a later
    // refresh tries again.
    if (dialogJobStart == shownJobStart || forged < 1 || !EquipmentDataManager::getInstance()->getEquipmentData(forged))
        return;
    // Marked before the dialog opens, since the mode remains Forging and further refreshes follow.
    dialogJobStart = shownJobStart;
    ForgeOKDialog::showWindow(forged);
}

// Plays once per job, however often updateForgingCommand() runs for it. The mode must already be
// Forging, because the job is marked as played before the mode is checked.
void NewForgeCommandWidget::playCraftingEffect() {
    if (effectJobStart == shownJobStart) return;
    effectJobStart = shownJobStart;
    if (mode != Mode::Forging) return;
    if (engine::ParticleSystem* fire = game::ui::restartParticles(ui_, kForgeParticlesTag, kForgeParticles)) {
        fire->setAnchorPoint({0.5F, 0});
        fire->setPosition({kForgeParticlesX, kForgeParticlesY});
    }
    engine::Widget* icon = ui_get_child_widget(equipmentPanel, "Image_icon");
    if (engine::ParticleSystem* sparks = game::ui::restartParticles(equipmentPanel, kIconParticlesTag, kIconParticles);
        sparks && icon) {
        // The sparks and the icon both belong to the equipment panel, so copying the icon's anchor
        // and position places them over it.
        sparks->setAnchorPoint(icon->getAnchorPoint());
        sparks->setPosition(icon->getPosition());
    }
}
