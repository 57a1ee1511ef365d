/*
 * Finds the origin of web addresses, resolves links against their page and collects the sheets
 * that a style sheet imports. Resolving rests on webOrigin(), whose empty result marks a scheme
 * other than http and https; addStyleSheet() drops empty addresses, so importsOf() can hand it
 * each result unchecked.
 */
#include "Engine/Widgets/WebAddress.h"

#include <algorithm>
#include <cctype>

#include "Engine/Widgets/WebPage.h"

namespace engine {

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Bytes of the form 10xxxxxx continue a character. In "aé", which is 3 bytes long, a cut at 2
// would split the "é" and moves back to 1.
size_t characterBoundary(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) --at;
    return at;
}

void addStyleSheet(std::vector<std::string>& sheets, std::string address) {
    if (address.empty() || sheets.size() >= WebPage::kMaxStyleSheets) return;
    if (std::ranges::find(sheets, address) == sheets.end()) sheets.push_back(std::move(address));
}

std::vector<std::string> WebPage::importsOf(std::string_view css, const std::string& address) {
    std::vector<std::string> sheets;
    // Lower case keeps each byte in its place, so offsets found in this copy hold for `css` too.
    const std::string text = lowerCase(css.substr(0, kMaxStyleSheetBytes));
    constexpr std::string_view kImport = "@import";
    for (size_t at = text.find(kImport); at != std::string::npos; at = text.find(kImport, at)) {
        at += kImport.size();
        const auto skipSpaces = [&] {
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        };
        skipSpaces();
        if (text.compare(at, 4, "url(") == 0) {
            at += 4;
            skipSpaces();
        }
        // Without a quote this is 0, and the address ends at a space, ")" or ";".
        const char quote = at < text.size() && (text[at] == '"' || text[at] == '\'') ? text[at++] : 0;
        const size_t start = at;
        while (at < text.size() &&
               (quote ? text[at] != quote
                      : !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != ')' && text[at] != ';')) {
            ++at;
        }
        // The address as the sheet writes it, not in lower case.
        addStyleSheet(sheets, resolveWebAddress(address, std::string(css.substr(start, at - start))));
    }
    return sheets;
}

std::string webOrigin(const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    const std::string protocol = lowerCase(address.substr(0, scheme));
    if (protocol != "http" && protocol != "https") return {};
    const size_t path = address.find_first_of("/?#", scheme + 3);
    return lowerCase(address.substr(0, path));
}

std::string resolveWebAddress(const std::string& base, const std::string& href) {
    if (href.find("://") != std::string::npos) return webOrigin(href).empty() ? std::string() : href;
    // A colon behind the first slash belongs to a path, so "a/b:c" goes on as a relative address.
    if (href.find(':') != std::string::npos && href.find(':') < href.find('/')) return {};  // mailto:, javascript:
    const std::string origin = webOrigin(base);
    if (origin.empty()) return {};
    if (href.starts_with("/")) return origin + href;
    const std::string path = base.substr(origin.size());
    const size_t slash = path.rfind('/');
    return origin + (slash == std::string::npos ? "/" : path.substr(0, slash + 1)) + href;
}

}  // namespace engine
