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

/// A salted, slow hash to store in place of a password.
std::string hashSecret(std::string_view secret);
bool matchesHash(std::string_view secret, std::string_view hash);

/// AES-128 in ECB mode with PKCS #7 padding under a 16-byte key, as Base64: the form of what the account web service
/// is sent. It hides a text from a reader of the state; it is no way to protect a message.
std::string sealText(std::string_view plain, std::string_view key);
/// The reverse; nothing for a text that is no Base64, has a wrong length or padding, or a key of another length.
std::optional<std::string> openSealed(std::string_view sealed, std::string_view key);

}  // namespace sandbox
