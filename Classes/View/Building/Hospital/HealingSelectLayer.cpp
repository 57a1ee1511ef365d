/*
 * Lets the player choose how many wounded of one soldier type to heal and puts the number into the
 * hospital's order. setDataAndUpdate takes the record and the order, and refreshView then draws
 * the panel with the choice at 0. updateSelectedNum and the text box handlers keep selectedNum
 * between 0 and maxNum and redraw the costs after each change. The order itself is written only in
 * confirm. For a locked type, refresh4Locked shows the unmet or met requirements in place of the
 * choice.
 */
#include "Classes/View/Building/Hospital/HealingSelectLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"

namespace {

constexpr char kHealingPanelLayout[] = "new/army_build_new_1_1";
constexpr char kHealingBoxBackground[] = "ui_9patch_05.png";

/// The resource images of "Panel_17", the resource that each stands for and its text.
struct HealingCost {
    // The image name has two uses: fillCosts fills the widget through it, and showCostSource
    // recognizes the tapped icon by it.
    const char* image;
    const char* label;
    int32_t resource;
};
// The ids do not run in the order of the images, as "Image_20" stands for 600004, so a resource
// has to be looked up here and not computed from its slot.
constexpr std::array<HealingCost, 5> kHealingCosts{{{"Image_18", "Label_23", 600000},
                                                    {"Image_19", "Label_24", 600001},
                                                    {"Image_20", "Label_25", 600004},
                                                    {"Image_21", "Label_26", 600002},
                                                    {"Image_22", "Label_27", 600003}}};

/// A requirement "first;second" of the tables: both numbers, or none when it is empty. A text without its second
/// part asks for level 1.
std::optional<std::pair<int32_t, int32_t>> healingRequirement(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> fields = string_split(text, ";");
    // "3;5" gives 3 and 5, and "3" gives 3 and 1. A part that does not start with a number counts
    // as 0, because atoi reports no failure.
    const int32_t first = fields.empty() ? 0 : std::atoi(fields[0].c_str());
    const int32_t second = fields.size() > 1 ? std::atoi(fields[1].c_str()) : 1;
    return std::pair{first, second};
}

}  // namespace

HealingSelectLayer* HealingSelectLayer::create() { return createScreen<HealingSelectLayer>(); }

bool HealingSelectLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    if (!initPanel(kHealingPanelLayout, {.background = kHealingBoxBackground, .maxLength = kHealingDigits}, true))
        return false;
    // The training panel's lock of the count has no use here.
    fill(child("Panel_28"), {Fill::hidden("Image_54"), Fill::hidden("Image_55"), Fill::hidden("Image_56")});
    engine::Widget* buttons = child("Panel_39");
    if (!buttons) return false;
    fill(buttons,
         {Fill::hidden("Button_40"), Fill::hidden("Button_41"), Fill::hidden("Label_42"), Fill::hidden("Image_43"),
          Fill::hidden("Label_44"), Fill::hidden("Image_45"), Fill::key("Button_42", "B100017")});
    confirmButton = dynamic_cast<engine::Button*>(ui_get_child_widget(buttons, "Button_42"));
    return true;
}

void HealingSelectLayer::setDataAndUpdate(std::shared_ptr<BarrackData> data, healing::Selection& order) {
    if (!data) return;
    record = std::move(data);
    // Only the address is kept, so the caller's order must live for as long as this panel can
    // still confirm into it.
    selection = &order;
    refreshView();
}

int32_t HealingSelectLayer::getMaxCureNum() const {
    if (!record || !ConfigManager::getInstance()->getArmDesc(record->getSoldierId())) return 0;
    GameUser* user = GameUser::getInstance();
    const auto hospital = user->getHospitalData();
    if (!user->getVillage() || !hospital) return 0;
    // The limit comes from the hospital's current list, not from the record's own count, which may
    // differ from it.
    const auto found = hospital->getInjuredSoldiers().find(record->getSoldierId());
    return found == hospital->getInjuredSoldiers().end() || !found->second ? 0 : found->second->getSoldierNums();
}

