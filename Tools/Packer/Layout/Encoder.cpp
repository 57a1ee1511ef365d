/*
 * Turns a tree of arranged elements into the bytes of a FlatBuffer. After the names are checked,
 * one Encoder per widget fills an object with its kind, geometry and state and then does the same
 * for the children; the finished tree is packed in one go. Corners, sizes, anchors and sticks are
 * taken from the elements, so `arrange` must have run before. Reading an option also marks it as
 * used, and the check for stray options rests on that.
 */
#include "Tools/Packer/Layout/Encoder.h"

#include <algorithm>
#include <cmath>

#include "Engine/Widgets/Layout_generated.h"
#include "Tools/Packer/Layout/Geometry.h"

namespace packer {

namespace {

namespace packed = engine::packed;

// Colours are packed as red, green, blue and opacity, from the highest byte to the lowest, so
// black still needs its last byte full to be seen.
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF, kOpaque = 0xFF;
constexpr float kMaxFontSize = 300, kMaxOutlineWidth = 20;

// An absent pair becomes null, which leaves the field out of the buffer.
std::unique_ptr<packed::Pair> toPair(const std::optional<Axes<float>>& pair) {
    return pair ? std::make_unique<packed::Pair>((*pair)[kX], (*pair)[kY]) : nullptr;
}

std::unique_ptr<packed::Edges> toEdges(const std::optional<std::array<float, 4>>& edges) {
    return edges ? std::make_unique<packed::Edges>((*edges)[0], (*edges)[1], (*edges)[2], (*edges)[3]) : nullptr;
}

uint32_t toRgba(const Paint::Color& color) {
    uint32_t rgba = 0;
    // Colour channels run from 0 to 255 but opacity from 0 to 1, so only opacity is scaled. Each
    // is clamped and rounded before it is shifted in: 255, 128, 0 at half opacity gives
    // 0xFF800080.
    for (const double channel : {color.red, color.green, color.blue, color.opacity * kOpaque}) {
        rgba = rgba << 8 | static_cast<uint32_t>(std::lround(std::clamp<double>(channel, 0, kOpaque)));
    }
    return rgba;
}

/// The engine's vertical axis starts at the bottom.
packed::Stick toStick(Side side, size_t axis) {
    if (axis == kY && side == Side::Start) return packed::Stick::End;
    if (axis == kY && side == Side::End) return packed::Stick::Start;
    // The cast needs Side and packed::Stick to list their values in the same order.
    return static_cast<packed::Stick>(side);
}

/// Turns the options of one widget into its tables.
class Encoder {
public:
    Encoder(const Element& element, const Catalogue& catalogue, const Palette& palette)
        : element_(element), settings_(element.settings), catalogue_(catalogue), palette_(palette) {}

    // `parentHeight` is the height of the room that the parent gives its children, not of its
    // visible box; the two differ in a scroll view with long contents.
    std::unique_ptr<packed::WidgetT> encode(float parentHeight) const {
        auto widget = std::make_unique<packed::WidgetT>();
        setKind(widget->kind);
        setGeometry(*widget, parentHeight);
        setState(*widget);
        // Read for panels only, so that "live" on another kind of widget stays unused and is
        // reported.
        const bool live = element_.kind == WidgetKind::Panel && settings_.flag("live");
        // Must follow every read of this widget's options, those of the line above included; an
        // option first read later would be rejected as unknown.
        settings_.checkAllUsed(element_.keyword);
        for (const Element& child : element_.children) {
            auto& added =
                widget->children.emplace_back(Encoder(child, catalogue_, palette_).encode(element_.innerSize[kY]));
            // Margins and gravity matter only where the children of a live panel are lined up
            // again; elsewhere the fixed position is enough.
            if (!live) continue;
            added->margin = toEdges(child.margin);
            added->gravity = static_cast<packed::Align>(child.gravity);
        }
        return widget;
    }

private:
    void setKind(packed::KindUnion& kind) const {
        switch (element_.kind) {
            case WidgetKind::Widget:
            // Both are plain widgets, so the union stays unset.
            case WidgetKind::Space: return;
            // `panel` returns a pointer because scroll, list and page views own their panel
            // through one; here its contents are moved out into the union.
            case WidgetKind::Panel: return kind.Set(std::move(*panel()));
            case WidgetKind::Image: return kind.Set(image());
            case WidgetKind::Button: return kind.Set(button());
            case WidgetKind::Text: return kind.Set(text());
            case WidgetKind::Field: return kind.Set(field());
            case WidgetKind::Bar: return kind.Set(bar());
            case WidgetKind::Slider: return kind.Set(slider());
            case WidgetKind::Scroll: return kind.Set(scroll());
            case WidgetKind::List: return kind.Set(list());
            case WidgetKind::Pages: return kind.Set(pages());
        }
    }

