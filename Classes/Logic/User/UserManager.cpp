#include "Classes/Logic/User/UserManager.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Chat/ChatHandlers.h"
#include "Classes/Logic/Effect/EffectHandlers.h"
#include "Classes/Logic/Lord/LordHandlers.h"
#include "Classes/Logic/Quest/QuestHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addLordUserReplies(replies_);
    addEffectUserReplies(replies_);
    addChatUserReplies(replies_);
    addQuestUserReplies(replies_);

    observe(this, "google_play_payment_ok",
            [this](engine::Payload payload) { doGooglePlayPurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "google_play_payment_error",
            [this](engine::Payload payload) { doGooglePlayPurchaseError(payload.as<ValueMap>()); });
    observe(this, "apple_payment_ok",
            [this](engine::Payload payload) { doApplePurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "apple_payment_error",
            [this](engine::Payload payload) { doApplePurchaseError(payload.as<ValueMap>()); });

    // The blacklist, comments, sharing and rating
    // TODO(FacebookLikeHandler): replies_.add<FacebookLikeHandler>("efl");
    // TODO(PushFacebookLikeHandler): replies_.add<PushFacebookLikeHandler>("pfl");

    // The replies of the events, quests and activities model: the check-in calendar
    // TODO(GetCheckinDataHandler): replies_.add<GetCheckinDataHandler>("egc");
    // TODO(GetCalendarRewardHandler): replies_.add<GetCalendarRewardHandler>("ecar");
    // TODO(UnlockCalendarHandler): replies_.add<UnlockCalendarHandler>("ecu");
    // Prize wheel
    // TODO(GetZhuanpanRollHandler): replies_.add<GetZhuanpanRollHandler>("ezr");
    // TODO(GetZhuanpanResetHandler): replies_.add<GetZhuanpanResetHandler>("erzhrm");
    // TODO(GetZhuanpanInfoHandler): replies_.add<GetZhuanpanInfoHandler>("egzi");
    // Treasure rolls
    // TODO(GetTreasureInfoHandler): replies_.add<GetTreasureInfoHandler>("egti");
    // TODO(GetTreasureRollHandler): replies_.add<GetTreasureRollHandler>("etr");
    // TODO(GetTreasureLuckLogHandler): replies_.add<GetTreasureLuckLogHandler>("egtll");
    // TODO(GetTreasureTimesHandler): replies_.add<GetTreasureTimesHandler>("egttr");
    // The puzzle
    // TODO(GetPuzzleGameRewardHandler): replies_.add<GetPuzzleGameRewardHandler>("epgr");
    // TODO(GetPuzzleGameRewardInfoHandler): replies_.add<GetPuzzleGameRewardInfoHandler>("egpgd");
    // TODO(GetPuzzleGameRankHandler): replies_.add<GetPuzzleGameRankHandler>("egpgr");
    // TODO(GetPuzzleGameInfoHandler): replies_.add<GetPuzzleGameInfoHandler>("egpgi");
    // Other activities
    // TODO(GetChristmasTreeRewardHandler): replies_.add<GetChristmasTreeRewardHandler>("egcti");
    // TODO(GetFreeEnergyRewardHandler): replies_.add<GetFreeEnergyRewardHandler>("egfer");
    // TODO(GetAdRewardHandler): replies_.add<GetAdRewardHandler>("ear");
}
