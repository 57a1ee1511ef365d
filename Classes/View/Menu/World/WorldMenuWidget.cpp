/*
 * Runs the menu over the world, kingdom and server maps from one layout, in which some buttons
 * change their meaning with the scene's mode. switchSceneMode reads the mode from MainScene and
 * shows the matching list of buttons, and onClick reads the same mode to choose the table of
 * actions for a tap. On the world map allMenuShown divides the menu further: showAllMenu and
 * hideAllMenu each return at once unless the flag already agrees with them, so showAllMenus sets
 * it before it calls the scene. The button lists are filled in init, and the other methods rely on
 * that.
 */
#include "Classes/View/Menu/World/WorldMenuWidget.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Dialog/WorldMapGoDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/ResourceStrip.h"
#include "Classes/View/Menu/Queue/ResourceMenuWidget.h"
#include "Classes/View/ServerMap/ServerMapGoWindow.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/World/Bookmark/WonderInfoLayer.h"
#include "Classes/View/World/Bookmark/WorldBookmarkLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kWorldMenuLayout[] = "new/interface_new_04_1";
constexpr int32_t kMapTapEffect = 35076;
/// The kingdom map opens without its item while this effect has a value.
constexpr int32_t kKingdomMapEffect = 40;
constexpr int32_t kKingdomMapItem = 1020804;
/// Where the player opened the recharge store from: the gold panel of the maps.
constexpr RechargeSource kGoldPanelSource = 2;
constexpr ResourceStripLook kStripLook{38, 25, 23};

void clearVisitFlag() { WorldManager::getInstance()->fromBattleUI = false; }

void worldMenuSetShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

WorldMenuWidget* WorldMenuWidget::create() { return createNoThrow<WorldMenuWidget>(); }

bool WorldMenuWidget::init() {
    addPoolWidget(this, &poolWidgets_, rootWidget, kWorldMenuLayout);
    // Without the layout init gives up here. A single missing button does not stop it: the slot
    // stays null and showButtons passes over it.
    if (!VERIFY(rootWidget)) return false;
    ui_ = rootWidget;
    setContentSize(rootWidget->getContentSize());

    engine::Button** worldSlots[] = {&homeButton,        &bookmarkButton,      &goButton,
                                     &kingdomMapButton,  &fullScreenOffButton, &fullScreenOnButton,
                                     &kingdomHomeButton, &kingdomGoButton,     &wonderBattleButton};
    // Names and slots pair up by position, so an entry added to one array needs its partner at the
    // same place in the other. Button_21 and Button_22 each fill two slots, for the world map and
    // for the kingdom map; hiding one through either list hides it for both.
    const char* worldNames[] = {"Button_21", "Button_22", "Button_23", "Button_24", "Button_25",
                                "Button_26", "Button_21", "Button_22", "Button_28"};
    for (size_t i = 0; i < std::size(worldSlots); ++i) {
        *worldSlots[i] = ui_get_child_button(rootWidget, worldNames[i]);
        VERIFY(*worldSlots[i]);
    }
    game::ui::hide(rootWidget, "Button_23");
    const bool serverMap = FunctionDesc::isOpen("server_map");
    // The server map's home and search buttons are Button_21 and Button_22 once more; Button_30 is
    // the extra one. With the function closed, init leaves serverButtons unfilled, so there is
    // nothing for showButtons to go through.
    if (serverMap) {
        serverMapButton = ui_get_child_button(rootWidget, "Button_30");
        serverHomeButton = ui_get_child_button(rootWidget, "Button_21");
        serverGoButton = ui_get_child_button(rootWidget, "Button_22");
        VERIFY(serverMapButton && serverHomeButton && serverGoButton);
    } else {
        game::ui::hide(rootWidget, "Button_30");
    }

    // Filled after the lookups, since the lists take the pointers found there. An icon belongs to
    // the list rather than to the button: Button_22 wears the bookmark icon in this list and the
    // search icon in the kingdom and server lists.
    worldButtons = {{homeButton, "home_icon"},
                    {bookmarkButton, "bookmark_icon"},
                    {goButton, "search_icon_1"},
                    {kingdomMapButton, "worldmap_icon"},
                    {wonderBattleButton, "worldmap_war_icon"}};
    if (serverMap) worldButtons.emplace_back(serverMapButton, "Servermap_icon");
    worldButtons.emplace_back(fullScreenOffButton, "fullscreen_off_icon");
    worldButtons.emplace_back(fullScreenOnButton, "fullscreen_on_icon");
    kingdomButtons = {{kingdomHomeButton, "home_icon"}, {kingdomGoButton, "search_icon_1"}};
    if (serverMap) serverButtons = {{serverHomeButton, "home_icon"}, {serverGoButton, "search_icon_1"}};

    showAllMenu();
    resourceMenuWidget = ResourceMenuWidget::create(std::vector<ResourceMenuWidget::Entry>{},
                                                    ui_get_child_widget(rootWidget, "Panel_21"),
                                                    ui_get_child_text(rootWidget, "Label_22_0"));
    if (resourceMenuWidget) addChild(resourceMenuWidget);
    if (engine::Text* caption = ui_get_child_text(rootWidget, "Label_22"); VERIFY(caption)) {
        game::ui::writeText(caption, tr("200502"));
    }
    resetResource();
    observe(this, note::kWorldMapDataUpdate, &WorldMenuWidget::onBattleMapUpdated);
    return true;
}

