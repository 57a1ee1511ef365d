/*
 * Gives senders and receivers one spelling for the codes and event names they must agree on, so
 * that a mistyped constant fails to compile where a mistyped string would silently match nothing.
 * The cmd namespace holds short codes: a request, a push or a reply. The note namespace holds
 * longer names that are posted and heard, a few with a payload described beside them. Other
 * headers reopen both namespaces, so a constant's name must stay unique among all the headers that
 * one source file includes.
 */
#pragma once

// The shared names of the player's gifts, purchases, tasks and chat.

namespace cmd {

// Comments, notices, gifts, store and contacts
inline constexpr char kPushSystemNotice[] = "pn";
// Because of inline, the whole program shares one object; a plain constexpr array would be a
// separate copy in each source file that includes the header. The array form also keeps the
// length: "fps" is a char[4], three letters and the terminator, so sizeof gives one more than the
// code's length.
inline constexpr char kGetFirstPurchaseStatus[] = "fps";
// A reply's code is its request's with "e" in front: "fps" is answered by "efps". The two are
// separate literals that nothing checks against each other, so a change to one must be made by
// hand in the other.
inline constexpr char kGetFirstPurchaseStatusReply[] = "efps";
// Differs from the status request "fps" only in its last letter. Both are valid codes, so a mix-up
// compiles and asks for the reward instead of the status.
inline constexpr char kGetFirstPurchaseReward[] = "fpr";
inline constexpr char kGetFirstPurchaseRewardReply[] = "efpr";
inline constexpr char kSendGift[] = "sg";
inline constexpr char kSendGiftReply[] = "esg";
inline constexpr char kAddGiftFavorite[] = "agf";
inline constexpr char kAddGiftFavoriteReply[] = "eagf";
// The list request has a fourth letter, "ggfl", while adding and removing one favorite use three,
// "agf" and "rgf". The codes are thus not derivable from one pattern; take them from the
// constants.
inline constexpr char kGetGiftFavoriteList[] = "ggfl";
inline constexpr char kGetGiftFavoriteListReply[] = "eggfl";
inline constexpr char kRemoveGiftFavorite[] = "rgf";
inline constexpr char kRemoveGiftFavoriteReply[] = "ergf";
// This request has no Reply constant beside it, unlike its neighbours. The closest name is
// kPushVipInfo, "pvi", further down, which does not follow the "e" rule.
inline constexpr char kGetVipInfo[] = "gvi";
inline constexpr char kVipPromotion[] = "vp";
inline constexpr char kVipPromotionReply[] = "evp";
inline constexpr char kGetBankInfo[] = "gbi";
inline constexpr char kGetBankInfoReply[] = "egbi";
// A code of one letter, which also begins "dc" and ends "cd". Codes therefore have to be compared
// whole: a test by prefix or suffix would take a completion or a cancellation for a plain deposit.
inline constexpr char kGoldStoreDeposit[] = "d";
inline constexpr char kGoldStoreDepositReply[] = "ed";
// Complete is "dc" and cancel is "cd", the same letters reversed, and their replies "edc" and
// "ecd" mirror each other too. A swap still compiles and would report a finished deposit as a
// cancelled one, so use the constants and not the literals.
inline constexpr char kGoldStoreDepositComplete[] = "dc";
inline constexpr char kGoldStoreDepositCompleteReply[] = "edc";
inline constexpr char kGoldStoreDepositCancel[] = "cd";
inline constexpr char kGoldStoreDepositCancelReply[] = "ecd";
// Codes named Push start with "p" and have no reply constant. Three codes share the same tail
// here: "pfl" is the push, "fl" the request and "efl" its reply.
inline constexpr char kPushFacebookLike[] = "pfl";
inline constexpr char kFacebookLike[] = "fl";
inline constexpr char kFacebookLikeReply[] = "efl";
inline constexpr char kGetZhuanpanInfoReply[] = "egzi";
inline constexpr char kGetTreasureInfo[] = "gti";
inline constexpr char kGetTreasureInfoReply[] = "egti";
inline constexpr char kGetAdReward[] = "ar";
inline constexpr char kGetAdRewardReply[] = "ear";

// Payments and recharge
inline constexpr char kPushPurchaseScoreReward[] = "ppsr";
inline constexpr char kPushUpsell[] = "pus";

// VIP
inline constexpr char kPushVipInfo[] = "pvi";

}  // namespace cmd

