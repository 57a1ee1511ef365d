#include "Engine/Render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Files/FileUtils.h"

namespace engine {
namespace {

constexpr size_t kBytesPerPixel = 4;
constexpr std::string_view kPngMark = "\x89PNG";
constexpr std::string_view kJpegMark = "\xFF\xD8";
constexpr std::string_view kJpegScan = "\xFF\xDA";
constexpr std::string_view kJpegEnd = "\xFF\xD9";

using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Decoding {
    // The decoders set themselves up on first use, which is not safe from two threads.
    Decoding() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

    std::mutex mutex;
    TextureKey key{};
};

TextureKey currentKey() {
    Decoding& decoding = processState<Decoding>();
    std::lock_guard lock(decoding.mutex);
    return decoding.key;
}

/// The JPEG decoder would paint the missing part of a truncated file gray and call it a success.
bool isWholeJpeg(std::string_view bytes) {
    return bytes.starts_with(kJpegMark) && bytes.find(kJpegEnd, bytes.rfind(kJpegScan)) != bytes.npos;
}

/// SDL keeps an error text for each thread that meets an error, and lets it go only on the threads that it started
/// itself: the threads of ours that decode pictures let go of theirs as they end.
struct SdlThreadData {
    ~SdlThreadData() { SDL_TLSCleanup(); }
};

std::optional<Image> decodePngOrJpeg(std::string_view bytes) {
    if (!bytes.starts_with(kPngMark) && !isWholeJpeg(bytes)) return std::nullopt;
    processState<Decoding>();
    static thread_local const SdlThreadData releasedAtTheThreadsEnd;
    const SdlSurface decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1), SDL_FreeSurface);
    if (!decoded || std::max(decoded->w, decoded->h) > Pixels::kMaxSide) return std::nullopt;
    // Most pictures come as RGBA already, and a large one is many megabytes to copy.
    const bool isRgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32;
    const SdlSurface converted(isRgba ? nullptr : SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                               SDL_FreeSurface);
    const SDL_Surface* rgba = isRgba ? decoded.get() : converted.get();
    if (!rgba) return std::nullopt;
    Pixels pixels{rgba->w, rgba->h};
    const size_t pitch = rgba->w * kBytesPerPixel;
    pixels.rgba.reserve(pitch * rgba->h);
    for (size_t row = 0; row < size_t(rgba->h); ++row) {
        const uint8_t* first = static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * row;
        pixels.rgba.insert(pixels.rgba.end(), first, first + pitch);
    }
    return Image(std::move(pixels));
}

/// What load() decoded, by file: the bytes it came from (their digest, with the texture key) and the pixels.
struct DecodedFiles {
    struct Entry {
        size_t digest = 0;
        Pixels pixels;
    };

    std::mutex mutex;
    size_t budget = 0;
    size_t used = 0;
    std::unordered_map<std::string, Entry> files;
};

/// Lives as long as the process, past the singletons that each game's end destroys.
DecodedFiles& decodedFiles() {
    static DecodedFiles files;
    return files;
}

}  // namespace

Image::Image(int32_t width, int32_t height, Color fill) : pixels_{std::max(width, 0), std::max(height, 0)} {
    const size_t size = kBytesPerPixel * pixels_.width * pixels_.height;
    if (fill == colors::kClear) {
        resizeCleared(pixels_.rgba, size);
        return;
    }
    pixels_.rgba.resize(size);
    for (uint8_t *pixel = getData(), *end = pixel + size; pixel < end; pixel += kBytesPerPixel) {
        std::memcpy(pixel, &fill, kBytesPerPixel);
    }
}