void WorldMenuWidget::showButtons(const std::vector<ModeButton>& buttons, bool visible, bool withIcons) {
    for (const auto& [button, icon] : buttons) {
        if (!button) continue;
        if (withIcons) game::ui::doSetImage(button, icon);
        button->setVisible(visible);
    }
}

// New map data can change the answer of isWonderButtonShown, so the whole switch runs again; on
// the world map it leads to showAllMenu, which asks for that answer.
void WorldMenuWidget::onBattleMapUpdated(engine::Payload) { switchSceneMode(); }

void WorldMenuWidget::showGoldPanel() {
    game::ui::show(rootWidget, "Panel_21");
    game::ui::hide(rootWidget, "Panel_11");
    worldMenuSetShown(resourceMenuWidget, false);
}

void WorldMenuWidget::switchSceneMode() {
    const MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    const MainScene::SceneMode mode = scene->getSceneMode();
    setVisible(mode != MainScene::kCityMode);
    switch (mode) {
        case MainScene::kWorldMapMode: showAllMenu(); break;
        case MainScene::kKingdomMapMode:
            showGoldPanel();
            // Hiding comes before showing because the lists share Button_21 and Button_22. Were
            // the kingdom list shown first, the next hide would take both buttons away again.
            showButtons(worldButtons, false, false);
            showButtons(serverButtons, false, false);
            showButtons(kingdomButtons, true, true);
            break;
        case MainScene::kServerMapMode:
            showGoldPanel();
            showButtons(worldButtons, false, false);
            // This call hides the kingdom buttons yet still writes their icons. Button_21 and
            // Button_22 thereby get the home and search images, the same ones the server list
            // names, which is why the next call can leave the icons out.
            showButtons(kingdomButtons, false, true);
            showButtons(serverButtons, true, false);
            break;
        default: break;
    }
}

