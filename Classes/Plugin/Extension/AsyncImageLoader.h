#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Render/TextureCache.h"

/// Keeps a sprite sheet in the engine's caches: the last holder of a texture removes it. For the main thread.
class AsyncImageHolder {
public:
    AsyncImageHolder(std::string texturePath, std::string plistPath);
    ~AsyncImageHolder();
    AsyncImageHolder(const AsyncImageHolder&) = delete;
    AsyncImageHolder& operator=(const AsyncImageHolder&) = delete;

    const std::string& getTexturePath() const { return texturePath_; }
    const std::string& getPlistPath() const { return plistPath_; }

private:
    std::string texturePath_;
    std::string plistPath_;
};

/// Loads a sprite sheet in the background and holds it. It calls back once, in a later frame, when the sheet's frames
/// can be used; the texture passed is always null. The callback may destroy the loader. With `OnceRead::Upload` the
/// sheet is on the card by then (see `TextureCache::addImageAsync`).
class AsyncImageLoader : public engine::Object {
public:
    using Callback = std::function<void(engine::Texture*)>;
    using OnceRead = engine::TextureCache::OnceRead;

    AsyncImageLoader(const std::string& texturePath, const std::string& plistPath, Callback callback,
                     OnceRead then = OnceRead::Wait);

private:
    void onImageLoadedEvent();

    AsyncImageHolder holder_;
    Callback callback_;
};

/// The same for several sheets, paired by index. Without any it never calls back.
class AsyncImagesLoader {
public:
    AsyncImagesLoader(const std::vector<std::string>& texturePaths, const std::vector<std::string>& plistPaths,
                      std::function<void()> callback);
    AsyncImagesLoader(const AsyncImagesLoader&) = delete;
    AsyncImagesLoader& operator=(const AsyncImagesLoader&) = delete;

private:
    void onImageLoaded(engine::Texture*);

    std::vector<std::unique_ptr<AsyncImageLoader>> loaders_;
    std::function<void()> callback_;
    size_t loadedCount_ = 0;
};
