/*
 * Packs pictures into sealed containers and opens them again, and writes plain PNG files. Going
 * out, pixels or card blocks are deflated, put behind their dimensions and passed to `seal`, which
 * adds the mark and checksum and applies the key stream. Coming in, `unseal` must accept the file
 * before a decoder reads a number from its body, and the dimensions are checked before memory is
 * taken for them. Sheets are cut into bands of rows, and card blocks into rows of blocks, so that
 * `sideBySide` can work on separate parts of one buffer. Decoders report bad input with an empty
 * result.
 */
#include "Engine/Render/PictureFormat.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "Engine/Core/SideBySide.h"

namespace engine {
namespace {

constexpr std::string_view kBandedSheetMark = "VZSB";
constexpr std::string_view kSheetMark = "VZSH";
constexpr std::string_view kWrappedPngMark = "VZEP";
constexpr std::string_view kCardMark = "VZSC";
// The mark's four letters and the four bytes of the checksum; the body starts at this offset.
constexpr size_t kHeaderSize = 8;
constexpr size_t kDimensionsSize = 8;
constexpr size_t kNumberSize = 4;
constexpr size_t kPictureFormatBytesPerPixel = 4;
/// The pixels of a band before deflating: large enough that a band's own dictionary costs little, small enough that a
/// large sheet gives every thread some.
constexpr size_t kBandBytes = size_t(256) << 10;

void appendNumber(std::string& bytes, uint32_t number) {
    // The lowest byte goes first whatever the machine's own order: 0x01020304 is written as 04 03
    // 02 01.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(number >> shift);
}

// Reads without a bounds check: the caller must know that four bytes lie at `offset`. The cast
// through `uint8_t` matters where `char` is signed, since a byte of 0x80 or more would otherwise
// fill the higher bits with ones.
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
    const auto next = [&] {
        const uint32_t t = x ^ (x << 11);
        // The three older words move down before `w` changes, so that `z` takes the previous
        // number; the new one is left in `w`, where both loops below read it.
        x = y, y = z, z = w;
        w ^= (w >> 19) ^ t ^ (t >> 8);
    };
    char* const data = bytes.data();
    const size_t size = bytes.size();
    size_t i = 0;
    // Each number of the stream covers four bytes, its lowest first: on a little-endian machine, a word at a time.
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= size; i += 4) {
            next();
            uint32_t word = 0;
            std::memcpy(&word, data + i, sizeof word);
            word ^= w;
            std::memcpy(data + i, &word, sizeof word);
        }
    }
    // Takes the bytes that fill no whole word, or all of them on a big-endian machine. The word
    // loop stops at a multiple of four, so the first byte here draws a new number: of 10 bytes,
    // the last two take the low two bytes of the third number.
    for (; i < size; ++i) {
        if (i % 4 == 0) next();
        data[i] ^= static_cast<char>(w >> (8 * (i % 4)));
    }
}

std::string seal(std::string_view mark, std::string body, const TextureKey& key) {
    std::string file(mark);
    // The checksum is of the plain body, so it must be taken before the key stream changes `body`
    // in place. That is how `unseal` notices a wrong key as well as damaged bytes.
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

// As many whole rows as fit in a band: at a width of 1024 a row is 4096 bytes, which gives 64
// rows. The result is at least 1 even for an empty picture, because `encodeSheetPicture` steps by
// it and `decodeBands` refuses 0.
int32_t rowsPerBand(const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return 1;
    return std::clamp<int32_t>(kBandBytes / (kPictureFormatBytesPerPixel * pixels.width), 1, pixels.height);
}

std::string deflate(const uint8_t* bytes, size_t size, int level = Z_DEFAULT_COMPRESSION) {
    // The size of the worst case, so that incompressible input fits too. `compress2` reads it as
    // the room available and replaces it with the length written, to which the string is then cut.
    uLongf packedSize = compressBound(size);
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, bytes, size, level);
    packed.resize(packedSize);
    return packed;
}