bool WorldMenuWidget::isWonderButtonShown() const {
    const WorldDataManager* world = WorldDataManager::getInstance();
    const int32_t server = world->currentMapServerId;
    const auto config = BattleServerConfig::getBattleServerConfig(server);
    // Hidden when the map's server has no battle config, when its battle value is below 1, or when
    // the map shows a server other than the player's own.
    if (!config || config->getIsBattle() < 1 || server != GameUser::getInstance()->getWorldServerId()) return false;
    const auto& battles = world->getBattleServerDatas();
    int32_t wonderButton = world->wonderButton;
    if (!battles.empty()) {
        const auto entry = battles.find(server);
        // An empty table leaves the manager's own value in force. Once the table has entries, a
        // server without one counts as 1: with an entry for server 5 alone and the map on server 7
        // the button shows, while an entry for 7 holding 0 hides it.
        wonderButton = entry != battles.end() && entry->second ? entry->second->getWonderButton() : 1;
    }
    return wonderButton != 0;
}

void WorldMenuWidget::showAllMenu() {
    // In full-screen mode the call is dropped, so a mode switch or a map data note does not bring
    // back the menu that the player has put away.
    if (!allMenuShown) return;
    fill({Fill::hidden("Panel_21"), Fill::shown("Image_2"), Fill::shown("Panel_11")});
    showButtons(serverButtons, false, false);
    showButtons(kingdomButtons, false, false);
    // Turns on the whole list, including buttons that must not stay on. The steps below take
    // single ones back, so they have to come after it.
    showButtons(worldButtons, true, true);

    const bool serverMap = FunctionDesc::isOpen("server_map");
    // The server map button stands beside the kingdom map button, or takes its place when that one
    // is closed. Both positions are reckoned from the kingdom map button, so repeated calls do not
    // make it drift.
    if (kingdomMapButton) {
        if (FunctionDesc::isOpen("kingdom_map")) {
            kingdomMapButton->setVisible(true);
            if (serverMapButton)
                serverMapButton->setPositionX(kingdomMapButton->getPositionX() + kServerMapButtonOffset);
        } else {
            kingdomMapButton->setVisible(false);
            if (serverMapButton) serverMapButton->setPositionX(kingdomMapButton->getPositionX());
        }
    }
    // The wonder's battle button, and the button that enters full-screen mode rather than the one that leaves it.
    fill({Fill::shown("Button_28", isWonderButtonShown()), Fill::shown("Button_26"), Fill::hidden("Button_25")});
    if (serverMap && serverMapButton) serverMapButton->setVisible(true);
    worldMenuSetShown(resourceMenuWidget, true);
}

void WorldMenuWidget::hideAllMenu() {
    if (allMenuShown) return;
    fill({Fill::hidden("Panel_21"), Fill::hidden("Image_2"), Fill::hidden("Panel_11")});
    showButtons(serverButtons, false, false);
    showButtons(kingdomButtons, false, false);
    showButtons(worldButtons, true, true);
    // Only the way home, the bookmarks, the search and the button that leaves full-screen mode stay.
    fill({Fill::hidden("Button_24"), Fill::hidden("Button_28"), Fill::hidden("Button_26"), Fill::shown("Button_25")});
    if (FunctionDesc::isOpen("server_map")) worldMenuSetShown(serverMapButton, false);
    worldMenuSetShown(resourceMenuWidget, false);
}

// Holds until showAllMenu or hideAllMenu next gets past its first check, since each of them shows
// one of the two buttons again.
void WorldMenuWidget::hideZoomButton() {
    worldMenuSetShown(fullScreenOnButton, false);
    worldMenuSetShown(fullScreenOffButton, false);
}

void WorldMenuWidget::resetResource() {
    resourcePanel = ui_get_child_widget(rootWidget, "Panel_11");
    if (VERIFY(resourcePanel)) addResourceStrip(resourcePanel, kStripLook);
}

