/*
 * Turns names into paths within the writable folder and hands them to the shared file object or to
 * the engine's atomic writer. Each path is made by fullPathForFilename(), which gives an empty one
 * for a refused name. The operations that write, create or delete test for that and return false;
 * those that read pass the empty path on.
 */
#include "Classes/Plugin/ZEMFileUtil.h"

#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Engine/Files/FileUtils.h"

namespace {
ThreadSafeFileUtils* zemFiles() { return ThreadSafeFileUtils::getInstance(); }
}  // namespace

std::string ZEMFileUtil::fullPathForFilename(const std::string& name) {
    if (!engine::isSafeRelativeName(name)) {
        engine::log("ZEMFileUtil: refused the name \"%s\"", name.c_str());
        return "";
    }
    const std::string folder = zemFiles()->getWritablePath();
    // Without a folder the name must not be looked up by itself, as it would no longer be tied to
    // the writable folder.
    return folder.empty() ? "" : zemFiles()->fullPathForFilename(folder + name);
}

bool ZEMFileUtil::isFileExist(const std::string& name) { return zemFiles()->isFileExist(fullPathForFilename(name)); }

std::string ZEMFileUtil::getFile(const std::string& name) {
    return zemFiles()->getStringFromFile(fullPathForFilename(name));
}

ValueMap ZEMFileUtil::getValueMapFromFile(const std::string& name) {
    return zemFiles()->getValueMapFromFile(fullPathForFilename(name));
}

bool ZEMFileUtil::saveFile(const std::string& name, const std::string& text) {
    return saveFile(name, text.data(), text.size());
}

bool ZEMFileUtil::saveFile(const std::string& name, const char* data, size_t length) {
    const std::string path = fullPathForFilename(name);
    return !path.empty() && engine::writeFileAtomically(path, {data, length});
}

bool ZEMFileUtil::saveFile(const std::string& name, const std::vector<char>& bytes) {
    const std::string path = downloadPathOf(name);
    return !path.empty() && engine::writeFileAtomically(path, {bytes.data(), bytes.size()});
}

std::string ZEMFileUtil::downloadPathOf(const std::string& name) {
    // Matches anywhere in the name: "v2/database.pd.tmp" also ends up as "json/database.pd".
    const bool isDatabase = name.find("database.pd") != std::string::npos;
    return fullPathForFilename(isDatabase ? "json/database.pd" : name);
}

bool ZEMFileUtil::createDirectory(const std::string& name) {
    // Takes off one slash, since the name check refuses absolute names: "/image" becomes "image".
    const std::string path = fullPathForFilename(name.starts_with('/') ? name.substr(1) : name);
    return !path.empty() && (zemFiles()->isDirectoryExist(path) || zemFiles()->createDirectory(path));
}

bool ZEMFileUtil::deleteFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    return !path.empty() && (!zemFiles()->isFileExist(path) || zemFiles()->removeFile(path));
}
