/*
 * Wraps a page's content in the shared HTML frame and hands out the style sheet separately; the
 * two meet only in kWebPageStylePath, under which webPageStyle() has to be served for the look to
 * apply.
 */
#include "Sandbox/WebPages.h"

#include <fmt/format.h>

namespace sandbox {

namespace {

/// Parchment and ink, with the kingdom's blue and gold.
constexpr char kStyle[] = R"(
html { background-color: #efe6d2 }
body { margin: 0; color: #3a3026; font-family: Lato; font-size: 17px; line-height: 1.4 }
.banner { background-color: #23395b; border-bottom: 4px solid #c9a227; padding: 12px 16px; text-align: center }
.banner img { width: 96px; height: 96px }
.banner h1 { color: #f6e7b4; font-family: Vollkorn; font-size: 28px; margin: 6px 0 0 0 }
.page { margin: 0; padding: 8px 18px 18px 18px }
h2 { color: #23395b; font-family: Vollkorn; font-size: 21px; border-bottom: 1px solid #c9a227; margin: 14px 0 6px 0 }
p { margin: 0 0 10px 0 }
ul { padding-left: 24px; margin: 0 0 10px 0 }
li { margin-bottom: 4px }
a { color: #7a3b12 }
.note { background-color: #f8f2e2; border: 1px solid #c9a227; border-left: 5px solid #c9a227; padding: 8px 12px;
        margin: 12px 0 }
table { border-collapse: collapse; margin: 6px 0 12px 0 }
td, th { border: 1px solid #b9a98a; padding: 4px 10px; text-align: left }
th { background-color: #23395b; color: #f6e7b4 }
)";

}  // namespace

std::string webPageStyle() { return kStyle; }

// The arguments go in as they stand, which keeps the markup of `body`, so `title` and `picture`
// must already be fit for HTML. Braces in them stay plain text, since fmt reads fields only in the
// format string.
std::string webPage(std::string_view title, std::string_view picture, std::string_view body) {
    // One title fills both {0} fields, and a picture "a.png" becomes /content/image/a.png. Literal
    // braces added here must be doubled.
    return fmt::format(R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>{0}</title>
<link rel="stylesheet" href="{1}"></head>
<body><div class="banner"><img src="/content/image/{2}" alt=""><h1>{0}</h1></div>
<div class="page">{3}</div></body></html>)",
                       title, kWebPageStylePath, picture, body);
}

}  // namespace sandbox