void appendBigEndian(std::string& bytes, uint32_t number) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(number >> shift);
}

void appendPngChunk(std::string& png, std::string_view type, std::string_view data) {
    appendBigEndian(png, uint32_t(data.size()));
    // A chunk's checksum covers its type and data but not its length, so the start is noted after
    // the length is written.
    const size_t start = png.size();
    png.append(type).append(data);
    appendBigEndian(png, checksum(std::string_view(png).substr(start)));
}

/// The two bytes that open a zlib stream, and the checksum of four that closes it.
constexpr size_t kStreamHeaderSize = 2;
constexpr size_t kStreamTrailerSize = 4;

/// Inflates a zlib stream of a sealed body: the body's CRC-32 has already vouched for every byte of it, so the
/// stream's own checksum of what it inflates to, a second pass over every pixel, is not computed again.
bool inflateInto(std::string_view packed, uint8_t* pixels, size_t size) {
    if (packed.size() < kStreamHeaderSize + kStreamTrailerSize) return false;
    // zlib is told below to expect no header, so these two bytes are checked by hand. The common
    // pair 0x78 0x9c passes: method 8, window 7, and 0x789c is 30876, which is 996 times 31.
    const auto method = uint8_t(packed[0]), flags = uint8_t(packed[1]);
    // Deflate, a window of at most 32 KB, a valid header check and no preset dictionary.
    if ((method & 0x0f) != Z_DEFLATED || (method >> 4) > 7 || (method * 256u + flags) % 31 != 0 || (flags & 0x20))
        return false;
    z_stream stream{};
    // Negative window bits select raw deflate, in which zlib neither looks for a header nor
    // computes the closing checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    const std::string_view raw = packed.substr(kStreamHeaderSize);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = pixels;
    stream.avail_out = uInt(size);
    const int result = inflate(&stream, Z_FINISH);
    // The stream must end by itself, fill the output exactly and leave room for its trailer. A
    // short stream would leave pixels with no value, since `PixelBytes` does not clear them; a
    // long one runs out of output before its end.
    const bool whole = result == Z_STREAM_END && stream.total_out == size && stream.avail_in >= kStreamTrailerSize;
    inflateEnd(&stream);
    return whole;
}

/// The pixels of a container whose body holds the dimensions first; nothing if they make no picture.
std::optional<Pixels> sizedPixels(std::string_view body) {
    if (body.size() < kDimensionsSize) return std::nullopt;
    // Numbers above the range of `int32_t` turn negative here and are refused with the zero sides.
    // The limit on a side keeps the allocation below to at most 8192 x 8192 x 4 bytes, or 256 MB.
    Pixels pixels{int32_t(numberAt(body, 0)), int32_t(numberAt(body, kNumberSize))};
    for (const int32_t side : {pixels.width, pixels.height}) {
        if (side <= 0 || side > Pixels::kMaxSide) return std::nullopt;
    }
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * kPictureFormatBytesPerPixel);
    return pixels;
}

std::optional<Pixels> decodeOneStream(std::string_view body) {
    std::optional<Pixels> pixels = sizedPixels(body);
    if (!pixels || !inflateInto(body.substr(kDimensionsSize), pixels->rgba.data(), pixels->rgba.size())) {
        return std::nullopt;
    }
    return pixels;
}

