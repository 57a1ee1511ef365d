/*
 * Turns the packed bytes of a layout file into a tree of widgets. read() gets verified bytes from
 * load(), which keeps them by file name, has the needed pictures read ahead, and hands the layout
 * to a Builder. The Builder walks the packed tree depth first: it makes a widget, configures it,
 * adds its children and then lays it out. A value out of range does not stop the walk; it is
 * replaced by a harmless default and noted in one shared flag, and the finished tree is then given
 * up as a whole.
 */
#include "Engine/Widgets/LayoutReader.h"

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Layout_generated.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/PageView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace engine {
namespace {

// The verifier refuses tables nested deeper than this. build() and collectPictures() call
// themselves once per level of children, so the limit also bounds their recursion.
constexpr uint32_t kMaxDepth = 64;
constexpr uint32_t kMaxTables = 20'000;
// The default limit of number(), so it holds for positions, margins, scales and rotations alike,
// in either sign.
constexpr float kMaxLength = 1e6;
constexpr float kMaxFontSize = 300;
constexpr float kMaxOutlineWidth = 20;

// The size is tested before the verifier is made, so a buffer at or over the FlatBuffers limit
// never reaches it. Verification covers the structure, such as offsets and nesting, and not
// whether a number or an enumeration makes sense; the Builder checks those.
bool isWellFormed(const std::string& bytes) {
    if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) return false;
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kMaxDepth, kMaxTables);
    return packed::VerifyLayoutBuffer(verifier);
}

std::string toString(const flatbuffers::String* text) { return text ? text->str() : std::string(); }
// The lowest byte is the alpha and the upper three are the colour: 0x11223380 gives the colour
// 0x112233 with an alpha of 0x80.
Color toColor(uint32_t rgba) { return Color::hex(rgba >> 8, static_cast<uint8_t>(rgba)); }

/// Builds the widgets of one well-formed file, and notes any value that makes no sense.
class Builder {
public:
    Builder(const std::string& file, const LayoutReader::Translator& translator)
        : file_(std::make_shared<const std::string>(file)), translator_(translator) {}

    /// Null if the layout is damaged.
    Widget* build(const packed::Layout& layout) {
        Widget* root = build(*layout.root());
        // Read before damaged_ is tested, because a bad screen size must condemn the layout too.
        const Vec2 screen = pair(layout.screen(), Director::kDefaultSize.toVec2());
        if (damaged_) return nullptr;
        // The growth is how much larger the visible area is than the screen the layout was drawn
        // for: 640 by 960 shown on 640 by 1136 gives (0, 176). It is applied while the root still
        // has the sticking from its file, which the next line replaces.
        root->followGrowth(Director::getInstance()->getVisibleSize().toVec2() - screen);
        root->setSticking(Stick::Start, Stick::Start);
        return root;
    }

private:
    Widget* build(const packed::Widget& data) {
        // Set before make(), since picture() names this widget in its message. The children
        // overwrite it later, when this widget's pictures are already loaded.
        widgetName_ = toString(data.name());
        Widget* widget = make(data);
        configure(*widget, data);
        if (!data.children()) return widget;
        for (const packed::Widget* child : *data.children()) widget->addChild(build(*child));
        // Runs once the children are attached and, as each child finishes its own build() first,
        // from the innermost panel outwards.
        if (auto* panel = dynamic_cast<Layout*>(widget)) panel->doLayout();
        return widget;
    }

    // A kind_as_ accessor gives null unless the union holds that very kind, so at most one branch
    // applies. A new kind in the schema needs a branch here, and one in collectPictures() if it
    // shows pictures.
    Widget* make(const packed::Widget& data) {
        if (const auto* kind = data.kind_as_Panel()) return withPanel(Layout::create(), kind);
        if (const auto* kind = data.kind_as_ImageView()) return make(*kind);
        if (const auto* kind = data.kind_as_Button()) return make(*kind);
        if (const auto* kind = data.kind_as_Text()) return make(*kind);
        if (const auto* kind = data.kind_as_TextField()) return make(*kind);
        if (const auto* kind = data.kind_as_LoadingBar()) return make(*kind);
        if (const auto* kind = data.kind_as_Slider()) return make(*kind);
        if (const auto* kind = data.kind_as_ScrollView()) return make(*kind);
        if (const auto* kind = data.kind_as_ListView()) return make(*kind);
        if (const auto* kind = data.kind_as_PageView()) return withPanel(PageView::create(), kind->panel());
        // A widget without a kind is a plain Widget. If a kind is given but nothing above matched
        // it, the layout counts as damaged, yet a plain widget is still returned so that the walk
        // can go on.
        check(data.kind_type() == packed::Kind::NONE);
        return Widget::create();
    }

