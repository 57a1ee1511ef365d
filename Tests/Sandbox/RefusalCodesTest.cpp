// The refusals of the sandbox's features, read from their sources: every code that one can send has its text in the
// packed English and German texts, which says what the code means, and a code is shared by refusals of different names
// only where one text fits all.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Sandbox/Refusal.h"
#include "Tests/Support/Folders.h"

namespace {

namespace fs = std::filesystem;

/// The codes that refusals of several names send, each because its one text is right for all of them.
const std::set<int64_t> kSharedCodes = {
    4,       // "That is no longer on sale.": an item without a price, a bag sold out until midnight
    13,      // "It is not due yet.": a bank deposit, the prize for time online
    21,      // "There is nothing to claim.": the prize for time online, the store's extra reward and first gift
    111001,  // "That cannot be found.": a beast, a casino, any thing of a special building
    120002,  // "You are not in an alliance.": the features of an alliance
    120003,  // "That alliance cannot be found."
    120008,  // "Your rank does not allow that.": the ranks' rights, in the alliance, its monster and its recruiting
    120022,  // "No such lord.": a lord to blacklist or to invite
    120023,  // "That invitation cannot be found.": one to withdraw, and one to refuse
    123003,  // "You do not have enough loyalty.": what the alliance shop and the lord's revivals cost
    140101,  // "That kingdom cannot be found."
    140102,  // "Only the king may do that.": the king's commands, naming the kingdom among them
    140111,  // "The king must wait before using that power again.": renaming the kingdom is one of the powers
};
/// What each code that the server sends means, and words that its English and its German text must hold to say so.
struct Meaning {
    // May stand in one row only. The key of its text is ERROR and the code padded to five digits,
    // so 4 looks up ERROR00004 and 120002 looks up ERROR120002.
    int64_t code;
    // Goes into failure messages for the reader and is compared with nothing.
    const char* means;
    // Looked for as a plain substring with its case kept, so a capital here matches only a capital
    // in the text. A few telling words are enough, and the rest of the sentence can be reworded
    // without touching this table.
    const char* english;
    // Matched in the same way, byte for byte, so umlauts must be encoded here as they are in the
    // properties file.
    const char* german;
};
// The rows must match the codes that are sent in both directions: a code sent without a row fails,
// and so does a row whose code is no longer sent. Their order is free, as the test puts them into
// a map first; 120032 stands after 120035.
const Meaning kMeanings[] = {
    {1, "a request that breaks a rule with no code of its own", "cannot be done", "geht gerade nicht"},
    {2, "a cost in resources that the player cannot pay", "resources", "Rohstoffe"},
    {3, "fewer of an item than the request uses", "item", "Gegenstand"},
    {4, "an item or bag that is not sold", "on sale", "verkauft"},
    {6, "a choice that the chest does not hold", "found", "finden"},
    {7, "no lord of that id", "player", "Spieler"},
    {8, "a speed-up that does not fit the job's queue", "queue", "Warteschlange"},
    {9, "no free tile for the city to move to", "free place", "freien Platz"},
    {10, "a bank without the gold store", "gold store", "Goldspeicher"},
    {11, "a deposit while one runs", "deposit", "Einlage"},
    {12, "a deposit outside the terms", "terms", "Bedingungen"},
    {13, "a deposit or prize that is not due", "not due", "nicht fällig"},
    {14, "no deposit to collect", "deposit", "Einlage"},
    {15, "the day's exchanges of the black market used up", "exchanges", "Tausche"},
    {16, "a bid below the least", "bid", "Gebot"},
    {17, "an auction that is no longer running", "auction", "Auktion"},
    {18, "a black market below the level", "black market", "Schwarzmarkt"},
    {19, "the trial deposits used up", "trial", "Probeeinlagen"},
    {20, "a purchase whose receipt does not check", "verified", "bestätigt"},
    {21, "nothing to claim", "claim", "abzuholen"},
    {22, "a request that the server could not store", "cannot save", "nicht speichern"},
    {31, "the bull not in training", "training", "Übung"},
    {32, "a training of the bull that is none", "trained", "geübt"},
    {33, "the bull resting after its training", "resting", "ruht"},
    {34, "no bull", "no bull", "keinen Stier"},
    {35, "the bull not at work", "working", "arbeitet"},
    {36, "a resource that the bull does not bring", "resource", "Rohstoff"},
    {41, "the tree's gifts before their season", "not ready", "nicht bereit"},
    {42, "the tree's gifts claimed", "claimed", "abgeholt"},
    {43, "a post shared already", "shared", "geteilt"},
    {44, "no such post", "post", "Beitrag"},
    {69, "a lord on the other's block list", "block list", "Sperrliste"},
    {146, "a troop or trap queue at work, for an order", "queue is full", "Warteschlange ist voll"},
    {100001, "no such building", "building cannot be found", "Gebäude ist nicht zu finden"},
    {100002, "a plot that the building cannot take", "stand there", "stehen"},
    {100003, "a building at work", "busy", "beschäftigt"},
    {100004, "the most of a building built", "any more", "keine mehr"},
    {100006, "the buildings that a level, a showroom's step or a formula needs are missing", "Other buildings",
     "andere Gebäude"},
    {100007, "no such queue, or none with a job", "queue cannot be found", "Warteschlange ist nicht zu finden"},
    {100008, "a building at its highest level", "highest level", "höchste Stufe"},
    {100009, "a job that is not over", "not finished", "nicht fertig"},
    {100010, "a building that cannot be removed", "removed", "entfernt"},
    {102001, "the forge at work", "forge is busy", "Schmiede ist beschäftigt"},
    {102002, "nothing made in the forge", "collect", "abzuholen"},
    {102003, "a forging that is not over", "not finished", "nicht fertig"},
    {102004, "no such piece of equipment", "equipment", "Ausrüstung"},
    {102005, "a lord below the piece's level", "level is too low", "zu niedrig"},
    {102006, "a piece worn in the wrong place", "fit", "passt"},
    {102007, "a piece of the highest quality", "highest quality", "höchste Qualität"},
    {102008, "too few materials", "materials", "Materialien"},
    {102009, "a socket that takes no gem", "socket", "Fassung"},
    {102010, "a formula that cannot be used", "formula", "Formel"},
    {102011, "a piece that is worn", "off first", "zuerst ab"},
    {102012, "a full bag", "bag is full", "Beutel ist voll"},
    {102013, "too many pieces in the forge", "Too many pieces", "Zu viele Stücke"},
    {102014, "two pieces of one type", "each type", "jeder Art"},
    {102015, "a core of a quality above what the forge's level takes", "Upgrade the Forge",
     "Baut zuerst die Schmiede aus"},
    {102016, "a core forged without a piece", "at least one piece", "mindestens ein Stück"},
    {110001, "no such letter", "mail", "Post"},
    {110002, "no such lord to write to", "lord", "Lord"},
    {110003, "a letter with nothing to collect", "nothing to collect", "nichts abzuholen"},
    {110005, "a subject past its box", "subject", "Betreff"},
    {110006, "a letter past its box", "letter", "Brief"},
    {110007, "a letter that carries too much", "carries too much", "zu viel"},
    {111001, "no such thing of a special building", "cannot be found", "nicht zu finden"},
    {111002, "a special building below the level", "level is too low", "zu niedrig"},
    {111003, "a special building not open yet", "not open yet", "noch nicht offen"},
    {111004, "a thing used already", "used already", "schon benutzt"},
    {111005, "too few casino chips", "chips", "Chips"},
    {111006, "a casino event that is closed", "closed", "beendet"},
    {111007, "a hall of the casino not open", "hall", "Saal"},
    {111008, "an egg without a beast", "hatches", "schlüpft"},
    {111009, "an egg while another hatches", "one at a time", "nach dem anderen"},
    {111010, "a captive's name that cannot be given", "name", "Name"},
    {111011, "a new roll of a beast's attributes with every one locked", "Unlock", "Löst"},
    {111012, "a beast fed at its highest level", "highest level", "höchste Stufe"},
    {120001, "a lord in an alliance already", "already in an alliance", "schon in einer Allianz"},
    {120002, "a lord in no alliance", "not in an alliance", "keiner Allianz"},
    {120003, "no such alliance", "alliance cannot be found", "Allianz ist nicht zu finden"},
    {120004, "an alliance that takes no one", "no new members", "keine neuen Mitglieder"},
    {120005, "a full alliance", "full", "voll"},
    {120006, "an alliance's name that is taken", "taken", "vergeben"},
    {120007, "an alliance's name that cannot be used", "name", "Name"},
    {120008, "a rank without the right", "rank", "Rang"},
    {120009, "no such member", "not a member", "kein Mitglied"},
    {120010, "too many applications", "applications", "Bewerbungen"},
    {120011, "the leader leaving", "leader", "Anführer"},
    {120012, "no such alliance gift", "gift", "Geschenk"},
    {120013, "too few souls for the monster", "souls", "Seelen"},
    {120014, "an alliance gift opened already", "opened", "geöffnet"},
    {120015, "no such alliance monster", "summoned", "beschworen"},
    {120016, "the alliance's monster out already", "out already", "schon draußen"},
    {120017, "an application sent already", "applied", "beworben"},
    {120018, "a blacklist entry already there", "blacklist already", "schon auf Eurer Sperrliste"},
    {120019, "no such blacklist entry", "not on your blacklist", "nicht auf Eurer Sperrliste"},
    {120020, "an empty message on the board", "Write something", "Schreibt"},
    {120021, "a message on the board past its box", "too long", "zu lang"},
    {120022, "no such lord to blacklist or invite", "lord", "Lord"},
    {120023, "no such invitation", "invitation", "Einladung"},
    {120024, "a blacklist entry that may not be made", "blacklist yourself", "Sperrliste"},
    {120025, "no such application", "application", "Bewerbung"},
    {120026, "no running job to call help for", "job", "Auftrag ist"},
    {120027, "no such call for help", "call for help", "Hilferuf"},
    {120028, "no such guide entry", "guide", "Leitfaden"},
    {120029, "an alliance's text past its box", "longer than its box", "Feld"},
    {120030, "an alliance gift that has expired", "expired", "verfallen"},
    {120031, "a job that has called for help already", "asked for that work already", "schon um Hilfe gebeten"},
    {120033, "a member who has given souls as often as he may", "given souls as many times", "so oft Seelen gegeben"},
    {120034, "souls past the alliance's most", "that many souls", "viele Seelen"},
    {120035, "a summons with no free tile near the summoner's city", "no free tile", "kein Feld frei"},
    {120032, "a message on the board of an alliance that bars the writer or his alliance", "does not take messages",
     "keine Nachrichten"},
    {121001, "a lord's name that cannot be used", "name", "Name"},
    {121002, "a lord's name that is taken", "taken", "vergeben"},
    {121003, "a portrait that cannot be chosen", "portrait", "Bildnis"},
    {121005, "a skill still locked", "locked", "gesperrt"},
    {121006, "too few skill points", "skill points", "Fertigkeitspunkte"},
    {121007, "no such skill set", "skill set", "Fertigkeitssatz"},
    {121009, "a revival of a living lord", "alive", "lebt"},
    {121010, "a hero that the lord does not have", "that hero", "Diesen Helden habt Ihr nicht"},
    {121011, "a hero that the lord has already", "that hero already", "schon"},
    {121012, "the lord away from the city, for a hero", "away", "nicht in der Stadt"},
    {121013, "a preset that cannot be used now", "preset", "Vorlage"},
    {121014, "a skin that the lord does not hold", "skin", "Design"},
    {121015, "a headline past its box", "headline", "Überschrift"},
    {121016, "a preset's name that cannot be used", "name", "Name"},
    {121017, "a skin's item whose skins the lord holds", "already", "schon"},
    {121020, "a hero who is not captive", "captive", "gefangen"},
    {121021, "a bounty below the least", "bounty", "Kopfgeld"},
    {122001, "no such research", "research cannot be found", "Forschung ist nicht zu finden"},
    {122002, "a research at its highest level", "highest level", "höchste Stufe"},
    {122003, "the research that a level or a formula needs is missing", "Other research", "andere Forschung"},
    {122004, "a research while one is under way", "under way", "geforscht"},
    {122005, "no such research queue", "research queue", "Forschungswarteschlange"},
    {122006, "a research that is not over", "not finished", "nicht fertig"},
    {123001, "a ware that the alliance shop does not sell", "does not sell", "verkauft das nicht"},
    {123002, "an amount that cannot be bought", "amount", "Menge"},
    {123003, "too little loyalty", "loyalty", "Treue"},
    {123004, "too little glory of the alliance", "glory", "Ruhm"},
    {123005, "a ware sold out in the alliance shop", "sold out", "nichts mehr vorrätig"},
    {125001, "no such setting", "does not exist", "gibt es nicht"},
    {125002, "a value that the setting cannot take", "value", "Wert"},
    {130001, "no such troop queue", "queue cannot be found", "Warteschlange ist nicht zu finden"},
    {130002, "the hospital at work", "queue is busy", "Warteschlange ist beschäftigt"},
    {130003, "troops still locked", "locked", "gesperrt"},
    {130004, "no room for more troops", "no room", "keinen Platz"},
    {130005, "a training that is not over", "training is not finished", "Ausbildung ist noch nicht fertig"},
    {130006, "too few troops", "troops", "Truppen"},
    {131001, "no such calendar", "calendar", "Kalender"},
    {131002, "a day not checked in", "checked in", "angemeldet"},
    {131003, "a calendar's reward claimed", "claimed", "abgeholt"},
    {131004, "no such calendar reward", "reward", "Belohnung"},
    {131006, "no such level of the activity", "level", "Stufe"},
    {131007, "the free energy of the day all claimed", "all of today's Free Energy", "Gratis-Energie von heute"},
    {131008, "a calendar unlocked already", "unlocked", "freigeschaltet"},
    {131009, "a calendar's unlock past its time", "time to unlock", "vorbei"},
    {131014, "an activity's result whose signature does not check", "verified", "bestätigt"},
    {131101, "no portrait under review", "review", "Prüfung"},
    {131102, "a picture that is no portrait", "portrait", "Porträt"},
    {131103, "a lord who may not upload yet", "upload", "hochladen"},
    {131104, "another lord's upload address", "not yours", "gehört nicht Euch"},
    {132001, "the free roll not due", "free roll", "Gratisdrehung"},
    {132002, "a chest that is not full", "chest", "Truhe"},
    {132003, "the treasure's rolling over", "over", "vorbei"},
    {132004, "no such way of rolling", "roll", "Drehung"},
    {132005, "no such roll reward", "reward", "Belohnung"},
    {132006, "too few rolls for a reward", "rolled", "gedreht"},
    {132007, "a roll reward claimed", "claimed", "abgeholt"},
    {137001, "no prize wheel running", "wheel", "Glücksrad"},
    {137002, "too few wheel chips", "chips", "Chips"},
    {137003, "the great wheel still locked", "locked", "gesperrt"},
    {137004, "every prize of the great wheel won", "every prize", "jeden Preis"},
    {137005, "no such way of spinning", "spun", "drehen"},
    {138001, "no such gift code", "not valid", "nicht gültig"},
    {138002, "a gift code redeemed already", "redeemed", "eingelöst"},
    {140001, "every march slot in use", "march slots", "Marschplätze"},
    {140002, "a march without troops", "troops", "Truppen"},
    {140003, "a march to where troops cannot go", "cannot go", "nicht dorthin"},
    {140004, "a target too far away", "far", "weit"},
    {140005, "the lord away from the city, for a march", "away", "nicht in der Stadt"},
    {140006, "troops that are not on their way", "not marching", "nicht auf dem Marsch"},
    {140007, "a tile that is taken", "tile", "Feld"},
    {140008, "nothing to scout", "scout", "auszukundschaften"},
    {140009, "a lord who is no ally", "ally", "Verbündeter"},
    {140010, "an ally's city without room for more troops", "room", "Platz"},
    {140011, "more than the caravan carries", "caravan", "Karawane"},
    {140012, "more troops than a march takes", "one march", "ein Marsch"},
    {140013, "too little of the hero's energy", "energy", "Energie"},
    {140014, "a move of the city while a march is out", "marches home", "Märsche heim"},
    {140015, "a beast sent with a march while it is away", "beast is away", "Bestie ist nicht in der Stadt"},
    {140101, "no such kingdom", "kingdom", "Königreich"},
    {140102, "a command of the king by another", "king", "König"},
    {140103, "a stronghold that the alliance does not hold", "hold", "hält"},
    {140104, "every bookmark in use", "bookmarks", "Lesezeichen"},
    {140105, "no battle at the place", "battle", "Schlacht"},
    {140106, "a kingdom's name that cannot be given", "name", "Namen"},
    {140107, "a bookmark's name past its box", "bookmark's name", "Lesezeichens"},
    {140110, "too little score of the kingdom", "score", "Wertung"},
    {140111, "a king's power cooling down", "wait", "warten"},
    {140112, "no such power of the king", "power", "Macht"},
    {140113, "a tax above the highest", "tax", "Steuer"},
    {140114, "a king's battle against a shielded kingdom", "shield", "Schild"},
    {140115, "a king's battle while one runs", "battle already", "bereits in einer Schlacht"},
    {140116, "a title taken from a lord who holds none", "no title", "keinen Titel"},
    {140117, "the king's own title given by the king", "crown", "Krone"},
    {140119, "the kingdom city reinforced past the room of the embassy of its holders' leader",
     "kingdom city has no room", "Königreichsstadt hat keinen Platz"},
    {140120, "the kingdom city out of the kingdom war", "kingdom war", "Königreichskrieg"},
    {140121, "the kingdom city attacked by a lord in no alliance", "only an alliance can hold the kingdom city",
     "Nur eine Allianz kann die Königreichsstadt"},
    {140122, "the kingdom city attacked by the alliance that holds it", "holds the kingdom city already",
     "hält die Königreichsstadt bereits"},
    {140123, "the kingdom city reinforced for an alliance that does not hold it", "does not hold the kingdom city",
     "hält die Königreichsstadt nicht"},
    {140124, "no kingdom city at the place", "kingdom city", "Königreichsstadt"},
    {140125, "a march avatar that the lord does not hold", "avatar", "Marschavatar"},
    {140126, "no wonder at the place", "wonder", "Weltwunder"},
    {140127, "a wonder that is not contested now", "cannot be fought for now", "jetzt nicht gekämpft"},
    {140128, "a wonder attacked by a lord in no alliance", "only an alliance can hold a wonder",
     "Nur eine Allianz kann ein Weltwunder"},
    {140129, "a wonder attacked by the alliance that holds it", "holds that wonder already",
     "hält dieses Weltwunder schon"},
    {140130, "a wonder reinforced for an alliance that does not hold it", "does not hold that wonder",
     "hält dieses Weltwunder nicht"},
    {140131, "a wonder's battle without its ticket", "ticket", "Ticket"},
    {140132, "a wonder given up by another than the leader", "leader", "Allianzanführer"},
    {140133, "a wonder reinforced past the room of the embassy of its holders' leader", "wonder has no room",
     "Weltwunder hat keinen Platz"},
    {150001, "no such war", "war", "Krieg"},
    {150002, "a rally of a lord in no alliance", "Join an alliance", "Allianz bei"},
    {150003, "a rally without the war hall", "war hall", "Kriegshalle"},
    {150004, "a full rally", "full", "voll"},
    {150005, "another's rally", "not your rally", "nicht Euer"},
    {150006, "a rally without a locked slot", "locked slot", "gesperrten Platz"},
    {150007, "a rally joined already", "joined", "angeschlossen"},
    {150008, "a rally against one who is no enemy", "enemy", "Feind"},
    {150009, "no such monster for the rally", "monster", "Ungeheuer"},
    {151001, "no such ranking", "ranking", "Rangliste"},
    {151002, "a lord quest in the wrong state", "taken now", "angenommen"},
    {151003, "a lord below the quest's level", "level", "Stufe"},
    {151021, "no such lord quest", "quest", "Auftrag"},
    {152001, "no such event", "event", "Ereignis"},
    {152002, "no such camp of the event", "camp", "Lager"},
    {152003, "a lord in a camp joining another", "camp already", "schon in einem Lager"},
    {161001, "no such invitation code", "no such code", "Diesen Code gibt es nicht"},
    {161002, "the lord's own code", "own code", "eigenen Code"},
    {161003, "a code entered already", "already entered", "bereits"},
    {161004, "an invitation activity that has ended", "ended", "beendet"},
    {161005, "a recall code of a lord who was not away", "recall", "Rückrufcode"},
    {161006, "the welcome-back gift claimed", "welcome-back", "Willkommensgeschenk"},
    {600001, "an empty chat message", "Write something", "Schreibt"},
    {600002, "no such chat room", "chat room", "Chatraum"},
    {600003, "a chat room that the lord is not in", "not in that chat room", "nicht in diesem Chatraum"},
    {600004, "no such lord to chat with", "lord", "Lord"},
    {600005, "a chat room's name that is taken", "exists already", "besteht schon"},
    {600006, "a room's command by another than its owner", "owner", "Besitzer"},
    {600007, "no such chat message", "message", "Nachricht"},
    {600008, "alliance chat without an alliance", "alliance", "Allianz"},
    {600009, "no such chat invitation", "invitation", "Einladung"},
    {600010, "no such comment", "comment", "Kommentar"},
    {600011, "no such chat channel", "channel", "Chatkanal"},
    {600012, "a chat message past its box", "too long", "zu lang"},
    {600013, "a member's rights that the lord may not change", "rights", "Rechte"},
    {600014, "a room's name past its box", "name", "Name"},
    {600015, "a room's welcome past its box", "welcome", "Willkommensgruß"},
    {600016, "a chat message that carries too much", "carries too much", "zu viel"},
    {600017, "more chat rooms than a lord may own", "chat rooms", "Chaträume"},
    {600018, "a room's message from a member silenced or barred in it", "silenced", "Schweigen"},
    {600019, "a recall of a message past the minutes that the menu offers it", "three minutes", "drei Minuten"},
    {600020, "a block past the blacklist's places", "blacklist is full", "Sperrliste ist voll"},
    {600021, "a room's right or kick for a lord who is no longer in the room", "lord is not in",
     "Dieser Lord ist nicht"},
    {600022, "a contact invitation to a lord who is a contact already", "contacts already", "schon unter"},
    {700001, "a quest that is not on offer", "offer", "angeboten"},
    {700002, "a quest that is not finished", "not finished", "nicht erledigt"},
    {700003, "a quest under way already", "under way", "läuft schon"},
    {700004, "no such chapter quest", "quest", "Auftrag"},
    {700005, "a quest's reward claimed", "claimed", "abgeholt"},
    {710001, "no level reward of the battle pass waiting", "level reward", "Stufenbelohnung"},
    {710002, "no such season task", "season task", "Saisonauftrag"},
    {710003, "a season task that is not done", "not finished", "nicht erfüllt"},
    {710004, "no such offer of the season shop", "season shop", "Saisonladen"},
    {710005, "an offer sold out for the season", "sold out", "ausverkauft"},
    {710006, "too little season gold", "season gold", "Saisongold"},
    {710007, "a leaderboard not of the season", "leaderboard", "Rangliste"},
    {710008, "a battle pass purchase that gives nothing more", "battle pass", "Kampfpasses"},
};

/// The client takes this code for a purchase that was credited before, and shows nothing.
constexpr int64_t kAlreadyCredited = 173;
/// What `require` and `refuse` send without a code.
constexpr int64_t kGeneralError = 1;

// The kind matters beside the text, because a string literal loses its quotes: a literal holding
// just a bracket has the same text as the bracket itself.
struct Token {
    // A word is a keyword or a name, a text is a string or character literal, and a mark is one
    // character of punctuation. Brackets and commas count as structure only when they are marks.
    enum Kind { kWord, kNumber, kText, kMark } kind;
    // For a number, the digits without their separators; for a literal, its contents with the
    // escapes left as they are written.
    std::string text;
};
using Tokens = std::vector<Token>;

/// A source as tokens: comments left out, a qualified name one word, a string its contents.
Tokens tokensOf(const std::string& s) {
    // The order of the branches below decides how a character is read. Comments must come before
    // marks, or their slashes would become tokens, and raw strings before words, or the R would be
    // taken for a name and the rest for an ordinary string that ends at its first inner quote.
    Tokens tokens;
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can have for bytes above 127.
    const auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    // The loop has no step of its own, so each branch must move i forward; one that did not would
    // loop for ever.
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (std::isspace(static_cast<unsigned char>(ch))) {
            ++i;
        } else if (s.compare(i, 2, "//") == 0) {
            // A comment on the last line may have no newline after it; find then gives npos, which
            // the minimum turns into the end of the source. A newline that is found stays for the
            // whitespace branch.
            i = std::min(s.find('\n', i), s.size());
        } else if (s.compare(i, 2, "/*") == 0) {
            // The search starts after the opening two characters, so that their star cannot also
            // serve as the closing one. With no end found, size - 2 + 2 lands exactly at the end
            // of the source, where npos + 2 would wrap round to the start.
            i = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
        } else if (s.compare(i, 2, "R\"") == 0) {
            // The characters between the quote and the parenthesis are the delimiter, and the
            // literal ends only where that delimiter returns. For R"sql(a "b")sql" open is 5
            // relative to i, the delimiter is the three characters sql, and the quotes round b
            // stay part of the text.
            const size_t open = std::min(s.find('(', i), s.size());
            const std::string closing = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t close = std::min(s.find(closing, open), s.size());
            tokens.push_back({Token::kText, s.substr(open + 1, close - open - 1)});
            i = std::min(close + closing.size(), s.size());
        } else if (ch == '"' || ch == '\'') {
            // The scan steps two characters at a backslash, so an escaped quote does not end the
            // literal. If the closing quote never comes, end stops at or just past the end of the
            // source and the outer loop finishes.
            size_t end = i + 1;
            while (end < s.size() && s[end] != ch) end += s[end] == '\\' ? 2 : 1;
            tokens.push_back({Token::kText, s.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (isWord(ch)) {
            // A number keeps its digit separators, a name its qualifiers.
            const bool number = std::isdigit(static_cast<unsigned char>(ch)) != 0;
            // A double colon is taken in only when a word character follows it, so status::kOk
            // becomes one word, while the colon of a choice or a label stays a mark. A leading
            // double colon, as in ::close, gives two marks and then the word.
            size_t end = i;
            while (end < s.size()) {
                // The quote continues a number but not a name: in 1'000 it is a separator, and
                // anywhere else it opens a character literal.
                if (isWord(s[end]) || (number && s[end] == '\''))
                    ++end;
                else if (s.compare(end, 2, "::") == 0 && end + 2 < s.size() && isWord(s[end + 2]))
                    end += 2;
                else
                    break;
            }
            std::string word = s.substr(i, end - i);
            // std::stoll stops at the first character that is not a digit, so 1'000 left as it is
            // would be read as 1.
            std::erase(word, '\'');
            tokens.push_back({number ? Token::kNumber : Token::kWord, word});
            i = end;
        } else {
            // An arrow is stored as a dot, so that later matching needs one pattern for a member
            // reached through an object and through a pointer.
            tokens.push_back({Token::kMark, s.compare(i, 2, "->") == 0 ? "." : std::string(1, ch)});
            i += s.compare(i, 2, "->") == 0 ? 2 : 1;
        }
    }
    return tokens;
}

// Without a colon rfind gives npos, and npos + 1 wraps to 0, so a plain name comes back whole;
// status::kOk gives kOk.
std::string unqualified(const std::string& name) { return name.substr(name.rfind(':') + 1); }
// Tells constants from variables by spelling alone: a k followed by a capital. That is why kind
// counts as a variable and kGeneralError as a constant.
bool isConstantName(const std::string& word) {
    const std::string name = unqualified(word);
    return name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]));
}
// An index past the end gives false, so callers may look several tokens ahead without checking the
// size. It compares the text and not the kind; where a literal could be mistaken for a mark, the
// caller has to check the kind as well.
bool is(const Tokens& tokens, size_t i, const std::string& text) { return i < tokens.size() && tokens[i].text == text; }

