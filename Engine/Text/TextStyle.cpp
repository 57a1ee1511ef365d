/*
 * Each of these makes a changed copy by two nested calls of `with`, so the style it is called on
 * stays as it was.
 */
#include "Engine/Text/TextStyle.h"

namespace engine {

TextStyle TextStyle::outlined(Color outline, float width) const {
    return with(with(*this, &TextStyle::outlineColor, outline), &TextStyle::outlineWidth, width);
}

TextStyle TextStyle::shadowed(Color shadow, Vec2 offset) const {
    return with(with(*this, &TextStyle::shadowColor, shadow), &TextStyle::shadowOffset, offset);
}

}  // namespace engine
