#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace packer {

/// The bytes of a file, or nothing if it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);
/// Replaces a file in one move, so that no reader sees half of it, and creates the folders on the way.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// The MD5 of `bytes` in lower-case hexadecimal.
std::string md5(std::string_view bytes);

std::string_view trim(std::string_view text);
/// The pieces between separators, empty ones included.
std::vector<std::string> split(std::string_view text, char separator);
/// Makes `text` fit for an XML element or attribute.
std::string escapeXml(std::string_view text);

}  // namespace packer
