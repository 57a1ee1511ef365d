#include "Engine/Widgets/WebPage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Text/Shaping.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextStyle.h"

// The library's strings are UTF-8, as it was built.
#define LITEHTML_UTF8
#include <litehtml/litehtml.h>

#include <gumbo.h>

namespace engine {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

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
/// Text drawn in more pieces than this is left out: a page of that much text is no page to read here.
constexpr int32_t kMaxTextNodes = 2000;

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

Rect rectOf(const litehtml::position& box, float height) {
    return Rect(float(box.x), height - float(box.y + box.height), float(box.width), float(box.height));
}

/// Where a part of the page ends without cutting a character of UTF-8 in two.
size_t characterBoundary(std::string_view text, size_t at) {
    if (at >= text.size()) return text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) --at;
    return at;
}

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
    const std::string all = lower(words);
    constexpr std::string_view kSpaces = " \t\n\r\f";
    for (size_t at = all.find_first_not_of(kSpaces); at != std::string::npos; at = all.find_first_not_of(kSpaces, at)) {
        const size_t end = std::min(all.find_first_of(kSpaces, at), all.size());
        if (std::string_view(all).substr(at, end - at) == word) return true;
        at = end;
    }
    return false;
}

/// Adds an address once, while there is room for it.
void addSheet(std::vector<std::string>& sheets, std::string address) {
    if (address.empty() || sheets.size() >= WebPage::kMaxStyleSheets) return;
    if (std::ranges::find(sheets, address) == sheets.end()) sheets.push_back(std::move(address));
}

/// A face at a size, as the page's styles ask for it, with the widths of the words that the page measures in it.
struct PageFont {
    TextStyle style;
    int ascent = 0;
    int height = 0;
    int space = 0;
    std::unordered_map<std::string, int> widths;

    int widthOf(const char* text) {
        if (const auto found = widths.find(text); found != widths.end()) return found->second;
        const TextSpan span{.text = text, .style = style};
        const ShapedText shaped({&span, 1});
        float width = 0;
        for (const Cluster& cluster : shaped.clusters) width += cluster.advance;
        return widths.emplace(text, int(std::lround(width))).first->second;
    }
};

/// The measures of the faces that pages have asked for, kept from page to page, since every page asks for much the same
/// few. They go with the game's fonts.
class PageFaces : public Singleton<PageFaces> {
public:
    /// Beyond this many faces, those measured so far are forgotten.
    static constexpr size_t kMostFaces = 256;

    /// A page's face, measured.
    std::unique_ptr<PageFont> get(const TextStyle& style) {
        auto font = std::make_unique<PageFont>();
        font->style = style;
        const auto key =
            std::tuple(style.fontName, style.fontSize, style.bold, style.italic, style.underline, style.strikethrough);
        auto found = measures_.find(key);
        if (found == measures_.end()) {
            if (measures_.size() >= kMostFaces) measures_.clear();
            const TextSpan sample{.text = "Hg", .style = style};
            const TextLayout layout({&sample, 1}, TextFormat{});
            const TextLayout::Line& line = layout.lines.front();
            Measures measures;
            measures.height = int(TextLayout::lineHeightFor(style.fontSize));
            measures.ascent = std::clamp(int(std::lround(line.box.maxY() - line.baseline)), 1, measures.height);
            measures.space = font->widthOf(" ");
            found = measures_.emplace(key, measures).first;
        }
        font->ascent = found->second.ascent;
        font->height = found->second.height;
        font->space = found->second.space;
        return font;
    }

private:
    struct Measures {
        int ascent = 0;
        int height = 0;
        int space = 0;
    };
    std::map<std::tuple<std::string, float, bool, bool, bool, bool>, Measures> measures_;
};

/// The first of a style's families that the game has, or its body face.
std::string faceFor(std::string_view families) {
    const std::string asked = lower(families);
    if (asked.find("vollkorn") != std::string::npos) return "Vollkorn";
    if (asked.find("mono") != std::string::npos) return "DejaVu Sans Mono";
    const size_t serif = asked.find("serif");
    if (serif != std::string::npos && (serif < 5 || asked.compare(serif - 5, 5, "sans-") != 0)) return "Vollkorn";
    return fonts::kBody;
}

/// A piece of text waiting to be joined by the next words of its line.
struct TextRun {
    const PageFont* font = nullptr;
    Color color;
    int x = 0;
    int y = 0;
    int end = 0;
    std::string text;
};

