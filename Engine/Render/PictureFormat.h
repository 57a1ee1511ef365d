#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The containers of ".pvr.ccz" and ".epng" files. This header and its source need only zlib and the engine's helper
// threads (Engine/Core/SideBySide.h), so that the packer can compile them too.
//
// A container is a mark of four letters, the CRC-32 of the plain body, and the body under a key stream. Numbers are
// 32 bits, little-endian. The cipher deters casual copying and no more: the key ships with the game.
//   "VZSB"  ".pvr.ccz": under the texture key; width, height, the rows of a band, each band's size once deflated, then
//           the bands of rows, each deflated on its own so that they inflate side by side.
//   "VZSH"  ".pvr.ccz" of older packers, still read: under the texture key; width, height, then the deflated pixels.
//   "VZSC"  a picture kept on the card as it lies in the file: under the texture key; width, height, the layout of its
//           blocks (`CardLayout`), then the blocks, deflated.
//   "VZEP"  ".epng": under the key of four zeros; the bytes of a PNG file.

namespace engine {

using TextureKey = std::array<uint32_t, 4>;

/// Gives new elements no value: a picture's bytes are written whole right after they are made, and zeroing many
/// megabytes first costs as much as writing them. Whoever needs zeros asks for them: `resizeCleared`.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };

    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        if constexpr (sizeof...(Arguments) == 0) {
            ::new (static_cast<void*>(place)) U;
        } else {
            ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
        }
    }
};

/// The bytes of a picture's pixels, in whatever layout their owner says.
using PixelBytes = std::vector<uint8_t, UnfilledAllocator<uint8_t>>;

/// Makes the bytes `size` long, the new ones zero. `resize(size, 0)` would construct them one by one through the
/// allocator, a loop over every byte that a picture's megabytes make slow; this clears them all at once.
inline void resizeCleared(PixelBytes& bytes, size_t size) {
    const size_t old = bytes.size();
    bytes.resize(size);
    if (size > old) std::memset(bytes.data() + old, 0, size - old);
}

}  // namespace engine

// Made once, optimised, with the file formats. The standard library goes through a vector of its own allocator one
// element at a time to construct and destroy them, which the optimiser folds into one copy or none; a copy made in a
// source compiled without it, as the tests are, would walk every byte of every picture, and as it ends the process's
// kept pictures, that copy serves the whole program.
extern template class std::vector<uint8_t, engine::UnfilledAllocator<uint8_t>>;

namespace engine {

/// Rows from the top down, four bytes a pixel: red, green, blue, alpha; not premultiplied.
struct Pixels {
    static constexpr int32_t kMaxSide = 8192;

    int32_t width = 0;
    int32_t height = 0;
    PixelBytes rgba;
};

std::string encodeSheetPicture(const Pixels& pixels, const TextureKey& key);
bool isSheetPicture(std::string_view file);
/// Nothing if the file is damaged or was made with another key.
std::optional<Pixels> decodeSheetPicture(std::string_view file, const TextureKey& key);

/// How the blocks of a picture for the card lie: each of 4 x 4 pixels, in rows of blocks from the top down.
///   Etc1: opaque, 64 bits a block (four a pixel), big-endian: two halves of the block, side by side or one above
///         the other, each a base colour and one of eight pairs of brightness steps, and a step for each pixel.
enum class CardLayout : uint32_t { Etc1 = 1 };
/// The pixels on a side of a block, and the bytes of an Etc1 block.
inline constexpr size_t kBlockSide = 4;
inline constexpr size_t kEtc1BlockBytes = 8;

/// The eight pairs of brightness steps of an Etc1 half-block; a pixel takes +small, +large, -small or -large.
inline constexpr int32_t kEtc1Steps[8][2] = {{2, 8},   {5, 17},  {9, 29},   {13, 42},
                                             {18, 60}, {24, 80}, {33, 106}, {47, 183}};
/// The step of a pixel's two bits (high, low) in such a pair.
inline constexpr int32_t etc1Step(const int32_t (&steps)[2], uint32_t code) {
    return (code & 2 ? -1 : 1) * steps[code & 1];
}

/// An opaque picture in the blocks that the graphics card reads as they are.
struct CardPicture {
    int32_t width = 0;
    int32_t height = 0;
    CardLayout layout = CardLayout::Etc1;
    PixelBytes blocks;
};

/// The bytes of the blocks of a picture of that size.
size_t cardBytes(CardLayout layout, int32_t width, int32_t height);
std::string encodeCardPicture(const CardPicture& picture, const TextureKey& key);
bool isCardPicture(std::string_view file);
/// Nothing if the file is damaged, short, made with another key or of a layout unknown here.
std::optional<CardPicture> decodeCardPicture(std::string_view file, const TextureKey& key);
/// The pixels that the blocks stand for, as the card shows them: for a card that cannot read the blocks.
Pixels decodeCardBlocks(const CardPicture& picture);

/// A PNG written for speed rather than size: each row as its difference from the pixel to the left, which leaves the
/// flat areas of a screen as runs, and the quickest deflate, in a fifth of the time of the usual settings.
std::string encodePng(const Pixels& pixels);
std::string encodeWrappedPng(std::string_view png);
bool isWrappedPng(std::string_view file);
std::optional<std::string> decodeWrappedPng(std::string_view file);

}  // namespace engine
