/*
 * Builds the headquarters page once with its panels hidden, asks for the city's troop data, and
 * shows the panels when the answer has been written into them. After that first fill the frame
 * update rewrites every panel from the user's live data at a fixed interval, so no further request
 * is made from here. The list of panel entries drives layout, visibility and taps alike, while the
 * headquarters and animation panels are handled apart from it. Positions and total height are
 * fixed during initialisation, so later refreshes change texts, images, visibility and blinking
 * but move nothing.
 */
#include "Classes/View/Building/Headquarters/BuildingHeadquartersDetailLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/HeadquartersNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Headquarters/HeadquartersRows.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"

namespace {

namespace hq = game::headquarters;
using game::ui::Fill;

// Two panels are built from this layout: the headquarters one and the march animation one, which
// hides the labels and the picture it has no use for.
constexpr char kHeadquartersPanelLayout[] = "new/build_new_09_1";
constexpr char kArmyPanelLayout[] = "new/build_new_21_1";
constexpr char kResourcePanelLayout[] = "new/build_new_20_1";
constexpr char kRenameTutorialAnchor[] = "build_name_change_first";
// Only the presence of a FunctionDesc row under this name matters; its contents are not read.
constexpr char kMarchAnimationSwitch[] = "march_ani";
constexpr int32_t kDetailRenameItem = 1000042;
constexpr float kDetailCaptionSize = 21;
// Counted in frames, not seconds: at 60 frames a second the page is refilled six times a second.
constexpr int32_t kRefreshEveryFrames = 10;
constexpr float kDetailBlinkSeconds = 1;
constexpr float kDetailSlack = 10;
/// Resources of this kind feed the troops, and their panel shows the upkeep.
constexpr int32_t kFoodKind = 3;
/// Stone blinks already when the stock reaches the limit.
constexpr int32_t kStoneKind = 5;
/// The kinds of resource that have a panel, in the order of their tables.
constexpr int32_t kPanelKinds[] = {3, 4, 1, 5, 2};

// Membership test only, so the order of the array has no effect here: kind 5 passes, kind 6 gets
// no panel.
bool hasPanelKind(int32_t kind) { return std::ranges::find(kPanelKinds, kind) != std::end(kPanelKinds); }

// A resource missing from the upkeep map costs nothing and reads as 0. The amount is rounded to
// the nearest whole number, so 12.5 shows as 13, whereas production and stock are rounded down.
std::string upkeepOf(int32_t resourceId, const UserResourceData& resources) {
    const auto upkeep = resources.getRealKeepup();
    const auto found = upkeep.find(resourceId);
    return toThousandSeparatorString(static_cast<long long>(std::llround(found == upkeep.end() ? 0 : found->second)));
}

/// The kingdom's number as the lord knows it: the battle server's own, or the world server id where it has no row.
int32_t buildingHeadquartersDetailShownServerId(int32_t worldServerId) {
    const auto row = BattleServerConfig::getBattleServerConfig(worldServerId);
    return row ? row->getShowServerId() : worldServerId;
}

}  // namespace

BuildingHeadquartersDetailLayer::~BuildingHeadquartersDetailLayer() {
    // Counterpart of the observe call in init; without it the notification could still be
    // delivered to a destroyed layer.
    stopObserving(this, note::kUiGetStrongholdInfoOk);
}

