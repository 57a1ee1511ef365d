#pragma once

#include "Tools/Packer/Art/Glyphs.h"
#include "Tools/Packer/Art/Palette.h"
#include "Tools/Packer/Source.h"

namespace packer {

using Variables = std::map<std::string, std::string>;

/// Replaces the formulas in `text`, whose names are `variables`.
std::string expand(std::string_view text, const Variables& variables, const Position& at);

/// A piece of drawing with parameters, which pictures and other shapes use like an element.
struct Shape {
    std::vector<Word> parameters;  ///< `name`, or `name=default`.
    Line definition;
};

/// What all pictures may draw with.
struct Kit {
    Glyphs glyphs;
    Palette palette;
    std::map<std::string, Shape> shapes;
};

/// Whether `name` has a meaning of its own in a drawing, so that no shape may take it.
bool isReservedWord(std::string_view name);

/// The SVG document that `lines` draw. `variables` hold at least "width" and "height", which shapes see too.
std::string drawSvg(const Kit& kit, const std::vector<Line>& lines, const Variables& variables);

}  // namespace packer
