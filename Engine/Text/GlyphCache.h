#pragma once

#include <compare>
#include <cstdint>
#include <map>

#include "Engine/Core/Singleton.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/FontFace.h"

namespace engine {

/// Glyphs of all faces and sizes, drawn in white on a few shared textures so that text batches. The pages keep alpha
/// alone (`PixelFormat::Alpha8`), which the renderer draws in white.
///
/// A page is `kPageSide` pixels wide and `kPageRows` high, so that the card holds little more than the glyphs that
/// were asked for; a glyph taller than that has a page of its height. The pages that fonts used once by a screen leave
/// behind go with the picture sweep (`letGoOfUndrawnPages`), with their glyphs.
class GlyphCache : public Singleton<GlyphCache> {
public:
    /// Lengths are in pixels.
    struct Key {
        const FontFace* face = nullptr;
        uint32_t glyph = 0;
        float size = 0;
        float shift = 0;
        float border = 0;

        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        /// Null for a glyph that leaves no mark.
        Texture* page = nullptr;
        Rect uv;
        /// From the pen, in pixels.
        Rect box;
    };

    static constexpr int32_t kPageSide = 1024;
    /// A page takes half a megabyte, a byte a pixel; the sweep that lets it go hands its memory back to the system, as
    /// its trim reaches the free pages within the heap.
    static constexpr int32_t kPageRows = 512;
    /// Six megabytes of pages.
    static constexpr size_t kMostPages = 12;

    Entry get(const Key& key);
    /// A spot of solid white, for rules.
    Entry getSolid();

    /// Starts afresh if there are too many pages. Whoever keeps entries asks again when the generation has changed.
    void trim();
    /// Starts afresh if the pages' pixels went with a lost context: they are kept on the card only.
    void forgetLostPages();
    /// Starts counting which pages are drawn.
    void forgetDraws();
    /// Lets go of the pages that were not drawn since `forgetDraws()`, and of the glyphs on them: those are asked for
    /// again, and drawn anew, by the text that shows them next. Where several pages were drawn, it starts afresh, so
    /// that the glyphs of the text that is shown come together on the pages that they fill. For the end of a frame,
    /// once its geometry has been drawn: the pages leave the card at once. True if any page went.
    bool letGoOfUndrawnPages();
    uint32_t getGeneration() const { return generation_; }
    size_t getPageCount() const { return pages_.size(); }

private:
    /// A row of the newest page that takes glyphs of about its height.
    struct Shelf {
        int32_t top = 0;
        int32_t height = 0;
        int32_t used = 0;
    };

    /// Within a frame, the pages stay until its end, as geometry that uses them may wait.
    enum class AfterTheFrame { No, Yes };
    void startAfresh(AfterTheFrame after = AfterTheFrame::No);
    Entry store(const GlyphBitmap& bitmap);
    Shelf& findShelf(int32_t width, int32_t height);

    std::map<Key, Entry> entries_;
    RefVector<Texture> pages_;
    std::vector<Shelf> shelves_;
    uint32_t generation_ = 0;
};

}  // namespace engine
