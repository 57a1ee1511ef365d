/*
 * Holds the alliance shop's stock, the members' contribution list and the embassy's data, and
 * tells whether the player can pay a price. Stock and contribution replies start from a new table
 * or list, so entries missing from the reply disappear, while embassy replies refill one object.
 */
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Alliance/AllianceSorting.h"
#include "Classes/View/CommonPopupLayer.h"

std::shared_ptr<AllianceInventory> AllianceDataManager::getInventory(int32_t id) const {
    const auto found = inventories_->find(id);
    return found != inventories_->end() ? found->second : nullptr;
}

// Scans the stock, since the table is keyed by the stock's own id and not by its item.
std::shared_ptr<AllianceInventory> AllianceDataManager::getInventoryByItemId(int32_t itemId) const {
    return firstRecord(*inventories_, [itemId](const AllianceInventory& stock) { return stock.getItemId() == itemId; });
}

void AllianceDataManager::addInventories(const ValueMap& reply) {
    if (reply.contains("points")) {
        guard_([&] {
            // Only into the cached profile: the record that stands in for an alliance not cached is nobody's.
            const auto own = alliances_.find(getMyAllianceId());
            if (own != alliances_.end()) own->second->setLoyaltyPoints(try_get_longlong_value(reply, "points"));
        });
    }
    // Points can come alone; the stock then stays as it was.
    if (!reply.contains("inventory")) return;
    guard_([&] {
        inventories_ = std::make_shared<InventoryTable>();
        for (const Value& stock : try_get_value_vector(reply, "inventory"))
            addInventory(stock.isMap() ? stock.asValueMap() : ValueMap{});
    });
}

void AllianceDataManager::addInventory(const ValueMap& reply) {
    // operator[] opens an empty slot for a new id, so new and known stock take the same path.
    if (isBaseType(reply, "id")) updateRecord((*inventories_)[try_get_int_value(reply, "id")], reply);
}

void AllianceDataManager::addMemberContributions(const ValueVector& list) {
    guard_([&] {
        contributions_ = std::make_shared<Contributions>();
        for (const Value& entry : list) addMemberContribution(entry.isMap() ? entry.asValueMap() : ValueMap{});
        sortRecords(*contributions_, [](const AllianceMemberContribution& a, const AllianceMemberContribution& b) {
            // Larger contributions come first: 300, 500, 300 becomes 500, 300, 300, with
            // compareNames ordering the equal two.
            if (a.getContribution() != b.getContribution()) return a.getContribution() > b.getContribution();
            return game::ui::compareNames(a.getNickname(), b.getNickname());
        });
    });
}

void AllianceDataManager::addMemberContribution(const ValueMap& reply) {
    contributions_->push_back(makeRecord<AllianceMemberContribution>(reply));
}

bool AllianceDataManager::checkAllianceBuy(int32_t price, [[maybe_unused]] bool tips) const {
    // Has to come before the price: outside an alliance getContribution() gives the player
    // record's points, which could cover it.
    if (!hasAlliance()) {
        if (tips) CommonPopupLayer::showJoinAllianceBenefit();
        return false;
    }
    // Having exactly the price is enough: 300 points pay for 300. Nothing is deducted here.
    const bool enough = memberInfo_->getContribution() >= price;
    if (!enough && tips) {
        WindowController::getInstance()->showAlertWindow("W10011", "W30035");
    }
    return enough;
}

void AllianceDataManager::addEmbassyData(const ValueMap& reply) {
    if (!embassy_) embassy_ = std::make_shared<AllianceEmbassyData>();
    embassy_->fromValueMap(reply);
}
