#include "Classes/Data/Local/GlobalData.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/PropertyList.h"

bool GlobalData::init() {
    if (!engine::FileUtils::getInstance()->isFileExist(kFile)) return true;
    const auto file = engine::PropertyList::load(kFile);
    for (const auto& [key, value] : file.asDictionary()) settings_[key] = value.asString();
    return true;
}

std::string GlobalData::stringFromKey(const std::string& key) const { return game::map::getOrDefault(settings_, key); }

int32_t GlobalData::intFromKey(const std::string& key) const { return Value(stringFromKey(key)).asInt(); }

bool GlobalData::booleanFromKey(const std::string& key) const {
    const std::string text = stringFromKey(key);
    return !text.empty() && Value(text).asBool();
}

GlobalData::GlobalData() = default;
GlobalData::~GlobalData() = default;
