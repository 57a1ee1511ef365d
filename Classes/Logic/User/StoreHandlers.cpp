/*
 * Turns the server's store replies into stored offers, screen notes and payment bookkeeping.
 * addStoreReplies binds each reply name to a handler struct that is private to this source.
 * Handlers that receive offers write them to their data manager first and post their note
 * afterwards, so a listener that reads the manager finds the new values. Bags that may lack
 * pictures are read back after being added and handed to fetchPictures. PurchaseSuccessHandler
 * also overrides onError, because an order that was refused still has to be settled with VAZIZO.
 */
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/ResourceDownloadController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Logic/User/UserHandlers.h"
#include "Classes/Plugin/VAZIZO.h"

namespace {

/// The store's code for an order that it has already finished.
constexpr int32_t kOrderAlreadyFinished = 173;

RechargeDataManager& store() { return *RechargeDataManager::getInstance(); }

// A null bag is ignored, so callers can pass the result of a lookup straight in. A bag whose
// resources are already downloaded costs no second download.
void fetchPictures(const std::shared_ptr<GiftBagData>& bag) {
    if (bag && !ResourceDownloadController::isResourcesDownloaded(bag))
        ResourceDownloadController::downloadResources(bag, "");
}

/// Stores each bag of a list, and fetches the pictures of those that lack them.
void addBags(const ValueMap& reply, std::string_view key, void (RechargeDataManager::*add)(const ValueMap&),
             std::shared_ptr<GiftBagData> (RechargeDataManager::*get)(int32_t) const) {
    // A reply without the list leaves the stored bags as they were.
    if (!containsKey(reply, key)) return;
    forEachValueMapVector(reply, key, [&](const ValueMap& bag) {
        // The id is what links the raw map to the stored object: for a bag with id 5, add stores
        // the map and get(5) then returns the GiftBagData that fetchPictures needs. The lookup
        // must therefore come after the add.
        const int32_t id = try_get_int_value(bag, "id");
        (store().*add)(bag);
        fetchPictures((store().*get)(id));
    });
}

// Settles a verified purchase. onSuccess tells the screens, finishes the order and logs it;
// onError finishes the order only if the store says it was finished before, and otherwise just
// ends the purchase attempt.
struct PurchaseSuccessHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        const auto account = UserDataManager::getInstance()->getUserData();
        // The highest price changes only when the server sends one, and the account may be null.
        if (containsKey(reply, "purchase_price_max") && account) {
            account->setPurchasePriceMax(try_get_double_value(reply, "purchase_price_max"));
        }
        notify(note::kUiExchangeOk, reply);
        postInfoAndSoundEvents(note::kUiExchangeSound, reply);

        const std::string orderId = try_get_string_value(reply, "order_id");
        VAZIZO* payments = VAZIZO::getInstance();
        // The order id from the reply, not any local state, decides which payment is finished.
        payments->finishPayment(orderId, 0);
        payments->logPurchaseSuccess("purchase", {{"order_id", orderId},
                                                  {"product_id", try_get_string_value(reply, "product_id")},
                                                  {"purchase_price", try_get_double_value(reply, "purchase_price")},
                                                  {"purchase_diamond", try_get_int_value(reply, "purchase_diamond")}});
        payments->logEventByWebsocket({{"0", "click"},
                                       {"1", "PurchaseSuccessHandler"},
                                       {"2", "buy_success"},
                                       {"3", try_get_string_value(reply, "product_id")}});
    }

    // The reply's response_c picks the branch, not the status. With 173 the order is finished just
    // as after a success, and no error note is posted; any other code ends the attempt and reports
    // the error.
    void onError(int32_t /*status*/, const ValueMap& reply) override {
        if (try_get_int_value(reply, "response_c") != kOrderAlreadyFinished) {
            // The store keeps the order, which a new session hands back; until then the product may be bought again.
            VAZIZO::getInstance()->endPurchase(try_get_string_value(reply, "order_id"));
            return notify(note::kUiExchangeError, reply);
        }
        // is_sub sits inside the nested error_data map, while order_id is read from the top level
        // of the same reply.
        const int32_t is_sub = try_get_int_value(try_get_value_map(reply, "error_data"), "is_sub");
        VAZIZO::getInstance()->finishPayment(try_get_string_value(reply, "order_id"), is_sub);
    }
};

