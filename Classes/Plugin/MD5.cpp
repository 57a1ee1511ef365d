/*
 * Hashes the bytes at construction and keeps only the digest's text, zero-padded so that a byte of
 * 10 gives "0a".
 */
#include "Classes/Plugin/MD5.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>
#include <fmt/format.h>

#include <array>

MD5::MD5(std::string_view bytes) {
    std::array<CryptoPP::byte, CryptoPP::Weak::MD5::DIGESTSIZE> digest{};
    CryptoPP::Weak::MD5 hash;
    if (!bytes.empty()) hash.Update(reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size());
    hash.Final(digest.data());
    digits_ = fmt::format("{:02x}", fmt::join(digest, ""));
}
