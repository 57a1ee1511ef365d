/*
 * Matches a recipe's needs against what the player holds and shows the result as one row, with the
 * chance of each quality and the effects of the chosen one. getRequirements() builds the
 * conditions of an equipment once and keeps them in shared state, so material matches stay fixed
 * until resetRequirements(), while level and gold are compared anew at each check. updateItem()
 * fills the row and sets the id and flag that the other refreshes rely on. A one-second timer then
 * follows the conditions through updateBtns(). getHeight() works out the same layout without a
 * row, so the two must change together.
 */
#include "Classes/View/Building/NewIronSmith/RecipeItemWidget.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Building/NewIronSmith/ForgeRequirementsWindow.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kRecipeRowLayout[] = "forge_new_04_1";
constexpr char kRecipeMeasureLayout[] = "new/forge_new_04_1";
constexpr char kRecipeQualityLayout[] = "forge_new_35_1";
constexpr char kRecipeEffectLayout[] = "new/forge_new_05_1";
constexpr char kRecipeCaptionLayout[] = "new/font_new_2019_550_1";
constexpr char kRecipeForgeButton[] = "Button_3_0_1";
// Counted both in the height of the row and in that of the quality panel.
constexpr float kRecipeQualityRoom = 62;
constexpr float kRecipeTallExtra = 20;
constexpr float kRecipeCaptionX = 27;
constexpr float kRecipeCaptionRise = 60;
constexpr float kRecipeEffectsBottom = 10;
constexpr int32_t kRecipeRowZOrder = 500;

/// What forging each equipment needs, by equipment id, and whether the description measured last was tall.
struct RecipeRequirementCache {
    std::unordered_map<int32_t, RecipeItemWidget::Requirements> byEquipment;
    bool tallDescription = false;
};
RecipeRequirementCache& recipeState() { return engine::processState<RecipeRequirementCache>(); }

/// Materials held, finest first, with counts that matching may use up.
std::vector<EquipmentDataManager::AvailableMaterial> freeMaterials() {
    return EquipmentDataManager::getInstance()->getSortedAvailableMaterials();
}

/// Takes the finest free material of the type: its id, or 0 when none is left.
int32_t takeMaterialOfType(std::vector<EquipmentDataManager::AvailableMaterial>& materials, int32_t type) {
    // Taking a unit lowers its count in the caller's list, so one held piece cannot serve two
    // units. With one piece of the type held, a first call returns its id and a second returns 0.
    for (auto& material : materials) {
        const auto desc = MaterialDesc::getMaterialDesc(material.materialId);
        if (material.count <= 0 || !desc || desc->getType() != type) continue;
        --material.count;
        return material.materialId;
    }
    return 0;
}

/// The chance text of a quality read as a number: "12.5" is 12.5.
double chanceOf(const EquipmentConfig::Rates& rates, int32_t quality) {
    const auto found = rates.find(static_cast<EquipmentConfig::EquipmentColor>(quality));
    // A quality that is not listed, or a text that does not begin with a number, counts as 0.
    return found == rates.end() ? 0 : std::atof(found->second.c_str());
}

/// The highest quality with a chance above 0; `fallback` when there is none.
int32_t bestQualityOf(const EquipmentConfig::Rates& rates, int32_t fallback) {
    // Searches from 5 down: with "12.5" for quality 3 and "0" for 4 and 5, the answer is 3.
    for (int32_t quality = RecipeItemWidget::kQualities - 1; quality >= 0; --quality) {
        if (chanceOf(rates, quality) > 0) return quality;
    }
    return fallback;
}

/// The count of matched units of each quality, 0 to 5.
std::map<int32_t, int32_t> matchedQualities(const RecipeItemWidget::Requirements& requirements) {
    std::map<int32_t, int32_t> counts;
    // Qualities without a match are entered as 0, so the rates are asked for with a key for each
    // of the six.
    for (int32_t quality = 0; quality < RecipeItemWidget::kQualities; ++quality) counts[quality] = 0;
    for (const auto& requirement : requirements) {
        if (requirement.type != RecipeItemWidget::Requirement::kMaterial) continue;
        if (const auto desc = MaterialDesc::getMaterialDesc(requirement.materialId)) ++counts[desc->getColor()];
    }
    return counts;
}