/// What one drawing of the page makes: its nodes, in the order that they cover each other.
struct Painter {
    Node* parent;
    float height;
    DrawNode* shapes = nullptr;
    TextRun run;
    int32_t textNodes = 0;

    DrawNode& shapesNode() {
        flush();
        if (!shapes) {
            shapes = DrawNode::create();
            parent->addChild(shapes);
        }
        return *shapes;
    }
    void add(Node* node) {
        flush();
        shapes = nullptr;
        parent->addChild(node);
    }
    void text(const PageFont& font, Color color, const litehtml::position& box, const std::string& text) {
        // Words of a line come one at a time, without the spaces between them.
        const int gap = box.x - run.end;
        if (run.font == &font && run.color == color && run.y == box.y && gap >= -1 && gap <= font.space + 1) {
            if (gap > 1 && !run.text.ends_with(' ')) run.text += ' ';
            run.text += text;
            run.end = box.x + box.width;
            return;
        }
        flush();
        run = {&font, color, box.x, box.y, box.x + box.width, text};
    }
    void flush() {
        if (!run.font) return;
        const TextRun done = std::exchange(run, {});
        if (done.text.find_first_not_of(' ') == std::string::npos || textNodes >= kMaxTextNodes) return;
        ++textNodes;
        Label* label = Label::createWithStyle(done.text, with(done.font->style, &TextStyle::color, done.color));
        label->setAnchorPoint({0, 1});
        label->setPosition({float(done.x), height - float(done.y)});
        // The page measures each word in whole points; the label's own measure of them together differs by fractions
        // that add up along a line, which it takes back so that the next piece of the line meets it where it should.
        const float measured = label->getRenderedSize().width;
        const float wanted = float(done.end - done.x);
        if (measured > 0 && wanted > 0) label->setScaleX(std::clamp(wanted / measured, 0.9F, 1.1F));
        shapes = nullptr;
        parent->addChild(label);
    }
};

}  // namespace

/// The laid-out document and what the library asks of its host: faces and their measures, pictures, and drawing.
class WebPage::Document final : public litehtml::document_container {
public:
    Document(const std::string& address, PictureSource pictures, StyleSheets sheets)
        : address_(address), base_(address), pictures_(std::move(pictures)), sheets_(std::move(sheets)) {}

    void read(std::string_view html) {
        document_ = litehtml::document::createFromUTF8(std::string(readable(html)).c_str(), this, &defaultStyles());
    }

    litehtml::document* get() const { return document_.get(); }
    const std::string& caption() const { return caption_; }

    int render(int width) {
        width_ = width;
        return document_ ? document_->render(width) : 0;
    }

    void setPicture(const std::string& address, Texture* picture) {
        if (const auto found = pictures.find(address); found != pictures.end()) found->second = picture;
    }

    std::string click(int x, int y) {
        if (!document_) return {};
        clicked_.clear();
        litehtml::position::vector boxes;
        document_->on_mouse_over(x, y, x, y, boxes);
        document_->on_lbutton_down(x, y, x, y, boxes);
        document_->on_lbutton_up(x, y, x, y, boxes);
        document_->on_mouse_leave(boxes);
        return clicked_;
    }

    std::unordered_map<std::string, Ref<Texture>> pictures;