    void configure(Widget& widget, const packed::Widget& data) {
        widget.setName(toString(data.name()));
        widget.setTag(data.tag());
        widget.setLayoutFile(file_);
        // With automatic size the stored size is not even read, so a bad one there does not
        // condemn the layout.
        data.auto_size() ? widget.setAutoSize(true) : widget.setContentSize(size(data.size()));
        widget.setAnchorPoint(pair(data.anchor()));
        widget.setPosition(pair(data.position()));
        // An absent scale means full size; the usual default of pair(), zero, would make the
        // widget vanish.
        const Vec2 scale = pair(data.scale(), {1, 1});
        widget.setScale(scale.x, scale.y);
        widget.setRotation(number(data.rotation()));
        widget.setFlippedX(data.flip_x());
        widget.setFlippedY(data.flip_y());
        widget.setLocalZOrder(data.z_order());
        widget.setSticking(choice<Stick>(data.stick_x()), choice<Stick>(data.stick_y()));
        // A widget with no margin and the default gravity gets no layout parameter at all.
        if (data.margin() || data.gravity() != packed::Align::Start) {
            widget.setLayoutParameter(LayoutParameter{edges(data.margin()), choice<Gravity>(data.gravity())});
        }
        widget.setVisible(data.visible());
        widget.setColor(toColor(data.color()));
        // The alpha of the packed colour serves as the widget's opacity.
        widget.setOpacity(toColor(data.color()).a);
        widget.setBright(data.bright());
        // The field is optional: when it is absent, the widget keeps the setting its class gave
        // it.
        if (data.touch_enabled()) widget.setTouchEnabled(*data.touch_enabled());
    }

    // Keeps the concrete type of the panel, so that callers can go on to set what only a list or a
    // scroll view has. Without data the panel is returned as it was created.
    template <class Panel>
    Panel* withPanel(Panel* panel, const packed::Panel* data) {
        if (!data) return panel;
        // Without an end colour both ends get the same colour, which makes a plain fill.
        panel->setBackgroundGradient(toColor(data->color()), toColor(data->end_color().value_or(data->color())),
                                     pair(data->gradient(), {0, -1}));
        panel->setBackgroundPicture(picture(data->picture()));
        // Clipping is only ever switched on here; false leaves the panel's own setting alone.
        if (data->clip()) panel->setClippingEnabled(true);
        panel->setJustify(choice<Gravity>(data->justify()));
        panel->setLayoutType(choice<Layout::Type>(data->flow()));
        return panel;
    }

    Widget* make(const packed::ImageView& data) {
        auto* image = ImageView::create();
        image->setPicture(picture(data.picture()));
        return image;
    }

    Widget* make(const packed::Button& data) {
        auto* button = Button::create();
        // picture() makes an absent picture a blank one, and style() and text() take a null
        // caption, so a button that lacks some of them needs no branch.
        button->setPictures(picture(data.normal()), picture(data.pressed()), picture(data.disabled()));
        button->getTitleRenderer()->setStyle(style(data.caption()));
        button->setTitleText(text(data.caption()));
        return button;
    }

    Widget* make(const packed::Text& data) {
        auto* label = Text::create();
        label->setStyle(style(data.caption()));
        label->setFormat({.align = choice<TextAlign>(data.align()),
                          .verticalAlign = choice<TextVerticalAlign>(data.vertical_align()),
                          .overflow = choice<TextOverflow>(data.overflow()),
                          .wrap = data.wrap(),
                          .lineSpacing = number(data.line_spacing())});
        label->setString(text(data.caption()));
        return label;
    }

    Widget* make(const packed::TextField& data) {
        auto* field = TextField::create();
        field->setStyle(style(data.caption()));
        field->setAlignment(choice<TextAlign>(data.align()));
        field->setVerticalAlignment(choice<TextVerticalAlign>(data.vertical_align()));
        field->setPlaceholder(translate(data.placeholder_key(), data.placeholder()));
        field->setPlaceholderColor(toColor(data.placeholder_color()));
        // A negative length becomes 0 without condemning the layout, unlike the values that pass
        // through check().
        field->setMaxLength(std::max(data.max_length(), 0));
        field->setPasswordEnabled(data.password());
        // The text comes after the length limit and the password mode, so it meets the field's
        // settings already in place.
        field->setString(text(data.caption()));
        return field;
    }