bool WorldMenuWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(this, touch) || !ui_is_clicked(rootWidget, touch)) return false;
    const MainScene* scene = UIManager::findMainScene();
    if (!scene || scene->getSceneMode() == MainScene::kCityMode) return true;
    // The result is dropped on purpose of flow: the method answers false even after a hit, so the
    // same tap still reaches the buttons of the current mode.
    onResourceClick(touch);
    bool taken = false;
    switch (scene->getSceneMode()) {
        case MainScene::kWorldMapMode: taken = onMapClickWrapper(touch); break;
        case MainScene::kKingdomMapMode: taken = onKingdomClickWrapper(touch); break;
        case MainScene::kServerMapMode: taken = onServerClickWrapper(touch); break;
        default: break;
    }
    if (taken) return true;
    if (resourceMenuWidget && resourceMenuWidget->onClick(touch)) return true;
    // A tap that hit no button is still held back while the full menu shows. In full-screen mode
    // it is reported as not taken, leaving it to whatever lies below.
    return allMenuShown;
}

bool WorldMenuWidget::onResourceClick(engine::Touch* touch) {
    if (!resourcePanel || !ui_child_is_clicked(resourcePanel, "Panel_18", touch)) return false;
    if (MainScene* scene = UIManager::findMainScene()) scene->showItemResourceLayer();
    logClick("resourcePanel_click");
    return false;
}

namespace {

// The argument is worked out before the call, so the button's action has already run when the
// sound starts. A tap that hit nothing stays silent.
bool withMapSound(bool taken) {
    if (taken) AudioController::getInstance()->triggerClientAudioEffect(kMapTapEffect);
    return taken;
}

}  // namespace

bool WorldMenuWidget::onMapClickWrapper(engine::Touch* touch) { return withMapSound(onMapClick(touch)); }
bool WorldMenuWidget::onKingdomClickWrapper(engine::Touch* touch) { return withMapSound(onKingdomClick(touch)); }
bool WorldMenuWidget::onServerClickWrapper(engine::Touch* touch) { return withMapSound(onServerClick(touch)); }

bool WorldMenuWidget::onMapClick(engine::Touch* touch) {
    // An entry gives the layout button, its click name and its action. The names must agree with
    // the pairs in init: Button_25 is the one that leaves full-screen mode, Button_26 the one that
    // enters it.
    return onClicks(touch, {{"Button_21", "homeBtn_click", [this] { goHome(); }},
                            {"Button_22", "favoriteBtn_click", [] { openBookmarks(); }},
                            {"Button_23", "goBtn_click", [] { WorldMapGoDialog::show(); }},
                            {"Button_24", "kingdomMapBtn_click", [this] { openKingdomMap(); }},
                            {"Button_30", "serverMapBtn_click", [this] { openServerMap(); }},
                            {"Button_25", "showWorldMenuBtn_click", [this] { showAllMenus(true); }},
                            {"Button_26", "hideWorldMenuBtn_click", [this] { showAllMenus(false); }},
                            {"Button_28", "wonderBattleBtn_click", [this] { openWonderInfo(); }}});
}

void WorldMenuWidget::goHome() {
    MainScene* scene = UIManager::findMainScene();
    if (!scene || !scene->getWorldMapLayer()) return;
    clearVisitFlag();
    if (auto* map = dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer())) map->goToHome(true);
}

void WorldMenuWidget::openBookmarks() {
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    scene->showWorldBookmarkLayer();
    if (WorldBookmarkLayer* bookmarks = scene->getWorldBookmarkLayer()) bookmarks->showBookmarks();
}

void WorldMenuWidget::openKingdomMap() {
    MainScene* scene = UIManager::findMainScene();
    const auto effect = EffectDataManager::getInstance()->getEffectData(kKingdomMapEffect);
    // There are two ways in: the free function is open, or the effect exists with a value other
    // than 0; a missing effect counts as none. Otherwise the item's purchase window opens and the
    // mode stays as it is. The visit flag is cleared in each case.
    if (!FunctionDesc::isOpen("kingdom_map_free") && !(effect && effect->getEffectValue() != 0)) {
        ItemController::getInstance()->showBuyItemConfigWnd(kKingdomMapItem, nullptr, 1, "");
    } else if (scene) {
        scene->switchToKingdomMapMode();
    }
    clearVisitFlag();
}

