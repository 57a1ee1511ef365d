#include "Engine/Render/Texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/SideBySide.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Pixels.h"
#include "Engine/Render/Renderer.h"

namespace engine {
namespace {

struct TextureDefaults {
    PixelFormat format = PixelFormat::Rgba8888;
};

/// A property of the surface's context, which outlives a game's singletons.
std::atomic<bool>& cardBlocksRead() {
    static std::atomic<bool> read = false;
    return read;
}

struct GlFormat {
    GLenum layout = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
};

GlFormat toGl(PixelFormat format) {
    if (format == PixelFormat::Rgba4444) return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    if (format == PixelFormat::Rgb565) return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    if (format == PixelFormat::Alpha8) return {GL_ALPHA, GL_UNSIGNED_BYTE};
    return {};
}

size_t bytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Rgba8888 ? 4 : format == PixelFormat::Alpha8 ? 1 : 2;
}

/// The bytes of a whole picture of that size as the card takes it.
size_t storageSize(PixelFormat format, int32_t width, int32_t height) {
    if (format == PixelFormat::Etc1) return cardBytes(CardLayout::Etc1, width, height);
    return width <= 0 || height <= 0 ? 0 : bytesPerPixel(format) * size_t(width) * size_t(height);
}

/// Columns by which neighbouring bands of a texture overlap: a block, within which the half a texel that filtering
/// reads beyond a band's edge lies.
constexpr int32_t kBandOverlap = int32_t(kBlockSide);

/// Columns `first` to `first + columns` of a whole picture as the card takes it, whole blocks for Etc1; `first` is a
/// multiple of the block's side.
PixelBytes columnsOf(std::span<const uint8_t> whole, PixelFormat format, int32_t width, int32_t height, int32_t first,
                     int32_t columns) {
    const bool inBlocks = format == PixelFormat::Etc1;
    const size_t side = inBlocks ? kBlockSide : 1;
    const size_t unit = inBlocks ? kEtc1BlockBytes : bytesPerPixel(format);
    const size_t across = (size_t(width) + side - 1) / side, rows = (size_t(height) + side - 1) / side;
    const size_t from = size_t(first) / side, count = (size_t(columns) + side - 1) / side;
    PixelBytes part(rows * count * unit);
    if (whole.size() < rows * across * unit) return part;
    for (size_t row = 0; row < rows; ++row)
        std::memcpy(part.data() + row * count * unit, whole.data() + (row * across + from) * unit, count * unit);
    return part;
}

void setSampling(TextureFilter filter, TextureWrap wrap) {
    const GLint scaling = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint edge = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, scaling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, scaling);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge);
}

/// The pixels of a band of rows that one thread makes ready: enough that starting it costs little.
constexpr size_t kBandPixels = size_t(64) << 10;

/// The pixels of a band of whole rows of a picture `width` pixels wide.
size_t bandPixelsOf(int32_t width) {
    const size_t rowPixels = std::max<size_t>(width, 1);
    return rowPixels * std::max<size_t>(1, kBandPixels / rowPixels);
}

/// Runs `work(first, count)` over bands of whole rows of a picture `width` pixels wide that holds `count` pixels, side
/// by side if there are several.
void inBands(int32_t width, size_t count, const std::function<void(size_t first, size_t count)>& work) {
    const size_t bandPixels = bandPixelsOf(width);
    const size_t bands = (count + bandPixels - 1) / bandPixels;
    if (bands <= 1) return work(0, count);
    sideBySide(bands, [&](size_t band) {
        const size_t first = band * bandPixels;
        work(first, std::min(bandPixels, count - first));
    });
}