/// The index after the bracket that closes the one at `open`.
size_t afterClosing(const Tokens& tokens, size_t open) {
    // One depth serves all three sorts of bracket, which is enough because compiling code closes
    // them in the right order. For ( a , [ b ] ) the depth runs 1, 2, 1, 0, and the index after
    // the last parenthesis is returned.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        // Brackets inside string literals must not change the depth.
        if (tokens[i].kind != Token::kMark) continue;
        if (tokens[i].text == "(" || tokens[i].text == "[" || tokens[i].text == "{") ++depth;
        if ((tokens[i].text == ")" || tokens[i].text == "]" || tokens[i].text == "}") && --depth == 0) return i + 1;
    }
    // With no closing bracket the end of the tokens is returned, so that loops running up to this
    // index still finish.
    return tokens.size();
}

/// The expression from `begin` to the first comma, semicolon or closing bracket outside brackets.
Tokens expressionAt(const Tokens& tokens, size_t begin) {
    // The token that ends the expression is left out, so a caller finds it at begin plus the size
    // of the result. argumentsAt relies on this to see whether a comma follows.
    Tokens expression;
    for (size_t i = begin; i < tokens.size();) {
        const std::string& t = tokens[i].text;
        if (tokens[i].kind == Token::kMark && (t == "," || t == ";" || t == ")" || t == "]" || t == "}")) break;
        // A bracketed group is copied in one step, which keeps its inner commas from ending the
        // expression: from f ( a , b ) , c the result is the whole call f ( a , b ). Angle
        // brackets do not count as a group.
        const size_t next =
            tokens[i].kind == Token::kMark && (t == "(" || t == "[" || t == "{") ? afterClosing(tokens, i) : i + 1;
        expression.insert(expression.end(), tokens.begin() + i, tokens.begin() + next);
        i = next;
    }
    return expression;
}

