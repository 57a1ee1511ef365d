/*
 * Turns the server's bank and black market messages into stored data and events for the screens.
 * Each handler takes one reply or push: where it carries state, that goes into UserDataManager or
 * GameUser first, and only then is the event posted, so that a listener that reads the store finds
 * the new values. The deposit handlers share applyDeposit, whose result decides whether their
 * event is posted. addBankReplies ties the handlers to the message names.
 */
#include <cmath>

#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Logic/User/UserHandlers.h"
#include "Classes/View/UIManager.h"

namespace {

UserDataManager& bank() { return *UserDataManager::getInstance(); }

/// Stores the deposit that the reply describes; false if it describes none.
bool applyDeposit(const ValueMap& reply) {
    // Without the key the stored deposit stays as it was, and the false result keeps the caller
    // from announcing a change that did not happen.
    if (!containsKey(reply, "bank_queue")) return false;
    bank().addDepositData(try_get_value_map(reply, "bank_queue"));
    return true;
}

/// What a deposit gives back: the gems with their interest, rounded up. Nothing for a deposit that is not known.
int32_t returnOf(const std::shared_ptr<GoldStoreDepositData>& deposit) {
    if (!deposit) return 0;
    return truncateToInt(static_cast<double>(withPercentBonus(deposit->getDiamond(), deposit->getDepositInterest())));
}

/// Posts the event, and shows it in the info bar.
void announce(const char* event, const ValueMap& reply) {
    notify(event, reply);
    postInfoEvent(event, reply);
}

struct GetBankInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (applyDeposit(reply)) notify(note::kUiGoldStoreDataUpdated, reply);
    }
};

struct DepositHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The event carries no data, so a listener has to read the deposit from the store that
        // applyDeposit has just filled.
        if (applyDeposit(reply)) notify(note::kUiGoldStoreDepositUpdated);
    }
};

struct DepositCancelHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (applyDeposit(reply)) notify(note::kUiGoldStoreDepositCanceled);
    }
};

struct DepositCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Checked here as well as in applyDeposit, because the amount, the event and the info
        // message must all be left out when the reply has no deposit.
        if (!containsKey(reply, "bank_queue")) return;
        // Must be read before applyDeposit, which hands the reply's deposit to the same store;
        // afterwards the amount would no longer be that of the finished deposit. With none stored
        // it is 0, and the completion is still announced.
        const int32_t amount = returnOf(bank().getDepositData());
        applyDeposit(reply);
        notify(note::kUiGoldStoreDepositCompleted, {{"diamond", amount}});
        UIManager::getInstance()->showInfo("coffee_doposit_success", Value());
    }
};

struct PushUserBankInfoHandler : ResponseHandler {
    // Stored without a check for a deposit, and followed by both events, so screens that listen
    // for either one refresh.
    void onSuccess(const ValueMap& reply) override {
        bank().addUserData(reply);
        notify(note::kUiGoldStoreDataUpdated, reply);
        notify(note::kUiGoldStoreDepositUpdated);
    }
};

struct BlackMarketAuctionListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        GameUser::getInstance()->addAuctionData(reply);
        GameUser::getInstance()->addExchangeItemDatas(reply);
        announce(note::kBlackMarketAuctionInfoChange, reply);
    }
};

struct BlackMarketAuctionHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { announce(note::kBlackMarketAuctionBack, reply); }
};

struct BlackMarketAuctionHistoryListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { announce(note::kGetBlackMarketAuctionHistoryList, reply); }
};

struct BlackMarketAuctionEndHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { notify(note::kAuctionSuccess, reply); }
};

struct BlackMarketExchangeHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The stored item changes only if both its id and its count came; the exchange is
        // announced either way.
        if (containsKey(reply, "exchange_id") && containsKey(reply, "count")) {
            GameUser::getInstance()->updateExchangeItemData(try_get_int_value(reply, "exchange_id"),
                                                            try_get_int_value(reply, "count"));
        }
        announce(note::kBlackMarketExchangeBack, reply);
    }
};

struct BlackMarketStatusChangePushHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        GameUser::getInstance()->addBlackMarketStatusData(reply);
        notify("blackMarketStatusChange", reply);
    }
};

}  // namespace

// requests::answerOf reads a name that starts with "e" as the answer to the command after it, so
// "ebe" would answer "be". The names that start with "p" never count as answers there.
void addBankReplies(ReplyTable& replies) {
    replies.add<GetBankInfoHandler>(cmd::kGetBankInfoReply);
    replies.add<DepositHandler>(cmd::kGoldStoreDepositReply);
    replies.add<DepositCompleteHandler>(cmd::kGoldStoreDepositCompleteReply);
    replies.add<DepositCancelHandler>(cmd::kGoldStoreDepositCancelReply);
    replies.add<BlackMarketExchangeHandler>("ebe");
    replies.add<BlackMarketAuctionHandler>("ea");
    replies.add<BlackMarketAuctionListHandler>("egaul");
    replies.add<BlackMarketAuctionHistoryListHandler>("egauhl");
    replies.add<PushUserBankInfoHandler>("pubi");
    replies.add<BlackMarketStatusChangePushHandler>("pbms");
    replies.add<BlackMarketAuctionEndHandler>("pas");
}