// The order matters: the screen is fitted first, then the headquarters panel, the animation panel
// and the remaining panels are placed, each measured from the one before. The content height comes
// last because it depends on how many resource panels were made.
bool BuildingHeadquartersDetailLayer::init() {
    // Measured before the fit because the top border is derived from it. The cast drops the
    // fraction, so a measured 40.7 gives 45.
    descHeight = static_cast<int32_t>(hq::measureFunctionText() + 5);
    fitScreenBetween(hq::pageTopBorder(static_cast<float>(descHeight)), hq::kPageBottom);
    actualHeight = height;
    initHeadquartersWidget();
    const bool animations = FunctionDesc::getFunctionDesc(kMarchAnimationSwitch) != nullptr;
    // The fallbacks let the page lay itself out from the top of the rows if the headquarters panel
    // could not be created.
    const float headquartersY = headquartersWidget ? headquartersWidget->getPositionY() : rowsTop();
    const float headquartersHeight = headquartersWidget ? headquartersWidget->getContentSize().height : 0;
    addPoolWidget(container, &poolWidgets_, animationWidget, kHeadquartersPanelLayout,
                  {0, headquartersY - headquartersHeight});
    if (animationWidget) {
        fill(animationWidget, {Fill::hidden("Label_font2"), Fill::hidden("Label_font3"), Fill::hidden("Image_3"),
                               Fill::image("Image_icon", "change_effect_icon"), Fill::key("Label_font1", "203401"),
                               Fill::key("Label_font4", "203402"), Fill::key("Button_8", "B100287")});
        animationButton = ui_get_child_widget(animationWidget, "Button_8");
        if (auto* button = dynamic_cast<engine::Button*>(animationButton)) button->setTitleFontSize(kDetailCaptionSize);
        // Stays hidden until updateDetail has filled the page, like the other panels.
        animationWidget->setVisible(false);
        // With the switch off the hidden panel is moved level with the headquarters panel.
        // initBuffWidgets starts from this panel's position, so the army panel then follows the
        // headquarters directly with no gap.
        if (!animations) animationWidget->setPositionY(headquartersY);
    }
    initBuffWidgets();
    // Must add up the same heights that the panels were placed with, or the scroll range would not
    // match them. For example, one food resource and one other give 95 + 145 + 145 + 120 = 505,
    // before the animation panel, the borders and the slack.
    float panelsHeight = kHeadquartersPanelHeight + kArmyPanelHeight;
    for (const auto& [kind, widgets] : resourceWidgets) {
        panelsHeight +=
            static_cast<float>(widgets.size()) * (kind == kFoodKind ? kArmyPanelHeight : kResourcePanelHeight);
    }
    if (animations && animationWidget) panelsHeight += animationWidget->getContentSize().height;
    actualHeight = topBorder + bottomBorder + panelsHeight + kDetailSlack;
    resize();
    // Registered after the widgets exist, since the handler goes straight on to fill them.
    observe(this, note::kUiGetStrongholdInfoOk, &BuildingHeadquartersDetailLayer::onStrongholdInfoUpdated);
    scheduleUpdate();
    return true;
}

void BuildingHeadquartersDetailLayer::initHeadquartersWidget() {
    addPoolWidget(container, &poolWidgets_, headquartersWidget, kHeadquartersPanelLayout,
                  {0, rowsTop() - kHeadquartersPanelHeight});
    if (!headquartersWidget) return;
    headquartersWidget->setVisible(false);
    if (engine::Widget* panel = ui_get_child_widget(headquartersWidget, "Panel_1")) {
        // Looked up under Panel_1 and kept for onClick; it stays null if the layout lacks either
        // name.
        renameButton = ui_get_child_widget(panel, "Button_8");
    }
    fill(headquartersWidget, {Fill::key("Button_8", "B100049")});
    if (auto* button = dynamic_cast<engine::Button*>(renameButton)) button->setTitleFontSize(kDetailCaptionSize);
    // The tutorial anchor is the whole panel, not the rename button inside it.
    tutorialAnchors_[kRenameTutorialAnchor] = headquartersWidget;
}

