#pragma once

#include "Sandbox/Context.h"

// What mail (Mail.cpp) needs of the letters that lords whom nobody plays write (MailLetters.cpp).

namespace sandbox::letters {

/// Whether anybody has ever logged in as the player: a lord whom nobody plays has not.
bool isPlayed(Context& c, const std::string& uid);

/// A lord whom nobody plays answers a letter at once, in its thread, so that a lone player sees a reply come back.
void answerIfUnplayed(Context& writer, Context& target, int64_t letterId, const Json& letter);

/// The sender of a letter that the game wrote, not a lord, answers a reply to it in the reply's thread, worded in the
/// language of the game that reads the answer: `original` is the letter as it is filed.
void answerForTheGame(Context& writer, const Json& original, int64_t thread);

}  // namespace sandbox::letters
