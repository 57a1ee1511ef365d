#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Singleton.h"

/// The game's way to files, from any thread. A missing file gives false or an empty result, never an exception.
class ThreadSafeFileUtils : public engine::Singleton<ThreadSafeFileUtils> {
public:
    ThreadSafeFileUtils();
    ~ThreadSafeFileUtils();
    std::string getWritablePath() const;
    std::string getResourcePath(const std::string& name) const { return name; }
    std::string fullPathForFilename(const std::string& name) const;

    bool isDirectoryExist(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    bool isImageExist(const std::string& /*name*/) const { return false; }
    bool isAnimationExist(const std::string& name) const;

    std::string getDataFromFile(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const { return getDataFromFile(path); }
    /// Reads a property list.
    ValueMap getValueMapFromFile(const std::string& path) const;
    /// The digest of a file's bytes; empty if it cannot be read.
    std::string md5(const std::string& path) const;

    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

private:
    Guard guard_{"ThreadSafeFileUtils"};
};
