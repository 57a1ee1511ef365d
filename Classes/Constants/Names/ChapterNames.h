#pragma once

// The shared names of the chapter quests: their claim replies and the windows that pass a claim on to one another.

namespace note {

/// A chapter claim's reply that carried a reward; its payload is the reply.
inline constexpr char kUiChapterRewardGetRefreshBtn[] = "ui_chapter_reward_get_refresh_btn";
/// A chapter row asks the chapter window to close (payload the integer 1) or to stay (-1).
inline constexpr char kClickOneItemCloseWindowNotice[] = "CLICK_ONE_ITEM_CLOSEWINDOW_NOTICE";
/// Shows the detail of a reward of a chapter quest ({"questUniqueid", "index"}; -1 for the chapter's own).
inline constexpr char kClickOneRewardItemShowDetail[] = "CLICK_ONE_REWARD_ITEM_SHOW_DETAIL";

}  // namespace note
