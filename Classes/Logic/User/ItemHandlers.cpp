#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Logic/User/UserHandlers.h"
#include "Classes/Plugin/ValueReads.h"
#include "Engine/Animation/Actions.h"

namespace {

UserDataManager& holdings() { return *UserDataManager::getInstance(); }

void announceUsed() {
    notify(note::kUiUseItemOk);
    notify(note::kUiPushItemList);
}

/// The info bar's and the sound's share of an item that was used or bought.
void showItemUsed(const ValueMap& reply) {
    postInfoEvent(note::kUiUseItemOk, reply);
    postSoundEvent(note::kUiUseItemOk);
}

/// A reward that moved the city: where it went, or that it could not.
void announceMovedCity(const ValueMap& tile) {
    if (!try_get_bool_value(tile, "success")) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20066");
        return;
    }
    const int32_t serverId = try_get_int_value(tile, "world_server_id");
    const int32_t x = try_get_int_value(tile, "x");
    const int32_t y = try_get_int_value(tile, "y");
    // The player's own city has moved, as a move of the map would have moved it.
    notify(note::kWorldMoveCityOk, ValueMap{{"x", x}, {"y", y}, {"server_id", serverId}});
    const std::string place =
        std::string(" K:") + std::to_string(serverId) + " X:" + std::to_string(x) + " Y:" + std::to_string(y);
    const std::string text = tr("W20065", place);
    WindowController::getInstance()->showAlertWindow(
        "W10000", text,
        engine::call([=] { WorldController::getInstance()->goToWorldMapFromUI(engine::Vec3(x, y, serverId)); }),
        {.buttonText = "B100071"});
}

/// The bag's lists, each only when the reply has it. A list that is not one would empty the bag, and is left out.
void applyBag(const ValueMap& reply) {
    if (isValueVector(reply, "item_list")) GameUser::getInstance()->addItems(try_get_value_vector(reply, "item_list"));
    if (isValueVector(reply, "item_box_reward_contents")) {
        holdings().addItemBoxes(try_get_value_vector(reply, "item_box_reward_contents"));
    }
}

struct BuyItemHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        notify(note::kUiBuyItemOk);
        if (containsKey(reply, "item_id")) showItemUsed(reply);
    }

    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override { notify(note::kUiBuyItemError); }
};

struct UseItemHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Only the reply to a deletion names the stack that it deleted.
        if (const value_reads::OptionalReads deletionOrNone; containsKey(reply, "delete_item_key")) {
            GameUser::getInstance()->deleteHasTimeItem(try_get_int_value(reply, "delete_item_key"));
            announceUsed();
        }
        if (containsKey(reply, "item_list")) {
            GameUser::getInstance()->modifyItems(try_get_value_vector(reply, "item_list"));
            announceUsed();
        }
        if (containsKey(reply, "item_id")) {
            showItemUsed(reply);
            notify(note::kHatchEggOk, reply);
            // A choose-one box is opened: its window closes and the lists refresh on this.
            const auto rule = ItemConfig::getItemConfig(try_get_int_value(reply, "item_id"));
            if (rule && rule->getType() == ItemConfig::kOtherChest) notify(note::kUiItemMultipleChoiceOk);
        }
        const ValueMap& reward = try_get_value_map(reply, "reward_content");
        if (containsKey(reward, "refresh_tile")) announceMovedCity(try_get_value_map(reward, "refresh_tile"));
    }

    void onError(int32_t /*status*/, const ValueMap& /*reply*/) override { notify(note::kUiUseItemError); }
};

struct SendItemsHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!try_get_bool_value(reply, "flag")) return;
        const std::string text = tr("W60028", try_get_string_value(reply, "nickname"));
        WindowController::getInstance()->showAlertWindow("W10012", text);
    }
};

struct GetItemListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        applyBag(reply);
        if (containsKey(reply, "gift_model")) holdings().addMyGiftFavorites(try_get_value_map(reply, "gift_model"));
        if (containsKey(reply, "free_energy_times")) {
            holdings().freeEnergyTimes = try_get_int_value(reply, "free_energy_times");
        }
        if (containsKey(reply, "free_energy_times_used")) {
            holdings().freeEnergyTimesUsed = try_get_int_value(reply, "free_energy_times_used");
        }
        notify(note::kUiItemListUpdated);
    }
};

struct PushItemListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        applyBag(reply);
        notify(note::kUiPushItemList);
    }
};

/// Its reply is not applied: the screens that move a city ask for the items themselves.
struct GetMoveCityItemListHandler : ResponseHandler {};

struct QueueAccelerationByDiamondHandler : PostsReply<"ui_queue_acceleration_by_diamond_ok", "flag"> {};
struct SendGiftHandler : Posts<note::kUiSendGiftUpdated> {};

/// Stores the player's own favourites, and announces the change twice: at once and to the info bar.
template <Literal kName>
struct OwnFavoritesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        holdings().addMyGiftFavorites(reply);
        notify(kName.text);
        postInfoEvent(kName.text, reply);
    }
};

struct AddGiftFavoriteHandler : OwnFavoritesHandler<note::kUiAddGiftFavoriteUpdated> {};
struct RemoveGiftFavoriteHandler : OwnFavoritesHandler<note::kUiRemoveGiftFavoriteUpdated> {};

struct GetGiftFavoriteListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        holdings().addGiftFavorites(reply);
        notify(note::kUiGetGiftFavoriteListUpdated);
    }
};

}  // namespace

void addItemReplies(ReplyTable& replies) {
    replies.add<SendItemsHandler>("esi");
    replies.add<BuyItemHandler>("ebi");
    replies.add<UseItemHandler>("eui");
    replies.add<GetItemListHandler>("egil");
    replies.add<GetMoveCityItemListHandler>("egtil");
    replies.add<QueueAccelerationByDiamondHandler>("eqabd");
    replies.add<SendGiftHandler>(cmd::kSendGiftReply);
    replies.add<AddGiftFavoriteHandler>(cmd::kAddGiftFavoriteReply);
    replies.add<GetGiftFavoriteListHandler>(cmd::kGetGiftFavoriteListReply);
    replies.add<RemoveGiftFavoriteHandler>(cmd::kRemoveGiftFavoriteReply);
    replies.add<PushItemListHandler>("pil");
}
