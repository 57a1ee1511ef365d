/*
 * Turns the player's bank, black market, auction and bounty actions into requests. A method packs
 * its arguments under the keys of its command and hands them to send; nothing is returned, kept or
 * range-checked here. The gold store deposit is the one request whose set of keys changes, as it
 * depends on a feature switch.
 */
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Logic/User/UserManager.h"

void UserManager::doGetBankInfo() { send(cmd::kGetBankInfo); }

void UserManager::doGoldStoreDeposit(int32_t receipt, double diamond, int32_t buildingLevel) {
    // Built as a named map because the level may still join it; with "coffer_type" closed,
    // buildingLevel is left out whatever the caller passed.
    ValueMap params{{"receipt", receipt}, {"diamond", diamond}};
    // Only a bank with levels of its own lets the player pick one.
    if (FunctionDesc::isOpen("coffer_type")) params.emplace("select_building_lv", buildingLevel);
    send(cmd::kGoldStoreDeposit, std::move(params));
}

void UserManager::doGoldStoreDepositComplete() { send(cmd::kGoldStoreDepositComplete); }

void UserManager::doGoldStoreDepositCancel() { send(cmd::kGoldStoreDepositCancel); }

void UserManager::doBlackMarketExchange(int32_t exchangeId, int32_t exchangeNums) {
    send("be", {{"exchange_id", exchangeId}, {"exchange_nums", exchangeNums}});
}

void UserManager::doGetBlackMarketAuctionInfo() { send("gaul"); }

void UserManager::doGetBlackMarketAuctionHistory(int32_t type, int32_t page, int32_t type1) {
    send("gauhl", {{"type", type}, {"type1", type1}, {"page", page}});
}

void UserManager::doAuction(int32_t id, int32_t addPrice, int32_t anonymous) {
    // The price is wrapped as a long although the argument has 32 bits, while "anonymous" and "id"
    // go as plain ints.
    send("a", {{"add_price", Value::ofLong(addPrice)}, {"anonymous", anonymous}, {"id", id}});
}

void UserManager::doBountyForCapture(int64_t addBounty) { send("bfc", {{"add_bounty", addBounty}}); }