    Widget* make(const packed::LoadingBar& data) {
        auto* bar = LoadingBar::create();
        bar->setPictures(picture(data.track()), picture(data.bar()));
        // The percentage is not checked here because setPercent() limits it: 250 shows as 100, and
        // the layout still counts as sound.
        bar->setPercent(data.percent());
        bar->setDirection(data.from_right() ? LoadingBar::Direction::FromRight : LoadingBar::Direction::FromLeft);
        return bar;
    }

    Widget* make(const packed::Slider& data) {
        auto* slider = Slider::create();
        slider->setPictures(picture(data.track()), picture(data.bar()), picture(data.thumb()));
        slider->setPercent(data.percent());
        return slider;
    }

    Widget* make(const packed::ScrollView& data) {
        auto* view = withPanel(ScrollView::create(), data.panel());
        view->setDirection(direction(data.direction()));
        view->setBounceEnabled(data.bounce());
        view->setInnerContainerSize(size(data.inner_size()));
        return view;
    }

    // No inner size is read: ListView::doLayout() works it out from the items, which build()
    // attaches after this returns.
    Widget* make(const packed::ListView& data) {
        auto* list = withPanel(ListView::create(), data.panel());
        list->setDirection(direction(data.direction()));
        list->setBounceEnabled(data.bounce());
        list->setGravity(choice<Gravity>(data.gravity()));
        list->setItemsMargin(number(data.item_margin()));
        return list;
    }

    Picture picture(const packed::Picture* data) {
        Picture result;
        if (!data) return result;
        // Without insets in the file the picture keeps its own default ones.
        if (data->insets()) result.insets = edges(data->insets());
        result.keepsAspect = data->keep_aspect();
        const std::string name = toString(data->name());
        // An empty name means that no picture is wanted, so it is no fault. A name that cannot be
        // found is reported, but the widget is still built and the layout is not condemned.
        if (name.empty() || SpriteFrameCache::getInstance()->hasPicture(name)) {
            result.load(name);
        } else {
            fault("missing picture %s in layout %s, widget %s", name.c_str(), file_->c_str(), widgetName_.c_str());
        }
        return result;
    }

    TextStyle style(const packed::Caption* data) {
        TextStyle result;
        if (!data) return result;
        if (data->font()) result.fontName = data->font()->str();
        // A size outside 1 to 300 leaves the default size in place and condemns the layout.
        if (check(data->font_size() >= 1 && data->font_size() <= kMaxFontSize)) result.fontSize = data->font_size();
        result.color = toColor(data->color());
        result.underline = data->underline();
        result.outlineWidth = number(data->outline_width(), kMaxOutlineWidth);
        result.outlineColor = toColor(data->outline_color());
        result.shadowOffset = pair(data->shadow_offset());
        result.shadowColor = toColor(data->shadow_color());
        return result;
    }

    std::string text(const packed::Caption* data) const { return data ? translate(data->key(), data->text()) : ""; }

    // A key takes precedence over the literal text, and an empty key counts as none. The result is
    // a finished string, so widgets already built do not follow a later change of translator.
    std::string translate(const flatbuffers::String* key, const flatbuffers::String* otherwise) const {
        if (!key || key->size() == 0) return toString(otherwise);
        return translator_ ? translator_(key->str()) : key->str();
    }

    // Once set, the flag stays set, so a single bad value anywhere in the tree is enough. The
    // argument is returned to let the caller pick a substitute at once.
    bool check(bool sound) {
        damaged_ = damaged_ || !sound;
        return sound;
    }

    // NaN fails the comparison and so, like an infinity, becomes 0 and is flagged.
    float number(float value, float limit = kMaxLength) { return check(std::abs(value) <= limit) ? value : 0; }

    Vec2 pair(const packed::Pair* data, Vec2 otherwise = {}) {
        return data ? Vec2(number(data->x()), number(data->y())) : otherwise;
    }

    // Zero is allowed; one negative side discards both.
    Size size(const packed::Pair* data) {
        const Vec2 value = pair(data);
        return check(value.x >= 0 && value.y >= 0) ? Size(value.x, value.y) : Size();
    }

    Insets edges(const packed::Edges* data) {
        if (!data) return {};
        return {number(data->left()), number(data->top()), number(data->right()), number(data->bottom())};
    }