/// The arguments of the call whose opening parenthesis is at `open`.
std::vector<Tokens> argumentsAt(const Tokens& tokens, size_t open) {
    std::vector<Tokens> arguments;
    // After each argument i stands on the token that ended it. A comma is skipped by the loop's
    // own step, and anything else ends the list. A call with empty parentheses gives no arguments
    // at all.
    for (size_t i = open + 1; i < tokens.size() && !is(tokens, i, ")"); ++i) {
        arguments.push_back(expressionAt(tokens, i));
        i += arguments.back().size();
        if (!is(tokens, i, ",")) break;
    }
    return arguments;
}

// Joins the tokens without spaces, for use in messages. An arrow appears as a dot, since that is
// how it was stored.
std::string spelled(const Tokens& expression) {
    std::string text;
    for (const Token& token : expression) text += token.text;
    return text;
}

/// Every code that the features can refuse with, and the names that they give each.
struct Scan {
    // A set, so that one constant used in many places counts as one name. A bare number is named
    // by its number and file instead: the same literal in two files of different names gives two
    // names, and its code must then be listed in kSharedCodes.
    std::map<int64_t, std::set<std::string>> names;
    // Expressions that led to no value, with their files. The first test expects this to be empty,
    // since a code that could not be read would otherwise escape the checks unnoticed.
    std::vector<std::string> unreadable;

