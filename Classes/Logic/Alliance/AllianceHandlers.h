#pragma once

class ReplyTable;

/// The handlers of every alliance reply and push.
void addAllianceReplies(ReplyTable& replies);

// By subject, in the files of those names.
void addMembershipReplies(ReplyTable& replies);
void addManagementReplies(ReplyTable& replies);
void addWarReplies(ReplyTable& replies);
void addCommunityReplies(ReplyTable& replies);
