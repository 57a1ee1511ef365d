/*
 * Lists the titles that can be given to one chosen lord and passes the tapped one on to the grant
 * window. The screen stores the lord, asks the server for that lord's kingdom and covers itself
 * with a busy overlay. The kingdom war notification then makes the list build its rows from the
 * stored lord, so the lord has to be set before the reply arrives. A tap on a row adds the title
 * to the list's own copy of the lord, closes the screen and opens the grant window with both.
 */
#include "Classes/View/World/KingdomCity/WorldKingdomTitleLayer.h"

#include <algorithm>

#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

/// A title held under a description of these controllers rules its holder out of further titles.
constexpr int32_t kExcludingControllers[] = {1, 2};

void registerKingdomTitleScreens(ScreenRegistry& screens) {
    screens.add<WorldKingdomTitleLayer>(ScreenId::WorldKingdomTitleLayer);
}
[[maybe_unused]] const bool kKingdomTitleScreensRegistered = ScreenRegistry::family(&registerKingdomTitleScreens);

/// The titles that the player's own titles rule out.
std::vector<int32_t> excludedTitles(const KingdomWarData& war) {
    std::vector<int32_t> excluded;
    for (const KingdomWarData::MyTitleInfo& mine : war.getMyTitles()) {
        const auto desc = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(mine.title);
        if (desc && std::ranges::find(kExcludingControllers, desc->getController()) != std::end(kExcludingControllers))
            excluded.push_back(mine.title);
    }
    return excluded;
}

}  // namespace

// ---- The list
// --------------------------------------------------------------------------------------------------------

bool WorldKingdomTitleTableViewLayer::init() {
    if (!WorldKingdomCityTableViewLayer::init()) return false;
    height = game::ui::visibleSize().height;
    topBorder = getUIResourceMenuHeight() + getRankNew03Height();
    return true;
}

// The lord is stored before the war data is looked up, so without war data the old rows stay while
// the chosen lord is already the new one.
void WorldKingdomTitleTableViewLayer::updateTitles(const KingdomCityTitleInfo& player) {
    chosen = player;
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(player.serverId);
    if (!war) return;
    const std::vector<int32_t> excluded = excludedTitles(*war);
    const auto& assigned = war->getTitleAssignList();
    const auto village = GameUser::getInstance()->getVillage();
    // Without a village the own kingdom counts as 0, so a lord whose kingdom id is not 0 is
    // treated as a foreigner.
    const int32_t ownKingdom = village ? village->getOriginalWorldServerId() : 0;
    std::vector<KingdomCityTitleInfo> titles;
    if (ownKingdom != player.holderOriginalServerId) {
        // A lord of another kingdom is offered the titles of the type assigned to that kingdom, and none without one.
        if (const auto found = assigned.find(player.holderOriginalServerId); found != assigned.end()) {
            titles =
                game::kingdom::titleRows(found->second, player.holderOriginalServerId, war->getUsedTitles(), excluded);
        }
    } else {
        // With assigned types {5: 2, 7: 3} and own kingdom 5, a lord of 5 gets the rows of type 2
        // for kingdom 5 and then those of type 3 for kingdom 7. A lord of 7 gets only the latter,
        // and a lord of 9 gets an empty list.
        for (const auto& [kingdom, type] : assigned) {
            auto rowsOfKingdom = game::kingdom::titleRows(type, kingdom, war->getUsedTitles(), excluded);
            titles.insert(titles.end(), rowsOfKingdom.begin(), rowsOfKingdom.end());
        }
    }
    showRows(std::move(titles));
}

bool WorldKingdomTitleTableViewLayer::onClick(engine::Touch* touch) {
    const int32_t index = rowAt(touch);
    if (index < 0) return false;
    const KingdomCityTitleInfo row = rows[static_cast<size_t>(index)];
    // A row without a kingdom or a title still swallows the tap, but opens nothing. Only a tap
    // outside the rows returns false.
    if (row.kingdomServerId <= 0 || row.titleId <= 0) return true;
    chosen.titleId = row.titleId;
    chosen.order = row.order;
    chosen.icon = row.icon;
    chosen.name = row.name;
    chosen.description = row.description;
    chosen.kingdomServerId = row.kingdomServerId;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->closeWorldKingdomTitleLayer();
        WorldController::getInstance()->showGrantTitleWindow(row, chosen);
    }
    return true;
}

// ---- The screen
// ------------------------------------------------------------------------------------------------------

bool WorldKingdomTitleLayer::init() {
    const engine::Size visible = visibleSize_;
    setContentSize(visible);
    // The tip has to be added before the list, because the list takes the height that is left.
    // With 960 visible, a menu of 100 and a tip of 60, top is 860 and the list is 800 high.
    const float top = visible.height - getUIResourceMenuHeight();
    addUIMenu("302400");
    VERIFY(game::ui::addPanelFrame(this, background, visible));
    addTipWidget(this, tip, &tipHeight, {0, top}, "302401");

    if (!VERIFY(game::ui::addListLayer(this, titleList, {visible.width, top - tipHeight}, kListZOrder))) return false;

    observe(this, note::kUiWorldKingdomWarUpdated, &WorldKingdomTitleLayer::onKingdomWarUpdate);
    return true;
}

void WorldKingdomTitleLayer::updateTitles(int32_t, const KingdomCityTitleInfo& player) {
    chosen = player;
    // The overlay is tied to the same notification that fills the list, and is not added a second
    // time while one is up.
    if (!isBusy(this)) showBusy(this, BusyNotifications{.reply = note::kUiWorldKingdomWarUpdated});
    WorldManager::getInstance()->doGetKingdomInfo(player.serverId);
}

void WorldKingdomTitleLayer::onKingdomWarUpdate(engine::Payload) { doUpdateTitles(); }

void WorldKingdomTitleLayer::doUpdateTitles() {
    if (titleList) titleList->updateTitles(chosen);
}

// Swallows taps while the reply is awaited; otherwise they are left to the rest of the touch
// chain.
bool WorldKingdomTitleLayer::onClick(engine::Touch*) { return isBusy(this); }