// Works in two passes: the first collects an entry for each panel, the second walks the entries
// from top to bottom and creates the widgets. Resources appear in the order getAllShowResource
// returns them, below the army.
void BuildingHeadquartersDetailLayer::initBuffWidgets() {
    panels.push_back({&armyWidget, kArmyPanelLayout, kArmyPanelHeight, [] {
                          if (MainScene* scene = controller::mainScene()) scene->showBuildingHeadquartersBuffLayer();
                      }});
    const auto resources = GameUser::getInstance()->getResource();
    // Without resource data the loop runs over an empty list of the same type, and only the army
    // panel is made.
    for (const auto& info :
         resources ? resources->getAllShowResource(false) : decltype(resources->getAllShowResource())()) {
        const int32_t id = info->getResourceID();
        const auto tier = ResourceTierConfig::getResourceTierConfig(id);
        if (!tier || !hasPanelKind(tier->getType())) continue;
        const bool food = tier->getType() == kFoodKind;
        // The subscript creates a null slot in the nested map and the entry keeps its address. Map
        // elements do not move when others are inserted, so the address holds as long as the
        // element is not erased. The id is captured by value because the tap comes long after the
        // loop.
        panels.push_back({&resourceWidgets[tier->getType()][id], food ? kArmyPanelLayout : kResourcePanelLayout,
                          food ? kArmyPanelHeight : kResourcePanelHeight, [id] {
                              if (MainScene* scene = controller::mainScene()) {
                                  scene->showBuildingHeadquartersBuffLayer(id);
                              }
                          }});
    }
    float y = animationWidget ? animationWidget->getPositionY() : rowsTop();
    for (PanelEntry& entry : panels) {
        // A resource listed twice shares one slot, so its second entry must neither create a
        // widget nor take up height. This also agrees with init, which counts map elements rather
        // than entries.
        if (*entry.slot) continue;
        y -= entry.height;
        addPoolWidget(container, &poolWidgets_, *entry.slot, entry.layout, {0, y});
        if (!*entry.slot) continue;
        (*entry.slot)->setVisible(false);
        (*entry.slot)->setTag(0);
    }
}

// The map is keyed by kind first, so each kind is searched for the id. Using find keeps a lookup
// from adding empty slots, which would count as panels.
engine::Widget* BuildingHeadquartersDetailLayer::getResourceWidget(int32_t resourceId) const {
    for (const auto& [kind, widgets] : resourceWidgets) {
        if (const auto found = widgets.find(resourceId); found != widgets.end()) return found->second;
    }
    return nullptr;
}

// Once loaded the page keeps itself current, so only the first showing asks for the city's troops.
void BuildingHeadquartersDetailLayer::updateDetail(const std::shared_ptr<Building>& building) {
    if (loaded || isBusy(this) || !building) return;
    // The id is kept rather than the building, because the fill happens later and looks the
    // building up afresh every time.
    buildingId = building->getId();
    // The wait is tied to the same notification that the observer listens for, and update holds
    // back refreshes while it lasts.
    showBusy(this, note::kUiGetStrongholdInfoOk);
    BuildingManager::getInstance()->doGetStrongholdInfo();
}

void BuildingHeadquartersDetailLayer::onStrongholdInfoUpdated(engine::Payload) { updateDetail(); }

void BuildingHeadquartersDetailLayer::updateDetail() {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    GameUser* user = GameUser::getInstance();
    // Nothing is touched if the building, its description or the village is missing. On a first
    // fill loaded then stays false, so a later showing can send the request again.
    if (!building || !building->getBuildingDesc() || !user->getVillage()) return;
    loaded = true;
    fillHeadquarters(*building);
    fillArmy();
    for (const auto& [kind, widgets] : resourceWidgets) {
        for (const auto& [id, panel] : widgets) fillResource(id, kind, panel);
    }
    // Shown only after the filling above, so the layouts' placeholder texts are not seen.
    if (headquartersWidget) headquartersWidget->setVisible(true);
    if (animationWidget) animationWidget->setVisible(FunctionDesc::getFunctionDesc(kMarchAnimationSwitch) != nullptr);
    for (const PanelEntry& entry : panels) {
        if (*entry.slot) (*entry.slot)->setVisible(true);
    }
}

