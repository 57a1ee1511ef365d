#include "Classes/Logic/User/UserManager.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Activity/ActivityHandlers.h"
#include "Classes/Logic/Effect/EffectHandlers.h"
#include "Classes/Logic/Lord/LordHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addLordUserReplies(replies_);
    addEffectUserReplies(replies_);
    addActivityUserReplies(replies_);

    observe(this, "google_play_payment_ok",
            [this](engine::Payload payload) { doGooglePlayPurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "google_play_payment_error",
            [this](engine::Payload payload) { doGooglePlayPurchaseError(payload.as<ValueMap>()); });
    observe(this, "apple_payment_ok",
            [this](engine::Payload payload) { doApplePurchaseSuccess(payload.as<ValueMap>()); });
    observe(this, "apple_payment_error",
            [this](engine::Payload payload) { doApplePurchaseError(payload.as<ValueMap>()); });

    // The replies of the mail, chat and social model: chat, rooms and contacts
    // TODO(GetChatMessageListHandler): replies_.add<GetChatMessageListHandler>("egcml");
    // TODO(SendChatMessageHandler): replies_.add<SendChatMessageHandler>("escm");
    // TODO(InviteContactHandler): replies_.add<InviteContactHandler>("eccir");
    // TODO(PendingContactHandler): replies_.add<PendingContactHandler>("egccpi");
    // TODO(DeletePostContactHandler): replies_.add<DeletePostContactHandler>("eccird");
    // TODO(DealPendingContactHandler): replies_.add<DealPendingContactHandler>("eccire");
    // TODO(GetContactRoomListHandler): replies_.add<GetContactRoomListHandler>("eocr");
    // TODO(DeleteContactHandler): replies_.add<DeleteContactHandler>("edcc");
    // TODO(CreateChatRoomHandler): replies_.add<CreateChatRoomHandler>("eccro");
    // TODO(JoinChatRoomHandler): replies_.add<JoinChatRoomHandler>("ejcr");
    // TODO(GetRoomMemberHandler): replies_.add<GetRoomMemberHandler>("egcrm");
    // TODO(GetChatContactsListHandler): replies_.add<GetChatContactsListHandler>("egccl");
    // TODO(RevokeChatMessageHandler): replies_.add<RevokeChatMessageHandler>("ercm");
    // The blacklist, comments, sharing and rating
    // TODO(RatingHandler): replies_.add<RatingHandler>("era");
    // TODO(BlalcklistHandler): replies_.add<BlalcklistHandler>("egb");
    // TODO(AddBlacklistHandler): replies_.add<AddBlacklistHandler>("eab");
    // TODO(DeleteBlacklistHandler): replies_.add<DeleteBlacklistHandler>("edb");
    // TODO(GetUserCommentListHandler): replies_.add<GetUserCommentListHandler>("egucl");
    // TODO(GetUserCommentSessionHandler): replies_.add<GetUserCommentSessionHandler>("egucs");
    // TODO(WriteUserCommentHandler): replies_.add<WriteUserCommentHandler>("ewuc");
    // TODO(DeleteUserCommentHandler): replies_.add<DeleteUserCommentHandler>("educ");
    // TODO(SubscribeUserComment): replies_.add<SubscribeUserComment>("esuc");
    // TODO(FacebookLikeHandler): replies_.add<FacebookLikeHandler>("efl");
    // TODO(ShareFacebookFeedHandler): replies_.add<ShareFacebookFeedHandler>("efbs");
    // TODO(PushRatingHandler): replies_.add<PushRatingHandler>("pra");
    // TODO(PushUserCommentSyncHandler): replies_.add<PushUserCommentSyncHandler>("pucs");
    // TODO(PushFacebookLikeHandler): replies_.add<PushFacebookLikeHandler>("pfl");
    // Invitations and recalls
    // TODO(GetLimitInviteDataHandler): replies_.add<GetLimitInviteDataHandler>("egid");
    // TODO(GetRecallDataHandler): replies_.add<GetRecallDataHandler>("egbin");
    // TODO(GetRecallRewardHandler): replies_.add<GetRecallRewardHandler>("egbr");
    // TODO(GetInviteCodeSendHandler): replies_.add<GetInviteCodeSendHandler>("esic");
    // TODO(GetRecallCodeSendHandler): replies_.add<GetRecallCodeSendHandler>("esbc");
    // TODO(GetRecallFriendListHandler): replies_.add<GetRecallFriendListHandler>("egbpl");

    // Quests
    // TODO(QuestClaimRewardHandler): replies_.add<QuestClaimRewardHandler>("egcr");
    // Daily quests
    // TODO(DailyQuestCompletedHander): replies_.add<DailyQuestCompletedHander>("edqc");
    // TODO(DailyQuestRewardHandler): replies_.add<DailyQuestRewardHandler>("edqr");
    // TODO(DailyQuestRewardVipHandler): replies_.add<DailyQuestRewardVipHandler>("edqrbvf");
    // TODO(GetDailyQuestListHandler): replies_.add<GetDailyQuestListHandler>("egdql");
    // TODO(RefreshDailyQuestHandler): replies_.add<RefreshDailyQuestHandler>("erdq");
    // TODO(StartDailyQuestHandler): replies_.add<StartDailyQuestHandler>("esdq");
    // Chapter quests and city mini-events
    // TODO(ChapterQuestRewardHandler): replies_.add<ChapterQuestRewardHandler>("ecqdr");
    // TODO(GetChapterQuestListHandler): replies_.add<GetChapterQuestListHandler>("egcql");
    // TODO(GetCityMiniEventInfoHandler): replies_.add<GetCityMiniEventInfoHandler>("egcmei");
    // TODO(GetCityMiniEventUpdateHandle): replies_.add<GetCityMiniEventUpdateHandle>("escmes");
    // Quest lists and the battle pass
    // TODO(GetQuestListHandler): replies_.add<GetQuestListHandler>("egql");
    // TODO(GetBattlePassInfoHandler): replies_.add<GetBattlePassInfoHandler>("egbp");
    // TODO(BuyBPShopHandler): replies_.add<BuyBPShopHandler>("ebbpi");
    // TODO(GetBattlePassRankListHandler): replies_.add<GetBattlePassRankListHandler>("egbprl");
    // TODO(GetBpTaskRewardHandler): replies_.add<GetBpTaskRewardHandler>("ebpqr");
    // TODO(GetBpLevelRewardHandler): replies_.add<GetBpLevelRewardHandler>("ebplr");
    // Lord quests and beast-unlock quests
    // TODO(BeastUnlockQuestRewardHandler): replies_.add<BeastUnlockQuestRewardHandler>("edbuqr");
    // TODO(GetBeastUnlockQuestListHandler): replies_.add<GetBeastUnlockQuestListHandler>("egbuq");
    // TODO(GetLordQuestInfoHandler): replies_.add<GetLordQuestInfoHandler>("eguli");
    // TODO(LordQuestDrawRewardHandler): replies_.add<LordQuestDrawRewardHandler>("edlqr");
    // TODO(GetLordQuestGoToHandler): replies_.add<GetLordQuestGoToHandler>("ermgt");
    // TODO(PushLordQuestRadarMarchOKHandler): replies_.add<PushLordQuestRadarMarchOKHandler>("prmct");
    // Prizes and bull taming
    // TODO(GetOnlinePrizeRewardHandler): replies_.add<GetOnlinePrizeRewardHandler>("egopr");
    // TODO(OnlinePrizeCompleteHandler): replies_.add<OnlinePrizeCompleteHandler>("eopc");
    // TODO(GetSecretPrizeRewardHandler): replies_.add<GetSecretPrizeRewardHandler>("egspr");
    // TODO(GetTameBullOXDataInfoHandler): replies_.add<GetTameBullOXDataInfoHandler>("egoi");
    // TODO(SetTameBullOXTrainStatusHandler): replies_.add<SetTameBullOXTrainStatusHandler>("esots");
    // TODO(DoTameBullOXWorkHandler): replies_.add<DoTameBullOXWorkHandler>("eot");
    // TODO(DoTameBullOXProductResourceHandler): replies_.add<DoTameBullOXProductResourceHandler>("esopr");
    // TODO(GetTameBullOXHarvestHandler): replies_.add<GetTameBullOXHarvestHandler>("eor");
    // TODO(GetSecretPrizeInfoHandler): replies_.add<GetSecretPrizeInfoHandler>("egspi");
}
