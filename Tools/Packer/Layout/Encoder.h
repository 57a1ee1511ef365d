#pragma once

#include "Tools/Packer/Art/Palette.h"
#include "Tools/Packer/Catalogue.h"
#include "Tools/Packer/Layout/Element.h"

namespace packer {

/// The bytes of an arranged layout (Engine/Widgets/Layout.fbs). Checks its names, references and options.
std::string encodeLayout(const Element& root, const Catalogue& catalogue, const Palette& palette);

}  // namespace packer
