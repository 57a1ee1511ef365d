#include "Engine/Render/PictureSweep.h"

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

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
    if (asked_ || (framesUntilKeptGo_ > 0 && --framesUntilKeptGo_ == 0)) sweep();
}

void PictureSweep::sweep() {
    asked_ = false;
    SpriteFrameCache::getInstance()->removeUnusedIndexedSheets(keptSheets_);
    const bool removed = TextureCache::getInstance()->removeUnusedTextures(keptTextures_);
    framesUntilKeptGo_ = keptSheets_.empty() && keptTextures_.empty() ? 0 : kFramesKept;
    keptSheets_.clear();
    keptTextures_.clear();
    if (removed) handBackFreedMemory();
}

}  // namespace engine
