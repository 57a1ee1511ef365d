// Each player's mail: folders, threads, reading, saving, deleting, attachments, letters between players and alliance
// letters; and a mail of every kind for a new player.
//
// player["mail"]["letters"]: id to the mail as the client reads it ({"id", "reply_id", "type", "subtype", "datatime"
// in seconds, "owner", "ownername", "target", "topic", "message", "viewed", "archived" (1 while saved), "attached",
// "unfiled" (1 once deleted from its own folder while saved: only the saved folder holds it), "shared" (1 once shared
// into chat, whose readers may open it), ...}), except that
// "params" and "attachment" are kept as objects and sent as JSON texts, that a battle report's participants stay
// in "details", that a mail of the server's own names its texts in "texts", and that one that the server wrote with
// values of its own keeps those texts in "worded" (field to {"english", "values"}), to be worded when read. Ids are
// shared by all players, so that a thread ("reply_id") has one id on both sides.

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceRecruiting.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/CustomHead.h"
#include "Sandbox/Features/Documents.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Features/MailReports.h"
#include "Sandbox/Text.h"

namespace sandbox::mail {
namespace {

constexpr int32_t kPageSize = 20;
/// The letters of a new player's inbox beyond the first page, and their senders.
constexpr int32_t kSampleLetters = 24;
constexpr const char* kSampleSenders[] = {"Aldric", "Bertram", "Cedric", "Doran"};
constexpr int64_t kSampleLetterGap = 3600;
/// The rows of a battle's detail page, at the least.
constexpr size_t kDetailsPerPage = 10;

constexpr int32_t kPersonalLetter = 1;
/// A letter between lords in the alliance's folder, which its readers open as a letter.
constexpr int32_t kAllianceLetter = 23;
/// The contact list that a search by keyword gives.
constexpr int32_t kKeywordContacts = 3;
/// The subtype of an alliance's invitation among its letters.
constexpr int32_t kAllianceInvitation = 3;
/// The chat message type of a shared report.
constexpr int32_t kReportMessage = 4;

// The refusal codes.
constexpr int32_t kNoSuchMail = 110001;
constexpr int32_t kNoSuchPlayer = 110002;
constexpr int32_t kNothingToCollect = 110003;
constexpr int32_t kBadTopic = 110005;
constexpr int32_t kBadMessage = 110006;
constexpr int32_t kLetterOverloaded = 110007;

/// What the composer lets a player type, a subject with room for the marks of a reply ("Re: ") before it.
constexpr size_t kLongestTopic = 511;
constexpr size_t kLongestMessage = 500;
/// What a letter carries besides its text, the places of a few bookmarks, as JSON.
constexpr size_t kLargestLetterParams = 16 * 1024;
/// The letters that a folder keeps: a new one beyond these pushes out the oldest.
constexpr size_t kMostLettersInFolder = 300;

/// The overview's key of each folder.
const std::pair<const char*, Folder> kFolderKeys[] = {
    {"inbox", kInbox},
    {"battle_report", kBattleReport},
    {"alliance", kAlliance},
    {"system", kSystem},
    {"official", kOfficial},
    {"saved", kSaved},
    {"gather_report", kGatherReport},
    {"message", kMessage},
};

Json& letters(Context& c) { return c.player["mail"]["letters"]; }

bool holdsUncollected(const Json& letter) { return !letter["attachment"].empty() && letter["attached"].asInt() == 0; }

std::string nameOf(Context& c) {
    const std::string nickname = c.player["user"]["nickname"].asString();
    return nickname.empty() ? "Lord " + c.uid : nickname;
}

/// What a letter carries as the client reads it: the resources ("rss", by tier) and the items ("item", by id) that
/// are to be collected, either empty where it has none of them (the server's letters carry resources only); nothing
/// for a letter without an attachment.
Json attachmentOf(const Json& letter) {
    Json attachment = letter["attachment"].isObject() ? letter["attachment"] : Json::object();
    if (attachment.empty()) return attachment;
    for (const char* part : {"rss", "item"}) {
        if (!attachment[part].isObject()) attachment[part] = Json::object();
    }
    return attachment;
}

/// The mail as the client reads it, to the reader (`c`). A mail that the server writes itself names its texts
/// ("texts"), which come in the reader's language where the server's page texts have them, else as filed.
Json toClient(const Context& c, const Json& letter) {
    Json mail = letter;
    mail.erase("details");
    mail.erase("texts");
    mail.erase("shared");
    // A lord's letter, or a report that names him as the other side, names him and shows his face as he is now: his
    // portrait among them, which a letter that he signed carries.
    if (const std::string writer = letter["owner"].asString(); !writer.empty() && c.hasPlayer(writer)) {
        const Context lord = c.as(writer);
        const Json& user = std::as_const(lord.player)["user"];
        mail["ownername"] = user["nickname"].asString("Lord " + writer);
        if (letter.has("ownerhead")) {
            mail["ownerhead"] = user["head"].asInt(1);
            Json& params = mail["params"];
            if (!params.isObject()) params = Json::object();
            params.erase("custom_head");
            if (const std::string head = custom_head::shown(lord.player); !head.empty()) params["custom_head"] = head;
        }
    }
    // A lord's own letter shows him in the alliance that he is in now, as it shows his name; an alliance's letter
    // stays the alliance's in whose name it was written.
    std::string allianceId = letter["owner_aid"].asString();
    if (const std::string writer = letter["owner"].asString(); letter["type"].asInt() == kInbox &&
                                                               letter["subtype"].asInt() == kPersonalLetter &&
                                                               !writer.empty() && c.hasPlayer(writer)) {
        Context lord = c.as(writer);
        allianceId = alliance::allianceOf(lord);
        mail["owner_aid"] = allianceId;
        mail["owner_a_shortname"] = "";
        mail["owner_a_name"] = "";
    }
    // That alliance by its name and tag as it bears them now, and an invitation of it with its leader and figures as
    // they stand; one that is gone keeps those of its day.
    if (!allianceId.empty()) {
        Context reader = c.as(c.uid);
        if (const std::string tag = alliance::shortNameOf(reader, allianceId); !tag.empty()) {
            if (letter.has("owner_a_shortname")) mail["owner_a_shortname"] = tag;
            if (letter.has("owner_a_name")) mail["owner_a_name"] = alliance::nameOf(reader, allianceId);
            if (letter["type"].asInt() == kAlliance && letter["subtype"].asInt() == kAllianceInvitation)
                alliance::signLetter(reader, mail);
        }
    }
    if (letter.has("texts")) {
        const Json texts = pageTexts(c)["mail"][letter["texts"]];
        for (const char* field : {"ownername", "topic", "message"}) {
            if (texts.has(field)) mail[field] = texts[field];
        }
    }
    // A text that the server wrote with values reads in the language of the game that reads it now, whatever the
    // language of the game that it was written for.
    mail.erase("worded");
    for (const auto& [field, text] : letter["worded"].members()) {
        std::vector<std::string> values;
        for (const Json& value : text["values"]) {
            const Json named = value.isObject() ? pageTexts(c)["mail"][value["texts"]][value["field"]] : Json();
            values.push_back(!named.isNull()    ? named.asString()
                             : value.isObject() ? value["filed"].asString()
                                                : value.asString());
        }
        mail[field] = c.words(text["english"].asString(), values);
    }
    // What the server wrote itself, a report's tips or an event's name, in the reader's words.
    c.inPlayersWords(mail);
    mail["params"] = mail["params"].isObject() ? mail["params"].dump() : "{}";
    mail["attachment"] = attachmentOf(letter).dump();
    // The buffs that run in the sender's city now, which decide how his name and face show.
    const std::string owner = letter["owner"].asString();
    mail["buff"] = !owner.empty() && c.hasPlayer(owner) ? effects::runningBuffs(c.as(owner)) : Json::array();
    // A letter that is about no place of the map names none.
    for (const char* coordinate : {"x", "y"}) {
        if (!mail.has(coordinate)) mail[coordinate] = 0;
    }
    // The thread that the mail belongs to, as the reader keeps it: how many letters it holds, and whether he saved
    // them all.
    int64_t size = 0;
    bool saved = true;
    for (const auto& [id, kept] : std::as_const(c.player)["mail"]["letters"].members()) {
        if (kept["reply_id"] != letter["reply_id"]) continue;
        ++size;
        saved = saved && kept["archived"].asInt() == 1;
    }
    mail["group_size"] = std::max<int64_t>(size, 1);
    mail["archived_reply"] = size > 0 && saved ? 1 : 0;
    return mail;
}

/// Keeps a mail, with its id, thread, time and flags filled in.
/// A folder that is full lets its oldest letter go, one whose attachment was collected if it has such, for a new one;
/// the letters that the lord saved stay.
void makeRoom(Context& recipient, int64_t folder) {
    const Json& box = std::as_const(letters(recipient));
    size_t count = 0;
    std::string oldest;
    std::string oldestCollected;
    for (const auto& [id, letter] : box.members()) {
        if (letter["type"].asInt() != folder || letter["archived"].asInt() == 1) continue;
        ++count;
        const int64_t number = letter["id"].asInt();
        const auto older = [&](const std::string& than) { return than.empty() || number < box[than]["id"].asInt(); };
        if (older(oldest)) oldest = id;
        if (!holdsUncollected(letter) && older(oldestCollected)) oldestCollected = id;
    }
    if (count >= kMostLettersInFolder) letters(recipient).erase(oldestCollected.empty() ? oldest : oldestCollected);
}

Json& file(Context& recipient, Json mail) {
    const int64_t id = recipient.nextId("mail");
    mail["id"] = id;
    if (mail["reply_id"].asInt() == 0) mail["reply_id"] = id;
    if (!mail.has("datatime")) mail["datatime"] = recipient.nowSeconds();
    for (const char* flag : {"viewed", "archived", "attached"}) {
        if (!mail.has(flag)) mail[flag] = 0;
    }
    if (!mail.has("target")) mail["target"] = recipient.uid;
    // Reports and notices happen in the recipient's kingdom unless they say otherwise.
    for (const char* kingdom : {"target_sid", "owner_sid"}) {
        if (!mail.has(kingdom)) mail[kingdom] = kServerId;
    }
    makeRoom(recipient, mail["type"].asInt());
    return letters(recipient)[id] = std::move(mail);
}

bool inFolder(const Json& letter, int32_t folder) {
    return folder == kSaved ? letter["archived"].asInt() == 1
                            : letter["type"].asInt() == folder && letter["unfiled"].asInt() != 1;
}

/// Newest first, as the client keeps them.
/// Each mail's time and id are read once: a full folder is sorted at every look at it.
std::vector<const Json*> sorted(const std::vector<const Json*>& mails) {
    std::vector<std::tuple<int64_t, int64_t, const Json*>> keyed;
    keyed.reserve(mails.size());
    for (const Json* mail : mails) keyed.emplace_back((*mail)["datatime"].asInt(), (*mail)["id"].asInt(), mail);
    std::ranges::sort(keyed, std::greater<>());
    std::vector<const Json*> result;
    result.reserve(keyed.size());
    for (const auto& [time, id, mail] : keyed) result.push_back(mail);
    return result;
}

template <class Test>
std::vector<const Json*> select(Context& c, Test test) {
    std::vector<const Json*> mails;
    for (const auto& [id, letter] : letters(c).members()) {
        if (test(letter)) mails.push_back(&letter);
    }
    return sorted(mails);
}

template <class Test>
int64_t countOf(Context& c, Test test) {
    int64_t count = 0;
    for (const auto& [id, letter] : letters(c).members()) count += test(letter) ? 1 : 0;
    return count;
}

/// The page after the mail `lastMailId` (from the first with 0).
Json pageOf(const std::vector<Json>& mails, int64_t lastMailId) {
    auto start = mails.begin();
    if (lastMailId != 0) {
        start = std::ranges::find_if(mails, [&](const Json& mail) { return mail["id"].asInt() == lastMailId; });
        if (start != mails.end()) ++start;
    }
    Json page = Json::array();
    for (auto mail = start; mail != mails.end() && static_cast<int32_t>(page.size()) < kPageSize; ++mail)
        page.push(*mail);
    return page;
}

/// A folder shows each thread once: its newest message, with the thread's size, unread while any of its messages
/// is, as the folder's count of unread mail counts it.
std::vector<Json> folderHeads(Context& c, int32_t folder) {
    std::vector<Json> heads;
    std::map<int64_t, size_t> threads;
    for (const Json* letter : select(c, [&](const Json& mail) { return inFolder(mail, folder); })) {
        const int64_t thread = (*letter)["reply_id"].asInt();
        if (const auto found = threads.find(thread); found != threads.end()) {
            Json& head = heads[found->second];
            head["group_size"] += 1;
            if ((*letter)["viewed"].asInt() == 0) head["viewed"] = 0;
            continue;
        }
        threads[thread] = heads.size();
        heads.push_back(toClient(c, *letter).with({{"group_size", 1}}));
    }
    return heads;
}

std::vector<Json> threadOf(Context& c, int64_t replyId) {
    std::vector<Json> mails;
    for (const Json* letter : select(c, [&](const Json& mail) { return mail["reply_id"].asInt() == replyId; }))
        mails.push_back(toClient(c, *letter));
    return mails;
}

/// How a command names the mails that it acts on, as the game sends it: by their ids ("ids"), by their thread
/// ("reply_id") or by their folder ("type"). A command looks for what it may be sent alone, in that order.
enum Naming : uint8_t { kByIds = 1, kByThread = 2, kByFolder = 4 };

/// The ids that the request names, or those of its thread or folder.
std::vector<std::string> named(Context& c, uint8_t naming) {
    std::vector<std::string> ids;
    if ((naming & kByIds) && ((naming & ~kByIds) == 0 || c.params.has("ids"))) {
        for (const Json& id : c.params["ids"]) {
            if (letters(c).has(id)) ids.push_back(id.asString());
        }
        return ids;
    }
    const bool byThread = (naming & kByThread) && ((naming & kByFolder) == 0 || c.params.has("reply_id"));
    for (const auto& [id, letter] : letters(c).members()) {
        if (byThread ? letter["reply_id"] == c.params["reply_id"]
                     : inFolder(letter, static_cast<int32_t>(c.params["type"].asInt())))
            ids.push_back(id);
    }
    return ids;
}

/// Credits the resources of an attachment and marks it collected.
void collect(Context& c, Json& letter) {
    for (const auto& [resource, amount] : letter["attachment"]["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    letter["attached"] = 1;
}

/// A letter that a lord wrote, as the composer lets him write one.
Json letterFrom(Context& sender, int32_t folder, const Json& params) {
    requireComposable(params);
    return signedBy(sender, {{"type", folder},
                             {"subtype", letterKind(folder)},
                             {"topic", params["topic"]},
                             {"message", params["message"]},
                             {"params", params["params"].isObject() ? params["params"] : Json::object()}});
}

/// A letter to another player, in that player's inbox.
void write(Context& c, const Json::Key& targetId) {
    require(c.hasPlayer(targetId), kNoSuchPlayer);
    Context target = c.as(targetId);
    const Json letter = letterFrom(c, kInbox, c.params).with({{"target", target.uid}, {"target_sid", kServerId}});
    letters::answerIfUnplayed(c, target, send(target, letter), letter);
}

/// A name as lords' names are told apart: either spelling of the same letters, in either case, is the same name.
std::string nameKey(const std::string& text) {
    std::string name = composed(text);
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name;
}

std::vector<std::string> playersNamed(Context& c, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& id : c.getPlayerIds()) {
        Context other = c.as(id);
        if (id != c.uid && nameKey(nameOf(other)).find(nameKey(text)) != std::string::npos) found.push_back(id);
    }
    return found;
}

Json describe(Context& c, const std::string& id) {
    Context other = c.as(id);
    const Json& user = other.player["user"];
    return {{"user_id", id},
            {"target_uid", id},
            {"server_id", kServerId},
            {"target_sid", kServerId},
            {"nickname", nameOf(other)},
            {"head", user["head"]},
            {"alliance_id", user["alliance_id"]},
            {"alliance_shortname", user["alliance_shortname"]},
            {"power", user["power"]}};
}

Json& requireLetter(Context& c, const Json& id) {
    Json& letter = letters(c)[id];
    require(!letter.isNull(), kNoSuchMail);
    return letter;
}

// The commands

Json overview(Context& c);

/// The unread counts of the folders, which the client shows on its badges, after anything that changes them.
void pushCounts(Context& c) { c.pushAfterReply("eglo", overview(c)); }

template <class Answer>
auto countsAfter(Answer answer) {
    return [answer](Context& c) -> Json {
        Json reply = answer(c);
        pushCounts(c);
        return reply;
    };
}

Json overview(Context& c) {
    Json counts;
    for (const auto& [key, folder] : kFolderKeys) {
        counts[key] = countOf(
            c, [folder = folder](const Json& mail) { return inFolder(mail, folder) && mail["viewed"].asInt() == 0; });
    }
    return counts;
}

Json listFolder(Context& c) {
    const int32_t folder = static_cast<int32_t>(c.params["type"].asInt());
    const std::vector<Json> heads = folderHeads(c, folder);
    return {{"type", folder},
            {"list", pageOf(heads, c.params["last_mail_id"].asInt())},
            {"count", static_cast<int64_t>(heads.size())}};
}

Json listThread(Context& c) {
    const std::vector<Json> thread = threadOf(c, c.params["reply_id"].asInt());
    Json history = Json::array();
    for (const Json& mail : thread) history.push(mail);
    return {{"type", c.params["type"]},
            {"reply_id", c.params["reply_id"]},
            {"list", pageOf(thread, c.params["last_mail_id"].asInt())},
            {"history_list", history},
            {"count", static_cast<int64_t>(thread.size())}};
}

/// A command that sets one member of the mails that the request names.
auto marking(const char* member, int64_t value, uint8_t naming) {
    return [member, value, naming](Context& c) -> Json {
        std::vector<int64_t> ids;
        for (const std::string& id : named(c, naming)) {
            letters(c)[id][member] = value;
            ids.push_back(Json(id).asInt());
        }
        return {{"ids", ids}};
    };
}

/// Takes a saved letter out of the saved folder: one that its own folder no longer holds goes.
void unsave(Context& c, const std::string& id) {
    Json& letter = letters(c)[id];
    if (letter["unfiled"].asInt() == 1) {
        letters(c).erase(id);
        return;
    }
    letter["archived"] = 0;
}

/// "lu": the named mails are no longer saved.
Json unsaveNamed(Context& c) {
    std::vector<int64_t> ids;
    for (const std::string& id : named(c, kByIds | kByThread)) {
        unsave(c, id);
        ids.push_back(Json(id).asInt());
    }
    return {{"ids", ids}};
}

/// Leaves the mails whose attachment is still to be collected. A saved letter deleted from its own folder ("saved" 0)
/// stays in the saved folder, as a saved copy would; deleted from the saved folder ("saved" 1), it leaves that.
Json remove(Context& c, uint8_t naming) {
    const bool fromSaved = c.params["saved"].asInt() == 1;
    std::vector<int64_t> removed;
    for (const std::string& id : named(c, naming)) {
        Json& letter = letters(c)[id];
        if (holdsUncollected(letter)) continue;
        if (letter["archived"].asInt() != 1) {
            letters(c).erase(id);
        } else if (fromSaved) {
            unsave(c, id);
        } else {
            letter["unfiled"] = 1;
        }
        removed.push_back(Json(id).asInt());
    }
    return {{"ids", removed}};
}

Json collectOne(Context& c) {
    Json& letter = requireLetter(c, c.params["letter_id"]);
    require(holdsUncollected(letter), kNothingToCollect);
    collect(c, letter);
    return {{"letter_id", letter["id"]}, {"attachment", attachmentOf(letter)}};
}

Json collectAll(Context& c) {
    std::vector<int64_t> collected;
    for (const std::string& id : named(c, kByIds | kByFolder)) {
        if (!holdsUncollected(letters(c)[id])) continue;
        collect(c, letters(c)[id]);
        collected.push_back(Json(id).asInt());
    }
    return {{"ids", collected}};
}

/// The lord whose name the writer typed, in whatever case: the composer's name check finds him so, as no two lords
/// bear names that differ in case alone.
void writeByName(Context& c) {
    const auto found = playersNamed(c, c.params["target_nickname"].asString());
    const auto exact = std::ranges::find_if(found, [&](const std::string& id) {
        Context other = c.as(id);
        return nameKey(nameOf(other)) == nameKey(c.params["target_nickname"].asString());
    });
    require(exact != found.end(), kNoSuchPlayer);
    write(c, *exact);
}

void writeByUid(Context& c) { write(c, c.params["user_id"]); }

/// A reply joins the thread of the mail answered, on both sides. A letter of the game's own, which no lord wrote, is
/// answered by its sender.
void reply(Context& c) {
    const Json original = requireLetter(c, c.params["original_mail_id"]);
    const std::string otherId = original["owner"].asString();
    require(otherId.empty() || c.hasPlayer(otherId), kNoSuchPlayer);
    const int64_t thread = c.params["reply_id"].asInt() != 0 ? c.params["reply_id"].asInt() : original["id"].asInt();
    const Json letter = letterFrom(c, original["type"].asInt() == kAlliance ? kAlliance : kInbox, c.params)
                            .with({{"reply_id", thread}, {"target", otherId}, {"target_sid", kServerId}});
    // The writer's own copy is one that he has read.
    const Json ownCopy = letter.with({{"viewed", 1}});
    if (otherId.empty()) {
        send(c, ownCopy);
        letters::answerForTheGame(c, original, thread);
        return;
    }
    if (otherId != c.uid) {
        Context other = c.as(otherId);
        send(other, letter);
    }
    send(c, ownCopy);
}

/// To every member of the writer's alliance; "flag" says whether there was one.
Json writeToAlliance(Context& c) {
    const Json alliance = c.player["user"]["alliance_id"];
    if (alliance.asString().empty()) return {{"flag", false}};
    for (const std::string& id : c.getPlayerIds()) {
        Context member = c.as(id);
        if (member.player["user"]["alliance_id"] != alliance) continue;
        const Json letter = letterFrom(c, kAlliance, c.params);
        send(member, id == c.uid ? letter.with({{"viewed", 1}}) : letter);
    }
    return {{"flag", true}};
}

/// A mail of the player's, or one that another lord ("target") shared into chat, which its readers open: the rest of
/// another lord's mail is his alone.
const Json& readableLetter(Context& c, const Json& id) {
    const std::string target = c.params["target"].asString();
    if (target.empty() || target == c.uid) return requireLetter(c, id);
    require(c.hasPlayer(target), kNoSuchMail);
    Context owner = c.as(target);
    const Json& letter = requireLetter(owner, id);
    require(letter["shared"].asInt() == 1, kNoSuchMail);
    return letter;
}

Json showMail(Context& c) { return toClient(c, readableLetter(c, c.params["letter_id"])); }

Json battleDetails(Context& c) {
    const Json& details = readableLetter(c, c.params["mail_id"])["details"];
    // The detail window reads the first page alone: a page holds everyone who fought, however many they were.
    const size_t perPage = std::max<size_t>(kDetailsPerPage, details.size());
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    Json rows = Json::array();
    for (size_t row = page * perPage; row < details.size() && rows.size() < perPage; ++row) rows.push(details.at(row));
    // The names that the server gave its own sides, as a camp of bandits, in the reader's words, as the mail has them.
    c.inPlayersWords(rows);
    return {{"mail_id", c.params["mail_id"]},
            {"per_page_limit", static_cast<int64_t>(perPage)},
            {"item_count", static_cast<int64_t>(details.size())},
            {"page", page},
            {"detail_list", rows}};
}

/// A report shared into chat: a report message of the channel whose card names the mail, which its readers open.
Json shareReport(Context& c) {
    Json& letter = requireLetter(c, c.params["letter_id"]);
    letter["shared"] = 1;
    return chat::post(c, {{"message", letter["topic"]},
                          {"type", kReportMessage},
                          {"chat_params", ""},
                          {"local_params", Json::array({reportCard(c, c.uid, letter["id"])}).dump()},
                          {"report", {{"uid", c.uid}, {"letter_id", letter["id"]}}}});
}

/// Those the player has letters from, or by name for a search.
Json contacts(Context& c) {
    const int64_t type = c.params["type"].asInt();
    std::vector<std::string> ids;
    if (type == kKeywordContacts) {
        ids = playersNamed(c, c.params["keyword"].asString());
    } else {
        for (const auto& [id, letter] : letters(c).members()) {
            const std::string owner = letter["owner"].asString();
            if (!owner.empty() && owner != c.uid && c.hasPlayer(owner) && std::ranges::find(ids, owner) == ids.end())
                ids.push_back(owner);
        }
    }
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    Json list = Json::array();
    for (size_t index = page * kPageSize; index < ids.size() && list.size() < kPageSize; ++index)
        list.push(describe(c, ids[index]).with({{"id", static_cast<int64_t>(index + 1)}}));
    return {{"type", type},
            {"per_page_limit", kPageSize},
            {"item_count", static_cast<int64_t>(ids.size())},
            {"page", page},
            {"list", list}};
}

Json searchPlayers(Context& c) {
    // A search of no text (spaces only) would list every player: it is refused.
    const std::string nickname = c.params["nickname"].asString();
    require(nickname.find_first_not_of(" \t") != std::string::npos);
    // Each lord found tells whether the own alliance has invited him, or bars him, which the alliance's searches show.
    Json list = Json::array();
    for (const std::string& id : playersNamed(c, nickname)) list.push(recruiting::searchResult(c, id));
    return {{"list", list}};
}

/// Files the canned mail of a list, a letter of an alliance only where that alliance stands in the realm; gives back
/// what it filed.
std::vector<Json> fileCanned(Context& c, const char* list) {
    const Json samples = c.canned(list, c.now);
    std::vector<Json> filed;
    for (Json sample : samples["list"]) {
        if (sample.has("owner_a_shortname")) {
            sample["owner_aid"] = alliance::seeded(c, sample["owner_a_shortname"].asString());
            if (!alliance::signLetter(c, sample)) continue;
        }
        file(c, sample);
        filed.push_back(std::move(sample));
    }
    return filed;
}

/// What a lord finds on his first day: the steward's welcome, the notices of the realm and an invitation, all dated
/// as he is made and filed oldest first, so that the welcome stands on top. The player is not logged in yet. A reward
/// that a mail tells of rather than carries ("reward_content", whose reader offers nothing to collect) is his as it
/// comes.
void giveWelcome(Context& c) {
    for (const Json& letter : fileCanned(c, "new_player_mail")) {
        for (const auto& [resource, amount] : letter["params"]["reward_content"]["rss"].members())
            city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    }
}

}  // namespace

int32_t letterKind(int64_t folder) { return folder == kAlliance ? kAllianceLetter : kPersonalLetter; }

Json worded(const std::string& english, Json values) { return {{"english", english}, {"values", std::move(values)}}; }

Json textOf(const Json& letter, const char* field) {
    if (!letter.has("texts")) return letter[field];
    return {{"texts", letter["texts"]}, {"field", field}, {"filed", letter[field]}};
}

Json signedBy(Context& sender, Json letter) {
    const Json& user = sender.player["user"];
    letter.merge({{"owner", sender.uid},
                  {"owner_sid", kServerId},
                  {"ownername", nameOf(sender)},
                  {"ownerhead", user["head"].asInt(1)},
                  {"owner_aid", user["alliance_id"]},
                  {"owner_a_name", alliance::nameOf(sender, user["alliance_id"].asString())},
                  {"owner_a_shortname", user["alliance_shortname"]}});
    Json& params = letter["params"];
    if (!params.isObject()) params = Json::object();
    params.erase("custom_head");
    if (const std::string head = custom_head::shown(sender.player); !head.empty()) params["custom_head"] = head;
    return letter;
}

namespace {

constexpr int32_t kScoutReport = 7;
constexpr int32_t kCityBattleReport = 12;
constexpr int32_t kMonsterHuntReport = 24;

/// One side of a shared report's card, under `side` ("my" or "other"): a lord by his name and alliance as they stand
/// now, or whatever else fought by the name and tag that the report gives it.
Json cardSide(Context& c, const std::string& side, const std::string& uid, const Json& named) {
    std::string nickname = named["name"].asString(named["nickname"].asString());
    std::string shortName = named["a_shortname"].asString();
    std::string allianceName = named["a_name"].asString();
    if (!uid.empty() && c.hasPlayer(uid)) {
        Context lord = c.as(uid);
        nickname = nameOf(lord);
        const std::string allianceId = alliance::allianceOf(lord);
        shortName = alliance::shortNameOf(c, allianceId);
        allianceName = alliance::nameOf(c, allianceId);
    }
    return {{side + "_uid", uid},
            {side + "_nickname", nickname},
            {side + "_alliance_short_name", shortName},
            {side + "_alliance_name", allianceName}};
}

}  // namespace

Json reportCard(Context& c, const std::string& sharer, const Json& letterId) {
    if (!c.hasPlayer(sharer)) return nullptr;
    Context owner = c.as(sharer);
    const Json& letter = std::as_const(owner.player)["mail"]["letters"][letterId];
    if (letter.isNull()) return nullptr;
    const Json& params = letter["params"];
    const int64_t subtype = letter["subtype"].asInt();
    Json card = {{"letter_id", letter["id"]},
                 {"subtype", subtype},
                 {"battle_status", params["battle_status"].asInt()},
                 {"battle_new_status", params["battle_new_status"].asInt()}};
    card.merge(cardSide(c, "my", sharer, Json::object()));
    if (subtype == kCityBattleReport) {
        // The side that the report's owner did not fight on: he attacked ("battle_flag" 1) or held out.
        const Json& contents = params["contents"];
        const Json& other = params["battle_flag"].asInt() == 1 ? contents["def"] : contents["att"];
        card.merge(cardSide(c, "other", other["uid"].asString(), other));
    } else if (subtype == kScoutReport) {
        card.merge(cardSide(c, "other", "", params));
    } else if (subtype == kMonsterHuntReport) {
        const Json& monster = params["monster_cfg"];
        card.merge({{"monster_name", monster["name"].asString(params["contents"]["def"]["name"].asString())},
                    {"monster_level", monster["level_monster"].asInt()},
                    {"monster_cirt", params["cirt"].asInt()}});
    }
    return card;
}

// A developed city has a past: one mail of every other kind, reports, rewards and trades, so that each can be opened,
// and older letters, more than a page of them, and a thread of two.
void givePast(Context& c) {
    fileCanned(c, "past_mail");
    for (int32_t n = 0; n < kSampleLetters; ++n) {
        const std::string sender = kSampleSenders[n % std::size(kSampleSenders)];
        file(c, {{"type", kInbox},
                 {"subtype", kPersonalLetter},
                 {"ownername", sender},
                 {"topic", "News from " + sender + ", day " + std::to_string(n + 1)},
                 {"message", "The roads are quiet and the harvest is in. Write if you need anything."},
                 {"datatime", c.nowSeconds() - (n + 2) * kSampleLetterGap},
                 {"viewed", n % 3 == 0 ? 0 : 1}});
    }
    const Json thread = file(c, {{"type", kInbox},
                                 {"subtype", kPersonalLetter},
                                 {"ownername", "Aldric"},
                                 {"topic", "About the border"},
                                 {"message", "Shall we meet at the river to settle the border?"},
                                 {"datatime", c.nowSeconds() - 90}})["id"];
    file(c, {{"type", kInbox},
             {"subtype", kPersonalLetter},
             {"reply_id", thread},
             {"ownername", "Aldric"},
             {"topic", "Re: About the border"},
             {"message", "I will wait for you at the ford at noon."},
             {"datatime", c.nowSeconds() - 70}});
}

namespace {

const Registration kMail({
    .name = "mail",
    .commands =
        {
            {"glo", overview},
            {"glbnt", listFolder},
            {"glg", listThread},
            {"lr", countsAfter(marking("viewed", 1, kByIds))},
            {"lra", countsAfter(marking("viewed", 1, kByThread | kByFolder))},
            {"la", countsAfter(marking("archived", 1, kByIds | kByThread))},
            {"lu", countsAfter(unsaveNamed)},
            {"ld", countsAfter([](Context& c) { return remove(c, kByIds); })},
            {"lda", countsAfter([](Context& c) { return remove(c, kByThread | kByFolder); })},
            {"lgar", collectOne},
            {"lgara", collectAll},
            {"wl", writeByName},
            {"wlbu", writeByUid},
            {"lre", reply},
            {"wal", writeToAlliance},
            {"gld", showMail},
            {"gbd", battleDetails},
            {"brs", shareReport},
            {"gcl", contacts},
            {"subn", searchPlayers},
        },
    // A fight's report made whole and filed, as a march files it: for the kinds of report that no march of the tests
    // files.
    .operations = {{"file report",
                    [](Context& c) {
                        const Json report = reports::completed(c, c.params["report"], c.params["march"]);
                        return Json{{"report", report}, {"mail_id", send(c, report)}};
                    }}},
    .onNewPlayer = giveWelcome,
    .onDevelop = givePast,
    .onLoggedIn = [](Context& c) { c.push("eglo", overview(c)); },
});

}  // namespace

void requireComposable(const Json& params) {
    require(isTyped(params["topic"], kLongestTopic, Typed::kLine), kBadTopic);
    require(isTyped(params["message"], kLongestMessage, Typed::kLines), kBadMessage);
    const Json& carried = params["params"];
    require(carried.isNull() || (carried.isObject() && carried.dump().size() <= kLargestLetterParams),
            kLetterOverloaded);
}

int64_t send(Context& recipient, Json mail) {
    const Json& stored = file(recipient, std::move(mail));
    const Json letter = toClient(recipient, stored);
    // The letters that one event brings a lord reach his game together, in the order they were filed.
    const bool joined = recipient.amendPush({"pl", "pll"}, [&](std::string& command, Json& content) {
        if (command == "pl") content = {{"letter_item_list", Json::array({content["letter_item"]})}};
        command = "pll";
        content["letter_item_list"].push(letter);
    });
    if (!joined) recipient.push("pl", {{"letter_item", letter}});
    pushCounts(recipient);
    return stored["id"].asInt();
}

bool isInvitation(Context& c, const std::string& allianceId, int64_t letterId) {
    const Json& box = std::as_const(c.player)["mail"]["letters"];
    const Json& letter = box[letterId];
    return letter["type"].asInt() == kAlliance && letter["subtype"].asInt() == kAllianceInvitation &&
           letter["owner_aid"].asString() == allianceId && letter["params"]["status"].asInt() == 0;
}

std::vector<std::pair<int64_t, std::string>> openInvitations(Context& c) {
    std::vector<std::pair<int64_t, std::string>> open;
    for (const auto& [id, letter] : std::as_const(c.player)["mail"]["letters"].members()) {
        const std::string allianceId = letter["owner_aid"].asString();
        if (isInvitation(c, allianceId, letter["id"].asInt())) open.emplace_back(letter["id"].asInt(), allianceId);
    }
    std::ranges::sort(open);
    return open;
}

void answerInvitation(Context& c, const std::string& allianceId, int64_t letterId) {
    if (isInvitation(c, allianceId, letterId)) letters(c)[letterId]["params"]["status"] = 1;
}

void answerInvitations(Context& c, const std::string& allianceId) {
    for (auto& [id, letter] : letters(c).members()) {
        if (isInvitation(c, allianceId, letter["id"].asInt())) letter["params"]["status"] = 1;
    }
}

}  // namespace sandbox::mail
