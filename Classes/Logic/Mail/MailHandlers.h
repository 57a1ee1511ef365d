/*
 * Declares the function with which MailManager::init enters the mail handlers in its reply table.
 */
#pragma once

class ReplyTable;

void addMailReplies(ReplyTable& replies);