void BuildingHeadquartersDetailLayer::fillHeadquarters(const Building& building) {
    if (!headquartersWidget) return;
    GameUser* user = GameUser::getInstance();
    // Used below without a check; updateDetail, the caller, has already made sure that the village
    // exists.
    const auto village = user->getVillage();
    const auto world = WorldDataManager::getInstance()->getWorldServerData(user->getWorldServerId());
    const int32_t kingdom = buildingHeadquartersDetailShownServerId(user->getWorldServerId());
    // The server name is a language key and goes through tr. If the world has no data or its name
    // is empty, a numbered text is shown instead.
    const bool named = world && !world->getServerName().empty();
    fill(headquartersWidget,
         {Fill::image("Image_3", BuildingController::getStrongholdImage(building.getLevel())),
          Fill::text("Label_font1", tr("140502", user->getUserName())),
          Fill::text("Label_font2", named ? tr(world->getServerName()) : tr("140503", std::to_string(kingdom))),
          Fill::text("Label_font3", tr("140504", std::to_string(kingdom), std::to_string(village->getX()),
                                       std::to_string(village->getY())))});
}

void BuildingHeadquartersDetailLayer::fillArmy() {
    if (!armyWidget) return;
    fill(armyWidget,
         {Fill::image("Image_3", "attack_icon"), Fill::key("Label_font1", "140505"),
          Fill::text("Label_font2", tr("140506", toThousandSeparatorString(BattleController::getAllCount()))),
          Fill::text("Label_font3", tr("140507", std::to_string(BattleController::getMarchingQueueCount()))),
          Fill::text("Label_font4", tr("140508", toThousandSeparatorString(BattleController::getMarchingMax()))),
          Fill::text("Label_font5",
                     tr("140509", toThousandSeparatorString(static_cast<long long>(BattleController::getAllLoad()))))});
}

void BuildingHeadquartersDetailLayer::fillResource(int32_t resourceId, int32_t kind, engine::Widget* panel) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
    const auto resources = GameUser::getInstance()->getResource();
    if (!panel || !tier || !resources) return;
    // Rounded down before any test, so a production of 0.8 counts as 0: the status is the one for
    // no production and no blink starts.
    const double production = std::floor(resources->getResourceProductivity(resourceId));
    const double stock = resources->getUserResource(resourceId);
    const double limit = resources->getResourceLimit(resourceId);
    // Rounding is for display only; the comparisons below use the exact values. A stock of 1000.4
    // against a limit of 1000 shows two equal numbers and still counts as over.
    const std::string stockLine =
        tr("140922", toThousandSeparatorString(static_cast<long long>(std::floor(stock))) + " / " +
                         toThousandSeparatorString(static_cast<long long>(std::floor(limit))));
    // Production is tested first, so a full store that produces nothing gets 140921, not 140919.
    // With production 20, a stock of 500 gets 140919 at a limit of 500 and 140920 at a limit of
    // 600.
    const char* status = production <= 0 ? "140921" : stock >= limit ? "140919" : "140920";
    fill(panel,
         {Fill::image("Image_3", tier->getIcon()), Fill::text("Label_font1", tr("140574", tr(tier->getName()))),
          Fill::text("Label_font2", tr("140530", toThousandSeparatorString(static_cast<long long>(production))))});
    const bool food = kind == kFoodKind;
    if (food) {
        fill(panel, {Fill::text("Label_font3", tr("140531", upkeepOf(resourceId, *resources)))});
        if (engine::Widget* upkeep = ui_get_child_widget(panel, "Label_font3")) upkeep->setColor(engine::colors::kRed);
    }
    // The food panel has an extra line for the upkeep, which pushes the stock and the status down
    // by one label.
    const char* stockLabel = food ? "Label_font4" : "Label_font3";
    fill(panel, {Fill::text(stockLabel, stockLine), Fill::key(food ? "Label_font5" : "Label_font4", status)});
    // At a stock of 500 and a limit of 500 only the stone kind is over; the others need more than
    // 500.
    const bool over = kind == kStoneKind ? stock >= limit : stock > limit;
    blinkStock(panel, ui_get_child_widget(panel, stockLabel), over, production > 0);
}

