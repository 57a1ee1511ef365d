/*
 * Works out how many troops of one type a batch may hold, prices that batch and sends the request
 * to train it. setDataAndUpdate stores the record, and refreshView then derives batchLimit, maxNum
 * and selectedNum before it hands over to refresh4Unlock or refresh4Locked. A later change of
 * quantity goes through updateSelectedNum, which runs refresh4Unlock alone. That method leaves
 * missingResources and gemPrice behind for train and trainImmediately, so those two rely on a
 * refresh after the latest change of the selection. The waiting mark on ui_ is the state that
 * keeps a second request from going out.
 */
#include "Classes/View/Building/Barrack/TrainingSelectLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Battle/BattleValidators.h"
#include "Classes/View/Building/Barrack/NewBuildingBarrackLayer.h"
#include "Classes/View/Building/Barrack/SelectConfirmDialog.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kTrainPanelLayout[] = "new/army_build_new_1_1";
constexpr char kTrainBoxBackground[] = "ui_9patch_05.png";
constexpr char kCostStandBy[] = "icon_material_0000";
constexpr char kTroopLimitSwitch[] = "troop_num_limit";
constexpr int32_t kTroopLimitEffect = 3050;
/// The training cost reductions: each counts for the troops that its second parameter names.
constexpr std::array<int32_t, 21> kTrainingCostEffects{3080, 3081, 3082, 3083, 3084, 3110, 3111, 3112, 3113, 3114, 3115,
                                                       3116, 3117, 3118, 3119, 3120, 3121, 3122, 3123, 3124, 3125};
/// The training queue's kind in the texts of an instant job.
constexpr int32_t kTrainingQueueKind = 3;

constexpr auto kCostSlots = QuantitySelectLayer::kCostSlots;

constexpr char kWhiteCost[] = "<font size='15' color='#ffffff' face='MinionPro-Regular.ttf'>%s</font>";
constexpr char kRedCost[] = "<font size='15' color='#ff0000' face='MinionPro-Regular.ttf'>%s</font>";

/// A part of a cost's rich text in one of the two formats.
std::string costPart(const char* format, const std::string& text) {
    // The text goes in by search and replace, not by printf, so a percent sign in it has no
    // effect. The format must contain "%s": without it, find returns npos and replace throws.
    std::string part = format;
    part.replace(part.find("%s"), 2, text);
    return part;
}
std::string whiteCost(const std::string& text) { return costPart(kWhiteCost, text); }
std::string redCost(const std::string& text) { return costPart(kRedCost, text); }

/// The rich text that lies over a cost slot's text, made once.
engine::RichText* costRichText(engine::Widget* costs, engine::Widget* label) {
    // The rich text is found again by the label's name plus "_richText". refresh4Unlock builds the
    // same name to hide it, so the suffix must match in both places.
    if (!costs || !label) return nullptr;
    const std::string name = label->getName() + "_richText";
    if (auto* existing = dynamic_cast<engine::RichText*>(ui_get_child_widget(costs, name))) return existing;
    engine::RichText* text = engine::RichText::create();
    if (!text) return nullptr;
    text->setName(name);
    text->setAnchorPoint({0.5F, 0.5F});
    text->setContentSize(label->getContentSize());
    const engine::Size size = label->getContentSize();
    const engine::Vec2 anchor = label->getAnchorPoint();
    // Moves from the label's anchor to its centre, since the rich text is anchored in its middle.
    // For a label 100 wide with anchor x 0, the shift is (0.5 - 0) * 100 = 50 to the right; with
    // anchor x 1 it is 50 to the left.
    text->setPosition(label->getPosition() +
                      engine::Vec2{(0.5F - anchor.x) * size.width, (0.5F - anchor.y) * size.height});
    text->setAlignment(engine::TextAlign::Center);
    costs->addChild(text, label->getLocalZOrder() + 1);
    return text;
}

/// The troops that count against the army's limit: at home, marching and in the hospital.
int64_t armyTotal() {
    GameUser* user = GameUser::getInstance();
    int64_t total = 0;
    for (const auto& [id, troop] : user->getBarrackDatas()) {
        // The first operand is widened to 64 bits so that the sum is not formed in 32 bits.
        total += static_cast<int64_t>(troop->getSoldierNums()) + troop->getMilitaryNums();
    }
    if (const auto hospital = user->getHospitalData()) total += hospital->getInjuredCount();
    return total;
}

}  // namespace

