#include "Engine/Render/PictureSweep.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/GlyphCache.h"
#include "Engine/Widgets/LayoutReader.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

/// The allocator keeps what large pictures freed for later allocations; it goes back to the system here.
void handBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void PictureSweep::sweepAfterFrame() {
    asked_ = true;
    SpriteFrameCache::SheetsInUse inUse = SpriteFrameCache::getInstance()->findSheetsInUse();
    keptSheets_.merge(inUse.sheets);
    keptTextures_.merge(inUse.textures);
    // A texture that only the frames of an unused sheet hold is that sheet's to keep or let go.
    for (const std::string& texture : TextureCache::getInstance()->findTexturesInUse()) {
        if (!inUse.texturesOfUnused.contains(texture)) keptTextures_.insert(texture);
    }
}

void PictureSweep::runIfAsked() {
    if (asked_) {
        asked_ = false;
        // What the frames from here on need of the renderer's buffers is what they keep once these frames have passed.
        if (Renderer* renderer = Renderer::findInstance()) renderer->fitToRecentFrames();
        letGoOfUnused();
        for (Texture* texture : findHeldTextures()) texture->forgetDraws();
        if (GlyphCache* glyphs = GlyphCache::findInstance()) glyphs->forgetDraws();
        framesUntilKeptGo_ = kFramesKept;
        framesDrawn_ = 0;
    } else if (framesUntilKeptGo_ > 0 && --framesUntilKeptGo_ == 0) {
        letGoOfUnused();
        if (framesDrawn_ < kFramesKept) return;
        for (Texture* texture : findHeldTextures()) texture->releaseUndrawnCardCopy();
        if (GlyphCache* glyphs = GlyphCache::findInstance()) glyphs->letGoOfUndrawnPages();
        if (Renderer* renderer = Renderer::findInstance()) renderer->fitToRecentFrames();
        handBackFreedMemory();
    }
}

void PictureSweep::letGoOfUnused() {
    SpriteFrameCache::getInstance()->removeUnusedIndexedSheets(keptSheets_);
    const bool removed = TextureCache::getInstance()->removeUnusedTextures(keptTextures_);
    keptSheets_.clear();
    keptTextures_.clear();
    if (removed) handBackFreedMemory();
    // The glyphs that were drawn are on their pages; what the closed screens read of the fonts and their layouts'
    // files can go, to be read again when a screen opens.
    if (const FontLibrary* fonts = FontLibrary::findInstance()) fonts->releasePages();
    if (LayoutReader* layouts = LayoutReader::findInstance()) layouts->clearCache();
}

std::vector<Texture*> PictureSweep::findHeldTextures() {
    TextureCache* cache = TextureCache::getInstance();
    std::vector<Texture*> held;
    for (const std::string& file : cache->findTexturesInUse()) {
        if (Texture* texture = cache->getTextureForKey(file)) held.push_back(texture);
    }
    return held;
}

}  // namespace engine
