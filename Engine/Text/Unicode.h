#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

/// What laying out text needs to know about characters.
namespace engine::unicode {

/// A space at which a line may end.
bool isSpace(char32_t character);
/// An accent, joiner or selector: it belongs to the character before it.
bool isAttached(char32_t character);
bool mayBreakBetween(char32_t before, char32_t after);

/// A tag for the character's writing system; 0 for those that all share.
uint32_t scriptOf(char32_t character);

/// How deep each character of a paragraph lies in changes of direction: even levels run left to right, odd ones right
/// to left. This is the bidirectional algorithm without explicit embeddings and bracket pairs.
std::vector<uint8_t> directionLevels(std::u32string_view paragraph);

}  // namespace engine::unicode
