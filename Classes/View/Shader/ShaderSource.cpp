/*
 * Resolves a shader's name to a full path and reads its text, taking an empty result as the one
 * sign of failure.
 */
#include "Classes/View/Shader/ShaderSource.h"

#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Engine/Core/Log.h"

std::optional<std::string> readShaderFile(const std::string& file) {
    auto* files = ThreadSafeFileUtils::getInstance();
    std::string text = files->getStringFromFile(files->fullPathForFilename(file));
    if (text.empty()) {
        engine::fault("shader: cannot read %s", file.c_str());
        return std::nullopt;
    }
    return text;
}
