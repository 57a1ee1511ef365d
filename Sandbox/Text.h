#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "Sandbox/Json.h"

namespace sandbox {

/// What a text that a player types may hold beyond letters, marks and blanks.
enum class Typed {
    /// A name or a title: nothing else.
    kName,
    /// A text of one line, as a subject: nothing else either.
    kLine,
    /// A text of several lines: line breaks and tabs too.
    kLines,
};

/// The characters of a UTF-8 text, as a keyboard counts them; nothing for bytes that are no UTF-8.
std::optional<size_t> characterCount(std::string_view text);

/// Whether a value is a text of UTF-8 of at most `longest` characters that a keyboard could have typed: without
/// control characters (NUL among them), and without the marks that turn the direction of what follows.
bool isTyped(const Json& value, size_t longest, Typed kind = Typed::kLine);

}  // namespace sandbox
