#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Context.h"

// What the other features need of mail (Mail.cpp): sending a player a letter or a report.

namespace sandbox::mail {

/// The folders of the mail box, a mail's "type".
enum Folder : int32_t {
    kInbox = 1,
    kBattleReport = 2,
    kAlliance = 3,
    kSystem = 4,
    kOfficial = 5,
    kSaved = 6,
    kGatherReport = 7,
    kMessage = 8
};

/// Files a mail for the player of `recipient` and pushes it if they are logged in: a mail object as the client reads
/// it, with "type" (the folder), "subtype" and "params" and "attachment" as objects. Its id, thread and time are
/// given here unless it has them. Returns the mail's id.
int64_t send(Context& recipient, Json mail);
/// The kind ("subtype") of a letter between lords in a folder: the alliance's letters are of their own kind.
int32_t letterKind(int64_t folder);
/// A text of the server's own with its values ("{0}", "{1}"), for a mail's "worded": by field, the texts that are
/// worded when the mail is read, in the reader's language where the server's words have them.
Json worded(const std::string& english, Json values);
/// A value of such a text: a field of a mail as the reader reads it, the one of its texts if it names them.
Json textOf(const Json& letter, const char* field);
/// A letter that the lord of `sender` writes: `letter` with his id, name, face and alliance, as the folder's rows and
/// the reader show its writer. His uploaded portrait goes in its "params" where he has one, and only his.
Json signedBy(Context& sender, Json letter);
/// The card of a report that the lord `sharer` shared into chat, as a reader's game shows it: the report's kind and
/// outcome, the sharer's side and the other (each lord as he stands now), or the monster hunted; null once the sharer
/// no longer keeps the report.
Json reportCard(Context& c, const std::string& sharer, const Json& letterId);
/// Refuses the subject ("topic"), text ("message") or attachments ("params") of a letter that the composer would not
/// let a lord write.
void requireComposable(const Json& params);

/// The mail of a lord with a past, as a developed city has it: one of every kind of report, reward and trade, and
/// older letters.
void givePast(Context& c);

/// Whether the player's mail holds the alliance's invitation of that id, not yet answered.
bool isInvitation(Context& c, const std::string& allianceId, int64_t letterId);

/// The alliances' invitations in the player's mail not yet answered, oldest first: each the letter's id and the
/// alliance's.
std::vector<std::pair<int64_t, std::string>> openInvitations(Context& c);
/// Marks the alliance's invitation letter of that id answered, as the letter says from then on.
void answerInvitation(Context& c, const std::string& allianceId, int64_t letterId);
/// Marks every invitation of the alliance answered: the player has joined it, by whatever way.
void answerInvitations(Context& c, const std::string& allianceId);

}  // namespace sandbox::mail