/// A picture's pixels as the card takes them in `format`, premultiplied, when they land at `column`, `row` of the
/// texture. A whole sheet is many megabytes: its own pixels are changed in place, and its rows are shared out among
/// threads.
PixelBytes forTheCard(Pixels picture, PixelFormat format, int32_t column = 0, int32_t row = 0) {
    PixelBytes pixels = std::move(picture.rgba);
    const size_t count = pixels.size() / 4;
    const int32_t width = picture.width;
    if (format == PixelFormat::Rgba8888) {
        inBands(width, count, [&](size_t first, size_t part) { pixels::premultiply(pixels.data() + 4 * first, part); });
        return pixels;
    }
    // Fewer bytes of each pixel: packed in place, one band, or into a buffer of their own, several.
    const size_t bytes = bytesPerPixel(format);
    const bool inPlace = count <= bandPixelsOf(width);
    PixelBytes packed(inPlace ? 0 : bytes * count);
    uint8_t* const to = inPlace ? pixels.data() : packed.data();
    inBands(width, count, [&](size_t first, size_t part) {
        uint8_t* const from = pixels.data() + 4 * first;
        pixels::premultiply(from, part);
        if (format == PixelFormat::Alpha8) return pixels::keepAlpha(from, to + first, part);
        const int32_t firstRow = row + int32_t(first / size_t(std::max(width, 1)));
        pixels::narrow(from, to + 2 * first, width, column, firstRow, part, format == PixelFormat::Rgb565);
    });
    if (!inPlace) return packed;
    pixels.resize(bytes * count);
    pixels.shrink_to_fit();
    return pixels;
}

/// A prepared rectangle into the bound texture.
void uploadPart(const uint8_t* pixels, int32_t column, int32_t row, int32_t width, int32_t height, PixelFormat format) {
    if (width <= 0 || height <= 0) return;
    const GlFormat gl = toGl(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, column, row, width, height, gl.layout, gl.type, pixels);
}

/// Gives the bound texture storage of `width` x `height` in `format`, filled with `pixels` if they cover it; true if
/// they did. The whole picture goes with the storage's making: made empty first, a large one would be cleared for
/// nothing.
bool makeStorage(int32_t width, int32_t height, PixelFormat format, std::span<const uint8_t> pixels) {
    const GlFormat gl = toGl(format);
    const size_t size = storageSize(format, width, height);
    const bool whole = width > 0 && pixels.size() >= size;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == PixelFormat::Etc1) {
        // Blocks have no storage of their own without their bytes: a picture that lacks them is clear.
        PixelBytes clear;
        if (!whole) resizeCleared(clear, size);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, width, height, 0, GLsizei(size),
                               whole ? pixels.data() : clear.data());
        return true;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, gl.layout, width, height, 0, gl.layout, gl.type, whole ? pixels.data() : nullptr);
    return whole;
}

bool isWhollyOpaque(const Image& image) {
    const PixelBytes& rgba = image.getPixels().rgba;
    std::atomic<bool> opaque = true;
    inBands(image.getWidth(), rgba.size() / 4, [&](size_t first, size_t count) {
        if (opaque && !pixels::isOpaque(rgba.data() + 4 * first, count)) opaque = false;
    });
    return opaque;
}

/// What prepareFile() prepared, by file and format, with the digest of the bytes that it came from. It lives as long as
/// the process, past the singletons that each game's end destroys, and holds only pixels: each game makes textures of
/// its own.
struct PreparedFiles {
    struct Entry {
        size_t digest = 0;
        /// With its pixels in `kept`.
        Texture::Prepared picture;
    };

    std::mutex mutex;
    std::unordered_map<std::string, Entry> files;
};

PreparedFiles& preparedFiles() {
    static PreparedFiles files;
    return files;
}

/// What findVisibleBounds() found in the pixels that the process keeps, by those pixels and the rectangle: each game
/// reads the same sheets, and would scan each frame of them again. The pixels are told by their owner, held weakly: the
/// address of pixels that were let go may come again with others, but no other owner takes the place of one that is
/// still held, and the areas of pixels that are gone are forgotten as others are added.
struct VisibleAreas {
    using Place = std::tuple<float, float, float, float>;
    using Owner = std::weak_ptr<const PixelBytes>;

