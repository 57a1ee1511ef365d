/*
 * Loads sprite sheets through the texture cache and drops them when their last holder goes. A
 * finished load posts one event that does not say which texture it was, so each waiting loader
 * answers the first event by adding its own frames and calling back. AsyncImagesLoader counts
 * these callbacks and makes its own when all have come. Holders are counted by resolved texture
 * path, outside the holders themselves.
 */
#include "Classes/Plugin/Extension/AsyncImageLoader.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace {

constexpr char kLogName[] = "AsyncImageHolder";
constexpr char kImageLoadedEvent[] = "ui_image_loaded_event";

/// How many holders each texture has.
struct HolderCounts : engine::Singleton<HolderCounts> {
    std::unordered_map<std::string, int32_t> byTexture;
};

void onAsyncImageLoaded(engine::Texture*) {
    engine::Scheduler::getInstance()->runOnMainThread([] { notify(kImageLoadedEvent); });
}

std::string resolve(const std::string& path) { return ThreadSafeFileUtils::getInstance()->getResourcePath(path); }

}  // namespace

AsyncImageHolder::AsyncImageHolder(std::string texturePath, std::string plistPath)
    : texturePath_(std::move(texturePath)), plistPath_(std::move(plistPath)) {
    ++HolderCounts::getInstance()->byTexture[texturePath_];
}

AsyncImageHolder::~AsyncImageHolder() {
    auto* counts = HolderCounts::findInstance();
    // Two holders of one sheet make a count of 2: the first to go leaves 1 and returns, the second
    // leaves 0 and goes on to clear the caches.
    if (!counts || --counts->byTexture[texturePath_] > 0) return;
    counts->byTexture.erase(texturePath_);
    catchAndLog(kLogName, [&] {
        if (auto* frames = engine::SpriteFrameCache::findInstance()) frames->removeSpriteFramesFromFile(plistPath_);
        if (auto* textures = engine::TextureCache::findInstance()) {
            // Only now: this cancels the load for every loader of the texture.
            textures->unbindImageAsync(texturePath_);
            textures->removeTextureForKey(texturePath_);
        }
    });
}

AsyncImageLoader::AsyncImageLoader(const std::string& texturePath, const std::string& plistPath, Callback callback,
                                   OnceRead then)
    : holder_(resolve(texturePath), resolve(plistPath)), callback_(std::move(callback)) {
    // Observed before the load is asked for, so that its event cannot be missed.
    observe(this, kImageLoadedEvent, &AsyncImageLoader::onImageLoadedEvent);
    engine::TextureCache::getInstance()->addImageAsync(holder_.getTexturePath(), onAsyncImageLoaded, this, then);
}

void AsyncImageLoader::onImageLoadedEvent() {
    // The event may be another loader's; then the texture is read here and now.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(holder_.getPlistPath(), holder_.getTexturePath());
    // Emptying callback_ first makes later events call nothing, and the local copy stays valid if
    // the callback destroys this loader.
    if (const Callback callback = std::exchange(callback_, nullptr)) catchAndLog(kLogName, [&] { callback(nullptr); });
}

AsyncImagesLoader::AsyncImagesLoader(const std::vector<std::string>& texturePaths,
                                     const std::vector<std::string>& plistPaths, std::function<void()> callback)
    : callback_(std::move(callback)) {
    VERIFY(texturePaths.size() == plistPaths.size());
    for (size_t i = 0; i < std::min(texturePaths.size(), plistPaths.size()); ++i) {
        catchAndLog(kLogName, [&] {
            loaders_.push_back(std::make_unique<AsyncImageLoader>(
                texturePaths[i], plistPaths[i], std::bind_front(&AsyncImagesLoader::onImageLoaded, this)));
        });
    }
}

void AsyncImagesLoader::onImageLoaded(engine::Texture*) {
    // Relies on loaders_ being complete: were a sheet reported while the constructor still adds
    // loaders, 1 of 1 would end the wait too early. A loader that throws while it is built is not
    // in the list and is not waited for.
    if (++loadedCount_ != loaders_.size()) return;
    if (const auto callback = std::exchange(callback_, nullptr)) callback();
}
