/*
 * Runs the march setup screen, from the chosen target to the sent march. The lazyUpdate methods
 * store a target under one of four modes, ask for the march penalty and the troop stocks, and keep
 * the panels hidden meanwhile. When the stocks arrive, onSoldierDataUpdated fills the rows for
 * that mode, builds the tabs and shows the panels. Lord, beasts, presets and counts are then
 * chosen in child layers, with the lord's choice, the open tab and the target kept here. Deploying
 * picks the request by mode, and its march id is what the reply is matched against before the
 * screen closes.
 */
#include "Classes/View/World/Battle/WorldBattleLayer.h"

#include <typeinfo>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/RequestValidator.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Buff/CityBuffLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Battle/MarchBeastScrollView.h"
#include "Classes/View/World/Battle/MarchPresetScrollLayer.h"
#include "Classes/View/World/Battle/MarchRules.h"
#include "Classes/View/World/Battle/WorldBattleItemsLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"

namespace {

// The screen's own names for the replies that its waits pass on.
constexpr char kBattleSoldierDataUpdated[] = "battle_layer_soldier_data_updated";
constexpr char kBattleMarchQueueUpdated[] = "battle_layer_march_queue_updated";
constexpr char kBattleMarchError[] = "battle_layer_march_error";

constexpr char kBattleTitle[] = "301112";
constexpr char kLineupLayout[] = "new/league_main_04_wars01_1";
constexpr char kSummaryLayout[] = "new/league_main_04_wars02_1";
constexpr char kTabBarLayout[] = "new/league_main_04_wars05_1";
constexpr char kCommandBarLayout[] = "new/league_main_04_wars09_1";
/// The lineup's top edge under the resource bar, the summary's height, and where the command bar stands.
constexpr float kLineupDrop = 200;
// The summary is placed by this height below the lineup, and the tab bar in turn below the
// summary.
constexpr float kSummaryHeight = 115;
constexpr float kCommandBarY = 150;
constexpr uint8_t kBattleMaskOpacity = 175;
/// The preset strip keeps the screen's margin.
constexpr float kStripMargin = 16;
/// Beasts may go on marches at all.
constexpr int32_t kBeastMarchEffect = 25;
/// The rank of an alliance's leader.
constexpr int32_t kLeaderPrivilege = 5;
/// The armatures of the monster fights, fetched while the player chooses.
constexpr char kMonsterFightArmatures[] =
    "attack_move_monster_2,attack_move_concentrate_monster_2,attack_build_monster_2,attack_build_monster_c_2";
/// The least load that gathers a gold tile.
constexpr int64_t kGoldLoadMin = 1000;
// A trophy weight that is not above this counts as not given, and the default below takes its
// place.
constexpr double kNoWeight = 2.220446049250313e-16;
constexpr double kDefaultTrophyWeight = 1000;

// The march types by the target of a rally or a reinforcement.
constexpr int32_t kNoMarchType = 1;
constexpr int32_t kRallyCity = 16;
constexpr int32_t kRallyKingdomCity = 33;
constexpr int32_t kRallyWonder = 68;
// Used for the question whether beasts may go; the penalty for a rally on a monster is asked with
// kRallyCity.
constexpr int32_t kRallyMonster = 61;
constexpr int32_t kHelpCity = 11;
constexpr int32_t kHelpKingdomCity = 39;
constexpr int32_t kHelpWonder = 74;
constexpr int32_t kJoinRally = 15;
constexpr int32_t kJoinKingdomRally = 32;
constexpr int32_t kJoinWonderRally = 79;

/// The tab panels of the bar with beasts, and of the bar without, with their labels.
struct BattleTab {
    const char* panel;
    const char* label;
    // Also the place of the button in the list from tabButtons, which has room for the values 0 to
    // 2.
    WorldBattleLayer::Tab tab;
};
constexpr BattleTab kTabsWithBeasts[] = {{"Panel_11", "301115", WorldBattleLayer::Tab::kTroops},
                                         {"Panel_12", "301116", WorldBattleLayer::Tab::kBeasts},
                                         {"Panel_13", "301117", WorldBattleLayer::Tab::kBoosts}};
// No entry for beasts here, so their place in tabButtons stays null.
constexpr BattleTab kTabsWithoutBeasts[] = {{"Panel_21", "301115", WorldBattleLayer::Tab::kTroops},
                                            {"Panel_22", "301117", WorldBattleLayer::Tab::kBoosts}};

bool marchPresetsOpen() { return FunctionDesc::isOpen("march_preset"); }

std::shared_ptr<TileData> battleTile(int64_t id) { return WorldDataManager::getInstance()->getTileData(id); }
std::shared_ptr<TileData> battleTile(engine::Vec3 position) {
    return WorldDataManager::getInstance()->getTileData(position);
}

bool battleHasAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

std::string battleAllianceId() {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Empty when there is no member record, so check for an alliance before comparing it with a
    // tile's.
    return member ? member->getAllianceId() : "";
}

double battleEffect(int32_t id) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(id);
    // An effect that the player does not have counts as 0.
    return effect ? effect->getEffectValue() : 0;
}

engine::Vec3 warStart(const AllianceWarData& war) {
    return engine::Vec3(war.getStartX(), war.getStartY(), war.getStartServerId());
}
engine::Vec3 warEnd(const AllianceWarData& war) {
    return engine::Vec3(war.getEndX(), war.getEndY(), war.getEndServerId());
}

