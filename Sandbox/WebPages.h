#pragma once

#include <string>
#include <string_view>

namespace sandbox {

/// Where the server's pages find the style sheet that they share.
inline constexpr char kWebPageStylePath[] = "/pages/kingdom.css";

/// The style sheet of the server's pages.
std::string webPageStyle();

/// A web page of the server's, in the kingdom's look: a banner with one of the game's pictures (a file of the content
/// server's "image" folder), the title, and `body`, which is HTML.
std::string webPage(std::string_view title, std::string_view picture, std::string_view body);

}  // namespace sandbox
