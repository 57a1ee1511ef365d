#pragma once

class ReplyTable;

/// The effect and buff replies, which UserManager registers.
void addEffectUserReplies(ReplyTable& replies);