    /// For an enumeration whose values stand in the same order in the schema.
    template <class Own, class Packed>
    Own choice(Packed value) {
        // A value past the schema's last one becomes the zero value of Own. The cast goes by
        // number, so reordering either enumeration would silently change what existing files mean.
        return check(value <= Packed::MAX) ? static_cast<Own>(value) : Own();
    }

    ScrollDirection direction(packed::Direction value) {
        constexpr std::array kDirections{ScrollDirection::Vertical, ScrollDirection::Horizontal, ScrollDirection::Both};
        // choice() gives 0 for a value out of range, which keeps the index inside the table. A
        // further direction in the schema would raise MAX and needs an entry here.
        return kDirections[choice<size_t>(value)];
    }

    // One copy of the file name, handed to each widget of the tree.
    std::shared_ptr<const std::string> file_;
    // Only a reference: the translator must outlive the Builder, which read() ensures by using a
    // temporary one.
    const LayoutReader::Translator& translator_;
    std::string widgetName_;  // of the one being made
    bool damaged_ = false;
};

/// The names of the pictures that a widget and those within it show, in the order in which they are made.
void collectPictures(const packed::Widget& data, std::vector<std::string>& names) {
    // Takes a null picture or an empty name without adding anything. Duplicates are kept.
    const auto add = [&](const packed::Picture* picture) {
        if (picture && picture->name() && picture->name()->size() > 0) names.push_back(picture->name()->str());
    };
    const auto addPanel = [&](const packed::Panel* panel) { add(panel ? panel->picture() : nullptr); };
    addPanel(data.kind_as_Panel());
    if (const auto* kind = data.kind_as_ImageView()) add(kind->picture());
    if (const auto* kind = data.kind_as_Button()) add(kind->normal()), add(kind->pressed()), add(kind->disabled());
    if (const auto* kind = data.kind_as_LoadingBar()) add(kind->track()), add(kind->bar());
    if (const auto* kind = data.kind_as_Slider()) add(kind->track()), add(kind->bar()), add(kind->thumb());
    if (const auto* kind = data.kind_as_ScrollView()) addPanel(kind->panel());
    if (const auto* kind = data.kind_as_ListView()) addPanel(kind->panel());
    if (const auto* kind = data.kind_as_PageView()) addPanel(kind->panel());
    if (!data.children()) return;
    // Parents come before their children, as in Builder::build().
    for (const packed::Widget* child : *data.children()) collectPictures(*child, names);
}

}  // namespace

Widget* LayoutReader::read(const std::string& file) {
    // Holding the pointer keeps the buffer alive while the layout, which points into it, is in
    // use, even after the entry is erased below.
    const std::shared_ptr<const std::string> bytes = load(file);
    if (!bytes) return nullptr;
    // GetLayout() checks nothing itself; it relies on load() handing out verified bytes only.
    const packed::Layout& layout = *packed::GetLayout(bytes->data());
    // The sheets that the layout's pictures need are read side by side before the first of them is asked for.
    SpriteFrameCache::getInstance()->readAhead(getPictures(file));
    Widget* root = Builder(file, translator_).build(layout);
    if (root) return root;
    // The bytes passed verification and were kept, but their values are bad. Dropping them makes
    // the next read() load the file afresh.
    files_.erase(file);
    fault("damaged layout %s: a value is out of range", file.c_str());
    return nullptr;
}

std::vector<std::string> LayoutReader::getPictures(const std::string& file) {
    std::vector<std::string> pictures;
    if (const std::shared_ptr<const std::string> bytes = load(file))
        collectPictures(*packed::GetLayout(bytes->data())->root(), pictures);
    return pictures;
}

// Failures are not remembered, so another call for a missing or damaged file tries and reports
// again.
std::shared_ptr<const std::string> LayoutReader::load(const std::string& file) {
    if (const auto found = files_.find(file); found != files_.end()) return found->second;
    std::optional<std::string> bytes = FileUtils::getInstance()->readRequired(file);
    if (!bytes) return nullptr;
    // Verified first and moved second: the bytes must not be touched through the local string
    // afterwards. The assignment yields the stored pointer, which the caller then shares with the
    // cache.
    if (isWellFormed(*bytes)) return files_[file] = std::make_shared<const std::string>(std::move(*bytes));
    fault("damaged layout %s", file.c_str());
    return nullptr;
}

}  // namespace engine
