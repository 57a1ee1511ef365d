#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tools/Packer/Error.h"

namespace packer {

/// A colour or a gradient.
struct Paint {
    enum class Kind { Solid, Down, Across, Radial };
    struct Color {
        double red = 0;  ///< From 0 to 255, like green and blue.
        double green = 0;
        double blue = 0;
        double opacity = 1;

        std::string hex() const;
        std::string css() const;
    };

    Kind kind = Kind::Solid;
    std::vector<Color> stops;

    /// The SVG element that defines a gradient.
    std::string definition(const std::string& id) const;
};

/// The named paints.
class Palette {
public:
    const Paint& define(const std::string& name, std::string_view paint, const Position& at);
    /// Reads a name, "#RRGGBB", or down(...), across(...) or radial(...) of those; then any "*brightness" and
    /// "/opacity".
    Paint parse(std::string_view text, const Position& at) const;

private:
    Paint parseBase(std::string_view text, const Position& at) const;

    std::map<std::string, Paint, std::less<>> paints_;
};

}  // namespace packer
