/*
 * Draws the panel under an equipment place and turns its taps into callbacks for the owner.
 * updateEquipment decides whether the chosen equipment is worn, picks the buttons that fit its
 * gems, and passes either its own effects or its differences from the worn one to updateEffects,
 * which rebuilds the scroll list. wornId and selectedId carry that decision on to onClick and
 * showHelp, so updateEquipment has to run before taps mean anything. A core piece whose timer has
 * not started is sent through the confirm window before onEquip is called.
 */
#include "Classes/View/Building/NewIronSmith/PlaceInfoBottomWidget.h"

#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;
using Effect = EquipmentEffectWidget::Effect;
using EquipmentEffect = EquipmentEffectWidget::EquipmentEffect;

// An effect without a description counts as order 0 and is sorted with the others on that value.
int32_t effectOrder(const Effect& effect) {
    const auto desc = EffectDesc::getEffectDesc(effect.id);
    return desc ? desc->getOrder() : 0;
}

// The sort is stable, so effects of equal order keep the sequence in which they were added.
void sortByOrder(std::vector<Effect>& effects) {
    std::ranges::stable_sort(effects, {}, [](const Effect& effect) { return effectOrder(effect); });
}

/// Adds to the effect of the same id, or appends the effect's description in the colour.
void addEffect(std::vector<Effect>& effects, int32_t id, double value, engine::Color colour) {
    const auto desc = EffectDesc::getEffectDesc(id);
    // Without a description there is no name to show, so an unknown id adds nothing.
    if (!desc) return;
    const auto found = std::ranges::find(effects, id, &Effect::id);
    if (found != effects.end()) {
        // The entry keeps its first name and colour and only the value grows: 5 followed by 3 for
        // the same id gives one line of 8.
        found->value += static_cast<float>(value);
    } else {
        effects.push_back({id, desc->getName(), static_cast<float>(value), colour});
    }
}

// Returns a reference into `groups` or to the shared empty group, so the vector passed in must
// outlive the result.
const EquipmentEffect& groupNamed(const std::vector<EquipmentEffect>& groups, const std::string& name) {
    const auto found = std::ranges::find(groups, name, &EquipmentEffect::name);
    return found != groups.end() ? *found : EquipmentEffectWidget::EMPTY_EQUIPMENT_EFFECT;
}

/// The button's caption and pictures for taking off or putting on, at a hero's place or a preset's.
struct EquipCaption {
    const char* key;
    const char* normal;
    const char* pressed;
};
// Taking off shares one pair of pictures and putting on another; between a hero's place and a
// preset only the caption key differs.
constexpr EquipCaption kHeroTakeOff{"B100110", "league_9patch_05.png", "league_9patch_06.png"};
constexpr EquipCaption kPresetTakeOff{"B100317", "league_9patch_05.png", "league_9patch_06.png"};
constexpr EquipCaption kHeroPutOn{"B100103", "league_9patch_01.png", "league_9patch_02.png"};
constexpr EquipCaption kPresetPutOn{"B100316", "league_9patch_01.png", "league_9patch_02.png"};

}  // namespace

// The question before a core piece's timer starts.

bool DressConfirmWindow::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, layout, kLayout, {0, 0});
    if (!layout) return false;
    ui_ = layout;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(layout->getContentSize());
    fill({Fill::key("Label_top", "160905"), Fill::key("Label_1", "160907"), Fill::key("Button_red", "B100034"),
          Fill::key("Button_blue", "B100160")});
    return true;
}

// Rewrites the duration in the question. The window is kept and reused, so showConfirmWindow calls
// this each time before making it visible.
void DressConfirmWindow::updateEffects(int32_t duration) {
    fill({Fill::text("Label_2", tr("160906", getTimeDiffDeviationString(duration)))});
}

// The panel.

PlaceInfoBottomWidget::~PlaceInfoBottomWidget() = default;

