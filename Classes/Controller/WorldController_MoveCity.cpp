/*
 * Moves the player's city with teleport items, from offering them to applying the reply.
 * validateTeleportItem decides which items suit a target kingdom, and showMoveCity records the
 * suitable ones before it opens the window. A chosen target passes through confirmMoveCity,
 * continueMoveCity and moveCity in turn; each may stop or ask a question, and only the last sends
 * the request. Position, kingdom and kingdom of origin are changed locally in
 * onSelfMoveCityUpdated, when the reply arrives. Random teleports have a shorter path of their
 * own, which uses the item directly.
 */
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"

using namespace world_support;

namespace {

// The teleport ids form one unbroken run up to kKingdomTeleport2. validateTeleportItem relies on
// that when it tests the range by its two ends.
constexpr int32_t kRandomTeleport = 1000010;
constexpr int32_t kTeleport = 1000011;
constexpr int32_t kKingdomTeleport = 1000012;
constexpr int32_t kEventTeleport = 1000013;
// Shares the default branch of the switch in validateTeleportItem, which answers false.
constexpr int32_t kNeverOffered = 1000014;
constexpr int32_t kHomeTeleport = 1000015;
constexpr int32_t kKingdomTeleport2 = 1000016;
// Tells the recharge log that the player ran short of gold while moving the city.
constexpr int32_t kFromMoveCity = 3;
constexpr char kMoveTitle[] = "A10000";

/// The number under the key of the tips' "tower" map, 0 when there is none.
double towerTip(const char* key) {
    const auto tips = GameUser::getInstance()->getTips();
    if (!tips) return 0;
    const ValueMap tower = try_get_value_map(*tips, "tower");
    return try_get_double_value(tower, key);
}

/// The running buff of a status, when the player has that status.
std::shared_ptr<CityBuffData> statusBuff(int32_t status) {
    auto* effects = EffectDataManager::getInstance();
    // The status is tested before the data is fetched, so null stands for both an inactive status
    // and one without buff data.
    return effects->hasStatus(status) ? effects->getCityBuffDataByType(status) : nullptr;
}

// The opponent stays at -1 until a second kingdom is known. A pairing can therefore be true with
// no opponent, and validateTeleportItem treats any value below 1 that way.
struct KingdomBattlePairing {
    bool paired = false;
    int32_t opponent = -1;
};

/// Whether the player's kingdom is paired in the kingdom battle, and with whom. Null without battle data.
std::optional<KingdomBattlePairing> kingdomBattlePairing() {
    // An empty result differs from an unpaired one: the event teleport is refused outright on the
    // former, while the latter leaves the remaining rules to decide.
    const auto group = WorldDataManager::getInstance()->getKingdomBattleInfoGroupData();
    const auto mine = group ? group->getMyKingdomBattleInfo() : nullptr;
    if (!mine) return std::nullopt;
    const auto kingdoms = group->getKingdomBattleWarDataVecs();
    KingdomBattlePairing pairing;
    // Type -1 marks a kingdom without a place in the battle. With two kingdoms listed, if both
    // have a place the result is empty; if one has none it is "not paired". An empty list also
    // gives an empty result, because 0 >= 0.
    if (mine->getKB_battleType() == -1) {
        const auto placed = std::ranges::count_if(kingdoms, [](const auto& kingdom) {
            const auto battle = kingdom ? kingdom->getKingdomBattleInfo() : nullptr;
            return battle && battle->getKB_battleType() != -1;
        });
        if (placed >= static_cast<int64_t>(kingdoms.size())) return std::nullopt;
    } else if (mine->getKB_battleType() == 0 && mine->getKB_status() == 2) {
        pairing.paired = true;
        // The opponent is read from the second entry of the list. With fewer than two entries, or
        // a null second one, the pairing stands but the opponent stays -1.
        if (kingdoms.size() >= 2 && kingdoms[1]) pairing.opponent = kingdoms[1]->getServerId();
    }
    return pairing;
}

}  // namespace