/// What the rows carry, summed as whole units row by row, as the gathering checks count it.
int64_t battleWholeLoad(const WorldManager::TroopWidgets& rows, bool takeLord) {
    int64_t sum = 0;
    for (const engine::Widget* row : rows) {
        const auto troop = ConfigManager::getInstance()->getArmDesc(row->getCustomTag());
        if (!troop) continue;
        // The sum is cut to a whole number after each row. Two rows of 3 troops that carry 1.5
        // apiece give 4 and then 8, not 9. The load of a troop depends on whether the lord goes
        // along.
        sum = static_cast<int64_t>(static_cast<double>(sum) +
                                   troop->getActualLoad(takeLord) * fromThousandSeparatorString(row->getCustomText()));
    }
    return sum;
}

void registerBattleScreens(ScreenRegistry& screens) { screens.add<WorldBattleLayer>(ScreenId::WorldBattleLayer); }
// Nothing reads the constant; it exists for its initialiser, which registers the screen at
// start-up.
[[maybe_unused]] const bool kBattleScreensRegistered = ScreenRegistry::family(&registerBattleScreens);

}  // namespace

WorldBattleLayer::~WorldBattleLayer() = default;

bool WorldBattleLayer::init() {
    // Besides the preset, rally time, penalty and lord window notifications, the screen listens to
    // its own relay names, under which its waits pass the replies on.
    observe(this, note::kUiPresetInfoChange, &WorldBattleLayer::onMarchPresetDataBack);
    observe(this, note::kUiTeamRallyTimeSelected, &WorldBattleLayer::onTeamRallyTimeSelected);
    observe(this, kBattleSoldierDataUpdated, &WorldBattleLayer::onSoldierDataUpdated);
    observe(this, kBattleMarchQueueUpdated, &WorldBattleLayer::onMarchQueuesUpdated);
    observe(this, kBattleMarchError, &WorldBattleLayer::onMarchError);
    observe(this, note::kUiWorldWillTakeHero, &WorldBattleLayer::onWorldWillTakeHero);
    observe(this, note::kUiWorldWillNotTakeHero, &WorldBattleLayer::onWorldWillNotTakeHero);
    observe(this, note::kUiCloseTakeHeroWindow, &WorldBattleLayer::onCloseTakeHeroWindow);
    observe(this, note::kUiGetMarchDebuffOk, &WorldBattleLayer::onGetMarchDebuffBack);
    addUIMenu(kBattleTitle);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    VERIFY(game::ui::addPanelFrame(this, background, visible));
    const float top = visible.height - getUIResourceMenuHeight();
    addPoolWidget(this, &pool, lineupPanel, kLineupLayout, {0, top - kLineupDrop});
    // The panels are placed from top to bottom, each from the real position of the one above. With
    // the resource bar's lower edge at 1000 the lineup stands at 800 and the summary at 685, or
    // lower by the strip's height when presets are open.
    const float lineupY = lineupPanel ? lineupPanel->getPositionY() : top - kLineupDrop;
    addPoolWidget(this, &pool, summaryPanel, kSummaryLayout,
                  {0, lineupY - kSummaryHeight - (marchPresetsOpen() ? kStripHeight : 0)});
    addPoolWidget(this, &pool, tabBar, kTabBarLayout,
                  {0, (summaryPanel ? summaryPanel->getPositionY() : lineupY) - kStripHeight});
    addPoolWidget(this, &pool, commandBar, kCommandBarLayout, {0, kCommandBarY});
    // With a panel missing, the screen still opens but stops here, without texts, mask or frame
    // update.
    if (!VERIFY(lineupPanel && summaryPanel && tabBar && commandBar)) return true;
    lineupPanel->setEnabled(true);
    lineupPanel->setTouchEnabled(true);
    fill(lineupPanel, {Fill::key("Label_text", "301113")});
    fill(summaryPanel, {Fill::key("Label_top", "301114")});
    fill(commandBar, {Fill::key("Button_left", "B100093"), Fill::key("Button_right", "B100094")});
    tutorialAnchors_["command"] = commandBar;
    // The waits hand this mask to showBusy, so it has to exist before the first request.
    maskLayer = game::ui::addMask(this, visible);
    if (maskLayer) maskLayer->setOpacity(kBattleMaskOpacity);
    scheduleUpdate();
    return true;
}

MainScene* WorldBattleLayer::getMainScene() const {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    // The result is null when the parent is another kind of node, so callers test it before use.
    VERIFY(scene);
    return scene;
}

// Targets.

void WorldBattleLayer::lazyUpdateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position,
                                          int32_t resource) {
    // Nothing is drawn yet: the target is only stored, and onSoldierDataUpdated uses it once the
    // stocks are in.
    mode = Mode::kTile;
    // An empty place has no tile data; its id is then made from the position, so later lookups by
    // id still have one.
    tileId = tile ? tile->getId() : TileData::generateId(position);
    targetPos = position;
    resourceId = resource;
    requestDebufData();
    requestSoldierData();
}

void WorldBattleLayer::lazyUpdateTileData(const std::shared_ptr<TileData>& tile, int32_t rallyIndex,
                                          engine::Vec3 position) {
    mode = Mode::kRally;
    tileId = tile ? tile->getId() : TileData::generateId(position);
    targetPos = position;
    // Only the starting value: the player can pick another time, which onTeamRallyTimeSelected
    // stores over it.
    rallyTimeIndex = rallyIndex;
    requestDebufData();
    requestSoldierData();
}

void WorldBattleLayer::lazyUpdateAllianceWarData(const std::shared_ptr<AllianceWarData>& war) {
    // Without a war or an alliance the call changes nothing and asks for nothing.
    if (!war || !battleHasAlliance()) return;
    mode = Mode::kAllianceWar;
    // Troops that join a rally go to where it starts, those that help a defence to where the
    // attack ends.
    if (war->isTeamRally()) {
        targetPos = warStart(*war);
    } else if (war->isTeamDefense()) {
        targetPos = warEnd(*war);
    }
    warData = war;
    requestDebufData();
    requestSoldierData();
}