TrainingSelectLayer* TrainingSelectLayer::create() { return createScreen<TrainingSelectLayer>(); }

// The observers are registered before the panel is built, while the button lookups have to follow
// initPanel, which supplies the widgets they search.
bool TrainingSelectLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    observe(this, note::kUiQueueIsFull, &TrainingSelectLayer::onErrorOccurred);
    observe(this, note::kUiPushItemList, &TrainingSelectLayer::doWhenUseItem);
    if (!initPanel(kTrainPanelLayout, {.background = kTrainBoxBackground}, true)) return false;
    trainButton = child<engine::Button>("Button_41");
    immediateButton = child<engine::Button>("Button_40");
    detailButton = child<engine::Button>("Button_6");
    return true;
}

// Changes the widgets alone: the padlock images and whether the slider takes touches. The stored
// lock is written separately by the handlers in onClick.
void TrainingSelectLayer::setLocked(bool locked) {
    fill({Fill::shown("Image_54", locked), Fill::shown("Image_55", locked), Fill::shown("Image_56", !locked)});
    if (slider) slider->setTouchEnabled(!locked);
}

void TrainingSelectLayer::setDataAndUpdate(std::shared_ptr<BarrackData> data) {
    if (!data) return;
    record = std::move(data);
    // The stored lock is a quantity, not a flag: 0 means unlocked, and 1 or more is the count that
    // the player fixed for this troop.
    setLocked(LocalDataManager::getInstance()->getTrainingSelectLocked(record->getSoldierId()) >= 1);
    refreshView();
}

// There is no flag of its own for the wait: the state is read from ui_, so removing the requesting
// sprite in onErrorOccurred is enough to let the buttons act again.
bool TrainingSelectLayer::isTraining() const { return ui_ && isBusy(ui_); }

// Picks the effects whose second parameter contains the troop's id as text and hands them to
// getConfigEffectPercent. An effect without a description is skipped. It is static and takes the
// id, so it needs no open panel.
double TrainingSelectLayer::calculateTrainingCostPercent(int32_t soldierId) {
    const std::string id = std::to_string(soldierId);
    std::vector<int32_t> kept;
    for (const int32_t effect : kTrainingCostEffects) {
        const auto desc = EffectDesc::getEffectDesc(effect);
        if (desc && desc->getPara2().find(id) != std::string::npos) kept.push_back(effect);
    }
    return getConfigEffectPercent(kept);
}

