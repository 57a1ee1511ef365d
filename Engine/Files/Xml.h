#pragma once

#include <string_view>

namespace engine {

/// RapidXML recurses once for every level of elements: ask this first, or a hostile document overflows the stack.
bool isXmlTooDeep(std::string_view xml, int maxDepth = 64);

}  // namespace engine
