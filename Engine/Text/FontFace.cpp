#include "Engine/Text/FontFace.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {
namespace {

/// Figures as tall as capitals, and no optional ligatures, so that the caret can stand between any two letters.
constexpr hb_feature_t kFeatures[] = {
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

FT_Pos toFixed(float pixels) { return std::lround(pixels * 64); }

void grow(FT_Glyph& glyph, float border) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(glyph->library, &stroker) != 0) return;
    FT_Stroker_Set(stroker, toFixed(border), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
}

GlyphBitmap copyOf(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap{glyph.left, glyph.top, int32_t(source.width), int32_t(source.rows)};
    for (int32_t row = 0; row < bitmap.height; ++row) {
        const uint8_t* start = source.buffer + row * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
    }
    return bitmap;
}

/// Reads `count` bytes at `offset`, or, with none, checks that the offset is in the file (0 if so).
unsigned long readAt(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;
    unsigned long done = 0;
    while (done < count) {
        const ssize_t read = pread(int(stream->descriptor.value), buffer + done, count - done, off_t(offset + done));
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        done += size_t(read);
    }
    return done;
}

void closeFile(FT_Stream stream) {
    if (stream->descriptor.value >= 0) ::close(int(stream->descriptor.value));
    stream->descriptor.value = -1;
}

/// The outlines are read as they are needed, a table or a glyph at a time, into buffers of their own. From a mapping of
/// the whole file, each glyph drawn would keep the pages around it resident too: most of a large font's outlines, once
/// a few hundred of its characters have been shown.
std::unique_ptr<FT_StreamRec> openFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = descriptor;
    stream->read = readAt;
    stream->close = closeFile;
    return stream;
}

/// The glyphs drawn so far, where the process keeps them.
struct KeptGlyphs {
    using Key = std::tuple<uint32_t, uint32_t, float, float, float>;
    std::mutex guard;
    size_t budget = 0;
    size_t used = 0;
    std::map<Key, GlyphBitmap> glyphs;
    std::map<std::string, uint32_t> fileNumbers;
};

KeptGlyphs& keptGlyphs() {
    static KeptGlyphs kept;
    return kept;
}

/// A file written anew under the same name is another file.
std::string fileIdentity(const std::string& path, int descriptor, int32_t indexInFile) {
    struct stat status {};
    fstat(descriptor, &status);
    return fmt::format("{}#{}#{}#{}.{}", path, indexInFile, status.st_size, status.st_mtim.tv_sec,
                       status.st_mtim.tv_nsec);
}

uint32_t numberOf(const std::string& file) {
    KeptGlyphs& kept = keptGlyphs();
    const std::lock_guard lock(kept.guard);
    return kept.fileNumbers.try_emplace(file, uint32_t(kept.fileNumbers.size())).first->second;
}

}  // namespace

FontFace::FontFace(std::unique_ptr<FT_StreamRec> file, Mapping tables, FT_Face outlines, hb_font_t* shaper,
                   uint32_t fileNumber)
    : file_(std::move(file)), tables_(tables), outlines_(outlines), shaper_(shaper), fileNumber_(fileNumber) {}