void HealingSelectLayer::refreshView() {
    if (!record) return;
    const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
    if (!arm) return;
    // The limit is read anew at each refresh, as later choices from the box are clamped to it.
    maxNum = getMaxCureNum();
    // A new state of the hospital starts the choice again, on the slider and in the box as well.
    updateSelectedNum(0);
    fill(child("Panel_2"), {Fill::key("Label_4", arm->getName()), Fill::image("Image_16", arm->getIcon())});
    engine::Widget* about = child("Panel_5");
    fill(about, {Fill::key("Button_6", "B100178"), Fill::text("Label_7", tr("140701", arm->getStrongDesc())),
                 Fill::text("Label_9", tr("140702", arm->getWeakDesc())), Fill::key("Label_11", "140703"),
                 Fill::text("Label_12", num_to_text(arm->getResourceUpkeep())),
                 Fill::text("Label_13", tr("140704", arm->getTypeName()))});
    detailButton = dynamic_cast<engine::Button*>(ui_get_child_widget(about, "Button_6"));
    // The two branches set the same four panels in opposite ways, so a panel that changes from a
    // locked type to an unlocked one keeps nothing of the former state.
    if (record->getUnlock() == 0) {
        refresh4Locked();
    } else {
        fill({Fill::shown("Panel_17"), Fill::shown("Panel_28"), Fill::shown("Panel_39"), Fill::hidden("Panel_35")});
    }
}

void HealingSelectLayer::refresh4Locked() {
    if (!record) return;
    fill({Fill::hidden("Panel_17"), Fill::hidden("Panel_28"), Fill::hidden("Panel_39"), Fill::shown("Panel_35")});
    const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
    if (!arm) return;
    int32_t level = 0;
    // A type without a building requirement counts as met and passes level 0 on; the research
    // below works the same way.
    bool buildingMet = true;
    if (const auto need = healingRequirement(arm->getNeedBuilding())) {
        level = need->second;
        const auto building = Building::getHighestLevelBuilding(need->first);
        // The city's highest building of that kind decides. A need of "3;5" fails with a best
        // level of 4, and also when there is no such building.
        buildingMet = building && building->getLevel() >= level;
    }
    int32_t science = 0;
    bool researchMet = true;
    if (const auto need = healingRequirement(arm->getNeedScience())) {
        // For research the first number is the id and the second the level. Only the id is passed
        // on to the display, while the level serves for the comparison.
        science = need->first;
        const auto tech = GameUser::getInstance()->getTechData(science);
        researchMet = tech && tech->getLevel() >= need->second;
    }
    fillRequirement(buildingMet, level, researchMet, science, "140705");
}

void HealingSelectLayer::updateSelectedNum(int32_t number) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed. With 120 wounded, 500 becomes 120 and -3 becomes 0.
    selectedNum = std::clamp(number, 0, std::max(maxNum, 0));
    if (editBox) editBox->setText(std::to_string(selectedNum));
    showSliderShare(selectedNum);
    fillCosts();
}

void HealingSelectLayer::fillCosts() {
    engine::Widget* costs = child("Panel_17");
    if (!costs || !record) return;
    const healing::ResourceNeed need = healing::getTotalResouceNeed({{record->getSoldierId(), selectedNum}});
    const auto held = GameUser::getInstance()->getResource();
    for (const auto& cost : kHealingCosts) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(cost.resource);
        const auto found = need.find(cost.resource);
        // A resource that the healing does not need, or that has no table row, loses both icon and
        // text instead of showing a zero.
        if (!tier || found == need.end()) {
            fill(costs, {Fill::hidden(cost.image), Fill::hidden(cost.label)});
            continue;
        }
        // The held amount is rounded down, so that 99.7 shows as 99 and the player never sees more
        // than is there. Without resource data it counts as 0. The text reads held first, then
        // needed, as in "99/40".
        const double have = held ? held->getUserResource(cost.resource) : 0;
        fill(costs, {Fill::image(cost.image, tier->getIcon()),
                     Fill::text(cost.label, num_to_text(static_cast<int64_t>(std::floor(have))) + "/" +
                                                num_to_text(static_cast<int64_t>(found->second)))});
    }
}

void HealingSelectLayer::initInputWidget(TextCallback onUpdated, TextCallback onCompleted) {
    typed = std::move(onUpdated);
    confirmed = std::move(onCompleted);
    if (editBox) {
        // The text is remembered before the keyboard opens, so that the first change is compared
        // with what the box held at that moment.
        lastText = editBox->getText();
        editBox->openKeyboard();
    }
}