namespace note {

// Comments, notices, gifts, store and contacts
inline constexpr char kUiUsernameChecked[] = "ui_username_checked";
// Most values follow from the constant: drop the k, put the words in lower case and join them with
// underscores, so kUiGetContactsOk gives "ui_get_contacts_ok". Some values below break this
// pattern, so do not rebuild one from its constant's name.
inline constexpr char kUiGetContactsOk[] = "ui_get_contacts_ok";
inline constexpr char kUiUserCommentListUpdated[] = "ui_user_comment_list_updated";
inline constexpr char kUiUserCommentSessionListUpdated[] = "ui_user_comment_session_list_updated";
inline constexpr char kUiUserCommentTranslateStatusChanged[] = "ui_user_comment_translate_status_changed";
inline constexpr char kUiSystemNoticeUpdated[] = "ui_system_notice_updated";
inline constexpr char kUiFirstPurchaseStatusUpdated[] = "ui_first_purchase_status_updated";
inline constexpr char kUiFirstPurchaseRewardClaimed[] = "ui_first_purchase_reward_claimed";
inline constexpr char kUiSendGiftUpdated[] = "ui_send_gift_updated";
inline constexpr char kUiAddGiftFavoriteUpdated[] = "ui_add_gift_favorite_updated";
inline constexpr char kUiGetGiftFavoriteListUpdated[] = "ui_get_gift_favorite_list_updated";
inline constexpr char kUiRemoveGiftFavoriteUpdated[] = "ui_remove_gift_favorite_updated";
inline constexpr char kUiFavoriteMaxUpdate[] = "ui_favorite_max_update";
inline constexpr char kUiSendGiftMessageUpdated[] = "ui_send_gift_message_updated";
// Differs from the notice above only by "be_" in the value. They are two separate names, and a
// listener for one does not hear the other.
inline constexpr char kUiBeSendGiftMessageUpdated[] = "ui_be_send_gift_message_updated";
inline constexpr char kUiGoldStoreDataUpdated[] = "ui_gold_store_data_updated";
/// The daily sale's four bags came.
inline constexpr char kUiDailySaleDataUpdated[] = "ui_daily_sale_data_updated";
/// The gold club's record came.
inline constexpr char kUiGetDingyueInfoOk[] = "ui_get_dingyue_info_ok";
// Easily confused with the next notice, whose value is "ui_get_fb_friends_od". The two are
// distinct names, so a screen has to listen for the one that its data is really posted under.
inline constexpr char kUiGetFbFriendList[] = "ui_get_fb_friend_list";
/// The social network's friend list came.
inline constexpr char kUiGetFbFriendsOd[] = "ui_get_fb_friends_od";
inline constexpr char kUiGetSendFbGoldTimeOk[] = "ui_get_send_fb_gold_time_ok";
inline constexpr char kUiFbGoldGiftUpdated[] = "ui_fb_gold_gift_updated";
// The three deposit notices match the three deposit commands by name: updated goes with "d",
// completed with "dc" and canceled with "cd".
inline constexpr char kUiGoldStoreDepositUpdated[] = "ui_gold_store_deposit_updated";
inline constexpr char kUiGoldStoreDepositCompleted[] = "ui_gold_store_deposit_completed";
inline constexpr char kUiGoldStoreDepositCanceled[] = "ui_gold_store_deposit_canceled";
inline constexpr char kUiItemMultipleChoiceOk[] = "ui_item_multiple_choice_ok";
/// An item was used: the info toast, the sound and the screens that show the item hear it.
inline constexpr char kUiUseItemOk[] = "ui_use_item_ok";
inline constexpr char kUiPushFacebookLikeOk[] = "ui_push_facebook_like_ok";
inline constexpr char kUiFacebookLikeOk[] = "ui_facebook_like_ok";
// From here to the contact notices the values have no "ui_" in front. A filter on that prefix
// would miss them.
inline constexpr char kCheckServerNameOk[] = "check_server_name_ok";
inline constexpr char kModifyServerNameOk[] = "modify_server_name_ok";
inline constexpr char kNewContactInvite[] = "new_contact_invite";
inline constexpr char kContactInviteAccept[] = "contact_invite_accept";
inline constexpr char kContactOnlineNotice[] = "contact_online_notice";

// Payments and recharge
inline constexpr char kExchangePurchaseScoreRewardUpdated[] = "exchange_purchase_score_reward_updated";
inline constexpr char kUiRechargeImageDownloaded[] = "ui_recharge_image_downloaded";
inline constexpr char kUiExchangeDataUpdated[] = "ui_exchange_data_updated";
inline constexpr char kUiPurchaseExStatusUpdated[] = "ui_purchase_ex_status_updated";
inline constexpr char kUiPurchaseExUpdatedAgain[] = "ui_purchase_ex_updated_again";
inline constexpr char kUiGetPurchaseExRewardOk[] = "ui_get_purchase_ex_reward_ok";
// The value is in capitals and writes RECHARGERICHBAG as one word, where the constant's name has
// three. The usual lower-case form would be a different string and would reach no listener of this
// one.
inline constexpr char kUiCheckCloseLoginFisrtRechargeRichBagView[] = "UI_CHECK_CLOSE_LOGIN_FISRT_RECHARGERICHBAG_VIEW";
inline constexpr char kApplePaymentOk[] = "apple_payment_ok";
inline constexpr char kApplePaymentError[] = "apple_payment_error";
inline constexpr char kPaymentProductQuery[] = "payment_product_query";
inline constexpr char kUiRechargeWindowOpened[] = "ui_recharge_window_opened";
inline constexpr char kUiRechargeWindowClosed[] = "ui_recharge_window_closed";
inline constexpr char kUpsellShowUpdated[] = "upsell_show_updated";
inline constexpr char kUiCloseThisWindowOk[] = "ui_close_this_window_ok";
inline constexpr char kUiRechargeBannerUpdate[] = "ui_recharge_banner_update";
// This value is in camel case with no underscores, as is "userResourceTypeNumChange" below. Letter
// case counts when strings are compared, so it must be kept as it stands.
inline constexpr char kExchangeGiftBagDataBack[] = "exchangeGiftBagDataBack";

// Tasks
inline constexpr char kUiDailyTaskComplete[] = "ui_daily_task_complete";
inline constexpr char kUiAllianceTaskComplete[] = "ui_alliance_task_complete";
inline constexpr char kUiVipTaskComplete[] = "ui_vip_task_complete";
inline constexpr char kUiRefreshTaskEntraceLayer[] = "ui_refresh_task_entrace_layer";
/// A quest screen's wait for its list ended without the list: the screen shows what it has.
inline constexpr char kUiQuestWaitEnded[] = "ui_quest_wait_ended";

// Chat
inline constexpr char kUiChatTranslateStatusChanged[] = "ui_chat_translate_status_changed";
inline constexpr char kUiChatBlacklistUpdated[] = "ui_chat_blacklist_updated";
inline constexpr char kUiChatBlockUserFailed[] = "ui_chat_block_user_failed";
inline constexpr char kUiMessageSentError[] = "ui_message_sent_error";
inline constexpr char kUiChatTranslate[] = "ui_chat_translate";
inline constexpr char kUiChatReEdit[] = "ui_chat_re_edit";

// VIP
inline constexpr char kUiVipInfoUpdated[] = "ui_vip_info_updated";

// Treasure
inline constexpr char kUiGetTreasureLucklogOk[] = "ui_get_treasure_lucklog_ok";
inline constexpr char kUiRollTreasureError[] = "ui_roll_treasure_error";
inline constexpr char kUiRollTreasureOk[] = "ui_roll_treasure_ok";
inline constexpr char kUiTreasureDataChange[] = "ui_treasure_data_change";
// The value ends in "Ok" with a capital O, unlike "ui_roll_treasure_ok" above. A literal typed in
// lower case would not match it.
inline constexpr char kUiTreasureTimesOk[] = "ui_treasure_times_Ok";

// Posted or heard in more than one file
inline constexpr char kGooglePlayPaymentError[] = "google_play_payment_error";
inline constexpr char kGooglePlayPaymentOk[] = "google_play_payment_ok";
inline constexpr char kUiAdRewardResourceDownloaded[] = "ui_ad_reward_resource_downloaded";
inline constexpr char kUiEffectListUpdated[] = "ui_effect_list_updated";
inline constexpr char kUiCityBuffListUpdated[] = "ui_city_buff_list_updated";
inline constexpr char kUiFinishBuffOk[] = "ui_finish_buff_ok";
inline constexpr char kUiExchangeError[] = "ui_exchange_error";
inline constexpr char kUiExchangeOk[] = "ui_exchange_ok";
inline constexpr char kUiExchangeSound[] = "ui_exchange_sound";
/// The store has confirmed a purchase, which waits for the server's credit: {"product_id"}.
inline constexpr char kUiPurchaseCompleting[] = "ui_purchase_completing";
/// A purchase of the product no longer waits, credited, refused or left to a new session: {"product_id"}.
inline constexpr char kUiPurchaseEnded[] = "ui_purchase_ended";
inline constexpr char kUiGetLimitInviteData[] = "ui_get_limit_invite_data";
inline constexpr char kUiGetRecallData[] = "ui_get_recall_data";
inline constexpr char kUiGiftBagPushed[] = "ui_gift_bag_pushed";
inline constexpr char kUiGiftBagResourceDownloaded[] = "ui_gift_bag_resource_downloaded";
inline constexpr char kUiGiftWindowResourceDownloaded[] = "ui_gift_window_resource_downloaded";
inline constexpr char kUiImageDownloaded[] = "ui_image_downloaded";
inline constexpr char kUiImageResourcePushed[] = "ui_image_resource_pushed";
inline constexpr char kUiLimitInviteAddCodeOk[] = "ui_limit_invite_add_code_ok";
inline constexpr char kUiLimitInviteResourceDownloaded[] = "ui_limit_invite_resource_downloaded";
// The notice alone does not say whose figures changed; a listener that shows one particular lord
// has to read the payload under the key declared just below.
inline constexpr char kUiLordInfoUpdated[] = "ui_lord_info_updated";
/// A profile that the server sent posts it with {kLordInfoOwnerKey: the lord's id}; the player's own figures changed
/// by a push or an edit post it without, so that a page that waits for a lord's profile waits for that one.
inline constexpr char kLordInfoOwnerKey[] = "lord_owner_id";
inline constexpr char kUiModifyUserHeadlinesOk[] = "ui_modify_user_headlines_ok";
inline constexpr char kUiPurchaseExPushed[] = "ui_purchase_ex_pushed";
inline constexpr char kUiPurchaseExResourceDownloaded[] = "ui_purchase_ex_resource_downloaded";
inline constexpr char kUiRateOk[] = "ui_rate_ok";
inline constexpr char kUiRecallAddCodeOk[] = "ui_recall_add_code_ok";
inline constexpr char kUiRecallBackResourceDownloaded[] = "ui_recall_back_resource_downloaded";
inline constexpr char kUiRecallRewardResourceDownloaded[] = "ui_recall_reward_resource_downloaded";
inline constexpr char kUiResourceUpdated[] = "ui_resource_updated";
inline constexpr char kUiShowFacebookFeedDialog[] = "ui_show_facebook_feed_dialog";
inline constexpr char kUiTreasureResourceDownloaded[] = "ui_treasure_resource_downloaded";
inline constexpr char kUiZhuanpanResourceDownloaded[] = "ui_zhuanpan_resource_downloaded";
inline constexpr char kUserResourceTypeNumChange[] = "userResourceTypeNumChange";

// The prize wheels
inline constexpr char kUiZhuanpanDataChange[] = "ui_zhuanpan_data_change";
inline constexpr char kUiOpenZhuanpanBizhongMode[] = "ui_open_zhuanpan_bizhong_mode";
inline constexpr char kUiRollZhuanpanOk[] = "ui_roll_zhuanpan_ok";
// Not the same notice as kUiZhuanpanRollFailed below, although the names say much the same. A
// listener that must hear both has to register for both.
inline constexpr char kUiRollZhuanpanError[] = "ui_roll_zhuanpan_error";
/// A spin that was refused or never answered: the wheel stops and shows its buttons again.
inline constexpr char kUiZhuanpanRollFailed[] = "ui_zhuanpan_roll_failed";
inline constexpr char kUiResetZhuanpanOk[] = "ui_reset_zhuanpan_ok";
inline constexpr char kBgImageDownloaded[] = "bg_image_downloaded";
inline constexpr char kBgDownloaded[] = "bg_downloaded";
// One letter apart from "bg_downloaded" above, and both differ from "bg_image_downloaded". They
// are three names, each needing its own listener.
inline constexpr char kBbgDownloaded[] = "bbg_downloaded";

/// A gift code was redeemed.
inline constexpr char kUiCdkeyExchangeOk[] = "ui_cdkey_exchange_ok";

}  // namespace note
