/*
 * Shows one beast's name, type, description, level and icon in a window that grows with its text.
 * showWindow() fetches the dialog and passes the id to showBeast(), which fills it from the config
 * row and the player's own data. A click on the allocation button goes to allocate(), which closes
 * the dialog and then calls the stored callback with the beast's id.
 */
#include "Classes/View/Dialog/Beast/BeastInfoDialog.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

constexpr double kBeastWindowHeightShare = 0.55;
constexpr char kBeastIconStandBy[] = "icon_material_0000";

void registerBeastDialogs(ScreenRegistry& screens) { screens.add<BeastInfoDialog>(ScreenId::BeastInfoDialog); }
[[maybe_unused]] const bool kBeastDialogsRegistered = ScreenRegistry::family(&registerBeastDialogs);

}  // namespace

BeastInfoDialog* BeastInfoDialog::showWindow(int32_t beastConfigId) {
    BeastInfoDialog* dialog = popupOf<BeastInfoDialog>(ScreenId::BeastInfoDialog);
    if (dialog) dialog->showBeast(beastConfigId);
    return dialog;
}

bool BeastInfoDialog::init() {
    if (!initFrame() || !loadWindow(kLayout, kBeastWindowHeightShare)) return false;
    // Taken once, before anything resizes the window; fitWindow() uses it as its fixed base.
    windowHeight = ui_->getContentSize().height;
    return true;
}

void BeastInfoDialog::showBeast(int32_t configId) {
    beastConfigId = configId;
    // Runs before the row is looked up, so a reused dialog loses its earlier buttons even for an
    // unknown id. showAllocation() therefore has to come after showBeast().
    hideAllBtn();
    const auto row = BaseBeastConfig::getBaseBeastConfig(configId);
    if (!row) return;
    // A super beast is held under its kind; its level is the one of the player's beast.
    const int32_t key = row->getBeastType() == 2 ? row->getType() : row->getId();
    const auto held = BuildingDataManager::getInstance()->getBeastiaryData(key);
    fill({Fill::key("Label_name", row->getName()), Fill::key("Label_type", row->getTypeName()),
          Fill::lines("Label_des", row->getDescription()),
          Fill::text("Label_level", held ? tr("141309", std::to_string(held->getLevel())) : "")});
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", row->getIcon(), kBeastIconStandBy);
    fitWindow();
}

void BeastInfoDialog::showAllocation() {
    fill({Fill::key("Button_lan", "B100365")});
    fitWindow();
}

void BeastInfoDialog::hideAllBtn() {
    fill({Fill::hidden("Button_lan"), Fill::hidden("Button_gold")});
    fitWindow();
}

// The window grows with the description, and loses the buttons' band at its foot while neither shows; its middle
// stays where it is.
void BeastInfoDialog::fitWindow() {
    engine::Widget* button = child("Button_lan");
    engine::Widget* description = child("Label_des");
    if (!ui_ || !button || !description) return;
    const bool buttons = ui_is_visible(ui_, "Button_lan") || ui_is_visible(ui_, "Button_gold");
    const float band = buttons ? 0 : button->getContentSize().height;
    // Counted from the loaded height, not the current one, so repeated calls don't add up. With a
    // loaded height of 400, a description of 120 and a button of 50, the window is 470 high
    // without buttons and 520 with one.
    ui_->setContentSize({ui_->getContentSize().width, windowHeight + description->getContentSize().height - band});
}

bool BeastInfoDialog::onClick(engine::Touch* touch) {
    onClicks(touch, {{"Button_close", "closeBtn_click", [] { closeInScene(ScreenId::BeastInfoDialog); }},
                     {"Button_lan", "allocationBtn_click", [this] { allocate(); }}});
    return true;
}

void BeastInfoDialog::allocate() {
    // The id and the callback are copied first because closing may free this dialog; after that
    // only the locals are used.
    const int32_t id = beastConfigId;
    const std::function<void(int32_t)> callback = allocationCallback;
    closeInScene(ScreenId::BeastInfoDialog);
    callback(id);
}

// The lists under the dialog scroll again once it is gone.
void BeastInfoDialog::onExit() {
    notify(note::kSetScrollviewTrue);
    DialogFrame::onExit();
}
