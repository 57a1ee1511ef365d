// Settings, news, statistics and letters; black lists and comments; the shop; avatar reports.

#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/View/UIManager.h"

namespace {

AllianceDataManager& alliances() { return *AllianceDataManager::getInstance(); }

// Hands over the whole reply without testing for a key, so the notification follows any successful
// answer. It carries no data; listeners read the news from the store.
struct GetAllianceNewsHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        alliances().addNews(reply);
        notify(note::kUiGetAllianceNews);
    }
};

// Works like the news: the store takes the whole reply, and the notification is only a signal to
// read it.
struct GetAllianceStatisticsHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        alliances().addAllianceStatistics(reply);
        notify(note::kUiGetAllianceStatisticsOk);
    }
};

/// Displaced by the mail's own handler of the same reply, which the mail manager registers later.
struct WriteAllianceLetterHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!try_get_bool_value(reply, "flag")) return;
        notify(note::kUiWriteAllianceLetterOk);
        postInfoAndSoundEvents(note::kUiWriteAllianceLetterOk, reply);
    }
};

// Black lists: the pages that a reply fills, and what it posts.

template <Literal kName, bool kWithReply>
struct AllianceBlackListHandler : ResponseHandler {
    // The black list page is refilled before the notification, so a listener can redraw from the
    // page at once. No key is tested, so what a partial reply does to the page is up to its
    // fromValueMap().
    void onSuccess(const ValueMap& reply) override {
        alliances().getAllianceBlackListPageData()->fromValueMap(reply);
        // kWithReply is fixed for each handler at compile time. The list replies pass false, as
        // the page holds what a screen needs; the removals pass true, so the listener also gets
        // the answer itself.
        if (kWithReply) {
            notify(kName.text, reply);
        } else {
            notify(kName.text);
        }
    }
};

// The same steps for blocked users. They have a page of their own, so loading one list does not
// overwrite the other.
template <Literal kName, bool kWithReply>
struct UserBlackListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        alliances().getUserBlackListPageData()->fromValueMap(reply);
        if (kWithReply) {
            notify(kName.text, reply);
        } else {
            notify(kName.text);
        }
    }
};

// A reply without "list" is ignored as a whole, even when it carries "block_status".
struct GetAllianceCommentListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        alliances().getCommentPageData()->fromValueMap(reply);
        // The block status is optional. When it is absent the held value stays and is not reset to
        // false.
        if (containsKey(reply, "block_status")) {
            alliances().setAllianceCommentBlockStatus(try_get_bool_value(reply, "block_status"));
        }
        notify(note::kUiGetAllianceCommentListOk);
    }
};

// The answer to a new comment brings the comment page again. The page is refilled first, then the
// list name is posted for the screen showing the comments, and last the outcome for the writer.
// Unlike the list reply, this one does not touch the block status.
struct WriteAllianceCommentHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        alliances().getCommentPageData()->fromValueMap(reply);
        notify(note::kUiGetAllianceCommentListOk);
        notify(note::kUiWriteAllianceCommentOk);
        postInfoAndSoundEvents(note::kUiWriteAllianceCommentOk, reply);
    }
};

// The shop: each reply fills one store when it has its key, then posts "updated" and perhaps the outcome.

enum class ShopStore { kInventory, kHistory, kPoints, kFavorites };

// Passes one reply on to the store that the handler was declared with. The caller has already made
// sure that `key` is present. A new ShopStore value needs a case here, or its replies fill
// nothing.
void fillShopStore(ShopStore kind, const ValueMap& reply, const char* key) {
    switch (kind) {
        // The inventory takes the whole reply and leaves `key` unused; the other three take only
        // the list found under it.
        case ShopStore::kInventory: alliances().addInventories(reply); break;
        case ShopStore::kHistory: alliances().addPurchaseHistories(try_get_value_vector(reply, key)); break;
        case ShopStore::kPoints: alliances().addMemberContributions(try_get_value_vector(reply, key)); break;
        case ShopStore::kFavorites: alliances().addFavoriteItems(try_get_value_vector(reply, key)); break;
    }
}

/// `kOutcome` is posted with the reply when `kWithReply`; an empty one is left out.
template <ShopStore kStore, Literal kKey, Literal kUpdated, Literal kOutcome = "", bool kWithReply = false>
struct ShopHandler : ResponseHandler {
    // The steps shared by the shop replies. For a purchase: without "inventory" nothing happens;
    // otherwise the inventory is stored, then kUiAllianceShopInventoryUpdated goes out bare, then
    // kUiPurchaseAllianceItemOk with the reply. The data comes first because the "updated"
    // notification carries none and sends listeners to the store.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, kKey.text)) return;
        fillShopStore(kStore, reply, kKey.text);
        notify(kUpdated.text);
        if (kOutcome.text[0] == '\0') return;
        if (kWithReply) {
            notify(kOutcome.text, reply);
        } else {
            notify(kOutcome.text);
        }
    }
};

struct AllianceSettingHandler : PostsReply<note::kUiChangeAllianceSettingOk, "flag"> {};
struct GetAllianceBlackListByAllianceHandler
    : AllianceBlackListHandler<note::kUiGetAllianceBlackListByAllianceOk, false> {};