    // The library's questions.

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        TextStyle style;
        style.fontName = faceFor(faceName ? faceName : "");
        style.fontSize = float(std::clamp(size, 1, 400));
        style.bold = weight >= 600;
        style.italic = italic == litehtml::fontStyleItalic;
        style.underline = (decoration & litehtml::font_decoration_underline) != 0;
        style.strikethrough = (decoration & litehtml::font_decoration_linethrough) != 0;
        std::unique_ptr<PageFont> font = PageFaces::getInstance()->get(style);
        if (fm) {
            fm->height = font->height;
            fm->ascent = font->ascent;
            fm->descent = font->height - font->ascent;
            fm->x_height = int(font->style.fontSize / 2);
            fm->draw_spaces = font->style.underline || font->style.strikethrough;
        }
        fonts_.push_back(std::move(font));
        return reinterpret_cast<litehtml::uint_ptr>(fonts_.back().get());
    }

    // The faces live as long as the document.
    void delete_font(litehtml::uint_ptr) override {}

    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override {
        return reinterpret_cast<PageFont*>(hFont)->widthOf(text);
    }

    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override {
        reinterpret_cast<Painter*>(hdc)->text(*reinterpret_cast<PageFont*>(hFont), colorOf(color), pos, text);
    }

    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 18; }
    const litehtml::tchar_t* get_default_font_name() const override { return fonts::kBody; }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
        auto& painter = *reinterpret_cast<Painter*>(hdc);
        if (!marker.image.empty()) {
            drawPicture(painter, resolve(marker.image, marker.baseurl), marker.pos);
            return;
        }
        const Rect box = rectOf(marker.pos, painter.height);
        const Color color = colorOf(marker.color);
        const Vec2 middle = box.center();
        const float radius = std::max(box.size.width, box.size.height) / 2;
        switch (marker.marker_type) {
            case litehtml::list_style_type_none: return;
            case litehtml::list_style_type_disc: painter.shapesNode().drawSolidCircle(middle, radius, color); return;
            case litehtml::list_style_type_circle: {
                DrawNode& shapes = painter.shapesNode();
                shapes.drawSolidCircle(middle, radius, color);
                shapes.drawSolidCircle(middle, radius * 0.6F, colors::kWhite);
                return;
            }
            case litehtml::list_style_type_square: painter.shapesNode().drawSolidRect(box, color); return;
            default: break;
        }
        // Counted markers end where the item's text starts.
        if (!marker.font) return;
        const std::string number = counted(marker.marker_type, marker.index) + ".";
        auto* font = reinterpret_cast<PageFont*>(marker.font);
        const int width = text_width(number.c_str(), marker.font);
        litehtml::position place = marker.pos;
        place.x = marker.pos.x + marker.pos.width - width;
        place.y = marker.pos.y + marker.pos.height / 2 - font->height / 2 - font->height / 6;
        place.width = width;
        painter.text(*font, color, place, number);
        painter.flush();
    }

    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        const std::string address = resolve(src, baseurl);
        if (address.empty() || pictures.contains(address)) return;
        pictures.emplace(address, nullptr);
        if (pictures_) pictures_(address);
    }

    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        const Texture* picture = pictureAt(resolve(src, baseurl));
        sz.width = picture ? picture->getPixelsWide() : 0;
        sz.height = picture ? int(picture->getContentSize().height) : 0;
    }

    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto& painter = *reinterpret_cast<Painter*>(hdc);
        if (bg.color.alpha > 0)
            painter.shapesNode().drawSolidRect(rectOf(bg.clip_box, painter.height), colorOf(bg.color));
        if (bg.image.empty()) return;
        litehtml::position place(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
        drawPicture(painter, resolve(bg.image.c_str(), bg.baseurl.c_str()), place);
    }

    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override {
        auto& painter = *reinterpret_cast<Painter*>(hdc);
        const auto side = [&](const litehtml::border& border, litehtml::position strip) {
            if (border.width <= 0 || border.style == litehtml::border_style_none ||
                border.style == litehtml::border_style_hidden || border.color.alpha == 0) {
                return;
            }
            painter.shapesNode().drawSolidRect(rectOf(strip, painter.height), colorOf(border.color));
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
            text = lower(text);
        }
    }
    // The sheets that a page links to or imports were fetched before it was read; the pictures that a sheet names lie
    // beside it.
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override {
        const std::string address = resolve(url, baseurl.c_str());
        const auto found = sheets_.find(address);
        if (address.empty() || found == sheets_.end()) return;
        text = found->second.substr(0, characterBoundary(found->second, kMaxStyleSheetBytes));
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

    const Texture* pictureAt(const std::string& address) const {
        const auto found = pictures.find(address);
        return found == pictures.end() ? nullptr : found->second.get();
    }

    void drawPicture(Painter& painter, const std::string& address, const litehtml::position& place) {
        const Texture* picture = pictureAt(address);
        if (!picture || place.width <= 0 || place.height <= 0) return;
        Sprite* sprite = Sprite::createWithTexture(const_cast<Texture*>(picture));
        const Size size = picture->getContentSize();
        sprite->setAnchorPoint({0, 0});
        sprite->setScaleX(float(place.width) / size.width);
        sprite->setScaleY(float(place.height) / size.height);
        sprite->setPosition(rectOf(place, painter.height).origin);
        painter.add(sprite);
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
    PictureSource pictures_;
    StyleSheets sheets_;
    std::string caption_;
    std::string clicked_;
    int width_ = 0;
    std::vector<std::unique_ptr<PageFont>> fonts_;
    // Last, so that it goes before the faces and pictures that it names.
    litehtml::document::ptr document_;
};

std::vector<std::string> WebPage::importsOf(std::string_view css, const std::string& address) {
    std::vector<std::string> sheets;
    const std::string text = lower(css.substr(0, kMaxStyleSheetBytes));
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
        const char quote = at < text.size() && (text[at] == '"' || text[at] == '\'') ? text[at++] : 0;
        const size_t start = at;
        while (at < text.size() &&
               (quote ? text[at] != quote
                      : !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != ')' && text[at] != ';')) {
            ++at;
        }
        // The address as the sheet writes it, not in lower case.
        addSheet(sheets, resolveWebAddress(address, std::string(css.substr(start, at - start))));
    }
    return sheets;
}