void WorldBattleLayer::lazyUpdateAllianceMember(const AllianceMember& member) {
    if (!battleHasAlliance()) return;
    mode = Mode::kReinforce;
    targetPos = engine::Vec3(member.getX(), member.getY(), member.getWorldServerId());
    allianceId = battleAllianceId();
    memberUid = member.getId();
    requestDebufData();
    requestSoldierData();
}

void WorldBattleLayer::lazyUpdateAllianceMember(engine::Vec3 position, const std::string& alliance,
                                                const std::string& uid) {
    // Only members of the player's own alliance can be reinforced; for another alliance nothing is
    // stored.
    if (!battleHasAlliance() || alliance != battleAllianceId()) return;
    mode = Mode::kReinforce;
    targetPos = position;
    allianceId = alliance;
    memberUid = uid;
    requestDebufData();
    requestSoldierData();
}

void WorldBattleLayer::requestDebufData() {
    WorldController* world = WorldController::getInstance();
    // The penalty is asked for by user id and march type, so each mode has to find both.
    std::string target;
    int32_t type = kNoMarchType;
    switch (mode) {
        case Mode::kReinforce: {
            target = memberUid;
            const auto tile = battleTile(targetPos);
            // The wonder is tested before the kingdom city, and a target that is neither counts as
            // a member's city.
            type = tile && tile->getType() == TileData::kWonder  ? kHelpWonder
                   : world->isInKingdomCitySpriteZone(targetPos) ? kHelpKingdomCity
                                                                 : kHelpCity;
            break;
        }
        case Mode::kAllianceWar:
            if (!warData) break;
            if (warData->isTeamRally()) {
                // Joining a rally asks about the attacker who called it, helping a defence about
                // the defender.
                target = warData->getAttackerUserId();
                const engine::Vec3 end = warEnd(*warData);
                // A rally on the kingdom city is known by its end point, 256 on x and 512 on y,
                // after the wonder has been ruled out by the rally type.
                type = warData->getRallyType() == TileData::kWonder                                 ? kJoinWonderRally
                       : (static_cast<int32_t>(end.x) == 256 && static_cast<int32_t>(end.y) == 512) ? kJoinKingdomRally
                                                                                                    : kJoinRally;
            } else if (warData->isTeamDefense()) {
                target = warData->getDefenderUserId();
                type = warData->getRallyType() == TileData::kWonder         ? kHelpWonder
                       : world->isInKingdomCitySpriteZone(warEnd(*warData)) ? kHelpKingdomCity
                                                                            : kHelpCity;
            }
            break;
        case Mode::kTile: {
            // A plain march takes its type from the original tile type that the world data keeps,
            // not from the tile itself.
            type = code(WorldDataManager::getInstance()->getOriginalTileType());
            if (const auto tile = battleTile(tileId)) target = tile->getOccupied();
            break;
        }
        case Mode::kRally: {
            const auto tile = battleTile(tileId);
            if (!tile) break;
            target = tile->getOccupied();
            type = tile->isKingdomCity()                  ? kRallyKingdomCity
                   : tile->getType() == TileData::kWonder ? kRallyWonder
                                                          : kRallyCity;
            break;
        }
    }
    // An unoccupied tile or one without data leaves the target empty: there is nobody to ask
    // about, and no request goes out.
    if (!target.empty()) WorldManager::getInstance()->doGetMarchDebuff(target, type);
}

void WorldBattleLayer::onGetMarchDebuffBack(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A reply without a percent leaves the penalty known so far in place.
    if (!params.contains("percent")) return;
    debuffPercent = static_cast<float>(try_get_double_value(params, "percent"));
    // The penalty slows the march: its time follows.
    updateSoldiers();
}

void WorldBattleLayer::requestSoldierData() {
    // Stocks that come after the wait's 30 s still fill the screen; until then it stays empty, and the menu closes it.
    showBusy(this, {.reply = note::kUiSoldierDataUpdated, .okRelay = kBattleSoldierDataUpdated}, maskLayer);
    // The panels would show old or empty values; onSoldierDataUpdated brings them back when the
    // stocks are there.
    for (engine::Widget* panel : {lineupPanel, summaryPanel, tabBar, commandBar}) {
        if (panel) panel->setVisible(false);
    }
    // The stocks are not asked for here but in onResourceLoaded, once the sprite sheets that this
    // loader fetches are in. The loader is made once per screen.
    if (!imageLoader) {
        // The images may arrive after the screen has closed, so the callback holds it weakly and
        // does nothing if it is gone.
        imageLoader = std::make_shared<AsyncImagesLoader>(
            std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/arm-0.pvr.ccz"},
            std::vector<std::string>{"plist/ironsmith-0.plist", "plist/arm-0.plist"},
            [self = engine::Weak<WorldBattleLayer>(this)] {
                if (WorldBattleLayer* screen = self.get()) screen->onResourceLoaded();
            });
    }
    for (const std::string& armature : string_split(kMonsterFightArmatures, ",")) {
        // Armatures that are already on the device are not fetched again. The screen does not wait
        // for these downloads.
        if (!ArmatureDownloadController::isArmatureDownloaded(armature, 0)) {
            ArmatureDownloadController::downloadArmature(armature, "", 0);
        }
    }
}

// Its reply is the notification that requestSoldierData waits for, which showBusy passes on to
// onSoldierDataUpdated.
void WorldBattleLayer::onResourceLoaded() { BattleManager::getInstance()->doGetSoldierInfo(); }

