/*
 * Finds the sprite sheets present on disk and loads them one at a time, then offers the same work
 * as a blocking pass. buildSheetList fills two parallel lists, and doResourceLoading takes its
 * total from them, so the lists have to be built first. From there each cached texture raises an
 * event whose handler registers the sheet's frames and asks for the next texture. The lists, the
 * count and the total are shared state behind stateMutex_.
 */
#include <fmt/format.h>

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"

namespace {

// An index and an extension complete each prefix: "plist/mail-" gives plist/mail-0.plist and
// plist/mail-0.pvr.ccz. The order here is also the loading order.
constexpr const char* kSheetPrefixes[] = {"plist/city-image-", "plist/ui-8888-", "plist/main-ui-", "plist/main-ui-hd-",
                                          "plist/world-ui-",   "plist/bg-",      "plist/mail-",    "plist/event-"};
// Indexes run from 0 to 11, so the 8 prefixes can yield at most 96 sheets.
constexpr int32_t kSheetsPerPrefix = 12;
constexpr const char* kLoadingMusic = "audio/loading.mp3";
constexpr const char* kMusic[] = {kLoadingMusic, "audio/city.mp3", "audio/world.mp3"};

}  // namespace

/// The texture cache's callback: the chain goes on on the main thread, after the current step.
void onUILoadingFinished(engine::Texture*) {
    engine::Scheduler::getInstance()->runOnMainThread([] { notify(note::kUiLoadingFinishedEvent); });
}

void LoadingController::buildSheetList() {
    const auto* files = ThreadSafeFileUtils::getInstance();
    std::vector<std::string> plists, textures;
    for (const char* prefix : kSheetPrefixes) {
        for (int32_t i = 0; i < kSheetsPerPrefix; ++i) {
            const std::string plist = files->getResourcePath(fmt::format("{}{}.plist", prefix, i));
            const std::string texture = files->getResourcePath(fmt::format("{}{}.pvr.ccz", prefix, i));
            // A sheet counts only when both of its files exist, and the first gap ends its prefix:
            // with 0, 1 and 3 on disk, 3 is not found. Adding both paths together keeps the lists
            // parallel.
            if (!files->isFileExist(plist) || !files->isFileExist(texture)) break;
            plists.push_back(plist);
            textures.push_back(texture);
        }
    }
    // Both lists are replaced under one lock, so a locked reader cannot pair new plists with old
    // textures.
    stateMutex_([&] {
        sheetPlists_ = std::move(plists);
        sheetTextures_ = std::move(textures);
    });
}

void LoadingController::doResourceLoading(bool) {
    // The flag is read and set in one locked step, so of two concurrent calls only one goes on.
    if (stateMutex_([&] { return std::exchange(resourceLoadingStarted_, true); })) return;
    // An empty list gives a total of 0, so no chain is started.
    const bool any = stateMutex_([&] {
        sheetTotal_ = int32_t(sheetTextures_.size());
        return sheetCount_ < sheetTotal_;
    });
    logEvent("resource_loading");
    if (!any) return;
    // The sheets are loaded one after another, each once the one before it has been cached; their pictures are read
    // ahead side by side meanwhile, so that a link of the chain waits for no decoding of its own.
    engine::TextureCache::getInstance()->addImagesAsync(stateMutex_([&] { return sheetTextures_; }));
    loadSheetTexture(stateMutex_([&] { return size_t(sheetCount_); }));
}

void LoadingController::loadSheetTexture(size_t index) {
    const std::string texture = stateMutex_([&] { return currentTexture_ = sheetTextures_.at(index); });
    engine::TextureCache::getInstance()->addImageAsync(texture, &onUILoadingFinished);
}

void LoadingController::onUILoadingFinishedEvent(engine::Payload) {
    // The raised count is also the index of the next sheet. With 3 sheets, the first event gives
    // loaded 1, registers sheet 0 and requests sheet 1; the third registers sheet 2 and requests
    // nothing.
    const auto [loaded, total] = stateMutex_([&] { return std::pair(++sheetCount_, sheetTotal_); });
    const int32_t just = loaded - 1;
    if (just < 0 || just >= int32_t(sheetPlists_.size())) return;
    onUIFileLoaded(sheetPlists_[size_t(just)], sheetTextures_[size_t(just)]);
    if (loaded < total) loadSheetTexture(size_t(loaded));
}

void LoadingController::onUIFileLoaded(const std::string& plist, const std::string& texture) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
}

void LoadingController::forceLoadUIResources() {
    // Copies let the slow loading run without the lock. sheetCount_ is left alone, so this pass
    // does not advance the chain.
    const auto [plists, textures] = stateMutex_([&] { return std::pair(sheetPlists_, sheetTextures_); });
    for (size_t i = 0; i < plists.size(); ++i) {
        engine::TextureCache::getInstance()->addImage(textures[i]);
        onUIFileLoaded(plists[i], textures[i]);
    }
}

void LoadingController::updateMusic() {
    auto* audio = engine::AudioEngine::getInstance();
    // Tracks are preloaded even with the music switched off; the setting decides only about
    // playing.
    for (const char* track : kMusic) audio->preloadBackgroundMusic(track);
    if (LocalDataManager::getInstance()->isUserMusicOn()) audio->playBackgroundMusic(kLoadingMusic, true);
}
