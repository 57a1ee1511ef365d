#include "Engine/Render/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <thread>

#include "Engine/Core/Scheduler.h"
#include "Engine/Core/SideBySide.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Surface.h"

namespace engine {

std::string cacheKeyOf(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    return path.empty() ? file : std::filesystem::path(path).lexically_normal().string();
}

struct TextureCache::Request {
    std::string path;
    PixelFormat format = PixelFormat::Rgba8888;
    Callback callback;
    Lifeline owner;
    /// Keeps a texture that was cached at the time of asking, in case it is purged before the answer.
    Ref<Texture> cached;
    std::optional<Texture::Prepared> picture;
    /// The picture on the card already, for the texture made of it.
    std::shared_ptr<GlName> cardCopy;
    /// Waits for the batch that reads its file, and is answered once that batch has been cached.
    bool awaitsBatch = false;
};

/// The thread that decodes pictures, one after another.
class TextureCache::Loader {
public:
    ~Loader() {
        change([this] { stopping_ = true; });
        thread_.join();
    }

    void add(std::function<void()> job) {
        change([&] { jobs_.push_back(std::move(job)); });
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty(); });
    }

private:
    void change(const std::function<void()>& edit) {
        std::lock_guard lock(mutex_);
        edit();
        changed_.notify_all();
    }

    /// The job stays in the queue until it is done, so that an empty queue means idle.
    std::function<void()> takeJob() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        return stopping_ ? nullptr : std::move(jobs_.front());
    }

    void work() {
        while (const std::function<void()> job = takeJob()) {
            job();
            change([this] { jobs_.pop_front(); });
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_{[this] { work(); }};
};

/// Files read side by side on a thread of their own, which the main thread caches once they are read.
struct TextureCache::Batch {
    std::vector<std::string> paths;
    std::vector<PixelFormat> formats;
    std::vector<std::optional<Texture::Prepared>> pictures;
    /// Ready once every picture is read; only then does the main thread touch them.
    std::future<void> read;
    /// Whether its textures go to the card as soon as they are cached.
    bool upload = false;
};

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { awaitBatches(); }

void TextureCache::awaitBatches() {
    for (const auto& [path, batch] : batches_) batch->read.wait();
}

Texture* TextureCache::addImage(const std::string& file) {
    const std::string path = cacheKeyOf(file);
    awaitBatchOf(path);
    if (const auto found = textures_.find(path); found != textures_.end()) return found->second;
    std::optional<Texture::Prepared> picture = Texture::prepareFile(path, formatFor(path));
    return picture ? store(path, std::move(*picture)) : nullptr;
}

namespace {

/// Parts of paths, and the format of the files whose paths hold them.
struct FormatsOfFiles {
    std::vector<std::pair<std::string, PixelFormat>> rules;
};

}  // namespace

void TextureCache::setPixelFormatOfFiles(const std::string& part, std::optional<PixelFormat> format) {
    auto& rules = processState<FormatsOfFiles>().rules;
    std::erase_if(rules, [&](const auto& rule) { return rule.first == part; });
    if (format) rules.emplace_back(part, *format);
}

PixelFormat TextureCache::getPixelFormatOf(const std::string& file) {
    for (const auto& [part, format] : processState<FormatsOfFiles>().rules) {
        if (file.find(part) != std::string::npos) return format;
    }
    return Texture::getDefaultPixelFormat();
}

namespace {

/// Endings of paths, and the bands in which the files of those paths are kept on the card.
struct BandsOfFiles {
    std::unordered_map<std::string, int32_t> counts;
};

int32_t bandsOf(const std::string& path) {
    for (const auto& [ending, count] : processState<BandsOfFiles>().counts) {
        if (path.ends_with(ending)) return count;
    }
    return 1;
}

}  // namespace

void TextureCache::setColumnBandsOfFiles(const std::string& ending, int32_t count) {
    auto& counts = processState<BandsOfFiles>().counts;
    if (count > 1) {
        counts[ending] = count;
    } else {
        counts.erase(ending);
    }
}

PixelFormat TextureCache::formatFor(const std::string& path) const {
    const auto gone = formatsOfGone_.find(path);
    return gone == formatsOfGone_.end() ? getPixelFormatOf(path) : gone->second;
}

void TextureCache::addImages(const std::vector<std::string>& files) {
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        std::string path = cacheKeyOf(file);
        awaitBatchOf(path);
        if (!textures_.contains(path) && std::ranges::find(paths, path) == paths.end())
            paths.push_back(std::move(path));
    }
    std::vector<std::optional<Texture::Prepared>> pictures(paths.size());
    std::vector<PixelFormat> formats;
    for (const std::string& path : paths) formats.push_back(formatFor(path));
    sideBySide(paths.size(),
               [&](size_t index) { pictures[index] = Texture::prepareFile(paths[index], formats[index]); });
    for (size_t index = 0; index < paths.size(); ++index) {
        if (pictures[index]) store(paths[index], std::move(*pictures[index]));
    }
}