void WorldBattleLayer::onSoldierDataUpdated(engine::Payload) {
    // The presets are asked for at the first stocks only. Their reply reads withBeastTab and
    // whether the tab bar is visible, both of which are set further down here.
    if (firstSoldierUpdate && marchPresetsOpen()) BuildingManager::getInstance()->doPresetGetAllInfo();
    firstSoldierUpdate = false;
    // The switch fills the rows from what the lazyUpdate methods stored. It runs before the tabs
    // are updated, because updateTabs shows or hides the rows layer that is created here.
    switch (mode) {
        case Mode::kReinforce: updateAllianceMember(); break;
        case Mode::kAllianceWar: updateAllianceWarData(warData); break;
        case Mode::kTile: updateTileData(tileId, targetPos); break;
        case Mode::kRally: updateTileData(tileId, rallyTimeIndex, targetPos); break;
    }
    buildTabs(beastsMayMarch());
    // The list belongs to WorldManager and outlives this screen, so beasts left over from an
    // earlier march are taken out.
    WorldManager::getInstance()->marchBeasts.clear();
    // Opens the tab chosen last again, so new stocks do not throw the player back to the troops.
    updateTabs(tab);
    for (engine::Widget* panel : {lineupPanel, summaryPanel, tabBar, commandBar}) {
        if (panel) panel->setVisible(true);
    }
}

bool WorldBattleLayer::mayLeadInto(engine::Vec3 position) {
    WorldController* world = WorldController::getInstance();
    const auto tile = battleTile(position);
    // A wonder without a hero has its own rule: the lord may go in if the player holds it, or if
    // the player leads the alliance that does; being king does not help there. A wonder that
    // already has a hero falls through to the rule below.
    if (tile && tile->getType() == TileData::kWonder && !world->hasAnyHeroInKingdomCity(position)) {
        if (tile->getOccupied() == GameUser::getInstance()->getId()) return true;
        if (AllianceDataManager::getInstance()->getMyAlliancePrivilege() == kLeaderPrivilege &&
            tile->getOccupiedAlliance() == battleAllianceId())
            return true;
        return false;
    }
    // The z of a position is its kingdom, so this asks whether the player is king of the very
    // kingdom whose city is the target.
    return world->isKing(static_cast<int32_t>(position.z)) && world->isInKingdomCitySpriteZone(position);
}

bool WorldBattleLayer::canTakeHero() {
    // The lord has to be in town in all modes; after that the mode decides. A march of an alliance
    // war goes without him.
    if (!HeroController::getInstance()->isGeneralInTown()) return false;
    switch (mode) {
        case Mode::kAllianceWar: return false;
        case Mode::kTile:
        case Mode::kRally: return true;
        case Mode::kReinforce: return mayLeadInto(targetPos);
    }
    return false;
}

bool WorldBattleLayer::beastsMayMarch() {
    int32_t type = code(WorldDataManager::getInstance()->getOriginalTileType());
    std::shared_ptr<TileData> tile;
    // A rally gets its type from the tile under attack in place of the original tile type; without
    // tile data it counts as a rally on a city.
    if (mode == Mode::kRally) {
        tile = battleTile(tileId);
        type = !tile                                   ? kRallyCity
               : tile->isKingdomCity()                 ? kRallyKingdomCity
               : tile->getType() == TileData::kWonder  ? kRallyWonder
               : tile->getType() == TileData::kMonster ? kRallyMonster
                                                       : kRallyCity;
    }
    const bool effect = EffectDataManager::getInstance()->getEffectData(kBeastMarchEffect) != nullptr;
    // Three things have to come together: the player has the effect, its value is at least 1, and
    // the march type takes beasts.
    bool allowed = effect && battleEffect(kBeastMarchEffect) >= 1 && march_rules::isBeastMarchType(type);
    // For a reinforcement the target can overrule the answer so far. A target that is no wonder,
    // or already has a beast, turns it to no, except for the king at his own city. A free wonder
    // says yes to its holder and to the leader of the holding alliance; for others the answer from
    // the march type stands.
    if (mode == Mode::kReinforce) {
        WorldController* world = WorldController::getInstance();
        const auto target = battleTile(targetPos);
        if (effect && world->isKing(static_cast<int32_t>(targetPos.z)) && world->isInKingdomCitySpriteZone(targetPos)) {
            allowed = true;
        } else if (!target || target->getType() != TileData::kWonder || world->hasAnyBeastInKingdomCity(targetPos)) {
            allowed = false;
        } else if (target->getOccupied() == GameUser::getInstance()->getId()) {
            allowed = true;
        } else if (AllianceDataManager::getInstance()->getMyAlliancePrivilege() == kLeaderPrivilege &&
                   target->getOccupiedAlliance() == battleAllianceId()) {
            allowed = true;
        }
    }
    if (!allowed || mode == Mode::kAllianceWar) return false;
    // Where the type is help for a wonder or the kingdom city, a beast already standing there
    // rules out another, even after a yes above.
    if (type == kHelpWonder || type == kHelpKingdomCity) {
        return !WorldController::getInstance()->hasAnyBeastInKingdomCity(targetPos);
    }
    return true;
}

// Tabs.

void WorldBattleLayer::buildTabs(bool withBeasts) {
    // tabButtons picks its table by this flag, so it has to match the panel shown below.
    withBeastTab = withBeasts;
    if (!tabBar) return;
    fill(tabBar, {Fill::shown("Panel_1", withBeasts), Fill::shown("Panel_2", !withBeasts)});
    for (const BattleTab& entry :
         withBeasts ? std::span<const BattleTab>(kTabsWithBeasts) : std::span<const BattleTab>(kTabsWithoutBeasts)) {
        if (engine::Widget* panel = game::ui::getWidget(tabBar, entry.panel))
            fill(panel, {Fill::key("Label_font", entry.label)});
    }
    // Without the tab no beast layer exists, so the other methods test beastLayer before they use
    // it.
    if (withBeasts) createBeastLayer();
}

