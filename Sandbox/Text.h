#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

/// The text in the one form in which names are kept and compared, so that two spellings of the same letters read as
/// the same name: each accented letter as one character where Unicode has one for it (its canonical composition, as
/// the keyboards of most devices type it), rather than a letter followed by its accent, and the accents on a letter
/// in their canonical order. What reads alike is kept as it is: a text of bytes that are no UTF-8 is left whole.
std::string composed(std::string_view text);
/// The text with each accented letter as the letter followed by its accents, in their canonical order (its canonical
/// decomposition): the spelling in which a letter and its accents can be told apart. Whatever is no UTF-8 stays whole.
std::string decomposed(std::string_view text);

/// The most marks that may stand stacked on one character, as accents on a letter or the tags of a flag's emoji.
constexpr size_t kMostStacked = 8;

/// Whether a value is a text of UTF-8 of at most `longest` characters that a keyboard could have typed: without
/// control characters (NUL among them), without the marks that turn the direction of what follows and the characters
/// that show nothing, with at most `kMostStacked` marks on a character and none before the first, and a joiner only
/// alone between two characters, in a text that is no name (where it would let two lords read the same).
bool isTyped(const Json& value, size_t longest, Typed kind = Typed::kLine);

}  // namespace sandbox