void TrainingSelectLayer::refreshView() {
    if (!record) return;
    // A training still out keeps its wait: the items of another reply do not open the panel to a second one.
    const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
    if (!arm) return;
    const int32_t soldierId = record->getSoldierId();

    const double percent = calculateTrainingCostPercent(soldierId);
    // The reduction is passed in, so that the affordable count rests on the reduced cost and not
    // on the plain one.
    const int32_t affordable = SoldierTrainingResourceValidator::getMaxNumber(soldierId, percent);
    batchLimit = Building::getTrainingMax(soldierId);
    maxNum = std::min(batchLimit, affordable);
    if (FunctionDesc::isOpen(kTroopLimitSwitch)) {
        if (const auto limit = EffectDataManager::getInstance()->getEffectData(kTroopLimitEffect)) {
            // An army already over its limit leaves room for 0, not a negative number. With a
            // limit of 100000, an army of 99700, a batch limit of 500 and means for 400, the room
            // is 300 and maxNum drops from 400 to 300. Without data for the effect, no army limit
            // applies.
            const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(limit->getEffectValue()) - armyTotal());
            // The comparison runs in 64 bits, and the result cannot exceed the old maxNum, so the
            // cast back to 32 bits loses nothing.
            maxNum = static_cast<int32_t>(std::min<int64_t>(maxNum, room));
        }
    }
    LocalDataManager* local = LocalDataManager::getInstance();
    int32_t lock = local->getTrainingSelectLocked(soldierId);
    // The batch limit can be lower than when the lock was stored. A lock of 500 under a limit of
    // 400 is cut to 400 and written back, so the stored value and the selection agree.
    if (lock > batchLimit) {
        local->setTrainingSelectLocked(soldierId, batchLimit);
        lock = batchLimit;
    }
    // A lock takes precedence over maxNum, so the panel can open with more than the player can
    // afford. refresh4Unlock then lists the shortage, and train leads to the dialog for it.
    selectedNum = lock >= 1 ? lock : maxNum;

    fill(child("Panel_2"), {Fill::key("Label_4", arm->getName()), Fill::image("Image_16", arm->getIcon())});
    engine::Widget* about = child("Panel_5");
    const auto upkeepTier = ResourceTierConfig::getResourceTierConfig(arm->getTypeUpkeep());
    // This is the upkeep of a single troop. For an unlocked type, refresh4Unlock overwrites
    // Label_12 with the upkeep of the whole batch.
    fill(about, {Fill::key("Button_6", "B100178"), Fill::key("Label_11", "140703"),
                 Fill::text("Label_12", num_to_text(-arm->getResourceUpkeep())),
                 Fill::text("Label_13", tr("140704", arm->getTypeName()))});
    fillStrengths(about, *arm);
    if (upkeepTier) fill(about, {Fill::image("Image_15", upkeepTier->getIcon())});

    // The selection must be settled by now, because refresh4Unlock computes times, costs and price
    // from selectedNum.
    if (BattleController::isSoldierUnlock(*record)) {
        refresh4Unlock();
    } else {
        refresh4Locked();
    }
    // Placed last because the positions depend on the label's rendered width, which is known once
    // its text is filled in. A label at x 100 that renders 60 wide puts the icon at 130, and an
    // icon 20 wide puts the amount at 140.
    auto* upkeepLabel = ui_get_child_text(about, "Label_11");
    engine::Widget* upkeepIcon = ui_get_child_widget(about, "Image_15");
    engine::Widget* upkeepAmount = ui_get_child_widget(about, "Label_12");
    if (upkeepLabel && upkeepIcon && upkeepAmount) {
        upkeepIcon->setPositionX(upkeepLabel->getPositionX() + upkeepLabel->getRenderedSize().width * 0.5F);
        upkeepAmount->setPositionX(upkeepIcon->getPositionX() + upkeepIcon->getContentSize().width * 0.5F);
    }
}

// Swaps the training panels for the requirement panel. The two checks yield the met or unmet state
// and, through level and science, the values that the requirement texts show.
void TrainingSelectLayer::refresh4Locked() {
    fill({Fill::hidden("Panel_17"), Fill::hidden("Panel_28"), Fill::hidden("Panel_39"), Fill::shown("Panel_35")});
    int32_t level = 0;
    int32_t science = 0;
    const bool buildingMet = BattleController::isSoldierTrainingBuildingOK(*record, level);
    const bool researchMet = BattleController::isSoldierTrainingResearchOK(*record, science);
    // The level is the first barracks' or the second's, by the building that the troop needs.
    const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
    const std::vector<std::string> fields = string_split(arm ? arm->getNeedBuilding() : "", ";");
    // The building type is the number before the first semicolon. An empty requirement ends up as
    // 0, which is the fallback for a missing troop description too.
    const int32_t type = fields.empty() ? 0 : std::atoi(fields.front().c_str());
    // With the research done and a building that belongs to neither training queue 1 nor 2, no
    // requirement text is filled in; if the building is unmet, the research button is hidden as
    // well. Unmet research goes on to fillRequirement whatever the building.
    if (researchMet && type != TrainingQueue::getBuildingTypeByTrainQueue(1) &&
        type != TrainingQueue::getBuildingTypeByTrainQueue(2)) {
        if (!buildingMet) fill(child("Panel_35"), {Fill::hidden("Button_38")});
        return;
    }
    fillRequirement(buildingMet, level, researchMet, science,
                    type == TrainingQueue::getBuildingTypeByTrainQueue(2) ? "140733" : "140705");
}

