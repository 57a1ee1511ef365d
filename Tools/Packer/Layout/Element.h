#pragma once

#include <array>
#include <span>

#include "Tools/Packer/Source.h"

namespace packer {

/// Something for each axis: across, then up or down.
template <typename T>
using Axes = std::array<T, 2>;
inline constexpr size_t kX = 0, kY = 1;

/// The options of a widget. Each remembers its line and whether it was asked for, so that a stray one can be reported.
class Settings {
public:
    struct Entry {
        std::string value;
        Position at;
        mutable bool used = false;
    };

    void set(const std::string& key, std::string value, const Position& at) { entries_[key] = {std::move(value), at}; }
    const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }

    /// Null if the option is absent or empty.
    const Entry* find(std::string_view key) const;
    std::string text(std::string_view key) const;
    bool flag(std::string_view key) const;
    float number(std::string_view key, float fallback = 0) const;
    /// "x,y", or one number for both.
    std::optional<Axes<float>> pair(std::string_view key) const;
    /// Left, top, right and bottom, from one number, "x,y" or all four.
    std::optional<std::array<float, 4>> edges(std::string_view key) const;
    /// The value's place among `names`, as an enumerator; the first if it is absent.
    template <typename Enum>
    Enum choice(std::string_view key, std::initializer_list<std::string_view> names) const {
        return static_cast<Enum>(indexOf(key, names));
    }

    /// Fails on an option that nothing has asked for.
    void checkAllUsed(std::string_view kind) const;

private:
    size_t indexOf(std::string_view key, std::initializer_list<std::string_view> names) const;

    std::map<std::string, Entry, std::less<>> entries_;
};

enum class WidgetKind { Panel, Widget, Space, Image, Button, Text, Field, Bar, Slider, Scroll, List, Pages };
/// Where a widget stays when its parent grows. The start is the left or the top.
enum class Side { Start, Middle, End, Stretch };
enum class Flow { None, Column, Row };

/// A widget of a layout, with its fragments and styles worked in.
struct Element {
    Position at;
    WidgetKind kind = WidgetKind::Panel;
    std::string keyword;
    Settings settings;
    std::vector<Element> children;

    // What `arrange` works out. The corner is the top left one, measured from the parent's.
    Axes<float> corner{};
    Axes<float> size{};
    Axes<float> innerSize{};        ///< The room of the children.
    Axes<float> wantedInnerSize{};  ///< The least that a scroll view gives them.
    Axes<float> anchor{};
    Axes<Side> stick{};
    bool autoSize = false;
    Flow flow = Flow::None;
    Side gravity = Side::Start;
    std::array<float, 4> margin{};
};

}  // namespace packer
