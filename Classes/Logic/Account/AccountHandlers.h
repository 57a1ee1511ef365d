#pragma once

#include "Classes/Plugin/Value.h"

class ReplyTable;

void addAccountReplies(ReplyTable& replies);
/// The replies that carry the player's whole state.
void addJoinReplies(ReplyTable& replies);

/// Stores the accounts of a "user_platform" list as the bound ones.
void storeBoundAccounts(const ValueVector& platforms);
