/*
 * Seals texts with AES-GCM and opens them again under a key kept in a file. seal() reads the key
 * or makes one, then packs nonce, tag and ciphertext into one Base64 string; unseal() takes the
 * same layout apart and needs the key to exist already. Both bind the text to its name, so one
 * that is moved to another name does not open. A missing key or a failed check comes back as an
 * empty optional.
 */
#include "Desktop/ProfileCipher.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <fmt/format.h>

#include "Classes/Plugin/Cipher.h"
#include "Engine/Files/FileUtils.h"

namespace desktop {
namespace {

// A sealed text is the Base64 of the nonce, the tag and the ciphertext.
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kHeaderBytes = kNonceBytes + kTagBytes;

CryptoPP::byte* bytesOf(std::string& text) { return reinterpret_cast<CryptoPP::byte*>(text.data()); }
const CryptoPP::byte* bytesOf(const std::string& text) { return reinterpret_cast<const CryptoPP::byte*>(text.data()); }

}  // namespace

std::string secureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    CryptoPP::OS_GenerateRandomBlock(false, bytesOf(bytes), count);
    return bytes;
}

// Two lowercase digits for each byte, leading zeros kept: 16 bytes give 32 characters.
std::string secureRandomHex(size_t byteCount) {
    const std::string bytes = secureRandomBytes(byteCount);
    return fmt::format("{:02x}", fmt::join(bytesOf(bytes), bytesOf(bytes) + byteCount, ""));
}

std::optional<std::string> ProfileCipher::seal(const std::string& name, const std::string& plain) {
    std::optional<std::string> key = readKey();
    if (!key) key = createKey();
    if (!key) return {};

    // Each text draws a fresh nonce, since GCM loses its protection when one repeats under the
    // same key. The zeros are room that the cipher fills: 5 bytes of text make 12 + 16 + 5 = 33
    // bytes.
    std::string sealed = secureRandomBytes(kNonceBytes) + std::string(kTagBytes + plain.size(), '\0');
    CryptoPP::byte* nonce = bytesOf(sealed);
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(bytesOf(*key), kKeyBytes, nonce, kNonceBytes);
    cipher.EncryptAndAuthenticate(nonce + kHeaderBytes, nonce + kNonceBytes, kTagBytes, nonce, kNonceBytes,
                                  bytesOf(name), name.size(), bytesOf(plain), plain.size());
    return base64_encode(sealed);
}

std::optional<std::string> ProfileCipher::unseal(const std::string& name, const std::string& sealed) {
    const std::optional<std::string> key = readKey();
    const std::string bytes = base64_decode(sealed);
    // With fewer bytes than the header, the subtraction below would wrap around.
    if (!key || bytes.size() < kHeaderBytes) return {};

    std::string plain(bytes.size() - kHeaderBytes, '\0');
    const CryptoPP::byte* nonce = bytesOf(bytes);
    CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
    cipher.SetKeyWithIV(bytesOf(*key), kKeyBytes, nonce, kNonceBytes);
    const bool isGenuine = cipher.DecryptAndVerify(bytesOf(plain), nonce + kNonceBytes, kTagBytes, nonce, kNonceBytes,
                                                   bytesOf(name), name.size(), nonce + kHeaderBytes, plain.size());
    // The output is written even when the tag is wrong, so it is handed out only after the check.
    return isGenuine ? std::optional(plain) : std::nullopt;
}

std::optional<std::string> ProfileCipher::readKey() const {
    namespace fs = std::filesystem;
    const std::optional<std::string> key = engine::readWholeFile(keyFile_);
    // A file of another length counts as no key, and the next seal() replaces it.
    if (!key || key->size() != kKeyBytes) return {};
    std::error_code error;  // a copy of the profile may have widened the permissions
    fs::permissions(keyFile_, fs::perms::owner_read | fs::perms::owner_write, error);
    return key;
}

std::optional<std::string> ProfileCipher::createKey() const {
    const std::string key = secureRandomBytes(kKeyBytes);
    return engine::writeFileAtomically(keyFile_, key) ? std::optional(key) : std::nullopt;
}

}  // namespace desktop