    // Works in two passes. The first turns every source and header below Sandbox into tokens and
    // collects the constants; the second looks for refusals in the features. They cannot be
    // merged, because a refusal may use a constant or a table from a file that the directory walk
    // reaches later.
    Scan() {
        for (const auto& entry : fs::recursive_directory_iterator(test::sourceFolder() / "Sandbox")) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            // Keys are relative to the source folder, which the test for the Sandbox/Features/
            // prefix in the second pass depends on.
            const std::string file = entry.path().lexically_relative(test::sourceFolder()).string();
            Tokens& tokens = sources[file];
            tokens = tokensOf(test::readFile(entry.path()));
            // Written as i + 5 < size and not i < size - 5, which would wrap to a huge number for
            // a file of fewer than five tokens.
            for (size_t i = 0; i + 5 < tokens.size(); ++i) {
                // Matches six tokens in a row, as in constexpr int32_t kName = 7 ; with a single
                // number as the value. A constant of another type, or one computed from others, is
                // not collected, and a refusal that uses it turns up in unreadable.
                if (is(tokens, i, "constexpr") && is(tokens, i + 1, "int32_t") && is(tokens, i + 3, "=") &&
                    tokens[i + 4].kind == Token::kNumber && is(tokens, i + 5, ";"))
                    constants[tokens[i + 2].text][file] = std::stoll(tokens[i + 4].text);
            }
        }
        // Refusals are looked for in the features alone; the other files of Sandbox serve for
        // their constants and tables.
        for (const auto& [file, tokens] : sources) {
            if (!file.starts_with("Sandbox/Features/")) continue;
            // Starts at 1 because the token before a call is examined too.
            for (size_t i = 1; i + 1 < tokens.size(); ++i) {
                const std::string& word = tokens[i].text;
                const std::string called = unqualified(word);
                // The name may be qualified, as the comparison uses its last part. A dot before it
                // means a method of some object that happens to share the name, and void before it
                // means the function's own declaration; neither is a refusal.
                const bool call = tokens[i].kind == Token::kWord && (called == "require" || called == "refuse") &&
                                  is(tokens, i + 1, "(") && !is(tokens, i - 1, ".") && !is(tokens, i - 1, "void");
                if (call) {
                    // The code is the second argument. A call without one is recorded under the
                    // general code, so such refusals all share one name and do not make that code
                    // look shared.
                    const std::vector<Tokens> arguments = argumentsAt(tokens, i + 1);
                    if (arguments.size() < 2)
                        names[kGeneralError].insert("kGeneralError");
                    else
                        add(file, tokens, i, arguments[1]);
                } else if (tokens[i].kind == Token::kText && word == "response_c" && is(tokens, i + 1, ",")) {
                    // Here a reply is written out with its code beside the key: the string, a
                    // comma, then the value, which therefore begins two tokens on.
                    add(file, tokens, i, expressionAt(tokens, i + 2));
                }
            }
        }
    }

