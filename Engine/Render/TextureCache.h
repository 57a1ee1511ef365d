#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Core/Singleton.h"
#include "Engine/Render/Texture.h"

namespace engine {

/// The one spelling of a file's full path; the name itself if there is no such file.
std::string cacheKeyOf(const std::string& file);

/// The textures read from files, by full path. Main thread only; decoding in the background is its own affair.
///
/// A texture that nothing draws, such as the picture of a widget that stays hidden, would keep its pixels in memory for
/// good. Once they have waited from one to two times `kPixelPatience` seconds for the first draw they go, and the
/// texture reads its file again when something draws it.
///
/// A texture that goes while nothing but the cache holds it is read again in the format that it had.
class TextureCache : public Singleton<TextureCache> {
public:
    static constexpr float kPixelPatience = 1;

    /// Receives null if the file could not be read.
    using Callback = std::function<void(Texture*)>;

    TextureCache();
    ~TextureCache();

    /// The file's texture, read now unless it is cached. A missing or damaged file is a fault and gives null.
    Texture* addImage(const std::string& file);
    /// Reads the files that are not cached yet at once, on the engine's helper threads, and caches their textures: for
    /// large pictures that are all needed now, which one after another would hold the frame up for longer. A missing
    /// or damaged file is a fault and caches nothing.
    void addImages(const std::vector<std::string>& files);
    /// Reads the files that are not cached yet in the background, side by side on the engine's helper threads, in the
    /// format of now, and caches their textures in a later frame: for large pictures that a coming screen needs all at
    /// once, read while the game waits for something else. `addImage` or `addImages` of a file that is still being
    /// read waits for it rather than reading it again. A missing or damaged file is a fault and caches nothing. With
    /// `OnceRead::Upload` the textures go to the card as soon as they are cached: for pictures that the next screen
    /// is sure to draw, whose first frame would otherwise spend that time.
    enum class OnceRead { Wait, Upload };
    void addImagesAsync(const std::vector<std::string>& files, OnceRead then = OnceRead::Wait);
    /// Reads the file in the background. The callback runs on the main thread in a later frame, also when the texture
    /// was cached or cannot be read, unless it was unbound or `owner` has died. A file that `addImagesAsync` is still
    /// reading is answered once that batch has been cached. With `OnceRead::Upload` the picture goes to the card on
    /// the loader's thread, in the surface's shared context, before the answer: for a large sheet that its screen
    /// draws as soon as it is answered, whose first frame would otherwise spend that time on the game's thread. Where
    /// there is no such context it is uploaded by its first draw, as otherwise.
    void addImageAsync(const std::string& file, Callback callback, const Tracked* owner = nullptr,
                       OnceRead then = OnceRead::Wait);
    /// Drops the callbacks that wait for this file.
    void unbindImageAsync(const std::string& file);
    /// Reads the file of a cached texture again in the background if its waiting pixels went, so that its first draw
    /// finds them: for a large picture that may soon come into view. They go again if no draw comes.
    void readAgainAsync(const std::string& file);
    /// Blocks until the background loads are decoded, so that the next frame delivers them. For tests.
    void waitForAsyncLoads();

    /// Files whose path holds `part` are read in this format, whatever the default when they are read and whoever
    /// reads them first: a sheet that a screen reaches by a frame's name is read as the loading scene reads it. The
    /// rules are the process's, and outlive the cache; none takes the rule away.
    static void setPixelFormatOfFiles(const std::string& part, std::optional<PixelFormat> format);
    /// The format in which the file is read now: that of the first rule whose part its path holds, or the default.
    static PixelFormat getPixelFormatOf(const std::string& file);
    /// The textures of the files whose full path ends with `ending` are kept on the card in that many bands of columns
    /// (`Texture::setColumnBands`), from the moment they are cached: for large pictures of which a part is often out
    /// of view. The rules are the process's, as the formats'; a count of 1 takes the rule away.
    static void setColumnBandsOfFiles(const std::string& ending, int32_t count);

    /// The texture if it is cached.
    Texture* getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeTexture(const Texture* texture);
    /// Removes the textures that nothing else retains.
    void removeUnusedTextures();
    /// The files of the textures that something besides the cache retains.
    std::unordered_set<std::string> findTexturesInUse() const;
    /// Removes the textures that nothing else retains, save those of the files `kept`; true if any went.
    bool removeUnusedTextures(const std::unordered_set<std::string>& kept);
    void removeAllTextures() { textures_.clear(); }
    size_t getTextureCount() const { return textures_.size(); }

private:
    struct Request;
    class Loader;
    struct Batch;

    Texture* store(const std::string& path, Texture::Prepared picture);
    /// The format that the file's texture takes: the one it had if it went unused, else the default.
    PixelFormat formatFor(const std::string& path) const;
    void deliver(const std::shared_ptr<Request>& request);
    void startLoader();
    void releaseWaitingPixels();
    /// Waits for the batch that reads the file, if one does, and caches what it read.
    void awaitBatchOf(const std::string& path);
    void storeBatch(const std::shared_ptr<Batch>& batch);
    /// Blocks until every batch has been read; they are cached in a later frame.
    void awaitBatches();

    RefMap<std::string, Texture> textures_;
    /// The textures whose pixels were waiting at the last look, by path.
    std::unordered_map<std::string, const Texture*> waiting_;
    /// The format of each texture that went unused, by path.
    std::unordered_map<std::string, PixelFormat> formatsOfGone_;
    /// The paths that the loader reads again.
    std::unordered_set<std::string> readingAgain_;
    /// The batches of `addImagesAsync` that have not been cached yet, by each of their paths.
    std::unordered_map<std::string, std::shared_ptr<Batch>> batches_;
    bool readsBatches_ = false;
    Tracked sweeper_;
    std::vector<std::shared_ptr<Request>> requests_;
    std::unique_ptr<Loader> loader_;
};

}  // namespace engine
