#pragma once

#include "Tools/Packer/Pack.h"

namespace packer {

/// Brings the output folder up to date. Prints what is wrong and returns false if the sources have mistakes.
bool run(const Options& options);

}  // namespace packer