void WorldMenuWidget::openServerMap() {
    if (MainScene* scene = UIManager::findMainScene()) scene->switchToServerMapMode();
    clearVisitFlag();
}

void WorldMenuWidget::showAllMenus(bool shown) {
    allMenuShown = shown;
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    if (shown) {
        scene->showWorldMapAllMenu();
    } else {
        scene->hideWorldMapAllMenu();
    }
}

void WorldMenuWidget::openWonderInfo() {
    MainScene* scene = UIManager::findMainScene();
    if (!scene) return;
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    // The value picks both the stage and the data. 3 takes three tabs and runs getWonderInfo and
    // the rank request; 2 opens the situation page without tabs and runs the rank request alone; 1
    // takes two tabs and runs getWonderInfo alone. Other values do nothing. The stage is set
    // before the layer is shown, and only on a layer that already exists.
    switch (WorldDataManager::getInstance()->wonderButton) {
        case 3:
            if (WonderInfoLayer* wonders = scene->getWonderInfoLayer()) wonders->setStage(WonderInfoLayer::kThreeTabs);
            WonderInfoLayer::getWonderInfo();
            scene->showWonderInfoLayer();
            WorldManager::getInstance()->doGetSituationRank(server);
            break;
        case 2:
            if (WonderInfoLayer* wonders = scene->getWonderInfoLayer()) {
                wonders->setShowTab(WonderInfoLayer::kSituationAlonePage);
                wonders->setStage(WonderInfoLayer::kNoTabs);
            }
            scene->showWonderInfoLayer();
            WorldManager::getInstance()->doGetSituationRank(server);
            break;
        case 1:
            if (WonderInfoLayer* wonders = scene->getWonderInfoLayer()) wonders->setStage(WonderInfoLayer::kTwoTabs);
            WonderInfoLayer::getWonderInfo();
            scene->showWonderInfoLayer();
            break;
        default: break;
    }
}

// Serves the kingdom and server maps, which try it after their own buttons: the || in their
// handlers stops at the first hit.
bool WorldMenuWidget::onGoldShopClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_27", "showGoldShopBtn_click", [] { openGoldShop(); }}});
}

void WorldMenuWidget::openGoldShop() {
    UIManager::getInstance()->showRechargeLayer();
    LogController::getInstance()->logRecharge(kGoldPanelSource);
    LogController::getInstance()->logOperation("purchase", "", "");
}

bool WorldMenuWidget::onKingdomClick(engine::Touch* touch) {
    // Here Button_21 leaves the kingdom map, while on the world map the same layout button moves
    // the view home.
    return onClicks(touch, {{"Button_21", "kingdomMapBtn_click", [] { leaveKingdomMap(); }},
                            {"Button_22", "kingdomGoBtn_click", [] { WorldMapGoDialog::show(); }}}) ||
           onGoldShopClick(touch);
}

void WorldMenuWidget::leaveKingdomMap() {
    MainScene* scene = UIManager::findMainScene();
    // The home button leads back to the player's city: the empty position stands for it, where (0, 0) of the
    // kingdom would be its far corner.
    if (scene && scene->getSceneMode() != MainScene::kWorldMapMode) scene->switchToWorldMode({0, 0, 0});
}

bool WorldMenuWidget::onServerClick(engine::Touch* touch) {
    // Unlike the kingdom map's Button_21, this one does not switch the scene's mode itself; its
    // action just sends a note.
    return onClicks(touch, {{"Button_21", "serverHomeBtn_click", [] { notify(note::kUiServerMapMoveToSelf); }},
                            {"Button_22", "serverGoBtn_click", [] { openServerMapGo(); }}}) ||
           onGoldShopClick(touch);
}

void WorldMenuWidget::openServerMapGo() {
    if (ServerMapGoWindow* window = ServerMapGoWindow::create()) WindowController::getInstance()->showWindow(window);
}
