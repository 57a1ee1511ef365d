/*
 * Fills and drives one dialog that serves several buildings, their differences held as rows of a
 * table. initWindow() reads the stronghold level, the free switch and the item counts, chooses the
 * two buttons and stores the results in members. onClick() and the two unlock methods act on those
 * stored values, so initWindow() has to run first, and again when the level or the counts change.
 * Both unlocks send the same request with a different mode, and the busy mark on the pressed
 * button is the only record that an answer is awaited.
 */
#include "Classes/View/Building/BuildingUnlockDialog.h"

#include <cstdlib>
#include <utility>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kFreeUnlock = 0;
constexpr int32_t kItemUnlock = 1;
constexpr float kUnlockTextWidth = 540;
/// The window grows by the explanation's height less the room that the layout keeps for one line.
constexpr float kUnlockTextRoom = 30;

// The panel is looked up first because Panel_bt1 and Panel_bt3 each hold a child named
// Button_left.
engine::Button* unlockButton(engine::Widget* window, std::string_view panel, std::string_view name) {
    return ui_get_child_button(ui_get_child_widget(window, panel), name);
}

/// What both unlocks wait for: the confirmation closes the dialog; a refusal or 30 seconds give the button back.
BusyNotifications unlocking() { return {.reply = note::kUnlockBeastiaryOk, .error = note::kUnlockBeastiaryFailed}; }

/// What sets each building's unlock dialog apart.
using Spec = BuildingUnlockDialog::Spec;
// An empty last field means no gift bag, so unlockWithItem() offers the missing items themselves.
// The table has static storage, which lets each dialog keep a reference to its row for as long as
// it lives.
const Spec kUnlockSpecs[] = {
    {ScreenId::BeastUnlockDialog, BuildingType::kBeastiary, "144500", "144501", "building_icon_103100",
     "beastiary_free", "144502", "144503", "144504", "144505", "unlock_pound"},
    {ScreenId::ShowroomUnlockDialog, BuildingType::kShowroom, "144600", "144601", "build_show_new1", "showroom_free",
     "144602", "144603", "144604", "144605", "unlock_showroom"},
    {ScreenId::TempleUnlockDialog, BuildingType::kTemple, "144700", "144701", "build_temple_new1", "temple_free",
     "144702", "144703", "144704", "144705", "unlock_temple"},
    {ScreenId::BlackMarketUnlockDialog, BuildingType::kBlackMarket, "144900", "144901", "build_heishi_06",
     "blackmarket_free", "144902", "144903", "144904", "144905", ""},
    {ScreenId::MagicHouseUnlockDialog, BuildingType::kMagicHouse, "145100", "145101", "build_magic_new_1",
     "migichouse_free", "145102", "145103", "145104", "145105", ""},
    {ScreenId::Barrack2UnlockDialog, BuildingType::kSecondBarracks, "145200", "145201", "build_magic_new_1",
     "2barracks_free", "145102", "145103", "145104", "145105", ""},
    {ScreenId::AvatarUnlockDialog, BuildingType::kAvatarHall, "144700", "144701", "build_show_new1", "avatarhall_free",
     "144702", "144703", "144704", "144705", "unlock_temple"},
};

}  // namespace

// The result is bound to the reference member spec_, which cannot be empty; a screen without a row
// therefore ends the program instead of returning nothing.
const BuildingUnlockDialog::Spec& BuildingUnlockDialog::specOf(ScreenId screen) {
    for (const Spec& spec : kUnlockSpecs)
        if (spec.screen == screen) return spec;
    // Only the dialogs of the table derive from this one.
    std::abort();
}

bool BuildingUnlockDialog::initUnlockDialog() {
    if (!initFrame()) return false;
    observe(this, note::kUnlockBeastiaryOk, &BuildingUnlockDialog::onUnlockBeastiaryOK);
    return true;
}

void BuildingUnlockDialog::onUnlockBeastiaryOK(engine::Payload /*payload*/) { close(); }

// No flag is kept for this: the state is read from the marks that showBusy() puts on the buttons,
// so it ends by itself when the mark is taken off.
bool BuildingUnlockDialog::isUnlocking() const {
    return RequestingSprite::hasRequestingSprite(itemButton) || RequestingSprite::hasRequestingSprite(freeButton);
}