/// The quality that a recipe's row opens on: the best that the matched materials can give, 5 while unmet.
int32_t openingQuality(int32_t equipmentId) {
    // Must agree with getHighestQuality(), since getHeight() counts the effects of this quality
    // while updateItem() lays out those of the other.
    if (!RecipeItemWidget::meetRecipeRequirements(equipmentId)) return RecipeItemWidget::kQualities - 1;
    const auto rates =
        EquipmentConfig::getEquipmentRates(matchedQualities(RecipeItemWidget::getRequirements(equipmentId)));
    return bestQualityOf(rates, RecipeItemWidget::kQualities - 1);
}

/// Lays the description into the text at the row's width; whether it came out tall.
bool layDescription(engine::Widget* row, const std::string& key) {
    engine::Text* text = ui_get_child_text(row, "Label_01");
    if (!text) return false;
    // The height is read only after the width and the text are set. Exactly 30 is not yet tall, 31
    // is.
    text->setTextAreaSize({RecipeItemWidget::kDescriptionWidth, 0});
    game::ui::setMultiLineText(text, key);
    return text->getContentSize().height > RecipeItemWidget::kTallDescription;
}

// An empty material list does not decide it alone: equipment with a nonzero core type still counts
// as having a recipe.
bool hasNoRecipe(const EquipmentConfig& equipment) {
    return equipment.getTypeCore() == 0 && equipment.getMaterial().empty();
}

}  // namespace

// Requirements

bool RecipeItemWidget::Requirement::meetRequirement() const {
    // Level and gold are read from the player at the moment of the call, but a material relies on
    // the match stored in the list. A missing lord or village and an unknown type count as unmet.
    switch (type) {
        case kLordLevel: {
            const auto lord = GameUser::getInstance()->getGeneral();
            return lord && lord->getLevel() >= level;
        }
        case kGold: {
            const auto village = GameUser::getInstance()->getVillage();
            return village && village->getGold() >= gold;
        }
        case kMaterial: return owned >= 1;
        default: return false;
    }
}

// A missing lord or village shows as 0 held. A material entry stands for a single unit, so it
// reads "0/1" or "1/1".
std::string RecipeItemWidget::Requirement::getNumText() const {
    switch (type) {
        case kLordLevel: {
            const auto lord = GameUser::getInstance()->getGeneral();
            return std::to_string(lord ? lord->getLevel() : 0) + "/" + std::to_string(level);
        }
        case kGold: {
            const auto village = GameUser::getInstance()->getVillage();
            const auto held = static_cast<long long>(village ? village->getGold() : 0);
            return toThousandSeparatorString(held) + "/" + toThousandSeparatorString(gold);
        }
        case kMaterial: return std::to_string(owned) + "/1";
        default: return "";
    }
}

// Searches by material type and not by the matched id, so a unit without a match still gets a
// picture. The first description of the type is taken; a type without one gets the fallback icon
// and name key.
std::pair<std::string, std::string> RecipeItemWidget::Requirement::getMateiralIconAndName() const {
    if (type != kMaterial) return {};
    for (const auto& [id, desc] : MaterialDesc::getMaterialDescs()) {
        if (desc && desc->getType() == materialType) return {desc->getIcon(), desc->getName()};
    }
    return {"icon_material_0000", "901401"};
}

// The material types and their counts are read in parallel by index, so lists of different length
// give an empty result, as does an unknown id.
RecipeItemWidget::Requirements RecipeItemWidget::doGetRequirements(int32_t id) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment || equipment->getMaterial().size() != equipment->getNum().size()) return {};
    Requirements requirements{
        {.type = Requirement::kLordLevel, .level = equipment->getLevel()},
        {.type = Requirement::kGold, .gold = static_cast<int32_t>(equipment->getActualGold())},
    };
    // A working copy for this equipment alone: its counts are used up here, while another recipe
    // starts from the full stock and may match the same pieces.
    auto materials = freeMaterials();
    const auto& types = equipment->getMaterial();
    const auto& counts = equipment->getNum();
    for (size_t index = 0; index < types.size(); ++index) {
        // Each unit becomes an entry of its own. Types {7, 9} with counts {2, 1} give three
        // material entries after level and gold, five in total.
        for (int32_t unit = 0; unit < counts[index]; ++unit) {
            const int32_t matched = takeMaterialOfType(materials, types[index]);
            requirements.push_back({.type = Requirement::kMaterial,
                                    .materialType = types[index],
                                    .materialId = matched,
                                    .owned = matched != 0 ? 1 : 0});
        }
    }
    return requirements;
}

