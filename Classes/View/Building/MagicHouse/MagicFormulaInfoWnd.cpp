/*
 * Shows one magic formula, alone or for a piece of equipment, and lets the player unlock it or use
 * it. showBuffWindow fills the frame, stacks name and duration above the list, and has the list's
 * showReward lay the effect, cost and requirement rows. While doing so showReward works out
 * requirementsMet, so the action button can be set only afterwards. An equipment id of -1 means
 * that no equipment is chosen, and both classes branch on it. Item and equipment notices lay the
 * list again from the ids it remembers.
 */
#include "Classes/View/Building/MagicHouse/MagicFormulaInfoWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaTabBar.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kFormulaWindowLayout[] = "new/build_miao_6_1";
// Serves both as the list's z-order and as its touch priority.
constexpr int32_t kFormulaScrollZOrder = 400;
constexpr int32_t kActionCaptionSize = 21;
constexpr float kFormulaNameWidth = 550;
/// The blocks over the scrolling part stand this far above it.
constexpr float kBlockLift = 98;
constexpr float kBlockPadding = 20;

// The type decides how the pairs of the unlock column are read: research id and level, item id and
// count, or building type and level.
enum UnlockType : int32_t { kResearchUnlock = 0, kItemUnlock = 1, kBuildingUnlock = 2 };

/// The percent that lengthens a formula's time, and the cost effect of the magic house's items.
constexpr int32_t kFormulaTimeEffect = 2053;
constexpr int32_t kFormulaCostEffect = 2054;

bool formulaOwned(int32_t formulaId) {
    const auto& owned = EquipmentDataManager::getInstance()->ownedMagicFormulaIds;
    return std::ranges::find(owned, formulaId) != owned.end();
}

/// A value text as a number: signs, percent marks and separators are left out, so an effect compares by its size.
double effectMagnitude(std::string text) {
    // "+1,250%" becomes 1250 and "-15%" becomes 15; a text without a number gives 0.
    std::erase_if(text, [](char c) { return c == '%' || c == '-' || c == '+' || c == ','; });
    return std::strtod(text.c_str(), nullptr);
}

/// Whether the effect's second parameter takes in the item: empty takes every item, otherwise any text that holds the
/// item's number, as the server reads it when it charges the cost.
bool costEffectNames(const std::string& items, int32_t itemId) {
    return items.empty() || items.find(std::to_string(itemId)) != std::string::npos;
}

}  // namespace

// ---- The scrolling part --------------------------------------------------------------------------------------------

engine::Widget* MagicFormulaScrollView::addTopRow() {
    engine::Widget* row = addRow();
    if (row) game::building::showNeedPart(row);
    return row;
}

// Applies the cost effect to a configured count: first the flat value is added, then the percent
// is applied, and the result is rounded up.
int32_t MagicFormulaScrollView::updateCost(int32_t itemId, int32_t baseCount) {
    std::vector<int32_t> effects;
    // When the effect has no description or does not cover the item, the list stays empty and the
    // configured count comes out unchanged.
    if (const auto effect = EffectDesc::getEffectDesc(kFormulaCostEffect);
        effect && costEffectNames(effect->getPara2(), itemId)) {
        effects.push_back(kFormulaCostEffect);
    }
    const double value = effects.empty() ? 0 : getConfigEffectValue(effects);
    const double percent = effects.empty() ? 0 : getConfigEffectPercent(effects);
    // A count of 10 with value -2 and percent -15 gives 8 * 0.85 = 6.8, so 7 are charged. Both
    // factors stop at 0, so a large reduction cannot make the cost negative.
    return static_cast<int32_t>(std::ceil(std::max(0.0, baseCount + value) * std::max(0.0, (percent + 100) / 100)));
}

