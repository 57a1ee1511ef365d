// The support desk's pages: the questions that players ask most, and the conversation with support about a topic.
// The game on a computer shows them where a phone opens its support desk.

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Documents.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

struct Question {
    const char* question;
    const char* answer;
};

constexpr std::array kQuestions = {
    Question{"How do I make my city grow?",
             "Upgrade the Headquarters: every other building can rise only as high as it is. The quests tell you what "
             "to build next, and finishing them pays for the building."},
    Question{"Where do my resources come from?",
             "Farms, sawmills, quarries and mines make them at home; marches gather more from the fields of the world "
             "map, and the Warehouse keeps a share of them safe from raids."},
    Question{"How do I protect my city?",
             "Keep troops at home, build traps at the Wall and, before you leave the game for long, raise a shield "
             "with an item of the store."},
    Question{"Why should I join an alliance?",
             "Its members speed up your building and research with their help, reinforce your city, send you "
             "resources and fight with you in rallies."},
    Question{"What do heroes do?",
             "A hero leads your marches: his skills add to your troops' strength, and his gear, forged at the Iron "
             "Smith, adds more."},
    Question{"How do I speed up building?",
             "Ask your alliance for help once a building is under way: each member's help takes time off. Speed-up "
             "items take off more at once."},
    Question{"Can I move my city?",
             "A teleport item moves your city to another free tile of the world map, with its buildings and troops."},
    Question{"What are events?",
             "Events run for a few days each: reach their goals to earn rewards. The events screen lists those that "
             "are running now."},
};

/// The topics of a conversation, by the tag that the game gives it.
struct Topic {
    std::string_view tag;
    const char* name;
};

constexpr std::array kTopics = {
    Topic{"purchase", "a purchase"}, Topic{"troops", "your troops"},       Topic{"item", "an item"},
    Topic{"login", "logging in"},    Topic{"account", "your account"},     Topic{"report", "reporting a player"},
    Topic{"advice", "your advice"},  Topic{"reconnect", "the connection"}, Topic{"star", "what you think of the game"},
};

/// The data setting that names the help articles of the terms of use (k1) and of the privacy policy (k2).
constexpr char kDocumentArticles[] = "publish_id_hs";
/// The section of the help on the terms and the privacy policy, to which the account's form sends the player.
constexpr char kDocumentsSection[] = "41";

/// The pictures of the help and of the conversation, as the settings' rows show them.
constexpr char kHelpPicture[] = "more_icon_100.png";
constexpr char kConversationPicture[] = "more_icon_200.png";

std::string questions() {
    std::string body;
    for (const Question& entry : kQuestions) body += fmt::format("<h2>{}</h2><p>{}</p>", entry.question, entry.answer);
    return body;
}

/// The first of the game's tags that names a topic; the tags that the desk adds for the staff name none.
const char* topicOf(const std::string& tags) {
    size_t start = 0;
    while (start <= tags.size()) {
        size_t end = tags.find(',', start);
        if (end == std::string::npos) end = tags.size();
        const std::string_view tag(tags.data() + start, end - start);
        for (const Topic& topic : kTopics) {
            if (topic.tag == tag) return topic.name;
        }
        start = end + 1;
    }
    return nullptr;
}

Json supportPage(Context& c) {
    const std::string path = c.params["path"].asString();
    if (path == "conversation") {
        const char* topic = topicOf(c.params["tags"].asString());
        return webPage("Contact support", kConversationPicture,
                       fmt::format("<p>{}</p><p class=\"note\">This game runs on your own computer, so no one reads "
                                   "what is written here. The questions below answer what players ask most.</p>{}",
                                   topic ? fmt::format("You wish to write to us about {}.", topic)
                                         : std::string("You wish to write to us."),
                                   questions()));
    }
    // The desk's articles on the documents to which a player consents, which the consent and the account's terms link
    // to: the help articles that the data setting names, and the account's section on them.
    const Json& articles = c.table("data_config")[kDocumentArticles];
    const std::string id = c.params["id"].asString();
    if (path == "faq" && id == articles["k1"].asString()) return termsOfUsePage();
    if (path == "faq" && id == articles["k2"].asString()) return privacyPolicyPage();
    if (path == "section" && id == kDocumentsSection) return termsAndPrivacyPage();
    if (path == "faqs" || path == "section" || path == "faq") {
        return webPage("Questions and answers", kHelpPicture, questions());
    }
    return webPage("Not found", kHelpPicture, "<p>There is no such page of the support desk.</p>");
}

const Registration kSupport({
    .name = "support",
    .pages = {{"/support/", supportPage}},
});

}  // namespace
}  // namespace sandbox
