/*
 * Runs the blacksmith's window: a list of four entries that open the forge's screens, with a panel
 * for the running forge job above it. updateBuilding starts the loading of the images, and the
 * list is made only when that has finished. The forge notifications and the end of loading both
 * lead to updateForgeQueue, which shows or hides the job panel and moves the list to match.
 * Between those events update keeps the progress current and opens an inventory that was asked
 * for.
 */
#include "Classes/View/Building/NewIronSmith/BuildingIronSmithLayer.h"

#include <array>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/NewIronSmith/CombineLayer.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Building/NewIronSmith/GemMaterialInventoryLayer.h"
#include "Classes/View/Building/NewIronSmith/InventoryLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeCategoryLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kSmithEntryLayout[] = "new/forge_new_01_1";
constexpr char kSmithQueueLayout[] = "new/science_new_04_1";
/// The room of the building window's header above the list.
constexpr float kSmithHeader = 160;
constexpr int32_t kSmithListPriority = 400;

struct SmithEntry {
    BuildingIronSmithItemsLayer::ItemMode mode;
    const char* icon;
    const char* caption;
};
constexpr std::array<SmithEntry, 4> kSmithEntries{{
    {BuildingIronSmithItemsLayer::ItemMode::Crafting, "crafting_icon", "141900"},
    {BuildingIronSmithItemsLayer::ItemMode::Combine, "combine_icon", "141901"},
    {BuildingIronSmithItemsLayer::ItemMode::Equipment, "equipment_icon", "141902"},
    {BuildingIronSmithItemsLayer::ItemMode::GemMaterials, "gemmaterials_icon", "141903"},
}};

void registerIronSmithLayer(ScreenRegistry& /*screens*/) {
    BuildingChildLayerFactory::addBuildingChildLayer<BuildingIronSmithLayer>(BuildingType::kIronSmith);
}
// Initialising this constant is what passes the function to the registry as the program loads; its
// value is not read here, hence the attribute.
[[maybe_unused]] const bool kIronSmithLayerRegistered = ScreenRegistry::family(&registerIronSmithLayer);

/// Shows the equipment inventory, refreshed.
void openEquipmentInventory() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (InventoryLayer* inventory = scene->getInventoryLayer()) inventory->updateInventory();
    scene->showInventoryLayer();
}

}  // namespace

// The entries

bool BuildingIronSmithItemsLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kSmithHeader, kBottomBorder);
    // updateItems returns early when the building has no description, so the content height gets a
    // value before that call.
    actualHeight = height;
    updateItems();
    return true;
}

void BuildingIronSmithItemsLayer::updateItems() {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kIronSmith);
    if (!desc) return;
    addTipWidget(container, tipWidget, &tipHeight, {0, 0}, desc->getDescFunction());
    // The widgets are made at the origin because setTopBorder gives them their y afterwards. An
    // entry whose widget could not be made stays out of the map and so takes no room in the list.
    for (const SmithEntry& entry : kSmithEntries) {
        engine::Widget* widget = nullptr;
        addWidget(container, widget, kSmithEntryLayout, {0, 0});
        if (!widget) continue;
        game::ui::fill(widget, {Fill::image("Image_icon", entry.icon), Fill::key("Label_name", entry.caption)});
        entries[entry.mode] = widget;
    }
    setTopBorder(topBorder);
}

// Places everything anew from the top, so it can be called whenever the job panel comes or goes.
// With a height of 1280 after fitBetween, a top of 240 and a tip of 60, the tip goes to 1280 - 240
// - 150 = 890 and the entries to 715, 600, 485 and 370; actualHeight becomes 150 + 240 + 60 + 4 *
// 115 = 910.
void BuildingIronSmithItemsLayer::setTopBorder(float top) {
    fitBetween(top, kBottomBorder);
    actualHeight = kBottomBorder + top;
    float y = height - top - kBottomBorder;
    if (tipWidget) {
        tipWidget->setPositionY(y);
        actualHeight += tipHeight;
        y -= tipHeight;
    }
    // The map iterates by key, so the numbers of ItemMode set the order on screen, not the order
    // of kSmithEntries.
    for (const auto& [mode, widget] : entries) {
        actualHeight += kEntryHeight;
        y -= kEntryHeight;
        widget->setPositionY(y);
    }
    resize();
}

bool BuildingIronSmithItemsLayer::onClick(engine::Touch* touch) {
    for (const auto& [mode, widget] : entries) {
        if (!ui_is_clicked(widget, touch)) continue;
        open(mode);
        return true;
    }
    return false;
}

// Refreshes a screen before showing it, so that it does not appear with old contents. When the
// getter gives null only the refresh is skipped; the show call still runs.
void BuildingIronSmithItemsLayer::open(ItemMode mode) const {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    switch (mode) {
        case ItemMode::Crafting:
            if (RecipeCategoryLayer* categories = scene->getRecipeCategoryLayer()) categories->updateReceipes();
            scene->showRecipeCategoryLayer();
            break;
        case ItemMode::Combine:
            if (CombineLayer* combine = scene->getCombineLayer()) combine->updateCombine();
            scene->showCombineLayer();
            break;
        case ItemMode::Equipment: openEquipmentInventory(); break;
        case ItemMode::GemMaterials:
            if (GemMaterialInventoryLayer* stock = scene->getGemMaterialInventoryLayer()) stock->updateInventory();
            scene->showGemMaterialInventoryLayer();
            break;
    }
}

// The window

BuildingIronSmithLayer::~BuildingIronSmithLayer() = default;

