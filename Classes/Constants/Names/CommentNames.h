#pragma once

// The shared names of the profile comment boards and their threads.

namespace note {

inline constexpr char kUiGetUserCommentListOk[] = "ui_get_user_comment_list_ok";
inline constexpr char kUiGetUserCommentSessionOk[] = "ui_get_user_comment_session_ok";
inline constexpr char kUiWriteUserCommentOk[] = "ui_write_user_comment_ok";
inline constexpr char kUiWriteUserCommentFail[] = "ui_write_user_comment_fail";
inline constexpr char kUiDeleteUserCommentOk[] = "ui_delete_user_comment_ok";
inline constexpr char kUiSyncAddUserCommentOk[] = "ui_sync_add_user_comment_ok";
inline constexpr char kUiSyncDeleteUserCommentOk[] = "ui_sync_delete_user_comment_ok";

}  // namespace note
