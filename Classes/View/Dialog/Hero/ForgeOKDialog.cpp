/*
 * Presents a piece of equipment after forging: its name and quality, its effects and its
 * experience, with a tip that breaks the experience down. showWindow() gets the dialog and
 * showBuffWindow() fills it, from the header through the list's rows to the experience. That last
 * step relies on baseExperience, which touchesBegan() reads again for the tip. The closing buttons
 * all go through closeLayer(), which also leaves the forging screens.
 */
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"

#include <cmath>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Color.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kIronSmithType = 101400;
constexpr int32_t kForgeTipZOrder = 10000;
constexpr float kForgeTipRise = 10;

/// Element `index` of a per-quality list, or 0 for a quality that the list does not reach.
template <class T>
T forgedAt(const std::vector<T>& list, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(index)] : T();
}

double heroExperiencePercent() { return EffectDataManager::getInstance()->heroXPEffectPercent; }

/// The experience with the heroes' bonus, rounded up.
int32_t withExperienceBonus(int32_t base) {
    return truncateToInt(static_cast<double>(withPercentBonus(base, heroExperiencePercent())));
}

}  // namespace

void ForgeOKDialog::showWindow(int32_t id) {
    if (ForgeOKDialog* dialog = getPopupLayer()) dialog->showBuffWindow(id);
}

ForgeOKDialog* ForgeOKDialog::getPopupLayer() { return popupOf<ForgeOKDialog>(ScreenId::ForgeOKDialog); }

// Closes more than this dialog: the forging and recipe layers go too, and the building layer opens
// on the smith of the highest level, if there is one. Without a main scene nothing happens.
void ForgeOKDialog::closeLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeForgeOKDialog();
    scene->closeCorePieceForgeLayer();
    scene->closeRecipeCategoryLayer();
    scene->closeUILayers();
    if (const auto smith = Building::getHighestLevelBuilding(kIronSmithType)) scene->showNewBuildingLayer(smith, false);
}

bool ForgeOKDialog::init() { return initFrame(); }

void ForgeOKDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    if (tipPanel) return;
    createWidget(tipPanel, kTipLayout);
    if (!tipPanel) return;
    tipPanel->setPosition({0, visibleSize_.height * 0.5F});
    tipPanel->setVisible(false);
    // The tip is a child of the dialog, not of the window, and at 10000 it lies just over the
    // window's 9999.
    addChild(tipPanel, kForgeTipZOrder);
    fill(tipPanel, {Fill::key("Label_Title", "W10027")});
    if (engine::Widget* lines = ui_get_child_widget(tipPanel, "Panel_02"); VERIFY(lines)) {
        fill(lines,
             {Fill::key("Label_01", "W10028"), Fill::key("Label_02", "W10029"), Fill::key("Label_03", "W10030")});
    }
}

// The window is loaded and shown before the record is looked up, so an unknown id or a missing
// config row ends the call with the texts untouched.
void ForgeOKDialog::showBuffWindow(int32_t id) {
    initWindow();
    equipmentDataId = id;
    const auto record = EquipmentDataManager::getInstance()->getEquipmentData(id);
    if (!record || !ui_) return;
    const int32_t quality = record->getEquipmentQuality();
    const std::string qualityName = HeroController::getInstance()->getEquipmentQualityName(quality);
    const auto row = EquipmentConfig::getEquipmentConfig(record->getEquipmentId());
    if (!row) return;
    fill({Fill::key("Label_top", qualityName), Fill::text("Label_0", tr(qualityName) + " " + tr(row->getName())),
          Fill::key("Label_1", row->getDescription()),
          Fill::image("Image_lv", ResourceController::getQualityBackground(quality)),
          Fill::image("Image_icon", row->getIcon())});
    const bool core = row->getTypeCore() == 1;
    fill({Fill::shown("Panel_16", core), Fill::shown("Image_fire", core)});
    // Only core equipment gets the image that opens its explanation; for the rest coreInfoImage
    // stays null and onClick() skips it.
    if (core) {
        coreInfoImage = child("Image_38");
        showCoreDuration(forgedAt(row->getDuration(), quality));
    }

    engine::Widget* model = child("Panel_18");
    list = dynamic_cast<engine::ListView*>(child("ListView_1"));
    if (!VERIFY(model) || !VERIFY(list)) return;
    model->setVisible(false);
    rowModel = widget_clone(model);
    rowModel->setVisible(true);
    list->setItemModel(rowModel);
    // Item 0 shows the quality counted from 1, so quality 0 reads 1. The effects therefore begin
    // at item 1, which holds as long as the list was empty before.
    fill(list->pushBackDefaultItem(),
         {Fill::key("Label_left_0", "144102"), Fill::text("Label_left_1", std::to_string(quality + 1))});

    int32_t rowNumber = 1;
    if (core) {
        // A core's effects are kept in the record itself, as JSON that maps effect ids to values;
        // other equipment takes them from its config row. A text that does not yield a map adds no
        // effect rows.
        const Value effects = RapidJSONUtil::getValueFromJsonString(record->getEffect());
        if (effects.getType() == Value::Type::Map) {
            // The described effects close up and the blank rows end up last.
            for (const auto& [effectId, value] : effects.asValueMap()) {
                if (addEffectRow(rowNumber, Value(effectId).asInt(), value.asDouble())) ++rowNumber;
            }
        }
    } else {
        const std::vector<int32_t>& ids = row->getEffect();
        // The values lie in one flat list, a block per quality with one value per effect: with 3
        // effects, quality 2 starts at 2 * 3 = 6 and uses 6, 7 and 8. Past the list's end the
        // value is 0.
        const int64_t block = static_cast<int64_t>(quality) * static_cast<int64_t>(ids.size());
        // Here the number moves on even when an effect has no description, so its blank row stays
        // in place.
        for (size_t i = 0; i < ids.size(); ++i)
            addEffectRow(rowNumber++, ids[i], forgedAt(row->getValueIds(), block + static_cast<int64_t>(i)));
    }
    baseExperience = forgedAt(row->getXp(), quality);
    showExperience();
}

