/*
 * Runs each call to the engine's file utilities under one guard, so threads that come through this
 * class take turns. Property lists are loaded as a PropertyList tree and converted node by node
 * into the game's Value types.
 */
#include "Classes/Plugin/ThreadSafeFileUtils.h"

#include "Classes/Plugin/MD5.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/PropertyList.h"

namespace {

using engine::PropertyList;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// Declared ahead because it and the two container converters call each other to follow nested
// lists and maps.
Value toValue(const PropertyList& node);

ValueMap toValueMap(const PropertyList& node) {
    ValueMap map;
    for (const auto& [key, member] : node.asDictionary()) map.emplace(key, toValue(member));
    return map;
}

ValueVector toValueVector(const PropertyList& node) {
    ValueVector vector;
    for (const PropertyList& element : node.asArray()) vector.push_back(toValue(element));
    return vector;
}

Value toValue(const PropertyList& node) {
    switch (node.getKind()) {
        case PropertyList::Kind::String: return node.asString();
        case PropertyList::Kind::Integer: return node.asInt64();
        case PropertyList::Kind::Real: return node.asDouble();
        case PropertyList::Kind::Boolean: return node.asBool();
        case PropertyList::Kind::Array: return toValueVector(node);
        case PropertyList::Kind::Dictionary: return toValueMap(node);
        case PropertyList::Kind::None: break;
    }
    // A node of kind None becomes an empty value, so its key or place in the list is kept.
    return {};
}

}  // namespace

std::string ThreadSafeFileUtils::getWritablePath() const {
    return guard_([] { return files()->getWritablePath(); });
}

std::string ThreadSafeFileUtils::fullPathForFilename(const std::string& name) const {
    return guard_([&] { return files()->fullPathForFilename(name); });
}

bool ThreadSafeFileUtils::isDirectoryExist(const std::string& path) const {
    return guard_([&] { return files()->isDirectoryExist(path); });
}

bool ThreadSafeFileUtils::isFileExist(const std::string& path) const {
    return guard_([&] { return files()->isFileExist(path); });
}

bool ThreadSafeFileUtils::isAnimationExist(const std::string& name) const {
    // "hero" is looked for as "ui/new/hero.csb".
    return isFileExist("ui/new/" + name + ".csb");
}

std::string ThreadSafeFileUtils::getDataFromFile(const std::string& path) const {
    return guard_([&] { return files()->read(path).value_or(""); });
}

ValueMap ThreadSafeFileUtils::getValueMapFromFile(const std::string& path) const {
    // Check and load share one hold of the guard, so a removeFile from another thread cannot fall
    // between them. isFileExist enters the guard again, which must therefore be re-entrant.
    return guard_([&] { return isFileExist(path) ? toValueMap(PropertyList::load(path)) : ValueMap(); });
}

std::string ThreadSafeFileUtils::md5(const std::string& path) const {
    // Only the read is guarded, so hashing a large file holds up no other thread. An empty file
    // still gets a digest, unlike one that cannot be read.
    const std::optional<std::string> bytes = guard_([&] { return files()->read(path); });
    return bytes ? MD5(*bytes).md5() : "";
}

bool ThreadSafeFileUtils::createDirectory(const std::string& path) const {
    return guard_([&] { return files()->createDirectory(path); });
}

bool ThreadSafeFileUtils::removeFile(const std::string& path) const {
    return guard_([&] { return files()->removeFile(path); });
}

ThreadSafeFileUtils::ThreadSafeFileUtils() = default;
ThreadSafeFileUtils::~ThreadSafeFileUtils() = default;