// Redraws everything that depends on the selection and recomputes the shortage and the gem price.
// It reads record without a null check, so callers must have one, as refreshView and
// updateSelectedNum make sure.
void TrainingSelectLayer::refresh4Unlock() {
    const auto arm = ConfigManager::getInstance()->getArmDesc(record->getSoldierId());
    if (!arm) return;
    const int32_t sel = selectedNum;
    fill({Fill::shown("Panel_17"), Fill::shown("Panel_28"), Fill::shown("Panel_39"), Fill::hidden("Panel_35")});
    const double percent = calculateTrainingCostPercent(record->getSoldierId());
    // A reduction of 15 percent gives a factor of 0.85. Reductions that add up to more than 100
    // stop at 0, so a cost cannot turn negative.
    const double factor = std::max(0.0, (100 - percent) / 100);

    fillBatchTimes(*arm, arm->getTimeTrain() * static_cast<double>(sel),
                   arm->getActualTimeTrain() * static_cast<double>(sel));

    engine::Widget* about = child("Panel_5");
    if (const auto tier = ResourceTierConfig::getResourceTierConfig(arm->getTypeUpkeep()))
        fill(about, {Fill::image("Image_15", tier->getIcon())});
    fill(about, {Fill::text("Label_12", "-" + toThousandSeparatorString(arm->getResourceUpkeep() * sel))});

    engine::Widget* costs = child("Panel_17");
    // All slots are hidden first, because a troop with fewer costs than the one before would
    // otherwise keep the old entries on show. The rich text is made on first use, so it may not
    // exist yet.
    for (const auto& [icon, text] : kCostSlots) {
        fill(costs, {Fill::hidden(icon), Fill::hidden(text)});
        if (engine::Widget* rich = ui_get_child_widget(costs, std::string(text) + "_richText")) rich->setVisible(false);
    }
    size_t slot = 0;
    GameUser* user = GameUser::getInstance();
    // Items take the first slots and resources go on from the same counter. An item shortage shows
    // in the numbers but does not enter missingResources, which holds resources alone.
    for (const auto& [itemId, count] : arm->getProductItem()) {
        if (slot >= kCostSlots.size()) break;
        const auto& [iconName, textName] = kCostSlots[slot];
        engine::Widget* icon = ui_get_child_widget(costs, iconName);
        if (!icon) break;
        icon->setVisible(true);
        // The tag and the data index are what showCostSource reads when the icon is tapped: the id
        // and the count for one troop, not for the batch.
        icon->setTag(itemId);
        icon->setDataIndex(count);
        const auto desc = ItemDesc::getItemDesc(itemId);
        // Skipping before the counter moves leaves this slot to the next entry, which writes over
        // its icon, tag and text.
        if (!desc) continue;
        ImageDownloaderNode::downloadImage(costs, iconName, desc->getIconBg(), kCostStandBy);
        const auto owned = user->getItem(itemId);
        fill(costs, {Fill::text(textName, num_to_text(static_cast<int64_t>(owned ? owned->getCount() : 0)) + "/" +
                                              num_to_text(static_cast<int64_t>(sel) * count))});
        ++slot;
    }

    // Both values belong to the current selection. Without the reset, a resource that was short
    // for a larger batch would still count as missing for a smaller one.
    missingResources.clear();
    gemPrice = 0;
    std::vector<std::pair<int32_t, double>> resources(arm->getProductResource().begin(),
                                                      arm->getProductResource().end());
    // Resources follow the order of their tiers. Those without a tier sort last, and the stable
    // sort keeps entries of equal order as they came.
    std::ranges::stable_sort(resources, {}, [](const auto& entry) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(entry.first);
        return tier ? tier->getOrder() : std::numeric_limits<int32_t>::max();
    });
    for (const auto& [resourceId, perTroop] : resources) {
        if (slot >= kCostSlots.size()) break;
        const auto& [iconName, textName] = kCostSlots[slot];
        // The cost is cut to a whole number twice, before and after the reduction. At 2.5 per
        // troop, 3 troops need 7.5, cut to 7; a factor of 0.85 makes 5.95, cut to 5.
        const double need = static_cast<double>(
            static_cast<int64_t>(factor * static_cast<double>(static_cast<int64_t>(perTroop * sel))));
        const double have = user->getResource()->getUserResource(resourceId);
        engine::Widget* icon = ui_get_child_widget(costs, iconName);
        if (!icon) break;
        icon->setVisible(true);
        icon->setTag(resourceId);
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId)) {
            game::ui::setImage(costs, iconName, tier->getIcon());
            if (engine::RichText* rich = costRichText(costs, ui_get_child_widget(costs, textName))) {
                const std::string needText = num_to_text(static_cast<int64_t>(std::floor(need)));
                // The amount owned stays white and the amount needed alone turns red when short:
                // with 300 of 500, the 500 is red.
                rich->setMarkup(whiteCost(num_to_text(static_cast<int64_t>(std::floor(have))) + "/") +
                                (have < need ? redCost(needText) : whiteCost(needText)));
                rich->setVisible(true);
            }
            ++slot;
        }
        // Stands outside the tier check, so a resource that has no tier and is not drawn still
        // counts as missing. Owning 300 of 500 records 200.
        if (have < need) missingResources[resourceId] = need - have;
    }
    // The price of the batch at once already buys what the city lacks of its resources, as the server takes it.
    gemPrice = static_cast<int32_t>(ItemConfig::diamondsForTraining(*arm, sel));

    showSliderShare(sel);
    // The box is rewritten from the same count as the slider, so the two agree whichever of them
    // the player used. An entry above the batch limit is thus replaced by the clamped number.
    if (editBox) editBox->setText(toThousandSeparatorString(sel));

    engine::Widget* buttons = child("Panel_39");
    fill(buttons, {Fill::shown("Button_40"), Fill::shown("Button_41"), Fill::hidden("Button_42"),
                   Fill::key("Label_42", "B100011"), Fill::text("Label_44", toThousandSeparatorString(gemPrice)),
                   Fill::key("Button_41", "B100012")});
    // Left alone during a wait, so that a refresh in the meantime does not light the buttons while
    // a request is out.
    if (!isTraining()) fill(buttons, {Fill::bright("Button_40", sel >= 1), Fill::bright("Button_41", sel >= 1)});
    if (trainButton) tutorialAnchors_["barrack_train_first"] = trainButton;
}

