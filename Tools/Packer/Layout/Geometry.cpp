/*
 * Works out where each widget of a layout goes, in two passes. `measure` climbs from the leaves
 * and finds the least sizes; `place` then descends from the root, shares out the room and sets
 * corners and sticking sides, with the help of `placeInLine` for rows and columns and
 * `placeFreely` for the rest. The second pass reads the sizes, flows and anchors left by the
 * first, so their order is fixed. Corners are measured downwards, while the options "pos" and
 * "move" count upwards.
 */
#include "Tools/Packer/Layout/Geometry.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Tools/Packer/Bytes.h"

namespace packer {

namespace {

// The height of a line as a multiple of the font size.
constexpr float kLineSpacing = 1.2f;
// Absorbs the rounding errors of float, which could otherwise add a point to a line's height or
// fail a row that just fits.
constexpr float kTolerance = 0.01f;

/// A width or a height as the source gives it: points, a share of what is free, or neither.
struct Length {
    // With no points and a weight of 0, the widget takes its natural size.
    std::optional<float> points;
    float weight = 0;
};

Length lengthOf(const Element& element, size_t axis) {
    const Settings::Entry* entry = element.settings.find(axis == kX ? "w" : "h");
    if (!entry || entry->value == "_") return {};
    if (entry->value == "*") return {.weight = 1};
    // "2*" is a weight of 2 and "120" is 120 points. The bool counts as 1 in the subtraction and
    // so cuts off the star; a star alone was handled above, since no number would be left of it.
    const bool share = entry->value.ends_with('*');
    const auto number = static_cast<float>(toNumber(entry->value.substr(0, entry->value.size() - share), entry->at));
    if (number < 0) fail(entry->at, "a size cannot be negative");
    return share ? Length{.weight = number} : Length{.points = number};
}

// A width or height of "0*" has no weight and therefore does not fill.
bool fills(const Element& element, size_t axis) { return lengthOf(element, axis).weight > 0; }
size_t mainAxis(const Element& element) { return element.flow == Flow::Row ? kX : kY; }
float shareOf(Side side) { return side == Side::End ? 1 : side == Side::Middle ? 0.5f : 0; }
std::array<float, 4> padOf(const Element& element) {
    return element.settings.edges("pad").value_or(std::array<float, 4>{});
}

/// Reads words such as "top-left" over `sides`; "center" is for both axes.
Axes<Side> sidesOf(const Element& element, Axes<Side> sides) {
    const Settings::Entry* entry = element.settings.find("at");
    if (!entry) return sides;
    // The option replaces both sides, not only the one it names: "left" alone also centres the
    // widget vertically.
    sides = {Side::Middle, Side::Middle};
    for (const std::string& word : split(entry->value, '-')) {
        if (word == "left" || word == "right") {
            sides[kX] = word == "left" ? Side::Start : Side::End;
        } else if (word == "top" || word == "bottom") {
            sides[kY] = word == "top" ? Side::Start : Side::End;
        } else if (word != "center") {
            fail(entry->at, "unknown place '{}' (known: left, right, top, bottom, center, top-left...)", entry->value);
        }
    }
    return sides;
}

Axes<float> defaultAnchor(const Element& element) {
    switch (element.kind) {
        case WidgetKind::Panel:
        case WidgetKind::Scroll:
        case WidgetKind::List:
        // Anchors count from the bottom left, so containers are held by that corner.
        case WidgetKind::Pages: return {0, 0};
        case WidgetKind::Text: {
            // A height of exactly 0 marks a text that grows with its contents. Held by its top, it
            // grows downwards; an absent height does not count as 0 here.
            const bool growsDownwards = lengthOf(element, kY).points == 0.0f;
            return {shareOf(element.settings.choice<Side>("align", {"left", "center", "right"})),
                    growsDownwards ? 1 : 0.5f};
        }
        default: return {0.5f, 0.5f};
    }
}

Axes<float> childrenSize(const Element& element) {
    const std::array<float, 4> pad = padOf(element);
    const float gap = element.settings.number("gap");
    Axes<float> size{};
    for (const size_t axis : {kX, kY}) {
        // Along the flow the children add up with gaps between them; on the other axis the largest
        // one decides. In a row, widths of 30 and 50 with a gap of 10 and a padding of 5 come to
        // 100.
        const bool lined = element.flow != Flow::None && axis == mainAxis(element);
        for (const Element& child : element.children) {
            const float before = &child == &element.children.front() ? 0 : gap;
            size[axis] = lined ? size[axis] + before + child.size[axis] : std::max(size[axis], child.size[axis]);
        }
        // Edges are stored as left, top, right, bottom, so the far edge of an axis is two places
        // after the near one.
        size[axis] += pad[axis] + pad[axis + 2];
    }
    return size;
}

/// The size of what a widget shows. A picture that has one side given keeps its shape.
Axes<float> naturalSize(const Element& element, const Catalogue& catalogue) {
    if (element.kind == WidgetKind::Text || element.kind == WidgetKind::Field) {
        return {0, lineHeight(element) * element.settings.number("lines", 1)};
    }
    // Zero, because their contents may be larger than the box and must not stretch it.
    if (element.kind == WidgetKind::Scroll || element.kind == WidgetKind::List) return {};
    const bool pictured = element.kind == WidgetKind::Image || element.kind == WidgetKind::Button;
    const Settings::Entry* name = pictured ? element.settings.find("picture") : nullptr;
    if (!name) return element.innerSize;
    const Drawing& drawing = *catalogue.picture(name->value, name->at).drawing;
    const Axes<float> size{static_cast<float>(drawing.width), static_cast<float>(drawing.height)};
    for (const size_t axis : {kX, kY}) {
        const std::optional<float> given = lengthOf(element, axis).points;
        // A picture with insets or with "stretch" may change its shape, so it keeps the full size
        // on the side that is not given.
        if (!given || drawing.insets != Insets() || element.settings.flag("stretch")) continue;
        // A picture of 200 by 100 with a width of 50 becomes 50 by 25. If both sides are given,
        // `measure` puts the given points over this result.
        return {size[kX] * *given / size[axis], size[kY] * *given / size[axis]};
    }
    return size;
}

/// Sets the least size of each widget, from the leaves up.
void measure(Element& element, const Catalogue& catalogue) {
    element.flow = element.settings.choice<Flow>("flow", {"none", "column", "row"});
    if (element.kind == WidgetKind::List && element.flow == Flow::None) element.flow = Flow::Column;
    // The children come first, since `childrenSize` adds up their sizes; the flow is set before
    // that because it decides how.
    for (Element& child : element.children) measure(child, catalogue);
    element.innerSize = childrenSize(element);
    element.anchor = element.settings.pair("anchor").value_or(defaultAnchor(element));

    const Axes<float> natural = naturalSize(element, catalogue);
    Axes<bool> free{};
    for (const size_t axis : {kX, kY}) {
        const Length length = lengthOf(element, axis);
        // A filling widget without contents can shrink to nothing, so it asks for no room of its
        // own. One with children, or a text, still claims its natural size when the line is
        // checked for space.
        const bool yields = length.weight > 0 && element.children.empty() && element.kind != WidgetKind::Text;
        element.size[axis] = length.points.value_or(yields ? 0 : natural[axis]);
        free[axis] = !length.points && length.weight == 0;
    }
    element.autoSize =
        free[kX] && (element.kind == WidgetKind::Text || (element.kind == WidgetKind::Image && free[kY]));
}

/// Places a child on an axis on which it has the parent's room to itself.
void placeAlone(Element& child, size_t axis, const Element& parent, Side side) {
    const std::array<float, 4> pad = padOf(parent);
    const float room = parent.innerSize[axis] - pad[axis] - pad[axis + 2];
    if (fills(child, axis)) child.size[axis] = std::max(room, 0.0f);
    // Rounded to whole points: a child of 31 in a room of 100 is centred at 35, plus the padding.
    // A child larger than the room sticks out on both sides if centred.
    child.corner[axis] = pad[axis] + std::round((room - child.size[axis]) * shareOf(side));
    child.stick[axis] = fills(child, axis) ? Side::Stretch : side;
}

void placeFreely(Element& child, const Element& parent, Axes<Side> sides) {
    const std::optional<Axes<float>> position = child.settings.pair("pos");
    // A position is measured from the bottom left, so without "at" the widget also stays with that
    // corner when the parent grows.
    sides = sidesOf(child, position ? Axes<Side>{Side::Start, Side::End} : sides);
    for (const size_t axis : {kX, kY}) placeAlone(child, axis, parent, sides[axis]);
    if (!position) return;
    // Overwrites the corners set by `placeAlone`, whose sizes and sticking sides remain; the
    // padding plays no part. This mirrors the encoder: at height 80 in a parent of 100, a widget
    // 20 high with anchor 0.5 gets its top at 100 - 80 - 10 = 10.
    child.corner = {(*position)[kX] - child.anchor[kX] * child.size[kX],
                    parent.innerSize[kY] - (*position)[kY] - (1 - child.anchor[kY]) * child.size[kY]};
}

/// Only one widget of a line can take what a larger screen adds: the last that fills. Otherwise the spaces take it.
void stickInLine(Element& parent, Side justify) {
    const size_t axis = mainAxis(parent);
    std::vector<const Element*> takers;
    for (const Element& child : parent.children) {
        if (child.kind == WidgetKind::Space && fills(child, axis)) takers.push_back(&child);
    }
    for (const Element& child : parent.children) {
        // Replaces the spaces and any earlier filling widget, so the last one is left alone.
        if (child.kind != WidgetKind::Space && fills(child, axis)) takers = {&child};
    }
    for (Element& child : parent.children) {
        // The children lie in one vector, so comparing addresses compares their order. What stands
        // before the first taker stays at the start and what follows the last at the end; between
        // several spaces, everything keeps to the middle.
        child.stick[axis] = takers.empty()            ? justify
                            : &child < takers.front() ? Side::Start
                            : &child > takers.back()  ? Side::End
                            : takers.size() == 1      ? Side::Stretch
                                                      : Side::Middle;
    }
}

void placeInLine(Element& parent) {
    const size_t axis = mainAxis(parent), across = 1 - axis;
    const std::array<float, 4> pad = padOf(parent);
    const float gap = parent.settings.number("gap");
    // `childrenSize` must be called before the loop below changes the children's sizes.
    float spare = parent.innerSize[axis] - childrenSize(parent)[axis], weights = 0;
    if (spare < -kTolerance) fail(parent.at, "the children need {} points more than there are", -spare);
    for (const Element& child : parent.children) {
        weights += lengthOf(child, axis).weight;
        // The least sizes of filling children go back into the pot, so that the weights divide all
        // of the room: with 240 free, "*" and "2*" get 80 and 160.
        if (fills(child, axis)) spare += child.size[axis];
    }
    const auto justify = parent.settings.choice<Side>("justify", {"start", "center", "end"});
    // Once a child fills the line nothing is left to justify, so the offset is then just the
    // padding.
    float offset = pad[axis] + (weights > 0 ? 0 : std::round(spare * shareOf(justify)));
    for (Element& child : parent.children) {
        const float length = fills(child, axis) ? spare * lengthOf(child, axis).weight / weights : child.size[axis];
        child.corner[axis] = std::round(offset);
        // Both ends are rounded, not the length, and `offset` itself stays exact, so neighbours
        // meet without a seam. Three equal shares of 100 become 33, 34 and 33.
        if (fills(child, axis)) child.size[axis] = std::round(offset + length) - child.corner[axis];
        offset += length + gap;
        child.gravity = sidesOf(child, {Side::Middle, Side::Middle})[across];
        placeAlone(child, across, parent, child.gravity);
        // The margins repeat the padding and gap, for a live panel that lines up its children
        // anew: the first child carries the padding, later ones the gap.
        child.margin = pad;
        child.margin[axis] = &child == &parent.children.front() ? pad[axis] : gap;
        // The last child keeps the end's padding, so that a panel that lines its children up again while the game
        // runs centres them as here.
        child.margin[axis + 2] = &child == &parent.children.back() ? pad[axis + 2] : 0;
    }
    stickInLine(parent, justify);
}

/// Whether the engine places the children while the game runs.
bool placesAtRunTime(const Element& element) {
    // Here the children must stay the direct ones, as the engine lines up those that it finds.
    return element.kind == WidgetKind::List || element.kind == WidgetKind::Pages ||
           (element.kind == WidgetKind::Panel && element.settings.flag("live"));
}

bool onlyGroups(const Element& element) {
    static const std::set<std::string> kPlacing{"at", "flow", "gap", "h", "justify", "move", "pad", "pos", "w"};
    return (element.kind == WidgetKind::Panel || element.kind == WidgetKind::Space) &&
           std::ranges::all_of(element.settings.entries(), [](const auto& entry) {
               // Options that only affect placing leave nothing to show, so the group can go. A
               // name that is not empty keeps it.
               return kPlacing.contains(entry.first) || (entry.first == "name" && entry.second.value.empty());
           });
}

/// The game looks for children by name, often among the direct ones only; so a mere group leaves no widget behind.
void dissolveGroups(Element& parent) {
    std::vector<Element> kept;
    for (Element& group : parent.children) {
        if (!onlyGroups(group)) {
            kept.push_back(std::move(group));
            continue;
        }
        for (Element& child : group.children) {
            for (const size_t axis : {kX, kY}) {
                // Corners are measured from the parent, so the group's own corner is added: a
                // child at 5,5 in a group at 10,20 moves to 15,25.
                child.corner[axis] += group.corner[axis];
                // A group that does not stretch moves as one block, so its children take over its
                // side; in a stretched one they keep their own.
                if (group.stick[axis] != Side::Stretch) child.stick[axis] = group.stick[axis];
            }
            kept.push_back(std::move(child));
        }
    }
    parent.children = std::move(kept);
}

/// Places all that is inside a widget whose own box is known, from the root down.
void place(Element& element) {
    if (const auto move = element.settings.pair("move")) {
        // "move" counts upwards and corners downwards, hence the minus.
        element.corner = {element.corner[kX] + (*move)[kX], element.corner[kY] - (*move)[kY]};
    }
    Axes<float> least{};
    // The least room is the "inner" option or else the measured contents. It must be read before
    // the loop below overwrites `innerSize`.
    if (element.kind == WidgetKind::Scroll) least = element.settings.pair("inner").value_or(element.innerSize);
    if (element.kind == WidgetKind::List) least[mainAxis(element)] = element.innerSize[mainAxis(element)];
    for (const size_t axis : {kX, kY}) element.innerSize[axis] = std::max(element.size[axis], least[axis]);

    if (element.flow != Flow::None) placeInLine(element);
    for (Element& child : element.children) {
        if (element.flow == Flow::None) placeFreely(child, element, {Side::Middle, Side::Middle});
        // Runs once the child's own box is final, since its children are placed within that size.
        place(child);
    }
    // Waits until the loop is over, because it rebuilds the vector. The children have dissolved
    // their own groups by then, so one level is enough here.
    if (!placesAtRunTime(element)) dissolveGroups(element);
    if (element.kind == WidgetKind::Scroll) element.wantedInnerSize = least;
}

}  // namespace

float lineHeight(const Element& element) {
    // At size 25 the product comes out slightly above 30 in float, and without the tolerance it
    // would round up to 31.
    return std::ceil(element.settings.number("size", kDefaultFontSize) * kLineSpacing - kTolerance) +
           element.settings.number("line_spacing");
}

void arrange(Element& root, const Catalogue& catalogue) {
    measure(root, catalogue);
    // A temporary element of the screen's size plays the parent. Without "at" the root goes to the
    // bottom left of the screen.
    placeFreely(root, {.innerSize = kScreenSize}, {Side::Start, Side::End});
    place(root);
}

}  // namespace packer