    void setGeometry(packed::WidgetT& widget, float parentHeight) const {
        // Changes a top left corner, measured downwards, into the place of the anchor, measured
        // upwards from the parent's bottom. In a parent 100 high, a widget 20 high whose corner is
        // 10 down and whose anchor is 0.5 lands at 100 - 10 - 10 = 80.
        const auto &corner = element_.corner, &size = element_.size, &anchor = element_.anchor;
        widget.position = toPair(
            Axes<float>{corner[kX] + anchor[kX] * size[kX], parentHeight - corner[kY] - (1 - anchor[kY]) * size[kY]});
        widget.anchor = toPair(anchor);
        widget.size = toPair(size);
        widget.auto_size = element_.autoSize;
        widget.stick_x = toStick(element_.stick[kX], kX);
        widget.stick_y = toStick(element_.stick[kY], kY);
        widget.scale = toPair(settings_.pair("scale"));
        widget.rotation = settings_.number("turn");
        widget.flip_x = settings_.flag("flip_x");
        widget.flip_y = settings_.flag("flip_y");
        widget.z_order = integer("z", 0);
    }

    void setState(packed::WidgetT& widget) const {
        widget.name = settings_.text("name");
        // The object's own default serves as the fallback, so it is defined in the schema alone.
        widget.tag = integer("tag", widget.tag);
        widget.visible = !settings_.flag("hidden");
        widget.bright = !settings_.flag("dimmed");
        widget.color = color("tint", kWhite);
        // Set only if the option is given, since the default may differ from the false that `flag`
        // returns for an absent one.
        if (settings_.find("touch")) widget.touch_enabled = settings_.flag("touch");
    }

    std::unique_ptr<packed::PanelT> panel() const {
        auto panel = std::make_unique<packed::PanelT>();
        panel->picture = picture("picture");
        panel->clip = settings_.flag("clip");
        // Scroll, list and page views come through here as well, but the flow and justify fields
        // are filled for live panels only.
        if (element_.kind == WidgetKind::Panel && settings_.flag("live")) {
            panel->flow = static_cast<packed::Flow>(element_.flow);
            panel->justify = static_cast<packed::Align>(settings_.choice<Side>("justify", {"start", "center", "end"}));
        }
        const Settings::Entry* fill = settings_.find("fill");
        if (!fill) return panel;
        const Paint paint = palette_.parse(fill->value, fill->at);
        // A fill has room for a start and an end colour, so a radial paint or a third stop cannot
        // be expressed and is refused.
        if (paint.kind == Paint::Kind::Radial || paint.stops.size() > 2) {
            fail(fill->at, "a fill is a colour, or runs down or across between two");
        }
        panel->color = toRgba(paint.stops.front());
        if (paint.stops.size() > 1) panel->end_color = toRgba(paint.stops.back());
        // A fill that runs down leaves the direction unset; only one that runs across writes it.
        if (paint.kind == Paint::Kind::Across) panel->gradient = toPair(Axes<float>{1, 0});
        return panel;
    }

    packed::ImageViewT image() const {
        packed::ImageViewT image;
        image.picture = picture("picture");
        // `picture` never returns null, even without a picture, so the result can be used without
        // a test.
        image.picture->keep_aspect = !settings_.flag("stretch");
        return image;
    }

    packed::ButtonT button() const {
        packed::ButtonT button;
        button.normal = picture("picture");
        button.normal->keep_aspect = !settings_.flag("stretch");
        // Without an option of its own, the pressed state tries the normal name with a suffix:
        // "play" leads to "play_pressed". A picture missing under such a name is no error.
        button.pressed = picture("pressed", settings_.text("picture") + "_pressed");
        button.disabled = picture("disabled", settings_.text("picture") + "_dimmed");
        // All three states share one setting, so that the button keeps its proportions when its
        // state changes.
        button.pressed->keep_aspect = button.disabled->keep_aspect = button.normal->keep_aspect;
        button.caption = caption();
        return button;
    }

