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
    return {};
}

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

/// Packs rows of pixels of four bytes into two each, in place, dithered so that gradients do not band. `firstRow` is
/// the texture's row of the first pixel.
void narrow(uint8_t* pixels, int32_t width, int32_t firstRow, size_t count, PixelFormat format) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + 4 * i;
        const uint32_t t = kDither[(size_t(firstRow) + i / size_t(width)) % 4][i % size_t(width) % 4];
        const uint16_t packed =
            format == PixelFormat::Rgb565
                ? uint16_t(quantize(p[0], 5, t) << 11 | quantize(p[1], 6, t) << 5 | quantize(p[2], 5, t))
                : uint16_t(quantize(p[0], 4, t) << 12 | quantize(p[1], 4, t) << 8 | quantize(p[2], 4, t) << 4 |
                           quantize(p[3], 4, t));
        std::memcpy(pixels + 2 * i, &packed, sizeof packed);
    }
}

/// Rows of a picture as the card takes them: premultiplied and, in 16 bits, packed two bytes a pixel.
std::vector<uint8_t> prepareRows(const Image& image, int32_t firstRow, int32_t endRow, PixelFormat format) {
    const size_t count = size_t(image.getWidth()) * (endRow - firstRow);
    std::vector<uint8_t> pixels(image.getData() + size_t(4) * image.getWidth() * firstRow,
                                image.getData() + size_t(4) * image.getWidth() * endRow);
    premultiply(pixels.data(), count);
    if (format != PixelFormat::Rgba8888) {
        narrow(pixels.data(), image.getWidth(), firstRow, count, format);
        pixels.resize(2 * count);
        pixels.shrink_to_fit();
    }
    return pixels;
}

/// Prepared rows into the bound texture.
void uploadRows(const uint8_t* pixels, int32_t width, int32_t firstRow, int32_t endRow, PixelFormat format) {
    if (width == 0 || endRow <= firstRow) return;
    const GlFormat gl = toGl(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, endRow - firstRow, gl.layout, gl.type, pixels);
}

bool isOpaque(const Image& image) {
    const std::vector<uint8_t>& rgba = image.getPixels().rgba;
    for (size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] != 255) return false;
    }
    return true;
}

}  // namespace

Texture::Texture(Image image, std::string file, PixelFormat format)
    : image_(std::move(image)),
      file_(std::move(file)),
      width_(image_.getWidth()),
      height_(image_.getHeight()),
      format_(format == PixelFormat::Rgb565 && !isOpaque(image_) ? PixelFormat::Rgba4444 : format) {
    // A picture read ahead may wait long for its first draw; meanwhile it takes no more memory than on the card.
    if (!file_.empty()) ready_ = prepareRows(std::exchange(image_, {}), 0, height_, format_);
}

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

void Texture::update(int32_t column, int32_t row, const Image& part) {
    const int32_t endRow = row + part.getHeight();
    if (!file_.empty() || column < 0 || row < 0 || column + part.getWidth() > width_ || endRow > height_) {
        return fault("cannot update the texture \"%s\" at %d, %d", file_.c_str(), column, row);
    }
    const size_t pitch = size_t(4) * part.getWidth();
    if (pitch == 0) return;
    for (int32_t y = row; y < endRow; ++y) {
        std::memcpy(image_.getData() + 4 * (size_t(y) * width_ + column), part.getData() + pitch * (y - row), pitch);
    }
    firstChangedRow_ = firstChangedRow_ < endChangedRow_ ? std::min(firstChangedRow_, row) : row;
    endChangedRow_ = std::max(endChangedRow_, endRow);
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
    if (!file_.empty() && ready_.empty()) {  // the context was lost since the pixels went
        const Image image = Image::load(file_).value_or(Image(width_, height_));
        ready_ = prepareRows(image, 0, std::min(height_, image.getHeight()), format_);
        ready_.resize(size_t(width_) * height_ * (format_ == PixelFormat::Rgba8888 ? 4 : 2));
    }
    glBindTexture(GL_TEXTURE_2D, name_.create(Renderer::getInstance()->getContextLifeline()));
    const GlFormat gl = toGl(format_);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.layout, width_, height_, 0, gl.layout, gl.type, nullptr);
    samplingChanged_ = true;
    if (file_.empty()) {
        firstChangedRow_ = 0;
        endChangedRow_ = height_;
        return uploadChangedRows();
    }
    uploadRows(ready_.data(), width_, 0, height_, format_);
    std::vector<uint8_t>().swap(ready_);
}

void Texture::uploadChangedRows() {
    if (firstChangedRow_ < endChangedRow_) {
        const std::vector<uint8_t> rows = prepareRows(image_, firstChangedRow_, endChangedRow_, format_);
        uploadRows(rows.data(), width_, firstChangedRow_, endChangedRow_, format_);
    }
    firstChangedRow_ = endChangedRow_ = 0;
}

}  // namespace engine