    std::mutex mutex;
    std::map<Owner, std::map<Place, std::optional<Rect>>, std::owner_less<Owner>> found;
};

VisibleAreas& visibleAreas() {
    static VisibleAreas areas;
    return areas;
}

/// Large pictures as the card takes them, kept in the writable folder: a later start reads them back instead of
/// decoding and preparing them again, which for the city's ground and its largest sheets is most of a start's work.
/// Each file holds the picture's name, format and the digest of the bytes that it came from beside the pixels, and is
/// used only for exactly those; one that does not fit is prepared afresh and written again. It also holds a check of
/// its own pixels: a file whose pixels the device damaged would otherwise draw noise on every start. One that fails the
/// check is made again from its picture, in its place.
namespace stored {

constexpr std::string_view kMagic = "VOZ2";
constexpr const char* kFolder = "pictures/";
/// Smaller pictures decode in a few milliseconds, less than their files would cost to keep.
constexpr size_t kLeastPixels = size_t(512) * 512;

/// The file: the magic, this, the key, then the pixels.
struct Header {
    uint64_t digest = 0;
    uint64_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t format = 0;
    uint32_t opaque = 0;
    uint32_t keyLength = 0;
    /// The CRC-32 of the pixels, quicker to take than reading them is.
    uint32_t check = 0;
};

/// The bytes of which each thread takes the check: a start reads tens of megabytes of kept pictures, whose check on one
/// thread would hold it up by milliseconds.
constexpr size_t kCheckedBand = size_t(1) << 20;

uLong checkOnThisThread(std::span<const uint8_t> pixels) {
    return crc32_z(crc32_z(0, nullptr, 0), pixels.data(), pixels.size());
}

uint32_t checkOf(std::span<const uint8_t> pixels) {
    const size_t bands = std::max<size_t>(1, (pixels.size() + kCheckedBand - 1) / kCheckedBand);
    const auto bandOf = [&](size_t band) {
        return pixels.subspan(band * kCheckedBand).first(std::min(kCheckedBand, pixels.size() - band * kCheckedBand));
    };
    std::vector<uLong> checks(bands);
    sideBySide(bands, [&](size_t band) { checks[band] = checkOnThisThread(bandOf(band)); });
    uLong check = checks[0];
    for (size_t band = 1; band < bands; ++band)
        check = crc32_combine(check, checks[band], z_off_t(bandOf(band).size()));
    return uint32_t(check);
}

/// The folder shared by the programs that keep what they decode (`keepPreparedFilesIn`), with its "/"; empty if none.
std::string& sharedFolder() {
    static std::string folder;
    return folder;
}

/// Where the preparation of `key` is kept in a folder that ends in "/"; empty if nothing is written.
std::string pathIn(const std::string& folder, const std::string& key) {
    return folder.empty() ? "" : fmt::format("{}{:016x}.bin", folder, std::hash<std::string>()(key));
}

std::string pathOf(const std::string& key) {
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? "" : pathIn(folder + kFolder, key);
}

bool readExactly(int descriptor, void* into, size_t size) {
    for (auto* at = static_cast<char*>(into); size > 0;) {
        const ssize_t count = ::read(descriptor, at, size);
        if (count <= 0) return false;
        at += count, size -= size_t(count);
    }
    return true;
}

/// Whether a header describes the picture of `key` made from bytes of `digest`, in a file of `size` bytes.
bool fits(const Header& header, const std::string& key, size_t digest, size_t size) {
    if (header.digest != digest || header.keyLength != key.size()) return false;
    if (header.format > uint32_t(PixelFormat::Etc1)) return false;
    for (const int32_t side : {header.width, header.height}) {
        if (side <= 0 || side > Pixels::kMaxSide) return false;
    }
    const size_t bytes = storageSize(PixelFormat(header.format), header.width, header.height);
    return header.size == bytes && size == kMagic.size() + sizeof header + key.size() + bytes;
}

std::optional<Texture::Prepared> load(const std::string& path, const std::string& key, size_t digest) {
    const int descriptor = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    const auto read = [descriptor](void* into, size_t size) { return readExactly(descriptor, into, size); };
    struct stat status {};
    char magic[kMagic.size()] = {};
    Header header;
    std::string name(key.size(), '\0');
    std::optional<Texture::Prepared> picture;
    if (::fstat(descriptor, &status) == 0 && read(magic, sizeof magic) &&
        std::string_view(magic, sizeof magic) == kMagic && read(&header, sizeof header) &&
        fits(header, key, digest, size_t(status.st_size)) && read(name.data(), name.size()) && name == key) {
        picture = Texture::Prepared{header.width, header.height, header.opaque != 0, PixelFormat(header.format)};
        picture->pixels.resize(header.size);
        if (!read(picture->pixels.data(), header.size)) {
            picture.reset();
        } else if (checkOf(picture->pixels) != header.check) {
            // The fresh preparation takes its place.
            log("the kept picture %s of %s is damaged: it is made again", path.c_str(), key.c_str());
            picture.reset();
        }
    }
    ::close(descriptor);
    return picture;
}

bool isWorthKeeping(const Texture::Prepared& picture) {
    return size_t(picture.width) * size_t(picture.height) >= kLeastPixels;
}

/// Writes the file at `path`, whose folder stands, beside what goes on: its check and its bytes are made there too,
/// on the pixels that the picture now shares with the writer.
void store(const std::string& path, const std::string& key, size_t digest, Texture::Prepared& picture) {
    if (!picture.kept) {
        picture.kept = std::make_shared<const PixelBytes>(std::move(picture.pixels));
        picture.pixels = {};
    }
    Header header{digest,
                  picture.kept->size(),
                  picture.width,
                  picture.height,
                  uint32_t(picture.format),
                  uint32_t(picture.opaque),
                  uint32_t(key.size()),
                  0};
    writeFileBeside(path, [header, key, pixels = picture.kept]() mutable {
        header.check = uint32_t(checkOnThisThread(*pixels));
        std::string file(kMagic);
        file.reserve(file.size() + sizeof header + key.size() + pixels->size());
        file.append(reinterpret_cast<const char*>(&header), sizeof header).append(key);
        file.append(reinterpret_cast<const char*>(pixels->data()), pixels->size());
        return file;
    });
}

}  // namespace stored

}  // namespace