private:
    /// By path in the source tree.
    std::map<std::string, Tokens> sources;
    /// By name, the value that each file that defines it gives it.
    std::map<std::string, std::map<std::string, int64_t>> constants;

    /// The code that a name stands for in `file`: its own, or one that the headers, or all files, agree on.
    const int64_t* valueOf(const std::string& file, const std::string& name) const {
        // The nearest definition wins: the file's own first, then the headers, then all files. The
        // pointer returned leads into the constants map and stays good as long as the Scan does.
        const auto found = constants.find(name);
        if (found == constants.end()) return nullptr;
        const auto& values = found->second;
        // A file's own constant hides those of the same name elsewhere, so two features may give
        // one name different values without a clash.
        if (values.contains(file)) return &values.at(file);
        const int64_t* agreed = nullptr;
        // The second round runs only if no header defines the name. If a header gives 7 and some
        // source file gives 9, a third file gets 7 and the 9 is never looked at.
        for (const bool headersOnly : {true, false}) {
            for (const auto& [definer, value] : values) {
                if (headersOnly && !definer.ends_with(".h")) continue;
                // Two different values leave no way to choose, so the name counts as unreadable
                // instead of being given whichever came first.
                if (agreed && *agreed != value) return nullptr;
                agreed = &value;
            }
            // Set after the first round as soon as one header defines the name; then the source
            // files have no say.
            if (agreed) return agreed;
        }
        return nullptr;
    }

    /// Adds the code or codes of an expression at `at` in a file: a number, a constant, a field of a table of rules
    /// (`kind.notThere`, every value given to `.notThere`), a function of one (what it returns) or a variable (what
    /// it was given).
    void add(const std::string& file, const Tokens& tokens, size_t at, const Tokens& code) {
        // The branches go from the plainest form to the least plain. A constant has to be tried
        // before a variable, since both are a single word, and looking for an int32_t declaration
        // of a constant would search for the wrong thing.
        const std::string text = spelled(code);
        if (code.size() == 1 && code[0].kind == Token::kNumber) {
            // Zero is read but not recorded. A function that returns either a code or 0 thus adds
            // just the code.
            if (const int64_t value = std::stoll(code[0].text); value != 0)
                names[value].insert(fmt::format("{} in {}", value, fs::path(file).filename().string()));
        } else if (code.size() == 1 && isConstantName(code[0].text)) {
            // Recorded without its qualifiers, so that the same constant written with and without
            // its namespace counts as one name.
            const std::string name = unqualified(code[0].text);
            if (const int64_t* value = valueOf(file, name))
                names[*value].insert(name);
            else
                unreadable.push_back(fmt::format("{} in {}: no one value", text, file));
        } else if (code.size() >= 3 && is(code, 1, ".") && code[2].kind == Token::kWord) {
            // The object before the dot is not looked at: any value given to a field of this name
            // in any table is added. Three tokens, as in kind.notThere, are a plain field; more
            // than three, as in kind.notThere(level), are taken for a call.
            addGiven(code[2].text, code.size() > 3);
        } else if (code.size() == 1 && code[0].kind == Token::kWord) {
            // The variable's declaration nearest before its use.
            for (size_t i = at; i-- > 1;) {
                // Goes backwards from the use and needs int32_t right before the name. For int32_t
                // code = kNotFound; followed by refuse(text, code) it goes on with kNotFound. The
                // search restarts from the declaration, so a variable set from another one moves
                // further back each time and cannot go round in a circle.
                if (is(tokens, i, code[0].text) && is(tokens, i - 1, "int32_t") && is(tokens, i + 1, "="))
                    return add(file, tokens, i, expressionAt(tokens, i + 2));
            }
            // Reached for a parameter, for example, or a variable declared with auto, as neither
            // has int32_t, the name and an equals sign in a row before the use.
            unreadable.push_back(fmt::format("{} in {}: not given here", text, file));
        } else {
            // A choice between two constants written straight into the call ends here as well,
            // since choices are split in addReturned and not in this method.
            unreadable.push_back(fmt::format("{} in {}", text, file));
        }
    }

    /// Adds the values that the tables give the field, or, for a function, what those functions return.
    void addGiven(const std::string& field, bool called) {
        // All files are searched, because a table may stand in another file than the refusal that
        // reads it.
        for (const auto& [file, tokens] : sources) {
            for (size_t i = 0; i + 3 < tokens.size(); ++i) {
                // The three tokens fit a designated initializer, as in .notThere = kNotFound, and
                // an assignment to the field of an object alike.
                if (!is(tokens, i, ".") || !is(tokens, i + 1, field) || !is(tokens, i + 2, "=")) continue;
                if (!called) {
                    // Passes on the table's file and position, not those of the refusal, so that
                    // constants and variables are looked up where the value is written.
                    add(file, tokens, i, expressionAt(tokens, i + 3));
                } else if (is(tokens, i + 3, "[")) {
                    // A square bracket opens a lambda. Its capture list is skipped first, and the
                    // loop then walks over the parameters and any return type to the brace of the
                    // body. If there is no brace, body ends at the size, and addReturned has
                    // nothing to go through.
                    size_t body = afterClosing(tokens, i + 3);
                    while (body < tokens.size() && !is(tokens, body, "{")) ++body;
                    addReturned(file, tokens, body, afterClosing(tokens, body));
                } else {
                    // Otherwise the value is the name of a function, which is looked for in the
                    // same file as the table, by its int32_t return type and the parenthesis after
                    // its name.
                    for (size_t j = 0; j + 2 < tokens.size(); ++j) {
                        if (is(tokens, j, "int32_t") && is(tokens, j + 1, tokens[i + 3].text) &&
                            is(tokens, j + 2, "(")) {
                            const size_t body = afterClosing(tokens, j + 2);
                            // The brace tells a definition from a mere declaration, where a
                            // semicolon follows the parameters and there is nothing to read.
                            if (is(tokens, body, "{")) addReturned(file, tokens, body, afterClosing(tokens, body));
                        }
                    }
                }
            }
        }
    }

    /// Adds what the returns between `begin` and `end` give: each branch of a choice, or the whole value.
    void addReturned(const std::string& file, const Tokens& tokens, size_t begin, size_t end) {
        // Looks at each token of the body, so returns inside nested blocks are found too, whatever
        // condition leads to them.
        for (size_t i = begin; i < end; ++i) {
            if (!is(tokens, i, "return")) continue;
            const Tokens value = expressionAt(tokens, i + 1);
            // The condition before the question mark is dropped, as it says when a code is sent
            // but not which one.
            const auto choice = std::ranges::find_if(value, [](const Token& t) { return t.text == "?"; });
            if (choice == value.end()) {
                add(file, tokens, i, value);
                continue;
            }
            // A lone colon can be trusted to belong to the choice, because the double colon of a
            // qualified name was made part of its word by tokensOf.
            const auto otherwise =
                std::ranges::find_if(choice, value.end(), [](const Token& t) { return t.text == ":"; });
            // For return full ? kFull : 0; this adds the code of kFull, and the next line adds 0,
            // which add leaves out. A branch that holds another choice is not split again and
            // becomes unreadable.
            add(file, tokens, i, Tokens(choice + 1, otherwise));
            // With no colon found there is no token to step over; the empty expression that
            // results is reported as unreadable.
            add(file, tokens, i, Tokens(otherwise == value.end() ? otherwise : otherwise + 1, value.end()));
        }
    }
};

