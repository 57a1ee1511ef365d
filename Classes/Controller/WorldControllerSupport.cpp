/*
 * Gives the world controllers shared dialogs, deferred calls, event tests and item offers. The
 * alerts and confirmations hand plain functions to the window controller as engine actions, while
 * deferred work goes through one scheduler call. The event tests share a single walk over the
 * current events. usableTeleportItems first gathers the buffs, ticket and events that describe a
 * move, then lets WorldController judge each item against that one description. Nothing is stored
 * here: state is read from the singletons on each call, so an answer holds only for the moment it
 * is given.
 */
#include "Classes/Controller/WorldControllerSupport.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Scheduler.h"

namespace world_support {
namespace {

// Stops at the first event that passes the test. Null entries are skipped and missing event data
// counts as no match, so the tests passed in can take their event by reference without checking
// it.
template <class Test>
bool anyEvent(Test test) {
    const auto events = EventDataManager::getInstance()->getEventInfoDatas();
    if (!events) return false;
    for (const auto& [id, event] : *events) {
        if (event && test(*event)) return true;
    }
    return false;
}

}  // namespace

void alert(const std::string& message) { controller::alert(controller::kNoticeTitle, message); }

void alertLater(const std::string& message) {
    // The text is copied into the closure because the caller's string may be gone by the time the
    // queue runs it.
    later([message] { alert(message); });
}

void confirm(const std::string& title, const std::string& message, std::function<void()> ok,
             std::function<void()> cancel) {
    // An empty function becomes a null action rather than an action around an empty function,
    // which would throw when called.
    WindowController::getInstance()->showConfirmWindow(
        title, message, ok ? engine::call(std::move(ok)) : nullptr,
        {.onCancel = cancel ? engine::call(std::move(cancel)) : nullptr});
}

void later(std::function<void()> task) { engine::Scheduler::getInstance()->runOnMainThread(std::move(task)); }

engine::CallAction* callLater(std::function<void()> task) {
    // The returned action runs nothing itself: it queues a copy of the task, so two waits lie
    // between this call and the work, first for the action to run and then for the main thread's
    // queue.
    return engine::call([task = std::move(task)] { later(task); });
}

MainScene* mainScene() { return UIManager::getInstance()->getMainScene(); }

double dataConfigValue(const std::string& row, int32_t column, double otherwise) {
    const auto config = ConfigManager::getInstance()->getDataConfig(row);
    // The fallback covers a missing row only. With the row present, whatever it yields for the
    // column is returned.
    return config ? config->getValue(column) : otherwise;
}

bool isKingEventRunning() {
    const auto config = ConfigManager::getInstance()->getDataConfig("world_king2");
    const double kingGroup = config ? config->getValue("k4") : 0;
    return anyEvent([&](const EventInfoData& event) { return event.getEventGroupId() == kingGroup; });
}

bool isKillingEventTarget(int32_t kingdom) {
    return anyEvent([&](const EventInfoData& event) { return event.isKillingEventTargetKingdom(kingdom); });
}

bool isEventKingdom(int32_t kingdom) {
    return anyEvent([&](const EventInfoData& event) {
        const auto& kingdoms = event.getKingdoms();
        return std::find(kingdoms.begin(), kingdoms.end(), kingdom) != kingdoms.end();
    });
}

}  // namespace world_support

namespace world_support {

// True means that a question was put to the player, not that anything was bought: `buy` runs
// later, and only from the dialog's action. Callers use false to tell that no dialog was opened.
bool confirmPurchase(int32_t itemId, const std::function<void(bool alliance)>& buy) {
    const auto config = ItemConfig::getItemConfig(itemId);
    if (!config) return false;
    const std::string question = getBuyItemConfirmString(itemId, 0);
    // The outer lambda may capture by reference because it is called before this function returns.
    // The inner action outlives the call, so it takes its own copies of `buy` and `alliance`.
    const auto ask = [&](double price, bool alliance) {
        UIManager::getInstance()->showConfirm(question, price, engine::call([buy, alliance] { buy(alliance); }),
                                              nullptr, alliance);
    };
    const double price = config->getPrice();
    // The price is tested first so that an item without a gold price never reaches the gold check.
    // When gold fails, control goes on to the alliance price, so an item with both prices can
    // still be offered for alliance funds.
    if (price > 0 && WindowController::getInstance()->isGoldEnoughOrShowRecharge(static_cast<int32_t>(price))) {
        ask(price, false);
        return true;
    }
    const double alliancePrice = config->getPriceAlliance();
    if (alliancePrice > 0 &&
        AllianceDataManager::getInstance()->checkAllianceBuy(static_cast<int32_t>(alliancePrice), true)) {
        ask(alliancePrice, true);
        return true;
    }
    return false;
}

bool hasItem(int32_t itemId) {
    // A record can exist with a count of 0, so both the pointer and the count are tested.
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item && item->getCount() > 0;
}

}  // namespace world_support

namespace world_support {

std::vector<int32_t> usableTeleportItems(int32_t target, int32_t origin, bool keepZeroOrigin) {
    static constexpr int32_t kTargetedTeleports[] = {1000011, 1000012, 1000013, 1000014, 1000015, 1000016};
    auto* effects = EffectDataManager::getInstance();
    const int32_t world = GameUser::getInstance()->getWorldServerId();
    const auto server = WorldDataManager::getInstance()->getWorldServerData(target);
    const bool ticket = server && server->getBattleServerTicket() != 0;
    // Besides reporting whether the buff exists, this overwrites the `origin` parameter. With
    // origin 5 and a buff whose origin is 0, origin stays 5 unless keepZeroOrigin is set, in which
    // case it becomes 0 and is later replaced by the current kingdom.
    const auto originOf = [&](int32_t status) {
        const auto buff = effects->hasStatus(status) ? effects->getCityBuffDataByType(status) : nullptr;
        if (buff && (keepZeroOrigin || buff->getOriginalWorldServerId() != 0)) {
            origin = buff->getOriginalWorldServerId();
        }
        return buff != nullptr;
    };
    // The order of these two calls matters, as the later one wins: with a cross-kingdom buff from
    // 7 and a return buff from 9, origin ends as 9.
    const bool crossBuff = originOf(CityBuffDesc::kCrossKingdom);
    const bool returnBuff = originOf(CityBuffDesc::kKingdomReturn);
    const bool killing = isKillingEventTarget(target);
    const bool kingEvent = isKingEventRunning();
    // This must follow both buff lookups, since either can set origin to 0.
    if (origin == 0) origin = world;
    std::vector<int32_t> items;
    for (const int32_t item : kTargetedTeleports) {
        // The buffs and events were read once before the loop, so all items are judged on the same
        // facts. The fields are named in the order TeleportMove declares them, as designated
        // initializers require.
        if (WorldController::getInstance()->validateTeleportItem(item, {.origin = origin,
                                                                        .world = world,
                                                                        .target = target,
                                                                        .hasCrossBuff = crossBuff,
                                                                        .killingTarget = killing,
                                                                        .ticket = ticket,
                                                                        .hasReturnBuff = returnBuff,
                                                                        .kingEvent = kingEvent})) {
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace world_support