std::optional<Image> Image::load(const std::string& file) {
    const std::optional<std::string> bytes = FileUtils::getInstance()->readRequired(file);
    if (!bytes) return std::nullopt;
    DecodedFiles& kept = decodedFiles();
    size_t digest = 0;
    {
        std::lock_guard lock(kept.mutex);
        if (kept.budget > 0) {
            digest = digestOf(*bytes);
            const auto found = kept.files.find(file);
            if (found != kept.files.end() && found->second.digest == digest) return Image(found->second.pixels);
        }
    }
    std::optional<Image> image = decodeFile(file, *bytes);
    if (!image) return image;
    std::lock_guard lock(kept.mutex);
    const size_t size = image->getPixels().rgba.size();
    if (digest != 0 && kept.used + size <= kept.budget && !kept.files.contains(file)) {
        kept.files.emplace(file, DecodedFiles::Entry{digest, image->getPixels()});
        kept.used += size;
    }
    return image;
}

std::optional<Image> Image::decodeFile(const std::string& file, std::string_view bytes) {
    std::optional<Image> image = decode(bytes);
    if (image) return image;
    FileUtils* files = FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    if (writable.empty() || !file.starts_with(writable)) {
        fault("damaged picture %s", file.c_str());
        return image;
    }
    // What the app wrote itself, as a download, was damaged on the device, not in the content: it goes, so that what
    // wrote it sees it missing and writes it again.
    log("damaged picture %s: removed", file.c_str());
    files->removeFile(file);
    return image;
}

size_t Image::digestOf(std::string_view bytes) {
    size_t digest = std::hash<std::string_view>()(bytes);
    for (const uint32_t part : currentKey()) digest = digest * 31 + part;
    return digest;
}

bool Image::keepsDecodedFiles() {
    DecodedFiles& kept = decodedFiles();
    std::lock_guard lock(kept.mutex);
    return kept.budget > 0;
}

bool Image::takeKeptRoom(size_t bytes) {
    DecodedFiles& kept = decodedFiles();
    std::lock_guard lock(kept.mutex);
    if (kept.used + bytes > kept.budget) return false;
    kept.used += bytes;
    return true;
}

void Image::keepDecodedFiles(size_t budget) {
    DecodedFiles& kept = decodedFiles();
    std::lock_guard lock(kept.mutex);
    kept.budget = budget;
}

std::optional<Image> Image::decode(std::string_view bytes) {
    if (isSheetPicture(bytes)) {
        std::optional<Pixels> pixels = decodeSheetPicture(bytes, currentKey());
        return pixels ? std::optional(Image(std::move(*pixels))) : std::nullopt;
    }
    if (isCardPicture(bytes)) {
        std::optional<CardPicture> picture = decodeCardPicture(bytes, currentKey());
        return picture ? std::optional(Image(decodeCardBlocks(*picture))) : std::nullopt;
    }
    if (isWrappedPng(bytes)) return decodePngOrJpeg(decodeWrappedPng(bytes).value_or(""));
    return decodePngOrJpeg(bytes);
}

void Image::setTextureKey(const TextureKey& key) {
    Decoding& decoding = processState<Decoding>();
    std::lock_guard lock(decoding.mutex);
    decoding.key = key;
}

TextureKey Image::getTextureKey() { return currentKey(); }

void Image::setTextureKeyPart(int32_t index, uint32_t value) {
    TextureKey key = currentKey();
    key.at(index) = value;
    setTextureKey(key);
}

bool Image::contains(int32_t column, int32_t row) const {
    return column >= 0 && column < getWidth() && row >= 0 && row < getHeight();
}

Color Image::getPixel(int32_t column, int32_t row) const {
    if (!contains(column, row)) return colors::kClear;
    const uint8_t* pixel = getData() + (size_t(row) * getWidth() + column) * kBytesPerPixel;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::setPixel(int32_t column, int32_t row, Color color) {
    if (!contains(column, row)) return;
    std::memcpy(getData() + (size_t(row) * getWidth() + column) * kBytesPerPixel, &color, kBytesPerPixel);
}

bool Image::savePng(const std::string& path) const { return writeFileAtomically(path, encodePng(pixels_)); }

}  // namespace engine
