#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox {

/// In lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

/// Compares in a time that does not tell where the texts differ.
bool isSameSecret(std::string_view first, std::string_view second);

/// So many bytes from the system's source of secrets, in hexadecimal digits.
std::string randomHex(size_t bytes);

/// A salted, slow hash to store in place of a password.
std::string hashSecret(std::string_view secret);
bool matchesHash(std::string_view secret, std::string_view hash);

/// The Base64 text of an AES-128 cipher in ECB mode with PKCS #7 padding under a 16-byte key: the form in which the
/// account web pages receive their query, and in which the state keeps what must be read back. It hides a text from
/// a reader of the state; it is no way to protect a message. Empty for a key of another length.
std::string sealText(std::string_view plain, std::string_view key);
/// The plain text of the Base64 text of an AES-128 cipher in ECB mode with PKCS #7 padding, as the account web pages
/// receive it; nothing if the text, the key or the padding is wrong.
std::optional<std::string> decipherAes128Ecb(std::string_view base64, std::string_view key);

}  // namespace sandbox
