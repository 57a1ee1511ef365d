#include "Engine/Widgets/WebLayout.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "Engine/Text/TextStyle.h"
#include "Engine/Widgets/WebAddress.h"
#include "Engine/Widgets/WebPage.h"

// The library's strings are UTF-8, as it was built.
#define LITEHTML_UTF8
#include <litehtml/litehtml.h>

#include <gumbo.h>

namespace engine::web {
namespace {

/// What a page looks like where its own styles say nothing: dark text on paper, as documents are shown.
constexpr char kDefaultStyles[] = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6, noframes,
ol, p, ul, center, dir, hr, menu, pre, header, footer, nav, section, article, aside, main, figure, figcaption
    { display: block }
head, script, style, title, link, meta, noscript, template { display: none }
html { background-color: #faf7f0; color: #282c34 }
body { margin: 16px; line-height: 1.3 }
h1, h2, h3, h4, h5, h6 { font-family: Vollkorn; font-weight: bold }
h1 { font-size: 1.6em; margin: .5em 0 }
h2 { font-size: 1.35em; margin: .6em 0 .4em 0 }
h3 { font-size: 1.15em; margin: .6em 0 .4em 0 }
h4, h5, h6 { font-size: 1em; margin: .6em 0 .4em 0 }
p, blockquote, ul, ol, dl, figure, table, pre { margin: 0 0 .8em 0 }
blockquote, figure { margin-left: 24px; margin-right: 24px }
ul, ol, dir, menu { padding-left: 26px }
ol { list-style-type: decimal }
ul { list-style-type: disc }
ul ul { list-style-type: circle }
li { display: list-item }
dd { margin-left: 24px }
b, strong, th { font-weight: bold }
i, em, cite, var, dfn { font-style: italic }
u, ins { text-decoration: underline }
s, strike, del { text-decoration: line-through }
small { font-size: .83em }
big { font-size: 1.17em }
sub, sup { font-size: .83em }
pre, code, kbd, samp, tt { font-family: DejaVu Sans Mono }
pre { white-space: pre }
br { display: block }
hr { border: 1px solid #b0a99a; margin: .6em 0 }
a { color: #1e5abe; text-decoration: underline }
img { display: inline-block }
center { text-align: center }
table { display: table; border-collapse: separate; border-spacing: 2px }
thead { display: table-header-group }
tbody { display: table-row-group }
tfoot { display: table-footer-group }
tr { display: table-row }
td, th { display: table-cell; padding: 2px 4px; vertical-align: middle }
caption { display: table-caption; text-align: center }
)";

/// Deeper than this the rest of a page is left out, so that a nest of boxes cannot take the stack.
constexpr int32_t kMaxDepth = 200;
/// Deeper than this in tables the rest of a page is left out too: the layout measures each cell of a table several
/// times, every table inside it as often, so that its work grows by a power of the tables' nesting.
constexpr int32_t kMaxTableDepth = 6;
/// A table cell that spans more columns or rows than this leaves the rest of the page out too: the layout makes a
/// grid of every cell that the spans reach, and colspan=21111111 asked it for gigabytes.
constexpr long kMaxSpan = 100;
/// The default styles, read once for every page: they are only read as a page is parsed.
litehtml::context& defaultStyles() {
    static litehtml::context styles = [] {
        litehtml::context read;
        read.load_master_stylesheet(kDefaultStyles);
        return read;
    }();
    return styles;
}

Color colorOf(const litehtml::web_color& color) { return Color{color.red, color.green, color.blue, color.alpha}; }

Box boxOf(const litehtml::position& box) { return {box.x, box.y, box.width, box.height}; }

/// Whether an element is a table cell that spans more than `kMaxSpan` columns or rows, as its attributes are read.
bool spansTooFar(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_TD && element.tag != GUMBO_TAG_TH) return false;
    for (const char* name : {"colspan", "rowspan"}) {
        const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
        if (attribute && std::strtol(attribute->value, nullptr, 10) > kMaxSpan) return true;
    }
    return false;
}

/// Where, in the page's bytes, the first node lies that the parser puts deeper than `kMaxDepth`, or inside more than
/// `kMaxTableDepth` tables, or that spans too far; none if none does. The
/// parser is the one that the layout reads the page with, so that it counts the boxes as they will nest, whatever end
/// tags and unclosed ones the page holds.
std::optional<size_t> firstTooDeep(std::string_view html) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    std::optional<size_t> first;
    // Walked with a stack of its own, since the tree may be far deeper than the one that is laid out.
    struct Placed {
        const GumboNode* node;
        int32_t depth;
        int32_t tables;
    };
    std::vector<Placed> pending{{output->document, 0, 0}};
    while (!pending.empty()) {
        const auto [node, depth, outerTables] = pending.back();
        pending.pop_back();
        const bool element = node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
        const int32_t tables = outerTables + (element && node->v.element.tag == GUMBO_TAG_TABLE ? 1 : 0);
        if (depth > kMaxDepth || tables > kMaxTableDepth || (element && spansTooFar(node->v.element))) {
            const size_t at = element ? node->v.element.start_pos.offset : node->v.text.start_pos.offset;
            first = std::min(first.value_or(at), at);
            continue;
        }
        if (!element && node->type != GUMBO_NODE_DOCUMENT) continue;
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            pending.push_back({static_cast<const GumboNode*>(children.data[i]), depth + 1, tables});
        }
    }
    gumbo_destroy_output(&options, output);
    return first;
}

/// As much of a document as is not too large or too deep to lay out.
std::string_view readable(std::string_view html) {
    html = html.substr(0, characterBoundary(html, WebPage::kMaxBytes));
    // A part cut off before the node that lay too deep is parsed afresh, and may nest a little otherwise.
    for (int32_t pass = 0; pass < 4; ++pass) {
        const std::optional<size_t> cut = firstTooDeep(html);
        if (!cut) return html;
        html = html.substr(0, characterBoundary(html, std::min(*cut, html.size() - 1)));
    }
    return firstTooDeep(html) ? std::string_view() : html;
}

/// The value of an element's attribute, or empty.
std::string attributeOf(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute ? attribute->value : "";
}

/// Whether a space-separated list of words, as "rel" holds, has the word, in any case.
bool hasWord(std::string_view words, std::string_view word) {
    const std::string all = lowerCase(words);
    constexpr std::string_view kSpaces = " \t\n\r\f";
    for (size_t at = all.find_first_not_of(kSpaces); at != std::string::npos; at = all.find_first_not_of(kSpaces, at)) {
        const size_t end = std::min(all.find_first_of(kSpaces, at), all.size());
        if (std::string_view(all).substr(at, end - at) == word) return true;
        at = end;
    }
    return false;
}

/// The laid-out document, and what the library asks of its host, which the engine answers.
class Document final : public PageDocument, public litehtml::document_container {
public:
    Document(const std::string& address, PageHost& host, LayoutModule::StyleSheets sheets)
        : address_(address), base_(address), host_(host), sheets_(std::move(sheets)) {}

