#include "Engine/Widgets/WebPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

/// The character references that documents use; numeric ones below 128 too.
std::string decodeEntities(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (end == std::string_view::npos || end - i > 8) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        std::string_view replacement;
        std::string numeric;
        if (!name.empty() && name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string digits(name.substr(hex ? 2 : 1));
            const long code = digits.empty() ? -1 : std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
            if (code > 0 && code < 128) numeric = std::string(1, static_cast<char>(code));
            replacement = numeric;
        } else {
            for (const auto& [entity, value] : kNamed) {
                if (entity == name) replacement = value;
            }
        }
        if (replacement.empty()) {
            out += text[i];
            continue;
        }
        out += replacement;
        i = end;
    }
    return out;
}

/// The value of one attribute of a tag's inside ("a href='x'"), or empty.
std::string attribute(std::string_view tag, std::string_view name) {
    const std::string low = lower(tag);
    for (size_t at = low.find(name); at != std::string::npos; at = low.find(name, at + 1)) {
        if (at == 0 || !isSpace(low[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size()) return {};
        const char quote = tag[i] == '"' || tag[i] == '\'' ? tag[i] : 0;
        const size_t start = quote ? i + 1 : i;
        size_t end = start;
        while (end < tag.size() && (quote ? tag[end] != quote : !isSpace(tag[end]))) ++end;
        return decodeEntities(tag.substr(start, end - start));
    }
    return {};
}

/// Builds the blocks as the parser meets text and tags.
class PageBuilder {
public:
    void text(std::string_view raw) {
        const std::string decoded = decodeEntities(raw);
        for (const char c : decoded) {
            if (isSpace(c)) {
                pendingSpace_ = true;
                continue;
            }
            if (!inTitle_ && !open_) start(WebPage::Block::Kind::Paragraph, 0);
            std::string& target = inTitle_ ? page_.title : run().text;
            if (pendingSpace_ && !target.empty()) target += ' ';
            pendingSpace_ = false;
            target += c;
        }
    }

    void tag(std::string_view inside) {
        const bool closing = !inside.empty() && inside[0] == '/';
        std::string_view body = closing ? inside.substr(1) : inside;
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !isSpace(body[nameEnd]) && body[nameEnd] != '/') ++nameEnd;
        const std::string name = lower(body.substr(0, nameEnd));
        if (name == "title") {
            inTitle_ = !closing;
        } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
            closing ? end() : start(WebPage::Block::Kind::Heading, name[1] - '0');
        } else if (name == "li") {
            closing ? end() : start(WebPage::Block::Kind::Item, 0);
        } else if (name == "p" || name == "div" || name == "br" || name == "ul" || name == "ol" || name == "section" ||
                   name == "tr" || name == "blockquote") {
            end();
        } else if (name == "a") {
            href_ = closing ? std::string() : attribute(body, "href");
            if (open_) split();
        }
    }

    WebPage finish() {
        end();
        return std::move(page_);
    }

private:
    void start(WebPage::Block::Kind kind, int level) {
        end();
        page_.blocks.push_back({.kind = kind, .level = level, .runs = {}});
        open_ = true;
        split();
    }

    void end() {
        if (!open_) return;
        WebPage::Block& block = page_.blocks.back();
        std::erase_if(block.runs, [](const WebPage::Run& r) { return r.text.empty(); });
        if (block.runs.empty()) page_.blocks.pop_back();
        open_ = false;
        pendingSpace_ = false;
    }

    /// A new run begins where a link begins or ends.
    void split() {
        std::vector<WebPage::Run>& runs = page_.blocks.back().runs;
        if (!runs.empty() && runs.back().text.empty()) {
            runs.back().href = href_;
            return;
        }
        if (pendingSpace_ && !runs.empty()) runs.back().text += ' ';
        pendingSpace_ = false;
        runs.push_back({.text = {}, .href = href_});
    }

    WebPage::Run& run() { return page_.blocks.back().runs.back(); }

    WebPage page_;
    std::string href_;
    bool open_ = false;
    bool inTitle_ = false;
    bool pendingSpace_ = false;
};

}  // namespace

std::string WebPage::Block::text() const {
    std::string out;
    for (const Run& run : runs) out += run.text;
    return out;
}

std::string WebPage::Block::firstLink() const {
    for (const Run& run : runs) {
        if (!run.href.empty()) return run.href;
    }
    return {};
}

WebPage parseWebPage(std::string_view html) {
    PageBuilder builder;
    size_t i = 0;
    while (i < html.size()) {
        const size_t open = html.find('<', i);
        builder.text(html.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos) break;
        if (html.compare(open, 4, "<!--") == 0) {
            const size_t close = html.find("-->", open + 4);
            i = close == std::string_view::npos ? html.size() : close + 3;
            continue;
        }
        const size_t close = html.find('>', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view inside = html.substr(open + 1, close - open - 1);
        i = close + 1;
        const std::string name = lower(inside.substr(0, std::min<size_t>(inside.size(), 6)));
        if (name.starts_with("script") || name.starts_with("style")) {
            // Their content is no text of the page.
            const std::string end = name.starts_with("script") ? "</script" : "</style";
            const size_t skip = lower(html.substr(i)).find(end);
            i = skip == std::string::npos ? html.size() : i + skip;
            continue;
        }
        if (!inside.empty() && inside[0] != '!' && inside[0] != '?') builder.tag(inside);
    }
    return builder.finish();
}

std::string webOrigin(const std::string& address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos) return {};
    const std::string protocol = lower(address.substr(0, scheme));
    if (protocol != "http" && protocol != "https") return {};
    const size_t path = address.find_first_of("/?#", scheme + 3);
    return lower(address.substr(0, path));
}

std::string resolveWebAddress(const std::string& base, const std::string& href) {
    if (href.find("://") != std::string::npos) return webOrigin(href).empty() ? std::string() : href;
    if (href.find(':') != std::string::npos && href.find(':') < href.find('/')) return {};  // mailto:, javascript:
    const std::string origin = webOrigin(base);
    if (origin.empty()) return {};
    if (href.starts_with("/")) return origin + href;
    const std::string path = base.substr(origin.size());
    const size_t slash = path.rfind('/');
    return origin + (slash == std::string::npos ? "/" : path.substr(0, slash + 1)) + href;
}

}  // namespace engine
