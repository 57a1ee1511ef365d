#pragma once

#include "Tools/Packer/Pack.h"

namespace packer {

/// The lists by which the game checks its downloads, from the MD5 of every output by its path.
std::map<std::string, Output> md5Lists(const std::map<std::string, std::string>& digests);

}  // namespace packer