bool PlaceInfoBottomWidget::init() {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, layout, kLayout, {0, 0});
    if (!layout) return false;
    ui_ = layout;
    layout->setEnabled(true);
    layout->setTouchEnabled(true);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(layout->getContentSize());
    effectScroll = child<engine::ScrollView>("ScrollView_10");
    if (effectScroll) {
        effectScroll->setInertiaScrollEnabled(true);
        effectScroll->setBounceEnabled(true);
        effectScroll->setDirection(engine::ScrollDirection::Vertical);
        effectScroll->setClippingEnabled(true);
    }
    return true;
}

void PlaceInfoBottomWidget::onExit() {
    clearEffectWidgets();
    UIWidget::onExit();
}

// effectWidgets holds plain pointers to children of the scroll view. Removing the widgets and
// emptying the vector belong together, or the layout loop in updateEffects would work on widgets
// that have left the list.
void PlaceInfoBottomWidget::clearEffectWidgets() {
    for (EquipmentEffectWidget* widget : effectWidgets) widget->removeFromParent();
    effectWidgets.clear();
}

// False as well when the equipment, its configuration or the hero is missing. In this panel the
// result sets the colour of the level line and the brightness of the install button.
bool PlaceInfoBottomWidget::canEquip(int32_t id) const {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    const auto hero = GameUser::getInstance()->getGeneral();
    return row && hero && hero->getLevel() >= row->getLevel();
}

// Searches the hero's places when presetId is below 1, otherwise the places of that preset. It
// depends on the member presetId, so a caller must set that first.
bool PlaceInfoBottomWidget::isEquipped(int32_t id) const {
    // Id 0 means no equipment here, as in wornId; an entry holding 0 must not make it count as
    // worn.
    if (id == 0) return false;
    std::vector<EquipmentInfo> worn;
    if (presetId < 1) {
        if (const auto hero = GameUser::getInstance()->getGeneral()) worn = hero->getEquipmentInfos();
    } else if (const auto preset = LordDataManager::getInstance()->getPreSetData(presetId)) {
        worn = preset->getEquipmentInfos();
    }
    return std::ranges::any_of(worn, [&](const EquipmentInfo& entry) { return entry.id == id; });
}

// One filled slot out of the four is enough; this selects which set of buttons updateEquipment
// uses.
bool PlaceInfoBottomWidget::hasGems(int32_t id) const {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    return equipment && (equipment->getGem1() > 0 || equipment->getGem2() > 0 || equipment->getGem3() > 0 ||
                         equipment->getGem4() > 0);
}

void PlaceInfoBottomWidget::updateEquipment() { updateEquipment(selectedId, 0, -1); }

