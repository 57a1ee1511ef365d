#pragma once

class ReplyTable;

/// The replies about the lord, the heroes, their skills and presets, the profile and research, which UserManager
/// registers.
void addLordUserReplies(ReplyTable& replies);
