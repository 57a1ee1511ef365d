/*
 * Fills a dialog with one beast's name, picture and effect lines, and chooses the lock, label and
 * buttons by whether the player holds a record of the beast and whether its row is legendary.
 * showWindow creates the popup and passes the id to showBuffWindow, which loads the layout, stores
 * the id and rebuilds the scrolling body. Taps look the row up again from that stored id.
 * showBuffWindow sets the buttons itself, so a caller wanting the picker or the read-only view
 * applies it afterwards.
 */
#include "Classes/View/Building/Beast/BeastInfoDialog.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kBeastInfoLayout[] = "new/build_monster_6_1";
constexpr char kBeastInfoStandBy[] = "icon_material_0000";
constexpr char kEggBagPrefix[] = "egg_";
constexpr double kBeastInfoShare = 0.55;
constexpr float kBeastInfoBodyWidth = 580;

}  // namespace

// Lines are appended from the current cursor, so initScrollView has to reset cursor and
// actualHeight before each call. Without that, a second beast would start below the space of the
// removed lines.
void BeastInfoScrollView::showReward(int32_t beastId) {
    if (getBeastEffectDescs(beastId).empty() || !container) return;
    container->removeAllChildren();
    game::beast::addEffectLines(container, beastId, cursor, actualHeight);
    resize();
}

BeastInfoDialog* BeastInfoDialog::showWindow(int32_t id) {
    auto* dialog = popupOf<BeastInfoDialog>(ScreenId::BeastInfoDialog);
    if (dialog) dialog->showBuffWindow(id);
    return dialog;
}

bool BeastInfoDialog::init() { return initFrame(); }

void BeastInfoDialog::initWindow() {
    // Taken before loadWindow, so that it tells whether the dialog had a layout on entry.
    const bool first = ui_ == nullptr;
    if (!loadWindow(kBeastInfoLayout, kBeastInfoShare)) return;
    if (first) fill({Fill::hidden("Panel_39")});
    fill({Fill::key("Button_gold", "B100197"), Fill::key("Button_lan", "B100365")});
}

void BeastInfoDialog::showBuffWindow(int32_t id) {
    initWindow();
    beastId = id;
    const auto row = BaseBeastConfig::getBaseBeastConfig(beastId);
    if (!ui_ || !row) return;
    // The record's key is not always the row id: recordKey turns a legendary row into its type.
    const auto held = BuildingDataManager::getInstance()->getBeastiaryData(game::beast::recordKey(beastId));
    // A reused dialog may still show the parts of an earlier beast, so these go back to hidden
    // before the branches below set what this one needs.
    fill({Fill::hidden("Button_lan"), Fill::hidden("Button_gold"), Fill::hidden("Image_lock")});
    if (row->getBeastType() == game::beast::kSuperBeastKind) {
        if (held) {
            fill({Fill::shown("Panel_39"), Fill::text("Label_15", std::to_string(held->getLevel())),
                  Fill::key("Button_lan", "B100090"), Fill::key("Label_text", "144516")});
        } else {
            fill({Fill::shown("Image_lock"), Fill::key("Button_lan", "B100216"), Fill::key("Label_text", "144515")});
        }
    } else if (held) {
        fill({Fill::key("Label_text", "144516")});
    } else {
        fill({Fill::shown("Image_lock"), Fill::shown("Button_gold"), Fill::key("Label_text", "144515")});
    }
    fill({Fill::key("Label_top", row->getName())});
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", row->getIcon(), kBeastInfoStandBy);
    engine::Widget* panel = child("Panel_tiao");
    if (!panel) return;
    panel->setSwallowTouches(true);
    // The list is created once and kept. Later shows only reset it and replace its lines.
    if (!body)
        body =
            addWindowList(panel, BeastInfoScrollView::create(), {kBeastInfoBodyWidth, panel->getContentSize().height});
    if (!body) return;
    body->initScrollView(panel->getContentSize().height);
    body->showReward(beastId);
}

void BeastInfoDialog::showAllocation() {
    allocation = true;
    fill({Fill::key("Button_lan", "B100365")});
}

void BeastInfoDialog::hideAllBtn() { fill({Fill::hidden("Button_lan"), Fill::hidden("Button_gold")}); }

bool BeastInfoDialog::onClick(engine::Touch* touch) {
    // A tap outside the window is reported as handled, yet closes nothing.
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "closeBtn_click", [this] { closeLayer(); }},
                         {"Button_gold", "buyEggBtn_click", [this] { buyEggs(); }}}))
        return true;
    if (!clicked("Button_lan", touch)) return false;
    const auto row = BaseBeastConfig::getBaseBeastConfig(beastId);
    const bool legendary = row && row->getBeastType() == game::beast::kSuperBeastKind;
    // The button acts only for a picker or a legendary beast. Otherwise the tap is reported as not
    // handled.
    if (!allocation && !legendary) return false;
    logClick("beastBtn_click");
    if (allocation) {
        // Both are copied before closing, so the callback runs without reading the dialog again.
        const int32_t id = beastId;
        const std::function<void(int32_t)> callback = allocationCallback;
        closeLayer();
        callback(id);
    } else {
        closeLayer();
        openLegendary();
    }
    return true;
}

void BeastInfoDialog::buyEggs() {
    const auto row = BaseBeastConfig::getBaseBeastConfig(beastId);
    if (row) {
        // The pack is named by the row's type, not its id: type 3 asks for "egg_3".
        game::store::offerSpecialBag(kEggBagPrefix + std::to_string(row->getType()));
    } else {
        game::store::offerSpecialBag("");
    }
    closeLayer();
}

void BeastInfoDialog::openLegendary() {
    const auto row = BaseBeastConfig::getBaseBeastConfig(beastId);
    if (!row) return;
    // The queued action captures these values instead of the dialog, so it can run after the
    // dialog is gone.
    const int32_t id = beastId;
    const int32_t kind = row->getType();
    queueMainSceneAction([id, kind](MainScene& scene) {
        // The type serves directly as the record key because only the legendary branch of onClick
        // gets here, and recordKey gives the same value for such rows.
        if (BuildingDataManager::getInstance()->getBeastiaryData(kind)) {
            scene.showSuperBeastTabListLayer();
            return;
        }
        SuperBeastUnlockLayer* screen = scene.getSuperBeastUnlockLayer();
        if (!screen) return;
        scene.showSuperBeastUnlockLayer();
        screen->setMonsterId(id);
    });
}

void BeastInfoDialog::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::BeastInfoDialog);
}