std::vector<engine::Widget*> WorldBattleLayer::tabButtons() const {
    // The list has a place for each of the three tabs, also those that the bar does not show;
    // these stay null, and callers have to skip them.
    std::vector<engine::Widget*> buttons(3, nullptr);
    if (!tabBar) return buttons;
    if (withBeastTab) {
        for (const BattleTab& entry : kTabsWithBeasts)
            buttons[static_cast<size_t>(entry.tab)] = game::ui::getWidget(tabBar, entry.panel);
    } else {
        for (const BattleTab& entry : kTabsWithoutBeasts)
            buttons[static_cast<size_t>(entry.tab)] = game::ui::getWidget(tabBar, entry.panel);
    }
    return buttons;
}

void WorldBattleLayer::updateTabs(Tab chosen) {
    const auto buttons = tabButtons();
    for (size_t index = 0; index < buttons.size(); ++index) {
        // Image_2 marks the open tab; it is hidden on the other buttons.
        if (buttons[index]) game::ui::setVisible(buttons[index], "Image_2", index == static_cast<size_t>(chosen));
    }
    const float below = tabBar ? tabBar->getPositionY() : 0;
    // The layers of closed tabs are hidden and not destroyed, so counts and ticked beasts survive
    // a change of tab.
    if (itemsLayer) itemsLayer->setVisible(chosen == Tab::kTroops);
    if (boostLayer) boostLayer->setVisible(chosen == Tab::kBoosts);
    if (beastLayer) beastLayer->setVisible(chosen == Tab::kBeasts);
    if (chosen == Tab::kBeasts && beastLayer) {
        beastLayer->showList();
        // Placed after showList, from the height the layer then has, so that its top edge meets
        // the tab bar.
        beastLayer->setPositionY(below - beastLayer->getContentSize().height);
    }
    if (chosen == Tab::kBoosts) {
        // The boosts are built when their tab is first opened; from then on opening it only
        // refreshes them.
        if (auto* buffs = dynamic_cast<CityBuffTableViewLayer*>(boostLayer)) {
            buffs->updateCityBuff();
        } else {
            createBoostLayer();
        }
    }
}

void WorldBattleLayer::createBoostLayer() {
    // Made once: a second call keeps the layer that is there.
    if (boostLayer) return;
    auto* buffs = CityBuffTableViewLayer::create();
    if (!buffs) return;
    boostLayer = buffs;
    buffs->setAnchorPoint(engine::anchors::kBottomLeft);
    buffs->setPosition({0, 0});
    buffs->setContentSize(game::ui::visibleSize());
    buffs->setLocalZOrder(kBoostsPriority);
    buffs->setTouchChainPriority(kBoostsPriority);
    buffs->setTouchChainEnabled(true);
    // The layer gets its own priority and is added to the screen's touch chain as well as to its
    // children; being a child alone does not put it into that chain.
    addTouchChainNode(buffs);
    addChild(buffs);
    buffs->onShow();
    buffs->resizeScrollView();
    buffs->updateCityBuff();
}

void WorldBattleLayer::createBeastLayer() {
    if (beastLayer) return;
    beastLayer = MarchBeastScrollView::create();
    if (!beastLayer) return;
    beastLayer->setLocalZOrder(kBeastsPriority);
    beastLayer->setTouchChainPriority(kBeastsPriority);
    beastLayer->setTouchChainEnabled(true);
    addTouchChainNode(beastLayer);
    addChild(beastLayer, kBeastsPriority, kBeastsPriority);
    beastLayer->initScrollView();
    beastLayer->showList();
    beastLayer->setPositionY((tabBar ? tabBar->getPositionY() : 0) - beastLayer->getContentSize().height);
    // Built before the player has opened its tab, so it starts hidden; updateTabs shows it.
    beastLayer->setVisible(false);
}

// Rows for the mode.

WorldBattleItemsLayer* WorldBattleLayer::rowsLayer() {
    // Made on first use and kept. Callers must be ready for null, which comes back when the layer
    // cannot be created.
    if (!itemsLayer) {
        itemsLayer = WorldBattleItemsLayer::create();
        if (!itemsLayer) return nullptr;
        itemsLayer->setTouchChainPriority(kRowsPriority);
        itemsLayer->setTouchChainEnabled(true);
        addTouchChainNode(itemsLayer);
        // The rows find the screen as their parent, so the layer is added here, before the caller
        // fills it.
        addChild(itemsLayer, kRowsPriority, kRowsPriority);
    }
    // Position and mode are set on each call. The mode must be right before the rows are filled,
    // because the lord's box asks it whether he may go.
    itemsLayer->setPositionY((tabBar ? tabBar->getPositionY() : 0) - itemsLayer->getContentSize().height);
    itemsLayer->setBattleMode(mode);
    return itemsLayer;
}

void WorldBattleLayer::updateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position) {
    if (WorldBattleItemsLayer* rows = rowsLayer()) rows->updateTileData(tile, position);
    // The rows come first: the screen's sums are made from what they then show.
    updateSoldiers();
}

void WorldBattleLayer::updateTileData(int64_t id, engine::Vec3 position) {
    updateTileData(battleTile(id), position);
    // The hints about gathering come up once per screen, however often the stocks arrive.
    if (gatherTipsShown) return;
    gatherTipsShown = true;
    WorldController::getInstance()->showGatherGoldTipWindow(id);
    WorldController::getInstance()->showGatherTrophyTipWindow(id);
}