// Tests the player's side of a move, not the target. The hero must be in town, captured or dead,
// and no busy march may be on its way out or back. Without showAlert it gives the same answer
// silently.
bool WorldController::canMoveCity(bool showAlert) {
    const HeroController* hero = HeroController::getInstance();
    if (!hero->isGeneralInTown() && !hero->isGeneralCaputured() && !hero->isGeneralDeath()) {
        if (showAlert) alert("W40015");
        return false;
    }
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && march->isBusy() && (isDepaturing(*march) || isReturning(*march))) {
            if (showAlert) alert("W40016");
            return false;
        }
    }
    return true;
}

// Works out the fitting items for the target kingdom and stores them before the window opens. With
// no fitting item nothing is stored, but the window still opens, with the kingdom teleport as its
// item.
void WorldController::showMoveCity(engine::Vec3 position) {
    if (!WorldCrossServerController::getInstance()->canMoveCity(position)) return;
    const auto items = usableTeleportItems(floorInt(position.z), GameUser::getInstance()->getWorldServerId(), false);
    if (!items.empty()) UserDataManager::getInstance()->addMoveCityItems(items);
    showMoveCity(position, kKingdomTeleport);
}

// Repeats the check on the target because other methods call this overload directly. Without a
// window layer nothing happens.
void WorldController::showMoveCity(engine::Vec3 position, int32_t itemId) {
    if (!WorldCrossServerController::getInstance()->canMoveCity(position) || !windowLayer_) return;
    windowLayer_->showMoveCityWindow(position, itemId);
}

void WorldController::showMoveCityAndCheckShield(engine::Vec3 position) {
    if (!WorldCrossServerController::getInstance()->canMoveCity(position) || !windowLayer_) return;
    if (isInWarZone(position.x, position.y, 0)) {
        // The action is queued and finds the controller through getInstance, so the window opens
        // after the shield check has returned. Outside the war zone it opens at once.
        checkSelfMagicShield(callLater([position] { WorldController::getInstance()->showMoveCity(position); }), true);
    } else {
        showMoveCity(position);
    }
}

