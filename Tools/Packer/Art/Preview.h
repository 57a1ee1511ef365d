#pragma once

#include "Tools/Packer/Pack.h"

namespace packer {

/// A PNG contact sheet of the pictures whose name or source file contains `word`.
std::string preview(const Catalogue& catalogue, const std::string& word);

}  // namespace packer
