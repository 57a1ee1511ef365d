/*
 * Turns text into Base64 over AES and back by sending it through Crypto++ filters. Both directions
 * go through pump(): encryption pads and enciphers before it encodes, and decryption decodes
 * before it deciphers and strips the padding.
 */
#include "Classes/Plugin/Cipher.h"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <algorithm>

#include "Secrets.h"

namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Passes `input` through `filter` and returns what comes out.
std::string pump(CryptoPP::BufferedTransformation&& filter, std::string_view input) {
    std::string output;
    // The filter owns the sink and deletes it; the sink only refers to `output`.
    filter.Attach(new CryptoPP::StringSink(output));
    if (!input.empty()) filter.Put(reinterpret_cast<const CryptoPP::byte*>(input.data()), input.size());
    // Ends the message, which makes a filter hand on what it still holds: the cipher's last,
    // padded block, or the last incomplete Base64 group. An empty plain text thus still gives one
    // block of 16 bytes, or 24 characters.
    filter.MessageEnd();
    return output;
}

}  // namespace

CipherKey initKV() {
    CipherKey key{};
    static_assert(sizeof(secrets::kCipherKey) - 1 == key.size(), "CIPHER_KEY must be 16 characters long");
    std::copy_n(secrets::kCipherKey, key.size(), key.begin());
    return key;
}

std::string aes_encrypt(std::string_view plain, const CipherKey& key) {
    CryptoPP::ECB_Mode<CryptoPP::AES>::Encryption cipher(key.data(), key.size());
    return base64_encode(pump(CryptoPP::StreamTransformationFilter(cipher), plain));
}

std::string aes_decrypt(std::string_view text, const CipherKey& key) {
    CryptoPP::ECB_Mode<CryptoPP::AES>::Decryption cipher(key.data(), key.size());
    return pump(CryptoPP::StreamTransformationFilter(cipher), base64_decode(text));
}

std::string base64_encode(const void* bytes, size_t length) {
    constexpr bool kInsertLineBreaks = false;
    return pump(CryptoPP::Base64Encoder(nullptr, kInsertLineBreaks), {static_cast<const char*>(bytes), length});
}

// "QQ==" is cut to "QQ", which still yields the one byte "A"; text without a foreign character is
// passed whole.
std::string base64_decode(std::string_view text) {
    // The library's decoder would skip foreign characters and read on.
    return pump(CryptoPP::Base64Decoder(), text.substr(0, text.find_first_not_of(kBase64Alphabet)));
}