// The reference survives the adding of other equipment, because an unordered_map does not move its
// elements, but it dangles after resetRequirements().
const RecipeItemWidget::Requirements& RecipeItemWidget::getRequirements(int32_t id) {
    auto& cached = recipeState().byEquipment;
    const auto found = cached.find(id);
    if (found != cached.end()) return found->second;
    return cached.emplace(id, doGetRequirements(id)).first->second;
}

// Needed when the stock of materials changes; otherwise the rows go on judging by the old matches.
void RecipeItemWidget::resetRequirements() { recipeState().byEquipment.clear(); }

// Equipment without a recipe can pass on level and gold alone, which is why updateBtns() also asks
// hasNoRecipe().
bool RecipeItemWidget::meetRecipeRequirements(int32_t id) {
    return std::ranges::all_of(getRequirements(id), &Requirement::meetRequirement);
}

bool RecipeItemWidget::isDescriptionTall() { return recipeState().tallDescription; }

// Sums the parts of a row: three effects and a tall description give the base height, 62, three
// effect rows and 20. An unknown id gets the base and 62. The description is laid out in a widget
// made just for measuring.
float RecipeItemWidget::getHeight(int32_t id) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment) return getForgeNew04Height() + kRecipeQualityRoom;
    engine::Widget* measure = nullptr;
    createWidget(measure, kRecipeMeasureLayout);
    recipeState().tallDescription = measure && layDescription(measure, equipment->getDescription());
    // The effects of the quality that the row opens on, as updateItem() lays them out.
    const auto effects = getEquipmentEffectDescs(id, openingQuality(id));
    return getForgeNew04Height() + kRecipeQualityRoom + getForgeNew05Height() * static_cast<float>(effects.size()) +
           (recipeState().tallDescription ? kRecipeTallExtra : 0);
}

// The row

bool RecipeItemWidget::init() {
    addWidget(this, rowWidget, kRecipeRowLayout);
    forgeButton = ui_get_child_widget(rowWidget, kRecipeForgeButton);
    addWidget(this, qualityPanel, kRecipeQualityLayout);
    // Quality 0 is "Panel_21" and quality 5 is "Panel_26". A panel that the layout lacks gets no
    // entry, so later loops over the map meet no null.
    for (int32_t quality = 0; quality < kQualities; ++quality) {
        char name[24];
        std::snprintf(name, sizeof name, "Panel_2%d", quality + 1);
        engine::Widget* panel = ui_get_child_widget(qualityPanel, name);
        if (panel) qualityPanels[quality] = panel;
    }
    setAnchorPoint({0, 0});
    // Level and gold can change while the row is on screen, so the conditions are checked again
    // each second.
    schedule(&RecipeItemWidget::updateBtns, engine::Timing(1.0F));
    return true;
}

void RecipeItemWidget::onExit() {
    recycleWidgets();
    UIWidget::onExit();
}

// Rows are hidden and not removed, so each keeps its index in effectWidgets and serves the next
// equipment.
void RecipeItemWidget::recycleWidgets() {
    for (engine::Widget* row : effectWidgets) row->setVisible(false);
}

engine::Widget* RecipeItemWidget::getQualityPanel(int32_t quality) const {
    const auto found = qualityPanels.find(quality);
    return found == qualityPanels.end() ? nullptr : found->second;
}