void WorldBattleLayer::updateTileData(const std::shared_ptr<TileData>& tile, int32_t rallyIndex,
                                      engine::Vec3 position) {
    rallyTimeIndex = rallyIndex;
    tileId = tile ? tile->getId() : TileData::generateId(position);
    targetPos = position;
    // Ends in the overload that takes a tile and a position, which fills the rows without the
    // gathering hints.
    updateTileData(tile, position);
    WorldController::getInstance()->showTeamRallyWindow(tileId);
}

void WorldBattleLayer::updateTileData(int64_t id, int32_t rallyIndex, engine::Vec3 position) {
    // A tile that is not loaded goes on as null, and the position alone then names the target.
    updateTileData(battleTile(id), rallyIndex, position);
}

void WorldBattleLayer::updateAllianceWarData(const std::shared_ptr<AllianceWarData>& war) {
    if (WorldBattleItemsLayer* rows = rowsLayer()) rows->updateAllianceWarData(war);
    updateSoldiers();
}

void WorldBattleLayer::updateAllianceMember() {
    WorldBattleItemsLayer* rows = rowsLayer();
    if (!rows) return;
    const auto member = AllianceDataManager::getInstance()->getMember(allianceId, memberUid);
    // The member record is used only if it still stands at the chosen place. If the member has
    // moved or is not found, the rows keep to the stored position.
    if (member && member->getX() == static_cast<int32_t>(targetPos.x) &&
        member->getY() == static_cast<int32_t>(targetPos.y)) {
        rows->updateAllianceMember(*member);
    } else {
        rows->updateTileData(nullptr, targetPos);
    }
    updateSoldiers();
}

// Notifications.

void WorldBattleLayer::onMarchPresetDataBack(engine::Payload) {
    // The strip is built from the first reply; later changes to the presets do not build a second
    // one.
    if (presetLayer) return;
    // The beast flag needs the visible tab bar too, so a reply that comes while the panels are
    // hidden builds a strip without beasts.
    presetLayer = MarchPresetScrollLayer::create(withBeastTab && tabBar && tabBar->isVisible(), canTakeHero(), warData);
    if (!presetLayer) return;
    addChild(presetLayer, kPresetsZOrder);
    presetLayer->setPosition({kStripMargin, (lineupPanel ? lineupPanel->getPositionY() : 0) - kStripHeight});
    // The strip's callback holds the screen weakly, so it does not keep the screen alive and does
    // nothing once it is gone.
    presetLayer->onPresetClick = [self = engine::Weak<WorldBattleLayer>(this)](int32_t id) {
        if (WorldBattleLayer* screen = self.get()) screen->onPresetClick(id);
    };
}

void WorldBattleLayer::onTeamRallyTimeSelected(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (params.contains("rally_time")) rallyTimeIndex = try_get_int_value(params, "rally_time");
}

void WorldBattleLayer::onMarchQueuesUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // Other marches can report while this one waits. Only the id that the request returned closes
    // the screen.
    if (!params.contains("id") || try_get_int_value(params, "id") != marchId) return;
    // Closing may destroy this screen, so the id is copied first, and the action queued below
    // captures the copy instead of the screen.
    const int32_t id = marchId;
    if (MainScene* scene = getMainScene()) scene->closeBattleLayer();
    notify(note::kGuideWaitingUpdate, ValueMap{{"command", "march"}});
    queueMainSceneAction(
        [id](MainScene&) { WorldController::getInstance()->goToMap(GameUser::getInstance()->getMarchQueue(id)); });
}

void WorldBattleLayer::onMarchError(engine::Payload) {
    // A refused march closes the screen just as an accepted one does, but without the jump to the
    // map.
    if (MainScene* scene = getMainScene()) scene->closeBattleLayer();
}

void WorldBattleLayer::onWorldWillTakeHero(engine::Payload) {
    setInputOnOff(true);
    // A yes only ticks the lord; the player still has to tap the deploy button. A no, handled
    // below, sends the march at once without him.
    if (canTakeHero()) changeGeneralJoinedStatus(true);
}

void WorldBattleLayer::onWorldWillNotTakeHero(engine::Payload) {
    setInputOnOff(true);
    doDeployClick(nullptr);
}

// Closing the question without an answer gives the inputs back and changes nothing else.
void WorldBattleLayer::onCloseTakeHeroWindow(engine::Payload) { setInputOnOff(true); }

// The player's choices.

void WorldBattleLayer::changeGeneralJoinedStatus(bool join) {
    // Where the lord may not go, the call changes nothing, so callers such as the max button and
    // the presets need not test it themselves.
    if (!canTakeHero()) return;
    // Set before the sums are made again, because what a troop carries depends on whether the lord
    // goes along.
    takeLord = join;
    if (itemsLayer) itemsLayer->changeGeneralJoinedStatus(join);
    updateSoldiers();
}

void WorldBattleLayer::setInputOnOff(bool on) {
    // Remembered besides switching the widgets, because clickCountField opens the keyboard itself
    // and has to ask.
    inputsOn = on;
    if (!itemsLayer) return;
    for (engine::Widget* row : itemsLayer->getItems()) {
        // The edit box is found by the tag that the input widget gave it. A row without a box or
        // slider is passed over for that part.
        if (engine::Node* box = row->getChildByTag(WorldBattleInputWidget::kEditBoxTag)) {
            if (auto* widget = dynamic_cast<engine::Widget*>(box)) widget->setTouchEnabled(on);
        }
        if (engine::Widget* slider = ui_get_child_slider(row, "Slider_1")) slider->setTouchEnabled(on);
    }
}

void WorldBattleLayer::updateBattleItemsLayer(int32_t soldierId, int32_t phase) {
    // The way back of a typed change: the input reported it to the screen, and the rows now hold
    // it within the march size.
    if (itemsLayer) itemsLayer->updateTextField(soldierId, phase);
}