// Answers in two stages: the player must be able to get the item, by holding or buying it, and
// then the item must suit the move. A timed copy ends the question early.
bool WorldController::validateTeleportItem(int32_t itemId, const TeleportMove& move) {
    // The binding goes by position, not by name, so these names have to follow the order of the
    // fields in TeleportMove. Reordering two fields of the same type would still compile and swap
    // their meaning here.
    const auto& [origin, world, target, hasCrossBuff, killingTarget, ticket, hasReturnBuff, kingEvent] = move;
    auto* user = GameUser::getInstance();
    auto* store = UserDataManager::getInstance();
    const bool buyable = store->isOnSaleItem(itemId) || store->isAllianceSaleItem(itemId);
    const auto held = user->getItem(itemId);
    // Timed copies are searched only when there is no ordinary record of the item. A match returns
    // true at once, before the sale, range and kingdom rules below are reached.
    if (!held) {
        for (const auto& [id, timed] : user->getHasTimeItems()) {
            if (timed && timed->getItemId() == itemId) return true;
        }
    }
    if (!buyable && !(held && held->getCount() >= 1)) return false;
    if (itemId < kRandomTeleport || itemId > kKingdomTeleport2) return false;
    const auto isBattle = [](int32_t kingdom) { return isBattleKingdom(kingdom); };
    // The buffs are fetched inside lambdas, so only the items whose rules need the buff data look
    // it up.
    const auto crossBuff = [&] { return statusBuff(CityBuffDesc::kCrossKingdom); };
    const auto returnBuff = [&] { return statusBuff(CityBuffDesc::kKingdomReturn); };
    switch (itemId) {
        // The random teleport stays within the kingdom the city is in.
        case kRandomTeleport: return world == target;
        // Any one of these routes is enough. With the city in 12 and origin 5, target 12 passes as
        // the same kingdom and target 5 passes under a cross-kingdom or return buff. Target 8
        // passes under a cross-kingdom buff only if it is a killing event target listed among that
        // buff's war kingdoms.
        case kTeleport: {
            const auto cross = crossBuff();
            const auto back = returnBuff();
            return world == target || (hasCrossBuff && killingTarget && cross && cross->isInWarKingdoms(target)) ||
                   (hasCrossBuff && origin == target) ||
                   (hasReturnBuff && kingEvent && back && back->isInWarKingdoms(target)) ||
                   (hasReturnBuff && origin == target) || (target == 1 && ticket) ||
                   (target == origin && isBattle(world)) || (isBattle(target) && ticket);
        }
        // Both kingdom teleports follow one rule: no ticket, neither buff, and not to kingdom 1. A
        // ticket or a buff hands the move to the rules of kTeleport instead.
        case kKingdomTeleport:
        case kKingdomTeleport2: return target != 1 && !hasCrossBuff && !ticket && !hasReturnBuff;
        case kEventTeleport: {
            // From a battle kingdom this item leads only to the origin or within the same kingdom;
            // the rules below may still refuse those.
            if (isBattle(world) && target != origin && target != world) return false;
            if (!kingEvent) return target != origin && killingTarget && !hasCrossBuff;
            const auto pairing = kingdomBattlePairing();
            if (!pairing) return false;
            if (!hasReturnBuff) {
                if (target == origin) return false;
                // With opponent 7, target 7 passes and target 9 does not, unless 9 is the player's
                // original kingdom. With opponent -1 any target but the origin passes.
                if (pairing->paired) {
                    return target == pairing->opponent || pairing->opponent < 1 ||
                           target == user->getOriginalWorldServerId();
                }
                return killingTarget && !hasCrossBuff;
            }
            // Under a return buff all conditions must hold together: the kingdoms are paired, and
            // the target is a killing event target that is neither the opponent, the origin, nor
            // the kingdom the buff came from.
            const auto back = returnBuff();
            return target != pairing->opponent && target != origin && pairing->paired && back &&
                   back->getOriginalWorldServerId() != target && killingTarget && !hasCrossBuff;
        }
        case kHomeTeleport: return !hasCrossBuff && !ticket && checkHomeTeleport(target) && !hasReturnBuff;
        case kNeverOffered:
        default: return false;
    }
}

// The feature must be open, its period must include the present, and the kingdom must be listed.
// Both ends count: with a period from 100 to 200, the times 100 and 200 pass and 201 does not.
bool WorldController::checkHomeTeleport(int32_t kingdom) {
    constexpr char kFeature[] = "home_teleport";
    if (!FunctionDesc::isOpen(kFeature)) return false;
    const auto desc = FunctionDesc::getFunctionDesc(kFeature);
    if (!desc) return false;
    const int64_t now = server_timestamp();
    const auto& kingdoms = desc->getServerIds();
    return desc->getReleaseDate() <= now && desc->getEndTime() >= now &&
           std::find(kingdoms.begin(), kingdoms.end(), kingdom) != kingdoms.end();
}

bool WorldController::isInWarZone(float x, float y, int32_t kingdom) {
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    if (!tmx) return false;
    // A kingdom below 1 stands for the one the player's city is in, which is how callers can pass
    // 0.
    const int32_t in = kingdom < 1 ? GameUser::getInstance()->getWorldServerId() : kingdom;
    // The coordinates are cut to whole tiles before the lookup. The zone is recognised by the
    // map's type text, so the spelling here has to match the one in the map configuration.
    return tmx->getTMXType(in, static_cast<int32_t>(x), static_cast<int32_t>(y)) == "neutral";
}