// Lays one row for each effect that the formula gives, comparing it with the equipment's present
// effect of the same name.
void MagicFormulaScrollView::addEffectLines(int32_t formulaId, int32_t equipmentId) {
    const std::vector<EquipmentEffectDesc> current =
        equipmentId == -1 ? std::vector<EquipmentEffectDesc>{} : getEquipmentEffectDescs(equipmentId);
    std::vector<EquipmentEffectDesc> lines = getEquipmentMagicFormulaEffectDescs(equipmentId, formulaId);
    const auto currentOf = [&current](const EquipmentEffectDesc& line) {
        return std::ranges::find(current, line.name, &EquipmentEffectDesc::name);
    };
    const auto raised = [&](const EquipmentEffectDesc& line) {
        const auto found = currentOf(line);
        // An effect that the equipment does not have yet counts as raised, just like one whose
        // size grows.
        return found == current.end() || effectMagnitude(line.valueText) > effectMagnitude(found->valueText);
    };
    // Raised effects move to the front; within both groups the order stays as it was.
    std::stable_partition(lines.begin(), lines.end(), raised);
    for (const EquipmentEffectDesc& line : lines) {
        engine::Widget* row = addTopRow();
        if (!row) return;
        game::ui::fill(row,
                       {Fill::hidden("Panel_r"), Fill::hidden("Panel_g"), Fill::shown("Panel_j"),
                        Fill::hidden("Image_item_font"), Fill::hidden("Image_lv"), Fill::key("Label_left", line.name)});
        ImageDownloaderNode::downloadImage(row, "Image_icon", line.icon, "icon_effect_0000");
        const auto found = currentOf(line);
        // Sizes are compared without their sign, so going from "-10%" to "-15%" is a gain and
        // turns green.
        const bool gain = found == current.end() || effectMagnitude(line.valueText) > effectMagnitude(found->valueText);
        // Label_20 holds the present value, or 0 when there is none, and Label_19 the value with
        // the formula.
        game::ui::fill(row,
                       {found == current.end() ? Fill::key("Label_20", "0") : Fill::key("Label_20", found->valueText),
                        Fill::key("Label_19", line.valueText)});
        if (auto* value = ui_get_child_text(row, "Label_19"); value && gain)
            value->setTextColor(engine::colors::kGreen);
        // Without equipment there is no present value to compare with, so its label and Image_18
        // are hidden.
        if (equipmentId == -1) game::ui::fill(row, {Fill::hidden("Label_20"), Fill::hidden("Image_18")});
    }
}

// Adds an item row with the count after the cost effect. An item that falls short clears
// requirementsMet and makes its row open a purchase when tapped.
void MagicFormulaScrollView::addCostRow(int32_t itemId, int32_t baseCount) {
    engine::Widget* row = addTopRow();
    if (!row) return;
    if (game::building::fillItemNeedRow(row, itemId, updateCost(itemId, baseCount))) return;
    requirementsMet = false;
    buyRows.push_back(row);
}

// An unmet building blocks the action like a missing item, but its row is not put in buyRows and
// so does not react to taps.
void MagicFormulaScrollView::addBuildingRow(int32_t buildingType, int32_t level) {
    engine::Widget* row = addTopRow();
    if (row && !game::building::fillBuildingNeedRow(row, buildingType, level)) requirementsMet = false;
}

// False means that the row or the research could not be had. A research level that is too low
// still returns true and just clears requirementsMet.
bool MagicFormulaScrollView::addResearchRow(int32_t researchId, int32_t level) {
    engine::Widget* row = addTopRow();
    const auto research = ConfigManager::getInstance()->getScienceDesc(researchId);
    if (!row || !research) return false;
    ImageDownloaderNode::downloadImage(row, "Image_icon", research->getIcon(), "icon_material_0000");
    game::ui::setMultiLineText(row, "Label_left", research->getName());
    game::ui::fill(row, {Fill::hidden("Image_lv"), Fill::text("Label_right", std::to_string(level))});
    const auto tech = GameUser::getInstance()->getTechData(researchId);
    // A research without player data counts as unmet, whatever level is asked.
    const bool met = tech && tech->getLevel() >= level;
    game::building::markNeedMet(row, met);
    if (!met) requirementsMet = false;
    return true;
}

