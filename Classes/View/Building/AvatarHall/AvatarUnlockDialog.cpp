/*
 * Runs the dialog that opens the avatar hall, either for free from a certain stronghold level or
 * by paying an unlock item. showWindow fetches the layer from the main scene and has initWindow
 * load and fill the window; the item counts and buttons stored there decide what onClick does
 * later. An unlock request is answered through notifications: success closes the dialog, failure
 * ends the wait. The item unlock also starts a wait with a spinner, which update turns each frame
 * and gives up after kWaitSeconds.
 */
#include "Classes/View/Building/AvatarHall/AvatarUnlockDialog.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/AvatarHall/AvatarHallPopup.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr const char* kGiftBagKey = "unlock_temple";
// These two values tell doUnlockBeastiary which way of unlocking was chosen.
constexpr int32_t kFreeUnlock = 0;
constexpr int32_t kItemUnlock = 1;
constexpr float kTextWidth = 540;

// The panel has to be named as well, since "Button_left" is looked up in both Panel_bt1 and
// Panel_bt3.
engine::Button* buttonOf(engine::Widget* window, std::string_view panel, std::string_view name) {
    return ui_get_child_button(ui_get_child_widget(window, panel), name);
}

}  // namespace

AvatarUnlockDialog::~AvatarUnlockDialog() = default;

void AvatarUnlockDialog::showWindow() {
    if (AvatarUnlockDialog* layer = getPopupLayer()) layer->initWindow();
}

// More than a getter: it also makes the layer visible, puts it in the touch chain and calls
// onShow. The result is null without a main scene or dialog.
AvatarUnlockDialog* AvatarUnlockDialog::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return nullptr;
    AvatarUnlockDialog* layer = scene->getAvatarUnlockDialog();
    if (!layer) return nullptr;
    layer->setVisible(true);
    layer->setTouchChainEnabled(true);
    layer->onShow();
    return layer;
}

void AvatarUnlockDialog::closeLayer() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeAvatarUnlockDialog();
}

bool AvatarUnlockDialog::init() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    setVisible(true);
    // Only the mask is made here; the window stays null until initWindow, so isWindowShowing
    // answers false up to then.
    mask = avatar_hall::addMask(this);
    observe(this, note::kUnlockBeastiaryOk, &AvatarUnlockDialog::onUnlockAvatarHallOK);
    observe(this, note::kUnlockBeastiaryFailed, &AvatarUnlockDialog::onUnlockAvatarHallFailed);
    scheduleUpdate();
    return true;
}

bool AvatarUnlockDialog::isWindowShowing() { return window && window->isVisible(); }

void AvatarUnlockDialog::initWindow() {
    // Taken before showWindow fills the slot. The text block below is added and the window made
    // taller only on the first showing; without this flag both would happen again at each opening.
    const bool first = !window;
    avatar_hall::showWindow(this, window, "new/build_monster_1_1", mask);
    if (!window) return;
    game::ui::setText(window, "Label_top", "144700");
    ui_set_image(window, "Image_pic", "build_show_new1");
    if (first) {
        engine::Widget* block = nullptr;
        createWidget(block, "new/font_build_monster_1_1");
        auto* holder = ui_get_child_widget(window, "Panel_font");
        if (block && holder) {
            float textHeight = 0;
            if (auto* text = ui_get_child_text(block, "Label_text")) {
                text->setContentSize({kTextWidth, text->getContentSize().height});
                // A text area of height 0 leaves the height open, so the text wraps at kTextWidth
                // and its real height can be read once it is set.
                text->setTextAreaSize({kTextWidth, 0});
                text->setAlignment(engine::TextAlign::Center);
                game::ui::setMultiLineText(text, "144701", false, false);
                textHeight = text->getContentSize().height;
                text->setContentSize({kTextWidth, textHeight});
            }
            holder->addChild(block);
            // The window grows with the text: a height of 90 adds 60.
            window->setContentSize({window->getContentSize().width, window->getContentSize().height + textHeight - 30});
        }
    }

    const int32_t stronghold = BuildingController::getInstance()->getStrongholdLevel();
    const auto hall = BuildingConfig::getBuildingConfig(BuildingType::kAvatarHall, 1);
    if (!hall || hall->preBuildings.empty()) return;
    // The free unlock takes its stronghold level from the first building that level 1 of the hall
    // requires.
    const int32_t needed = hall->preBuildings.front().level;

    freeButton = buttonOf(window, "Panel_bt1", "Button_left");
    freeUnlockOpen = FunctionDesc::getFunctionDesc("avatarhall_free") != nullptr;
    if (freeButton) {
        if (freeUnlockOpen) {
            fill(freeButton,
                 {Fill::hidden("Label_center"), Fill::key("Label_up", "144702"),
                  Fill::text("Label_down", tr("144703", needed)), Fill::bright("Button_left", stronghold >= needed)});
            // With a needed level of 10, stronghold 9 leaves the button dim and disabled, and 10
            // turns it on.
            freeButton->setEnabled(stronghold >= needed);
        } else {
            // With the free unlock switched off the button carries a single centred label, and
            // onClick uses it to close the dialog.
            fill(freeButton,
                 {Fill::key("Label_center", "B100034"), Fill::hidden("Label_up"), Fill::hidden("Label_down")});
        }
    }

    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kAvatarHall);
    if (!desc) return;
    std::tie(unlockItemId, neededCount) = readIdAndCount(desc->getUnlockItem());
    const auto item = ItemDesc::getItemDesc(unlockItemId);
    if (!item) return;
    ImageDownloaderNode::downloadImage(window, "Image_icon", item->getIconBg(), "icon_material_0000");
    show_item_num_icon(ui_get_child_widget(window, "Image_icon"), item->getIconNum());
    const auto held = GameUser::getInstance()->getItem(unlockItemId);
    ownedCount = held ? held->getCount() : 0;
    // Holding 2 of 3 shows Panel_bt2, holding 3 shows Panel_bt3. onClick compares the same stored
    // counts again, so the button's meaning matches the panel shown.
    const bool enough = ownedCount >= neededCount;
    const std::string description = tr(item->getDescription());
    fill(window, {Fill::text("Label_name", tr(std::as_const(*item).getName())),
                  Fill::text("Label_text", description.empty() ? std::string(" ") : description),
                  Fill::text("Label_number", tr("140302", ownedCount)), Fill::shown("Panel_bt2", !enough),
                  Fill::shown("Panel_bt3", enough)});
    itemButton = enough ? buttonOf(window, "Panel_bt3", "Button_left") : buttonOf(window, "Panel_bt2", "Button_right");
    if (!itemButton) return;
    fill(itemButton, {Fill::key("Label_up", "144704")});
    if (!enough) fill(itemButton, {Fill::key("Label_down", "144705")});
}

