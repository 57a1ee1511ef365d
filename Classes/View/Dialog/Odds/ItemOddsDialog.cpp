/*
 * Shows one popup with a title, an explanation and the odds list, and runs the follow-up work when
 * it is closed. The static calls find the dialog through getPopupLayer and do nothing when that
 * gives null. A show loads the window, places the texts and creates the list, and only then hands
 * the list its ids. The type stored by an id show picks the layout, decides whether a second
 * button closes, and limits the guide check to stages. Closing by a button runs the callback, then
 * the guide check, then takes the dialog off the scene.
 */
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"

#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr int32_t kOddsMaskZOrder = 1;
/// The list's content reaches this far over its top line.
constexpr int32_t kOddsListOverhang = 30;
constexpr float kOddsTextWidth = 540;
/// The guide's area that points at the close button of a stage's odds.
constexpr char kPuzzleBackArea[] = "click_puzzle_pop_back";
/// The stage whose guide jumps ahead for a player who left it unfinished, and the stage guide that stands for another.
constexpr char kJumpStage[] = "5100024";
constexpr int32_t kJumpStageEntryMarker = 2;
constexpr char kJumpTrigger[] = "keep_2|player_unfinish_5100024";
constexpr char kReplacedTrigger[] = "keep_1|player_win_5100170";
constexpr char kReplacingTrigger[] = "keep_1|player_win_5100091";

// A trigger without a configured step counts as no trigger step, so callers can ask about names
// they have just put together.
bool isTriggerStep(const std::string& trigger) {
    const auto step = NewTutorialConfig::getNewTutorialConfigByTrigger(trigger);
    return step && step->isTrigger();
}

}  // namespace

void ItemOddsDialog::showOdds(int32_t id, int32_t type) {
    if (ItemOddsDialog* dialog = getPopupLayer()) dialog->showOddsWindow(id, type);
}

void ItemOddsDialog::showOdds(const std::string& first, const std::string& second, int32_t mode) {
    if (ItemOddsDialog* dialog = getPopupLayer()) dialog->showOddsWindow(first, second, mode);
}

void ItemOddsDialog::setFromMonsterData(engine::CallAction* action) {
    if (ItemOddsDialog* dialog = getPopupLayer()) dialog->setFromMonsterDataFuc(action);
}

ItemOddsDialog* ItemOddsDialog::getPopupLayer() { return popupOf<ItemOddsDialog>(ScreenId::ItemOddsDialog); }

void ItemOddsDialog::closeLayer() { closeInScene(ScreenId::ItemOddsDialog); }

engine::Widget* ItemOddsDialog::loadTextBlock(engine::Node* parent, const std::string& key, float textWidth,
                                              int32_t* height) {
    // The height is zeroed before the label is looked up, so a failed load leaves the caller with
    // 0 and the list gets the whole area.
    engine::Widget* block = game::ui::createWidget(parent, kTextBlockLayout, engine::Vec2{});
    *height = 0;
    engine::Text* text = block ? ui_get_child_text(block, "Label_text") : nullptr;
    if (!VERIFY(text)) return block;
    // The width is fixed before the text is set, because the height read afterwards has to be that
    // of the wrapped lines.
    text->setTextAreaSize({textWidth, 0});
    text->setContentSize({textWidth, text->getContentSize().height});
    game::ui::setMultiLineText(text, key);
    *height = static_cast<int32_t>(text->getContentSize().height);
    return block;
}

bool ItemOddsDialog::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kOddsMaskZOrder);
    return true;
}

void ItemOddsDialog::initWindow() {
    // Reads type_, so an id show must store its type before it calls this.
    loadWindow(type_ == ItemOddTableViewLayer::kMiniGameStage ? kStageLayout : kLayout, kHeightShare);
}

void ItemOddsDialog::showTextAndList(const std::string& title, const std::string& text, int32_t listTop) {
    if (!ui_) return;
    fill({Fill::text("Label_top", title)});
    engine::Widget* area = child("Panel_ScrollView");
    if (!VERIFY(area)) return;
    area->setSwallowTouches(true);
    // A show on an open dialog replaces the explanation of the one before.
    if (engine::Node* old = area->getChildByName(kTextBlockLayout)) old->removeFromParent();
    int32_t textHeight = 0;
    if (engine::Widget* block = loadTextBlock(area, text, kOddsTextWidth, &textHeight)) {
        block->setName(kTextBlockLayout);
        // With listTop 570 and a text 60 high the block sits at 540, half the text's height under
        // the line, and the list is created with the remaining 510. The size passed along with the
        // list is then 550 by 600.
        block->setPosition({0, static_cast<float>(listTop - textHeight / 2)});
    }
    // The list is created once per dialog; a later show keeps it and the caller gives it the new
    // ids.
    if (list_) return;
    list_ = addWindowList(area, ItemOddTableViewLayer::create(listTop - textHeight),
                          {kListWidth, static_cast<float>(listTop + kOddsListOverhang)});
}

