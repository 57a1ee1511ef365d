#include "Engine/Text/GlyphCache.h"

#include <algorithm>

namespace engine {
namespace {

/// Clear pixels around each glyph, so that filtering fades its edge and never reaches a neighbour.
constexpr int32_t kMargin = 1;
constexpr int32_t kShelfStep = 8;
constexpr int32_t kSolidSide = 3;
/// Luminance and alpha, a byte each.
constexpr size_t kPageBytesPerPixel = 2;

/// A page with no glyph yet, made clear in the format that the card takes: made as a clear picture of four bytes a
/// pixel and then turned into two, it cost the frame that first draws text (a start's first frame) three passes over
/// megabytes where one does.
Texture::Prepared clearPage() {
    Texture::Prepared page{
        .width = GlyphCache::kPageSide, .height = GlyphCache::kPageSide, .format = PixelFormat::LuminanceAlpha88};
    resizeCleared(page.pixels, kPageBytesPerPixel * GlyphCache::kPageSide * GlyphCache::kPageSide);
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

void GlyphCache::startAfresh() {
    for (Texture* page : pages_) {  // this frame may have geometry waiting that uses them
        page->retain();
        page->autorelease();
    }
    pages_.clear();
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
    pages_.back()->update(left, shelf.top, picture);

    constexpr float kSide = kPageSide;
    return {pages_.back(), Rect(left / kSide, shelf.top / kSide, width / kSide, height / kSide),
            Rect(bitmap.left - kMargin, bitmap.top - bitmap.height - kMargin, width, height)};
}

GlyphCache::Shelf& GlyphCache::findShelf(int32_t width, int32_t height) {
    height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    if (!pages_.empty()) {
        for (Shelf& shelf : shelves_) {
            if (shelf.height == height && shelf.used + width <= kPageSide) return shelf;
        }
        const int32_t top = shelves_.back().top + shelves_.back().height;
        if (top + height <= kPageSide) return shelves_.emplace_back(Shelf{top, height});
    }
    pages_.push_back(makeRef<Texture>(clearPage(), std::string()));
    pages_.back()->keepPixelsOnTheCardOnly();
    shelves_ = {Shelf{0, height}};
    return shelves_.back();
}

}  // namespace engine
