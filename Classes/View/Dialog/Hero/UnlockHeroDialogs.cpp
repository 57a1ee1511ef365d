/*
 * Asks the player to confirm spending an item on a hero or on the lord's next level. Each
 * showBuffWindow has the base fill the window through showItem, which compares the owned count
 * with the needed one and keeps the result in canUnlock. onClick and confirm rely on that stored
 * result: they either call the subclass's unlock or lead to the gift panel for the item. A notice
 * of updated hero data closes whichever dialog is open.
 */
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

/// The camera masks of a dialog drawn by the UI camera or by the default one.
constexpr uint16_t kUnlockUICameraMask = 16;
constexpr uint16_t kUnlockDefaultCameraMask = 1;

}  // namespace

// Both dialogs.

bool UnlockHeroDialogBase::init() {
    if (!initFrame()) return false;
    observe(this, note::kUiHeroInfoUpdated, &UnlockHeroDialogBase::onHatchOK);
    scheduleUpdate();
    return true;
}

void UnlockHeroDialogBase::initWindow() { loadWindow(kLayout, kHeightShare); }

// Picks one of two panels by whether the player has enough: with 5 needed, 5 owned shows Panel_a
// and 4 owned shows Panel_b. shortKey is used only for the second. The choice is made once here
// and is not renewed while the window stays open.
bool UnlockHeroDialogBase::showItem(int32_t shownItem, int32_t count, const std::string& shortKey) {
    initWindow();
    itemId = shownItem;
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!desc || !ui_) return false;
    const auto item = GameUser::getInstance()->getItem(itemId);
    // An item the player does not have counts as zero owned.
    const int32_t owned = item ? item->getCount() : 0;
    canUnlock = owned >= count;
    fill({Fill::shown("Panel_a", canUnlock), Fill::shown("Panel_b", !canUnlock)});
    confirmPanel = child(canUnlock ? "Panel_a" : "Panel_b");
    if (VERIFY(confirmPanel)) {
        if (canUnlock) {
            fill(confirmPanel, {Fill::key("Label_t", "B100020"), Fill::text("Label_n", std::to_string(count))});
        } else {
            fill(confirmPanel, {Fill::text("Label_up", std::to_string(count)), Fill::key("Label_down", shortKey)});
        }
        confirmButton = ui_get_child_button(confirmPanel, "Button_1");
        VERIFY(confirmButton);
    }
    fill({Fill::key("Label_name", desc->getName()), Fill::key("Label_text", desc->getDescription()),
          Fill::text("Label_s", toThousandSeparatorString(owned))});
    // Each of the two widgets is searched for its own icon and number; the confirm panel is
    // skipped when the layout lacks it.
    for (engine::Widget* part : {ui_, confirmPanel}) {
        if (!part) continue;
        ImageDownloaderNode::downloadImage(part, "Image_icon", desc->getIconBg(), picture::kIconMaterial0000, true);
        show_item_num_icon(part, desc->getIconNum());
    }
    return true;
}

// A tap outside the window is taken as handled and leaves it open.
bool UnlockHeroDialogBase::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [this] { close(); }}})) return true;
    if (!confirmPanel || !ui_is_clicked(confirmPanel, touch)) return false;
    confirm();
    // Enough items start the unlock, which the tap does not count as handled; too few lead to the gift bag.
    return !canUnlock;
}

void UnlockHeroDialogBase::confirm() {
    if (!canUnlock) {
        ItemController::getInstance()->openGiftPanel(itemId);
        close();
        return;
    }
    // The busy mark goes on before unlock, so a second tap while it lasts is dropped here and
    // starts no second unlock.
    if (!confirmButton || isBusy(confirmButton)) return;
    showBusy(confirmButton, note::kUiHeroInfoUpdated);
    unlock();
}

// The payload is not read, so any update of the hero data closes the dialog, whatever caused it.
void UnlockHeroDialogBase::onHatchOK(engine::Payload /*payload*/) { close(); }

// The hero.

void UnlockHeroDialog::showWindow(int32_t itemId, int32_t count, int32_t heroId) {
    if (UnlockHeroDialog* dialog = getPopupLayer()) dialog->showBuffWindow(itemId, count, heroId);
}

UnlockHeroDialog* UnlockHeroDialog::getPopupLayer() { return popupOf<UnlockHeroDialog>(ScreenId::UnlockHeroDialog); }

void UnlockHeroDialog::closeLayer() { closeInScene(ScreenId::UnlockHeroDialog); }

void UnlockHeroDialog::showBuffWindow(int32_t shownItem, int32_t count, int32_t shownHero) {
    // Stored before the window is filled, because unlock later takes the hero from this field.
    heroId = shownHero;
    if (!showItem(shownItem, count, "B100378")) return;
    // The layout is shared with the level dialog; the parts hidden here include the labels where
    // that one writes the two levels.
    fill({Fill::key("Label_top", "160512"), Fill::hidden("Image_ban"), Fill::hidden("Image_right"),
          Fill::hidden("Label_right"), Fill::hidden("Label_left")});
}

// Closes right after the request, without waiting for the update notice.
void UnlockHeroDialog::unlock() {
    HeroController::getInstance()->unlockHero(heroId);
    closeLayer();
}

// The lord's level.

void UnlockHeroLevelDialog::showWindow(int32_t itemId, int32_t count, int32_t level) {
    UnlockHeroLevelDialog* dialog = getPopupLayer();
    if (!dialog) return;
    dialog->showBuffWindow(itemId, count, level);
    const MainScene* scene = UIManager::getInstance()->getMainScene();
    // Set on every showing, as the main scene may have changed cameras since; with no main scene
    // the default mask applies.
    dialog->setCameraMask(scene && scene->isUseUICamera() ? kUnlockUICameraMask : kUnlockDefaultCameraMask);
}

UnlockHeroLevelDialog* UnlockHeroLevelDialog::getPopupLayer() {
    return popupOf<UnlockHeroLevelDialog>(ScreenId::UnlockHeroLevelDialog);
}

void UnlockHeroLevelDialog::closeLayer() { closeInScene(ScreenId::UnlockHeroLevelDialog); }

void UnlockHeroLevelDialog::showBuffWindow(int32_t shownItem, int32_t count, int32_t level) {
    if (!showItem(shownItem, count, "B100348")) return;
    // The labels show the step from one level to the next: level 4 puts 4 on the left and 5 on the
    // right.
    fill({Fill::key("Label_top", "160511"),
          Fill::text("Label_left", ui_get_string_with_arg_1("900310", std::to_string(level))),
          Fill::text("Label_right", ui_get_string_with_arg_1("900310", std::to_string(level + 1)))});
}

// Leaves the dialog open under its busy mark; the notice of updated hero data closes it through
// onHatchOK.
void UnlockHeroLevelDialog::unlock() { UserManager::getInstance()->doUnlockHeroLevel(); }