std::optional<Pixels> decodeBands(std::string_view body) {
    std::optional<Pixels> pixels = sizedPixels(body);
    if (!pixels || body.size() < kDimensionsSize + kNumberSize) return std::nullopt;
    const size_t height = pixels->height;
    const size_t rows = numberAt(body, kDimensionsSize);
    if (rows == 0) return std::nullopt;
    // Rounded up, as the last band may be shorter: 100 rows in bands of 64 make two, of 64 and 36
    // rows.
    const size_t bands = (height + rows - 1) / rows;
    const size_t table = kDimensionsSize + kNumberSize;
    if (body.size() < table + kNumberSize * bands) return std::nullopt;
    std::vector<std::string_view> packed;
    packed.reserve(bands);
    for (size_t band = 0, offset = table + kNumberSize * bands; band < bands; ++band) {
        const size_t size = numberAt(body, table + kNumberSize * band);
        // `offset` never passes the end of the body: the check of the table covers its first
        // value, and this one each step after. The subtraction therefore cannot wrap, whereas
        // adding `size` to `offset` could where `size_t` has 32 bits.
        if (size > body.size() - offset) return std::nullopt;
        packed.push_back(body.substr(offset, size));
        offset += size;
        // The last band must end exactly where the body does, so left-over bytes make the file
        // invalid.
        if (band + 1 == bands && offset != body.size()) return std::nullopt;
    }
    const size_t rowBytes = kPictureFormatBytesPerPixel * pixels->width;
    // Separate `bool` objects, which threads may write at the same time; the packed bits of a
    // `std::vector<bool>` share bytes and would race.
    const auto inflated = std::make_unique<bool[]>(bands);
    const auto inflateBand = [&](size_t band) {
        // Each band starts at a fixed row and writes only its own rows, so the bands need no lock
        // and may finish in any order.
        const size_t first = band * rows;
        inflated[band] = inflateInto(packed[band], pixels->rgba.data() + first * rowBytes,
                                     std::min(rows, height - first) * rowBytes);
    };
    sideBySide(bands, inflateBand);
    if (!std::all_of(inflated.get(), inflated.get() + bands, [](bool done) { return done; })) return std::nullopt;
    return pixels;
}

}  // namespace

std::string encodeSheetPicture(const Pixels& pixels, const TextureKey& key) {
    const int32_t rows = rowsPerBand(pixels);
    const size_t rowBytes = kPictureFormatBytesPerPixel * std::max(pixels.width, 0);
    // Kept apart because the table of sizes goes ahead of the bands, while each size is known only
    // once its band is deflated.
    std::string sizes, bands;
    for (int32_t first = 0; first < pixels.height; first += rows) {
        const std::string band =
            deflate(pixels.rgba.data() + first * rowBytes, std::min(rows, pixels.height - first) * rowBytes);
        appendNumber(sizes, uint32_t(band.size()));
        bands += band;
    }
    std::string body;
    appendNumber(body, pixels.width);
    appendNumber(body, pixels.height);
    appendNumber(body, rows);
    return seal(kBandedSheetMark, body + sizes + bands, key);
}

// Looks at the mark alone; a damaged file or one under another key still counts as a sheet here.
bool isSheetPicture(std::string_view file) {
    return file.starts_with(kBandedSheetMark) || file.starts_with(kSheetMark);
}

std::optional<Pixels> decodeSheetPicture(std::string_view file, const TextureKey& key) {
    // The marks differ, so at most one of these calls gets as far as the key stream.
    if (const std::optional<std::string> body = unseal(kBandedSheetMark, file, key)) return decodeBands(*body);
    if (const std::optional<std::string> body = unseal(kSheetMark, file, key)) return decodeOneStream(*body);
    return std::nullopt;
}

// Sides are rounded up to whole blocks: 10 x 6 pixels take 3 x 2 blocks, or 48 bytes. Zero means
// an empty size or an unknown layout, and both card decoders below use it as their test for that.
size_t cardBytes(CardLayout layout, int32_t width, int32_t height) {
    if (layout != CardLayout::Etc1 || width <= 0 || height <= 0) return 0;
    return ((size_t(width) + kBlockSide - 1) / kBlockSide) * ((size_t(height) + kBlockSide - 1) / kBlockSide) *
           kEtc1BlockBytes;
}