void TextureCache::addImagesAsync(const std::vector<std::string>& files, OnceRead then) {
    auto batch = std::make_shared<Batch>();
    batch->upload = then == OnceRead::Upload;
    for (const std::string& file : files) {
        std::string path = cacheKeyOf(file);
        if (textures_.contains(path) || batches_.contains(path) ||
            std::ranges::find(batch->paths, path) != batch->paths.end())
            continue;
        batch->formats.push_back(formatFor(path));
        batch->paths.push_back(std::move(path));
    }
    if (batch->paths.empty()) return;
    batch->pictures.resize(batch->paths.size());
    // The threads end before the scheduler that they answer through does.
    if (!std::exchange(readsBatches_, true)) {
        onShutDown([] {
            if (TextureCache* cache = findInstance()) cache->awaitBatches();
        });
    }
    for (const std::string& path : batch->paths) batches_.emplace(path, batch);
    // The thread holds only what it reads into; the batch itself is the main thread's to cache and let go.
    batch->read = std::async(
        std::launch::async, [batch = batch.get(), weak = std::weak_ptr(batch), scheduler = Scheduler::getInstance()] {
            sideBySide(batch->paths.size(), [batch](size_t index) {
                batch->pictures[index] = Texture::prepareFile(batch->paths[index], batch->formats[index]);
            });
            scheduler->runOnMainThread([weak] {
                const std::shared_ptr<Batch> read = weak.lock();
                TextureCache* cache = findInstance();
                if (read && cache) cache->storeBatch(read);
            });
        });
}

void TextureCache::awaitBatchOf(const std::string& path) {
    const auto found = batches_.find(path);
    if (found == batches_.end()) return;
    const std::shared_ptr<Batch> batch = found->second;
    batch->read.wait();
    storeBatch(batch);
}

void TextureCache::storeBatch(const std::shared_ptr<Batch>& batch) {
    if (!batches_.contains(batch->paths.front())) return;  // cached already
    batch->read.wait();
    for (size_t index = 0; index < batch->paths.size(); ++index) {
        const std::string& path = batch->paths[index];
        batches_.erase(path);
        // What was added meanwhile, as an image that a texture was made of, stays.
        if (batch->pictures[index] && !textures_.contains(path)) store(path, std::move(*batch->pictures[index]));
        // Between frames, while the game waits for something else, rather than in the frame that first draws it.
        const Texture* texture = getTextureForKey(path);
        if (batch->upload && texture && texture->hasWaitingPixels() && Renderer::getInstance()->getSurface())
            textures_.at(path)->bind();
    }
    for (const std::shared_ptr<Request>& request : requests_) {
        if (!request->awaitsBatch || std::ranges::find(batch->paths, request->path) == batch->paths.end()) continue;
        request->awaitsBatch = false;
        request->cached = getTextureForKey(request->path);
        // Answered in a later task, as every background load is, whoever cached the batch.
        Scheduler::getInstance()->runOnMainThread([waiting = std::weak_ptr(request)] {
            const std::shared_ptr<Request> answered = waiting.lock();
            if (TextureCache* cache = findInstance(); answered && cache) cache->deliver(answered);
        });
    }
}

Texture* TextureCache::store(const std::string& path, Texture::Prepared picture) {
    Ref<Texture>& texture = textures_[path];
    if (!texture) {
        texture = makeRef<Texture>(std::move(picture), path);
        if (const int32_t bands = bandsOf(path); bands > 1) texture->setColumnBands(bands);
    }
    Scheduler* scheduler = Scheduler::getInstance();
    if (!scheduler->isScheduled(&sweeper_, "pixels")) {
        scheduler->schedule(&sweeper_, "pixels", Timing(kPixelPatience), [this](float) { releaseWaitingPixels(); });
    }
    return texture;
}

void TextureCache::releaseWaitingPixels() {
    std::unordered_map<std::string, const Texture*> waiting;
    for (const auto& [path, texture] : textures_) {
        if (!texture->hasWaitingPixels()) continue;
        const auto before = waiting_.find(path);
        if (before != waiting_.end() && before->second == texture.get()) {
            texture->releaseWaitingPixels();
        } else {
            waiting.emplace(path, texture.get());
        }
    }
    waiting_ = std::move(waiting);
}

