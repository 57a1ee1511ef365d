/*
 * Runs the screen on which one piece of equipment is forged: a command widget on top holds the
 * chosen materials and buttons, and a grid below lists the owned materials that fit. init must
 * succeed first, then updateForge picks the piece and fills both parts. The widget reports taps
 * through callbacks, and each change of selection rebuilds the grid from the stock minus what the
 * slots hold. Forge requests put up a wait over the shared dimLayer, which a reply notification or
 * a refused send ends.
 */
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"

#include <algorithm>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"

namespace {

void registerEquipmentForgeScreens(ScreenRegistry& screens) {
    screens.add<NewEquipmentForgeLayer>(ScreenId::NewEquipmentForgeLayer);
}
// Exists for its initialiser, which hands the registering function to ScreenRegistry during static
// initialisation; the value itself is not read.
[[maybe_unused]] const bool kEquipmentForgeScreensRegistered = ScreenRegistry::family(&registerEquipmentForgeScreens);

}  // namespace

bool NewEquipmentForgeLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    observe(this, note::kUiEquipmentForgeQueueUpdated, &NewEquipmentForgeLayer::onForgeQueueUpdated);
    observe(this, note::kUiForgeImmediateOk, &NewEquipmentForgeLayer::onForgeImmediateOK);
    addUIMenu("142200");
    const engine::Size size = getContentSize();
    game::ui::addPanelFrame(this, background, size);
    dimLayer = game::ui::addMask(this, size);

    commandWidget = NewForgeCommandWidget::create();
    // The rest of the screen is driven by this widget, so failing to create it fails the whole
    // layer.
    if (!commandWidget) return false;
    const float commandHeight = commandWidget->getContentSize().height;
    // Hangs directly under the menu bar: with a layer 1000 high, a menu of 100 and a widget of
    // 300, its lower edge lies at 600.
    commandWidget->setPosition({0, size.height - getUIResourceMenuHeight() - commandHeight});
    commandWidget->onInstantForgeClicked = [this](int32_t id, const auto& materials) {
        onInstantForgeClicked(id, materials);
    };
    commandWidget->onForgeClicked = [this](int32_t id, const auto& materials) { onForgeClicked(id, materials); };
    commandWidget->onMaterialClicked = [this](int32_t id) { onMaterialClicked(id); };
    commandWidget->onMaterialUnselected = [this] { onMaterialUnselected(); };
    commandWidget->onHelpClicked = [this](NewForgeCommandWidget::Mode mode) { onHelpClicked(mode); };
    commandWidget->onCancelForgeClicked = [this](int32_t id) { onCancelForgeClicked(id); };
    commandWidget->onBoostForgeClicked = [this](int32_t id) { onBoostForgeClicked(id); };
    addChild(commandWidget, kCommandZOrder);
    return true;
}

// Switches the screen to another piece and can be called repeatedly. An id without a config
// changes nothing, so the previous piece stays selected.
void NewEquipmentForgeLayer::updateForge(int32_t id) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment || !commandWidget) return;
    equipmentId = id;
    commandWidget->updateCommand(id);
    // Runs after updateCommand, so that a piece already in the forge shows its running state over
    // the freshly set command.
    if (forge::isForging(id)) commandWidget->updateForgingCommand();
    const engine::Size size = getContentSize();
    const float commandHeight = commandWidget->getContentSize().height;
    // Created here and not in init, because the grid gets the height left under the menu and the
    // command widget, less the bottom margin.
    if (!ingredientTable) {
        ingredientTable = forge::addList<IngredientTable>(
            this, size.height - getUIResourceMenuHeight() - commandHeight - kGridBottom, kGridPriority);
        if (!ingredientTable) return;
        ingredientTable->clickCallback = [this](IngredientWidget* cell) { onIngredientClicked(cell); };
    }
    ingredientTable->setCellHeight(getForgeNew10Height());
    ingredientTable->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + commandHeight));
    showMaterials(equipment->getMaterial());
}

void NewEquipmentForgeLayer::showMaterials(const std::vector<int32_t>& types) {
    if (!ingredientTable || !commandWidget) return;
    // The false argument makes the grid reload without holding its scroll position, which suits a
    // list whose contents have just changed.
    ingredientTable->updateItems(getInfos(types, commandWidget->getSelectedMaterials()), false);
}

// Builds the grid's records from the owned materials of the given types. Each count is what
// remains outside the slots: owning 5 with 2 selected shows 3, and a material whose whole stock is
// selected disappears from the grid.
std::vector<IngredientWidget::Info> NewEquipmentForgeLayer::getInfos(const std::vector<int32_t>& types,
                                                                     const NewForgeCommandWidget::Materials& selected) {
    std::vector<IngredientWidget::Info> infos;
    for (const auto& [materialId, stack] : EquipmentDataManager::getInstance()->getMaterialDatas()) {
        const auto desc = MaterialDesc::getMaterialDesc(materialId);
        if (!desc || !stack || std::ranges::find(types, desc->getType()) == types.end()) continue;
        const auto held = selected.find(materialId);
        // The owned number is made signed before the subtraction, so a selection larger than the
        // stock gives a negative count that the next check drops, not a huge one.
        const int32_t count =
            static_cast<int32_t>(stack->getMaterialNums()) - (held == selected.end() ? 0 : held->second);
        if (count <= 0) continue;
        infos.push_back({.kind = IngredientWidget::kMaterial,
                         .order = desc->getOrder(),
                         .name = desc->getName(),
                         .icon = desc->getIcon(),
                         .quality = desc->getColor(),
                         .count = count,
                         .id = materialId,
                         .selected = false});
    }
    return infos;
}

