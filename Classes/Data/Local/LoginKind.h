#pragma once

#include <cstdint>

namespace login {
/// How a player logs in; also the kinds of account that a player can bind. The stored last login keeps the number.
enum Kind : int32_t { kDevice = 1, kEmail = 2, kFacebook = 4 };
/// No pin code is waiting.
inline constexpr int32_t kNoPin = -1;
}  // namespace login