// Handles the teleport without a chosen target. Only the random teleport gets as far as the
// question; other items end with the cancel notification.
void WorldController::confirmMoveCity(int32_t itemId) {
    const auto cancel = [] { notify(note::kUiWorldMoveCityCancel); };
    if (!canMoveCity(true)) {
        cancel();
        return;
    }
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return;
    // A held copy, timed ones included, is used without looking at the gold.
    if (!ItemController::hasItem(itemId) &&
        !WindowController::getInstance()->isGoldEnoughOrShowRecharge(static_cast<int32_t>(config->getPrice()))) {
        cancel();
        return;
    }
    if (itemId != kRandomTeleport) {
        cancel();
        return;
    }
    const bool hostile = towerTip("hostile") >= 1;
    // The same cancel function serves the dialog and the earlier refusals, so listeners hear one
    // notification either way. The hostile tip changes only the wording of the question.
    confirm(
        kMoveTitle, hostile ? "A40006" : "A20004",
        [] { UserManager::getInstance()->doUseItem(kRandomTeleport, 1, true); }, cancel);
}

// Checks a move to a chosen tile and asks about a change of kingdom. Nothing is spent or sent
// here: payment is only checked, and moveCity handles it after the remaining questions.
void WorldController::confirmMoveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey) {
    if (!WorldCrossServerController::getInstance()->canMoveCity(position) || !canMoveCity(true)) return;
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return;
    // Without a copy the item is bought the way its row offers it: from the store where the store sells it, else with
    // alliance loyalty.
    if (!hasItem(itemId)) {
        auto* store = UserDataManager::getInstance();
        // The store takes precedence: an item on sale there is checked against gold alone, even if
        // the alliance sells it too.
        if (store->isOnSaleItem(itemId)) {
            if (!WindowController::getInstance()->isGoldEnoughOrShowRecharge(static_cast<int32_t>(config->getPrice())))
                return;
        } else if (store->isAllianceSaleItem(itemId) && !AllianceDataManager::getInstance()->checkAllianceBuy(
                                                            static_cast<int32_t>(config->getPriceAlliance()), true)) {
            return;
        }
    }
    // The three values are copied and the controller is fetched anew, because the next step may
    // run long after this call, from a dialog.
    const auto next = [itemId, position, itemKey] {
        WorldController::getInstance()->continueMoveCity(itemId, position, itemKey);
    };
    if (!TileData::TileInOtherServer(position)) {
        next();
        return;
    }
    // These items carry the city into another kingdom, so the question names the item. Without a
    // description the name is left empty and the question is still asked.
    if (itemId == kKingdomTeleport || itemId == kHomeTeleport || itemId == kKingdomTeleport2) {
        const auto desc = ItemDesc::getItemDesc(itemId);
        confirm(kMoveTitle, tr("A40000", desc ? desc->getName() : ""), next);
    } else if (itemId == kEventTeleport) {
        confirm(kMoveTitle, "A40003", next);
    } else {
        next();
    }
}

// Shows at most one warning: the tip about an attack on the castle comes first and hides the one
// about marches. Confirming either goes straight to moveCity, so the other is not asked
// afterwards.
void WorldController::continueMoveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey) {
    const auto move = [itemId, position, itemKey] {
        WorldController::getInstance()->moveCity(itemId, position, itemKey);
    };
    if (towerTip("attack_castle") >= 1) {
        confirm(kMoveTitle, "A40007", move);
        return;
    }
    const bool toBattle = isBattleKingdom(floorInt(position.z));
    const bool fromBattle = isBattleKingdom(GameUser::getInstance()->getWorldServerId());
    // The march warning applies only when exactly one side is a battle kingdom, that is on
    // entering or leaving one. A move between two battle kingdoms or two ordinary ones skips it.
    if (toBattle != fromBattle) {
        const auto marches = GameUser::getInstance()->getMarchQueues();
        const bool rallyWaiting = std::ranges::any_of(marches, [](const auto& entry) {
            // A null march is given type 0, which is none of the three types looked for.
            const int32_t type = entry.second ? entry.second->getMarchType() : 0;
            return type == 16 || type == 33 || type == 68;
        });
        if (rallyWaiting) {
            confirm(kMoveTitle, "A40023", move);
            return;
        }
    }
    move();
}

