#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using CipherKey = std::array<uint8_t, 16>;

/// The application's key, a build setting. Every caller gets a copy, so threads share no buffer.
CipherKey initKV();

/// The Base64 text of `plain` under AES-128 with PKCS #7 padding. The mode is ECB, which the ".yy" data files and the
/// account web service require: it is no way to protect anything new.
std::string aes_encrypt(std::string_view plain, const CipherKey& key = initKV());

/// The reverse of aes_encrypt(). Throws a std::exception if the length or the padding is wrong.
std::string aes_decrypt(std::string_view text, const CipherKey& key = initKV());

/// RFC 4648 with padding and without line breaks.
std::string base64_encode(const void* bytes, size_t length);
inline std::string base64_encode(std::string_view bytes) { return base64_encode(bytes.data(), bytes.size()); }

/// Decodes up to the first character that is not in the alphabet, "=" and white space included.
std::string base64_decode(std::string_view text);