const Scan& scan() {
    // Built at the first call and then shared, so the sources are read once however many tests
    // ask, and the tests can run in any order or alone.
    static const Scan kScan;
    return kScan;
}

/// The "ERROR" texts of a packed language, by key.
std::map<std::string, std::string> errorTexts(const std::string& language) {
    std::map<std::string, std::string> found;
    // If the file cannot be opened the loop does not run and the map comes back empty, which the
    // first test checks for so that the cause is plain.
    std::ifstream texts(test::programFolder().parent_path() / ("content/app/language/" + language + ".properties"));
    for (std::string line; std::getline(texts, line);) {
        // The first equals sign splits the line, so a text may contain further ones.
        const size_t equals = line.find('=');
        // A key with nothing after its equals sign is passed over and counts as having no text. If
        // a key comes twice, the later line replaces the earlier.
        if (line.starts_with("ERROR") && equals != std::string::npos && equals + 1 < line.size())
            found[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return found;
}

TEST(RefusalCodesTest, EveryCodeThatAFeatureRefusesWithHasItsTextInEnglishAndGerman) {
    // Comes first and does not stop the test, so the expressions that could not be read are listed
    // along with any missing texts.
    EXPECT_EQ(scan().unreadable, std::vector<std::string>{}) << "refusal codes that this test cannot read";
    // Guards against a scan that finds next to nothing, for instance from a wrong folder, where
    // the loop below would pass without checking anything.
    ASSERT_GT(scan().names.size(), 100u);
    for (const char* language : {"en", "de"}) {
        const std::map<std::string, std::string> texts = errorTexts(language);
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& [code, names] : scan().names) {
            // The client shows nothing for this code, so it needs no text.
            if (code == kAlreadyCredited) continue;
            // Padding applies to codes below 10000: 13 becomes ERROR00013 and 100001 stays as it
            // is. The name read in the message is sure to exist, because Scan adds a code together
            // with a name.
            EXPECT_TRUE(texts.contains(fmt::format("ERROR{:05}", code)))
                << language << " has no text for " << code << ", sent as " << *names.begin();
        }
    }
}

// Each code has one meaning, which both its texts say: a refusal sent with a code whose text says something else, as a
// speed-up without a job refused as "That is already taken.", fails here.
TEST(RefusalCodesTest, EveryCodeMeansOneThingAndItsTextsSayIt) {
    // Holds pointers to the rows of kMeanings, which last for the whole program.
    std::map<int64_t, const Meaning*> meanings;
    for (const Meaning& meaning : kMeanings) {
        // emplace keeps the first row and gives false for a second one with the same code.
        EXPECT_TRUE(meanings.emplace(meaning.code, &meaning).second) << meaning.code << " is given two meanings";
    }
    std::set<int64_t> sent;
    for (const auto& [code, names] : scan().names) sent.insert(code);
    // What the server sends besides the features' refusals.
    sent.insert(sandbox::kCannotStore);
    // Taken out because it needs neither a text nor a row; left in, the loop below would ask for
    // its meaning.
    sent.erase(kAlreadyCredited);
    for (const int64_t code : sent) {
        // One direction of the match: a new refusal code needs a row in kMeanings before this test
        // passes.
        EXPECT_TRUE(meanings.contains(code)) << code << " is sent without a meaning in the table";
    }
    const auto english = errorTexts("en");
    const auto german = errorTexts("de");
    for (const auto& [code, meaning] : meanings) {
        // The other direction: a row has to go when the last refusal with its code does, or the
        // table would describe codes that nobody can receive.
        EXPECT_TRUE(sent.contains(code)) << code << " (" << meaning->means << ") is no longer sent: take it off";
        const std::string key = fmt::format("ERROR{:05}", code);
        const auto inEnglish = english.find(key);
        const auto inGerman = german.find(key);
        // These two stop the test, because the checks after them dereference the iterators. Codes
        // that come later in the map are then not examined until the missing text is there.
        ASSERT_NE(inEnglish, english.end()) << key;
        ASSERT_NE(inGerman, german.end()) << key;
        // Finding the expected words is the whole test of meaning. It catches a text that speaks
        // of something else but not one that uses the right words wrongly, so words that fit few
        // other refusals make the better choice for a row.
        EXPECT_NE(inEnglish->second.find(meaning->english), std::string::npos)
            << code << " means " << meaning->means << ", but its text says \"" << inEnglish->second << "\"";
        EXPECT_NE(inGerman->second.find(meaning->german), std::string::npos)
            << code << " means " << meaning->means << ", but its German text says \"" << inGerman->second << "\"";
    }
}

TEST(RefusalCodesTest, ACodeOfSeveralNamesIsOneWhoseTextFitsThemAll) {
    for (const auto& [code, names] : scan().names) {
        // The names joined by "and", for the message: two constants kA and kB read as "kA and kB".
        std::string all;
        for (const std::string& name : names) all += (all.empty() ? "" : " and ") + name;
        // A code with a single name passes at once; one with several must be listed in
        // kSharedCodes, where its text is noted beside it.
        EXPECT_TRUE(names.size() == 1 || kSharedCodes.contains(code))
            << code << " is " << all << ": give each its own code";
    }
    for (const int64_t code : kSharedCodes) {
        // Keeps the list from going stale: an entry fails once its code has one name left. The
        // check with contains comes first because at throws for a code that is no longer sent at
        // all; such a code counts as 0 names and fails in the same way.
        EXPECT_GT(scan().names.contains(code) ? scan().names.at(code).size() : 0, 1u)
            << code << " is no longer shared: take it off the list";
    }
}

}  // namespace
