#include "Engine/Widgets/WebPage.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "Engine/Core/Color.h"
#include "Engine/Core/Log.h"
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
#include "Engine/Widgets/WebLayout.h"

namespace engine {

namespace web {
namespace {

constexpr char kModuleFile[] = "libvoz-web-layout.so";

/// The module lies beside the engine's code: in the same folder, or in the libraries' folder beside the programs'.
const LayoutModule* openModule(std::string& error) {
    Dl_info engine{};
    if (dladdr(reinterpret_cast<const void*>(&layoutModule), &engine) == 0 || !engine.dli_fname) {
        error = "the engine cannot tell where its code lies";
        return nullptr;
    }
    // The program itself is named as it was started, which may be relative to a folder that it has left since.
    std::filesystem::path code = engine.dli_fname;
    std::error_code unread;
    if (code.is_relative()) code = std::filesystem::read_symlink("/proc/self/exe", unread);
    const std::filesystem::path folder = code.parent_path();
    for (const std::filesystem::path& file : {folder / kModuleFile, folder.parent_path() / "lib" / kModuleFile}) {
        if (!std::filesystem::exists(file)) continue;
        // The module stays for the rest of the process: a page may be read again at any time.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry =
            handle ? reinterpret_cast<decltype(&vozWebLayoutModule)>(dlsym(handle, "vozWebLayoutModule")) : nullptr;
        if (entry) return entry();
        const char* reason = dlerror();
        error = "the page layout " + file.string() + " cannot be opened" + (reason ? std::string(": ") + reason : "");
        return nullptr;
    }
    error = std::string("the page layout ") + kModuleFile + " is not beside " + folder.string();
    return nullptr;
}

}  // namespace

const LayoutModule* layoutModule() {
    static const LayoutModule* const module = [] {
        std::string error;
        const LayoutModule* opened = openModule(error);
        if (!opened) fault("%s", error.c_str());
        return opened;
    }();
    return module;
}

}  // namespace web

namespace {

/// Text drawn in more pieces than this in one drawing is left out: a page of that much text is no page to read here.
constexpr int32_t kMaxTextNodes = 2000;

Rect rectOf(const web::Box& box, float height) {
    return Rect(float(box.x), height - float(box.y + box.height), float(box.width), float(box.height));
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
    const std::string asked = lowerCase(families);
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
class Painter final : public web::PageCanvas {
public:
    /// Draws the pieces whose tops lie from `top` to `bottom` (left out): those of a band of the page.
    Painter(Node* parent, float height, const std::unordered_map<std::string, Ref<Texture>>& pictures, int top,
            int bottom)
        : parent_(parent), height_(height), pictures_(pictures), top_(top), bottom_(bottom) {}

    void text(uintptr_t face, Color color, const web::Box& box, const std::string& text) override {
        if (!inBand(box)) return;
        const auto* font = reinterpret_cast<const PageFont*>(face);
        // Words of a line come one at a time, without the spaces between them.
        const int gap = box.x - run_.end;
        if (run_.font == font && run_.color == color && run_.y == box.y && gap >= -1 && gap <= font->space + 1) {
            if (gap > 1 && !run_.text.ends_with(' ')) run_.text += ' ';
            run_.text += text;
            run_.end = box.x + box.width;
            return;
        }
        endText();
        run_ = {font, color, box.x, box.y, box.x + box.width, text};
    }

    void endText() override {
        if (!run_.font) return;
        const TextRun done = std::exchange(run_, {});
        if (done.text.find_first_not_of(' ') == std::string::npos || textNodes_ >= kMaxTextNodes) return;
        ++textNodes_;
        Label* label = Label::createWithStyle(done.text, with(done.font->style, &TextStyle::color, done.color));
        label->setAnchorPoint({0, 1});
        label->setPosition({float(done.x), height_ - float(done.y)});
        // The page measures each word in whole points; the label's own measure of them together differs by fractions
        // that add up along a line, which it takes back so that the next piece of the line meets it where it should.
        const float measured = label->getRenderedSize().width;
        const float wanted = float(done.end - done.x);
        if (measured > 0 && wanted > 0) label->setScaleX(std::clamp(wanted / measured, 0.9F, 1.1F));
        shapes_ = nullptr;
        parent_->addChild(label);
    }

    void rectangle(const web::Box& box, Color color) override {
        if (inBand(box)) shapesNode().drawSolidRect(rectOf(box), color);
    }

    void disc(const web::Box& box, float share, Color color) override {
        if (!inBand(box)) return;
        const Rect around = rectOf(box);
        const float radius = std::max(around.size.width, around.size.height) / 2;
        shapesNode().drawSolidCircle(around.center(), radius * share, color);
    }

    void picture(const std::string& address, const web::Box& box) override {
        const auto found = pictures_.find(address);
        const Texture* picture = found == pictures_.end() ? nullptr : found->second.get();
        if (!picture || box.width <= 0 || box.height <= 0 || !inBand(box)) return;
        Sprite* sprite = Sprite::createWithTexture(const_cast<Texture*>(picture));
        const Size size = picture->getContentSize();
        sprite->setAnchorPoint({0, 0});
        sprite->setScaleX(float(box.width) / size.width);
        sprite->setScaleY(float(box.height) / size.height);
        sprite->setPosition(rectOf(box).origin);
        add(sprite);
    }

private:
    Rect rectOf(const web::Box& box) const { return engine::rectOf(box, height_); }
    bool inBand(const web::Box& box) const { return box.y >= top_ && box.y < bottom_; }

    DrawNode& shapesNode() {
        endText();
        if (!shapes_) {
            shapes_ = DrawNode::create();
            parent_->addChild(shapes_);
        }
        return *shapes_;
    }

    void add(Node* node) {
        endText();
        shapes_ = nullptr;
        parent_->addChild(node);
    }

    Node* parent_;
    float height_;
    const std::unordered_map<std::string, Ref<Texture>>& pictures_;
    int top_;
    int bottom_;
    DrawNode* shapes_ = nullptr;
    TextRun run_;
    int32_t textNodes_ = 0;
};

}  // namespace

/// What the page's layout asks of the engine: faces and their measures, and the pictures that came for the page.
class WebPage::Document final : public web::PageHost {
public:
    Document(const web::LayoutModule& module, std::string_view html, const std::string& address, PictureSource pictures,
             StyleSheets sheets)
        : asked_(std::move(pictures)), layout_(module.read(html, address, *this, std::move(sheets))) {}

