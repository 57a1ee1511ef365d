#pragma once

#include <string_view>
#include <vector>

#include "Engine/Text/TextStyle.h"

namespace engine {

/// Reads text with the tags <font size= color= face=>, <b>, <i>, <u>, <del> and <br/> and XML's entities. Players' own
/// words end up inside markup, so nothing is an error: what is not one of these tags is shown as it stands.
std::vector<TextSpan> parseMarkup(std::string_view markup, const TextStyle& base);

}  // namespace engine
