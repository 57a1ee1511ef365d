#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

}  // namespace