    web::PageDocument& get() const { return *layout_; }

    void setPicture(const std::string& address, Texture* picture) {
        if (const auto found = pictures_.find(address); found != pictures_.end()) found->second = picture;
    }

    const std::unordered_map<std::string, Ref<Texture>>& getPictures() const { return pictures_; }

    uintptr_t face(const web::FaceAsked& asked, web::FaceMeasures& measures) override {
        TextStyle style;
        style.fontName = faceFor(asked.families);
        style.fontSize = float(std::clamp(asked.size, 1, 400));
        style.bold = asked.weight >= 600;
        style.italic = asked.italic;
        style.underline = asked.underline;
        style.strikethrough = asked.strikethrough;
        std::unique_ptr<PageFont> font = PageFaces::getInstance()->get(style);
        measures = {.height = font->height, .ascent = font->ascent, .size = font->style.fontSize};
        fonts_.push_back(std::move(font));
        return reinterpret_cast<uintptr_t>(fonts_.back().get());
    }

    int textWidth(uintptr_t face, const char* text) override {
        return reinterpret_cast<PageFont*>(face)->widthOf(text);
    }

    void askPicture(const std::string& address) override {
        if (!pictures_.emplace(address, nullptr).second) return;
        if (asked_) asked_(address);
    }

    web::Box pictureSize(const std::string& address) const override {
        const auto found = pictures_.find(address);
        const Texture* picture = found == pictures_.end() ? nullptr : found->second.get();
        if (!picture) return {};
        return {.width = picture->getPixelsWide(), .height = int(picture->getContentSize().height)};
    }

private:
    PictureSource asked_;
    std::unordered_map<std::string, Ref<Texture>> pictures_;
    std::vector<std::unique_ptr<PageFont>> fonts_;
    // Last, so that it goes before the faces and pictures that it names.
    std::unique_ptr<web::PageDocument> layout_;
};

std::vector<std::string> WebPage::styleSheetsOf(std::string_view html, const std::string& address) {
    const web::LayoutModule* module = web::layoutModule();
    return module ? module->styleSheetsOf(html, address) : std::vector<std::string>();
}

WebPage::WebPage() = default;
WebPage::~WebPage() = default;
WebPage::WebPage(WebPage&&) noexcept = default;
WebPage& WebPage::operator=(WebPage&&) noexcept = default;

void WebPage::load(std::string_view html, const std::string& address, PictureSource pictures, StyleSheets sheets) {
    height_ = 0;
    document_.reset();
    title_.clear();
    const web::LayoutModule* module = web::layoutModule();
    if (!module) return;
    document_ = std::make_unique<Document>(*module, html, address, std::move(pictures), std::move(sheets));
    title_ = document_->get().getCaption();
}

bool WebPage::isEmpty() const { return !document_ || document_->get().isEmpty(); }

std::string WebPage::getText() const { return isEmpty() ? std::string() : document_->get().getText(); }

std::vector<std::string> WebPage::getLinks() const {
    return isEmpty() ? std::vector<std::string>() : document_->get().getLinks();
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
    document_->get().render(std::max(int(width), 1));
    height_ = float(std::max(document_->get().getHeight(), 0));
    return height_;
}

void WebPage::drawInto(Node* parent, float height, float top, float bottom) const {
    if (isEmpty() || bottom <= top) return;
    const int from = int(std::floor(std::max(top, 0.0F)));
    const int to = int(std::min(std::ceil(bottom), float(std::numeric_limits<int>::max() / 2)));
    Painter painter(parent, height, document_->getPictures(), from, to);
    document_->get().draw(painter, from, to);
}

std::string WebPage::linkAt(Vec2 point) {
    return isEmpty() ? std::string() : document_->get().click(int(point.x), int(point.y));
}

}  // namespace engine