void ItemOddsDialog::showOddsWindow(int32_t id, int32_t type) {
    type_ = type;
    initWindow();
    switch (type) {
        case ItemOddTableViewLayer::kItemBox: {
            // An id without a description or configuration still opens the window, with an empty
            // title or explanation.
            const auto desc = ItemDesc::getItemDesc(id);
            const auto config = ItemConfig::getItemConfig(id);
            showTextAndList(desc ? tr(desc->getName()) : "", config ? config->getOddsTipStr() : "", kListTop);
            break;
        }
        case ItemOddTableViewLayer::kCasinoPrize: showTextAndList(tr("205305"), tr("205306"), kListTop); break;
        case ItemOddTableViewLayer::kMiniGameStage:
            showTextAndList(tr("205305"), tr("208106"), kStageListTop);
            // Both layouts of the lower edge share one place: a stage the activity data knows gets
            // the label, any other stage gets the button, and the unused one is hidden.
            if (ActivityDataManager::getInstance()->getMiniGameDataById(id)) {
                fill({Fill::hidden("Button_1"), Fill::key("Label_1", "B100247")});
            } else {
                fill({Fill::hidden("Label_1"), Fill::key("Button_1", "B100033")});
            }
            // Kept for the guide check on close, which ignores ids below 1 such as the initial -1.
            stageId_ = id;
            break;
        default:
            // No other type has a text: the dialog is not shown for it.
            closeLayer();
            return;
    }
    // Comes after the texts, since showTextAndList creates the list; it stays null when the window
    // or its scroll area is missing.
    if (list_) list_->showReward(id, ItemOddData::kTopLevel, type);
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                {"1", "14ItemOddsDialog"},
                                                {"2", "itemOddWindow_show"},
                                                {"3", "itemId_" + std::to_string(id)}});
}

// The meaning of the two strings depends on the mode. In the marked mode they are the ids and
// their drop marks; in the named mode the first is the text key of the name put into the
// explanation, and the second holds the ids. Any other mode closes the dialog.
void ItemOddsDialog::showOddsWindow(const std::string& first, const std::string& second, int32_t mode) {
    initWindow();
    if (mode == kMarkedMode) {
        showTextAndList(tr("300617"), tr("300618"), kListTop);
        if (list_) list_->showRewardRedOrGreenText(first, second, kMarkedMode);
    } else if (mode == kNamedMode) {
        showTextAndList(tr("137802"), tr("137803", tr(first)), kListTop);
        if (list_) list_->showReward(second, kNamedMode);
    } else {
        closeLayer();
    }
}

// A null action is ignored and leaves an earlier callback in place.
void ItemOddsDialog::setFromMonsterDataFuc(engine::CallAction* action) {
    // The reference lets go of an action that this one replaces.
    if (action) closeCallback_ = action;
}

bool ItemOddsDialog::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    // A touch beside the window returns true but does not close the dialog; only the buttons below
    // do.
    if (!ui_is_clicked(ui_, touch)) return true;
    const bool stage = type_ == ItemOddTableViewLayer::kMiniGameStage;
    if (clicked("Button_close", touch) || (stage && clicked("Button_1", touch))) {
        close();
        return true;
    }
    return false;
}

// The callback and the guide check run before the dialog leaves the scene, as the check still
// reads the dialog's type and stage.
void ItemOddsDialog::close() {
    if (closeCallback_) closeCallback_->execute();
    setCheckGuideAfterClose();
    closeLayer();
}

void ItemOddsDialog::setCheckGuideAfterClose() {
    // Nothing is fired when the guide itself led the tap, outside stages, or when the new forced
    // guide is off or has no start id.
    if (guideClicked_ || type_ != ItemOddTableViewLayer::kMiniGameStage || !NewTutorialConfig::isUseNewForceGuide() ||
        NewTutorialConfig::getNewForceStartGuideId() <= 0 || stageId_ < 1) {
        return;
    }
    const std::string stage = std::to_string(stageId_);
    // Stronghold level 3 and stage 5100001 give "keep_3|player_win_5100001".
    std::string trigger =
        "keep_" + std::to_string(BuildingController::getInstance()->getStrongholdLevel()) + "|player_win_" + stage;
    // The marker has to be above 2, so 3 is the first value that switches this stage to the jump
    // trigger. The jump status is stored only if that trigger has a step.
    if (stage == kJumpStage && UserDataManager::getInstance()->miniGameEntryMark > kJumpStageEntryMarker) {
        trigger = kJumpTrigger;
        if (isTriggerStep(trigger)) LocalDataManager::getInstance()->setMarkGuideJumpStage5Status(stage, 2);
    }
    // Only the trigger's name is exchanged; the stage id sent along stays that of the stage shown.
    if (trigger == kReplacedTrigger) trigger = kReplacingTrigger;
    // A step configured under the stage alone, without the level part, also lets the notification
    // out, and the id sent is still the full trigger.
    if (isTriggerStep(trigger) || isTriggerStep("player_win_" + stage)) {
        notify(guide::trigger::kNotification, ValueMap{{"id", trigger}, {"stageid", stage}});
    }
}

engine::Widget* ItemOddsDialog::getUIButton(int32_t* found) {
    const std::vector<std::string> area = uiLimitedGuideArea();
    engine::Widget* button = child("Button_close");
    // The guide's area needs a second part that names this close button. Otherwise the result is
    // null and `found` keeps the caller's value.
    if (area.size() < 2 || area[1].find(kPuzzleBackArea) == std::string::npos || !button) return nullptr;
    if (found) *found = 1;
    return button;
}

bool ItemOddsDialog::onGuideClick(engine::Touch* touch) {
    int32_t found = 0;
    if (getUIButton(&found)) {
        // Makes setCheckGuideAfterClose return at once on the coming close, so a tap that belongs
        // to a running guide does not fire another step.
        guideClicked_ = true;
        return true;
    }
    return TouchChainNode::onGuideClick(touch);
}
