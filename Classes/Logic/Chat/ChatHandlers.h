#pragma once

class ReplyTable;

/// The chat, room, contact, blacklist, comment, sharing, rating, invitation and recall replies, which UserManager
/// registers.
void addChatUserReplies(ReplyTable& replies);
/// The blacklist, comment, sharing, rating, invitation and recall ones alone.
void addSocialReplies(ReplyTable& replies);
