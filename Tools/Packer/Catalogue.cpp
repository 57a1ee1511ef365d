/*
 * Collects definitions and references by name while the packer's steps run, and judges the
 * references at the end. The first definition of a name stays; a clashing text, picture or icon is
 * noted in `duplicates_`, while a bad text key or a repeated colour fails at once. `check` then
 * joins those notes with the references that still lack a definition.
 */
#include "Tools/Packer/Catalogue.h"

namespace packer {

namespace {

// Strips one ending only, and returns a view into the caller's characters.
std::string_view bareName(std::string_view name) {
    constexpr std::string_view kExtension = ".png";
    if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
    return name;
}

}  // namespace

void Catalogue::defineText(const std::string& key, Text text) {
    if (key.empty() || key.find('=') != std::string::npos) fail(text.at, "'{}' cannot be a text key", key);
    const auto [first, added] = texts_.try_emplace(key, text);
    // Position and English must both match for a repeat to pass; `file` is not compared.
    if (!added && (first->second.at != text.at || first->second.english != text.english)) {
        duplicate("text key", key, text.at, first->second.at);
    }
}

void Catalogue::definePicture(std::string_view name, Picture picture) {
    const auto [first, added] = pictures_.emplace(bareName(name), picture);
    if (!added) duplicate("picture", name, picture.at, first->second.at);
}

void Catalogue::defineColor(const std::string& name, const std::string& hex, const Position& at) {
    if (!colors_.emplace(name, hex).second) fail(at, "duplicate colour '{}'", name);
}

void Catalogue::requestIcon(InlineIcon icon) {
    const auto [first, added] = icons_.try_emplace(icon.name, icon);
    // The comparison includes `at`, so the same icon asked for from another position counts as a
    // duplicate.
    if (!added && first->second != icon) duplicate("picture", icon.name, icon.at, first->second.at);
}

void Catalogue::requireText(const std::string& key, const Position& at) {
    // Definitions are never removed, so a key that is already known needs no later check.
    if (!texts_.contains(key)) requiredTexts_.emplace_back(key, at);
}

void Catalogue::requirePicture(std::string_view name, const Position& at) {
    if (!findPicture(name)) requiredPictures_.emplace_back(name, at);
}

void Catalogue::requireServed(std::string_view name, const Position& at) {
    requiredPictures_.emplace_back(name, at);
    const std::string bare(bareName(name));
    // "a" and "a.png" both give "server/image/a.png"; each call adds an entry, even for a repeated
    // name.
    served_.push_back({at, bare, "server/image/" + bare + ".png"});
}

const Picture& Catalogue::picture(std::string_view name, const Position& at) const {
    if (const Picture* found = findPicture(name)) return *found;
    // `fail` must not return, as no value follows it.
    fail(at, "unknown picture '{}'", name);
}

// The pointer stays valid while definitions are added, since map nodes do not move.
const Picture* Catalogue::findPicture(std::string_view name) const {
    const auto found = pictures_.find(bareName(name));
    return found == pictures_.end() ? nullptr : &found->second;
}

std::vector<Error> Catalogue::check() const {
    // Works on a copy, so checking changes nothing and may be repeated.
    std::vector<Error> errors = duplicates_;
    for (const auto& [key, at] : requiredTexts_) {
        if (!texts_.contains(key)) errors.emplace_back(at, fmt::format("unknown text key '{}'", key));
    }
    for (const auto& [name, at] : requiredPictures_) {
        if (!findPicture(name)) errors.emplace_back(at, fmt::format("unknown picture '{}'", name));
    }
    return errors;
}

void Catalogue::duplicate(std::string_view kind, std::string_view name, const Position& at, const Position& first) {
    duplicates_.emplace_back(at, fmt::format("duplicate {} '{}' (first at {})", kind, name, first.text()));
}

}  // namespace packer
