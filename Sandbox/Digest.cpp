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
constexpr int kHashRounds = 20'000;

void check(int result) {
    if (result != 1) throw std::runtime_error("OpenSSL has failed");
}

std::string toHex(const unsigned char* bytes, size_t size) {
    return fmt::format("{:02x}", fmt::join(bytes, bytes + size, ""));
}

std::string digest(std::string_view bytes, const EVP_MD* method) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> result{};
    unsigned size = 0;
    check(EVP_Digest(bytes.data(), bytes.size(), result.data(), &size, method, nullptr));
    return toHex(result.data(), size);
}

std::string hashWithSalt(std::string_view secret, std::string_view salt) {
    std::array<unsigned char, 32> result{};
    check(PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                            kHashRounds, EVP_sha256(), result.size(), result.data()));
    return fmt::format("{}:{}", salt, toHex(result.data(), result.size()));
}

constexpr size_t kAesKeyBytes = 16;

/// Runs the cipher over the bytes; nothing when it refuses them.
std::optional<std::string> runAes(std::string_view bytes, std::string_view key, bool encrypt) {
    if (key.size() != kAesKeyBytes) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt) != 1)
        return std::nullopt;
    std::string out(bytes.size() + kAesKeyBytes, '\0');
    int written = 0;
    int last = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(context.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<int>(bytes.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), outBytes + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

std::string sealText(std::string_view plain, std::string_view key) {
    const std::optional<std::string> bytes = runAes(plain, key, true);
    if (!bytes) return "";
    std::string text(4 * ((bytes->size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> openSealed(std::string_view sealed, std::string_view key) {
    if (sealed.empty() || sealed.size() % 4 != 0) return std::nullopt;
    std::string bytes(sealed.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(sealed.size()));
    if (length < 0) return std::nullopt;
    // The block decoder counts the padding's bytes as data.
    const size_t padding = static_cast<size_t>(std::count(sealed.end() - 2, sealed.end(), '='));
    bytes.resize(static_cast<size_t>(length) - padding);
    return runAes(bytes, key, false);
}

std::string md5Hex(std::string_view bytes) { return digest(bytes, EVP_md5()); }

std::string sha256Hex(std::string_view bytes) { return digest(bytes, EVP_sha256()); }

bool isSameSecret(std::string_view first, std::string_view second) {
    return first.size() == second.size() && CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}

std::string hashSecret(std::string_view secret) {
    std::array<unsigned char, kSaltBytes> salt{};
    check(RAND_bytes(salt.data(), salt.size()));
    return hashWithSalt(secret, toHex(salt.data(), salt.size()));
}

bool matchesHash(std::string_view secret, std::string_view hash) {
    return !hash.empty() && isSameSecret(hashWithSalt(secret, hash.substr(0, hash.find(':'))), hash);
}

}  // namespace sandbox
