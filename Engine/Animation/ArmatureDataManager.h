#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"

namespace engine {

namespace armature {
struct FileT;
}
using ArmatureData = armature::FileT;

/// The loaded armature files, by the name of their armature. Main thread only.
class ArmatureDataManager : public Singleton<ArmatureDataManager> {
public:
    /// Loads a sheet and the armature file, unless they are loaded; an armature of several sheets takes one call for
    /// each. A missing or damaged file is a fault and gives false.
    bool addArmatureFileInfo(const std::string& picture, const std::string& plist, const std::string& file);
    /// The same, decoding the picture in the background. `done` runs in a later frame, whether the files could be read
    /// or not, unless `owner` has died.
    void addArmatureFileInfoAsync(const std::string& picture, const std::string& plist, const std::string& file,
                                  std::function<void()> done, const Tracked* owner = nullptr);
    /// Forgets the file's armature, but not its sheets. Armatures made from it play on.
    void removeArmatureFileInfo(const std::string& file);

    /// Null, and no fault, if there is none.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    /// Data read from another format, known by the path of its file; data that fails the checks of a loaded file is a
    /// fault and gives false.
    bool addArmatureData(const std::string& path, std::shared_ptr<const ArmatureData> data);
    /// The name of the armature read from the file at that path, or empty.
    std::string findArmatureByPath(const std::string& path) const;

private:
    struct Entry {
        std::string path;
        std::shared_ptr<const ArmatureData> data;
    };

    bool addFile(const std::string& file);

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