// A blink that started goes on while the stock stays over the limit, whatever the production does meanwhile.
void BuildingHeadquartersDetailLayer::blinkStock(engine::Widget* panel, engine::Widget* stock, bool over,
                                                 bool producing) {
    if (!stock) return;
    // The tag makes this start once. Refreshes come every few frames, and without the check each
    // would add another endless action to the label.
    if (over && producing && panel->getTag() == 0) {
        // Both tints take no time, so the text switches at once and holds each colour for one
        // second, a cycle of two seconds.
        stock->runAction(engine::repeatForever(
            engine::sequence(engine::tintTo(0, engine::colors::kRed), engine::delay(kDetailBlinkSeconds),
                             engine::tintTo(0, engine::colors::kWhite), engine::delay(kDetailBlinkSeconds))));
        panel->setTag(kBlinking);
    } else if (!over && panel->getTag() == kBlinking) {
        stock->stopAllActions();
        panel->setTag(0);
    }
}

void BuildingHeadquartersDetailLayer::update(float delta) {
    ScrollLayer::update(delta);
    // Runs on frames 10, 20, 30 and so on, but only after a first successful fill and while no
    // answer is awaited.
    if (++frames % kRefreshEveryFrames == 0 && loaded && !isBusy(this)) updateDetail();
}

// The first hit ends the search and consumes the touch; false tells the caller that nothing here
// was tapped.
bool BuildingHeadquartersDetailLayer::onClick(engine::Touch* touch) {
    if (ui_button_is_clicked(renameButton, touch)) {
        logClick("changeNameBtn_click");
        rename();
        return true;
    }
    if (ui_button_is_clicked(animationButton, touch)) {
        if (MainScene* scene = controller::mainScene()) scene->showChangeAniListLayer();
        return true;
    }
    // The army's entry comes first, then the resources', and each runs the action stored with it
    // in initBuffWidgets.
    for (const PanelEntry& entry : panels) {
        if (!ui_is_clicked(*entry.slot, touch)) continue;
        entry.action();
        return true;
    }
    return false;
}

// The rename item is used, or bought first; the rename screen opens on the next pass, once the item's window has
// gone.
void BuildingHeadquartersDetailLayer::rename() {
    // The callback captures nothing and works through singletons, so it does not depend on this
    // layer still existing when the item window calls it.
    ItemController::getInstance()->showBuyItemConfigWnd(
        kDetailRenameItem,
        [] {
            TutorialUIManager::getInstance()->forceUpdateTutorial();
            const auto held = GameUser::getInstance()->getItem(kDetailRenameItem);
            // The price only matters when no rename item is held; with one in hand the checks are
            // skipped and the rename screen is queued.
            if (!held || held->getCount() < 1) {
                const auto item = ItemConfig::getItemConfig(kDetailRenameItem);
                if (!item) return;
                const auto gems = static_cast<int64_t>(item->getPrice());
                const auto contribution = static_cast<int64_t>(item->getPriceAlliance());
                if (!hasEnoughCoins(static_cast<double>(gems))) return;
                // Contribution counts only for an item without a gem price. At 0 gems and 300
                // contribution a user with 200 gets the alert, while at 50 gems the contribution
                // price is ignored.
                if (gems == 0 && contribution > 0 && !hasEnoughContribution(contribution)) {
                    WindowController::getInstance()->showAlertWindow("A10000", "W30035", nullptr,
                                                                     {.buttonText = "B100033"});
                    return;
                }
            }
            queueMainSceneAction([](MainScene& scene) {
                ChangeNameLayer* screen = scene.getChangeNameLayer();
                if (!screen) return;
                // The mode is set before the screen is shown, so that it opens for the user's
                // name.
                screen->setMode(ChangeNameLayer::UserName);
                scene.showChangeNameLayer();
            });
        },
        1, "");
}