struct OpenNewExchangeShopHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "purchase_score")) store().addPurchaseScore(try_get_value_map(reply, "purchase_score"));
        if (containsKey(reply, "giftbag_list")) store().addGiftBagDatas(try_get_value_vector(reply, "giftbag_list"));
        // Set even when the reply has no giftbag_list, so an answer without bags also counts as an
        // answer.
        store().setGiftBagListKnown();
        notify(note::kUiExchangeDataUpdated);
    }
};

struct GetPurchaseExStatusHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "purchase_ex")) return;
        const ValueMap offer = try_get_value_map(reply, "purchase_ex");
        // The offer is stored before the three notes go out. Only the first note carries it;
        // listeners to the other two have to read it from the store.
        store().addPurchaseExData(offer);
        notify(note::kUiPurchaseExPushed, offer);
        notify(note::kUiPurchaseExStatusUpdated);
        notify(note::kUiPurchaseExUpdatedAgain);
    }
};

struct EchoPurchaseEXHandler : Posts<note::kUiGetPurchaseExRewardOk> {};
struct PushPurchaseScoreRewardHandler : PostsReply<note::kExchangePurchaseScoreRewardUpdated> {};

struct GetFirstPurchaseStatusHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        UserDataManager::getInstance()->addFirstPurchaseGiftData(reply);
        notify(note::kUiFirstPurchaseStatusUpdated, reply);
    }
};

// The claim reply updates the same first-purchase data as the status reply, then posts its name
// twice: once through notify and once through postInfoEvent.
struct GetFirstPurchaseRewardHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        UserDataManager::getInstance()->addFirstPurchaseGiftData(reply);
        notify(note::kUiFirstPurchaseRewardClaimed, reply);
        postInfoEvent(note::kUiFirstPurchaseRewardClaimed, reply);
    }
};

struct GetSpecialGiftBagHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        addBags(reply, "special_data", &RechargeDataManager::addSpecialGiftBagData,
                &RechargeDataManager::getSpecialGiftBagData);
        // Posted even if special_data is absent, so a waiting screen still gets its answer.
        notify(note::kExchangeGiftBagDataBack, reply);
    }
};

struct GetGemShopBagHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        addBags(reply, "list", &RechargeDataManager::addGemShopBagData, &RechargeDataManager::getGemShopBagData);
    }
};

struct GetDingyueInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // purchase_cfg only decides whether there is something to store; the whole reply is what
        // gets stored.
        if (containsKey(reply, "purchase_cfg")) ActivityDataManager::getInstance()->addGoldclubData(reply);
        notify(note::kUiGetDingyueInfoOk, reply);
    }
};

struct GetDailySaleInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "list")) store().addDailySaleDatas(try_get_value_vector(reply, "list"));
        notify(note::kUiDailySaleDataUpdated);
    }
};

struct PushUpsellHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "up_gift_bag")) {
            store().addGiftBagData(try_get_value_map(reply, "up_gift_bag"));
            // The id comes from up_id beside the bag, not from the bag's own map, and the bag must
            // already be stored for the lookup to find it.
            fetchPictures(store().getGiftBagData(try_get_int_value(reply, "up_id")));
        }
        notify(note::kUpsellShowUpdated, reply);
    }
};

}  // namespace

// The names must match those the server sends, since they are the only link between a reply and
// its handler here.
void addStoreReplies(ReplyTable& replies) {
    replies.add<OpenNewExchangeShopHandler>("eones");
    replies.add<GetPurchaseExStatusHandler>("egpes");
    replies.add<PurchaseSuccessHandler>("eps");
    replies.add<GetFirstPurchaseStatusHandler>(cmd::kGetFirstPurchaseStatusReply);
    replies.add<GetFirstPurchaseRewardHandler>(cmd::kGetFirstPurchaseRewardReply);
    replies.add<GetSpecialGiftBagHandler>("egsg");
    replies.add<EchoPurchaseEXHandler>("eper");
    replies.add<GetDingyueInfoHandler>("eggc");
    replies.add<GetDailySaleInfoHandler>("egds");
    replies.add<GetGemShopBagHandler>("eged");
    replies.add<PushPurchaseScoreRewardHandler>(cmd::kPushPurchaseScoreReward);
    replies.add<PushUpsellHandler>(cmd::kPushUpsell);
}