void BuildingUnlockDialog::initWindow() {
    // Taken before loadWindow(), after which ui_ is set. A repeated call only refreshes texts and
    // buttons; adding the explanation again would stack a second block and make the window grow
    // once more.
    const bool first = !ui_;
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_top", spec_.titleKey)});
    if (*spec_.picture) fill({Fill::image("Image_pic", spec_.picture)});
    if (first) {
        engine::Widget* block = nullptr;
        createWidget(block, "new/font_build_monster_1_1");
        engine::Widget* holder = child("Panel_font");
        if (block && holder) {
            float textHeight = 0;
            if (auto* text = ui_get_child_text(block, "Label_text")) {
                // The width is fixed and the height left at 0 before the text is set, so that the
                // content size read afterwards gives the height of the wrapped lines.
                text->setTextAreaSize({kUnlockTextWidth, 0});
                text->setAlignment(engine::TextAlign::Center);
                game::ui::setMultiLineText(text, spec_.textKey);
                textHeight = text->getContentSize().height;
                text->setContentSize({kUnlockTextWidth, textHeight});
            }
            block->setContentSize({kUnlockTextWidth, textHeight});
            // Hung from the top of its place, so that it grows down and away from the picture.
            block->setPosition({0, holder->getContentSize().height - textHeight});
            holder->addChild(block);
            // An explanation 90 high makes the window 60 taller, since 30 of it already fits; one
            // of exactly 30 leaves the size unchanged.
            ui_->setContentSize(
                {ui_->getContentSize().width, ui_->getContentSize().height + textHeight - kUnlockTextRoom});
        }
    }

    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    const auto config = BuildingConfig::getBuildingConfig(spec_.buildingType, 1);
    // The level for the free unlock is that of the first building required by level 1 of this one.
    // Without such an entry the method stops here and leaves both button members as they were.
    if (!config || config->preBuildings.empty()) return;
    const int32_t required = config->preBuildings.front().level;

    freeButton = unlockButton(ui_, "Panel_bt1", "Button_left");
    isFreeUnlock = FunctionDesc::getFunctionDesc(spec_.freeSwitch) != nullptr;
    if (freeButton) {
        if (isFreeUnlock) {
            fill(freeButton, {Fill::hidden("Label_center"), Fill::key("Label_up", spec_.freeKey),
                              Fill::text("Label_down", tr(spec_.freeLevelKey, std::to_string(required)))});
            // If level 5 is required, a stronghold at 4 shows the button dimmed and disabled, and
            // one at 5 or more makes it usable. onClick() relies on the enabled state and does not
            // compare levels again.
            freeButton->setBright(level >= required);
            freeButton->setEnabled(level >= required);
        } else {
            // Without the free offer the button carries one centred line, and onClick() makes it
            // close the dialog.
            fill(freeButton,
                 {Fill::key("Label_center", "B100034"), Fill::hidden("Label_up"), Fill::hidden("Label_down")});
        }
    }

    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(spec_.buildingType);
    if (!desc) return;
    std::tie(unlockItemId, unlockItemCount) = readIdAndCount(desc->getUnlockItem());
    // Without the item's description its part of the window stays as the layout has it, none counts as held, and
    // the buttons still follow the counts.
    ownedCount = 0;
    if (const auto item = ItemDesc::getItemDesc(unlockItemId)) {
        ImageDownloaderNode::downloadImage(ui_, "Image_icon", item->getIconBg(), "icon_material_0000");
        show_item_num_icon(child("Image_icon"), item->getIconNum());
        const auto held = GameUser::getInstance()->getItem(unlockItemId);
        ownedCount = held ? held->getCount() : 0;
        const std::string description = tr(item->getDescription());
        fill({Fill::text("Label_name", tr(std::as_const(*item).getName())),
              Fill::text("Label_text", description.empty() ? std::string(" ") : description),
              Fill::text("Label_number", tr("140302", ownedCount))});
    }
    // Needing 5 and holding 3 shows Panel_bt2, whose right button leads to the purchase; holding 5
    // shows Panel_bt3, whose left button spends the items. Only one of the two panels is visible
    // at a time.
    const bool enough = ownedCount >= unlockItemCount;
    fill({Fill::shown("Panel_bt2", !enough), Fill::shown("Panel_bt3", enough)});
    itemButton =
        enough ? unlockButton(ui_, "Panel_bt3", "Button_left") : unlockButton(ui_, "Panel_bt2", "Button_right");
    if (!itemButton) return;
    fill(itemButton, {Fill::key("Label_up", spec_.itemKey)});
    if (!enough) fill(itemButton, {Fill::key("Label_down", spec_.buyKey)});
}

bool BuildingUnlockDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    // A tap beside the window is taken without effect, so it neither closes the dialog nor counts
    // as unhandled.
    if (!ui_is_clicked(ui_, touch)) return true;
    // The close answers while an unlock waits: a lost answer must not lock the player in.
    if (clicked("Button_close", touch)) {
        close();
        return true;
    }
    // Both buttons rest while either one waits, so a second unlock cannot be sent before the first
    // is answered.
    if (isUnlocking()) return true;
    if (freeButton && ui_is_clicked(freeButton, touch)) {
        if (!isFreeUnlock) {
            close();
            return true;
        }
        // A disabled free button does not end the search: the tap goes on to the item button and,
        // if that is not hit either, is reported as unhandled.
        if (freeButton->isEnabled()) {
            unlockFree();
            return true;
        }
    }
    if (itemButton && ui_is_clicked(itemButton, touch)) {
        unlockWithItem();
        return true;
    }
    return false;
}

void BuildingUnlockDialog::unlockFree() {
    // The mark goes on before the request leaves, so isUnlocking() already holds back further taps
    // when it is sent.
    showBusy(freeButton, BusyNotifications(unlocking()));
    BuildingManager::getInstance()->doUnlockBeastiary(kFreeUnlock, spec_.buildingType);
}

void BuildingUnlockDialog::unlockWithItem() {
    // The counts are those of the last initWindow(), the same ones that chose the button's panel
    // and its lines, so the tap does what the button says.
    if (ownedCount >= unlockItemCount) {
        showBusy(itemButton, BusyNotifications(unlocking()));
        BuildingManager::getInstance()->doUnlockBeastiary(kItemUnlock, spec_.buildingType);
        return;
    }
    if (*spec_.giftBag) {
        game::store::offerSpecialBag(spec_.giftBag);
    } else {
        // Only the shortfall is asked for: needing 5 with 3 held offers 2.
        ItemController::getInstance()->showBuyItemConfigWnd(unlockItemId, {}, unlockItemCount - ownedCount, "");
    }
    // Reached only on the way to a purchase. The unlock by item returns earlier and leaves the
    // dialog open until the confirmation closes it.
    close();
}