    packed::TextT text() const {
        packed::TextT text;
        text.caption = caption();
        text.align = align();
        text.vertical_align = verticalAlign();
        text.overflow = settings_.choice<packed::Overflow>("overflow", {"clip", "ellipsis", "shrink", "visible"});
        text.wrap = element_.size[kY] == 0 || element_.size[kY] >= 2 * lineHeight(element_);
        text.line_spacing = settings_.number("line_spacing");
        return text;
    }

    packed::TextFieldT field() const {
        packed::TextFieldT field;
        field.caption = caption();
        readText("placeholder", field.placeholder, field.placeholder_key);
        field.placeholder_color = color("placeholder_color", field.placeholder_color);
        field.align = align();
        field.vertical_align = verticalAlign();
        field.max_length = integer("max_length", 0);
        field.password = settings_.flag("password");
        return field;
    }

    packed::LoadingBarT bar() const {
        packed::LoadingBarT bar;
        bar.bar = picture("picture");
        bar.track = picture("track");
        bar.percent = settings_.number("percent", bar.percent);
        bar.from_right = settings_.flag("from_right");
        return bar;
    }

    packed::SliderT slider() const {
        packed::SliderT slider;
        slider.bar = picture("picture");
        slider.track = picture("track");
        slider.thumb = picture("thumb");
        slider.percent = integer("percent", 0);
        return slider;
    }

    packed::ScrollViewT scroll() const {
        packed::ScrollViewT view;
        view.panel = panel();
        view.direction = settings_.choice<packed::Direction>("direction", {"vertical", "horizontal", "both"});
        // A row scrolls sideways unless a direction is given. The test is needed because `choice`
        // returns vertical for an absent option too.
        if (!settings_.find("direction") && element_.flow == Flow::Row) view.direction = packed::Direction::Horizontal;
        view.inner_size = toPair(element_.wantedInnerSize);
        view.bounce = bounces();
        return view;
    }

    packed::ListViewT list() const {
        packed::ListViewT list;
        list.panel = panel();
        // The direction follows the flow alone; `arrange` has already turned a list without a flow
        // into a column.
        list.direction = element_.flow == Flow::Row ? packed::Direction::Horizontal : packed::Direction::Vertical;
        list.gravity = settings_.choice<packed::Align>("gravity", {"start", "center", "end"});
        list.item_margin = settings_.number("gap");
        list.bounce = bounces();
        return list;
    }

    packed::PageViewT pages() const {
        packed::PageViewT pages;
        pages.panel = panel();
        return pages;
    }

    std::unique_ptr<packed::CaptionT> caption() const {
        auto caption = std::make_unique<packed::CaptionT>();
        readText("text", caption->text, caption->key);
        caption->font = settings_.text("font");
        caption->font_size = bounded("size", kDefaultFontSize, 1, kMaxFontSize);
        caption->color = color("color", kWhite);
        caption->outline_width = bounded("outline", 0, 0, kMaxOutlineWidth);
        caption->outline_color = color("outline_color", kBlack);
        caption->shadow_offset = toPair(settings_.pair("shadow"));
        // Depends on the offset set just before: with a shadow the default is black, without one
        // it is fully transparent.
        caption->shadow_color = color("shadow_color", caption->shadow_offset ? kBlack : 0);
        caption->underline = settings_.flag("underline");
        return caption;
    }

    /// "@KEY" is a text key; anything else shows as it stands.
    void readText(std::string_view option, std::string& text, std::string& key) const {
        // Fills either `text` or `key` and leaves the other as it was; without the option both
        // stay untouched.
        const Settings::Entry* entry = settings_.find(option);
        if (!entry) return;
        if (!entry->value.starts_with('@')) {
            text = entry->value;
            return;
        }
        key = entry->value.substr(1);
        // Checked here so that a mistyped key is reported at its line in the sources.
        if (!catalogue_.texts().contains(key)) fail(entry->at, "unknown text key '{}'", key);
    }