Texture::Prepared Texture::prepare(Image image, PixelFormat format) {
    // Pixels are never made into blocks here: those come made in their files.
    if (format == PixelFormat::Etc1) format = PixelFormat::Rgb565;
    Prepared picture{image.getWidth(), image.getHeight(), isWhollyOpaque(image), format};
    if (format == PixelFormat::Rgb565 && !picture.opaque) picture.format = PixelFormat::Rgba4444;
    picture.pixels = forTheCard(image.releasePixels(), picture.format);
    return picture;
}

void Texture::awaitKeptFiles() { awaitFilesWrittenBeside(); }

namespace {

/// Keeps a preparation for the whole process, if there is room, and gives it as kept.
Texture::Prepared keptForTheProcess(const std::string& key, size_t digest, Texture::Prepared picture) {
    PreparedFiles& kept = preparedFiles();
    std::lock_guard lock(kept.mutex);
    if (!kept.files.contains(key) && Image::takeKeptRoom(picture.bytes().size())) {
        // A picture that is being written beside shares its pixels already.
        if (!picture.kept) picture.kept = std::make_shared<const PixelBytes>(std::move(picture.pixels));
        picture.pixels = {};
        kept.files.emplace(key, PreparedFiles::Entry{digest, picture});
    }
    return picture;
}

}  // namespace

