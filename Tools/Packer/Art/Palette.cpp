/*
 * Reads the text of a colour or gradient into a Paint, and writes a Paint as CSS or SVG. parse
 * peels modifiers off the end and calls itself on what remains, until parseBase finds a name, a
 * hex colour or a gradient, whose stops go through parse again. Modifiers act on each stop, so
 * solid colours and gradients share one path.
 */
#include "Tools/Packer/Art/Palette.h"

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Formula.h"
#include "Tools/Packer/Source.h"

namespace packer {

namespace {

constexpr std::pair<std::string_view, Paint::Kind> kGradients[] = {
    {"down(", Paint::Kind::Down}, {"across(", Paint::Kind::Across}, {"radial(", Paint::Kind::Radial}};

/// Below 1 towards black; from 1 to 2 towards white.
void brighten(Paint::Color& color, double factor) {
    // A channel of 100 becomes 50 at factor 0.5 and 177.5 at 1.5; from 2 on it is 255.
    for (double* channel : {&color.red, &color.green, &color.blue}) {
        *channel = std::clamp(factor <= 1 ? *channel * factor : *channel + (255 - *channel) * (factor - 1), 0.0, 255.0);
    }
}

bool isHexColor(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
}

}  // namespace

std::string Paint::Color::hex() const {
    return fmt::format("#{:02X}{:02X}{:02X}", std::lround(red), std::lround(green), std::lround(blue));
}

std::string Paint::Color::css() const {
    if (opacity >= 1) return hex();
    return fmt::format("rgba({},{},{},{})", std::lround(red), std::lround(green), std::lround(blue),
                       formatNumber(opacity));
}

std::string Paint::definition(const std::string& id) const {
    const char* element = kind == Kind::Radial ? "radialGradient" : "linearGradient";
    std::string svg = fmt::format("<{} id=\"{}\"{}>", element, id, kind == Kind::Down ? " x2=\"0\" y2=\"1\"" : "");
    // Spreads the stops evenly: 0, 0.5 and 1 for three. One stop would divide by zero, so
    // parseBase refuses a gradient with fewer than two.
    for (size_t index = 0; index < stops.size(); ++index) {
        svg += fmt::format(R"(<stop offset="{}" stop-color="{}" stop-opacity="{}"/>)",
                           formatNumber(index / (stops.size() - 1.0)), stops[index].hex(),
                           formatNumber(stops[index].opacity));
    }
    return svg + fmt::format("</{}>\n", element);
}

const Paint& Palette::define(const std::string& name, std::string_view paint, const Position& at) {
    // The paint is parsed before its name is entered, so it can build only on paints defined
    // earlier.
    const auto [entry, added] = paints_.emplace(name, parse(paint, at));
    if (!added) fail(at, "duplicate colour '{}'", name);
    return entry->second;
}

Paint Palette::parse(std::string_view text, const Position& at) const {
    // The last operator is taken off first and so applied last: `sky*0.5/0.8` darkens, then fades.
    // A `)` found last means that any operators lie inside a gradient and belong to its stops.
    const size_t last = text.find_last_of("*/)");
    if (last == std::string_view::npos || text[last] == ')') return parseBase(text, at);
    Paint paint = parse(text.substr(0, last), at);
    const double amount = toNumber(text.substr(last + 1), at);
    for (Paint::Color& color : paint.stops) {
        if (text[last] == '*') {
            brighten(color, amount);
        } else {
            color.opacity *= amount;
        }
    }
    return paint;
}

Paint Palette::parseBase(std::string_view text, const Position& at) const {
    if (const auto named = paints_.find(text); named != paints_.end()) return named->second;
    if (isHexColor(text)) {
        const auto channel = [text](size_t offset) -> double {
            return std::stoi(std::string(text.substr(offset, 2)), nullptr, 16);
        };
        return {Paint::Kind::Solid, {{channel(1), channel(3), channel(5)}}};
    }
    for (const auto& [opening, kind] : kGradients) {
        if (!text.starts_with(opening) || !text.ends_with(')')) continue;
        Paint gradient{kind};
        // The text is split at commas, so a stop cannot be a gradient written out. The name of a
        // gradient works, and adds all its stops.
        for (const std::string& stop : split(text.substr(opening.size(), text.size() - opening.size() - 1), ',')) {
            for (const Paint::Color& color : parse(stop, at).stops) gradient.stops.push_back(color);
        }
        if (gradient.stops.size() < 2) fail(at, "a gradient needs two colours");
        return gradient;
    }
    fail(at, "unknown colour '{}'", text);
}

}  // namespace packer