std::vector<std::string> WebPage::styleSheetsOf(std::string_view html, const std::string& address) {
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
            addSheet(sheets, resolveWebAddress(base, attributeOf(element, "href")));
        } else if (element.tag == GUMBO_TAG_STYLE) {
            for (unsigned int i = 0; i < element.children.length; ++i) {
                const auto* text = static_cast<const GumboNode*>(element.children.data[i]);
                if (text->type != GUMBO_NODE_TEXT) continue;
                for (std::string& imported : importsOf(text->v.text.text, base)) addSheet(sheets, std::move(imported));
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

WebPage::WebPage() = default;
WebPage::~WebPage() = default;
WebPage::WebPage(WebPage&&) noexcept = default;
WebPage& WebPage::operator=(WebPage&&) noexcept = default;

void WebPage::load(std::string_view html, const std::string& address, PictureSource pictures, StyleSheets sheets) {
    height_ = 0;
    document_ = std::make_unique<Document>(address, std::move(pictures), std::move(sheets));
    document_->read(html);
    title_ = document_->caption();
}

bool WebPage::isEmpty() const { return !document_ || !document_->get(); }

std::string WebPage::getText() const {
    if (isEmpty()) return {};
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
    gather(gather, document_->get()->root());
    std::string words;
    for (const char c : text) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (space && (words.empty() || words.back() == ' ')) continue;
        words += space ? ' ' : c;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

std::vector<std::string> WebPage::getLinks() const {
    std::vector<std::string> links;
    if (isEmpty()) return links;
    for (const litehtml::element::ptr& anchor : document_->get()->root()->select_all("a[href]")) {
        links.emplace_back(anchor->get_attr("href", ""));
    }
    return links;
}

namespace {

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// The width and height that a PNG or JPEG file declares, read before anything is unpacked; none for others.
std::optional<std::pair<uint32_t, uint32_t>> declaredSize(std::string_view bytes) {
    if (bytes.size() >= 24 && bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.compare(12, 4, "IHDR") == 0) {
        return std::pair(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
    }
    if (!bytes.starts_with("\xff\xd8")) return std::nullopt;
    for (size_t at = 2; at + 4 <= bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return std::pair(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Image> WebPage::decodePicture(std::string_view bytes) {
    const auto size = declaredSize(bytes);
    if (!size) return std::nullopt;
    const auto [width, height] = *size;
    if (width == 0 || height == 0 || width > uint32_t(kMaxPictureSide) || height > uint32_t(kMaxPictureSide)) {
        return std::nullopt;
    }
    return Image::decode(bytes);
}

void WebPage::setPicture(const std::string& address, Texture* picture) {
    if (document_) document_->setPicture(address, picture);
}

float WebPage::layOut(float width) {
    if (isEmpty()) return height_ = 0;
    document_->render(std::max(int(width), 1));
    height_ = float(std::max(document_->get()->height(), 0));
    return height_;
}

void WebPage::drawInto(Node* parent, float height) const {
    if (isEmpty()) return;
    Painter painter{.parent = parent, .height = height};
    const litehtml::position clip(0, 0, document_->get()->width(), document_->get()->height());
    document_->get()->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, 0, &clip);
    painter.flush();
}

std::string WebPage::linkAt(Vec2 point) {
    return isEmpty() ? std::string() : document_->click(int(point.x), int(point.y));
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
