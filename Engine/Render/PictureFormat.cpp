#include "Engine/Render/PictureFormat.h"

#include <zlib.h>

namespace engine {
namespace {

constexpr std::string_view kSheetMark = "VZSH";
constexpr std::string_view kWrappedPngMark = "VZEP";
constexpr size_t kHeaderSize = 8;
constexpr size_t kDimensionsSize = 8;

void appendNumber(std::string& bytes, uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
}

uint32_t numberAt(std::string_view bytes, size_t offset) {
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i) number |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return number;
}

uint32_t checksum(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

/// Its own inverse. The stream is xorshift128, whose state must not be all zeros: hence the constants.
void applyKeyStream(std::string& bytes, const TextureKey& key) {
    uint32_t x = key[0] ^ 123456789, y = key[1] ^ 362436069, z = key[2] ^ 521288629, w = key[3] ^ 88675123;
    char* const data = bytes.data();
    for (size_t i = 0, size = bytes.size(); i < size; ++i) {
        if (i % 4 == 0) {
            const uint32_t t = x ^ (x << 11);
            x = y, y = z, z = w;
            w ^= (w >> 19) ^ t ^ (t >> 8);
        }
        data[i] ^= static_cast<char>(w >> (8 * (i % 4)));
    }
}

std::string seal(std::string_view mark, std::string body, const TextureKey& key) {
    std::string file(mark);
    appendNumber(file, checksum(body));
    applyKeyStream(body, key);
    return file + body;
}

std::optional<std::string> unseal(std::string_view mark, std::string_view file, const TextureKey& key) {
    if (file.size() < kHeaderSize || !file.starts_with(mark)) return std::nullopt;
    std::string body(file.substr(kHeaderSize));
    applyKeyStream(body, key);
    if (checksum(body) != numberAt(file, mark.size())) return std::nullopt;
    return body;
}

}  // namespace

std::string encodeSheetPicture(const Pixels& pixels, const TextureKey& key) {
    std::string body;
    appendNumber(body, pixels.width);
    appendNumber(body, pixels.height);
    uLongf size = compressBound(pixels.rgba.size());
    body.resize(kDimensionsSize + size);
    compress(reinterpret_cast<Bytef*>(body.data() + kDimensionsSize), &size, pixels.rgba.data(), pixels.rgba.size());
    body.resize(kDimensionsSize + size);
    return seal(kSheetMark, std::move(body), key);
}

bool isSheetPicture(std::string_view file) { return file.starts_with(kSheetMark); }

std::optional<Pixels> decodeSheetPicture(std::string_view file, const TextureKey& key) {
    const std::optional<std::string> body = unseal(kSheetMark, file, key);
    if (!body || body->size() < kDimensionsSize) return std::nullopt;
    Pixels pixels{int32_t(numberAt(*body, 0)), int32_t(numberAt(*body, 4))};
    for (const int32_t side : {pixels.width, pixels.height}) {
        if (side <= 0 || side > Pixels::kMaxSide) return std::nullopt;
    }
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    uLongf size = pixels.rgba.size();
    const auto* packed = reinterpret_cast<const Bytef*>(body->data() + kDimensionsSize);
    const int result = uncompress(pixels.rgba.data(), &size, packed, body->size() - kDimensionsSize);
    if (result != Z_OK || size != pixels.rgba.size()) return std::nullopt;
    return pixels;
}

std::string encodeWrappedPng(std::string_view png) { return seal(kWrappedPngMark, std::string(png), {}); }

bool isWrappedPng(std::string_view file) { return file.starts_with(kWrappedPngMark); }

std::optional<std::string> decodeWrappedPng(std::string_view file) { return unseal(kWrappedPngMark, file, {}); }

}  // namespace engine
