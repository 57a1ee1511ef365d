#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <tuple>
#include <vector>

#include "Engine/Render/Pixels.h"

namespace {

using namespace engine;

TEST(PixelsTest, PremultiplyingRoundsEveryLevelAtEveryAlphaAndKeepsAlpha) {
    std::vector<uint8_t> rgba;
    for (int32_t alpha = 0; alpha < 256; ++alpha) {
        for (int32_t level = 0; level < 256; ++level) {
            rgba.insert(rgba.end(), {uint8_t(level), uint8_t(255 - level), uint8_t(level / 2), uint8_t(alpha)});
        }
    }
    const std::vector<uint8_t> plain = rgba;
    pixels::premultiply(rgba.data(), rgba.size() / 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        const double alpha = plain[i | 3];
        const auto expected = i % 4 == 3 ? plain[i] : uint8_t(std::lround(plain[i] * alpha / 255));
        ASSERT_EQ(rgba[i], expected) << "byte " << i % 4 << " of level " << i / 4 % 256 << " at alpha " << alpha;
    }
}

/// Each channel lands in its own bits, and a level that the bits hold stays exact whatever the dither.
TEST(PixelsTest, NarrowedPixelsKeepEachChannelInItsBits) {
    struct Case {
        uint8_t r, g, b, a;
        bool opaque;
        uint16_t packed;
    };
    const Case cases[] = {
        {255, 0, 0, 255, true, 0xF800}, {0, 255, 0, 255, true, 0x07E0},  {0, 0, 255, 255, true, 0x001F},
        {255, 0, 0, 0, false, 0xF000},  {0, 255, 0, 0, false, 0x0F00},   {0, 0, 255, 0, false, 0x00F0},
        {0, 0, 0, 255, false, 0x000F},  {17, 34, 51, 68, false, 0x1234}, {255, 255, 255, 255, true, 0xFFFF},
    };
    for (const Case& c : cases) {
        // Four columns by four rows, so that every threshold of the dither is met.
        std::vector<uint8_t> pixels;
        for (int32_t i = 0; i < 16; ++i) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        pixels::narrow(pixels.data(), pixels.data(), 4, 1, 2, 16, c.opaque);
        for (int32_t i = 0; i < 16; ++i) {
            uint16_t packed = 0;
            std::memcpy(&packed, pixels.data() + 2 * i, sizeof packed);
            EXPECT_EQ(packed, c.packed) << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
        }
    }
}

/// The visible box is the one that a look at every pixel finds, in each layout of a pixel, for boxes of every width
/// and edge: colour without alpha never counts, and a lone visible pixel is found wherever it lies in a run.
TEST(PixelsTest, TheVisibleBoxIsWhatEveryPixelShows) {
    struct Layout {
        size_t bytes, alphaByte;
        uint8_t alphaBits;
    };
    const Layout layouts[] = {{4, 3, 0xff}, {2, 0, 0x0f}, {2, 1, 0xff}, {3, 2, 0xff}};
    constexpr int32_t kWidth = 37, kHeight = 9;
    std::mt19937 random(7);
    for (const Layout& layout : layouts) {
        for (int32_t round = 0; round < 200; ++round) {
            std::vector<uint8_t> pixels(layout.bytes * kWidth * kHeight);
            // Clear pixels hold nothing, as premultiplied ones do, or colour and alpha's other bits; a few are visible.
            if (round % 2 == 1) {
                for (uint8_t& byte : pixels) byte = uint8_t(random());
            }
            for (size_t at = layout.alphaByte; at < pixels.size(); at += layout.bytes) pixels[at] &= ~layout.alphaBits;
            for (int32_t lit = int32_t(random() % 4); lit > 0; --lit) {
                pixels[layout.bytes * (random() % (kWidth * kHeight)) + layout.alphaByte] |= layout.alphaBits & 0x05;
            }
            const auto left = int32_t(random() % kWidth), top = int32_t(random() % kHeight);
            const auto right = left + 1 + int32_t(random() % (kWidth - left)),
                       bottom = top + 1 + int32_t(random() % (kHeight - top));
            pixels::Box expected{right, bottom, left - 1, top - 1};
            for (int32_t y = top; y < bottom; ++y) {
                for (int32_t x = left; x < right; ++x) {
                    if ((pixels[layout.bytes * size_t(y * kWidth + x) + layout.alphaByte] & layout.alphaBits) == 0)
                        continue;
                    expected = {std::min(expected.firstColumn, x), std::min(expected.firstRow, y),
                                std::max(expected.lastColumn, x), std::max(expected.lastRow, y)};
                }
            }
            const pixels::Box found = pixels::findVisible(
                {pixels.data(), layout.bytes, kWidth, layout.alphaByte, layout.alphaBits}, left, top, right, bottom);
            ASSERT_EQ(std::tie(found.firstColumn, found.firstRow, found.lastColumn, found.lastRow),
                      std::tie(expected.firstColumn, expected.firstRow, expected.lastColumn, expected.lastRow))
                << layout.bytes << " bytes, round " << round;
        }
    }
}

}  // namespace