void WorldBattleLayer::onPresetClick(int32_t presetId) {
    const auto preset = MarchPresetDataManager::getInstance()->getPreSetData(presetId);
    if (!preset) return;
    // A preset without a hero also takes a set tick away, so the march follows the preset and not
    // the earlier choice.
    changeGeneralJoinedStatus(preset->getHeroId() > 0);
    if (beastLayer) beastLayer->setBeast(preset->getMonster());
    // The preset holds percents, not counts: 40 percent of a march size of 5,000 asks for 2,000,
    // as far as the stock goes. The rows are rebuilt, so typed counts are replaced.
    if (itemsLayer) itemsLayer->updateSoldiers(preset->getTroops());
    updateSoldiers();
}

bool WorldBattleLayer::onClick(engine::Touch* touch) {
    // While a request runs, taps are taken and dropped, so a march cannot be sent twice.
    if (RequestingSprite::hasRequestingSprite(this)) return true;
    // Comes before typing is ended below, so that a tap on a count field opens the keyboard
    // without it first being closed here.
    if (clickCountField(touch)) return true;
    // A tap anywhere else ends the typing of a count, which then shows with its separators.
    if (itemsLayer) {
        for (WorldBattleInputWidget* input : itemsLayer->getInputWidgetList()) {
            if (engine::EditBox* box = input->getEditBox(); box && box->isEditing()) box->closeKeyboard();
        }
    }
    // The strip answers no click of its own, so the screen takes a tap on one of its buttons.
    if (presetLayer && presetLayer->hitsButton(touch)) {
        logClick("marchPresetBtn_click");
        presetLayer->onClick(touch);
        return true;
    }
    const auto buttons = tabButtons();
    const std::pair<Tab, const char*> tabActions[] = {
        {Tab::kTroops, "armBtn_click"}, {Tab::kBeasts, "beastBtn_click"}, {Tab::kBoosts, "boostBtn_click"}};
    for (const auto& [which, action] : tabActions) {
        engine::Widget* button = buttons[static_cast<size_t>(which)];
        // The beast button is null when the bar has no such tab.
        if (!button || !ui_is_clicked(button, touch)) continue;
        logClick(action);
        // Kept so that the same tab opens again when new stocks arrive.
        tab = which;
        updateTabs(which);
        return true;
    }
    if (onClicks(commandBar, touch,
                 {{"Button_left", "queueMaxBtn_click", [this] { onMaxClick(); }},
                  {"Button_right", "", [this, touch] {
                       // Asked when the lord could go but is not ticked and the player has the
                       // reminder on. The march is not sent here: the window's answer comes back
                       // as a notification, and until then the counts and sliders are switched
                       // off.
                       if (canTakeHero() && !takeLord && LocalDataManager::getInstance()->isMarchHeroAlertOn()) {
                           WorldController::getInstance()->showTakeHeroWindow();
                           setInputOnOff(false);
                           return;
                       }
                       logClick("deployBtn_click");
                       doDeployClick(touch);
                   }}}))
        return true;
    return false;
}

void WorldBattleLayer::onMaxClick() {
    // Lord and beasts first, then the rows. Rebuilding runs the quick fill, so the counts set by
    // hand give way to the strongest troops up to the march size.
    changeGeneralJoinedStatus(true);
    if (beastLayer) beastLayer->getBeastFromMaxBtn();
    if (warData) {
        if (WorldBattleItemsLayer* rows = rowsLayer()) rows->updateAllianceWarData(warData);
        updateSoldiers();
    } else if (mode == Mode::kReinforce) {
        updateAllianceMember();
    } else {
        // Serves plain marches and rallies alike. This overload refills the rows without bringing
        // up the gathering hints or the rally time window again.
        updateTileData(battleTile(tileId), targetPos);
    }
}

bool WorldBattleLayer::clickCountField(engine::Touch* touch) {
    // On the other tabs the fields are hidden but keep their places, and would catch taps meant
    // for what is shown there.
    if (!itemsLayer || !itemsLayer->isVisible()) return false;
    for (WorldBattleInputWidget* input : itemsLayer->getInputWidgetList()) {
        engine::Widget* row = input->getCell();
        engine::Widget* field = row ? ui_get_child_widget(row, "TextField_21") : nullptr;
        if (!field) continue;
        // The text field lies hidden under the edit box and is shown just for the hit test, then
        // hidden again whatever the result.
        field->setVisible(true);
        const bool hit = ui_is_clicked(field, touch);
        field->setVisible(false);
        if (!hit) continue;
        // Set before the keyboard opens: the input widgets compare their soldier id with it to
        // know which of them is being typed in.
        nowClickedID = input->getSoldierId();
        // While the take-lord question is open, the counts take no typing.
        if (engine::EditBox* box = input->getEditBox(); box && inputsOn && row->isTouchEnabled()) box->openKeyboard();
        // The tap counts as used even when the keyboard stays closed, so it does not reach the
        // buttons behind.
        return true;
    }
    return false;
}

// Sending.

void WorldBattleLayer::doDeployClick(engine::Touch*) {
    // The beasts ticked now go, and only they: a march that was refused before takes none that the player has
    // unticked since.
    if (beastLayer) WorldManager::getInstance()->marchBeasts = beastLayer->selectedBeastIds;
    // All four ways end in startMarchRequesting if a request was made, and none of them waits if
    // the target is missing.
    switch (mode) {
        case Mode::kAllianceWar: onAllianceWarClick(); break;
        case Mode::kTile: onWorldClick(); break;
        case Mode::kRally: onWorldRallyClick(); break;
        case Mode::kReinforce: onReinforceClick(); break;
    }
}