void TextureCache::addImageAsync(const std::string& file, Callback callback, const Tracked* owner, OnceRead then) {
    const std::string path = cacheKeyOf(file);
    const auto request = std::make_shared<Request>(Request{
        path, formatFor(path), std::move(callback), owner ? owner->lifeline() : Lifeline(), getTextureForKey(file)});
    requests_.push_back(request);
    // The loader's thread never owns a request, so its callback and texture are always released on the main thread.
    const auto answer = [waiting = std::weak_ptr(request), scheduler = Scheduler::getInstance()](
                            std::optional<Texture::Prepared> picture, std::shared_ptr<GlName> cardCopy) {
        scheduler->runOnMainThread([waiting, picture = std::move(picture), cardCopy = std::move(cardCopy)]() mutable {
            const std::shared_ptr<Request> request = waiting.lock();
            if (!request) return;
            request->picture = std::move(picture);
            request->cardCopy = std::move(cardCopy);
            getInstance()->deliver(request);
        });
    };
    if (request->cached) return answer(std::nullopt, nullptr);
    // A file that a batch is reading already is not read a second time: its answer comes with the batch.
    if (batches_.contains(path)) {
        request->awaitsBatch = true;
        return;
    }
    startLoader();
    Surface* surface = then == OnceRead::Upload ? Renderer::getInstance()->getSurface() : nullptr;
    std::shared_ptr<SharedContext> context = surface ? surface->getSharedContext() : nullptr;
    // The pixels are made ready for the card here too: for a large sheet that is as much work as decoding it, which
    // would otherwise fall in one frame.
    loader_->add([answer, path = request->path, format = request->format, context = std::move(context)] {
        std::optional<Texture::Prepared> picture = Texture::prepareFile(path, format);
        std::shared_ptr<GlName> cardCopy;
        if (picture && context) {
            context->run([&](Lifeline life) { cardCopy = Texture::makeCardCopy(*picture, std::move(life)); });
        }
        answer(std::move(picture), std::move(cardCopy));
    });
}

void TextureCache::readAgainAsync(const std::string& file) {
    const Texture* texture = getTextureForKey(file);
    if (!texture || !texture->hasLetPixelsGo() || !readingAgain_.insert(texture->getFile()).second) return;
    startLoader();
    // Only the path and format cross to the loader; whatever texture stands at the path then takes what fits it.
    loader_->add([path = texture->getFile(), format = texture->getPixelFormat(), scheduler = Scheduler::getInstance()] {
        // A picture that now comes out otherwise than the texture holds it fits it no more.
        Texture::Prepared picture = Texture::prepareFile(path, format).value_or(Texture::Prepared{});
        scheduler->runOnMainThread([path, format, picture = std::move(picture)]() mutable {
            TextureCache* cache = findInstance();
            if (!cache) return;
            cache->readingAgain_.erase(path);
            Texture* again = cache->getTextureForKey(path);
            if (again && again->getPixelFormat() == format) again->takeWaitingPixels(std::move(picture));
        });
    });
}

void TextureCache::startLoader() {
    if (loader_) return;
    loader_ = std::make_unique<Loader>();
    onShutDown([] { getInstance()->loader_.reset(); });
}

void TextureCache::deliver(const std::shared_ptr<Request>& request) {
    std::erase(requests_, request);
    if (!request->owner.isAlive()) return;
    Texture* texture = nullptr;
    if (request->cached) texture = textures_.try_emplace(request->path, request->cached).first->second;
    if (request->picture) {
        // A texture cached meanwhile, from another reading, is not the one that the copy on the card was made for.
        const bool made = !textures_.contains(request->path);
        texture = store(request->path, std::move(*request->picture));
        if (made) texture->takeCardCopy(std::move(request->cardCopy));
    }
    if (request->callback) request->callback(texture);
}

void TextureCache::unbindImageAsync(const std::string& file) {
    const std::string path = cacheKeyOf(file);
    // Moved out first: dropping a callback may destroy an object that unbinds in its turn.
    for (const auto& request : std::exchange(requests_, {})) {
        if (request->path != path) requests_.push_back(request);
    }
}

void TextureCache::waitForAsyncLoads() {
    if (loader_) {
        // No frame is shown while this thread waits, so the uploads that would wait for the next one go at once.
        Surface* surface = Renderer::getInstance()->getSurface();
        const std::shared_ptr<SharedContext> context = surface ? surface->findSharedContext() : nullptr;
        if (context) context->setDrawingWaits(true);
        loader_->waitUntilIdle();
        if (context) context->setDrawingWaits(false);
    }
    awaitBatches();
}

Texture* TextureCache::getTextureForKey(const std::string& file) const {
    const auto found = textures_.find(cacheKeyOf(file));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& file) { textures_.erase(cacheKeyOf(file)); }

void TextureCache::removeTexture(const Texture* texture) {
    std::erase_if(textures_, [&](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

std::unordered_set<std::string> TextureCache::findTexturesInUse() const {
    std::unordered_set<std::string> inUse;
    for (const auto& [path, texture] : textures_) {
        if (texture->getReferenceCount() > 1) inUse.insert(path);
    }
    return inUse;
}

bool TextureCache::removeUnusedTextures(const std::unordered_set<std::string>& kept) {
    const size_t before = textures_.size();
    std::erase_if(textures_, [&](const auto& entry) {
        const auto& [path, texture] = entry;
        if (texture->getReferenceCount() != 1 || kept.contains(path)) return false;
        formatsOfGone_[path] = texture->getPixelFormat();
        return true;
    });
    return textures_.size() < before;
}

}  // namespace engine