// Narrows the grid to the type of the tapped material, so that only replacements of the same type
// are offered.
void NewEquipmentForgeLayer::onMaterialClicked(int32_t materialId) {
    if (const auto desc = MaterialDesc::getMaterialDesc(materialId)) showMaterials({desc->getType()});
}

void NewEquipmentForgeLayer::onMaterialUnselected() {
    // Widens the grid again to every type the current piece needs, using the id that updateForge
    // stored.
    if (const auto equipment = EquipmentConfig::getEquipmentConfig(equipmentId))
        showMaterials(equipment->getMaterial());
}

// The result depends on the slot selection. With no slot selected the tap only highlights, by the
// material's type; with one selected the material goes into it.
void NewEquipmentForgeLayer::onIngredientClicked(IngredientWidget* cell) {
    if (!cell || !cell->getInfo() || !commandWidget) return;
    // Copied out because showMaterials below replaces the records that the cell's info points
    // into.
    const int32_t materialId = cell->getInfo()->id;
    const auto desc = MaterialDesc::getMaterialDesc(materialId);
    if (!desc) return;
    if (commandWidget->getSelectedSlotIndex() == NewForgeCommandWidget::kNoSlot) {
        commandWidget->highlightSelectedMaterials(desc->getType());
        return;
    }
    commandWidget->changeMaterial(materialId);
    // Has to follow changeMaterial, since the new counts subtract the selection as it stands now.
    showMaterials({desc->getType()});
}

void NewEquipmentForgeLayer::waitForForge(const char* error, const char* okRelay) {
    showBusy(this, {.reply = note::kUiEquipmentForgeQueueUpdated, .okRelay = okRelay, .error = error}, dimLayer);
}

void NewEquipmentForgeLayer::onForgeClicked(int32_t id, const NewForgeCommandWidget::Materials& materials) {
    // A second tap while a request is pending is dropped, so one forge cannot be sent twice.
    if (isBusy(this)) return;
    waitForForge(note::kUiEquipmentForgeError);
    // A forge that the checks before sending refused went nowhere: its wait ends at once. Another request's error
    // leaves it waiting.
    if (!sends([&] { EquipmentManager::getInstance()->doForgeEquipment(id, materials); }))
        RequestingSprite::removeRequestingSprite(this, dimLayer);
}

void NewEquipmentForgeLayer::onInstantForgeClicked(int32_t id, const NewForgeCommandWidget::Materials& materials) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (isBusy(this) || !commandWidget || !equipment) return;
    // Read once and used for both the price and the later request, so the order sent matches the
    // price shown even if the slots change while the confirmation is open.
    const std::vector<int32_t> slotMaterials = commandWidget->getMaterialIds();
    const double price =
        ItemConfig::diamondsForGoldAndTime(equipment->getActualGold(), equipment->getActualTime(slotMaterials));
    // The price covers the gold and the forging time together, and the confirmation appears only
    // if the player can pay it.
    if (!hasEnoughCoins(price)) return;
    UIManager::getInstance()->showConfirm(
        getInstantQueueContent(price, UserManager::kForgeQueue), price,
        engine::call([self = engine::Weak<NewEquipmentForgeLayer>(this), id, materials, slotMaterials] {
            // Without a forge queue the server has nothing to forge in: nothing is sent.
            if (!self || self->isBusy(self) || !EquipmentDataManager::getInstance()->getEquipmentForgeQueue()) return;
            // The layer may have closed or become busy while the player decided, so the weak
            // reference and the busy state are checked again before this wait begins.
            self->waitForForge(note::kUiEquipmentForgeImmediateError, note::kUiForgeImmediateOk);
            const bool sent = sends(
                [&] { EquipmentManager::getInstance()->doForgeEquipmentImmediate(id, materials, slotMaterials); });
            // The reference is tested once more because sending may itself have led to the layer's
            // removal.
            if (!sent && self) RequestingSprite::removeRequestingSprite(self.get(), self->dimLayer);
        }),
        nullptr);
}

void NewEquipmentForgeLayer::onForgeQueueUpdated(engine::Payload /*payload*/) {
    if (commandWidget) commandWidget->updateForgingCommand();
}

void NewEquipmentForgeLayer::onForgeImmediateOK(engine::Payload /*payload*/) {
    // The data manager keeps the id of the piece just forged; zero or less means there is none to
    // present.
    const int32_t forged = EquipmentDataManager::getInstance()->equipmentKey;
    if (forged > 0) ForgeOKDialog::showWindow(forged);
}

// The id from the button is not needed: the job to cancel arrives from the confirmation, and its
// own id goes into the request.
void NewEquipmentForgeLayer::onCancelForgeClicked(int32_t /*equipmentId*/) {
    forge::confirmJobCancel([](const EquipmentForgeQueue& job) {
        EquipmentManager::getInstance()->doCancelEquipmentForge(job.getId());
        closeSelf();
    });
}

void NewEquipmentForgeLayer::onBoostForgeClicked(int32_t id) {
    // Boosts are offered only while this very piece is in the forge, not for some other running
    // job.
    if (forge::isForging(id)) forge::showJobBoosts(forge::runningJob());
}

void NewEquipmentForgeLayer::onHelpClicked(NewForgeCommandWidget::Mode /*mode*/) {
    IronSimithPopupLayer::showRecipeInfo("142203", "142204", false);
}

// Leaves the whole forging path, closing the two recipe layers along with this one. It uses no
// member state, so the cancel callback can call it without holding the layer.
void NewEquipmentForgeLayer::closeSelf() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeNewEquipmentForgeLayer();
    scene->closeRecipeLayer();
    scene->closeRecipeCategoryLayer();
}

bool NewEquipmentForgeLayer::onClick(engine::Touch* touch) { return commandWidget && commandWidget->onClick(touch); }
