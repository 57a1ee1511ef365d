/*
 * Builds the map-side parts of the menu layer and fills in their texts. The init methods create
 * their panels hidden, and switchSceneMode in NewMenuLayer_Modes.cpp later sets their visibility
 * by scene mode. A panel pointer can stay null after its init, so the code tests it before use.
 * The two update methods rewrite a label from current data: updateCoordinate from the tile it is
 * given, updateServerMapWidget from the event list, which also decides whether the event panel
 * shows at all.
 */
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/Event/EventInfoData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Menu/NewMenuLayerParts.h"
#include "Classes/View/Menu/World/WorldMenuWidget.h"
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr const char* kCoordinateLayout = "new/interface_new_05_1";
constexpr const char* kServerEnterLayout = "new/world_map_36_1";
constexpr const char* kKingdomFilterLayout = "new/world_map_28_1";
constexpr const char* kKingdomInfoLayout = "new/world_map_29_1";
constexpr engine::Vec2 kMapPanelPosition{0, 150};
constexpr engine::Vec2 kServerEnterPosition{0, 200};
constexpr float kKingdomInfoGap = 70;
constexpr float kWorldMenuTopOffset = 107;
constexpr int32_t kWorldMenuZOrder = 500;
constexpr engine::Vec2 kWorldSearchPosition{5, 174};

/// A kingdom mini-map filter: its row in the legend, the caption and the stored setting.
struct PinFilter {
    const char* row;
    const char* caption;
    int32_t (LocalDataManager::*setting)() const;
};
// These rows pair with kPinRows and kPinSetters in NewMenuLayer_Modes.cpp. A tap on Panel_3 is
// stored there through setShowMiniMapOther and read back here through getShowMiniMapOther, so a
// change of order or row name must be made in both places.
constexpr PinFilter kPinFilters[] = {
    {"Panel_1", "302000", &LocalDataManager::getShowMiniMapSelf},
    {"Panel_2", "302001", &LocalDataManager::getShowMiniMapLeader},
    {"Panel_3", "302002", &LocalDataManager::getShowMiniMapOther},
    {"Panel_4", "302006", &LocalDataManager::getShowMiniMapFav},
};

/// Opacity set on a panel reaches its children, and theirs.
void cascadeOpacity(engine::Widget* panel) {
    panel->setCascadeOpacityEnabled(true);
    for (engine::Node* child : panel->getChildren()) child->setCascadeOpacityEnabled(true);
}

/// The number under which players know a kingdom.
int32_t shownKingdomNumber(int32_t serverId) {
    // A kingdom with no config row is shown under its plain server id.
    const BattleServerConfig::Ptr row = BattleServerConfig::getBattleServerConfig(serverId);
    return row ? row->getShowServerId() : serverId;
}

}  // namespace

void NewMenuLayer::initWorldMenu() {
    worldMenuWidget = WorldMenuWidget::create();
    if (VERIFY(worldMenuWidget)) {
        worldMenuWidget->setAnchorPoint(engine::anchors::kBottomLeft);
        // The offset counts down from the top edge: in a layer 1000 high the widget sits at y =
        // 1000 - 107 = 893. placeQueuePanel hangs the queue panel from this same y in world map
        // mode.
        worldMenuWidget->setPosition(0, getContentSize().height - kWorldMenuTopOffset);
        worldMenuWidget->setVisible(false);
        worldMenuWidget->setEnabled(false);
        worldMenuWidget->setTouchEnabled(false);
        addChild(worldMenuWidget, kWorldMenuZOrder);
    }

    addPoolWidget(this, &poolWidgets_, coordinatePanel, kCoordinateLayout, kMapPanelPosition);
    if (coordinatePanel) {
        coordinatePanel->setVisible(false);
        // showOrHideCoordinate fades the panel node only; without the cascade its label would stay
        // opaque while the box fades.
        cascadeOpacity(coordinatePanel);
    }

    GameUser* user = GameUser::getInstance();
    const std::shared_ptr<Village> village = user->getVillage();
    // Without a village the method ends here, so serverEventPanel and serverMapEnterWidget are not
    // built. The methods that use them check for null.
    if (!village) return;
    updateCoordinate({static_cast<float>(village->getX()), static_cast<float>(village->getY()),
                      static_cast<float>(user->getWorldServerId())},
                     false);
    // Shares its layout and position with the coordinate box. switchSceneMode shows that one in
    // world map mode and this one in server map mode, so the two do not overlap after a switch.
    addPoolWidget(this, &poolWidgets_, serverEventPanel, kCoordinateLayout, kMapPanelPosition);
    hud::setVisibleIf(serverEventPanel, false);
    addPoolWidget(this, &poolWidgets_, serverMapEnterWidget, kServerEnterLayout, kServerEnterPosition);
    if (serverMapEnterWidget) {
        // The tap on Button_in is handled by onEnterServerWidgetClicked, which takes the widget's
        // tag as the server id to enter.
        game::ui::setButtonText(serverMapEnterWidget, "Button_in", "B100279");
        serverMapEnterWidget->setVisible(false);
    }
}