std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, int32_t indexInFile) {
    std::unique_ptr<FT_StreamRec> file = openFile(path);
    if (!file) return nullptr;
    const int descriptor = int(file->descriptor.value);
    Mapping tables;
    tables.size = file->size;
    tables.bytes = tables.size > 0 ? mmap(nullptr, tables.size, PROT_READ, MAP_PRIVATE, int(file->descriptor.value), 0)
                                   : MAP_FAILED;
    if (tables.bytes == MAP_FAILED) return nullptr;
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = file.get();
    FT_Face outlines = nullptr;
    // A face that fails to open has closed the file already.
    if (FT_Open_Face(library, &arguments, indexInFile, &outlines) != 0 || !FT_IS_SCALABLE(outlines)) {
        if (outlines) FT_Done_Face(outlines);
        munmap(tables.bytes, tables.size);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create(static_cast<const char*>(tables.bytes), unsigned(tables.size),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, indexInFile & 0xFFFF);  // the upper half picks a variable font's instance
    hb_font_t* shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return std::unique_ptr<FontFace>(
        new FontFace(std::move(file), tables, outlines, shaper, numberOf(fileIdentity(path, descriptor, indexInFile))));
}

FontFace::~FontFace() {
    hb_font_destroy(shaper_);
    FT_Done_Face(outlines_);
    munmap(tables_.bytes, tables_.size);
}

void FontFace::releasePages() const {
    // The mapping is private and only ever read, so its pages are the file's as it stands.
    madvise(tables_.bytes, tables_.size, MADV_DONTNEED);
}

std::string FontFace::getName() const {
    const auto orEmpty = [](const char* text) { return text ? text : ""; };
    return fmt::format("{} {}", orEmpty(outlines_->family_name), orEmpty(outlines_->style_name));
}

bool FontFace::hasGlyph(char32_t character) const { return FT_Get_Char_Index(outlines_, character) != 0; }

std::vector<ShapedGlyph> FontFace::shape(std::u32string_view text, size_t first, size_t count, bool rightToLeft) const {
    const std::unique_ptr<hb_buffer_t, void (*)(hb_buffer_t*)> owner(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), text.size(), first, count);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));  // not the process's locale
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, kFeatures, std::size(kFeatures));
    if (rightToLeft) hb_buffer_reverse_clusters(buffer);

    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, nullptr);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = outlines_->units_per_EM;
    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, positions[i].x_advance / em,
                     Vec2(positions[i].x_offset, positions[i].y_offset) / em};
    }
    return glyphs;
}

Rect FontFace::getInkBounds(uint32_t glyph) const {
    hb_glyph_extents_t ink{};
    hb_font_get_glyph_extents(shaper_, glyph, &ink);
    const float em = outlines_->units_per_EM;
    return {ink.x_bearing / em, (ink.y_bearing + ink.height) / em, ink.width / em, -ink.height / em};
}

void FontFace::keepRasterizedGlyphs(size_t budget) {
    const std::lock_guard lock(keptGlyphs().guard);
    keptGlyphs().budget = budget;
}

GlyphBitmap FontFace::rasterize(uint32_t index, float pixelSize, float shift, float border) const {
    KeptGlyphs& kept = keptGlyphs();
    const KeptGlyphs::Key key{fileNumber_, index, pixelSize, shift, border};
    {
        const std::lock_guard lock(kept.guard);
        if (kept.budget == 0) return draw(index, pixelSize, shift, border);
        if (const auto found = kept.glyphs.find(key); found != kept.glyphs.end()) return found->second;
    }
    GlyphBitmap bitmap = draw(index, pixelSize, shift, border);
    const std::lock_guard lock(kept.guard);
    if (kept.used + bitmap.coverage.size() <= kept.budget && kept.glyphs.try_emplace(key, bitmap).second)
        kept.used += bitmap.coverage.size();
    return bitmap;
}

GlyphBitmap FontFace::draw(uint32_t index, float pixelSize, float shift, float border) const {
    // Light hinting moves points only up and down: strokes turn crisp and the shaper's advances stay right.
    constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    if (FT_Set_Char_Size(outlines_, 0, toFixed(pixelSize), 0, 0) != 0) return {};
    if (FT_Load_Glyph(outlines_, index, kLoadFlags) != 0) return {};
    if (outlines_->glyph->outline.n_points == 0) return {};
    FT_Outline_Translate(&outlines_->glyph->outline, toFixed(shift), 0);

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(outlines_->glyph, &glyph) != 0) return {};
    if (border > 0) grow(glyph, border);
    GlyphBitmap bitmap;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0) {
        bitmap = copyOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace engine