std::string encodeCardPicture(const CardPicture& picture, const TextureKey& key) {
    std::string body;
    appendNumber(body, picture.width);
    appendNumber(body, picture.height);
    // The layout stays outside the deflated part, with the dimensions, because the decoder needs
    // all three to know how many bytes to inflate.
    appendNumber(body, uint32_t(picture.layout));
    return seal(kCardMark, body + deflate(picture.blocks.data(), picture.blocks.size()), key);
}

bool isCardPicture(std::string_view file) { return file.starts_with(kCardMark); }

std::optional<CardPicture> decodeCardPicture(std::string_view file, const TextureKey& key) {
    const std::optional<std::string> body = unseal(kCardMark, file, key);
    if (!body || body->size() < kDimensionsSize + kNumberSize) return std::nullopt;
    CardPicture picture{int32_t(numberAt(*body, 0)), int32_t(numberAt(*body, kNumberSize)),
                        CardLayout(numberAt(*body, kDimensionsSize))};
    for (const int32_t side : {picture.width, picture.height}) {
        if (side <= 0 || side > Pixels::kMaxSide) return std::nullopt;
    }
    // The layout came from the file and may be any 32-bit number; those other than `Etc1` give 0
    // here and are refused.
    const size_t size = cardBytes(picture.layout, picture.width, picture.height);
    if (size == 0) return std::nullopt;
    picture.blocks.resize(size);
    if (!inflateInto(std::string_view(*body).substr(kDimensionsSize + kNumberSize), picture.blocks.data(), size))
        return std::nullopt;
    return picture;
}

namespace {

/// A channel of 4 or 5 bits widened to 8, its high bits repeated below.
uint8_t widen(uint32_t value, int bits) { return uint8_t(bits == 4 ? value << 4 | value : value << 3 | value >> 2); }

/// The pixels of one Etc1 block, `block` read big-endian, into the picture at `column`, `row`, clipped at its edges.
void decodeEtc1Block(uint64_t block, Pixels& pixels, int32_t column, int32_t row) {
    const bool differential = block >> 33 & 1, flipped = block >> 32 & 1;
    int32_t bases[2][3];
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = 59 - 8 * channel;  // red's high bits at 63, green's at 55, blue's at 47
        if (differential) {
            const uint32_t first = block >> shift & 31;
            // Three bits in two's complement: 6 stands for -2. With a first base of 20 the second
            // is 18, and widened they become 165 and 148.
            const int32_t delta = int32_t(block >> (shift - 3) & 7) - (block >> (shift - 1) & 1 ? 8 : 0);
            bases[0][channel] = widen(first, 5);
            bases[1][channel] = widen(uint32_t(int32_t(first) + delta) & 31, 5);
        } else {
            // Without the differential bit, each half has four bits of its own a channel: 10
            // widens to 170.
            bases[0][channel] = widen(block >> (shift + 1) & 15, 4);
            bases[1][channel] = widen(block >> (shift - 3) & 15, 4);
        }
    }
    const uint32_t tables[2] = {uint32_t(block >> 37 & 7), uint32_t(block >> 34 & 7)};
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            // Blocks at the right and bottom edges may reach past the picture: at a width of 10
            // the third block covers columns 8 to 11, and the last two are dropped.
            if (column + x >= pixels.width || row + y >= pixels.height) continue;
            const int half = flipped ? y / 2 : x / 2;
            // Pixels are numbered down the columns, not along the rows: column 1, row 2 is number
            // 6, with its low bit at 6 and its high bit at 22.
            const int bit = x * 4 + y;
            const uint32_t code = uint32_t(block >> (16 + bit) & 1) << 1 | uint32_t(block >> bit & 1);
            const int32_t step = etc1Step(kEtc1Steps[tables[half]], code);
            uint8_t* pixel =
                pixels.rgba.data() + (size_t(row + y) * pixels.width + column + x) * kPictureFormatBytesPerPixel;
            // One step moves all three channels, which changes brightness alone until a channel
            // meets the clamp: 250 with a step of 8 stays at 255.
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = uint8_t(std::clamp(bases[half][channel] + step, 0, 255));
            pixel[3] = 255;
        }
    }
}

}  // namespace

