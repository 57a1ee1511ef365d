// The web pages to which the game links.

#include <fmt/format.h>

#include "Sandbox/Feature.h"

namespace sandbox {
namespace {

/// Each document's page is named after its type.
Json getAddresses(Context& c) {
    Json addresses = Json::object();
    for (const Json& type : c.params["ids"]) addresses[type] = c.url("/" + type.asString());
    return {{"data", addresses}};
}

auto page(const char* title, const char* text) {
    return
        [=](Context&) { return fmt::format("<!DOCTYPE html><title>{0}</title><h1>{0}</h1><p>{1}</p>", title, text); };
}

/// The two documents to which a player consents, each with its sections and a link to the other.
constexpr char kTermsOfUse[] = R"(<!DOCTYPE html><title>Terms of use</title>
<h1>Terms of use</h1>
<p>This server runs on your own computer, for your own play.</p>
<h2>Your account</h2>
<p>Your lord belongs to this computer's profile. Keep the profile to yourself: whoever has it plays as you.</p>
<h2>Fair play</h2>
<ul><li>Play with the game as it comes; do not change its files to gain resources.</li>
<li>Treat the lords you meet in chat and mail with respect.</li></ul>
<h2>Your data</h2>
<p>What the game keeps about you is told in the <a href="/privacy_policy">privacy policy</a>.</p>)";

constexpr char kPrivacyPolicy[] = R"(<!DOCTYPE html><title>Privacy policy</title>
<h1>Privacy policy</h1>
<p>What you do in the game stays on your own computer.</p>
<h2>What is kept</h2>
<ul><li>Your lord, city, troops and items, so that you find them again.</li>
<li>The messages that you send in chat and mail, so that others can read them.</li></ul>
<h2>What is not</h2>
<p>Nothing is sent to anyone outside this computer, and nothing is sold.</p>
<p>How the game may be played is told in the <a href="/terms_of_use">terms of use</a>.</p>)";

const Registration kDocuments({
    .name = "documents",
    .commands = {{"gcdn", getAddresses}},
    .pages =
        {
            {"/terms_of_use", [](Context&) { return std::string(kTermsOfUse); }},
            {"/privacy_policy", [](Context&) { return std::string(kPrivacyPolicy); }},
            {"/news", page("News", "The kingdom will open again as soon as maintenance has ended.")},
            {"/community", page("Community", "A local game has no community page.")},
            {"/store", page("Store", "A local game has no store page.")},
        },
});

}  // namespace
}  // namespace sandbox
