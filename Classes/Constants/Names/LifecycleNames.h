/*
 * Holds the texts that starting, loading, connecting and scene switching go by, in two groups:
 * short command names with their replies in "cmd", and notification names in "note". The code here
 * has no logic and sets no order; the sequence of a start lies with whoever posts and observes
 * these names. Many of them form families, such as ok, retry and error, or start and end, where
 * each outcome has its own text. An observer of one member therefore hears nothing of the others,
 * and a wait has to cover each way in which it can end.
 */
#pragma once

// The shared names of starting, loading, connecting and switching scenes.

namespace cmd {

// Start-up, loading and lifecycle
inline constexpr char kEnterBackground[] = "rb";
// A reply's text is its command's with "e" in front: "rb" gives "erb", and "rf" below gives "erf".
// Both are written out rather than derived, so a changed command leaves its reply's name as it
// was, and the two must be changed together.
inline constexpr char kEnterBackgroundReply[] = "erb";
inline constexpr char kEnterForeground[] = "rf";
inline constexpr char kEnterForegroundReply[] = "erf";

}  // namespace cmd

namespace note {

// Start-up, loading and lifecycle
/// The server gave more document addresses.
inline constexpr char kCdnGetBack[] = "cdnGetBack";
/// A page in a web view has loaded, or failed to.
inline constexpr char kUiHtmlDidFinishLoading[] = "ui_html_did_finish_loading";
inline constexpr char kNewMapfileDownloadOk[] = "new_mapfile_download_ok";
// The map file and the database each have their own name, so code that needs both must keep track
// of which one has come; neither text stands for the pair.
inline constexpr char kNewDatabaseDownloadOk[] = "new_database_download_ok";
// A request's end is split into three texts: ok, retry and error. The same trio returns below for
// the plist, the download and the server request, told apart only by the middle of the text, so a
// handler for one stage cannot serve another unless it is registered under that name too.
inline constexpr char kUiValidateRequestCompletedOk[] = "ui_validate_request_completed_ok";
inline constexpr char kUiValidateRequestCompletedRetry[] = "ui_validate_request_completed_retry";
inline constexpr char kUiValidateRequestCompletedError[] = "ui_validate_request_completed_error";
// The network error of this stage stands outside its trio and begins with "loading_", not "ui_".
// Observing "ui_validate_request_completed_error" does not cover it.
inline constexpr char kLoadingValidateNetworkError[] = "loading_validate_network_error";
inline constexpr char kUiValidatePlistRequestCompletedOk[] = "ui_validate_plist_request_completed_ok";
inline constexpr char kUiValidatePlistRequestCompletedRetry[] = "ui_validate_plist_request_completed_retry";
inline constexpr char kUiValidatePlistRequestCompletedError[] = "ui_validate_plist_request_completed_error";
inline constexpr char kLoadingPlistValidateNetworkError[] = "loading_plist_validate_network_error";
inline constexpr char kUiDownloadRequestCompletedOk[] = "ui_download_request_completed_ok";
inline constexpr char kUiDownloadRequestCompletedRetry[] = "ui_download_request_completed_retry";
inline constexpr char kUiDownloadRequestCompletedError[] = "ui_download_request_completed_error";
inline constexpr char kLoadingDownloadNetworkError[] = "loading_download_network_error";
inline constexpr char kUiServerRequestCompletedOk[] = "ui_server_request_completed_ok";
inline constexpr char kUiServerRequestCompletedRetry[] = "ui_server_request_completed_retry";
inline constexpr char kUiServerRequestCompletedError[] = "ui_server_request_completed_error";
inline constexpr char kUiReloadGameEvent[] = "ui_reload_game_event";
// Each direction has a "will" and a "did" name, which makes four separate texts. They are
// notifications, distinct from the commands "rb" and "rf" above: posting one of these names is not
// the same as sending the command.
inline constexpr char kAppWillEnterForeground[] = "app_will_enter_foreground";
inline constexpr char kAppDidEnterForeground[] = "app_did_enter_foreground";
inline constexpr char kAppWillEnterBackground[] = "app_will_enter_background";
inline constexpr char kAppDidEnterBackground[] = "app_did_enter_background";
inline constexpr char kAppDidEnterMainScene[] = "app_did_enter_main_scene";
inline constexpr char kAppDidExitMainScene[] = "app_did_exit_main_scene";
inline constexpr char kAppWillReconnect[] = "app_will_reconnect";
// Retrying and reconnecting by themselves each have three names: will, did and expired.
// "app_will_reconnect" above belongs to neither trio, and its text differs from
// "app_will_auto_reconnect".
inline constexpr char kAppWillAutoRetry[] = "app_will_auto_retry";
inline constexpr char kAppDidAutoRetry[] = "app_did_auto_retry";
inline constexpr char kAppAutoRetryExpired[] = "app_auto_retry_expired";
inline constexpr char kAppWillAutoReconnect[] = "app_will_auto_reconnect";
inline constexpr char kAppDidAutoReconnect[] = "app_did_auto_reconnect";
inline constexpr char kAppAutoReconnectExpired[] = "app_auto_reconnect_expired";
inline constexpr char kLoadingResourceHostWillCheck[] = "loading_resource_host_will_check";
inline constexpr char kLoadingHostWillCheck[] = "loading_host_will_check";
inline constexpr char kLoadingSocketWillCheck[] = "loading_socket_will_check";
// The capital L is part of the text. Names that differ only in case are different strings, so code
// that spells this one out by hand must keep it.
inline constexpr char kLoadingConfigDownLoadFinished[] = "loading_config_downLoad_finished";
inline constexpr char kUiNotifyCloseAll[] = "ui_notify_close_all";
inline constexpr char kLoadingResourceLoadingStarted[] = "loading_resource_loading_started";
inline constexpr char kLoadingServerUnderMaintaince[] = "loading_server_under_maintaince";
inline constexpr char kLoadingUserWillLogin[] = "loading_user_will_login";
inline constexpr char kUiLoadingFinishedEvent[] = "ui_loading_finished_event";
inline constexpr char kUiShowBlogWebView[] = "ui_show_blog_web_view";
inline constexpr char kLoadingNetworkNotReachable[] = "loading_network_not_reachable";
inline constexpr char kLoadingNetworkError[] = "loading_network_error";
/// The content that the start needs arrived but cannot be written: {"no_room": whether the device is full, rather than
/// closed to writing}.
inline constexpr char kLoadingStorageTrouble[] = "loading_storage_trouble";
/// The start cannot go on for the server's own trouble, which the player's connection cannot mend: {"trouble":
/// "damaged_content", a file that it serves is not the one of its list, or "cannot_store", its disk takes no writes}.
inline constexpr char kLoadingServerTrouble[] = "loading_server_trouble";
inline constexpr char kLoadingShowPincodeWindow[] = "loading_show_pincode_window";
inline constexpr char kLoadingShowAuthorizeWindow[] = "loading_show_authorize_window";
inline constexpr char kLoadingShowLoginWindow[] = "loading_show_login_window";
inline constexpr char kUiPincodeDoLogin[] = "ui_pincode_do_login";
inline constexpr char kUiAccountDoLogin[] = "ui_account_do_login";
inline constexpr char kAppHeartbeatUpdated[] = "app_heartbeat_updated";
inline constexpr char kLoadingLoginFinishedEvent[] = "loading_login_finished_event";
inline constexpr char kLoadingLoginVersionError[] = "loading_login_version_error";
inline constexpr char kLoadingPictureUpdated[] = "loading_picture_updated";
inline constexpr char kLoadingUserBanned[] = "loading_user_banned";
// Differs from the name above only in its first word, "login_" against "loading_". They are two
// notifications, and swapping them compiles without any warning.
inline constexpr char kLoginUserBanned[] = "login_user_banned";

// Connection
inline constexpr char kNetworkSfsConnectionOk[] = "network_sfs_connection_ok";
inline constexpr char kNetworkSfsConnectionError[] = "network_sfs_connection_error";
inline constexpr char kNetworkSfsConnectionLost[] = "network_sfs_connection_lost";
inline constexpr char kNetworkSfsConnectionRetry[] = "network_sfs_connection_retry";
inline constexpr char kNetworkSfsConnectionResume[] = "network_sfs_connection_resume";
inline constexpr char kNetworkStatusError[] = "network_status_error";

// Scene switching
inline constexpr char kUiSwitchToVillageStartEvent[] = "ui_switch_to_village_start_event";
// Each destination has a start and an end name, and the main scene's switch has a pair of its own
// below. Whatever is held back at a start should be released at the end of the same pair, since
// the end of another destination carries another text.
inline constexpr char kUiSwitchToVillageEndEvent[] = "ui_switch_to_village_end_event";
inline constexpr char kUiSwitchToWorldStartEvent[] = "ui_switch_to_world_start_event";
inline constexpr char kUiSwitchToWorldEndEvent[] = "ui_switch_to_world_end_event";
inline constexpr char kUiSwitchToKingdomMapStartEvent[] = "ui_switch_to_kingdom_map_start_event";
inline constexpr char kUiSwitchToKingdomMapEndEvent[] = "ui_switch_to_kingdom_map_end_event";
inline constexpr char kUiSwitchToServerMapStartEvent[] = "ui_switch_to_server_map_start_event";
inline constexpr char kUiSwitchToServerMapEndEvent[] = "ui_switch_to_server_map_end_event";
inline constexpr char kUiMainSceneSwitchStartEvent[] = "ui_main_scene_switch_start_event";
inline constexpr char kUiMainSceneSwitchEndEvent[] = "ui_main_scene_switch_end_event";

// Posted or heard in more than one file
inline constexpr char kLoadingUserLoginOk[] = "loading_user_login_ok";
inline constexpr char kConfigPushApplied[] = "config_push_applied";
// A push of configuration is reported as applied or as refused under separate names, so a listener
// that needs the outcome must observe both.
inline constexpr char kConfigPushRefused[] = "config_push_refused";
/// {"code": the refusal's "response_c"}.
inline constexpr char kJoinRefused[] = "join_refused";
/// The server refused a login as it cannot store it, as on its full disk.
inline constexpr char kServerCannotStore[] = "server_cannot_store";
inline constexpr char kLogicErrorMessage[] = "logic_error_message";
inline constexpr char kLoginByOtherDevice[] = "login_by_other_device";
// This whole text is also the beginning of "sfs_connection_error" and "sfs_connection_lost". Names
// must be compared in full: a comparison of the first 14 characters would take a failure for this
// one. The "network_sfs_" names above are different texts again, and observing one family does not
// cover the other.
inline constexpr char kSfsConnection[] = "sfs_connection";
inline constexpr char kSfsConnectionError[] = "sfs_connection_error";
inline constexpr char kSfsConnectionLost[] = "sfs_connection_lost";
inline constexpr char kSfsLoginError[] = "sfs_login_error";
inline constexpr char kSfsLoginSuccess[] = "sfs_login_success";
inline constexpr char kSfsNetworkInvalid[] = "sfs_network_invalid";
inline constexpr char kUiBindingAccountError[] = "ui_binding_account_error";
inline constexpr char kUiBindingAccountOk[] = "ui_binding_account_ok";
inline constexpr char kUiCheckAccountError[] = "ui_check_account_error";
inline constexpr char kUiCheckAccountOk[] = "ui_check_account_ok";
inline constexpr char kUiCloseForgetPasswordWindow[] = "ui_close_forget_password_window";
inline constexpr char kUiErrorMessage[] = "ui_error_message";
inline constexpr char kUiLinkFbAccountOk[] = "ui_link_fb_account_ok";
inline constexpr char kUiLoadingInitStarted[] = "ui_loading_init_started";
inline constexpr char kUiLoadingVersionError[] = "ui_loading_version_error";
inline constexpr char kUiPushRegisterConfirmEmail[] = "ui_push_register_confirm_email";
inline constexpr char kUiShowFirstLoginThisDevice[] = "ui_show_first_login_this_device";
inline constexpr char kUiShowForgetPasswordHandleFeedback[] = "ui_show_forget_password_handle_feedback";
inline constexpr char kUiShowLoginError[] = "ui_show_login_error";
// Not the same as "loading_show_login_window" above. The pincode windows are split likewise, into
// "loading_show_pincode_window" and "ui_show_pincode_input_window", so check the prefix when
// choosing which one to post or observe.
inline constexpr char kUiShowLoginWindow[] = "ui_show_login_window";
inline constexpr char kUiShowPincodeInputWindow[] = "ui_show_pincode_input_window";
inline constexpr char kUiShowPuxLoginWindow[] = "ui_show_pux_login_window";
inline constexpr char kUserDataError[] = "user_data_error";

}  // namespace note
