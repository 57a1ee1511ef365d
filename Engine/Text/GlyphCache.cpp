#include "Engine/Text/GlyphCache.h"

#include <algorithm>

namespace engine {
namespace {

/// Clear pixels around each glyph, so that filtering fades its edge and never reaches a neighbour.
constexpr int32_t kMargin = 1;
constexpr int32_t kShelfStep = 8;
constexpr int32_t kSolidSide = 3;
/// Alpha alone: the glyphs are white.
constexpr size_t kPageBytesPerPixel = 1;

/// A page with no glyph yet, made clear in the format that the card takes: made as a clear picture of four bytes a
/// pixel and then turned into one, it cost the frame that first draws text (a start's first frame) three passes over
/// megabytes where one does.
Texture::Prepared clearPage(int32_t rows) {
    Texture::Prepared page{.width = GlyphCache::kPageSide, .height = rows, .format = PixelFormat::Alpha8};
    resizeCleared(page.pixels, kPageBytesPerPixel * GlyphCache::kPageSide * rows);
    return page;
}

}  // namespace

GlyphCache::Entry GlyphCache::get(const Key& key) {
    const auto [entry, isNew] = entries_.try_emplace(key);
    if (isNew) entry->second = store(key.face->rasterize(key.glyph, key.size, key.shift, key.border));
    return entry->second;
}

GlyphCache::Entry GlyphCache::getSolid() {
    const auto [entry, isNew] = entries_.try_emplace(Key());
    if (isNew) {
        entry->second = store({0, 0, kSolidSide, kSolidSide, std::vector<uint8_t>(kSolidSide * kSolidSide, 255)});
        entry->second.uv = {entry->second.uv.center(), Size()};
    }
    return entry->second;
}

void GlyphCache::trim() {
    if (pages_.size() > kMostPages) startAfresh();
}

void GlyphCache::forgetLostPages() {
    if (std::ranges::any_of(pages_, [](const Ref<Texture>& page) { return page->hasLostItsPixels(); })) startAfresh();
}

void GlyphCache::forgetDraws() {
    for (Texture* page : pages_) page->forgetDraws();
}

bool GlyphCache::letGoOfUndrawnPages() {
    const auto undrawn = [](const Texture* page) { return page && !page->wasDrawn(); };
    if (pages_.size() - std::ranges::count_if(pages_, undrawn) > 1) {
        // The glyphs that are drawn lie among others on each of them.
        startAfresh(AfterTheFrame::Yes);
        return true;
    }
    if (std::ranges::none_of(pages_, undrawn)) return false;
    std::erase_if(entries_, [&](const auto& entry) { return undrawn(entry.second.page); });
    // The shelves are the newest page's.
    if (undrawn(pages_.back())) shelves_.clear();
    std::erase_if(pages_, undrawn);
    ++generation_;
    return true;
}

void GlyphCache::startAfresh(AfterTheFrame after) {
    if (after == AfterTheFrame::No) {
        for (Texture* page : pages_) {  // this frame may have geometry waiting that uses them
            page->retain();
            page->autorelease();
        }
    }
    pages_.clear();
    shelves_.clear();
    entries_.clear();
    ++generation_;
}

GlyphCache::Entry GlyphCache::store(const GlyphBitmap& bitmap) {
    const int32_t width = bitmap.width + 2 * kMargin;
    const int32_t height = bitmap.height + 2 * kMargin;
    if (bitmap.coverage.empty() || width > kPageSide || height > kPageSide) return {};

    Image picture(width, height);
    for (int32_t i = 0; i < std::ssize(bitmap.coverage); ++i) {
        picture.setPixel(i % bitmap.width + kMargin, i / bitmap.width + kMargin,
                         colors::kWhite.withAlpha(bitmap.coverage[i]));
    }
    Shelf& shelf = findShelf(width, height);
    const int32_t left = std::exchange(shelf.used, shelf.used + width);
    Texture* page = pages_.back();
    page->update(left, shelf.top, picture);

    constexpr float kColumns = kPageSide;
    const float rows = float(page->getPixelsHigh());
    return {page, Rect(left / kColumns, shelf.top / rows, width / kColumns, height / rows),
            Rect(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, width, height)};
}

GlyphCache::Shelf& GlyphCache::findShelf(int32_t width, int32_t height) {
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (!shelves_.empty()) {
        for (Shelf& shelf : shelves_) {
            if (shelf.height == height && shelf.used + width <= kPageSide) return shelf;
        }
        const int32_t top = shelves_.back().top + shelves_.back().height;
        if (top + height <= pages_.back()->getPixelsHigh()) return shelves_.emplace_back(Shelf{top, height});
    }
    pages_.push_back(makeRef<Texture>(clearPage(std::min(std::max(height, kPageRows), kPageSide)), std::string()));
    pages_.back()->keepPixelsOnTheCardOnly();
    shelves_ = {Shelf{0, height}};
    return shelves_.back();
}

}  // namespace engine