void NewMenuLayer::initKingdomMenu() {
    addPoolWidget(this, &poolWidgets_, kingdomMenuPanel, kKingdomFilterLayout, kMapPanelPosition);
    if (kingdomMenuPanel) {
        kingdomMenuPanel->setVisible(false);
        LocalDataManager* settings = LocalDataManager::getInstance();
        for (const PinFilter& filter : kPinFilters) {
            engine::Widget* row = ui_get_child_widget(kingdomMenuPanel, filter.row);
            if (!VERIFY(row)) continue;
            game::ui::setText(row, "Label_1", filter.caption);
            // Only a stored 1 counts as on; any other value shows Image_12. togglePinType later
            // reads the state back from Image_11's visibility, so exactly one of the two images
            // must show.
            const bool on = (settings->*filter.setting)() == 1;
            game::ui::setVisible(row, "Image_11", on);
            game::ui::setVisible(row, "Image_12", !on);
        }
    }

    // The panel hangs below the resource menu: with a layer 1000 high and a menu of 120, y = 1000
    // - 120 - 70 = 810.
    const float infoY = getContentSize().height - getUIResourceMenuHeight() - kKingdomInfoGap;
    addPoolWidget(this, &poolWidgets_, kingdomInfoPanel, kKingdomInfoLayout, {0, infoY});
    if (!kingdomInfoPanel) return;
    kingdomInfoPanel->setVisible(false);

    const int32_t serverId = GameUser::getInstance()->getWorldServerId();
    WorldDataManager* world = WorldDataManager::getInstance();
    const std::shared_ptr<KingdomWarData> war = world->getKingdomWarData(serverId);
    // With no war data for the kingdom both labels keep the text they have from the layout.
    if (!war) return;
    // The countdown runs to the end of the war's present phase.
    if (war->getEndTime() >= 1) {
        game::ui::setText(kingdomInfoPanel, "Label_down", "302004", "%s",
                          getTimestampDeviationString(war->getEndTime(), true).c_str());
    }
    const std::string& nickname = war->getKingUserNickname();
    const std::string& shortName = war->getKingAllianceShortName();
    const std::string king = taggedName(shortName, nickname);
    const std::shared_ptr<WorldServerData> kingdom = world->getWorldServerData(serverId);
    const std::string serverName = kingdom ? kingdom->getServerName() : std::string();
    // The caption depends on which names are known: no king and a named server gives the server
    // name, no king and no name gives the kingdom number, and a king is added after a "|" to
    // either the server name or the number.
    if (nickname.empty()) {
        if (!serverName.empty()) {
            game::ui::setText(kingdomInfoPanel, "Label_top", "302011", "%s", serverName.c_str());
        } else {
            game::ui::setText(kingdomInfoPanel, "Label_top", "302008", "%d", shownKingdomNumber(serverId));
        }
    } else if (!serverName.empty()) {
        game::ui::setText(kingdomInfoPanel, "Label_top", "302010", "%s|%s", serverName.c_str(), king.c_str());
    } else {
        game::ui::setText(kingdomInfoPanel, "Label_top", "302007", "%d|%s", serverId, king.c_str());
    }
}

void NewMenuLayer::initWorldSearchWidget() {
    // With the function closed no widget is made here, which is why the click, mode and
    // full-screen methods test worldSearchMenuWidget first.
    if (!FunctionDesc::isOpen("search_open")) return;
    worldSearchMenuWidget = WorldSearchMenuWidget::create();
    if (!VERIFY(worldSearchMenuWidget)) return;
    addChild(worldSearchMenuWidget);
    worldSearchMenuWidget->setVisible(false);
    worldSearchMenuWidget->setPosition(kWorldSearchPosition);
}

void NewMenuLayer::updateCoordinate(engine::Vec3 tile, bool) {
    // A hidden box is not written to, so the text is brought up to date only by a call made while
    // it shows.
    if (!coordinatePanel || !coordinatePanel->isVisible()) return;
    const auto serverId = static_cast<int32_t>(tile.z);
    // Only a kingdom known to be not open keeps the last coordinates. One whose state the server list has not told yet
    // is still the kingdom on screen: keeping the last line would name the kingdom that the map has left.
    WorldCrossServerController* servers = WorldCrossServerController::getInstance();
    if (servers->hasServer(serverId) && !servers->isServerOpened(serverId)) return;
    // The tile's z carries the server id. Floor rounds towards minus infinity, so x = 12.7 gives
    // 12 and x = -0.5 gives -1, where a plain cast would give 0.
    game::ui::setText(coordinatePanel, "Label_3", "135178", "%d|%d|%d", shownKingdomNumber(serverId),
                      static_cast<int32_t>(std::floor(tile.x)), static_cast<int32_t>(std::floor(tile.y)));
}

void NewMenuLayer::updateServerMapWidget(float) {
    MainScene* scene = getMainScene();
    if (!serverEventPanel || !scene) return;
    EventInfoData::Ptr serverEvent;
    if (const EventDataManager::EventsPtr events = EventDataManager::getInstance()->getEventInfoDatas()) {
        for (const auto& [id, event] : *events) {
            // The loop does not stop at a match, so of several such events the last one in the
            // map's order is used.
            if (event && event->getTypeVs() == 1) serverEvent = event;
        }
    }
    const int32_t status = serverEvent ? serverEvent->getStatus() : 0;
    // Status is 0 when no event was found, which fails this test; past it serverEvent is therefore
    // set and can be read for the countdown.
    if (scene->getSceneMode() != kServerMapMode || (status != 2 && status != 3)) {
        serverEventPanel->setVisible(false);
        return;
    }
    serverEventPanel->setVisible(true);
    game::ui::setText(serverEventPanel, "Label_3", status == 2 ? "302610" : "302611", "%s",
                      getTimeDiffDeviationString(serverEvent->getCountdownTime()).c_str());
}
