#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::pixels {

/// The loops over every pixel of a picture as it becomes a texture. They are optimised in every build, since they run
/// over every pixel that the game reads.

/// Multiplies the colour of each of `count` RGBA pixels by its alpha.
void premultiply(uint8_t* rgba, size_t count);
/// Whether every one of `count` RGBA pixels is opaque.
bool isOpaque(const uint8_t* rgba, size_t count);
/// Packs RGBA pixels of a picture `width` pixels wide into two bytes each, from `rgba` to `packed`, which may be the
/// same place, as 5-6-5 bits if `opaque` and as 4-4-4-4 bits if not, dithered so that gradients do not band. Its first
/// pixel lies at `column`, `row` of the texture.
void narrow(const uint8_t* rgba, uint8_t* packed, int32_t width, int32_t column, int32_t row, size_t count,
            bool opaque);
/// Keeps alpha alone, for white pictures: a byte of each RGBA pixel, from `rgba` to `packed`, which may be the same
/// place.
void keepAlpha(const uint8_t* rgba, uint8_t* packed, size_t count);

/// Columns and rows, the last ones included; empty where `last` is before `first`.
struct Box {
    int32_t firstColumn = 0, firstRow = 0, lastColumn = -1, lastRow = -1;
};

/// Where the pixels of `bytes` bytes each whose byte at `alphaByte`, masked by `alphaBits`, is not 0 lie within the
/// columns `left` to `right` and rows `top` to `bottom`, those ends excluded, of a picture `width` pixels wide.
struct AlphaScan {
    const uint8_t* pixels = nullptr;
    size_t bytes = 4;
    int32_t width = 0;
    size_t alphaByte = 3;
    uint8_t alphaBits = 0xff;
};
Box findVisible(const AlphaScan& scan, int32_t left, int32_t top, int32_t right, int32_t bottom);

}  // namespace engine::pixels
