#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/GlName.h"
#include "Engine/Render/Image.h"

namespace engine {

/// How the graphics card stores a texture. A picture with transparency gets Rgba4444 in place of Rgb565.
/// Alpha8 is for white pictures, such as glyphs: it keeps alpha alone, a byte a pixel, and the renderer draws it in
/// white with a program of its own (a program of the caller's would see it black).
/// Etc1 is an opaque picture in the card's own blocks, four bits a pixel, as its file holds them (`CardPicture`): a
/// texture has it only where its file does and the context reads such blocks; asked for anywhere else, it is Rgb565.
enum class PixelFormat { Rgba8888, Rgba4444, Rgb565, Alpha8, Etc1 };
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

/// A picture to draw with. It reaches the graphics card, premultiplied, when it is first drawn, so it can be made
/// without a surface. Texture coordinate (0, 0) is its top-left corner.
class Texture : public Object {
public:
    /// A picture made ready for the card in the format that a texture takes for it: the work of making a texture that
    /// may be done on any thread, such as the one that decodes pictures in the background.
    struct Prepared {
        int32_t width = 0;
        int32_t height = 0;
        bool opaque = false;
        PixelFormat format = PixelFormat::Rgba8888;
        PixelBytes pixels;
        /// In place of `pixels`: the same picture kept for the whole process and shared, so that each texture made of
        /// it reads it where it lies rather than a copy.
        std::shared_ptr<const PixelBytes> kept;

        std::span<const uint8_t> bytes() const { return kept ? std::span<const uint8_t>(*kept) : pixels; }
    };
    /// Any thread.
    static Prepared prepare(Image image, PixelFormat format);
    /// The file's picture prepared so, read through the search paths; none if it is missing or damaged, which is a
    /// fault. While Image::keepDecodedFiles() has room, what it prepares is kept for the whole process, and given
    /// again when the same bytes are read for the same format; otherwise a large picture's preparation is kept in the
    /// writable folder, and read from there again as long as the file's bytes stay the same. Any thread.
    static std::optional<Prepared> prepareFile(const std::string& file, PixelFormat format);
    /// Until the preparations that prepareFile() keeps in the writable folder have been written, which it leaves to
    /// threads of their own.
    static void awaitKeptFiles();
    /// For programs that keep what they decode (Image::keepDecodedFiles) and that run beside others of their kind on
    /// the same files, such as the test runners: the large preparations are also kept as files in this folder, shared
    /// by those programs, and a process reads them from there before it decodes them itself, as a player's second start
    /// reads those of the writable folder. Empty, as at first, keeps them only in memory.
    static void keepPreparedFilesIn(const std::string& folder);

    /// The picture as a texture on the card, made in the context current on the calling thread, which shares its
    /// objects with the drawing one (see `SharedContext`) and lives as long as `context`: the upload of a large picture
    /// done beside its decoding rather than in the frame that first draws it. Null if the picture has no pixels. The
    /// texture made of the same picture takes it (`takeCardCopy`) once that context has finished it.
    static std::shared_ptr<GlName> makeCardCopy(const Prepared& picture, Lifeline context);

    /// With a `file`, the pixels are kept as the card takes them until they are uploaded, then dropped, and read again
    /// should the context be lost.
    explicit Texture(Image image, std::string file = {}, PixelFormat format = PixelFormat::Rgba8888);
    Texture(Prepared picture, std::string file);
    static Texture* create(Image image) { return make<Texture>(std::move(image)); }

    /// Whether the context reads pictures in Etc1 blocks as they are, so that files of such blocks go to the card
    /// so; otherwise they are decoded into pixels of the format asked for. The surface tells as it makes its context.
    static void setCardBlocksRead(bool read);
    static bool areCardBlocksRead();

    /// The format of the textures that are read from files from now on.
    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();

    int32_t getPixelsWide() const { return width_; }
    int32_t getPixelsHigh() const { return height_; }
    /// One point a pixel.
    Size getContentSize() const { return Size(width_, height_); }
    const std::string& getFile() const { return file_; }
    PixelFormat getPixelFormat() const { return format_; }
    /// Whether every pixel is fully opaque, so that nothing drawn below it shows through.
    bool isOpaque() const { return opaque_; }

    void setFilter(TextureFilter filter);
    void setWrap(TextureWrap wrap);
    /// The smallest rectangle within `rect` (in pixels from the top-left corner) outside which every pixel is fully
    /// transparent, grown by a pixel on each side where there is room, so that filtering at its edges reads what it
    /// read before. Empty if all of `rect` is transparent; none once the pixels have gone to the card.
    std::optional<Rect> findVisibleBounds(const Rect& rect) const;
    /// Overwrites a part of a texture that has no file, even in the middle of a frame; the part must lie inside it.
    void update(int32_t column, int32_t row, const Image& part);
    /// For a texture without a file that is only ever drawn from and updated, such as a page of glyphs: its pixels
    /// leave memory once they are on the card, and later updates go there as they come. Should the context be lost,
    /// it comes back clear (see `hasLostItsPixels`).
    void keepPixelsOnTheCardOnly() { onTheCardOnly_ = true; }
    /// Whether it keeps its pixels on the card only and they went with a context, since which it is clear.
    bool hasLostItsPixels() const { return lostItsPixels_ || (onTheCardOnly_ && wasUploaded_ && !name_.get()); }

    /// For a texture from a file that is larger than the screen, of which a part is often out of view, such as a tile
    /// of a map's ground: the card keeps it in `count` bands of columns side by side, each a texture of its own, which
    /// the renderer draws each with its own draw call, so that a band that no frame draws lets its copy on the card go
    /// while the others stay. The bands overlap by a few columns, so that filtering at their edges reads what it read
    /// before. One band keeps it whole.
    void setColumnBands(int32_t count);
    int32_t getColumnBands() const { return bands_.empty() ? 1 : int32_t(bands_.size()); }
    /// The share of the width at which the band begins to be drawn, from 0; the band's end is the next one's, and 1.
    float getBandStart(int32_t band) const;
    /// Where a texture coordinate across the whole falls within that band's texture.
    float toBandCoordinate(int32_t band, float u) const;

