#pragma once

#include <string>
#include <vector>

namespace packer {

inline constexpr int kSampleRate = 44100;
/// One channel, from -1 to 1.
using Samples = std::vector<float>;

// Both give the same bytes for the same samples, on any thread.
std::string encodeOgg(const Samples& samples);
std::string encodeMp3(const Samples& samples);

}  // namespace packer