void WorldBattleLayer::onReinforceClick() {
    if (!battleHasAlliance() || !itemsLayer) return;
    // The returned id is kept because onMarchQueuesUpdated matches the reply against it; 0 means
    // that no request went out.
    marchId = WorldManager::getInstance()->doReinforce(
        memberUid, static_cast<int32_t>(targetPos.x), static_cast<int32_t>(targetPos.y),
        static_cast<int32_t>(targetPos.z), itemsLayer->getItems(), takeLord);
    startMarchRequesting();
}

void WorldBattleLayer::onAllianceWarClick() {
    if (!warData || !itemsLayer) return;
    if (warData->isTeamRally()) {
        marchId = WorldManager::getInstance()->doJoinTeamAttack(warData, itemsLayer->getItems(), takeLord);
    } else if (warData->isTeamDefense()) {
        marchId = WorldManager::getInstance()->doReinforceTeamDefense(warData, itemsLayer->getItems(), takeLord);
    } else {
        // A war that is neither rally nor defence sends nothing, so there is nothing to wait for
        // either.
        return;
    }
    startMarchRequesting();
}

void WorldBattleLayer::onWorldClick() {
    // The tile as it was when the world data kept it decides the kind of march; the tile at the
    // target is asked only if there is none.
    auto tile = WorldDataManager::getInstance()->getOriginalTileData();
    if (!tile) tile = battleTile(tileId);
    if (!tile) return onWorldEmptyClick();
    if (tile->isResource()) return onWorldResourceClick();
    onWorldAttackClick();
}

void WorldBattleLayer::onWorldEmptyClick() {
    if (!itemsLayer) return;
    // With no tile to name, the march is sent to the bare position.
    marchId = WorldManager::getInstance()->doMarch(targetPos, itemsLayer->getItems(), takeLord);
    startMarchRequesting();
}

void WorldBattleLayer::onWorldAttackClick() {
    // Looked up again by the target's id, since the caller may have decided by the original tile;
    // without data for it nothing is sent.
    const auto tile = battleTile(tileId);
    if (!tile || !itemsLayer) return;
    // The last argument is the place of the resource id, which an attack does not have.
    marchId = WorldManager::getInstance()->doMarch(tile, itemsLayer->getItems(), takeLord, -1);
    startMarchRequesting();
}

void WorldBattleLayer::onWorldResourceClick() {
    const auto tile = battleTile(tileId);
    if (!tile || !tile->isResource() || !itemsLayer) return;
    // A resource tile that somebody holds has to be fought for first, so it takes the way of an
    // attack, without the load checks below.
    if (!tile->getOccupied().empty()) return onWorldAttackClick();
    const int64_t load = battleWholeLoad(itemsLayer->getItems(), takeLord);
    // A load of 999 is refused with a message, 1,000 goes. The march id is not touched, so the
    // player can add troops and try again.
    if (tile->getType() == TileData::kDiamond && load < kGoldLoadMin) {
        WindowController::getInstance()->showAlertWindow("W10000", "W40003");
        return;
    }
    if (tile->getType() == TileData::kTrophy) {
        double weight = WorldController::getInstance()->getTrophyWeight();
        // Written as a negated comparison, so that a weight that is not a number also falls to the
        // default.
        if (!(weight > kNoWeight)) weight = kDefaultTrophyWeight;
        // The march has to carry at least one whole trophy: at a weight of 1,000 a load of 999 is
        // turned away.
        if (weight > static_cast<double>(load)) {
            WindowController::getInstance()->showAlertWindow("W10000", "W40030");
            return;
        }
    }
    marchId = WorldManager::getInstance()->doMarch(tile, itemsLayer->getItems(), takeLord, resourceId);
    startMarchRequesting();
}

void WorldBattleLayer::onWorldRallyClick() {
    const auto tile = battleTile(tileId);
    if (!tile || !itemsLayer) return;
    // Uses the rally time as it stands now, either the one the screen was opened with or the one
    // picked since.
    marchId = WorldManager::getInstance()->doTeamAttack(tile, rallyTimeIndex, itemsLayer->getItems(), takeLord);
    startMarchRequesting();
}

void WorldBattleLayer::startMarchRequesting() {
    // A request that its own checks refused sends nothing and has told the player already: nothing to wait for.
    if (marchId == 0) return;
    // Both outcomes come back under the screen's own names: success to onMarchQueuesUpdated, which
    // checks the id, failure to onMarchError.
    showBusy(this,
             {.reply = note::kUiMarchOk,
              .okRelay = kBattleMarchQueueUpdated,
              .error = note::kUiMarchError,
              .errorRelay = kBattleMarchError},
             maskLayer);
}

bool WorldBattleLayer::getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    // The area is worked out only if the caller passed all three places to write to; otherwise the
    // base class answers.
    if (step && step->isViewAreaLimit() && summaryPanel && position && size && index) {
        const auto parts = getStringVectorFromRegex(step->getArea());
        // The step's area is split into parts, and the second names the target, so a shorter area
        // goes to the base class.
        if (parts.size() > 1 && parts[1] == "march_load") {
            // On gold and trophy tiles the answer is still true, but position, size and index stay
            // as the caller set them.
            const auto tile = battleTile(tileId);
            const bool goldOrTrophy =
                tile && (tile->getType() == TileData::kDiamond || tile->getType() == TileData::kTrophy);
            if (!goldOrTrophy) {
                *position = summaryPanel->convertToWorldSpace({0, 0});
                // The marked area starts at the panel's lower left corner and takes half its width
                // and a third of its height: a panel of 600 by 114 gives 300 by 38.
                const engine::Size panel = summaryPanel->getContentSize();
                *size = engine::Size(panel.width * 0.5f, panel.height / 3);
                *index = 0;
            }
            return true;
        }
    }
    return TouchChainMiddleLayer::getUIButtonInfo(position, size, index);
}
