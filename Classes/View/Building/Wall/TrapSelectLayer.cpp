/*
 * Sizes and starts one batch of a single trap type. A new record goes through refreshView, which
 * works out the largest allowed count, selects it, and draws either the training face or the list
 * of unmet requirements. The count box and slider then change only the selection, through
 * updateSelectedNum, and the training face is redrawn from it. Both training buttons refuse to act
 * while an earlier request is out, and both start the wait before they send a new one.
 */
#include "Classes/View/Building/Wall/TrapSelectLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Battle/BattleValidators.h"
#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"

namespace {

constexpr char kTrapPanelLayout[] = "new/army_build_new_10_1";
constexpr char kTrapBoxBackground[] = "ui_9patch_05.png";
/// The speed-up offer reports under this word, whatever the class is called.
constexpr char kTrapOfferClassWord[] = "trapSelectLayer";

}  // namespace

TrapSelectLayer* TrapSelectLayer::create() { return createScreen<TrapSelectLayer>(); }

bool TrapSelectLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    // A full queue ends the wait through onErrorOccurred, so the training buttons respond again
    // after a refused request.
    observe(this, note::kUiQueueIsFull, &TrapSelectLayer::onErrorOccurred);
    observe(this, note::kUiPushItemList, &TrapSelectLayer::doWhenUseItem);
    return initPanel(kTrapPanelLayout, {.background = kTrapBoxBackground}, true);
}

// A null record is ignored and the panel keeps the trap it had. The record is moved into place
// before refreshView, which reads it.
void TrapSelectLayer::setDataAndUpdate(std::shared_ptr<TrapData> record) {
    if (!record) return;
    trap = std::move(record);
    refreshView();
}

// The wait is kept as a mark on the root widget rather than in a flag, so without a root widget
// the answer is false.
bool TrapSelectLayer::isTrapRequesting() const { return ui_ && isBusy(ui_); }

// Follows selectedNum, so the price on the button and the one in the confirmation come from the
// same sum. The fraction is cut off, not rounded: 12.9 gives 12. Without a trap, or for a type the
// configuration lacks, the price is 0.
int32_t TrapSelectLayer::getGemPrice() const {
    const auto arm = trap ? ConfigManager::getInstance()->getArmDesc(trap->getTrapId()) : nullptr;
    return arm ? static_cast<int32_t>(std::trunc(ItemConfig::diamondsForTraining(*arm, selectedNum))) : 0;
}

void TrapSelectLayer::refreshView() {
    if (!trap) return;
    const auto arm = ConfigManager::getInstance()->getArmDesc(trap->getTrapId());
    if (!arm) return;
    // A training still out keeps its wait: the items of another reply do not open the panel to a second one.
    // Owned traps beyond the capacity leave no room rather than a negative one.
    const int64_t room = int64_t{Building::getTrapTrainingMax()} - TrapData::getAllCount();
    // The smaller of what the resources pay for and what the wall can still hold. With a capacity
    // of 1000 and 940 traps owned the room is 60, so resources for 200 still give 60. The
    // subtraction is done in 64 bits and goes below zero when 1010 are owned, which the outer max
    // turns into 0.
    maxNum = static_cast<int32_t>(
        std::max<int64_t>(0, std::min<int64_t>(TrapTrainingResourceValidator::getMaxNumber(trap->getTrapId()), room)));
    // Every full refresh puts the choice back to the maximum. That is why updateSelectedNum
    // redraws through refresh4Unlock and not through refreshView, which would discard the number
    // just picked.
    selectedNum = maxNum;
    fill(child("Panel_2"), {Fill::key("Label_4", arm->getName())});
    engine::Widget* about = child("Panel_5");
    fill(about,
         {Fill::image("Image_16", arm->getMarchIcon()), Fill::key("Button_6", "B100178"), Fill::hidden("Label_11"),
          Fill::hidden("Label_12"), Fill::hidden("Label_13"), Fill::hidden("Image_15")});
    fillStrengths(about, *arm);
    detailButton = dynamic_cast<engine::Button*>(ui_get_child_widget(about, "Button_6"));
    if (BattleController::isTrapUnlock(*trap)) {
        refresh4Unlock();
    } else {
        refresh4Locked();
    }
}

