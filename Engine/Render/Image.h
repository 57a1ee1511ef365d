#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/Color.h"
#include "Engine/Render/PictureFormat.h"

namespace engine {

/// A picture in memory: rows from the top down, not premultiplied. Usable on any thread.
class Image {
public:
    Image() = default;
    Image(int32_t width, int32_t height, Color fill = colors::kClear);
    explicit Image(Pixels pixels) : pixels_(std::move(pixels)) {}

    /// Reads a PNG, JPEG, ".epng" or ".pvr.ccz" file through the search paths. A missing or damaged one is a fault.
    static std::optional<Image> load(const std::string& file);
    /// The same from bytes, without a fault: for pictures that come from outside.
    static std::optional<Image> decode(std::string_view bytes);
    /// For programs that start many games on the same files, such as the test runners: from now on load() keeps what
    /// it decodes, up to `budget` bytes of pixels for the whole process, and gives a copy when the same bytes are read
    /// again. The game itself decodes each time, so that pictures that nothing shows leave memory.
    static void keepDecodedFiles(size_t budget);
    /// For those who keep what they make of pictures read from files, as load() keeps the pictures: whether there is a
    /// budget, the digest of a file's bytes under the current texture key, and room that they take for good within it.
    static bool keepsDecodedFiles();
    static size_t digestOf(std::string_view bytes);
    static bool takeKeptRoom(size_t bytes);
    /// decode() of a file's bytes that load() would read: damaged ones are a fault, but for those in the writable
    /// folder, which the device damaged: such a file is logged and removed, so that what wrote it writes it again.
    static std::optional<Image> decodeFile(const std::string& file, std::string_view bytes);

    /// The key of ".pvr.ccz" files; four zeros until it is set.
    static void setTextureKey(const TextureKey& key);
    static void setTextureKeyPart(int32_t index, uint32_t value);
    static TextureKey getTextureKey();

    int32_t getWidth() const { return pixels_.width; }
    int32_t getHeight() const { return pixels_.height; }
    const uint8_t* getData() const { return pixels_.rgba.data(); }
    uint8_t* getData() { return pixels_.rgba.data(); }
    const Pixels& getPixels() const { return pixels_; }
    /// Hands the pixels over, for one who changes them in place; the picture is left empty.
    Pixels releasePixels() { return std::exchange(pixels_, {}); }

    /// Transparent outside the picture.
    Color getPixel(int32_t column, int32_t row) const;
    void setPixel(int32_t column, int32_t row, Color color);
    bool savePng(const std::string& path) const;

private:
    bool contains(int32_t column, int32_t row) const;

    Pixels pixels_;
};

}  // namespace engine
