#include "Engine/Render/Texture.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

struct TextureDefaults {
    PixelFormat format = PixelFormat::Rgba8888;
};

struct GlFormat {
    GLenum layout = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
};

GlFormat toGl(PixelFormat format) {
    if (format == PixelFormat::Rgba4444) return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    if (format == PixelFormat::Rgb565) return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    if (format == PixelFormat::LuminanceAlpha88) return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    return {};
}

size_t bytesPerPixel(PixelFormat format) { return format == PixelFormat::Rgba8888 ? 4 : 2; }

void premultiply(uint8_t* pixel, size_t count) {
    for (; count > 0; --count, pixel += 4) {
        const uint32_t alpha = pixel[3];
        if (alpha == 255) continue;
        pixel[0] = uint8_t((pixel[0] * alpha + 127) / 255);
        pixel[1] = uint8_t((pixel[1] * alpha + 127) / 255);
        pixel[2] = uint8_t((pixel[2] * alpha + 127) / 255);
    }
}

/// The thresholds of an ordered dither, 0 to 15, by column and row modulo 4.
constexpr uint8_t kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

/// A channel of 0 to 255 in `bits` bits, rounded up or down by the threshold, so that an area keeps its colour on
/// average. A level that the bits hold exactly stays as it is; one threshold for all channels of a pixel keeps a
/// premultiplied colour within its alpha.
uint32_t quantize(uint32_t value, int32_t bits, uint32_t threshold) {
    const uint32_t top = (1u << bits) - 1;
    return (value * top * 32 + (2 * threshold + 1) * 255) / (255 * 32);
}

/// Packs pixels of four bytes into two each, in place, dithered so that gradients do not band. The picture is
/// `width` pixels wide, and its first lies at `column`, `row` of the texture.
void narrow(uint8_t* pixels, int32_t width, int32_t column, int32_t row, size_t count, PixelFormat format) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + 4 * i;
        const uint32_t t = kDither[(size_t(row) + i / size_t(width)) % 4][(size_t(column) + i % size_t(width)) % 4];
        const uint16_t packed =
            format == PixelFormat::Rgb565
                ? uint16_t(quantize(p[0], 5, t) << 11 | quantize(p[1], 6, t) << 5 | quantize(p[2], 5, t))
                : uint16_t(quantize(p[0], 4, t) << 12 | quantize(p[1], 4, t) << 8 | quantize(p[2], 4, t) << 4 |
                           quantize(p[3], 4, t));
        std::memcpy(pixels + 2 * i, &packed, sizeof packed);
    }
}

/// Keeps the first channel, for grey pictures, and alpha.
void keepLuminanceAlpha(uint8_t* pixels, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        pixels[2 * i] = pixels[4 * i];
        pixels[2 * i + 1] = pixels[4 * i + 3];
    }
}

/// A picture as the card takes it in `format`, premultiplied, when it lands at `column`, `row` of the texture.
std::vector<uint8_t> prepare(const Image& image, PixelFormat format, int32_t column = 0, int32_t row = 0) {
    const size_t count = size_t(image.getWidth()) * image.getHeight();
    std::vector<uint8_t> pixels(image.getData(), image.getData() + 4 * count);
    premultiply(pixels.data(), count);
    if (format == PixelFormat::Rgba8888) return pixels;
    if (format == PixelFormat::LuminanceAlpha88) {
        keepLuminanceAlpha(pixels.data(), count);
    } else {
        narrow(pixels.data(), image.getWidth(), column, row, count, format);
    }
    pixels.resize(2 * count);
    pixels.shrink_to_fit();
    return pixels;
}

/// Prepared rows into the bound texture.
void uploadRows(const uint8_t* pixels, int32_t width, int32_t firstRow, int32_t endRow, PixelFormat format) {
    if (width == 0 || endRow <= firstRow) return;
    const GlFormat gl = toGl(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, endRow - firstRow, gl.layout, gl.type, pixels);
}

bool isWhollyOpaque(const Image& image) {
    const std::vector<uint8_t>& rgba = image.getPixels().rgba;
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) return false;
    }
    return true;
}

}  // namespace

Texture::Texture(Image image, std::string file, PixelFormat format)
    : file_(std::move(file)),
      width_(image.getWidth()),
      height_(image.getHeight()),
      opaque_(isWhollyOpaque(image)),
      format_(format == PixelFormat::Rgb565 && !opaque_ ? PixelFormat::Rgba4444 : format),
      ready_(prepare(image, format_)) {}

void Texture::setDefaultPixelFormat(PixelFormat format) { processState<TextureDefaults>().format = format; }

