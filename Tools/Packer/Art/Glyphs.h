#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Tools/Packer/Error.h"

namespace packer {

/// The icon set, read when the first glyph is needed.
class Glyphs {
public:
    static constexpr double kSide = 512;

    explicit Glyphs(std::filesystem::path file) : file_(std::move(file)) {}

    /// SVG elements that fill a square of `kSide` in "currentColor". Any thread may ask.
    const std::string& body(const std::string& name, const Position& at) const;

private:
    void load() const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::string> bodies_;
};

}  // namespace packer
