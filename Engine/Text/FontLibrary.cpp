/*
 * Resolves font names in two steps, each with its own cache: a name with its bold and italic flags
 * gives a font, and a bitmap font's path gives its parsed contents. The caches hand out pointers
 * into themselves or to installed faces, so entries are never erased here.
 */
#include "Engine/Text/FontLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Text/TextStyle.h"

namespace engine {

Font FontLibrary::get(const std::string& name, bool bold, bool italic) {
    const auto [entry, isNew] = fonts_.try_emplace({name, bold, italic});
    if (isNew) entry->second = resolve(name, bold, italic);
    return entry->second;
}

const FontFace* FontLibrary::faceFor(char32_t character, const FontFace* preferred) {
    if (preferred && preferred->hasGlyph(character)) return preferred;
    // The key is the character alone, so the fallback is the same whichever face was preferred.
    const auto [entry, isNew] = fallbacks_.try_emplace(character);
    if (isNew) entry->second = installed_.findWith(character);
    return entry->second;
}

Font FontLibrary::resolve(const std::string& name, bool bold, bool italic) {
    if (!isBitmapFont(name)) return {findFace(name, bold, italic)};
    const BitmapFont* bitmap = loadBitmapFont(name);
    if (!bitmap) return {findFace(fonts::kBody, bold, italic)};
    return {bitmap->face.empty() ? nullptr : findFace(bitmap->face, bold, italic), bitmap};
}

const FontFace* FontLibrary::findFace(const std::string& name, bool bold, bool italic) {
    const FontFace* face = installed_.find(name, bold, italic);
    if (!face) fault("The face for the font %s is not installed", name.c_str());
    return face;
}

const BitmapFont* FontLibrary::loadBitmapFont(const std::string& path) {
    // A failed load stays in the map as an empty optional, so the file is not read again for
    // another style.
    const auto [entry, isNew] = bitmapFonts_.try_emplace(path);
    std::optional<BitmapFont>& font = entry->second;
    if (isNew) {
        font = BitmapFont::parse(FileUtils::getInstance()->read(path).value_or(""));
        if (font) {
            // For "ui/a.fnt" the prefix is "ui/"; without a slash, rfind gives npos, adding 1
            // wraps to 0 and the prefix is empty.
            font->page.insert(0, path.substr(0, path.rfind('/') + 1));
        } else {
            fault("The bitmap font %s is missing or damaged", path.c_str());
        }
    }
    return font ? &*font : nullptr;
}

}  // namespace engine
