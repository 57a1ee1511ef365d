/*
 * Turns a font name or a character into an opened face. A name is first reduced to one of a few
 * families, then fontconfig picks the file for that family and style, and FreeType opens it. Both
 * lookups go through `match`, which keeps what it opened under path and index, so a pointer handed
 * out stays valid until this object is destroyed.
 */
#include "Engine/Text/InstalledFonts.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>

#include <algorithm>

#include "Engine/Text/TextStyle.h"

namespace engine {
namespace {

constexpr char kCjkFamily[] = "WenQuanYi Micro Hei";
/// Covers Arabic, Hebrew and many symbols.
constexpr char kWideFamily[] = "DejaVu Sans";

struct Family {
    const char* namePrefix;
    const char* family;
    bool bold;
};
// The first prefix that fits wins, so the empty one must stay last: it fits every name, which is
// why `find` may dereference its search result unchecked.
constexpr Family kFamilies[] = {
    {"vollkorn", "Vollkorn", false},
    {"times", "Vollkorn", true},
    {"wenquanyi", kCjkFamily, false},
    {"", fonts::kBody, false},
};

using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;

Pattern describe(const char* family, bool bold, bool italic, char32_t character) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    if (character != 0) {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, character);
        FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
        // The pattern holds its own reference to the set, so this one is given back.
        FcCharSetDestroy(characters);
    }
    return pattern;
}

}  // namespace

InstalledFonts::InstalledFonts() : config_(FcInitLoadConfigAndFonts()) { FT_Init_FreeType(&freeType_); }

InstalledFonts::~InstalledFonts() {
    // The faces were opened from the library, so they go before it; left to the member's own
    // destruction, they would outlast it.
    faces_.clear();
    FT_Done_FreeType(freeType_);
    FcConfigDestroy(config_);
}

const FontFace* InstalledFonts::find(const std::string& name, bool bold, bool italic) {
    std::string lower = name;
    std::ranges::transform(lower, lower.begin(), [](unsigned char letter) { return char(std::tolower(letter)); });
    const auto mentions = [&](const char* word) { return lower.find(word) != std::string::npos; };
    const Family& family =
        *std::ranges::find_if(kFamilies, [&](const Family& each) { return lower.starts_with(each.namePrefix); });

    const FontFace* face = match(family.family, bold || family.bold || mentions("bold"), italic || mentions("italic"));
    // Fontconfig offers its nearest font when the family is not installed, so the face's own name
    // decides whether this is the one asked for.
    return face && face->getName().starts_with(family.family) ? face : nullptr;
}

const FontFace* InstalledFonts::findWith(char32_t character) {
    for (const char* family : {fonts::kBody, kCjkFamily}) {
        const FontFace* face = match(family, false, false);
        if (face && face->hasGlyph(character)) return face;
    }
    // The character is only a wish to fontconfig, so the face that comes back is still tested for
    // it.
    const FontFace* face = match(kWideFamily, false, false, character);
    return face && face->hasGlyph(character) ? face : match(fonts::kBody, false, false);
}

void InstalledFonts::releasePages() const {
    for (const auto& [file, face] : faces_) {
        if (face) face->releasePages();
    }
}

const FontFace* InstalledFonts::match(const char* family, bool bold, bool italic, char32_t character) {
    // The user's own substitution rules are left out on purpose: they would change the game's look.
    const Pattern wanted = describe(family, bold, italic, character);
    // Fills in the properties left open, which fontconfig expects before a match.
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config_, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    int index = 0;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);

    const std::string path = reinterpret_cast<const char*>(file);
    // A null face is kept as well, so a file that failed to open is not tried again.
    const auto [entry, isNew] = faces_.try_emplace({path, index});
    if (isNew) entry->second = FontFace::open(freeType_, path, index);
    return entry->second.get();
}

}  // namespace engine
