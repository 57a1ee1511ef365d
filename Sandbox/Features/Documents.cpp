// The web pages to which the game links.

#include "Sandbox/Features/Documents.h"

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

/// The languages of the server's pages, whose texts the data file holds, and the one of a language that it lacks.
constexpr char kPageTexts[] = "web_texts";
constexpr char kFallbackLanguage[] = "en";
constexpr char kPrivacyPolicyPath[] = "/privacy_policy";
constexpr char kTermsOfUsePath[] = "/terms_of_use";

/// The language of the player's game, as his last login told it.
std::string playersLanguage(const Context& c) { return c.language(); }

/// Each document's page is named after its type, and opens in the player's language.
Json getAddresses(Context& c) {
    Json addresses = Json::object();
    for (const Json& type : c.params["ids"]) addresses[type] = inPlayersLanguage(c, c.url("/" + type.asString()));
    return {{"data", addresses}};
}

auto page(const char* title, const char* picture, const char* text) {
    return [=](Context&) { return webPage(title, picture, fmt::format("<p>{}</p>", text)); };
}

/// A link between the two documents keeps the page's language.
std::string keepingLanguage(const Context& c, const std::string& html) {
    const std::string language = c.params["lang"].asString();
    if (language.empty()) return html;
    std::string kept = html;
    for (const std::string link : {"/privacy_policy\"", "/terms_of_use\""}) {
        const std::string withLanguage = link.substr(0, link.size() - 1) + "?lang=" + language + "\"";
        for (size_t at = kept.find(link); at != std::string::npos; at = kept.find(link, at + withLanguage.size()))
            kept.replace(at, link.size(), withLanguage);
    }
    return kept;
}

}  // namespace

std::string pageLanguage(const Context& c, const std::string& language) {
    const Json texts = c.canned(kPageTexts);
    // A page is asked for in a language of its address ("?lang="); a command's player reads in his game's.
    const std::string asked = c.uid.empty() ? c.params["lang"].asString() : "";
    for (const std::string& each : {language, asked, playersLanguage(c)}) {
        if (!each.empty() && texts.has(each)) return each;
    }
    return kFallbackLanguage;
}

Json pageTexts(const Context& c, const std::string& language) {
    return c.canned(kPageTexts)[pageLanguage(c, language)];
}

std::vector<std::string> pageLanguages(const Context& c) {
    std::vector<std::string> languages{kFallbackLanguage};
    for (const std::string& language : c.canned(kPageTexts).keys()) {
        if (language != kFallbackLanguage) languages.push_back(language);
    }
    return languages;
}

std::string privacyPolicyUrl(const Context& c, const std::string& language) {
    return c.url(kPrivacyPolicyPath) + "?lang=" + language;
}

std::string supportDeskUrl(const Context& c, const std::string& language) {
    return c.url(std::string(kSupportDeskPath) + kSupportQuestionsPage) + "?lang=" + language;
}

std::string inPlayersLanguage(const Context& c, const std::string& address) {
    const std::string language = playersLanguage(c);
    if (language.empty()) return address;
    return address + (address.find('?') == std::string::npos ? "?" : "&") + "lang=" + language;
}

std::string termsOfUsePage(const Context& c) {
    const Json texts = pageTexts(c);
    return webPage(texts["terms_title"].asString(), "flag_12.png", keepingLanguage(c, texts["terms"].asString()));
}

std::string privacyPolicyPage(const Context& c) {
    const Json texts = pageTexts(c);
    return webPage(texts["privacy_title"].asString(), "giftbag_chest.png",
                   keepingLanguage(c, texts["privacy"].asString()));
}

std::string termsAndPrivacyPage(const Context& c) {
    const Json texts = pageTexts(c);
    return webPage(texts["documents_title"].asString(), "flag_12.png",
                   keepingLanguage(c, fmt::format("<h2>{}</h2>{}<h2>{}</h2>{}", texts["terms_title"].asString(),
                                                  texts["terms"].asString(), texts["privacy_title"].asString(),
                                                  texts["privacy"].asString())));
}

namespace {

const Registration kDocuments({
    .name = "documents",
    .commands = {{"gcdn", getAddresses}},
    .pages =
        {
            {kWebPageStylePath, [](Context&) { return webPageStyle(); }},
            {kTermsOfUsePath, [](Context& c) { return termsOfUsePage(c); }},
            {kPrivacyPolicyPath, [](Context& c) { return privacyPolicyPage(c); }},
            {"/news", page("News", "map_bg_1.png", "The kingdom will open again as soon as maintenance has ended.")},
            {"/community", page("Community", "player_2.png.png", "A local game has no community page.")},
            {"/store", page("Store", "giftbag_crown.png", "A local game has no store page.")},
        },
});

}  // namespace
}  // namespace sandbox