std::optional<Texture::Prepared> Texture::prepareFile(const std::string& file, PixelFormat format) {
    const std::optional<std::string> bytes = FileUtils::getInstance()->readRequired(file);
    if (!bytes) return std::nullopt;
    if (isCardPicture(*bytes) && areCardBlocksRead()) {
        // The blocks go to the card as they lie in the file, which is as quick to read as a kept copy.
        std::optional<CardPicture> blocks = decodeCardPicture(*bytes, Image::getTextureKey());
        if (!blocks) {
            fault("damaged picture %s", file.c_str());
            return std::nullopt;
        }
        return Prepared{blocks->width, blocks->height, true, PixelFormat::Etc1, std::move(blocks->blocks)};
    }
    const size_t digest = Image::digestOf(*bytes);
    const std::string key = file + '\n' + std::to_string(static_cast<int32_t>(format));
    if (!Image::keepsDecodedFiles()) {
        const std::string path = stored::pathOf(key);
        if (std::optional<Prepared> kept = stored::load(path, key, digest)) return kept;
        std::optional<Image> image = Image::decodeFile(file, *bytes);
        if (!image) return std::nullopt;
        Prepared picture = prepare(std::move(*image), format);
        if (stored::isWorthKeeping(picture) && !path.empty() &&
            FileUtils::getInstance()->createDirectory(stored::kFolder)) {
            stored::store(path, key, digest, picture);
        }
        return picture;
    }
    PreparedFiles& kept = preparedFiles();
    {
        std::lock_guard lock(kept.mutex);
        const auto found = kept.files.find(key);
        if (found != kept.files.end() && found->second.digest == digest) return found->second.picture;
    }
    // The runs that share the folder each read their pictures from a profile of their own: there a picture is known
    // by its bytes rather than by its path, so that the folder holds one file for each picture however many runs read
    // it.
    const std::string sharedKey = fmt::format("{:016x}\n{}", digest, static_cast<int32_t>(format));
    const std::string shared = stored::pathIn(stored::sharedFolder(), sharedKey);
    std::optional<Prepared> picture = stored::load(shared, sharedKey, digest);
    if (!picture) {
        std::optional<Image> image = Image::decodeFile(file, *bytes);
        if (!image) return std::nullopt;
        picture = prepare(std::move(*image), format);
        if (stored::isWorthKeeping(*picture) && !shared.empty()) stored::store(shared, sharedKey, digest, *picture);
    }
    return keptForTheProcess(key, digest, std::move(*picture));
}

void Texture::keepPreparedFilesIn(const std::string& folder) {
    std::error_code failed;
    if (!folder.empty()) std::filesystem::create_directories(folder, failed);
    if (failed) fault("cannot make the folder %s: %s", folder.c_str(), failed.message().c_str());
    stored::sharedFolder() = folder.empty() || failed ? "" : folder.ends_with('/') ? folder : folder + '/';
}

Texture::Texture(Image image, std::string file, PixelFormat format)
    : Texture(prepare(std::move(image), format), std::move(file)) {}

Texture::Texture(Prepared picture, std::string file)
    : file_(std::move(file)),
      width_(picture.width),
      height_(picture.height),
      opaque_(picture.opaque),
      format_(picture.format),
      ready_(std::move(picture.pixels)),
      kept_(file_.empty() ? nullptr : std::move(picture.kept)) {
    // Only a texture with a file lets its pixels go once they are on the card; any other keeps a copy of its own.
    if (picture.kept && !kept_) ready_.assign(picture.kept->begin(), picture.kept->end());
}

void Texture::setCardBlocksRead(bool read) { cardBlocksRead() = read; }

bool Texture::areCardBlocksRead() { return cardBlocksRead(); }

void Texture::setDefaultPixelFormat(PixelFormat format) { processState<TextureDefaults>().format = format; }

PixelFormat Texture::getDefaultPixelFormat() { return processState<TextureDefaults>().format; }

void Texture::setFilter(TextureFilter filter) {
    filter_ = filter;
    samplingChanged_ = true;
    for (const auto& band : bands_) band->samplingChanged = true;
}

void Texture::setWrap(TextureWrap wrap) {
    wrap_ = wrap;
    samplingChanged_ = true;
    for (const auto& band : bands_) band->samplingChanged = true;
}

