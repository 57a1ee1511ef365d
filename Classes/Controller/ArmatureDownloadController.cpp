/*
 * Downloads the files of an armature and registers them with the engine once they are on the
 * device. An armature is one layout file plus a picture and a sheet for each page, and the page
 * count comes from the caller or from the name. Download state is kept for the whole process under
 * the armature's name, so that repeated requests respect the pause after a failure.
 * downloadArmature fetches only what is missing, and addArmature does nothing until the files are
 * there.
 */
#include "Classes/Controller/ArmatureDownloadController.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#include "Classes/Constants/Time.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/Texture.h"

namespace {

using engine::PixelFormat;

// The fragments may stand anywhere in the name. Both contain an underscore, which getPageCount
// relies on when it searches for the last one.
bool isCasinoFigure(const std::string& name) {
    return name.find("casino_monster_") != std::string::npos || name.find("casino_hero") != std::string::npos;
}

std::string layoutFile(const std::string& name) { return "csb/" + name + ".csb"; }
// Page numbers start at 0 and follow the name directly: "fire" and page 0 give "csb/fire0.png".
std::string pictureFile(const std::string& name, int32_t page) { return fmt::format("csb/{}{}.png", name, page); }
std::string plistFile(const std::string& name, int32_t page) { return fmt::format("csb/{}{}.plist", name, page); }

/// The layout file first, then the picture and sheet of every page.
std::vector<std::string> filesOf(const std::string& name, int32_t pages) {
    // Two pages make five files: the layout, then two pictures and two sheets.
    std::vector<std::string> files{layoutFile(name)};
    for (int32_t page = 0; page < pages; ++page) {
        files.push_back(pictureFile(name, page));
        files.push_back(plistFile(name, page));
    }
    return files;
}

/// After a download of an armature fails, it is not asked for again until a pause has passed, which doubles with each
/// failure: the offers ask on every pass, and the server may simply not have it.
constexpr int64_t kFirstPauseMs = 60'000;
constexpr int64_t kLongestPauseMs = 3'600'000;

/// An armature's last download, and when it may be asked for again.
struct ArmatureRequest {
    // Null when no download is waiting to be settled.
    std::shared_ptr<DownloadTaskGroup> group;
    int32_t failures = 0;
    int64_t askAgainAt = 0;
};

struct ArmatureRequests {
    std::unordered_map<std::string, ArmatureRequest> byName;
};

// A file counts once it has succeeded or failed, so a group with failures ends too.
bool hasEnded(const DownloadTaskGroup& group) {
    return group.getSucceeded().size() + group.getFailed().size() >= group.getFileNames().size();
}

/// Settles the last download of the armature: one that ended with a failure starts a pause.
ArmatureRequest& requestOf(const std::string& name) {
    // The first request for a name creates its entry. The reference stays valid when other names
    // are added, since an unordered_map does not move its elements.
    ArmatureRequest& request = engine::processState<ArmatureRequests>().byName[name];
    if (request.group && hasEnded(*request.group)) {
        if (!request.group->getFailed().empty()) {
            // The first failure pauses for 60000 ms and the second for 120000. From the seventh
            // on, the shift gives 3840000, which the next line cuts to 3600000. Limiting the shift
            // to 6 keeps the number from overflowing after many failures.
            const int64_t pause = kFirstPauseMs << std::min(request.failures, 6);
            request.askAgainAt = client_timestamp() + std::min(kLongestPauseMs, pause);
            ++request.failures;
        } else {
            // One complete download makes the next failure start again at the shortest pause.
            request.failures = 0;
        }
        // Dropping the group makes each download count once, however often the armature is asked
        // for afterwards.
        request.group = nullptr;
    }
    return request;
}

bool isPageDownloaded(const std::string& name, int32_t page) {
    return downloads()->isFileDownloaded(pictureFile(name, page), false) &&
           downloads()->isFileDownloaded(plistFile(name, page), false) &&
           downloads()->isFileIsValueMap(plistFile(name, page));
}

void addPages(const std::string& name, int32_t pages) {
    // Every page is registered with the same layout file; only the picture and the sheet differ.
    for (int32_t page = 0; page < pages; ++page) {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            ZEMFileUtil::fullPathForFilename(pictureFile(name, page)),
            ZEMFileUtil::fullPathForFilename(plistFile(name, page)),
            ZEMFileUtil::fullPathForFilename(layoutFile(name)));
    }
}

}  // namespace

int32_t ArmatureDownloadController::getPageCount(const std::string& name, int32_t count) {
    // A count of 2 or more from the caller wins over the name; 0 and 1 leave the decision to it.
    if (count >= 2) return count;
    if (!isCasinoFigure(name)) return 1;
    const size_t underscore = name.rfind('_');
    // The number after the last underscore is the page count: "casino_monster_3" has 3 pages.
    return static_cast<int32_t>(std::strtol(name.c_str() + underscore + 1, nullptr, 10));
}

bool ArmatureDownloadController::isArmatureDownloaded(const std::string& name, int32_t count) {
    const int32_t pages = getPageCount(name, count);
    if (!downloads()->isFileDownloaded(layoutFile(name), false)) return false;
    for (int32_t page = 0; page < pages; ++page) {
        if (!isPageDownloaded(name, page)) return false;
    }
    return true;
}

std::shared_ptr<DownloadTaskGroup> ArmatureDownloadController::downloadArmature(const std::string& name,
                                                                                const std::string& eventName,
                                                                                int32_t count) {
    ArmatureRequest& request = requestOf(name);
    // requestOf has already cleared a group that ended, so one still present is running and the
    // pause does not apply. A null result means either a pause or, further down, that no file is
    // missing.
    if (!request.group && client_timestamp() < request.askAgainAt) return nullptr;
    ZEMFileUtil::createDirectory("/csb");
    std::vector<std::string> files;
    for (const std::string& file : filesOf(name, getPageCount(name, count))) {
        // Files that arrived in an earlier, partly failed attempt are not fetched again.
        if (!downloads()->isFileDownloaded(file, false)) files.push_back(file);
    }
    if (files.empty()) return nullptr;
    request.group = downloads()->downloadFiles(name, files, eventName);
    return request.group;
}

void ArmatureDownloadController::addArmature(const std::string& name, int32_t count) {
    if (engine::ArmatureDataManager::getInstance()->getArmatureData(name) || !isArmatureDownloaded(name, 0)) return;
    // The default format is global and applies to textures created after it is set, so it has to
    // be chosen before addPages. Rgba4444 takes two bytes per pixel instead of four, at the cost
    // of colour depth.
    const PixelFormat format = name == "water" ? PixelFormat::Rgba8888 : PixelFormat::Rgba4444;
    engine::Texture::setDefaultPixelFormat(format);
    if (count >= 2) {
        addPages(name, count);
    } else if (isCasinoFigure(name)) {
        engine::Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
        addPages(name, getPageCount(name, 0));
    } else {
        // Other casino pictures also get full colour, but have a single page.
        if (name.find("casino_") != std::string::npos) engine::Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
        addPages(name, 1);
    }
    // Every branch ends here, so that textures loaded later by other code do not inherit the
    // reduced format.
    engine::Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
}
