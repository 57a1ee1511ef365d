#pragma once

#include <memory>
#include <string>

class DownloadTaskGroup;

/// Armature animations fetched on demand into "csb/": the layout file and its sheets, one or several pages.
class ArmatureDownloadController {
public:
    /// The pages of an armature: `count` when it is 2 or more, the number at the end of a casino figure's name, else 1.
    static int32_t getPageCount(const std::string& name, int32_t count);
    static bool isArmatureDownloaded(const std::string& name, int32_t count);
    /// The files that are missing, under the armature's name; empty when none is, and for a while after a download of
    /// the armature failed.
    static std::shared_ptr<DownloadTaskGroup> downloadArmature(const std::string& name, const std::string& eventName,
                                                               int32_t count);
    /// Registers a downloaded armature with the engine, once.
    static void addArmature(const std::string& name, int32_t count);
};