PixelFormat Texture::getDefaultPixelFormat() { return processState<TextureDefaults>().format; }

void Texture::setFilter(TextureFilter filter) {
    filter_ = filter;
    samplingChanged_ = true;
}

void Texture::setWrap(TextureWrap wrap) {
    wrap_ = wrap;
    samplingChanged_ = true;
}

std::optional<Rect> Texture::findVisibleBounds(const Rect& rect) const {
    const size_t bytes = bytesPerPixel(format_);
    if (ready_.size() < bytes * width_ * height_) return std::nullopt;
    const auto left = int32_t(std::max(rect.minX(), 0.0f)), top = int32_t(std::max(rect.minY(), 0.0f));
    const auto right = int32_t(std::min(rect.maxX(), float(width_))),
               bottom = int32_t(std::min(rect.maxY(), float(height_)));
    if (format_ == PixelFormat::Rgb565 || left >= right || top >= bottom) return rect;
    // Where alpha lies in a pixel, and which of its bits.
    const size_t alphaByte = format_ == PixelFormat::Rgba8888 ? 3 : format_ == PixelFormat::LuminanceAlpha88 ? 1 : 0;
    const uint8_t alphaBits = format_ == PixelFormat::Rgba4444 ? 0x0f : 0xff;
    int32_t minX = right, minY = bottom, maxX = left - 1, maxY = top - 1;
    for (int32_t y = top; y < bottom; ++y) {
        const uint8_t* row = ready_.data() + bytes * (size_t(y) * width_) + alphaByte;
        const auto isVisible = [&](int32_t x) { return (row[bytes * x] & alphaBits) != 0; };
        int32_t first = left;
        while (first < right && !isVisible(first)) ++first;
        if (first == right) continue;
        int32_t last = right - 1;
        while (!isVisible(last)) --last;
        minX = std::min(minX, first), maxX = std::max(maxX, last);
        minY = std::min(minY, y), maxY = y;
    }
    if (maxX < minX) return Rect(rect.origin, Size());
    const Rect visible(float(minX - 1), float(minY - 1), float(maxX - minX + 3), float(maxY - minY + 3));
    return visible.intersection(rect);
}

void Texture::update(int32_t column, int32_t row, const Image& part) {
    const int32_t endRow = row + part.getHeight();
    if (!file_.empty() || column < 0 || row < 0 || column + part.getWidth() > width_ || endRow > height_) {
        return fault("cannot update the texture \"%s\" at %d, %d", file_.c_str(), column, row);
    }
    const size_t bytes = bytesPerPixel(format_);
    const size_t pitch = bytes * part.getWidth();
    if (pitch == 0) return;
    opaque_ = opaque_ && isWhollyOpaque(part);
    const std::vector<uint8_t> pixels = prepare(part, format_, column, row);
    for (int32_t y = row; y < endRow; ++y) {
        std::memcpy(ready_.data() + bytes * (size_t(y) * width_ + column), pixels.data() + pitch * (y - row), pitch);
    }
    firstChangedRow_ = firstChangedRow_ < endChangedRow_ ? std::min(firstChangedRow_, row) : row;
    endChangedRow_ = std::max(endChangedRow_, endRow);
}

void Texture::releaseWaitingPixels() {
    if (hasWaitingPixels() && !holdsWaitingPixels_) std::vector<uint8_t>().swap(ready_);
}

void Texture::bind() {
    if (name_.get()) {
        glBindTexture(GL_TEXTURE_2D, name_.get());
        uploadChangedRows();
    } else {
        upload();
    }
    if (!std::exchange(samplingChanged_, false)) return;
    const GLint filter = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::upload() {
    const size_t bytes = bytesPerPixel(format_);
    if (!file_.empty() && ready_.empty()) {  // the context was lost since the pixels went
        ready_ = prepare(Image::load(file_).value_or(Image(width_, height_)), format_);
        ready_.resize(bytes * width_ * height_);
    }
    glBindTexture(GL_TEXTURE_2D, name_.create(Renderer::getInstance()->getContextLifeline()));
    const GlFormat gl = toGl(format_);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.layout, width_, height_, 0, gl.layout, gl.type, nullptr);
    samplingChanged_ = true;
    firstChangedRow_ = 0;
    endChangedRow_ = height_;
    uploadChangedRows();
    if (!file_.empty()) std::vector<uint8_t>().swap(ready_);
}

void Texture::uploadChangedRows() {
    const size_t pitch = bytesPerPixel(format_) * width_;
    uploadRows(ready_.data() + pitch * firstChangedRow_, width_, firstChangedRow_, endChangedRow_, format_);
    firstChangedRow_ = endChangedRow_ = 0;
}

}  // namespace engine
