/*
 * Holds one constant table that says, for each mail sub-type, which reader opens it, which group
 * it belongs to, its title key and the kind of command bar it gets. mailKind is the way in: it
 * checks the range and returns the row whose index is the sub-type. MailCommands builds its open
 * and close maps from the opens field and uses the group to decide whether a step between mails
 * keeps the reader. The two are independent: 53 opens in the report reader but is grouped as
 * kOther, so a step from one 53 to another renews the reader in place, while 5 to 5 closes and
 * reopens it.
 */
#include "Classes/View/Mail/Reader/MailKinds.h"

#include <array>

namespace {

using R = MailReaderScreen;
using G = MailGroup;
using B = MailBar;

// The effects that let the player share a scout, battle or monster report.
constexpr int32_t kShareScoutEffect = 43;
// Used by row 12 alone. Row 52 has the same title key, 131004, but a plain bar and no share
// effect.
constexpr int32_t kShareBattleEffect = 42;
// Used by row 24 alone; row 51 shares its title key, 131316, but has a plain bar. The scout effect
// is likewise set in row 7 and not in row 50.
constexpr int32_t kShareMonsterEffect = 44;

// One row a sub-type, from 0. A deleted injury report (16) closes the report host that shows it.
constexpr std::array<MailKind, 55> kMailKinds{{
    {},                                                                              // 0
    {R::kPersonal, R::kPersonal, G::kOther, "131502", B::kLetter},                   // 1 personal
    {R::kGuide, R::kReward, G::kGuide, "130300", B::kPlain},                         // 2 guide
    {R::kInvitation, R::kInvitation, G::kOther, "131402", B::kLetter},               // 3 alliance invitation
    {R::kNone, R::kReport, G::kOther, "110011", B::kKeep},                           // 4 gathering
    {R::kReport, R::kReport, G::kReport, "130502", B::kPlain},                       // 5 resource help
    {R::kReport, R::kReport, G::kReport, "130602", B::kPlain},                       // 6 reinforcement
    {R::kReport, R::kReport, G::kReport, "130904", B::kShare, kShareScoutEffect},    // 7 scout
    {R::kNone, R::kReport, G::kOther, "", B::kKeep},                                 // 8
    {R::kReport, R::kReport, G::kReport, "130802", B::kPlain},                       // 9 scouted
    {R::kReport, R::kReport, G::kReport, "130700", B::kPlain},                       // 10 camp
    {R::kReport, R::kReport, G::kReport, "131200", B::kPlain},                       // 11 march error
    {R::kReport, R::kReport, G::kReport, "131004", B::kShare, kShareBattleEffect},   // 12 battle
    {R::kReward, R::kReward, G::kOther, "130201", B::kPlain},                        // 13 update
    {R::kReward, R::kReward, G::kOther, "130202", B::kPlain},                        // 14
    {R::kNone, R::kReward, G::kOther, "", B::kKeep},                                 // 15
    {R::kReport, R::kReport, G::kReport, "131100", B::kPlain},                       // 16 injury
    {R::kNone, R::kNone, G::kOther, "", B::kKeep},                                   // 17 reply
    {R::kNone, R::kReward, G::kOther, "", B::kKeep},                                 // 18
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 19 event reward
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 20
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 21
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 22
    {R::kPersonal, R::kPersonal, G::kOther, "130400", B::kLetter},                   // 23 alliance letter
    {R::kReport, R::kReport, G::kReport, "131316", B::kShare, kShareMonsterEffect},  // 24 monster
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 25
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 26
    {R::kGuide, R::kGuide, G::kGuide, "130301", B::kPlain},                          // 27 taxes
    {R::kGuide, R::kGuide, G::kGuide, "130301", B::kPlain},                          // 28
    {R::kGuide, R::kGuide, G::kGuide, "130301", B::kPlain},                          // 29 leadership
    {R::kGuide, R::kGuide, G::kGuide, "130301", B::kPlain},                          // 30 gift
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 31
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 32
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 33
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 34
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 35
    {R::kReport, R::kReport, G::kReport, "130602", B::kPlain},                       // 36 reinforcement arrived
    {R::kReport, R::kReport, G::kReport, "130602", B::kPlain},                       // 37 reinforcement back
    {R::kReport, R::kReport, G::kReport, "130502", B::kPlain},                       // 38 resources arrived
    {R::kReport, R::kReport, G::kReport, "131802", B::kPlain},                       // 39 shield on
    {R::kReport, R::kReport, G::kReport, "131802", B::kPlain},                       // 40 shield off
    {R::kReport, R::kReport, G::kReport, "131802", B::kPlain},                       // 41 shield replaced
    {R::kReward, R::kReward, G::kOther, "131700", B::kPlain},                        // 42 forge
    {R::kReward, R::kReward, G::kOther, "132000", B::kPlain},                        // 43 purchase
    {R::kReward, R::kReward, G::kOther, "131900", B::kPlain},                        // 44 purchase
    {R::kReward, R::kReward, G::kReward, "132100", B::kPlain},                       // 45 item sent
    {R::kReward, R::kReward, G::kReward, "132100", B::kPlain},                       // 46 item received
    {R::kReward, R::kReward, G::kReward, "130302", B::kPlain},                       // 47 treasure
    {R::kNone, R::kNone, G::kOther, "", B::kKeep},                                   // 48 message
    {R::kReward, R::kReward, G::kReward, "132200", B::kPlain},                       // 49 event report
    {R::kReport, R::kReport, G::kReport, "130904", B::kPlain},                       // 50 scouting failed
    {R::kReport, R::kReport, G::kReport, "131316", B::kPlain},                       // 51 monster hunt failed
    {R::kReport, R::kReport, G::kReport, "131004", B::kPlain},                       // 52 nothing to fight
    {R::kReport, R::kReport, G::kOther, "130502", B::kPlain},                        // 53 help failed
    {R::kReport, R::kReport, G::kOther, "130602", B::kPlain},                        // 54 reinforcement failed
}};

// What mailKind gives for a sub-type outside the table, so callers get a valid object to read and
// need no null check.
constexpr MailKind kNoMailKind{};

}  // namespace

// The reference is to a constant with static lifetime, so it stays valid for as long as the
// program runs. As the table is constexpr, the function can also be called while other files'
// statics are being initialised, as the maps in MailCommands do.
const MailKind& mailKind(int32_t subType) {
    // The test is made on signed numbers before the cast to size_t, which would turn -1 into a
    // huge index. 54 gives the last row, 55 and 0 give kNoMailKind.
    if (subType < 1 || subType >= static_cast<int32_t>(kMailKinds.size())) return kNoMailKind;
    // The position in the table is the key, so a row put in the middle would shift the meaning of
    // all rows after it. A sub-type 55 would need a row at the end, an array size of 56 and a
    // higher bound in both loops of MailCommands.
    return kMailKinds[static_cast<size_t>(subType)];
}
