/*
 * Wraps OpenSSL for plain digests, stored password hashes, random tokens and a reversible sealing
 * of short texts. Hashing and random drawing go through `check`, which throws when OpenSSL fails,
 * while the two cipher directions report failure as an empty result that the caller must test.
 * `hashSecret` and `matchesHash` share `hashWithSalt`, so that both build the same "salt:digest"
 * text. `sealText` and `decipherAes128Ecb` undo each other under the same key. No state is kept
 * between calls.
 */
#include "Sandbox/Digest.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace sandbox {
namespace {

constexpr size_t kSaltBytes = 16;
// The count is not written into the stored text, so changing it makes hashes that are already
// stored fail to match.
constexpr int kHashRounds = 20'000;

void check(int result) {
    if (result != 1) throw std::runtime_error("OpenSSL has failed");
}

// Two digits a byte, with leading zeros kept: the bytes 10 and 255 give "0aff".
std::string toHex(const unsigned char* bytes, size_t size) {
    return fmt::format("{:02x}", fmt::join(bytes, bytes + size, ""));
}

std::string digest(std::string_view bytes, const EVP_MD* method) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> result{};
    unsigned size = 0;
    check(EVP_Digest(bytes.data(), bytes.size(), result.data(), &size, method, nullptr));
    return toHex(result.data(), size);
}

// The salt goes in as its hexadecimal text, not as raw bytes, so the part before the colon can be
// fed back unchanged. A 16-byte salt gives 32 digits, a colon and 64 digits.
std::string hashWithSalt(std::string_view secret, std::string_view salt) {
    std::array<unsigned char, 32> result{};
    check(PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                            kHashRounds, EVP_sha256(), result.size(), result.data()));
    return fmt::format("{}:{}", salt, toHex(result.data(), result.size()));
}

constexpr size_t kAesKeyBytes = 16;

/// The cipher of the bytes; nothing when the key is refused.
std::optional<std::string> encryptAes128Ecb(std::string_view bytes, std::string_view key) {
    if (key.size() != kAesKeyBytes) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr) != 1)
        return std::nullopt;
    // Padding adds from 1 to 16 bytes, a whole block when the text already fills its last one: 16
    // bytes become 32.
    std::string out(bytes.size() + kAesKeyBytes, '\0');
    int written = 0;
    int last = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(context.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    // Only now is the true length known: the full blocks from the update and the padded block from
    // the final call.
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::string sealText(std::string_view plain, std::string_view key) {
    const std::optional<std::string> bytes = encryptAes128Ecb(plain, key);
    if (!bytes) return "";
    // Four characters for each three bytes begun, and one for the zero that EVP_EncodeBlock writes
    // at the end: 16 bytes need 24 + 1. The resize below drops that zero.
    std::string text(4 * ((bytes->size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string md5Hex(std::string_view bytes) { return digest(bytes, EVP_md5()); }

std::string sha256Hex(std::string_view bytes) { return digest(bytes, EVP_sha256()); }

bool isSameSecret(std::string_view first, std::string_view second) {
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
    return first.size() == second.size() && CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

std::string randomHex(size_t bytes) {
    std::string drawn(bytes, '\0');
    check(RAND_bytes(reinterpret_cast<unsigned char*>(drawn.data()), static_cast<int>(bytes)));
    return toHex(reinterpret_cast<const unsigned char*>(drawn.data()), bytes);
}

std::string hashSecret(std::string_view secret) {
    std::array<unsigned char, kSaltBytes> salt{};
    check(RAND_bytes(salt.data(), salt.size()));
    return hashWithSalt(secret, toHex(salt.data(), salt.size()));
}

bool matchesHash(std::string_view secret, std::string_view hash) {
    // The salt is read from the stored text, then the whole text is rebuilt and compared. An empty
    // hash, as where no secret was set, matches nothing.
    return !hash.empty() && isSameSecret(hashWithSalt(secret, hash.substr(0, hash.find(':'))), hash);
}

std::optional<std::string> decipherAes128Ecb(std::string_view base64, std::string_view key) {
    constexpr size_t kKeyBytes = 16;
    if (key.size() != kKeyBytes || base64.empty() || base64.size() % 4 != 0) return std::nullopt;
    std::string bytes(base64.size() / 4 * 3, '\0');
    const int decoded =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    if (decoded < 0) return std::nullopt;
    // EVP_DecodeBlock counts "=" as zero bytes: 24 characters ending in "==" decode to 18, of
    // which 16 are cipher. Left in, the extra bytes would break the block length and the final
    // step would fail.
    const size_t padding = base64.ends_with("==") ? 2 : base64.ends_with('=') ? 1 : 0;
    bytes.resize(static_cast<size_t>(decoded) - padding);

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string plain(bytes.size() + kKeyBytes, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // The order matters: the final call writes behind what the update has `written`, and it fails
    // on a partial block or wrong padding.
    const bool ok =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nullptr) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size())) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + written, &last) == 1;
    if (!ok) return std::nullopt;
    plain.resize(static_cast<size_t>(written + last));
    return plain;
}

}  // namespace sandbox