    /// Whether it comes from a file and has not been drawn yet, so that its pixels wait in memory for the card.
    bool hasWaitingPixels() const { return !file_.empty() && !isWhollyOnTheCard() && !waitingPixels().empty(); }
    /// Lets those pixels go, unless they are held; the texture reads its file again when it is first drawn.
    void releaseWaitingPixels();
    /// Keeps the waiting pixels until the first draw: for a large picture that is sure to be drawn soon, which would
    /// otherwise be read again in the middle of a frame.
    void holdWaitingPixels() { holdsWaitingPixels_ = true; }
    /// Whether its waiting pixels went, so that its first draw would read its file again.
    bool hasLetPixelsGo() const { return !file_.empty() && !isWhollyOnTheCard() && waitingPixels().empty(); }
    /// The same for the band that a draw binds, of one kept in bands; `hasLetPixelsGo` for one kept whole.
    bool hasLetPixelsGo(int32_t band) const;
    /// For a texture from a file that is not on the card yet: `copy`, made of its own waiting pixels by
    /// `makeCardCopy`, is what its first draw binds in place of uploading them. The copy goes with the waiting pixels
    /// if no draw comes. Main thread.
    void takeCardCopy(std::shared_ptr<GlName> copy);
    /// Whether it holds such a copy, not drawn with yet, whose context lives.
    bool hasCardCopy() const { return cardCopy_ && cardCopy_->get(); }
    /// Takes pixels read again from its file (see `prepareFile`), which then wait for the first draw as before.
    /// Nothing happens unless its pixels went and these fit it.
    void takeWaitingPixels(Prepared picture);
    /// Reads again, side by side, the files of those of `textures` whose pixels went, so that their first draws find
    /// the pixels waiting. A file that can no longer be read gives a clear picture, as such a draw would. Main thread.
    static void readAgain(std::span<Texture* const> textures);

    /// Binds it to the active texture unit, first uploading what has changed. For the renderer and custom commands.
    /// One in bands goes to the card whole, and its first band is bound.
    void bind();
    /// Binds one band (see `setColumnBands`), first uploading it if it is not on the card; `bind` for band 0 of a
    /// texture kept whole.
    void bindBand(int32_t band);
    /// Whether it was bound since `forgetDraws()`, or since it was made.
    bool wasDrawn() const { return drawn_; }
    void forgetDraws();
    /// For a texture from a file that is on the card: lets go of the copy there of what was not bound since
    /// `forgetDraws()`, the whole or each such band, so that its next draw reads the file again.
    void releaseUndrawnCardCopy();
    uint32_t getGlName() const { return name_.get(); }

private:
    void upload();
    void uploadChangedRows();
    /// Its file's pixels read again as the card takes them, for a draw that finds neither them nor its copy there.
    void readPixelsAgain();
    void uploadBand(int32_t band);
    bool isWhollyOnTheCard() const;
    std::optional<Rect> scanVisibleBounds(const Rect& rect) const;
    /// What waits for the card: its own pixels, or those that the process keeps.
    std::span<const uint8_t> waitingPixels() const { return kept_ ? std::span<const uint8_t>(*kept_) : ready_; }
    void dropWaitingPixels();

    std::string file_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool opaque_ = false;
    PixelFormat format_ = PixelFormat::Rgba8888;
    /// The pixels as the card takes them, premultiplied and packed: with a file, until they are uploaded.
    PixelBytes ready_;
    /// With a file, in place of `ready_`: the pixels that the process keeps, until they are uploaded.
    std::shared_ptr<const PixelBytes> kept_;
    TextureFilter filter_ = TextureFilter::Linear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    bool samplingChanged_ = true;
    bool holdsWaitingPixels_ = false;
    bool onTheCardOnly_ = false;
    bool wasUploaded_ = false;
    bool lostItsPixels_ = false;
    bool drawn_ = false;
    /// The updates of a texture on the card only that wait for its next bind, prepared for the card.
    struct Part {
        int32_t column = 0, row = 0, width = 0, height = 0;
        PixelBytes pixels;
    };
    std::vector<Part> waitingParts_;
    /// Its waiting pixels, already on the card (see `takeCardCopy`).
    std::shared_ptr<GlName> cardCopy_;
    int32_t firstChangedRow_ = 0;
    int32_t endChangedRow_ = 0;
    GlName name_{GlName::Kind::Texture};
    /// In place of `name_`, where it is kept in bands.
    struct Band {
        /// The columns of the picture that its texture holds, and where it begins and ends to be drawn.
        int32_t firstColumn = 0, columns = 0;
        int32_t drawnFrom = 0, drawnTo = 0;
        GlName name{GlName::Kind::Texture};
        bool drawn = false;
        bool samplingChanged = true;
    };
    std::vector<std::unique_ptr<Band>> bands_;
};

/// Makes a format the default for the textures read from files while it lives.
class DefaultPixelFormat {
public:
    explicit DefaultPixelFormat(PixelFormat format) : previous_(Texture::getDefaultPixelFormat()) {
        Texture::setDefaultPixelFormat(format);
    }
    ~DefaultPixelFormat() { Texture::setDefaultPixelFormat(previous_); }
    DefaultPixelFormat(const DefaultPixelFormat&) = delete;
    DefaultPixelFormat& operator=(const DefaultPixelFormat&) = delete;

private:
    PixelFormat previous_;
};

}  // namespace engine
