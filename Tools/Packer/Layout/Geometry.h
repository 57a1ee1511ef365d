#pragma once

#include "Tools/Packer/Catalogue.h"
#include "Tools/Packer/Layout/Element.h"

namespace packer {

/// The screen that layouts are resolved for.
inline constexpr Axes<float> kScreenSize{640, 1136};
inline constexpr float kDefaultFontSize = 20;

/// The height of one line of a widget's text.
float lineHeight(const Element& element);

/// Gives every widget its box and its sticking. Spaces, and panels that only group their children, are dissolved.
void arrange(Element& root, const Catalogue& catalogue);

}  // namespace packer