std::optional<Rect> Texture::findVisibleBounds(const Rect& rect) const {
    if (!kept_) return scanVisibleBounds(rect);
    const VisibleAreas::Place place{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
    VisibleAreas& areas = visibleAreas();
    {
        std::lock_guard lock(areas.mutex);
        if (const auto pixels = areas.found.find(kept_); pixels != areas.found.end()) {
            if (const auto found = pixels->second.find(place); found != pixels->second.end()) return found->second;
        }
    }
    const std::optional<Rect> visible = scanVisibleBounds(rect);
    std::lock_guard lock(areas.mutex);
    auto pixels = areas.found.find(kept_);
    if (pixels == areas.found.end()) {
        std::erase_if(areas.found, [](const auto& known) { return known.first.expired(); });
        pixels = areas.found.emplace(kept_, std::map<VisibleAreas::Place, std::optional<Rect>>()).first;
    }
    pixels->second.emplace(place, visible);
    return visible;
}

std::optional<Rect> Texture::scanVisibleBounds(const Rect& rect) const {
    const size_t bytes = bytesPerPixel(format_);
    const std::span<const uint8_t> waiting = waitingPixels();
    if (waiting.size() < storageSize(format_, width_, height_)) return std::nullopt;
    const auto left = int32_t(std::max(rect.minX(), 0.0f)), top = int32_t(std::max(rect.minY(), 0.0f));
    const auto right = int32_t(std::min(rect.maxX(), float(width_))),
               bottom = int32_t(std::min(rect.maxY(), float(height_)));
    if (format_ == PixelFormat::Rgb565 || format_ == PixelFormat::Etc1 || left >= right || top >= bottom) return rect;
    // Where alpha lies in a pixel, and which of its bits.
    const size_t alphaByte = format_ == PixelFormat::Rgba8888 ? 3 : 0;
    const uint8_t alphaBits = format_ == PixelFormat::Rgba4444 ? 0x0f : 0xff;
    const pixels::Box box =
        pixels::findVisible({waiting.data(), bytes, width_, alphaByte, alphaBits}, left, top, right, bottom);
    if (box.lastColumn < box.firstColumn) return Rect(rect.origin, Size());
    const Rect visible(float(box.firstColumn - 1), float(box.firstRow - 1), float(box.lastColumn - box.firstColumn + 3),
                       float(box.lastRow - box.firstRow + 3));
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
    PixelBytes pixels = forTheCard(part.getPixels(), format_, column, row);
    if (onTheCardOnly_ && name_.get()) {
        waitingParts_.push_back({column, row, part.getWidth(), part.getHeight(), std::move(pixels)});
        return;
    }
    if (ready_.empty())
        resizeCleared(ready_, bytes * width_ * height_);  // its pixels went with the context: it is clear
    for (int32_t y = row; y < endRow; ++y) {
        std::memcpy(ready_.data() + bytes * (size_t(y) * width_ + column), pixels.data() + pitch * (y - row), pitch);
    }
    firstChangedRow_ = firstChangedRow_ < endChangedRow_ ? std::min(firstChangedRow_, row) : row;
    endChangedRow_ = std::max(endChangedRow_, endRow);
}

void Texture::dropWaitingPixels() {
    PixelBytes().swap(ready_);
    kept_.reset();
}

void Texture::releaseWaitingPixels() {
    if (!hasWaitingPixels() || holdsWaitingPixels_) return;
    dropWaitingPixels();
    cardCopy_.reset();
}

std::shared_ptr<GlName> Texture::makeCardCopy(const Prepared& picture, Lifeline context) {
    const std::span<const uint8_t> pixels = picture.bytes();
    if (picture.width <= 0 || pixels.size() < storageSize(picture.format, picture.width, picture.height))
        return nullptr;
    auto copy = std::make_shared<GlName>(GlName::Kind::Texture);
    glBindTexture(GL_TEXTURE_2D, copy->create(std::move(context)));
    makeStorage(picture.width, picture.height, picture.format, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return copy;
}

void Texture::takeCardCopy(std::shared_ptr<GlName> copy) {
    // A copy is of the whole picture.
    if (hasWaitingPixels() && copy && copy->get() && bands_.empty()) cardCopy_ = std::move(copy);
}

void Texture::takeWaitingPixels(Prepared picture) {
    if (!hasLetPixelsGo() || picture.format != format_ ||
        picture.bytes().size() != storageSize(format_, width_, height_)) {
        return;
    }
    ready_ = std::move(picture.pixels);
    kept_ = std::move(picture.kept);
}

void Texture::readAgain(std::span<Texture* const> textures) {
    std::vector<Texture*> gone;
    for (Texture* texture : textures) {
        if (texture && texture->hasLetPixelsGo() && std::ranges::find(gone, texture) == gone.end())
            gone.push_back(texture);
    }
    std::vector<std::optional<Prepared>> pictures(gone.size());
    sideBySide(gone.size(),
               [&](size_t index) { pictures[index] = prepareFile(gone[index]->file_, gone[index]->format_); });
    for (size_t index = 0; index < gone.size(); ++index) {
        Texture& texture = *gone[index];
        if (pictures[index]) {
            texture.takeWaitingPixels(std::move(*pictures[index]));
            continue;
        }
        const size_t size = storageSize(texture.format_, texture.width_, texture.height_);
        texture.takeWaitingPixels(
            {texture.width_, texture.height_, false, texture.format_, PixelBytes(size, 0), nullptr});
    }
}

void Texture::setColumnBands(int32_t count) {
    bands_.clear();
    // What the card holds of it whole goes; its next draw reads it again if its pixels went.
    name_.reset();
    cardCopy_.reset();
    count = std::min(count, width_ / (2 * kBandOverlap));
    if (file_.empty() || count <= 1) return;
    const auto startOf = [&](int32_t band) {
        return band == count ? width_ : band * width_ / count / kBandOverlap * kBandOverlap;
    };
    for (int32_t band = 0; band < count; ++band) {
        auto made = std::make_unique<Band>();
        made->drawnFrom = startOf(band);
        made->drawnTo = startOf(band + 1);
        made->firstColumn = std::max(0, made->drawnFrom - kBandOverlap);
        made->columns = std::min(width_, made->drawnTo + kBandOverlap) - made->firstColumn;
        bands_.push_back(std::move(made));
    }
}

float Texture::getBandStart(int32_t band) const {
    if (bands_.empty() || band <= 0) return 0;
    return band >= std::ssize(bands_) ? 1 : float(bands_[band]->drawnFrom) / float(width_);
}

float Texture::toBandCoordinate(int32_t band, float u) const {
    if (bands_.empty()) return u;
    const Band& kept = *bands_[std::clamp(band, 0, int32_t(bands_.size()) - 1)];
    return (u * float(width_) - float(kept.firstColumn)) / float(kept.columns);
}

bool Texture::hasLetPixelsGo(int32_t band) const {
    if (bands_.empty()) return hasLetPixelsGo();
    const Band& drawn = *bands_[std::clamp(band, 0, int32_t(bands_.size()) - 1)];
    return !drawn.name.get() && waitingPixels().empty();
}

bool Texture::isWhollyOnTheCard() const {
    if (bands_.empty()) return name_.get() != 0;
    return std::ranges::all_of(bands_, [](const auto& band) { return band->name.get() != 0; });
}

void Texture::forgetDraws() {
    drawn_ = false;
    for (const auto& band : bands_) band->drawn = false;
}

void Texture::releaseUndrawnCardCopy() {
    if (file_.empty() || !ready_.empty()) return;
    if (bands_.empty() && !drawn_) name_.reset();
    for (const auto& band : bands_) {
        if (!band->drawn) band->name.reset();
    }
}

void Texture::bind() {
    if (!bands_.empty()) {
        for (int32_t band = int32_t(bands_.size()) - 1; band >= 0; --band) bindBand(band);
        return;
    }
    drawn_ = true;
    if (name_.get()) {
        glBindTexture(GL_TEXTURE_2D, name_.get());
        uploadChangedRows();
        for (const Part& part : waitingParts_) {
            uploadPart(part.pixels.data(), part.column, part.row, part.width, part.height, format_);
        }
        waitingParts_.clear();
    } else {
        upload();
    }
    if (std::exchange(samplingChanged_, false)) setSampling(filter_, wrap_);
}

void Texture::bindBand(int32_t band) {
    if (bands_.empty()) return bind();
    drawn_ = true;
    band = std::clamp(band, 0, int32_t(bands_.size()) - 1);
    Band& bound = *bands_[band];
    bound.drawn = true;
    if (bound.name.get()) {
        glBindTexture(GL_TEXTURE_2D, bound.name.get());
    } else {
        uploadBand(band);
    }
    if (std::exchange(bound.samplingChanged, false)) setSampling(filter_, wrap_);
}

void Texture::uploadBand(int32_t band) {
    Band& made = *bands_[band];
    if (waitingPixels().empty()) readPixelsAgain();
    glBindTexture(GL_TEXTURE_2D, made.name.create(Renderer::getInstance()->getContextLifeline()));
    makeStorage(made.columns, height_, format_,
                columnsOf(waitingPixels(), format_, width_, height_, made.firstColumn, made.columns));
    made.samplingChanged = true;
    wasUploaded_ = true;
    if (isWhollyOnTheCard()) dropWaitingPixels();
}

void Texture::readPixelsAgain() {
    const size_t size = storageSize(format_, width_, height_);
    // Where the process keeps what its file was prepared into, that serves again as it lies; blocks are read from
    // their file as they lie.
    const bool asItLies = Image::keepsDecodedFiles() || format_ == PixelFormat::Etc1;
    std::optional<Prepared> again = asItLies ? prepareFile(file_, format_) : std::nullopt;
    if (again && again->format == format_ && again->bytes().size() == size) {
        ready_ = std::move(again->pixels);
        kept_ = std::move(again->kept);
    } else {
        if (format_ != PixelFormat::Etc1)
            ready_ = forTheCard(Image::load(file_).value_or(Image(width_, height_)).releasePixels(), format_);
        resizeCleared(ready_, size);
    }
}

void Texture::upload() {
    const size_t size = storageSize(format_, width_, height_);
    if (!file_.empty() && waitingPixels().empty()) readPixelsAgain();  // the context was lost since the pixels went
    if (waitingPixels().empty()) {                                     // on the card only, and lost with the context
        resizeCleared(ready_, size);
        lostItsPixels_ = true;
    }
    waitingParts_.clear();  // they are in the pixels, or went with the context
    if (hasCardCopy()) {
        name_.takeFrom(*cardCopy_);
        glBindTexture(GL_TEXTURE_2D, name_.get());
    } else {
        glBindTexture(GL_TEXTURE_2D, name_.create(Renderer::getInstance()->getContextLifeline()));
        const bool whole = makeStorage(width_, height_, format_, waitingPixels());
        firstChangedRow_ = 0;
        endChangedRow_ = whole ? 0 : height_;
        uploadChangedRows();
    }
    cardCopy_.reset();
    samplingChanged_ = true;
    wasUploaded_ = true;
    if (!file_.empty() || onTheCardOnly_) dropWaitingPixels();
}

void Texture::uploadChangedRows() {
    const size_t pitch = bytesPerPixel(format_) * width_;
    const std::span<const uint8_t> waiting = waitingPixels();
    if (endChangedRow_ > firstChangedRow_ && !waiting.empty()) {
        uploadPart(waiting.data() + pitch * firstChangedRow_, 0, firstChangedRow_, width_,
                   endChangedRow_ - firstChangedRow_, format_);
    }
    firstChangedRow_ = endChangedRow_ = 0;
}

}  // namespace engine
