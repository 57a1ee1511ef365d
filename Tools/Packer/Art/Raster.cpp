/*
 * Turns a drawing's SVG into straight RGBA pixels, and pixels into the bytes of a picture file.
 * render wraps the drawing in cached, which keeps results on disk under a key that names the
 * drawing, the density and the code that drew it. pruneCache removes entries long unused, going by
 * the file time that cached renews. paste copies rendered pixels onto a larger page, and
 * encodePicture picks the format.
 */
#include "Tools/Packer/Art/Raster.h"

#include <librsvg/rsvg.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "PictureCode.h"
#include "Secrets.h"
#include "Tools/Packer/Bytes.h"

namespace packer {

namespace fs = std::filesystem;
using engine::Pixels;

namespace {

constexpr int kChannels = 4;

/// Cairo keeps a pixel as one premultiplied number.
Pixels straightPixels(const std::vector<uint32_t>& argb, int width, int height) {
    Pixels pixels{width, height, engine::PixelBytes(argb.size() * kChannels)};
    uint8_t* out = pixels.rgba.data();
    for (const uint32_t pixel : argb) {
        const uint32_t alpha = pixel >> 24;
        // Divides the alpha back out, adding half of it to round: 64 at alpha 128 gives (64 * 255
        // + 64) / 128 = 128. Alpha 0 holds no colour and cannot be divided by.
        for (const int shift : {16, 8, 0})
            *out++ = alpha == 0 ? 0 : ((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha;
        *out++ = alpha;
    }
    return pixels;
}

Pixels rasterize(const Drawing& drawing, int density) {
    const int width = drawing.width * density;
    const int height = drawing.height * density;
    // Starts as zeros, which is transparent. Cairo draws straight into it, so the surface must be
    // finished before the pixels are read.
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    g_autoptr(GError) error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(drawing.svg.data()), drawing.svg.size(), &error);
    if (handle) {
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, width, height, width * kChannels);
        cairo_t* context = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        rsvg_handle_render_document(handle, context, &viewport, &error);
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        g_object_unref(handle);
    }
    // Checked after the cleanup, since fail leaves the function. It covers both a text that cannot
    // be parsed and a rendering that failed.
    if (error) fail(drawing.at, "the SVG cannot be drawn: {}", error->message);
    return straightPixels(argb, width, height);
}

void appendBytes(void* text, void* bytes, int size) {
    static_cast<std::string*>(text)->append(static_cast<char*>(bytes), size);
}

}  // namespace

Pixels render(const Drawing& drawing, int density, const fs::path& cache) {
    // The container of an empty picture stands for the container's format.
    const std::string key =
        fmt::format("{} {} {} {}", drawing.digest, density, LIBRSVG_VERSION, engine::encodeSheetPicture({}, {}));
    const std::string bytes =
        cached(cache, key, [&] { return engine::encodeSheetPicture(rasterize(drawing, density), {}); });
    // A fresh picture is decoded from its container just like a cached one. If the bytes cannot be
    // decoded, the drawing is rasterized directly.
    auto pixels = engine::decodeSheetPicture(bytes, {});
    return pixels ? std::move(*pixels) : rasterize(drawing, density);
}

void paste(const Pixels& picture, Pixels& page, int x, int y) {
    const size_t rowSize = static_cast<size_t>(picture.width) * kChannels;
    // Rows -1 and `height` repeat the first and last row, and each row repeats its end pixels, so
    // that smoothed sampling at the edge meets the picture's own colours. The picture must not be
    // empty, and the page needs a free pixel on every side: 10 by 10 pixels placed at 1, 1 cover 0
    // to 11 both ways.
    for (int row = -1; row <= picture.height; ++row) {
        const uint8_t* from = picture.rgba.data() + std::clamp(row, 0, picture.height - 1) * rowSize;
        uint8_t* to = page.rgba.data() + (static_cast<size_t>(y + row) * page.width + x) * kChannels;
        std::memcpy(to - kChannels, from, kChannels);
        std::memcpy(to, from, rowSize);
        std::memcpy(to + rowSize, from + rowSize - kChannels, kChannels);
    }
}

// Only the ending of `path` counts and nothing is written there; an ending not listed here gives a
// plain PNG.
std::string encodePicture(const Pixels& pixels, std::string_view path) {
    constexpr int kJpegQuality = 92;
    if (path.ends_with(".pvr.ccz")) return engine::encodeSheetPicture(pixels, secrets::kTextureKey);
    std::string bytes;
    if (path.ends_with(".jpg")) {
        stbi_write_jpg_to_func(appendBytes, &bytes, pixels.width, pixels.height, kChannels, pixels.rgba.data(),
                               kJpegQuality);
    } else {
        stbi_write_png_to_func(appendBytes, &bytes, pixels.width, pixels.height, kChannels, pixels.rgba.data(), 0);
    }
    return path.ends_with(".epng") ? engine::encodeWrappedPng(bytes) : bytes;
}

std::string cached(const fs::path& cache, std::string_view key, const std::function<std::string()>& produce) {
    if (cache.empty()) return produce();
    // An entry starts with the digest of the rest, so that a damaged one is made again.
    constexpr size_t kDigestSize = 32;
    // The cache outlives build folders and packers: an entry of older drawing code is never taken.
    const fs::path file = cache / md5(fmt::format("{} {}", kPictureCode, key));
    if (const auto entry = readFile(file); entry && entry->size() >= kDigestSize) {
        std::string bytes = entry->substr(kDigestSize);
        std::error_code ignored;
        // Renews the time that pruneCache goes by. If that fails, the entry can still be used.
        fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
        if (entry->starts_with(md5(bytes))) return bytes;
    }
    std::string bytes = produce();
    writeFile(file, md5(bytes) + bytes);
    return bytes;
}

void pruneCache(const fs::path& cache) {
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::weeks(3);
    std::error_code ignored;  // Another build may be pruning too.
    for (const auto& entry : fs::directory_iterator(cache, ignored)) {
        const auto used = entry.last_write_time(ignored);
        // A file that another build removed sets the error, and the time returned with it must not
        // be taken for an old one.
        if (!ignored && used < oldest) fs::remove(entry, ignored);
    }
}

}  // namespace packer
