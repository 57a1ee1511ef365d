#include "Engine/Render/Pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace engine::pixels {
namespace {

/// The thresholds of an ordered dither, 0 to 15, by column and row modulo 4.
constexpr uint8_t kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

/// A channel of 0 to 255 in `bits` bits, rounded up or down by the threshold, so that an area keeps its colour on
/// average. A level that the bits hold exactly stays as it is; one threshold for all channels of a pixel keeps a
/// premultiplied colour within its alpha.
template <int32_t bits>
uint32_t quantize(uint32_t value, uint32_t threshold) {
    constexpr uint32_t kTop = (1u << bits) - 1;
    return (value * kTop * 32 + (2 * threshold + 1) * 255) / (255 * 32);
}

// A pixel is read and written whole, so that the sanitized build checks one address for it rather than four.
static_assert(std::endian::native == std::endian::little, "red is the lowest byte of a pixel read whole");

uint32_t readPixel(const uint8_t* pixel) {
    uint32_t rgba = 0;
    std::memcpy(&rgba, pixel, sizeof rgba);
    return rgba;
}

uint32_t channel(uint32_t rgba, int32_t index) { return rgba >> (8 * index) & 0xff; }

uint16_t pack565(uint32_t p, uint32_t t) {
    return uint16_t(quantize<5>(channel(p, 0), t) << 11 | quantize<6>(channel(p, 1), t) << 5 |
                    quantize<5>(channel(p, 2), t));
}

uint16_t pack4444(uint32_t p, uint32_t t) {
    return uint16_t(quantize<4>(channel(p, 0), t) << 12 | quantize<4>(channel(p, 1), t) << 8 |
                    quantize<4>(channel(p, 2), t) << 4 | quantize<4>(channel(p, 3), t));
}

template <uint16_t (*pack)(uint32_t, uint32_t)>
void narrowAs(const uint8_t* rgba, uint8_t* packed, int32_t width, int32_t column, int32_t row, size_t count) {
    // Row by row, as the picture lies: pixel `i` is read at 4 i and written at 2 i, so that in place writing never
    // overtakes reading.
    for (size_t first = 0, y = size_t(row); first < count; first += size_t(width), ++y) {
        const uint8_t* thresholds = kDither[y % 4];
        const size_t end = std::min(count, first + size_t(width));
        for (size_t i = first, x = size_t(column); i < end; ++i, ++x) {
            const uint16_t pixel = pack(readPixel(rgba + 4 * i), thresholds[x % 4]);
            std::memcpy(packed + 2 * i, &pixel, sizeof pixel);
        }
    }
}

uint32_t times(uint32_t value, uint32_t alpha) { return (value * alpha + 127) / 255; }

}  // namespace

void premultiply(uint8_t* pixel, size_t count) {
    for (; count > 0; --count, pixel += 4) {
        uint32_t rgba = readPixel(pixel);
        const uint32_t alpha = channel(rgba, 3);
        if (alpha == 255) continue;
        // Most of a sheet that is not opaque is clear.
        rgba = alpha == 0 ? 0
                          : times(channel(rgba, 0), alpha) | times(channel(rgba, 1), alpha) << 8 |
                                times(channel(rgba, 2), alpha) << 16 | alpha << 24;
        std::memcpy(pixel, &rgba, sizeof rgba);
    }
}

bool isOpaque(const uint8_t* rgba, size_t count) {
    uint8_t all = 255;
    for (size_t i = 0; i < count; ++i) all &= rgba[4 * i + 3];
    return all == 255;
}

void narrow(const uint8_t* rgba, uint8_t* packed, int32_t width, int32_t column, int32_t row, size_t count,
            bool opaque) {
    if (width <= 0) return;
    if (opaque) return narrowAs<pack565>(rgba, packed, width, column, row, count);
    narrowAs<pack4444>(rgba, packed, width, column, row, count);
}

void keepAlpha(const uint8_t* rgba, uint8_t* packed, size_t count) {
    for (size_t i = 0; i < count; ++i) packed[i] = rgba[4 * i + 3];
}

namespace {

/// The alpha bits of the pixels that one 64-bit word of a row holds, where its pixels fill it whole.
std::optional<uint64_t> alphaMaskOfWord(const AlphaScan& scan) {
    if (scan.bytes == 0 || sizeof(uint64_t) % scan.bytes != 0 || scan.alphaByte >= scan.bytes) return std::nullopt;
    uint64_t mask = 0;
    for (size_t byte = scan.alphaByte; byte < sizeof(uint64_t); byte += scan.bytes)
        mask |= uint64_t(scan.alphaBits) << (8 * byte);
    return mask;
}

}  // namespace

Box findVisible(const AlphaScan& scan, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Box box{right, bottom, left - 1, top - 1};
    // Most of a sheet's frame is clear: the clear runs at either end of a row are skipped a word at a time.
    const std::optional<uint64_t> wordMask = alphaMaskOfWord(scan);
    const auto perWord = int32_t(sizeof(uint64_t) / scan.bytes);
    for (int32_t y = top; y < bottom; ++y) {
        const uint8_t* row = scan.pixels + scan.bytes * (size_t(y) * size_t(scan.width));
        const auto isVisible = [&](int32_t x) {
            return (row[scan.bytes * size_t(x) + scan.alphaByte] & scan.alphaBits) != 0;
        };
        const auto isClearWord = [&](int32_t x) {
            uint64_t word;
            std::memcpy(&word, row + scan.bytes * size_t(x), sizeof word);
            return (word & *wordMask) == 0;
        };
        int32_t first = left;
        if (wordMask) {
            while (first + perWord <= right && isClearWord(first)) first += perWord;
        }
        while (first < right && !isVisible(first)) ++first;
        if (first == right) continue;
        int32_t last = right - 1;
        if (wordMask) {
            while (last - perWord >= first && isClearWord(last - perWord + 1)) last -= perWord;
        }
        while (!isVisible(last)) --last;
        box.firstColumn = std::min(box.firstColumn, first), box.lastColumn = std::max(box.lastColumn, last);
        box.firstRow = std::min(box.firstRow, y), box.lastRow = y;
    }
    return box;
}

}  // namespace engine::pixels