struct GetAllianceBlackListByUserHandler : UserBlackListHandler<note::kUiGetAllianceBlackListByUserOk, false> {};
// The reply to a removal is also the new content of the page, so no second request for the list is
// needed here.
struct RemoveAllianceBlackListByAllianceHandler
    : AllianceBlackListHandler<note::kUiRemoveAllianceBlackListByAllianceOk, true> {};
struct RemoveAllianceBlackListByUserHandler : UserBlackListHandler<note::kUiRemoveAllianceBlackListByUserOk, true> {};
// Unlike a removal, an addition refills no black list page; the reply reaches the screens only
// through the notification. The same goes for the user variant below.
struct AddAllianceBlackListByAllianceHandler : PostsReply<note::kUiAddAllianceBlackListByAllianceOk> {};
struct AddAllianceBlackListByUserHandler : PostsReply<note::kUiAddAllianceBlackListByUserOk> {};
struct GetAllianceShopInventoryHandler
    : ShopHandler<ShopStore::kInventory, "inventory", note::kUiAllianceShopInventoryUpdated> {};
// Shares store, key and "updated" name with the plain inventory reply and the purchase, so a shop
// screen redraws through one listener. Only the outcome tells the three apart.
struct AddAllianceShopInventoryHandler
    : ShopHandler<ShopStore::kInventory, "inventory", note::kUiAllianceShopInventoryUpdated,
                  note::kUiAddAllianceShopInventoryOk, true> {};
struct PurchaseAllianceItemHandler
    : ShopHandler<ShopStore::kInventory, "inventory", note::kUiAllianceShopInventoryUpdated,
                  note::kUiPurchaseAllianceItemOk, true> {};
struct GetAllianceShopPurchaseHistoryHandler
    : ShopHandler<ShopStore::kHistory, "history", note::kUiGetAllianceShopPurchaseHistoryOk> {};
struct GetAllianceMemberPointsSummaryHandler
    : ShopHandler<ShopStore::kPoints, "points_summary", note::kUiGetAllianceMemberPointsSummaryOk> {};
struct GetFavoriteAllianceItemListHandler
    : ShopHandler<ShopStore::kFavorites, "favorite_item_list", note::kUiFavoriteAllianceItemListUpdated> {};
// Subscribing and unsubscribing both answer with the favorites list and differ only in the
// outcome, which is posted without the reply.
struct SubscribeFavoriteAllianceItemHandler
    : ShopHandler<ShopStore::kFavorites, "favorite_item_list", note::kUiFavoriteAllianceItemListUpdated,
                  note::kUiSubscribeAllianceItemOk> {};
struct UnsubscribeFavoriteAllianceItemHandler
    : ShopHandler<ShopStore::kFavorites, "favorite_item_list", note::kUiFavoriteAllianceItemListUpdated,
                  note::kUiUnsubscribeAllianceItemOk> {};

// Shows its result through UIManager directly and posts no notification, so no screen has to be
// listening.
struct ReportOtherAvatarHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "status")) return;
        // The order follows the status, which counts from 1: status 1 is the first entry, status 4
        // the last.
        static constexpr const char* kResults[] = {"ui_custom_avatar_report_success", "ui_custom_avatar_report_fail",
                                                   "ui_custom_avatar_report_expired",
                                                   "ui_custom_avatar_report_banning"};
        const int32_t status = try_get_int_value(reply, "status");
        // Keeps the index within the four entries; another status shows nothing. A new entry in
        // kResults needs this upper bound raised too.
        if (status < 1 || status > 4) return;
        // Status 3, for example, picks kResults[2], "ui_custom_avatar_report_expired".
        UIManager::getInstance()->showInfo(kResults[status - 1], Value(reply));
    }
};

}  // namespace

// Registers the handlers above under their reply names; a handler left out here is never run.
// Where a name is also registered elsewhere, as with "ewal", the order in which the registering
// functions run decides who answers.
void addManagementReplies(ReplyTable& replies) {
    replies.add<GetAllianceStatisticsHandler>("egas");
    replies.add<WriteAllianceLetterHandler>("ewal");
    replies.add<AllianceSettingHandler>("eas");
    replies.add<GetAllianceCommentListHandler>("egacl");
    replies.add<WriteAllianceCommentHandler>("ewac");
    replies.add<AddAllianceShopInventoryHandler>("ealsi");
    replies.add<GetAllianceMemberPointsSummaryHandler>("egamps");
    replies.add<GetAllianceShopInventoryHandler>("egasi");
    replies.add<GetAllianceShopPurchaseHistoryHandler>("egasph");
    replies.add<GetFavoriteAllianceItemListHandler>("egfail");
    replies.add<PurchaseAllianceItemHandler>("epuai");
    replies.add<SubscribeFavoriteAllianceItemHandler>("esfai");
    replies.add<UnsubscribeFavoriteAllianceItemHandler>("eufai");
    replies.add<GetAllianceBlackListByAllianceHandler>("egablba");
    replies.add<GetAllianceBlackListByUserHandler>("egablbu");
    replies.add<RemoveAllianceBlackListByAllianceHandler>("erablba");
    replies.add<RemoveAllianceBlackListByUserHandler>("erablbu");
    replies.add<AddAllianceBlackListByAllianceHandler>("eaablba");
    replies.add<AddAllianceBlackListByUserHandler>("eaablbu");
    replies.add<GetAllianceNewsHandler>(cmd::kGetAllianceNewsReply);
    replies.add<ReportOtherAvatarHandler>("erch");
}
