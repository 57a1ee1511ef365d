#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "Engine/Core/Singleton.h"
#include "Engine/Text/BitmapFont.h"
#include "Engine/Text/InstalledFonts.h"

namespace engine {

/// What a font name stands for.
struct Font {
    /// Null for a bitmap font that names no face, and if the face is not installed.
    const FontFace* face = nullptr;
    const BitmapFont* bitmap = nullptr;
};

/// Turns font names into fonts, which live as long as it does. For the main thread.
/// A name that ends in ".fnt" is a bitmap font's file; for all others see InstalledFonts.
class FontLibrary : public Singleton<FontLibrary> {
public:
    static bool isBitmapFont(const std::string& name) { return name.ends_with(".fnt"); }

    /// A missing or damaged bitmap font is a fault, and gives Lato.
    Font get(const std::string& name, bool bold = false, bool italic = false);
    /// `preferred` if it has the character, else an installed face that does, else one that draws it as a box.
    const FontFace* faceFor(char32_t character, const FontFace* preferred);
    /// Hands back the memory that the font files' pages take; what text needs next is read again.
    void releasePages() const { installed_.releasePages(); }

private:
    Font resolve(const std::string& name, bool bold, bool italic);
    const FontFace* findFace(const std::string& name, bool bold, bool italic);
    const BitmapFont* loadBitmapFont(const std::string& path);

    InstalledFonts installed_;
    std::map<std::string, std::optional<BitmapFont>> bitmapFonts_;
    std::map<std::tuple<std::string, bool, bool>, Font> fonts_;
    std::unordered_map<char32_t, const FontFace*> fallbacks_;
};

}  // namespace engine
