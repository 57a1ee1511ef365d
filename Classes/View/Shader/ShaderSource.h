#pragma once

#include <optional>
#include <string>

/// The text of a shader file of the app. Nothing, with a fault, when the file is missing, unreadable or empty.
std::optional<std::string> readShaderFile(const std::string& file);