bool BuildingIronSmithLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    observe(this, note::kUiEquipmentForgeQueueUpdated, &BuildingIronSmithLayer::onForgeQueueUpdated);
    observe(this, note::kUiEquipmentForgeOpenInventory, &BuildingIronSmithLayer::onOpenInvenTory);
    observe(this, note::kBuildingUiCancelForgeOk, &BuildingIronSmithLayer::onCancelForgeSuccess);
    scheduleUpdate();
    return true;
}

void BuildingIronSmithLayer::updateBuilding(std::shared_ptr<Building> /*building*/) {
    // The loader doubles as the mark that loading has begun, so later calls for the same window
    // start nothing.
    if (imageLoader) return;
    imageLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/hero-0.pvr.ccz"},
        std::vector<std::string>{"plist/ironsmith-0.plist", "plist/hero-0.plist"},
        [this] { loadingResourceFinished(); });
}

void BuildingIronSmithLayer::loadingResourceFinished() {
    if (!entriesLayer) {
        // The list is first laid out as if no job ran; updateForgeQueue below then lowers it by
        // the panel's 80 points if one does.
        entriesLayer = forge::addList<BuildingIronSmithItemsLayer>(
            this, game::ui::visibleSize().height - listTop(false), kSmithListPriority);
        if (!entriesLayer) return;
    }
    updateForgeQueue();
}

void BuildingIronSmithLayer::onForgeQueueUpdated(engine::Payload /*payload*/) { updateForgeQueue(); }

// Only records the request. update opens the inventory once the list exists, so a request that
// comes during loading is kept until then.
void BuildingIronSmithLayer::onOpenInvenTory(engine::Payload /*payload*/) { openInventoryPending = true; }

void BuildingIronSmithLayer::onCancelForgeSuccess(engine::Payload /*payload*/) { updateForgeQueue(); }

bool BuildingIronSmithLayer::hasForgeQueue() { return forge::runningJob() != nullptr; }

float BuildingIronSmithLayer::listTop(bool jobShown) {
    return getUIResourceMenuHeight() + kSmithHeader + (jobShown ? kQueuePanelHeight : 0);
}

// Brings the window in line with whether a job runs. The panel is made on the first job and
// afterwards only hidden, and it must exist before updateQueueProgress, which returns without it.
void BuildingIronSmithLayer::updateForgeQueue() {
    const bool shown = hasForgeQueue();
    if (shown) {
        initQueueWidget();
        updateQueueProgress();
    }
    if (entriesLayer) entriesLayer->setTopBorder(listTop(shown));
    if (queueWidget) queueWidget->setVisible(shown);
}

void BuildingIronSmithLayer::initQueueWidget() {
    if (queueWidget) return;
    // Placed at the list's top for a running job, whatever the state now, because the panel is
    // visible only in that state.
    addPoolWidget(this, &poolWidgets_, queueWidget, kSmithQueueLayout,
                  {0, game::ui::visibleSize().height - listTop(true)});
    if (!queueWidget) return;
    // The alliance cannot help at the forge.
    game::ui::fill(queueWidget, {Fill::hidden("Button_5"), Fill::hidden("Label_help"), Fill::hidden("ProgressBar_2")});
    cancelButton = ui_get_child_widget(queueWidget, "Button_4");
    speedUpButton = ui_get_child_widget(queueWidget, "Button_3");
}

void BuildingIronSmithLayer::updateQueueProgress() {
    const auto job = forge::runningJob();
    if (!queueWidget || !job) return;
    const auto equipment = EquipmentConfig::getEquipmentConfig(job->getEquipmentId());
    if (!equipment) return;
    game::ui::fill(queueWidget, {Fill::key("Label_10", equipment->getName()),
                                 Fill::percent("ProgressBar_1", job->getCompletePercent())});
    const std::string left = getTimestampDeviationString(job->getEndTime(), true);
    engine::Text* time = ui_get_child_text(queueWidget, "Label_11");
    // The text changes far less often than this runs, so an unchanged visible label is not filled
    // again. The progress bar is set before this return and therefore still moves while the text
    // stays the same.
    if (time && time->getString() == left && time->isVisible()) return;
    game::ui::fill(queueWidget, {Fill::text("Label_11", left)});
}

void BuildingIronSmithLayer::update(float /*seconds*/) {
    // Every second frame is enough for the progress; the counter starts at 0, so the first frame
    // already draws it.
    if (frameCounter++ % 2 == 0) updateQueueProgress();
    if (entriesLayer && openInventoryPending) {
        // Cleared before the call so that one request opens the inventory once and not on each
        // later frame.
        openInventoryPending = false;
        openEquipmentInventory();
    }
}

bool BuildingIronSmithLayer::onClick(engine::Touch* touch) {
    // Past this check a job is running, so the buttons below have one to act on.
    if (!hasForgeQueue() || !queueWidget) return false;
    if (cancelButton && ui_button_is_clicked(cancelButton, touch)) {
        // The confirmation can be answered after the window is gone, so the callback holds a weak
        // reference and does nothing when it is empty.
        forge::confirmJobCancel([self = engine::Weak<BuildingIronSmithLayer>(this)](const EquipmentForgeQueue&) {
            if (self) self->cancelForge();
        });
        return true;
    }
    if (speedUpButton && ui_button_is_clicked(speedUpButton, touch)) {
        forge::showJobBoosts(forge::runningJob());
        return true;
    }
    return false;
}

void BuildingIronSmithLayer::cancelForge() {
    // The job is read again because it may have ended while the confirmation was open. A busy
    // button means a cancellation is already on its way, and a second one is not sent.
    const auto job = forge::runningJob();
    if (!job || !cancelButton || isBusy(cancelButton)) return;
    // Ends on the cancellation's reply, or on its refusal or a time-out, which light the button again.
    showBusy(cancelButton, note::kBuildingUiCancelForgeOk);
    EquipmentManager::getInstance()->doCancelEquipmentForge(job->getId());
}
