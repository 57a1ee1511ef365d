#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// What a screen shows of a text from outside: the whole, or, past `most` characters, its first ones with an ellipsis.
/// A bound that no real text of its place reaches keeps a text of megabytes from being laid out whole.
std::string string_shown_part(std::string_view text, size_t most);
/// The characters of a text shown by a widget that no text of the game's reaches; a comment's place bounds it more.
inline constexpr size_t kMostShownCharacters = 10'000;
/// The characters of a comment of a board or a thread that its rows show: twice what the longest box takes (500).
inline constexpr size_t kMostShownCommentCharacters = 1'000;