// Draws from selectedNum and leaves it unchanged, so it can run again on each move of the slider.
void TrapSelectLayer::refresh4Unlock() {
    if (!trap || !ui_) return;
    const auto arm = ConfigManager::getInstance()->getArmDesc(trap->getTrapId());
    if (!arm) return;
    const int32_t sel = selectedNum;
    fill({Fill::shown("Panel_17"), Fill::shown("Panel_28"), Fill::shown("Panel_39"), Fill::hidden("Panel_35")});
    // Both times are per trap and are multiplied by the count: a time of 30 becomes 600 for 20
    // traps.
    fillBatchTimes(*arm, arm->getTimeTrain() * sel, arm->getActualTimeTrain() * sel);

    engine::Widget* costs = child("Panel_17");
    // All slots are hidden first, because the loop below touches only as many as this type has
    // resources.
    for (const auto& [icon, text] : kCostSlots) fill(costs, {Fill::hidden(icon), Fill::hidden(text)});
    // Copied out of the configuration row so that it can be filtered and sorted without altering
    // the shared data.
    std::vector<std::pair<int32_t, double>> resources(arm->getProductResource().begin(),
                                                      arm->getProductResource().end());
    // A resource without a tier row takes no slot.
    std::erase_if(resources, [](const auto& entry) { return !ResourceTierConfig::getResourceTierConfig(entry.first); });
    // The order is read through a pointer that is not tested here; this relies on the erase above
    // having dropped each resource without a tier row. Resources of equal order keep their
    // configured sequence.
    std::ranges::stable_sort(resources, {}, [](const auto& entry) {
        return ResourceTierConfig::getResourceTierConfig(entry.first)->getOrder();
    });
    const auto held = GameUser::getInstance()->getResource();
    // Resources beyond the last slot are not shown, so the sort also decides which ones appear.
    for (size_t slot = 0; slot < resources.size() && slot < kCostSlots.size(); ++slot) {
        const auto& [resourceId, perTrap] = resources[slot];
        const auto& [iconName, textName] = kCostSlots[slot];
        // The tag carries the resource id to showCostSource, which knows the tapped icon and
        // nothing else about it.
        if (engine::Widget* icon = ui_get_child_widget(costs, iconName)) icon->setTag(resourceId);
        const double have = held ? held->getUserResource(resourceId) : 0;
        // The amount held comes first, then the cost of the batch. The cost is rounded down after
        // the multiplication: 2.5 per trap for 3 traps is 7.5 and shows as 7, where rounding each
        // trap first would give 6.
        fill(costs, {Fill::image(iconName, ResourceTierConfig::getResourceTierConfig(resourceId)->getIcon()),
                     Fill::text(textName, num_to_text(static_cast<int64_t>(std::floor(have))) + "/" +
                                              num_to_text(static_cast<int64_t>(std::floor(perTrap * sel))))});
    }

    if (editBox) editBox->setText(toThousandSeparatorString(sel));
    if (slider) slider->setTouchEnabled(maxNum >= 1);
    showSliderShare(sel);

    engine::Widget* buttons = child("Panel_39");
    fill(buttons, {Fill::shown("Button_40"), Fill::shown("Button_41"), Fill::hidden("Button_42"),
                   Fill::key("Label_42", "B100000"), Fill::text("Label_44", toThousandSeparatorString(getGemPrice())),
                   Fill::key("Button_41", "B100001")});
    // Both pointers are null until an unlocked type has been drawn, or when the layout lacks the
    // button; getUIButton depends on this for the tutorial.
    immediateButton = dynamic_cast<engine::Button*>(ui_get_child_widget(buttons, "Button_40"));
    trainButton = dynamic_cast<engine::Button*>(ui_get_child_widget(buttons, "Button_41"));
    if (trainButton) tutorialAnchors_["button_wall_train_btn"] = trainButton;
}

void TrapSelectLayer::refresh4Locked() {
    if (!trap || !ui_) return;
    fill({Fill::hidden("Panel_17"), Fill::hidden("Panel_28"), Fill::hidden("Panel_39"), Fill::shown("Panel_35")});
    int32_t level = 0;
    int32_t science = 0;
    // Both checks run, even when the first fails, because the requirement panel is given the state
    // of the building and of the research together.
    const bool buildingMet = BattleController::isTrapTrainingBuildingOK(*trap, level);
    const bool researchMet = BattleController::isTrapTrainingResearchOK(*trap, science);
    fillRequirement(buildingMet, level, researchMet, science, "141304");
}

void TrapSelectLayer::updateSelectedNum(int32_t number) {
    // With a maximum of 60, a typed 75 becomes 60 and -3 becomes 0. The inner max keeps the upper
    // bound from falling under the lower one, which clamp does not allow.
    selectedNum = std::clamp(number, 0, std::max(maxNum, 0));
    refresh4Unlock();
}