void PlaceInfoBottomWidget::updateEquipment(int32_t id, int32_t preset, int32_t positionIndex) {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    // Leaves before any member changes, so equipment without data or configuration keeps the
    // previous selection and buttons as they were.
    if (!row) return;
    // Has to be set before isEquipped runs below, since that reads presetId to choose between hero
    // and preset.
    presetId = preset;
    if (engine::Widget* name = child("Label_7")) name->setAnchorPoint(engine::anchors::kBottomLeft);
    LanguageDownloaderNode::setText(layout, "Label_7", row->getName(), row->getName());
    const bool reachable = canEquip(id);
    fill({Fill::text("Label_8", tr("160903", row->getLevel()))});
    if (auto* level = child<engine::Text>("Label_8")) {
        level->setTextColor(reachable ? engine::colors::kGreen : engine::colors::kRed);
    }
    if (auto* panel = child<engine::Layout>("Panel_15")) panel->requestDoLayout();

    bool worn = false;
    // With no place given, every place is searched for this very id. With a place given, what
    // counts is whether the hero's entry there holds a configured equipment.
    if (positionIndex < 0) {
        worn = isEquipped(id);
    } else if (const auto hero = GameUser::getInstance()->getGeneral()) {
        // The panel counts places from 0 and the hero from 1, so index 0 asks for place 1.
        const EquipmentInfo entry = hero->getEquipmentInfo(positionIndex + 1);
        worn = entry.equipmentId != 0 && EquipmentConfig::getEquipmentConfig(entry.equipmentId) != nullptr;
    }
    // When another cell is chosen and it is not worn, neither branch applies and wornId keeps its
    // earlier value. That is what lets the chosen piece be compared with the one worn at the open
    // place.
    if (worn) {
        wornId = id;
    } else if (positionIndex >= 0) {
        // Nothing is worn at this place: what is chosen here is compared with nothing, not with another place's.
        wornId = 0;
    }
    equipped = worn ? 1 : 0;
    selectedId = id;

    const bool gems = hasGems(id);
    // The layout carries two sets of buttons. Equipment with gems uses Button_6, Button_7 and
    // Button_8 and shows Panel_11; equipment without gems uses Button_4 and Button_5.
    fill({Fill::shown("Button_4", !gems), Fill::shown("Button_5", !gems), Fill::shown("Panel_11", gems)});
    equipButton = child(gems ? "Button_7" : "Button_5");
    installButton = child(gems ? "Button_6" : "Button_4");
    // Reset to null without gems, so that onClick skips the button of an earlier selection.
    gemsButton = gems ? child("Button_8") : nullptr;
    fill({Fill::key(gems ? "Button_6" : "Button_4", "B100105")});
    if (gems) fill({Fill::key("Button_8", "B100029")});

    const bool hero = presetId < 1;
    // Picks one of four captions from two questions, worn or not and hero or preset. A worn piece
    // viewed with presetId 2, for example, gets kPresetTakeOff.
    const EquipCaption& caption =
        equipped ? (hero ? kHeroTakeOff : kPresetTakeOff) : (hero ? kHeroPutOn : kPresetPutOn);
    if (auto* button = dynamic_cast<engine::Button*>(equipButton)) {
        fill({Fill::key(gems ? "Button_7" : "Button_5", caption.key)});
        button->loadTextures(caption.normal, caption.pressed);
        if (!equipped) tutorialEquipButton = button;
    }
    if (installButton) fill({Fill::bright(gems ? "Button_6" : "Button_4", reachable)});
    helpButton = child("Button_10");

    // The worn piece shows its plain effects, as a difference from itself would be empty. Both
    // getEffects and diffEffects work from ids, while updateEffects reads selectedId, which is why
    // that was stored above.
    updateEffects(id == wornId ? getEffects(id) : diffEffects(wornId, id));
}

// Groups the effects by their view in a map, so the groups come out in ascending view number, each
// sorted by effect order. Equipment without data or configuration yields no groups, which
// diffEffects treats as nothing worn.
std::vector<EquipmentEffect> PlaceInfoBottomWidget::getEffects(int32_t id) const {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(id);
    if (!equipment || !EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId())) return {};
    std::map<int32_t, std::vector<Effect>> byView;
    for (const auto& [effectId, value] : getOwnedEquipmentEffects(id)) {
        const auto desc = EffectDesc::getEffectDesc(effectId);
        // The description is needed for the view number, so the check must come before byView is
        // indexed; it also avoids creating a group that stays empty.
        if (desc) addEffect(byView[desc->getView()], effectId, value, engine::colors::kWhite);
    }
    std::vector<EquipmentEffect> groups;
    for (auto& [view, effects] : byView) {
        sortByOrder(effects);
        groups.push_back({getEffectViewName(view), std::move(effects), 0});
    }
    return groups;
}

// Matches groups by name, not by position, because either piece may have views the other lacks.
// The result follows the alphabetical order of the names, unlike getEffects, which follows the
// view number.
std::vector<EquipmentEffect> PlaceInfoBottomWidget::diffEffects(int32_t worn, int32_t otherId) const {
    const std::vector<EquipmentEffect> wornGroups = getEffects(worn);
    const std::vector<EquipmentEffect> otherGroups = getEffects(otherId);
    std::set<std::string> names;
    for (const auto* groups : {&wornGroups, &otherGroups}) {
        for (const EquipmentEffect& group : *groups) names.insert(group.name);
    }
    std::vector<EquipmentEffect> diffs;
    for (const std::string& name : names) {
        EquipmentEffect diff = diffEffect(groupNamed(wornGroups, name), groupNamed(otherGroups, name));
        // A group whose effects are all equal on both sides comes back empty and is dropped, so no
        // bare heading is shown.
        if (!diff.effects.empty()) diffs.push_back(std::move(diff));
    }
    return diffs;
}

