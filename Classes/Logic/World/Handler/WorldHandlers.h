#pragma once

class ReplyTable;

/// Registers the handlers of the world's replies and pushes.
void addWorldReplies(ReplyTable& replies);
