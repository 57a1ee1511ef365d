/*
 * Takes an egg from the question whether to hatch it to the display of what came out. The
 * confirmation compares what the player holds with what the egg's config row asks for, and its
 * button then either sends the use-item request or opens the store. The kHatchEggOk reply comes
 * back to the confirmation, which passes it on with its own egg id; the success window decides
 * whether the reply belongs to that egg, and the confirmation closes only if it does. The success
 * window then shows either the effect lines of a new beast or the item received instead.
 */
#include "Classes/View/Building/Beast/HatchDialogs.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kConfirmLayout[] = "new/build_monster_8_1";
constexpr char kSuccessLayout[] = "new/build_monster_9_1";
constexpr char kSuccessTextLayout[] = "new/font_build_monster_1_1";
constexpr char kHatchDialogStandBy[] = "icon_material_0000";
constexpr double kConfirmShare = 0.6;
constexpr double kSuccessShare = 0.55;
constexpr float kSuccessTextWidth = 540;
// Taken off the text's height when the success window grows: a text 50 high makes the window 20
// higher.
constexpr float kSuccessTextSpare = 30;
constexpr float kSuccessBodyWidth = 580;

// An item the player has no record of counts as 0.
int32_t heldCountOf(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

}  // namespace

// ---- The confirmation ----------------------------------------------------------------------------------------------

HatchConfirmDialog* HatchConfirmDialog::showWindow(int32_t itemId) {
    auto* dialog = popupOf<HatchConfirmDialog>(ScreenId::HatchConfirmDialog);
    if (dialog) dialog->showBuffWindow(itemId);
    return dialog;
}

void HatchConfirmDialog::closeLayer() { closeInScene(ScreenId::HatchConfirmDialog); }

bool HatchConfirmDialog::init() {
    if (!initFrame()) return false;
    observe(this, note::kHatchEggOk, &HatchConfirmDialog::onHatchOK);
    return true;
}

void HatchConfirmDialog::initWindow() { loadWindow(kConfirmLayout, kConfirmShare); }

// The egg's config row names the needed item in para1 and the needed number in para2. If the
// window, the egg's row or that item's description is missing, canHatch_ and actionButton keep
// their earlier values.
void HatchConfirmDialog::showBuffWindow(int32_t id) {
    initWindow();
    itemId = id;
    const auto rule = ItemConfig::getItemConfig(itemId);
    const auto need = rule ? ItemDesc::getItemDesc(rule->getPara1()) : nullptr;
    if (!ui_ || !need) return;
    const int32_t needCount = rule->getPara2();
    // Holding exactly the needed number is enough: with 10 needed, 10 held shows Panel_a and
    // hatches, while 9 shows Panel_b, whose button leads to the store.
    canHatch_ = heldCountOf(rule->getPara1()) >= needCount;
    engine::Widget* panel = child(canHatch_ ? "Panel_a" : "Panel_b");
    fill({Fill::shown("Panel_a", canHatch_), Fill::shown("Panel_b", !canHatch_)});
    if (canHatch_) {
        fill(panel, {Fill::key("Label_t", "B100020"), Fill::text("Label_n", std::to_string(needCount))});
    } else {
        fill(panel, {Fill::text("Label_up", std::to_string(needCount)), Fill::key("Label_down", "144509")});
    }
    // Looked up inside the chosen panel, because Button_1 is the name used for either panel;
    // onClick then tests only the button the player can see.
    actionButton = panel ? ui_get_child_widget(panel, "Button_1") : nullptr;
    fill({Fill::key("Label_top", "144508"), Fill::text("Label_name", need->getName()),
          Fill::key("Label_text", need->getDescription()),
          Fill::text("Label_s", tr("140302", heldCountOf(rule->getPara1())))});
    // The needed item's icon and number go on the window itself and again on the chosen panel,
    // which may be null.
    for (engine::Widget* holder : {ui_, panel}) {
        if (!holder) continue;
        ImageDownloaderNode::downloadImage(holder, "Image_icon", need->getIconBg(), kHatchDialogStandBy);
        show_item_num_icon(holder, need->getIconNum());
    }
}

// A click on the action button goes by canHatch_ as it was when the window was filled; the held
// number is not read again here.
bool HatchConfirmDialog::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "closeBtn_click", [] {
                              notify(note::kSetScrollviewTrue);
                              closeLayer();
                          }}}))
        return true;
    if (!actionButton || !ui_button_is_clicked(actionButton, touch)) return false;
    if (!canHatch_) {
        logClick("rechargeBtn_click");
        UIManager::getInstance()->showRechargeLayer();
        notify(note::kSetScrollviewTrue);
        closeLayer();
        return true;
    }
    logClick("hatchBtn_click");
    // The dialog stays open while the request runs: onHatchOK closes it on the reply, and a
    // use-item error only ends the mark, so the player can press again.
    showBusy(actionButton, BusyNotifications{.reply = note::kHatchEggOk, .error = note::kUiUseItemError});
    UserManager::getInstance()->doUseItem(itemId, 1, true);
    return false;
}