// Computes other minus worn for each effect id found on either side. With worn 10 and other 15 the
// line reads 5 in green; with worn 10 and no such effect on the other piece it reads -10 in red.
EquipmentEffect PlaceInfoBottomWidget::diffEffect(const EquipmentEffect& worn, const EquipmentEffect& other) {
    // groupNamed supplies an empty group for a missing side, so the name is taken from whichever
    // side has one.
    EquipmentEffect diff{worn.name.empty() ? other.name : worn.name, other.effects, 0};
    for (const Effect& effect : worn.effects) {
        // Effects that only the worn piece has are added with value 0, so that the subtraction
        // below turns them into losses.
        if (std::ranges::find(diff.effects, effect.id, &Effect::id) == diff.effects.end())
            diff.effects.push_back({effect.id, effect.name, 0, effect.colour});
    }
    sortByOrder(diff.effects);
    for (Effect& effect : diff.effects) {
        const auto found = std::ranges::find(worn.effects, effect.id, &Effect::id);
        if (found != worn.effects.end()) {
            float wornValue = found->value;
            // For effects with negative values the sizes are compared, so a stronger reduction
            // counts as a gain: worn -10 and other -15 become 10 and 15, giving 5 in green.
            // Without this the result would be -5 in red.
            if (effect.value < 0 || wornValue < 0) {
                effect.value = std::abs(effect.value);
                wornValue = std::abs(wornValue);
            }
            effect.value -= wornValue;
        }
        effect.colour = effect.value > 0   ? engine::colors::kGreen
                        : effect.value < 0 ? engine::colors::kRed
                                           : engine::colors::kWhite;
    }
    // Runs after the subtraction, since equal values become 0 only there.
    std::erase_if(diff.effects, [](const Effect& effect) { return effect.value == 0; });
    return diff;
}

// Replaces the whole list. The magic formula's group is put in front and is not part of the
// comparison: its effects appear in full, in green, even when the other groups are differences.
void PlaceInfoBottomWidget::updateEffects(const std::vector<EquipmentEffect>& groups) {
    clearEffectWidgets();
    if (!effectScroll) return;
    std::vector<EquipmentEffect> shown;
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(selectedId);
    const auto formula = equipment && equipment->getMagicFormulaId() > 0
                             ? MagicFormulaConfig::getMagicFormulaConfig(equipment->getMagicFormulaId())
                             : nullptr;
    if (formula) {
        // The formula's group carries the equipment id in its last field, where getEffects and
        // diffEffects put 0.
        EquipmentEffect group{formula->getName(), {}, selectedId};
        for (const auto& [id, value] : getMagicFormulaEffects(formula->getId()))
            addEffect(group.effects, id, value, engine::colors::kGreen);
        shown.push_back(std::move(group));
    }
    shown.insert(shown.end(), groups.begin(), groups.end());
    for (const EquipmentEffect& group : shown) {
        EquipmentEffectWidget* widget = EquipmentEffectWidget::create();
        if (!widget) continue;
        widget->updateEffects(group);
        effectScroll->addChild(widget);
        effectWidgets.push_back(widget);
    }
    float total = 0;
    for (const EquipmentEffectWidget* widget : effectWidgets) total += widget->getContentSize().height;
    // The inner container is at least as tall as the view, so a short list sits at the top and not
    // at the bottom.
    total = std::max(total, effectScroll->getContentSize().height);
    float above = 0;
    for (EquipmentEffectWidget* widget : effectWidgets) {
        const float height = widget->getContentSize().height;
        // Positions count from the bottom, so each widget is placed by subtracting what lies above
        // it. In a total of 300, widgets 100 and 60 high land at y 200 and y 140.
        widget->setPosition({0, total - above - height});
        above += height;
    }
    effectScroll->setInnerContainerSize({effectScroll->getInnerContainerSize().width, total});
}

