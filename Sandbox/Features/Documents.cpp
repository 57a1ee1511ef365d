// The web pages to which the game links.

#include "Sandbox/Features/Documents.h"

#include <fmt/format.h>

#include "Sandbox/Feature.h"
#include "Sandbox/WebPages.h"

namespace sandbox {
namespace {

/// Each document's page is named after its type.
Json getAddresses(Context& c) {
    Json addresses = Json::object();
    for (const Json& type : c.params["ids"]) addresses[type] = c.url("/" + type.asString());
    return {{"data", addresses}};
}

auto page(const char* title, const char* picture, const char* text) {
    return [=](Context&) { return webPage(title, picture, fmt::format("<p>{}</p>", text)); };
}

/// The two documents to which a player consents, each with its sections and a link to the other.
constexpr char kTermsOfUse[] = R"(<p>This server runs on your own computer, for your own play.</p>
<h2>Your account</h2>
<p>Your lord belongs to this computer's profile. Keep the profile to yourself: whoever has it plays as you.</p>
<h2>Fair play</h2>
<ul><li>Play with the game as it comes; do not change its files to gain resources.</li>
<li>Treat the lords you meet in chat and mail with respect.</li></ul>
<h2>Your data</h2>
<p class="note">What the game keeps about you is told in the <a href="/privacy_policy">privacy policy</a>.</p>)";

constexpr char kPrivacyPolicy[] = R"(<p>What you do in the game stays on your own computer.</p>
<h2>What is kept</h2>
<table><tr><th>What</th><th>Why</th></tr>
<tr><td>Your lord, city, troops and items</td><td>So that you find them again</td></tr>
<tr><td>Your messages in chat and mail</td><td>So that others can read them</td></tr></table>
<h2>What is not</h2>
<p>Nothing is sent to anyone outside this computer, and nothing is sold.</p>
<p class="note">How the game may be played is told in the <a href="/terms_of_use">terms of use</a>.</p>)";

}  // namespace

std::string termsOfUsePage() { return webPage("Terms of use", "flag_12.png", kTermsOfUse); }
std::string privacyPolicyPage() { return webPage("Privacy policy", "giftbag_chest.png", kPrivacyPolicy); }
std::string termsAndPrivacyPage() {
    return webPage("Terms and privacy", "flag_12.png",
                   fmt::format("<h2>Terms of use</h2>{}<h2>Privacy policy</h2>{}", kTermsOfUse, kPrivacyPolicy));
}

namespace {

const Registration kDocuments({
    .name = "documents",
    .commands = {{"gcdn", getAddresses}},
    .pages =
        {
            {kWebPageStylePath, [](Context&) { return webPageStyle(); }},
            {"/terms_of_use", [](Context&) { return termsOfUsePage(); }},
            {"/privacy_policy", [](Context&) { return privacyPolicyPage(); }},
            {"/news", page("News", "map_bg_1.png", "The kingdom will open again as soon as maintenance has ended.")},
            {"/community", page("Community", "player_2.png.png", "A local game has no community page.")},
            {"/store", page("Store", "giftbag_crown.png", "A local game has no store page.")},
        },
});

}  // namespace
}  // namespace sandbox
