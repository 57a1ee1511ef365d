#pragma once

#include <filesystem>
#include <span>

namespace test {

/// A picture for a contact sheet, captioned with its file's name: in red if it failed.
struct Exhibit {
    std::filesystem::path file;
    bool passed = false;
};

/// Draws the pictures side by side at half their size. Returns whether the file was written.
bool writeContactSheet(std::span<const Exhibit> exhibits, const std::filesystem::path& file);

}  // namespace test
