#pragma once

// The shared names of mail and reports.

namespace note {

// Folders and threads
inline constexpr char kUiGetLetterOverviewOk[] = "ui_get_letter_overview_ok";
inline constexpr char kUiMailListUpdated[] = "ui_mail_list_updated";
inline constexpr char kUiNewMailPushed[] = "ui_new_mail_pushed";
inline constexpr char kUiMailUpdate[] = "ui_mail_update";
inline constexpr char kUiMailDelete[] = "ui_mail_delete";
inline constexpr char kUiLetterReadAllOk[] = "ui_letter_read_all_ok";

// Attachments
inline constexpr char kUiMailAttachmentRewardUpdate[] = "ui_mail_attachment_reward_update";
inline constexpr char kUiLetterGetAttachmentRewardAllOk[] = "ui_letter_get_attachment_reward_all_ok";

// Writing
inline constexpr char kUiMailWrite[] = "ui_mail_write";
inline constexpr char kUiMailReply[] = "ui_mail_reply";
inline constexpr char kUiMailAlliance[] = "ui_mail_alliance";
inline constexpr char kUiMailFail[] = "ui_mail_fail";

// Reports, contacts and the player search
inline constexpr char kUiGetBattleReportDetailListOk[] = "ui_get_battle_report_detail_list_ok";
inline constexpr char kUiGetContactListOk[] = "ui_get_contact_list_ok";
inline constexpr char kUiGetContactSearchListOk[] = "ui_get_contact_search_list_ok";
inline constexpr char kUiSearchUserByNicknameOk[] = "ui_search_user_by_nickname_ok";

// A report shared into the chat, which posts what a sent chat message posts
inline constexpr char kUiMessageUpdated[] = "ui_message_updated";

}  // namespace note