// The bound is batchLimit, not maxNum, so the player may choose more than the resources allow.
// With a batch limit of 500 and a maxNum of 300, 450 stays 450 and 900 becomes 500. The inner max
// keeps the upper bound from falling below 0, which std::clamp requires. For a locked troop the
// number is kept but nothing is redrawn.
void TrainingSelectLayer::updateSelectedNum(int32_t number) {
    selectedNum = std::clamp(number, 0, std::max(batchLimit, 0));
    if (record && BattleController::isSoldierUnlock(*record)) refresh4Unlock();
}

bool TrainingSelectLayer::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return false;
    LocalDataManager* local = LocalDataManager::getInstance();
    const int32_t soldierId = record ? record->getSoldierId() : 0;
    // The count box reacts only while no lock is stored; otherwise a typed number would replace
    // the fixed quantity.
    if (local->getTrainingSelectLocked(soldierId) == 0 && clickedCountBox(touch)) return true;
    if (clickedCostIcon(touch)) return true;
    // The padlock handlers capture soldierId and local by reference, so they are valid only while
    // this call runs and must not be kept for later. A touch inside the panel returns true even if
    // it hits no button, so it goes no further.
    onClicks(touch, {{"Image_55", "",
                      [&] {
                          UIManager::getInstance()->showInfo("", tr("N604058"), "", 2);
                          setLocked(false);
                          local->setTrainingSelectLocked(soldierId, 0);
                      }},
                     {"Image_56", "",
                      [&] {
                          UIManager::getInstance()->showInfo("", tr("N604057"), "", 2);
                          setLocked(true);
                          // Stores the current selection as the lock, which refreshView then
                          // prefers to maxNum the next time this troop is shown.
                          local->setTrainingSelectLocked(soldierId, selectedNum);
                      }},
                     {"Button_38", "",
                      [this] {
                          playButtonSound();
                          BuildingController::getInstance()->showTechResearchLayer(requiredScience());
                      }},
                     {"Button_41", "", [this] { train(); }},
                     {"Button_40", "", [this] { trainImmediately(); }},
                     {"Button_6", "", [this] { showDismissWindow(); }}});
    return true;
}

void TrainingSelectLayer::showCostSource(engine::Widget* icon) {
    playButtonSound();
    if (!icon) return;
    const int32_t id = icon->getTag();
    // Items and resources share the slots, so the id itself decides: one with a resource tier
    // opens the resource window, any other the purchase window for items.
    if (ResourceTierConfig::getResourceTierConfig(id)) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showItemUseResourceLayer(id, -1.0);
    } else {
        ItemController::getInstance()->showBuyItemConfigWnd(id, {}, static_cast<int32_t>(icon->getDataIndex()), "");
    }
}