void PlaceInfoBottomWidget::showConfirmWindow(int32_t duration) {
    // Created on first use and then kept; hideConfirmWindow just makes it invisible. If creation
    // fails, the next call tries again.
    if (!confirmWindow) {
        confirmWindow = DressConfirmWindow::create();
        if (!confirmWindow) return;
        confirmWindow->setLocalZOrder(500);
        // Over the list, in the middle of the panel's width.
        confirmWindow->setPosition(
            {(getContentSize().width - confirmWindow->getContentSize().width) / 2, kConfirmWindowY});
        addChild(confirmWindow);
    }
    confirmWindow->updateEffects(duration);
    confirmWindow->setVisible(true);
}

void PlaceInfoBottomWidget::hideConfirmWindow() {
    if (confirmWindow) confirmWindow->setVisible(false);
}

// Uses `row` and `equipment` without a check: the caller must have made sure that both exist, as
// onClick does.
void PlaceInfoBottomWidget::equipOrConfirm() {
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(selectedId);
    const auto row = equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
    // An expiry date of 0 marks a timer that is not running yet. Once it is set, or when the piece
    // has no duration, there is nothing to confirm and onEquip is called directly.
    if (row->getTypeCore() == 1 && equipment->getDuration() >= 1 && equipment->getExpirydate() == 0) {
        showConfirmWindow(equipment->getDuration());
        return;
    }
    logClick("equipBtn_click");
    onEquip(selectedId);
}

// For the worn piece one list of effects is enough; for another piece the popup receives the worn
// effects and the differences from them.
void PlaceInfoBottomWidget::showHelp() {
    if (wornId == selectedId) {
        IronSimithPopupLayer::showEquipmentEffects(wornId, getEffects(wornId));
    } else {
        IronSimithPopupLayer::showEquipmentEffects(selectedId, getEffects(wornId), diffEffects(wornId, selectedId));
    }
}

// The confirm window is asked first because it lies over the panel. Taps on its empty area are
// swallowed there, while taps beside it go on to the buttons below. False tells the caller that
// the tap was not used.
bool PlaceInfoBottomWidget::onClick(engine::Touch* touch) {
    if (confirmWindow && confirmWindow->isVisible()) {
        if (confirmWindow->isCloseClicked(touch) || confirmWindow->isCancelClicked(touch)) {
            hideConfirmWindow();
            return true;
        }
        if (confirmWindow->isOkClicked(touch)) {
            // Calls onEquip directly, because equipOrConfirm would find the timer still unset and
            // ask again.
            onEquip(selectedId);
            return true;
        }
        if (ui_is_clicked(confirmWindow, touch)) return true;
    }
    if (equipButton && ui_button_is_clicked(equipButton, touch)) {
        // The same button takes off or puts on, following the state that updateEquipment stored
        // when it set the caption.
        if (equipped == 1) {
            logClick("unequipBtn_click");
            onUnequip(selectedId);
            return true;
        }
        const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(selectedId);
        if (!equipment || !EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId())) return false;
        equipOrConfirm();
        return true;
    }
    if (installButton && ui_button_is_clicked(installButton, touch)) {
        logClick("installBtn_click");
        onInstall(selectedId);
        return true;
    }
    if (gemsButton && ui_button_is_clicked(gemsButton, touch)) {
        logClick("viewGemsBtn_click");
        onViewGems(selectedId);
        return true;
    }
    if (helpButton && ui_button_is_clicked(helpButton, touch)) {
        logClick("helpBtn_click");
        showHelp();
        return true;
    }
    return false;
}