void ForgeOKDialog::showCoreDuration(int32_t duration) {
    const auto raised = static_cast<int64_t>(getConfigPositivePercentEffect(duration, {kCoreDurationEffect}));
    fill({Fill::text("Label_left", ui_get_string_with_arg_1("144100", getTimeDiffDeviationString(duration))),
          Fill::key("Label_right", "144101"), Fill::text("Label_right_1", getTimeDiffDeviationString(raised))});
    if (auto* label = ui_get_child_text(ui_, "Label_right_1")) label->setTextColor(engine::colors::kGreen);
}

// Appends a row on each call, then fills the one at rowNumber, which may be an earlier blank. If
// the first of two core effects has no description, item 1 stays blank and the call returns false;
// the second call appends item 2 but fills item 1.
bool ForgeOKDialog::addEffectRow(int32_t rowNumber, int32_t effectId, double value) {
    list->pushBackDefaultItem();
    const auto effect = EffectDesc::getEffectDesc(effectId);
    engine::Widget* row = list->getItem(static_cast<size_t>(rowNumber));
    if (!effect || !row) return false;
    fill(row, {Fill::key("Label_left_0", effect->getName()), Fill::text("Label_left_1", effect->getEffectText(value)),
               Fill::shown("Image_18", rowNumber % 2 == 0)});
    return true;
}

void ForgeOKDialog::showExperience() {
    fill({Fill::key("Label_top_0", "144103"), Fill::hidden("Label_left_01"), Fill::shown("Panel_35"),
          Fill::key("Label_38", "131038"),
          Fill::text("Label_39", "+" + toThousandSeparatorString(withExperienceBonus(baseExperience))),
          Fill::key("Label_left_02", "144105"), Fill::key("Label_top_01", "B100033"),
          Fill::key("Label_top_02", "B100330")});
    if (auto* label = ui_get_child_text(ui_, "Label_39")) {
        label->setTextColor(engine::colors::kGreen);
        HeroController::getInstance()->addColorHyperLink(label, engine::colors::kGreen, false);
    }
}

// Opens the tip when a touch starts on the experience figure. The bonus is read anew on each
// touch, while the label keeps the value from when the window was filled.
bool ForgeOKDialog::touchesBegan(const engine::Touches& touches, engine::Event* /*event*/) {
    if (!ui_ || touches.empty() || !tipPanel || !ui_child_is_clicked(ui_, "Label_39", touches[0])) return false;
    const double percent = heroExperiencePercent();
    if (engine::Widget* figures = ui_get_child_widget(tipPanel, "Panel_03"); VERIFY(figures)) {
        fill(figures, {Fill::text("Label_01", toThousandSeparatorString(baseExperience)),
                       Fill::text("Label_02", Value(percent).asString() + "%"),
                       Fill::text("Label_03", toThousandSeparatorString(withExperienceBonus(baseExperience)))});
    }
    // A touch at height 300 in the dialog puts the tip at 310; its x stays at 0.
    tipPanel->setPositionY(convertToNodeSpace(touches[0]->getLocation()).y + kForgeTipRise);
    tipPanel->setVisible(true);
    return true;
}

bool ForgeOKDialog::onClick(engine::Touch* touch) {
    // A click first hides the tip and still goes on to the buttons, so one tap can do both.
    if (tipPanel && tipPanel->isVisible()) tipPanel->setVisible(false);
    if (!ui_) return false;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    if (coreInfoImage && ui_is_clicked(coreInfoImage, touch)) {
        showCoreInfo();
        return true;
    }
    // The inventory notice goes out after closeLayer() has asked for the smith's layer. Neither
    // handler captures the dialog, so nothing here depends on it once it is closed.
    return onClicks(touch, {{"Button_50", "", [] { closeLayer(); }}, {"Button_50_0", "", [] {
                                                                          closeLayer();
                                                                          notify(note::kUiEquipmentForgeOpenInventory);
                                                                      }}});
}

void ForgeOKDialog::showCoreInfo() {
    WindowController::getInstance()->showAlertWindow("144106", tr("144107") + "\n" + tr("144108") + "\n" + tr("144109"),
                                                     nullptr, {.buttonText = "B100033"});
}
