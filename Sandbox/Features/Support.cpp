// The support desk's pages: the questions that players ask most, and the conversation with support about a topic.
// The game on a computer shows them where a phone opens its support desk, in the language that the address asks for
// (its "lang"). Their texts are the data file's "web_texts".

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Documents.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

/// The data setting that names the help articles of the terms of use (k1) and of the privacy policy (k2).
constexpr char kDocumentArticles[] = "publish_id_hs";
/// The section of the help on the terms and the privacy policy, to which the account's form sends the player.
constexpr char kDocumentsSection[] = "41";

/// The pictures of the help and of the conversation, as the settings' rows show them.
constexpr char kHelpPicture[] = "more_icon_100.png";
constexpr char kConversationPicture[] = "more_icon_200.png";

/// The questions and their answers, from the page's texts.
std::string questions(const Json& texts) {
    std::string body;
    for (const Json& entry : texts["questions"]) {
        body += fmt::format("<h2>{}</h2><p>{}</p>", entry.at(0).asString(), entry.at(1).asString());
    }
    return body;
}

/// What the first of the game's tags that names a topic is called; the tags that the desk adds for the staff name none.
std::string topicOf(const Json& texts, const std::string& tags) {
    size_t start = 0;
    while (start <= tags.size()) {
        size_t end = tags.find(',', start);
        if (end == std::string::npos) end = tags.size();
        const std::string tag = tags.substr(start, end - start);
        if (!tag.empty() && texts["topics"].has(tag)) return texts["topics"][tag].asString();
        start = end + 1;
    }
    return {};
}

Json supportPage(Context& c) {
    const Json texts = pageTexts(c);
    const std::string path = c.params["path"].asString();
    if (path == "conversation") {
        const std::string topic = topicOf(texts, c.params["tags"].asString());
        const std::string wish = topic.empty() ? texts["contact_any"].asString()
                                               : fmt::format(fmt::runtime(texts["contact_topic"].asString()), topic);
        return webPage(texts["contact_title"].asString(), kConversationPicture,
                       fmt::format("<p>{}</p><p class=\"note\">{}</p>{}", wish, texts["contact_note"].asString(),
                                   questions(texts)));
    }
    // The desk's articles on the documents to which a player consents, which the consent and the account's terms link
    // to: the help articles that the data setting names, and the account's section on them.
    const Json& articles = c.table("data_config")[kDocumentArticles];
    const std::string id = c.params["id"].asString();
    if (path == "faq" && id == articles["k1"].asString()) return termsOfUsePage(c);
    if (path == "faq" && id == articles["k2"].asString()) return privacyPolicyPage(c);
    if (path == "section" && id == kDocumentsSection) return termsAndPrivacyPage(c);
    if (path == kSupportQuestionsPage || path == "section" || path == "faq") {
        return webPage(texts["faq_title"].asString(), kHelpPicture, questions(texts));
    }
    return webPage(texts["not_found_title"].asString(), kHelpPicture,
                   fmt::format("<p>{}</p>", texts["not_found"].asString()));
}

const Registration kSupport({
    .name = "support",
    .pages = {{kSupportDeskPath, supportPage}},
});

}  // namespace
}  // namespace sandbox