    void read(std::string_view html) {
        document_ = litehtml::document::createFromUTF8(std::string(readable(html)).c_str(), this, &defaultStyles());
    }

    // The engine's questions.

    bool isEmpty() const override { return !document_; }
    const std::string& getCaption() const override { return caption_; }
    void render(int width) override {
        width_ = width;
        if (document_) document_->render(width);
    }
    int getWidth() const override { return document_ ? document_->width() : 0; }
    int getHeight() const override { return document_ ? document_->height() : 0; }

    void draw(PageCanvas& canvas, int top, int bottom) const override {
        if (!document_) return;
        const litehtml::position clip(0, top, document_->width(), bottom - top);
        document_->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, 0, &clip);
        canvas.endText();
    }

    std::string click(int x, int y) override {
        if (!document_) return {};
        clicked_.clear();
        litehtml::position::vector boxes;
        document_->on_mouse_over(x, y, x, y, boxes);
        document_->on_lbutton_down(x, y, x, y, boxes);
        document_->on_lbutton_up(x, y, x, y, boxes);
        document_->on_mouse_leave(boxes);
        return clicked_;
    }

    std::string getText() const override {
        if (!document_) return {};
        std::string text;
        const auto gather = [&](const auto& self, const litehtml::element::ptr& element) -> void {
            const std::string tag = element->get_tagName();
            if (tag == "head" || tag == "script" || tag == "style" || tag == "title") return;
            if (element->get_children_count() == 0) {
                litehtml::tstring piece;
                element->get_text(piece);
                text += piece;
                if (tag == "br") text += ' ';
                return;
            }
            for (size_t i = 0; i < element->get_children_count(); ++i) self(self, element->get_child(int(i)));
            if (element->get_display() != litehtml::display_inline) text += ' ';
        };
        gather(gather, document_->root());
        std::string words;
        for (const char c : text) {
            const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (space && (words.empty() || words.back() == ' ')) continue;
            words += space ? ' ' : c;
        }
        if (!words.empty() && words.back() == ' ') words.pop_back();
        return words;
    }

