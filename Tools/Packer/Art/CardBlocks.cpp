/*
 * Compresses a picture into 64-bit ETC1 blocks of 4 by 4 pixels by trying and measuring.
 * encodeBlock halves a block both ways, takes each half's mean as its base colour, lets fit find
 * the steps that come closest, and keeps the best of the four results, packed by assemble. The
 * base colours themselves are not searched. Blocks share nothing but the output, where each has
 * its own bytes.
 */
#include "Tools/Packer/Art/CardBlocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "Engine/Core/SideBySide.h"

namespace packer {

namespace {

constexpr int kSide = 4;
constexpr int kHalfPixels = 8;
constexpr size_t kBlockBytes = 8;

using Rgb = std::array<int32_t, 3>;

/// The colours of one half-block, in the order of the bits of its pixels (column by column, top down).
struct Half {
    std::array<Rgb, kHalfPixels> pixels;
    std::array<int, kHalfPixels> bits;  ///< Where each pixel's step goes among the block's 16.
};

/// A half's base colour, best pair of steps and each pixel's step.
struct Fit {
    int64_t error = std::numeric_limits<int64_t>::max();
    uint32_t table = 0;
    std::array<uint32_t, kHalfPixels> codes{};
};

// Repeats the top bits below, as a decoder does: 10 in 4 bits becomes 170 and 16 in 5 bits becomes
// 132. So 0 stays 0 and the highest value becomes 255.
uint8_t widen(int32_t value, int bits) { return uint8_t(bits == 4 ? value << 4 | value : value << 3 | value >> 2); }

Fit fit(const Half& half, const Rgb& base) {
    Fit best;
    for (uint32_t table = 0; table < 8; ++table) {
        Fit tried{0, table};
        // Stops once a table can no longer win. Its codes are then incomplete, but its error is
        // already no less than the best, so it is not taken below.
        for (int pixel = 0; pixel < kHalfPixels && tried.error < best.error; ++pixel) {
            int64_t least = std::numeric_limits<int64_t>::max();
            for (uint32_t code = 0; code < 4; ++code) {
                const int32_t step = engine::etc1Step(engine::kEtc1Steps[table], code);
                int64_t error = 0;
                for (int channel = 0; channel < 3; ++channel) {
                    const int32_t difference = std::clamp(base[channel] + step, 0, 255) - half.pixels[pixel][channel];
                    error += difference * difference;
                }
                if (error < least) least = error, tried.codes[pixel] = code;
            }
            tried.error += least;
        }
        if (tried.error < best.error) best = tried;
    }
    return best;
}

/// The half's mean colour in `bits` a channel.
Rgb meanOf(const Half& half, int bits) {
    const int32_t most = (1 << bits) - 1;
    Rgb mean{};
    for (int channel = 0; channel < 3; ++channel) {
        int32_t sum = 0;
        for (const Rgb& pixel : half.pixels) sum += pixel[channel];
        // Eight pixels at 200 sum to 1600; in 4 bits that is 1600 * 15 / 2040 = 11.76, rounded to
        // 12, which widens to 204.
        mean[channel] = std::clamp(int32_t(std::lround(sum * most / (255.0 * kHalfPixels))), 0, most);
    }
    return mean;
}

Rgb widened(const Rgb& colour, int bits) {
    return {widen(colour[0], bits), widen(colour[1], bits), widen(colour[2], bits)};
}

struct Choice {
    int64_t error = std::numeric_limits<int64_t>::max();
    uint64_t block = 0;
};

/// The block that gives both halves their colours so, with their steps.
uint64_t assemble(bool differential, bool flipped, const Rgb& first, const Rgb& second, const Fit (&fits)[2],
                  const Half (&halves)[2]) {
    uint64_t block = uint64_t(differential) << 33 | uint64_t(flipped) << 32;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 59 - 8 * channel;
        if (differential) {
            block |= uint64_t(first[channel]) << shift;
            // The difference keeps its low three bits in two's complement: -1 is stored as 7, -4
            // as 4. It must lie from -4 to 3, which encodeBlock sees to.
            block |= uint64_t((second[channel] - first[channel]) & 7) << (shift - 3);
        } else {
            block |= uint64_t(first[channel]) << (shift + 1);
            block |= uint64_t(second[channel]) << (shift - 3);
        }
    }
    block |= uint64_t(fits[0].table) << 37 | uint64_t(fits[1].table) << 34;
    for (int part = 0; part < 2; ++part) {
        for (int pixel = 0; pixel < kHalfPixels; ++pixel) {
            const int bit = halves[part].bits[pixel];
            const uint32_t code = fits[part].codes[pixel];
            // The two bits of a code lie 16 apart: high bits fill the upper half of the low 32
            // bits, low bits the lower half.
            block |= uint64_t(code >> 1) << (16 + bit) | uint64_t(code & 1) << bit;
        }
    }
    return block;
}

uint64_t encodeBlock(const engine::Pixels& pixels, int32_t column, int32_t row) {
    // Beyond the picture's edge a block repeats its last column and row.
    const auto at = [&](int x, int y) {
        const int32_t px = std::min(column + x, pixels.width - 1), py = std::min(row + y, pixels.height - 1);
        const uint8_t* pixel = pixels.rgba.data() + (size_t(py) * pixels.width + px) * 4;
        return Rgb{pixel[0], pixel[1], pixel[2]};
    };
    Choice best;
    for (const bool flipped : {false, true}) {
        Half halves[2];
        int filled[2] = {};
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                const int part = flipped ? y / 2 : x / 2;
                halves[part].pixels[filled[part]] = at(x, y);
                // Bits count down the columns whichever way the block is halved: the pixel at x 2,
                // y 1 has bit 9. The count moves on only here, after both arrays were filled at
                // the same index.
                halves[part].bits[filled[part]++] = x * kSide + y;
            }
        }
        // Each half its own colour in 4 bits a channel; or the first in 5 and the second a small step from it.
        const Rgb apart[2] = {meanOf(halves[0], 4), meanOf(halves[1], 4)};
        const Fit apartFits[2] = {fit(halves[0], widened(apart[0], 4)), fit(halves[1], widened(apart[1], 4))};
        if (const int64_t error = apartFits[0].error + apartFits[1].error; error < best.error)
            best = {error, assemble(false, flipped, apart[0], apart[1], apartFits, halves)};
        const Rgb first = meanOf(halves[0], 5);
        Rgb second = meanOf(halves[1], 5);
        // The result lies between the second half's own value and the first's, so it stays within
        // 0 to 31: with 20 and 26 the second becomes 23.
        for (int channel = 0; channel < 3; ++channel)
            second[channel] = std::clamp(second[channel], first[channel] - 4, first[channel] + 3);
        // Fitted after the clamping, so that the error counts the colour that is really stored.
        const Fit nearFits[2] = {fit(halves[0], widened(first, 5)), fit(halves[1], widened(second, 5))};
        if (const int64_t error = nearFits[0].error + nearFits[1].error; error < best.error)
            best = {error, assemble(true, flipped, first, second, nearFits, halves)};
    }
    return best.block;
}

}  // namespace