    /// The picture that an option names, or else `usual` if there is such a picture.
    std::unique_ptr<packed::PictureT> picture(std::string_view option, const std::string& usual = {}) const {
        auto result = std::make_unique<packed::PictureT>();
        // The insets are read before any picture is looked for, so they count as used even if none
        // is found.
        result->insets = toEdges(settings_.edges("insets"));
        const Settings::Entry* entry = settings_.find(option);
        const std::string& name = entry ? entry->value : usual;
        // A picture named by the option is looked up together with its line, whereas the usual one
        // may be missing and then gives a result without a name.
        const Picture* found = entry ? &catalogue_.picture(name, entry->at) : catalogue_.findPicture(name);
        if (!found) return result;
        // A picture outside a sheet goes by its path without the first folder: "art/ui/play.png"
        // becomes "ui/play.png", and a path without a slash stays whole. One in a sheet goes by
        // its name, with ".png" added if it is not there yet.
        result->name = found->sheet.empty()     ? found->file.substr(found->file.find('/') + 1)
                       : name.ends_with(".png") ? name
                                                : name + ".png";
        return result;
    }

    uint32_t color(std::string_view option, uint32_t fallback) const {
        const Settings::Entry* entry = settings_.find(option);
        if (!entry) return fallback;
        const Paint paint = palette_.parse(entry->value, entry->at);
        // A gradient has no single colour to give, so it is refused instead of being cut down to
        // its first stop.
        if (paint.kind != Paint::Kind::Solid) fail(entry->at, "'{}' takes a plain colour", option);
        return toRgba(paint.stops.front());
    }

    int integer(std::string_view option, int fallback) const {
        const Settings::Entry* entry = settings_.find(option);
        return entry ? toInteger(entry->value, entry->at) : fallback;
    }

    float bounded(std::string_view option, float fallback, float least, float most) const {
        const float value = settings_.number(option, fallback);
        // Both limits are allowed. The error points at the widget's line, as `number` hands back
        // only the value and not the option's own line.
        if (value < least || value > most) fail(element_.at, "'{}' must be from {} to {}", option, least, most);
        return value;
    }

    // Bouncing is on unless it is switched off, so an absent option must be told apart from "0".
    bool bounces() const { return !settings_.find("bounce") || settings_.flag("bounce"); }
    // The words stand in the order of the packed enumerators, and the first of them is the
    // default.
    packed::Align align() const { return settings_.choice<packed::Align>("align", {"left", "center", "right"}); }
    packed::Align verticalAlign() const {
        return settings_.choice<packed::Align>("valign", {"top", "center", "bottom"});
    }

    const Element& element_;
    const Settings& settings_;
    const Catalogue& catalogue_;
    const Palette& palette_;
};

/// A name may come again only under another named widget, where the game can tell the two apart.
void checkNames(const Element& parent, std::map<std::string, Position>& seen) {
    for (const Element& child : parent.children) {
        const std::string name = child.settings.text("name");
        const auto [first, added] = seen.emplace(name, child.at);
        // Unnamed widgets share the empty key in `seen`, so the test for a name keeps them from
        // counting as duplicates.
        if (!name.empty() && !added) fail(child.at, "duplicate name '{}' (first at {})", name, first->second.text());
        std::map<std::string, Position> inner;
        // Below a named widget the names start afresh, so "first" and "second" may each hold an
        // "icon". An unnamed widget passes on its parent's map, so names inside it clash with
        // those around it.
        checkNames(child, name.empty() ? seen : inner);
    }
}

}  // namespace

std::string encodeLayout(const Element& root, const Catalogue& catalogue, const Palette& palette) {
    std::map<std::string, Position> names;
    checkNames(root, names);
    packed::LayoutT layout;
    // The root has no parent element, so the height of the screen takes its place.
    layout.root = Encoder(root, catalogue, palette).encode(kScreenSize[kY]);
    layout.screen = toPair(kScreenSize);
    flatbuffers::FlatBufferBuilder builder;
    packed::FinishLayoutBuffer(builder, packed::Layout::Pack(builder, &layout));
    // The length is passed explicitly because the buffer can hold zero bytes. The string copies
    // them before the builder releases its memory.
    return {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()};
}

}  // namespace packer
