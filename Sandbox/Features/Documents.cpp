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

const Registration kDocuments({
    .name = "documents",
    .commands = {{"gcdn", getAddresses}},
    .pages =
        {
            {"/terms_of_use", page("Terms of use", "This server runs on your own computer, for your own play.")},
            {"/privacy_policy", page("Privacy policy", "What you do in the game stays on your own computer.")},
            {"/news", page("News", "The kingdom will open again as soon as maintenance has ended.")},
            {"/community", page("Community", "A local game has no community page.")},
            {"/store", page("Store", "A local game has no store page.")},
        },
});

}  // namespace
}  // namespace sandbox
