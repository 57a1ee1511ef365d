#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"

// Visible texts from language keys. Placeholders "{0}" to "{3}" are filled one after the other, each at its first
// place in what the earlier ones left, so an argument may bring the next placeholder with it.

std::string ui_get_string_with_arg_1(const std::string& key, const std::string& a0);
std::string ui_get_string_with_arg_2(const std::string& key, const std::string& a0, const std::string& a1);
std::string ui_get_string_with_arg_3(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2);
std::string ui_get_string_with_arg_4(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2, const std::string& a3);

/// The name of a world resource, and of the tiles that yield it: types 4 to 9; empty for any other.
std::string ui_get_resource_name(int32_t type);
std::string ui_get_tile_type_name(int32_t type);
/// The key of an alliance rank's name.
std::string getAllianceRankLanguageId(int32_t rank);

namespace game::ui {

std::string getText(const std::string& key);
/// The printed arguments, split at "|", fill placeholder 0, 1... in turn: getText(key, "%d|%s", 3, name).
std::string getText(const std::string& key, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string getText(const std::string& key, const std::vector<std::string>& arguments);
std::string getText(const std::string& key, const ValueVector& arguments);

/// The printf-style text, cut at 100 KB.
std::string printed(const char* format, va_list arguments);
/// The printed text's pieces between "|", without empty ones: the arguments of a key's placeholders.
std::vector<std::string> printedArguments(const char* format, va_list arguments);

}  // namespace game::ui