// A touch outside the panel is left to others, while one inside is consumed even when it hits no
// control. The count box and the cost icons are tried before the buttons, and a hit on either ends
// the search.
bool TrapSelectLayer::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return false;
    if (clickedCountBox(touch)) return true;
    if (clickedCostIcon(touch)) return true;
    onClicks(touch, {{"Button_38", "gotoTechResearchBtn_click",
                      [this] {
                          playButtonSound();
                          BuildingController::getInstance()->showTechResearchLayer(requiredScience());
                      }},
                     {"Button_6", "", [this] { showDismissWindow(); }},
                     {"Button_40", "", [this] { trainImmediately(); }},
                     {"Button_41", "", [this] { train(); }}});
    return true;
}

void TrapSelectLayer::showCostSource(engine::Widget* icon) {
    playButtonSound();
    if (!icon) return;
    if (MainScene* scene = UIManager::getInstance()->getMainScene())
        scene->showItemUseResourceLayer(icon->getTag(), -1.0);
}

void TrapSelectLayer::showDismissWindow() {
    if (trap) showDismissFor(trap->getTrapId(), trap->getTrapNums(), DismissType::kTraps);
}

void TrapSelectLayer::waitForTraps() { waitForUnits(note::kUiTrapDataUpdated); }

// Asks for confirmation before gems are spent. Nothing is sent for an empty batch, during a wait,
// or when hasEnoughCoins refuses the price.
void TrapSelectLayer::trainImmediately() {
    playButtonSound();
    if (selectedNum < 1 || isTrapRequesting() || !trap) return;
    const int32_t gems = getGemPrice();
    if (!hasEnoughCoins(gems)) return;
    engine::Weak<TrapSelectLayer> self(this);
    UIManager::getInstance()->showConfirm(
        getInstantQueueContent(gems, army_queue::kTraps.boostType), gems, engine::call([self] {
            // The player may answer much later, so the weak reference covers a panel that is gone,
            // and the wait is tested again in case another request went out meanwhile.
            if (!self || !self->trap || self->isTrapRequesting()) return;
            self->waitForTraps();
            BattleManager::getInstance()->doTrapTrainingImmediate(0, self->trap->getTrapId(), self->selectedNum);
            self->logClick("immediateTrapTrainingBtn_click");
        }),
        nullptr);
}

// With an idle queue the batch is sent at once; otherwise nothing is sent and the player is
// offered a speed-up of the queue that is busy.
void TrapSelectLayer::train() {
    playButtonSound();
    if (isTrapRequesting() || selectedNum < 1 || !trap) return;
    if (const auto queue = GameUser::getInstance()->getIdleTrapQueue()) {
        waitForTraps();
        BattleManager::getInstance()->doTrapTraining(queue->getId(), trap->getTrapId(), selectedNum);
        logClick("trapTrainingBtn_click");
        return;
    }
    queueMainSceneAction([](MainScene&) {
        // The callback keeps nothing of this panel and so can run after it has closed. It looks
        // the queue up again when the player agrees, and does nothing if there is none by then.
        CommonPopupLayer::showSpeedupConfirm("A200004", "A200005", engine::call([] {
                                                 const auto busy = GameUser::getInstance()->getDefaultTrapQueue();
                                                 if (!busy) return;
                                                 army_queue::showBoost(busy, army_queue::kTraps);
                                                 game::ui::logClickAs(kTrapOfferClassWord, "boostTrapTraining_click");
                                             }),
                                             nullptr);
    });
}

void TrapSelectLayer::onErrorOccurred(engine::Payload /*payload*/) {
    if (ui_) RequestingSprite::removeRequestingSprite(ui_);
}

void TrapSelectLayer::updateResource(float /*seconds*/) { refreshView(); }

void TrapSelectLayer::delayCloseKeyBoard(float /*seconds*/) {
    if (ui_) ui_->setPositionY(0);
}

// Answers only when the second part of the guide area names the train button and the tutorial
// configuration ties that name to this class. The size test has to come before the read of the
// second part.
engine::Widget* TrapSelectLayer::getUIButton(int32_t* index) {
    const std::vector<std::string> area = uiLimitedGuideArea();
    if (area.size() < 2 || area[1] != "button_wall_train") return nullptr;
    const bool named = std::ranges::any_of(NewTutorialConfig::tutorialUIButtonInfos(), [&](const auto& info) {
        return info.key == area[1] && info.screenClass == runtimeClassName(typeid(*this));
    });
    if (!named) return nullptr;
    if (index) *index = 1;
    // The step is meant for this panel but its button is not drawn yet: the tutorial is told to
    // update and null is returned, with the index already set.
    if (!trainButton) TutorialUIManager::getInstance()->forceUpdateTutorial();
    return trainButton;
}