Pixels decodeCardBlocks(const CardPicture& picture) {
    Pixels pixels{picture.width, picture.height};
    const size_t size = cardBytes(picture.layout, picture.width, picture.height);
    // An unknown layout, an empty size or too few blocks give an empty picture, so the loops below
    // never read past `blocks`.
    if (size == 0 || picture.blocks.size() < size) return {};
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * kPictureFormatBytesPerPixel);
    const auto across = int32_t((size_t(picture.width) + kBlockSide - 1) / kBlockSide);
    const size_t blocks = size / kEtc1BlockBytes;
    const size_t rows = blocks / size_t(across);
    // Each call writes the four pixel rows of its own row of blocks, so no two calls touch the
    // same pixel.
    sideBySide(rows, [&](size_t blockRow) {
        for (int32_t blockColumn = 0; blockColumn < across; ++blockColumn) {
            const uint8_t* bytes = picture.blocks.data() + (blockRow * across + blockColumn) * kEtc1BlockBytes;
            uint64_t block = 0;
            for (size_t i = 0; i < kEtc1BlockBytes; ++i) block = block << 8 | bytes[i];
            decodeEtc1Block(block, pixels, blockColumn * int32_t(kBlockSide), int32_t(blockRow * kBlockSide));
        }
    });
    return pixels;
}

std::string encodePng(const Pixels& pixels) {
    constexpr char kSubFilter = 1;
    constexpr char kRgbaColour = 6;
    const size_t rowBytes = size_t(pixels.width) * kPictureFormatBytesPerPixel;
    // Every byte is written below: the rows need no zeros first.
    PixelBytes rows;
    // One byte more a row, for the filter type that PNG puts before each.
    rows.resize(size_t(pixels.height) * (rowBytes + 1));
    for (int32_t row = 0; row < pixels.height; ++row) {
        const uint8_t* in = pixels.rgba.data() + row * rowBytes;
        uint8_t* out = rows.data() + row * (rowBytes + 1);
        *out++ = kSubFilter;
        // The first pixel as it is, then each byte less the one a pixel before: a loop without a branch, which the
        // compiler does many bytes at a time.
        const size_t first = std::min(rowBytes, kPictureFormatBytesPerPixel);
        std::copy_n(in, first, out);
        // Differences wrap modulo 256, as the reader's sums do: 3 less 5 is stored as 254. They
        // are taken from the source row, not from `out`, which already holds differences.
        for (size_t i = first; i < rowBytes; ++i) out[i] = uint8_t(in[i] - in[i - kPictureFormatBytesPerPixel]);
    }
    std::string header;
    appendBigEndian(header, uint32_t(pixels.width));
    appendBigEndian(header, uint32_t(pixels.height));
    // Eight bits a channel, the colour type, then the standard's compression and filter methods
    // and no interlacing.
    header += {8, kRgbaColour, 0, 0, 0};
    std::string png = "\x89PNG\r\n\x1a\n";
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", deflate(rows.data(), rows.size(), Z_BEST_SPEED));
    appendPngChunk(png, "IEND", {});
    return png;
}

std::string encodeWrappedPng(std::string_view png) { return seal(kWrappedPngMark, std::string(png), {}); }

bool isWrappedPng(std::string_view file) { return file.starts_with(kWrappedPngMark); }

std::optional<std::string> decodeWrappedPng(std::string_view file) { return unseal(kWrappedPngMark, file, {}); }

}  // namespace engine

// Supplies the one copy that the header's `extern template` promises; without it, sources that
// rely on that promise would fail to link. It stands outside `engine` because a template of `std`
// cannot be instantiated explicitly from inside another namespace.
template class std::vector<uint8_t, engine::UnfilledAllocator<uint8_t>>;
