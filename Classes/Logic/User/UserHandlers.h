#pragma once

class ReplyTable;

/// The replies that UserManager registers, by the file that holds their handlers.
void addUserReplies(ReplyTable& replies);
void addItemReplies(ReplyTable& replies);
void addStoreReplies(ReplyTable& replies);
void addBankReplies(ReplyTable& replies);
