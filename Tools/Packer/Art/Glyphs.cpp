/*
 * Looks up an icon's SVG by name, reading the whole set from its JSON file on the first request
 * and keeping it in memory under a lock.
 */
#include "Tools/Packer/Art/Glyphs.h"

#include <rapidjson/document.h>

#include "Tools/Packer/Bytes.h"

namespace packer {

// The reference stays valid after the lock is released, because the map is not changed once it
// holds icons.
const std::string& Glyphs::body(const std::string& name, const Position& at) const {
    const std::lock_guard lock(mutex_);
    if (bodies_.empty()) load();
    if (const auto found = bodies_.find(name); found != bodies_.end()) return found->second;

    constexpr size_t kMostHints = 12;
    const auto words = split(name, '-');
    // Hints are the known names that contain the longest part: a wrong `old-swords` lists names
    // with `swords`.
    const std::string& longest =
        *std::max_element(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    std::set<std::string_view> hints;
    for (const auto& [known, body] : bodies_) {
        if (known.find(longest) != std::string::npos && hints.size() < kMostHints) hints.insert(known);
    }
    fail(at, "unknown glyph '{}'{}{}", name, hints.empty() ? "" : "; there are ", fmt::join(hints, ", "));
}

void Glyphs::load() const {
    std::string json = readFile(file_).value_or("");
    rapidjson::Document document;
    // Parsing in place rewrites `json` and points into it, so `json` must outlive `document`; the
    // loop below copies the texts out. An unreadable file became empty text and fails here as a
    // parse error.
    document.ParseInsitu(json.data());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("icons")) {
        fail({file_}, "the icon set cannot be read; scripts/setup fetches it");
    }
    for (const auto& icon : std::as_const(document)["icons"].GetObject())
        bodies_[icon.name.GetString()] = icon.value["body"].GetString();
}

}  // namespace packer