    std::vector<std::string> getLinks() const override {
        std::vector<std::string> links;
        if (!document_) return links;
        for (const litehtml::element::ptr& anchor : document_->root()->select_all("a[href]")) {
            links.emplace_back(anchor->get_attr("href", ""));
        }
        return links;
    }

    // The library's questions.

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        const FaceAsked asked{
            .families = faceName ? faceName : "",
            .size = size,
            .weight = weight,
            .italic = italic == litehtml::fontStyleItalic,
            .underline = (decoration & litehtml::font_decoration_underline) != 0,
            .strikethrough = (decoration & litehtml::font_decoration_linethrough) != 0,
        };
        FaceMeasures measures;
        const uintptr_t face = host_.face(asked, measures);
        if (fm) {
            fm->height = measures.height;
            fm->ascent = measures.ascent;
            fm->descent = measures.height - measures.ascent;
            fm->x_height = int(measures.size / 2);
            fm->draw_spaces = asked.underline || asked.strikethrough;
        }
        heights_[face] = measures.height;
        return face;
    }

    // The faces live as long as the host.
    void delete_font(litehtml::uint_ptr) override {}

    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
        return host_.textWidth(hFont, text);
    }

    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override {
        reinterpret_cast<PageCanvas*>(hdc)->text(hFont, colorOf(color), boxOf(pos), text);
    }

    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 18; }
    const litehtml::tchar_t* get_default_font_name() const override { return fonts::kBody; }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto& canvas = *reinterpret_cast<PageCanvas*>(hdc);
        if (!marker.image.empty()) {
            drawPicture(canvas, resolve(marker.image, marker.baseurl), marker.pos);
            return;
        }
        const Box box = boxOf(marker.pos);
        const Color color = colorOf(marker.color);
        switch (marker.marker_type) {
            case litehtml::list_style_type_none: return;
            case litehtml::list_style_type_disc: canvas.disc(box, 1, color); return;
            case litehtml::list_style_type_circle:
                canvas.disc(box, 1, color);
                canvas.disc(box, 0.6F, colors::kWhite);
                return;
            case litehtml::list_style_type_square: canvas.rectangle(box, color); return;
            default: break;
        }
        // Counted markers end where the item's text starts.
        if (!marker.font) return;
        const std::string number = counted(marker.marker_type, marker.index) + ".";
        const int height = heights_[marker.font];
        const int width = text_width(number.c_str(), marker.font);
        const Box place{.x = marker.pos.x + marker.pos.width - width,
                        .y = marker.pos.y + marker.pos.height / 2 - height / 2 - height / 6,
                        .width = width,
                        .height = marker.pos.height};
        canvas.text(marker.font, color, place, number);
        canvas.endText();
    }

    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        const std::string address = resolve(src, baseurl);
        if (address.empty() || !asked_.insert(address).second) return;
        host_.askPicture(address);
    }

    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        const Box size = host_.pictureSize(resolve(src, baseurl));
        sz.width = size.width;
        sz.height = size.height;
    }

    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto& canvas = *reinterpret_cast<PageCanvas*>(hdc);
        if (bg.color.alpha > 0) canvas.rectangle(boxOf(bg.clip_box), colorOf(bg.color));
        if (bg.image.empty()) return;
        litehtml::position place(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
        drawPicture(canvas, resolve(bg.image.c_str(), bg.baseurl.c_str()), place);
    }

    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override {
        auto& canvas = *reinterpret_cast<PageCanvas*>(hdc);
        const auto side = [&](const litehtml::border& border, litehtml::position strip) {
            if (border.width <= 0 || border.style == litehtml::border_style_none ||
                border.style == litehtml::border_style_hidden || border.color.alpha == 0) {
                return;
            }
            canvas.rectangle(boxOf(strip), colorOf(border.color));
        };
        side(borders.top, {box.x, box.y, box.width, borders.top.width});
        side(borders.bottom, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width});
        side(borders.left, {box.x, box.y, borders.left.width, box.height});
        side(borders.right, {box.right() - borders.right.width, box.y, borders.right.width, box.height});
    }

    void set_caption(const litehtml::tchar_t* caption) override { caption_ = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* base_url) override {
        if (const std::string base = resolveWebAddress(address_, base_url ? base_url : ""); !base.empty()) base_ = base;
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) override {
        clicked_ = url ? url : "";
    }
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        if (tt == litehtml::text_transform_uppercase || tt == litehtml::text_transform_capitalize) {
            for (size_t i = 0; i < text.size(); ++i) {
                if (tt == litehtml::text_transform_uppercase || i == 0 || text[i - 1] == ' ') {
                    text[i] = char(std::toupper(static_cast<unsigned char>(text[i])));
                }
            }
        } else if (tt == litehtml::text_transform_lowercase) {
            text = lowerCase(text);
        }
    }
    // The sheets that a page links to or imports were fetched before it was read; the pictures that a sheet names lie
    // beside it.
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override {
        const std::string address = resolve(url, baseurl.c_str());
        const auto found = sheets_.find(address);
        if (address.empty() || found == sheets_.end()) return;
        text = found->second.substr(0, characterBoundary(found->second, WebPage::kMaxStyleSheetBytes));
        baseurl = address;
    }
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, width_, width_ * 2}; }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = width_;
        media.height = media.device_height = width_ * 2;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }

private:
    std::string resolve(const std::string& src, const char* baseurl) const {
        const std::string base = baseurl && *baseurl ? resolveWebAddress(base_, baseurl) : base_;
        return resolveWebAddress(base.empty() ? base_ : base, src);
    }

    static void drawPicture(PageCanvas& canvas, const std::string& address, const litehtml::position& place) {
        if (address.empty() || place.width <= 0 || place.height <= 0) return;
        canvas.picture(address, boxOf(place));
    }

    static std::string counted(litehtml::list_style_type type, int index) {
        const bool alpha =
            type == litehtml::list_style_type_lower_alpha || type == litehtml::list_style_type_lower_latin ||
            type == litehtml::list_style_type_upper_alpha || type == litehtml::list_style_type_upper_latin;
        if (!alpha || index < 1) return std::to_string(index);
        std::string letters;
        for (int n = index; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), char('a' + (n - 1) % 26));
        const bool upper =
            type == litehtml::list_style_type_upper_alpha || type == litehtml::list_style_type_upper_latin;
        if (upper) std::ranges::transform(letters, letters.begin(), [](char c) { return char(std::toupper(c)); });
        return letters;
    }

    std::string address_;
    std::string base_;
    PageHost& host_;
    LayoutModule::StyleSheets sheets_;
    std::string caption_;
    std::string clicked_;
    int width_ = 0;
    std::unordered_set<std::string> asked_;
    std::unordered_map<litehtml::uint_ptr, int> heights_;
    // Last, so that it goes before what it names.
    litehtml::document::ptr document_;
};

std::vector<std::string> styleSheetsOf(std::string_view html, const std::string& address) {
    html = readable(html);
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    std::string base = address;
    std::vector<std::string> sheets;
    // In the page's order, which is the order in which its styles apply.
    const auto visit = [&](const auto& self, const GumboNode* node) -> void {
        if (node->type != GUMBO_NODE_ELEMENT) return;
        const GumboElement& element = node->v.element;
        if (element.tag == GUMBO_TAG_BASE) {
            if (const std::string moved = resolveWebAddress(address, attributeOf(element, "href")); !moved.empty()) {
                base = moved;
            }
        } else if (element.tag == GUMBO_TAG_LINK && hasWord(attributeOf(element, "rel"), "stylesheet")) {
            addStyleSheet(sheets, resolveWebAddress(base, attributeOf(element, "href")));
        } else if (element.tag == GUMBO_TAG_STYLE) {
            for (unsigned int i = 0; i < element.children.length; ++i) {
                const auto* text = static_cast<const GumboNode*>(element.children.data[i]);
                if (text->type != GUMBO_NODE_TEXT) continue;
                for (std::string& imported : WebPage::importsOf(text->v.text.text, base))
                    addStyleSheet(sheets, std::move(imported));
            }
        }
        for (unsigned int i = 0; i < element.children.length; ++i) {
            self(self, static_cast<const GumboNode*>(element.children.data[i]));
        }
    };
    // The part that is read nests no deeper than the layout allows, so that this walk may recurse.
    if (output->root) visit(visit, output->root);
    gumbo_destroy_output(&options, output);
    return sheets;
}

std::unique_ptr<PageDocument> read(std::string_view html, const std::string& address, PageHost& host,
                                   LayoutModule::StyleSheets sheets) {
    auto document = std::make_unique<Document>(address, host, std::move(sheets));
    document->read(html);
    return document;
}

constexpr LayoutModule kModule{.read = read, .styleSheetsOf = styleSheetsOf};

}  // namespace
}  // namespace engine::web

const engine::web::LayoutModule* vozWebLayoutModule() { return &engine::web::kModule; }