void TrainingSelectLayer::cutResources() const {
    const auto arm = record ? ConfigManager::getInstance()->getArmDesc(record->getSoldierId()) : nullptr;
    if (!arm) return;
    std::map<int32_t, double> cut;
    // Uses the configured cost without the reduction factor or the rounding of refresh4Unlock: 2.5
    // per troop times 3 is cut as 7.5, so the figure can differ from the one in the cost slot.
    for (const auto& [resourceId, perTroop] : arm->getProductResource()) cut[resourceId] = perTroop * selectedNum;
    GameUser::getInstance()->setCutRssMaps(cut);
}

void TrainingSelectLayer::waitForTraining() { waitForUnits(note::kUiSoldierDataUpdated); }

// Sends the batch to an idle queue of the troop's building. Without an idle queue it offers a
// speedup, and with resources missing it opens the dialog for them; both ways return before the
// wait begins, so the panel stays usable.
void TrainingSelectLayer::train() {
    playButtonSound();
    if (isTraining() || selectedNum < 1 || !record) return;
    const int32_t soldierId = record->getSoldierId();
    const auto arm = ConfigManager::getInstance()->getArmDesc(soldierId);
    if (!arm) return;
    GameUser* user = GameUser::getInstance();
    const int32_t trainQueue = TrainingQueue::getTrainQueueByBuildingType(arm->getLocation());
    const auto queue = user->getIdleTrainingQueue(trainQueue);
    if (!queue) {
        logClick("trainSoldierBtn_click");
        // The action runs later, when this panel may be gone, so it captures the queue kind by
        // value and not the panel. The queue to speed up is looked up on confirmation, not now.
        queueMainSceneAction([trainQueue](MainScene&) {
            CommonPopupLayer::showSpeedupConfirm(
                "A200002", "A200003", engine::call([trainQueue] {
                    showTrainingBoost(GameUser::getInstance()->getDefaultTrainingQueue(trainQueue));
                }),
                nullptr);
        });
        return;
    }
    if (!missingResources.empty()) {
        SelectConfirmDialog::showWindow(missingResources, queue->getId(), soldierId, selectedNum);
        return;
    }
    logClick("trainSoldierBtn_click");
    // The wait is set before the request goes out, so that from then on isTraining turns away
    // another tap.
    waitForTraining();
    TutorialUIManager::getInstance()->forceUpdateTutorial();
    BattleManager::getInstance()->doSoldierTraining(queue->getId(), soldierId, selectedNum);
    LogController::getInstance()->logOperation("training", std::to_string(soldierId), std::to_string(selectedNum));
    cutResources();
}

// Asks for a confirmation at the price from the last refresh. Unlike train, it looks neither for
// an idle queue nor at missingResources, since the price covers the shortage.
void TrainingSelectLayer::trainImmediately() {
    playButtonSound();
    if (selectedNum < 1 || isTraining() || !record) return;
    if (!hasEnoughCoins(gemPrice)) return;
    // The confirmation can outlive the panel. The weak reference turns null in that case, and the
    // callback does nothing.
    engine::Weak<TrainingSelectLayer> self(this);
    UIManager::getInstance()->showConfirm(getInstantQueueContent(gemPrice, kTrainingQueueKind), gemPrice,
                                          engine::call([self] {
                                              // The checks are repeated because the state may have
                                              // changed while the confirmation was open, for
                                              // instance through a training that has started
                                              // since.
                                              if (!self || !self->record || self->isTraining()) return;
                                              self->logClick("immediateTrainSoldierBtn_click");
                                              self->waitForTraining();
                                              BattleManager::getInstance()->doSoldierTrainingImmediate(
                                                  0, self->record->getSoldierId(), self->selectedNum);
                                              self->cutResources();
                                          }),
                                          nullptr);
}

void TrainingSelectLayer::showDismissWindow() {
    // Offers for dismissal just the troops that getSoldierNums counts; those under
    // getMilitaryNums, which armyTotal adds for the army limit, are left out.
    if (record) showDismissFor(record->getSoldierId(), record->getSoldierNums(), DismissType::kSoldiers);
}

// The wait ends; the count that the player chose stays for the next try.
void TrainingSelectLayer::onErrorOccurred(engine::Payload /*payload*/) {
    if (ui_) RequestingSprite::removeRequestingSprite(ui_);
}