void MagicFormulaScrollView::showReward(int32_t formulaId, int32_t equipmentId) {
    // Starts as unmet, so the early returns below for a missing formula or equipment leave the
    // action blocked.
    requirementsMet = false;
    // The ids are remembered so that onItemListUpdated can lay the same rows again.
    shownFormulaId = formulaId;
    shownEquipmentId = equipmentId;
    clearRows();
    // buyRows points at rows of the previous pass, so it has to be emptied together with them.
    buyRows.clear();
    const auto formula = MagicFormulaConfig::getMagicFormulaConfig(formulaId);
    if (!formula) return;
    if (equipmentId != -1) {
        const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
        if (!equipment || !EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId())) return;
    }
    const bool owned = formulaOwned(formulaId);
    addEffectLines(formulaId, equipmentId);

    // The note differs by case: one text for a formula not owned, another for an owned one with
    // equipment. An owned one without equipment has its note hidden.
    if (engine::Widget* note = addRow()) {
        game::ui::fill(note, {Fill::shown("Panel_text"), Fill::hidden("Panel_top")});
        if (!owned) {
            game::ui::fill(note, {Fill::key("Label_text", "145107")});
        } else if (equipmentId == -1) {
            note->setVisible(false);
        } else {
            game::ui::fill(note, {Fill::key("Label_text", "145108")});
        }
    }

    if (owned) {
        if (equipmentId == -1) {
            // An owned formula viewed without equipment has nothing to pay, so it counts as met at
            // once.
            requirementsMet = true;
        } else {
            const auto costs = MagicFormulaInfoWnd::formulaPairs(formula->getCost());
            // Set before the loop because addCostRow can only clear it. An empty or unreadable
            // cost column leaves it false, so the formula is not given away free.
            requirementsMet = !costs.empty();
            for (const auto& [itemId, count] : costs) addCostRow(itemId, count);
        }
        resize();
        return;
    }
    const auto needs = MagicFormulaInfoWnd::formulaPairs(formula->getUnlockParam());
    const int32_t type = formula->getUnlockType();
    // With a known type and at least one pair this starts true and each row may clear it. An
    // unknown type adds no rows and stays unmet.
    if (type == kItemUnlock || type == kBuildingUnlock || type == kResearchUnlock) requirementsMet = !needs.empty();
    for (const auto& [id, amount] : needs) {
        if (type == kItemUnlock) {
            addCostRow(id, amount);
        } else if (type == kBuildingUnlock) {
            addBuildingRow(id, amount);
        } else if (type == kResearchUnlock && !addResearchRow(id, amount)) {
            // A research that cannot be looked up cannot be shown to be met.
            requirementsMet = false;
            break;
        }
    }
    resize();
}

void MagicFormulaScrollView::onItemListUpdated(engine::Payload /*payload*/) {
    // The counts in the rows may be out of date, so the list is built anew instead of being
    // patched.
    restartRows();
    showReward(shownFormulaId, shownEquipmentId);
}

bool MagicFormulaScrollView::onClick(engine::Touch* touch) {
    // Rows whose item is already sufficient are not in this list, so tapping them does nothing.
    for (engine::Widget* row : buyRows) {
        if (!ui_is_clicked(row, touch)) continue;
        // The row's tag tells what is missing: an item opens the purchase window with the row's
        // custom tag, anything else the gem dialog.
        if (ItemController::isItem(row->getTag())) {
            ItemController::getInstance()->showBuyItemConfigWnd(row->getTag(), {}, row->getCustomTag(), "");
        } else {
            BuyGemConfirmDialog::showWindow(row->getTag());
        }
        return true;
    }
    return false;
}

// ---- The window ----------------------------------------------------------------------------------------------------

std::vector<std::pair<int32_t, int32_t>> MagicFormulaInfoWnd::formulaPairs(const std::string& column) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const std::string& entry : splitColumn(column, "|")) {
        // An entry must split into exactly two parts: "1001;5|1002" yields one pair and drops the
        // second entry. The result may be empty, which showReward treats as unmet.
        if (splitColumn(entry, ";").size() != 2) continue;
        pairs.push_back(readIdAndCount(entry));
    }
    return pairs;
}

void MagicFormulaInfoWnd::showWindow(int32_t formula, int32_t equipment) {
    if (MagicFormulaInfoWnd* window = getPopupLayer()) window->showBuffWindow(formula, equipment);
}

MagicFormulaInfoWnd* MagicFormulaInfoWnd::getPopupLayer() {
    return popupOf<MagicFormulaInfoWnd>(ScreenId::MagicFormulaInfoWnd);
}

void MagicFormulaInfoWnd::closeLayer() { closeInScene(ScreenId::MagicFormulaInfoWnd); }

bool MagicFormulaInfoWnd::init() {
    if (!initFrame()) return false;
    // All three notices lead to the same refresh, since each can change what the list shows.
    observe(this, note::kUiItemListUpdated, &MagicFormulaInfoWnd::refreshView);
    observe(this, note::kUiPushItemList, &MagicFormulaInfoWnd::refreshView);
    observe(this, note::kUiEquipmentDataUpdated, &MagicFormulaInfoWnd::refreshView);
    return true;
}

void MagicFormulaInfoWnd::refreshView(engine::Payload payload) {
    // A notice can arrive before the first show has created the list.
    if (!scrollView) return;
    scrollView->onItemListUpdated(payload);
    RequestingSprite::removeRequestingSprite(actionButton, nullptr);
}

void MagicFormulaInfoWnd::initWindow() {
    // Has to be read before loadWindow, which may fill ui_; the button is then set up just on the
    // first load.
    const bool first = !ui_;
    if (!loadWindow(kFormulaWindowLayout, kHeightShare)) return;
    if (!first) return;
    actionButton = child<engine::Button>("Button_yes");
    if (actionButton) {
        // The button starts dim and stays so until showBuffWindow knows whether the requirements
        // are met.
        actionButton->setBright(false);
        actionButton->setTitleFontSize(kActionCaptionSize);
    }
}

