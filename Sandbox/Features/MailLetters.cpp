// Letters of the lords whom nobody plays: they answer what a player writes to them, and in a developed city one of
// them has written with two places of the map attached; the kingdom's tax notice there carries silver to collect.
// Owns no state of its own: what it writes is filed as mail.

#include "Sandbox/Features/MailLetters.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Mail.h"

namespace sandbox::letters {
namespace {

constexpr int32_t kLetterKind = 1;
constexpr int32_t kTaxNoticeKind = 27;
constexpr int32_t kTaxNoticeText = 40008;
constexpr int32_t kSilverTier = 600004;

std::string letterName(Context& c) {
    const std::string nickname = c.player["user"]["nickname"].asString();
    return nickname.empty() ? "Lord " + c.uid : nickname;
}

Json letterOf(Context& sender, Context& target, const Json& topic, const Json& message, const Json& params) {
    return mail::signedBy(sender, {{"type", mail::kInbox},
                                   {"subtype", kLetterKind},
                                   {"target", target.uid},
                                   {"target_sid", kServerId},
                                   {"topic", topic},
                                   {"message", message},
                                   {"params", params}});
}

Json place(int32_t x, int32_t y, const char* name, int32_t type) {
    return {{"tileType", 1}, {"tileHead", 0}, {"server_id", kServerId}, {"x", x}, {"y", y},
            {"name", name},  {"type", type}};
}

/// A neighbour's letter with two places attached, and the kingdom's tax notice with silver to collect.
void writeToDevelopedCity(Context& c) {
    for (const std::string& id : c.getPlayerIds()) {
        if (id == c.uid) continue;
        Context neighbour = c.as(id);
        const Json places = Json::array({place(120, 240, "Iron hills", 1), place(300, 410, "Their camp", 3)});
        mail::send(c, letterOf(neighbour, c, "Two places worth a look",
                               "My lord, the hills to the north hold iron, and a camp of raiders lies to the east. "
                               "Shall we ride out together?",
                               {{"favorite", places}}));
        break;
    }
    mail::send(c, {{"type", mail::kSystem},
                   {"subtype", kTaxNoticeKind},
                   {"topic", "Taxes collected"},
                   {"params", {{"mailid", kTaxNoticeText}, {"taxes", 4500}, {"event_name", "the market week"}}},
                   {"attachment", {{"rss", {{std::to_string(kSilverTier), 3000}}}}}});
}

const Registration kMailLetters({
    .name = "mail-letters",
    .onDevelop = writeToDevelopedCity,
});

}  // namespace

bool isPlayed(Context& c, const std::string& uid) {
    for (const auto& [type, accounts] : c.world("logins").members()) {
        for (const auto& [account, player] : accounts.members()) {
            if (player.asString() == uid) return true;
        }
    }
    return false;
}

void answerIfUnplayed(Context& writer, Context& target, int64_t letterId, const Json& letter) {
    if (target.isOnline() || isPlayed(writer, target.uid)) return;
    const Json answer =
        letterOf(target, writer, "Re: " + letter["topic"].asString(),
                 "Well met, " + letterName(writer) + ". Your letter reached me; I will gladly do as you ask.",
                 Json::object())
            .with({{"reply_id", letterId}});
    mail::send(target, answer);
    mail::send(writer, answer);
}

void answerForTheGame(Context& writer, const Json& original, int64_t thread) {
    Json answer{{"type", original["type"]},
                {"subtype", mail::letterKind(original["type"].asInt())},
                {"ownername", original["ownername"]},
                {"target", writer.uid},
                {"target_sid", kServerId},
                {"reply_id", thread},
                {"topic", original["topic"]},
                {"message", ""},
                {"params", Json::object()},
                // Worded as the lord reads it, in the language that his game plays in then.
                {"worded",
                 {{"topic", mail::worded("Re: {0}", Json::array({mail::textOf(original, "topic")}))},
                  {"message", mail::worded("Thank you, {0}. Your letter reached me; I am at your service whenever "
                                           "you need me.",
                                           Json::array({letterName(writer)}))}}}};
    // The sender keeps the name that the original's texts give him, and the alliance in whose name he wrote, which
    // the mail shows by its name and tag as they stand.
    if (original.has("texts")) answer["texts"] = original["texts"];
    for (const char* field : {"owner_aid", "owner_a_name", "owner_a_shortname"}) {
        if (original.has(field)) answer[field] = original[field];
    }
    mail::send(writer, std::move(answer));
}

}  // namespace sandbox::letters
