/*
 * Checks a digest, a text encoding and a block cipher against known answers first, and only then
 * as round trips. The known answers matter because an error made alike in both directions would
 * cancel out when text is encoded and decoded again. Damaged input ends differently in the two
 * layers: decoding cuts the text short, while decryption throws.
 */
#include "Classes/Plugin/Cipher.h"

#include <gtest/gtest.h>

#include "Classes/Plugin/MD5.h"

namespace {

// Reads two digits at a time, so "00ff" gives the bytes 0 and 255. An odd last digit would become
// a byte of its own.
std::string fromHex(std::string_view digits) {
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes += char(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
    return bytes;
}

constexpr CipherKey kCountingKey{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(MD5Test, AgreesWithRfc1321) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto [text, digest] : cases) EXPECT_EQ(MD5(text).md5(), digest) << text;
}

TEST(Base64Test, AgreesWithRfc4648) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64_encode(bytes.data(), bytes.size()), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    // 300 zero bytes are 100 groups of three, and each group gives four letters A, so no padding
    // and no line breaks may appear.
    EXPECT_EQ(base64_encode(std::string(300, '\0')), std::string(400, 'A'));
}

// Padding may be missing, as in "Zm9vYmE". A single character left over, the last Y of "Zm9vY",
// holds six bits, which make no byte, so it is dropped.
TEST(Base64Test, DecodingStopsAtTheFirstForeignCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9v\nYmFy", "foo"}, {"Zg=Zm9v", "f"}, {"Zm9vY", "foo"},
        {"Zm9vYmE", "fooba"},  {" Zm9v", ""},    {"Zm9v\xc3", "foo"},
    };
    for (auto [text, bytes] : cases) EXPECT_EQ(base64_decode(text), bytes) << text;
}

TEST(CipherTest, AgreesWithFips197AndOpenSsl) {
    const std::string block = fromHex("00112233445566778899aabbccddeeff");
    // Two equal blocks must give two equal results, which shows that each block is encrypted
    // independently of its neighbours.
    const std::string encrypted = base64_decode(aes_encrypt(block + block, kCountingKey));
    const std::string expected = fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    // The 32 bytes of input already fill two blocks, yet a whole block of padding still follows,
    // for 48 bytes in all.
    const std::string padding = fromHex("954f64f2e4e86e9eee82d20216684899");
    EXPECT_EQ(encrypted, expected + expected + padding);

    // From: openssl enc -aes-128-ecb -K 000102030405060708090a0b0c0d0e0f -base64
    EXPECT_EQ(aes_encrypt(R"({"email":"a@b.c","t":17})", kCountingKey), "eZ7u2Y6CEzyVM6uby07FMYK4X4jukZokI5ijaTTStQE=");
    EXPECT_EQ(aes_decrypt("eZ7u2Y6CEzyVM6uby07FMYK4X4jukZokI5ijaTTStQE=", kCountingKey), R"({"email":"a@b.c","t":17})");
}

TEST(CipherTest, AnyBytesComeBackUnderTheApplicationKey) {
    // The explicit length 4 keeps the zero bytes, at which a string made from the bare literal
    // would end.
    for (const std::string& plain : {std::string(), std::string("a\0b\0", 4), std::string(1000, '\xff')}) {
        EXPECT_EQ(aes_decrypt(aes_encrypt(plain)), plain);
    }
    EXPECT_NE(aes_encrypt("text"), aes_encrypt("text", CipherKey{}));
}

TEST(CipherTest, DamagedTextThrows) {
    // This block decrypts to bytes that end in 0xff, which can't be a padding length when a block
    // has 16 bytes.
    const std::string withoutPadding = base64_encode(fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    // "Zm9v" decodes to three bytes, less than a block. The JSON text starts with a foreign
    // character, so it decodes to nothing, like the empty text.
    for (const std::string& text :
         {std::string(), std::string("Zm9v"), std::string(R"({"plain":1})"), withoutPadding}) {
        EXPECT_THROW(aes_decrypt(text, kCountingKey), std::exception) << text;
    }
}

}  // namespace