void MagicFormulaInfoWnd::placeBlock(engine::Widget* block, float y) {
    // Centres the block across the screen: 720 wide with a block of 550 gives x = 85.
    block->setPosition({(game::ui::visibleSize().width - block->getContentSize().width) / 2, y});
}

// Can run again on a window that is already filled, so it sets visibility both ways, replaces the
// two blocks and reuses the list.
void MagicFormulaInfoWnd::showBuffWindow(int32_t formula, int32_t equipment) {
    formulaId = formula;
    equipmentId = equipment;
    initWindow();
    const auto config = MagicFormulaConfig::getMagicFormulaConfig(formulaId);
    if (!config || !ui_) return;

    if (equipmentId == -1) {
        fill({Fill::hidden("Label_name"), Fill::hidden("Image_12"), Fill::hidden("Image_15"),
              Fill::hidden("Image_icon")});
    } else {
        fill({Fill::shown("Label_name"), Fill::shown("Image_12"), Fill::shown("Image_15"), Fill::shown("Image_icon")});
        const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
        const auto equipmentConfig =
            equipment ? EquipmentConfig::getEquipmentConfig(equipment->getEquipmentId()) : nullptr;
        // Equipment that has no data or no configuration ends the show here, before the blocks,
        // the list and the button are touched.
        if (!equipmentConfig) return;
        const int32_t quality = equipment->getEquipmentQuality();
        fill({Fill::text("Label_name", tr(HeroController::getInstance()->getEquipmentQualityName(quality)) + " " +
                                           tr(equipmentConfig->getName())),
              Fill::image("Image_15", ResourceController::getQualityBackground(quality))});
        ImageDownloaderNode::downloadImage(ui_, "Image_icon", equipmentConfig->getIcon(), "icon_equipment_0000");
    }

    const bool owned = formulaOwned(formulaId);
    ImageDownloaderNode::downloadImage(ui_, "Image_14", config->getIcon(), "icon_material_0000");
    fill({Fill::shown("Image_16", !owned)});
    const int32_t unlockType = config->getUnlockType();
    if (actionButton) {
        // Caption and brightness are provisional here. Once the list has checked the requirements,
        // the end of this method sets the brightness again and may change the caption.
        if (unlockType == kItemUnlock || unlockType == kBuildingUnlock) {
            fill({Fill::key("Button_yes", owned ? "B100020" : "B100216"), Fill::bright("Button_yes", owned)});
        } else if (unlockType == kResearchUnlock) {
            fill({Fill::key("Button_yes", owned ? "B100020" : "B100177"), Fill::bright("Button_yes", true)});
        }
    }

    engine::Widget* area = child("Panel_ScrollView");
    const engine::Size areaSize = area ? area->getContentSize() : engine::Size{};
    const float areaHeight = areaSize.height;

    // The formula's name, over its duration, over the scrolling part. Each show replaces the blocks of the last one.
    if (nameBlock) nameBlock->removeFromParent();
    nameBlock = nullptr;
    createWidget(nameBlock, "new/font_new_2019_550_1");
    int32_t nameHeight = 0;
    if (nameBlock) {
        if (auto* text = ui_get_child_text(nameBlock, "Label_text")) {
            // The text goes in before the height is read, because nameHeight comes from the
            // label's size and the blocks below are placed by it.
            game::ui::setMultiLineText(text, text->getContentSize(), config->getName());
            text->setTextAreaSize({kFormulaNameWidth, 0});
            text->setAnchorPoint(engine::anchors::kMiddle);
            text->setAutoSize(false);
            text->setPositionY(0);
            nameHeight = static_cast<int32_t>(text->getContentSize().height + kBlockPadding);
        }
        ui_->addChild(nameBlock);
        // For an area 600 high and a name height of 60 this gives 600 - 60 + 30 + 98 = 668. The
        // half is an integer division, so 61 also adds 30.
        placeBlock(nameBlock,
                   areaHeight - static_cast<float>(nameHeight) + static_cast<float>(nameHeight / 2) + kBlockLift);
    }

    if (durationBlock) durationBlock->removeFromParent();
    durationBlock = nullptr;
    createWidget(durationBlock, "new/league_main_09_administrate12_1");
    int32_t durationHeight = 0;
    if (durationBlock) {
        // The configured time is adjusted by the time effect, and the cast drops any fraction of a
        // second.
        const auto seconds =
            static_cast<int64_t>(getConfigPositivePercentEffect(config->getTime(), {kFormulaTimeEffect}));
        if (engine::Widget* line = ui_get_child_widget(durationBlock, "Panel_1")) {
            game::ui::fill(
                line, {Fill::shown("Panel_1"), Fill::hidden("Image_1"), Fill::hidden("Image_2"),
                       Fill::key("Label_7", "145106"), Fill::text("Label_8", getTimeDiffDeviationString(seconds))});
            if (auto* time = ui_get_child_text(line, "Label_8")) time->setTextColor(engine::colors::kGreen);
        }
        game::ui::fill(durationBlock, {Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4")});
        durationHeight = static_cast<int32_t>(durationBlock->getContentSize().height + kBlockPadding);
        ui_->addChild(durationBlock);
        // Continuing with a duration height of 50: 600 - 110 + 25 + 98 = 613, which is below the
        // name at 668.
        placeBlock(durationBlock, areaHeight - static_cast<float>(nameHeight + durationHeight) +
                                      static_cast<float>(durationHeight / 2) + kBlockLift);
    }

    // The list gets what the two blocks leave, 490 of 600 in the same example.
    const float listHeight = areaHeight - static_cast<float>(nameHeight + durationHeight);
    // The list is created on the first show that finds the area; later shows just give it the new
    // height and formula.
    if (!scrollView && area) {
        scrollView = MagicFormulaScrollView::create();
        if (scrollView) {
            scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
            scrollView->setPosition({});
            scrollView->setContentSize({areaSize.width, listHeight});
            scrollView->setLocalZOrder(kFormulaScrollZOrder);
            area->addChild(scrollView);
            scrollView->setTouchChainPriority(kFormulaScrollZOrder);
            scrollView->setTouchChainEnabled(true);
        }
    }
    if (!scrollView) return;
    scrollView->initScrollView(static_cast<int32_t>(listHeight));
    // Must run before canActive() is asked below, because the requirements are worked out while
    // the rows are laid.
    scrollView->showReward(formulaId, equipmentId);

    if (!actionButton) return;
    if (scrollView->canActive()) {
        if (owned) {
            fill({Fill::key("Button_yes", "B100020")});
        } else if (unlockType == kResearchUnlock) {
            fill({Fill::key("Button_yes", "B100216")});
        }
        actionButton->setBright(true);
        // Comes after the captions above so that it replaces the one for owned formulas when no
        // equipment is chosen.
        if (equipmentId == -1 && owned) fill({Fill::key("Button_yes", "B100033")});
    } else {
        actionButton->setBright(false);
    }
}

// Checks the tap from the list to the close button to the action button, and the first that takes
// it ends the search. Taps outside the window or on no control return true without doing anything.
bool MagicFormulaInfoWnd::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    if (scrollView && scrollView->onClick(touch)) return true;
    if (ui_child_is_clicked(ui_, "Button_close", touch)) {
        closeLayer();
        return true;
    }
    if (!actionButton || !ui_is_clicked(actionButton, touch)) return true;
    const auto config = MagicFormulaConfig::getMagicFormulaConfig(formulaId);
    if (!config) return false;
    const bool ready = scrollView && scrollView->canActive();
    const bool owned = formulaOwned(formulaId);
    // With no equipment there is nothing to apply the formula to, so the button just closes the
    // window.
    if (owned && equipmentId == -1) {
        if (ready) closeLayer();
        return true;
    }
    if (!owned) {
        // An unmet requirement leaves the window open, so the player can still tap the rows of
        // missing items.
        if (ready) {
            EquipmentManager::getInstance()->doUnlockMagicFormula(formulaId);
            closeLayer();
        }
        return true;
    }
    if (!ready) return true;
    const auto equipment = EquipmentDataManager::getInstance()->getEquipmentData(equipmentId);
    if (!equipment) return false;
    // Equipment that already has an active formula asks for confirmation before the new one is
    // applied.
    if (magic_house::formulaActive(*equipment)) {
        WindowController::getInstance()->showConfirmWindow(
            "A10000", "A20023",
            engine::call([formula = formulaId, equipment = equipmentId] { useFormula(formula, equipment); }),
            {.okText = "B100033", .cancelText = "B100034"});
        return true;
    }
    useFormula(formulaId, equipmentId);
    return true;
}

// Static, so the confirmation callback can run it without holding the window. It sends the
// request, closes this window without waiting for a result, and then tells the observers.
void MagicFormulaInfoWnd::useFormula(int32_t formula, int32_t equipment) {
    EquipmentManager::getInstance()->doUseMagicFormula(formula, equipment);
    closeLayer();
    notify(note::kUiCloseFormulaWindow);
}