// A reply about another egg gives false and leaves this dialog waiting for its own.
void HatchConfirmDialog::onHatchOK(engine::Payload payload) {
    if (HatchSuccessDialog::showHatchResult(payload, itemId)) closeLayer();
}

// ---- The success ---------------------------------------------------------------------------------------------------

// The lines are added under those of an earlier show of the same opening.
void HatchSuccessScrollView::showReward(int32_t beastId) {
    // The call moves cursor and actualHeight past the new lines, so the list can be fitted to its
    // content only afterwards.
    game::beast::addEffectLines(container, beastId, cursor, actualHeight);
    resize();
}

HatchSuccessDialog* HatchSuccessDialog::showWindow(int32_t beastId, int32_t itemId, int32_t count) {
    auto* dialog = popupOf<HatchSuccessDialog>(ScreenId::HatchSuccessDialog);
    if (dialog) dialog->showBuffWindow(beastId, itemId, count);
    return dialog;
}

// True means that the reply was this egg's, not that a window opened: a reward without exactly one
// item gives true and shows nothing.
bool HatchSuccessDialog::showHatchResult(engine::Payload payload, int32_t itemId) {
    const auto result = game::beast::hatchResultOf(payload, itemId);
    if (!result) return false;
    if (result->item) showWindow(result->beastId, result->item->first, result->item->second);
    return true;
}

void HatchSuccessDialog::showBuffWindow(int32_t beastId, int32_t itemId, int32_t count) {
    // Has to be read before loadWindow, which gives ui_ its value.
    const bool first = ui_ == nullptr;
    if (!loadWindow(kSuccessLayout, kSuccessShare)) return;
    // The layout's own height is kept from the first load because the end of this method
    // overwrites it. With a layout 800 high and a text 60 high the window becomes 830, and a
    // second show starts from 800 again, not from 830.
    if (first) windowHeight = ui_->getContentSize().height;
    fill({Fill::key("Label_top", "144510")});
    const auto beast = BeastConfig::getBeastConfig(beastId);
    if (!beast) return;
    // A new beast is reported as its own reward, so equal ids mean new; with different ids the
    // item is what the player got in place of the beast.
    const bool isNew = beastId == itemId;
    std::string textKey;
    if (isNew) {
        textKey = "144511";
        fill({Fill::hidden("Panel_a"), Fill::shown("Panel_b"), Fill::hidden("Image_lock")});
        engine::Widget* panel = child("Panel_b");
        // The list is made once and kept for later shows, which only set its geometry again and
        // add lines.
        if (!body && panel)
            body = addWindowList(panel, HatchSuccessScrollView::create(),
                                 {kSuccessBodyWidth, panel->getContentSize().height});
        if (body && panel) {
            body->initScrollView(panel->getContentSize().height);
            body->showReward(beastId);
        }
    } else {
        textKey = "144512";
        fill({Fill::shown("Panel_a"), Fill::hidden("Panel_b"), Fill::shown("Image_lock"),
              Fill::key("Label_11", "144513")});
        if (const auto desc = ItemDesc::getItemDesc(itemId)) {
            ImageDownloaderNode::downloadImage(ui_, "Image_icon_up", desc->getIconBg(), kHatchDialogStandBy);
            if (engine::Widget* icon = child("Image_icon_up")) show_item_num_icon(icon, desc->getIconNum());
            fill({Fill::text("Label_name_1", desc->getName() + " x" + std::to_string(count))});
        }
    }
    float textHeight = 0;
    // The text block is made afresh on every show, so the earlier one has to leave the panel first
    // or both texts would lie over each other.
    if (textBlock && textBlock->getParent()) textBlock->removeFromParent();
    textBlock = game::beast::textBlock(kSuccessTextLayout, tr(textKey), kSuccessTextWidth, textHeight);
    if (engine::Widget* holder = child("Panel_tiao"); holder && textBlock) holder->addChild(textBlock);
    ui_->setContentSize({ui_->getContentSize().width, windowHeight + textHeight - kSuccessTextSpare});
    fill({Fill::key("Label_name", beast->getName())});
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", beast->getIcon(), kHatchDialogStandBy);
}

bool HatchSuccessDialog::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    return onClicks(touch, {{"Button_close", "closeBtn_click", [this] { closeLayer(); }}});
}

// Posts kSetScrollviewTrue itself, unlike the confirmation's closeLayer, which leaves that to its
// click handlers.
void HatchSuccessDialog::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::HatchSuccessDialog);
}