engine::CardPicture encodeEtc1(const engine::Pixels& pixels) {
    engine::CardPicture picture{pixels.width, pixels.height, engine::CardLayout::Etc1};
    const size_t size = engine::cardBytes(picture.layout, pixels.width, pixels.height);
    picture.blocks.resize(size);
    // Rounded up, so a width of 10 takes 3 blocks. A width of 0 gives 0, which the next line must
    // not divide by.
    const auto across = size_t((pixels.width + kSide - 1) / kSide);
    const size_t rows = across == 0 ? 0 : size / kBlockBytes / across;
    // The output has its full size already and each row writes its own bytes, so rows may run at
    // once without a lock.
    engine::sideBySide(rows, [&](size_t blockRow) {
        for (size_t blockColumn = 0; blockColumn < across; ++blockColumn) {
            const uint64_t block = encodeBlock(pixels, int32_t(blockColumn) * kSide, int32_t(blockRow) * kSide);
            uint8_t* bytes = picture.blocks.data() + (blockRow * across + blockColumn) * kBlockBytes;
            // The highest byte goes first, as ETC1 stores its blocks, whatever the machine's own
            // order.
            for (size_t i = 0; i < kBlockBytes; ++i) bytes[i] = uint8_t(block >> (8 * (kBlockBytes - 1 - i)));
        }
    });
    return picture;
}

}  // namespace packer
