#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The text of a web page, as the engine's own web view shows it: headings, paragraphs and list items of text runs,
/// some of them links. Scripts, styles, pictures and forms are left out.
struct WebPage {
    struct Run {
        std::string text;
        /// The link's address as the page writes it; empty for plain text.
        std::string href;
    };
    struct Block {
        enum class Kind { Heading, Paragraph, Item };
        Kind kind = Kind::Paragraph;
        /// 1 to 6 for a heading.
        int level = 0;
        std::vector<Run> runs;

        std::string text() const;
        /// The first link of the block, or empty.
        std::string firstLink() const;
    };

    std::string title;
    std::vector<Block> blocks;
};

/// Reads the text of an HTML document. Anything it does not know it passes over; it never fails.
WebPage parseWebPage(std::string_view html);

/// The address that `href` names on the page at `base`: absolute ones as they are, "/path" on base's host, others
/// beside base's last "/". Empty for schemes other than http and https.
std::string resolveWebAddress(const std::string& base, const std::string& href);

/// "http://host:port" of an address, or empty.
std::string webOrigin(const std::string& address);

}  // namespace engine
