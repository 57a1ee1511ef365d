/*
 * Declares the function that registers the event reply handlers in a table.
 */
#pragma once

class ReplyTable;

void addEventReplies(ReplyTable& replies);