void HealingSelectLayer::removeInputWidget() { hideEditorBox(); }

void HealingSelectLayer::onTextUpdated(const std::string& text) {
    // The comparison avoids a needless write: while the player types, this receives the box's own
    // text and would otherwise set it again in the middle of its change.
    if (editBox && editBox->getText() != text) editBox->setText(text);
}

void HealingSelectLayer::onTextCompleted(const std::string& text) {
    onTextUpdated(text);
    removeInputWidget();
    const int64_t typed = fromThousandSeparatorString64(text);
    // This last step also rewrites the box, so an entry of 999 with 120 wounded ends up as 120
    // there. The number is clamped as 64 bits before the cast, because ten digits can exceed an
    // int32_t.
    updateSelectedNum(static_cast<int32_t>(std::clamp<int64_t>(typed, 0, std::max(maxNum, 0))));
}

void HealingSelectLayer::editBoxReturn(engine::EditBox* box) {
    if (box) confirmed(box->getText());
}

void HealingSelectLayer::editBoxTextChanged(engine::EditBox* box, const std::string& /*text*/) {
    if (!box) return;
    // A text of equal length, such as after replacing one digit, is logged as an insertion.
    // lastText must be updated only after this comparison.
    engine::log("%s", box->getText().size() < lastText.size() ? "delete backward" : "insert text");
    lastText = box->getText();
    typed(lastText);
    // From here on the name means the number and hides the callback member, so the call above has
    // to stay before this declaration.
    const int64_t typed = fromThousandSeparatorString64(box->getText());
    // The count is set directly and not through updateSelectedNum, which would rewrite the box
    // during typing. With 120 wounded, a typed 500 stays visible while the count and the costs
    // already use 120.
    selectedNum = static_cast<int32_t>(std::clamp<int64_t>(typed, 0, std::max(maxNum, 0)));
    showSliderShare(selectedNum);
    fillCosts();
}

bool HealingSelectLayer::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return false;
    // The box is tested before the icons and buttons, and a touch on it goes no further.
    if (editBox && editBox->isVisible() && ui_is_clicked(editBox, touch)) {
        initInputWidget([this](const std::string& text) { onTextUpdated(text); },
                        [this](const std::string& text) { onTextCompleted(text); });
        return true;
    }
    if (clickedCostIcon(touch)) return true;
    onClicks(touch, {{"Button_38", "",
                      [this] {
                          playButtonSound();
                          BuildingController::getInstance()->showTechResearchLayer(requiredScience());
                      }},
                     {"Button_42", "", [this] { confirm(); }},
                     {"Button_6", "", [this] { showDismissWindow(); }}});
    // A touch inside the panel is claimed even when it hits no button; only one outside is left to
    // others.
    return true;
}

void HealingSelectLayer::showCostSource(engine::Widget* icon) {
    // Each slot stands for one resource, whatever its icon shows.
    const auto slot = std::ranges::find_if(
        kHealingCosts, [icon](const HealingCost& cost) { return icon && icon->getName() == cost.image; });
    // A null icon ends here as well, because the search matches no slot for it.
    if (slot == kHealingCosts.end()) return;
    if (MainScene* scene = UIManager::getInstance()->getMainScene())
        scene->showItemUseResourceLayer(slot->resource, -1.0);
}

void HealingSelectLayer::confirm() {
    playButtonSound();
    // A chosen 0 is stored too and replaces an earlier count for this type; the entry is not
    // removed.
    if (!record || !selection) return;
    (*selection)[record->getSoldierId()] = selectedNum;
    // The notice follows the write, so that whoever reacts to it finds the new count in the order.
    notify(note::kUiRecoverSoldiersAdded);
}

void HealingSelectLayer::showDismissWindow() {
    playButtonSound();
    if (!record) return;
    // The id and the count are copied because the queued action may run when this panel holds
    // another record or is gone.
    const int32_t soldierId = record->getSoldierId();
    const int32_t count = record->getSoldierNums();
    engine::Weak<HealingSelectLayer> self(this);
    queueMainSceneAction([self, soldierId, count](MainScene&) {
        // The weak pointer guards only the click log; the dismiss window opens from the copied
        // values even without this panel.
        if (self) self->logClick("detailBtn_click");
        SoldierDismissLayer::showDismissLayer(soldierId, count, DismissType::kWounded);
    });
}