void RecipeItemWidget::updateItem(int32_t id) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment) return;
    recycleWidgets();
    // The id and the flag must be set before the quality is asked for: getHighestQuality() reads
    // the flag, and the id through getRequiredMaterials(). Otherwise the row would open on the
    // quality of the equipment shown before.
    equipmentId = id;
    requirementsMet = meetRecipeRequirements(id);
    const int32_t quality = getHighestQuality();

    const auto& requirements = getRequirements(id);
    const auto lordLevel =
        std::ranges::find(requirements, static_cast<int32_t>(Requirement::kLordLevel), &Requirement::type);
    const std::string name = lordLevel == requirements.end()
                                 ? tr(equipment->getName())
                                 : tr(equipment->getName()) + " (" + tr("142101", lordLevel->level) + ")";
    game::ui::fill(rowWidget,
                   {Fill::image("Image_eq", equipment->getIcon()),
                    Fill::image("Image_lv", ResourceController::getQualityBackground(quality)),
                    Fill::text("Label_name", name), Fill::key(kRecipeForgeButton, "B100025"),
                    Fill::hidden("Label_text"), Fill::key("Button_3_0", "B100288"), Fill::key("Button_3", "B100288")});
    recipeState().tallDescription = layDescription(rowWidget, equipment->getDescription());
    // Made on the first fill and kept; later fills only move it to suit the number of effects.
    if (!captionWidget) {
        addWidget(rowWidget, captionWidget, kRecipeCaptionLayout);
        if (engine::Text* caption = ui_get_child_text(captionWidget, "Label_text")) {
            caption->setAlignment(engine::TextAlign::Left);
            caption->setVisible(true);
            caption->setString(tr("142100"));
        }
    }

    highlightQualityButton(quality);
    updateQualityButtons();
    const auto effects = getEquipmentEffectDescs(id, quality);
    const float step = getForgeNew05Height();
    // Rows are laid from the top down, starting one step above the first. With a step of 40 and
    // three effects, y starts at 130 and the rows land at 90, 50 and 10.
    float y = step * static_cast<float>(effects.size()) + kRecipeEffectsBottom;
    if (captionWidget) captionWidget->setPosition({kRecipeCaptionX, y + kRecipeCaptionRise});
    for (size_t index = 0; index < effects.size(); ++index) {
        engine::Widget* row = getOrCreateEffectWidget(static_cast<int32_t>(index));
        if (!row) continue;
        row->setVisible(true);
        y -= step;
        row->setPositionY(y);
        updateEffectWidget(row, effects[index]);
    }
    // The flag was set above, so this normally refreshes just the forge button and the two panels.
    updateBtns(0);

    const float height = getHeight(id);
    for (engine::Widget* part :
         {rowWidget, ui_get_child_widget(rowWidget, "Panel_1"), ui_get_child_widget(rowWidget, "Image_bg")}) {
        if (part) part->setContentSize({part->getContentSize().width, height});
    }
    // A width that is already set is kept; a new widget takes the width of its layout.
    setContentSize({getContentSize().width > 0 ? getContentSize().width
                    : rowWidget                ? rowWidget->getContentSize().width
                                               : 0,
                    height});
    if (qualityPanel) {
        qualityPanel->setContentSize(
            {qualityPanel->getContentSize().width, step * static_cast<float>(effects.size()) + kRecipeQualityRoom});
    }
}

// Adds one row at the end for whatever index lies past it, so new indexes must be asked for in
// order from 0.
engine::Widget* RecipeItemWidget::getOrCreateEffectWidget(int32_t index) {
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) < effectWidgets.size()) return effectWidgets[static_cast<size_t>(index)];
    engine::Widget* row = nullptr;
    addCacheWidget(this, row, kRecipeEffectLayout, {0, 0});
    if (row) effectWidgets.push_back(row);
    return row;
}

void RecipeItemWidget::updateEffectWidget(engine::Widget* row, const EquipmentEffectDesc& effect) {
    game::ui::fill(row, {Fill::key("Label_left", effect.name), Fill::key("Label_right", effect.valueText)});
}

size_t RecipeItemWidget::getVisibleEffectWidgetSize() const {
    return static_cast<size_t>(
        std::ranges::count_if(effectWidgets, [](engine::Widget* row) { return row->isVisible(); }));
}

// Counts the matched materials by quality, not the needed ones. Two units matched at quality 3 and
// one unmatched give 2 under key 3 and 0 under the others.
std::map<int32_t, int32_t> RecipeItemWidget::getRequiredMaterials() const {
    return matchedQualities(getRequirements(equipmentId));
}

// Goes by the stored flag and does not check the requirements anew. The answer is 5 while they are
// unmet, and also when no quality has a chance above 0.
int32_t RecipeItemWidget::getHighestQuality() const {
    if (!requirementsMet) return kQualities - 1;
    return bestQualityOf(EquipmentConfig::getEquipmentRates(getRequiredMaterials()), kQualities - 1);
}

