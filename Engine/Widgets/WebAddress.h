#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text work that both the engine's web view and the page layout do on addresses and sheets. It calls nothing else
// of the engine, so that the layout's module is built from it too.
namespace engine {

/// The address that `href` names on the page at `base`: absolute ones as they are, "/path" on base's host, others
/// beside base's last "/". Empty for schemes other than http and https.
std::string resolveWebAddress(const std::string& base, const std::string& href);

/// "http://host:port" of an address, or empty.
std::string webOrigin(const std::string& address);

/// The text with its ASCII letters in lower case.
std::string lowerCase(std::string_view text);

/// Where a part of a text ends at `at` or before it without cutting a character of UTF-8 in two.
size_t characterBoundary(std::string_view text, size_t at);

/// Adds a style sheet's address to a page's list once, while there is room for it.
void addStyleSheet(std::vector<std::string>& sheets, std::string address);

}  // namespace engine
