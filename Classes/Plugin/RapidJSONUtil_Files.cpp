/*
 * Finds a JSON file, reads it, deciphers it if its path is marked and hands the text to
 * getValueFromJsonString. The list overload settles on a path through findFile and passes it to
 * the single-path overload, which the writable-folder variant uses too. A failed lookup or a
 * caught exception ends in a value of kind none.
 */
#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace {

constexpr std::string_view kEncipheredMark = ".yy";

std::string packagedPath(const std::string& name) {
    return ThreadSafeFileUtils::getInstance()->fullPathForFilename(name);
}

/// The file itself or its plain twin, wherever `resolve` puts them; empty if there is neither.
template <class Resolve>
std::string findFile(const std::string& name, Resolve resolve) {
    std::vector<std::string> names{name};
    // For "shop.yy" the second name tried is "shop.json"; whatever follows the mark is cut off.
    if (const size_t mark = name.find(kEncipheredMark); mark != name.npos)
        names.push_back(name.substr(0, mark) + ".json");
    for (const std::string& candidate : names) {
        const std::string path = resolve(candidate);
        if (!path.empty() && engine::FileUtils::getInstance()->isFileExist(path)) return path;
    }
    return "";
}

}  // namespace

Value RapidJSONUtil::getValueFromJsonFile(const std::string& path) try {
    const std::string text = ThreadSafeFileUtils::getInstance()->getStringFromFile(path);
    return getValueFromJsonString(path.find(kEncipheredMark) == path.npos ? text : aes_decrypt(text));
} catch (const std::exception& error) {
    engine::log("parseValueFromJsonValue error %s", error.what());
    return {};
}

Value RapidJSONUtil::getValueFromWritableJsonFile(const std::string& name) {
    return getValueFromJsonFile(ZEMFileUtil::fullPathForFilename(name));
}

Value RapidJSONUtil::getValueFromJsonFile(const std::vector<std::pair<std::string, bool>>& candidates) {
    for (const auto& [name, writableFirst] : candidates) {
        std::string path = writableFirst ? findFile(name, ZEMFileUtil::fullPathForFilename) : "";
        if (path.empty()) path = findFile(name, packagedPath);
        // The first file found settles the matter: if it cannot be parsed, the later candidates
        // are not tried.
        if (!path.empty()) return getValueFromJsonFile(path);
    }
    return {};
}
