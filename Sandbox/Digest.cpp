#include "Sandbox/Digest.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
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

}  // namespace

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