bool AvatarUnlockDialog::onClick(engine::Touch* touch) {
    // During a wait every tap is swallowed here, the close button's included, until an answer or
    // the timeout ends it.
    if (!window || !ui_is_clicked(window, touch) || busy) return true;
    if (ui_child_button_is_clicked(window, "Button_close", touch)) {
        closeLayer();
        return true;
    }
    if (freeButton && ui_is_clicked(freeButton, touch)) {
        // A free button disabled by a low stronghold matches neither branch, and the tap goes on
        // to the item button.
        if (freeButton->isEnabled() && freeUnlockOpen) {
            BuildingManager::getInstance()->doUnlockBeastiary(kFreeUnlock, BuildingType::kAvatarHall);
            return true;
        }
        if (!freeUnlockOpen) {
            closeLayer();
            return true;
        }
    }
    if (itemButton && ui_is_clicked(itemButton, touch)) {
        if (ownedCount >= neededCount) {
            // The wait is set up before the request goes out, because endWait ignores a failure
            // that finds busy unset.
            busy = true;
            busySince = client_timestamp();
            spinner = game::ui::addSpinnerOn(itemButton);
            itemButton->setBright(false);
            BuildingManager::getInstance()->doUnlockBeastiary(kItemUnlock, BuildingType::kAvatarHall);
            return true;
        }
        auto* recharge = RechargeDataManager::getInstance();
        const auto bag = recharge->specialBagMaps.find(kGiftBagKey);
        const auto bagId = recharge->specialBagIds.find(kGiftBagKey);
        // The gift bag is offered only if both maps know the key, as its data and its id are both
        // needed; otherwise the general recharge screen opens. Either way this dialog closes.
        if (bag != recharge->specialBagMaps.end() && bagId != recharge->specialBagIds.end()) {
            recharge->addGiftBagData(bag->second);
            CommonPopupLayer::showRechargeRichBag(bagId->second, nullptr);
        } else {
            UIManager::getInstance()->showRechargeLayer();
        }
        closeLayer();
        return true;
    }
    return false;
}

void AvatarUnlockDialog::onUnlockAvatarHallOK(engine::Payload /*payload*/) { closeLayer(); }

void AvatarUnlockDialog::onUnlockAvatarHallFailed(engine::Payload /*payload*/) { endWait(); }

/// A refused or unanswered unlock gives the dialog back to the player.
void AvatarUnlockDialog::endWait() {
    // A failure that arrives without a wait, as after a free unlock, changes nothing. The spinner
    // is left to update, which removes it once busy is down.
    if (!busy) return;
    busy = false;
    if (itemButton) itemButton->setBright(true);
}

void AvatarUnlockDialog::update(float /*seconds*/) {
    // Both times are in milliseconds, hence the factor 1000. The timeout is checked before the
    // spinner is handled, so an expired wait loses its spinner in the same frame.
    if (busy && client_timestamp() - busySince >= kWaitSeconds * 1000) endWait();
    if (busy) {
        game::ui::turnSpinner(spinner);
    } else {
        game::ui::removeSpinner(spinner);
    }
}
