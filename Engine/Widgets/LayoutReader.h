#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Singleton.h"

namespace engine {

class Widget;

/// Builds widget trees from packed layouts (see Layout.fbs). A file is read and verified once. Main thread only.
class LayoutReader : public Singleton<LayoutReader> {
public:
    using Translator = std::function<std::string(const std::string& key)>;

    /// A new, autoreleased tree, fitted to the screen. A missing or damaged file is a fault and gives null.
    Widget* read(const std::string& file);
    /// The names of the pictures that the layout's widgets show, which read() reads ahead: for a screen that makes
    /// several layouts and would rather read all their pictures at once. None for a missing or damaged file.
    std::vector<std::string> getPictures(const std::string& file);
    /// Resolves the text keys of the layouts read from now on. Without one, a key shows as itself.
    void setTranslator(Translator translator) { translator_ = std::move(translator); }
    void clearCache() { files_.clear(); }

private:
    std::shared_ptr<const std::string> load(const std::string& file);

    Translator translator_;
    std::unordered_map<std::string, std::shared_ptr<const std::string>> files_;
};

}  // namespace engine