// Fetches everything again, since dialogs may have stood open after the earlier checks. A held
// item is used at once; otherwise the price is compared with the player's diamonds before any
// purchase.
void WorldController::moveCity(int32_t itemId, engine::Vec3 position, int32_t itemKey) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto config = ItemConfig::getItemConfig(itemId);
    const auto village = GameUser::getInstance()->getVillage();
    if (!desc || !config || !village) return;
    const auto x = static_cast<int32_t>(position.x);
    const auto y = static_cast<int32_t>(position.y);
    const auto kingdom = static_cast<int32_t>(position.z);
    auto* world = WorldManager::getInstance();
    if (hasItem(itemId)) {
        world->doMoveCity(x, y, kingdom, itemId, false, itemKey);
        return;
    }
    // Too few diamonds end the move here: at a price of 500, a balance of 499 opens the gift panel
    // and 500 goes on to the purchase.
    if (village->getDiamond() < config->getPrice()) {
        LogController::getInstance()->logRecharge(kFromMoveCity);
        ItemController::getInstance()->openGiftPanel(itemId);
        return;
    }
    // Captured by value because the purchase dialog outlives this call. The request is marked as a
    // purchase and carries item key 0, as there is no held copy to point to.
    const auto buy = [=](bool /*alliance*/) {
        WorldManager::getInstance()->doMoveCity(x, y, kingdom, itemId, true, 0);
    };
    // False means no question was shown, as with an item that has neither a gold nor an alliance
    // price, so the request goes out directly.
    if (!confirmPurchase(itemId, buy)) buy(false);
}

// Applies the reply to a move. Missing fields fall back on the values the player already has, so a
// reply without a kingdom counts as a move within the current one.
void WorldController::onSelfMoveCityUpdated(engine::Payload payload) {
    const auto* reply = payload.as<ValueMap>();
    if (!reply) return;
    auto* user = GameUser::getInstance();
    if (containsKey(*reply, "x") && containsKey(*reply, "y")) {
        const int32_t kingdom = try_get_int_value(*reply, "server_id", user->getWorldServerId());
        const int32_t origin = try_get_int_value(*reply, "original_world_server_id", user->getOriginalWorldServerId());
        // Has to be worked out before the player's kingdom is overwritten, as the two would be
        // equal afterwards. With the city in 12 and a reply of 15 it is true, and stays true for
        // the second notification.
        const bool crossing = kingdom != user->getWorldServerId();
        // Listeners are told while the old kingdom and position are still in place; the matching
        // notification follows once the new values are set.
        if (crossing) notify(note::kUiWorldBeforeCrossServerMoveCity);
        if (const auto village = user->getVillage()) {
            village->setX(try_get_int_value(*reply, "x"));
            village->setY(try_get_int_value(*reply, "y"));
            user->setWorldServerId(kingdom);
            user->setOriginalWorldServerId(origin);
            if (crossing) notify(note::kUiWorldAfterCrossServerMoveCity);
        }
    }
    const int32_t teleported = try_get_int_value(*reply, "be_teleport");
    if (teleported == 1) alert("W40013");
    if (teleported == 2) alert("W40002");
    // Read again outside the coordinates block, so the battle server list is also requested for a
    // reply without coordinates. If the reply names no kingdom, the player's current one is used.
    const int32_t kingdom = try_get_int_value(*reply, "server_id", user->getWorldServerId());
    if (isBattleKingdom(kingdom)) WorldManager::getInstance()->doGetBattleServerList(kingdom);
}

// Opens the window on the stored target with a fixed item. It calls the two-argument overload, so
// the list of fitting items is not worked out or stored here.
void WorldController::onNewbieMoveCity(engine::Payload /*payload*/) {
    if (WorldCrossServerController::getInstance()->canMoveCity(moveTarget_))
        showMoveCity(moveTarget_, kKingdomTeleport);
}

// Follows the same path as onNewbieMoveCity, but opens the window with the event teleport.
void WorldController::onEpicMoveCity(engine::Payload /*payload*/) {
    if (WorldCrossServerController::getInstance()->canMoveCity(moveTarget_)) showMoveCity(moveTarget_, kEventTeleport);
}