// The old marks are cleared first, so at most one panel stays marked; a quality without a panel
// leaves none.
void RecipeItemWidget::highlightQualityButton(int32_t quality) {
    for (const auto& [each, panel] : qualityPanels) game::ui::fill(panel, {Fill::hidden("Image_sle")});
    if (engine::Widget* panel = getQualityPanel(quality)) game::ui::fill(panel, {Fill::shown("Image_sle")});
}

void RecipeItemWidget::updateQualityButtons() {
    const auto rates = EquipmentConfig::getEquipmentRates(getRequiredMaterials());
    // Rates that do not match the panels in number leave the labels as they were. Otherwise a
    // label shows its rate, or "0%" while the requirements are unmet.
    if (rates.size() != qualityPanels.size()) return;
    for (const auto& [quality, panel] : qualityPanels) {
        const auto rate = rates.find(static_cast<EquipmentConfig::EquipmentColor>(quality));
        const bool known = requirementsMet && rate != rates.end();
        game::ui::fill(panel, {Fill::text("Label_100", (known ? rate->second : "0") + "%")});
    }
}

// Rewrites the texts in place and moves nothing, so it gives up when the number of effects differs
// from that of the visible rows. Those are the first rows of the list, as updateItem() shows them
// from index 0.
void RecipeItemWidget::updateEffects(const std::vector<EquipmentEffectDesc>& effects) {
    if (getVisibleEffectWidgetSize() != effects.size()) return;
    for (size_t index = 0; index < effects.size(); ++index) updateEffectWidget(effectWidgets[index], effects[index]);
}

void RecipeItemWidget::updateBtns(float /*seconds*/) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return;
    const bool met = meetRecipeRequirements(equipmentId);
    const bool forgeable = met && !hasNoRecipe(*equipment);
    game::ui::fill(rowWidget, {Fill::bright(kRecipeForgeButton, forgeable), Fill::shown("Panel_yes", forgeable),
                               Fill::shown("Panel_no", !forgeable)});
    // Passes once, when unmet requirements become met. If 500 gold is needed and the player goes
    // from 499 to 500, the next tick moves the row from quality 5 to the best one possible. The
    // flag is set first because getHighestQuality() reads it; should the gold drop again, it stays
    // set until updateItem().
    if (!met || requirementsMet) return;
    requirementsMet = true;
    showQuality(getHighestQuality());
    updateQualityButtons();
}

// Shared by a click on a quality and by updateBtns(). It leaves the row's height and the chances
// alone.
void RecipeItemWidget::showQuality(int32_t quality) {
    game::ui::fill(rowWidget, {Fill::image("Image_lv", ResourceController::getQualityBackground(quality))});
    highlightQualityButton(quality);
    updateEffects(getEquipmentEffectDescs(equipmentId, quality));
}

// Returns true when the touch was used, and tries the forge button, then the two requirement
// buttons, then the quality frames.
bool RecipeItemWidget::onClick(engine::Touch* touch) {
    if (forgeButton && ui_button_is_clicked(forgeButton, touch)) {
        forgeCallback(equipmentId);
        return true;
    }
    for (const char* name : {"Button_3_0", "Button_3"}) {
        engine::Widget* button = ui_get_child_widget(rowWidget, name);
        if (!button || !ui_button_is_clicked(button, touch)) continue;
        if (!EquipmentConfig::getEquipmentConfig(equipmentId)) return false;
        openRequirements();
        return true;
    }
    // Choosing a quality is a preview: it does not touch requirementsMet or what the forge
    // callback receives.
    for (const auto& [quality, panel] : qualityPanels) {
        engine::Widget* frame = ui_get_child_widget(panel, "Image_lv");
        if (!frame || !ui_is_clicked(frame, touch)) continue;
        showQuality(quality);
        return true;
    }
    return false;
}

void RecipeItemWidget::openRequirements() const {
    const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId);
    if (!equipment) return;
    // There are no materials to list here, so an alert takes the place of the requirements window.
    if (hasNoRecipe(*equipment)) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20051", nullptr, {.buttonText = "B100033"});
        return;
    }
    ForgeRequirementsWindow* window = ForgeRequirementsWindow::create();
    if (!window) return;
    window->showWindow(equipmentId, getRequirements(equipmentId));
    window->setMaskOpacity(ForgeRequirementsWindow::kMaskOpacity);
    WindowController::getInstance()->showWindow(window);
}
