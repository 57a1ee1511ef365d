#pragma once

class ReplyTable;

/// The quest, battle pass, lord quest, beast quest, prize and tame-bull replies, which UserManager registers.
void addQuestUserReplies(ReplyTable& replies);
/// The prize and tame-bull ones alone.
void addPrizeReplies(ReplyTable& replies);
