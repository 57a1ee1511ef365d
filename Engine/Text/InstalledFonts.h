#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Text/FontFace.h"

struct _FcConfig;

namespace engine {

/// Finds and owns faces among the machine's fonts. It needs nothing else of the engine, so the packer compiles it too.
class InstalledFonts {
public:
    InstalledFonts();
    ~InstalledFonts();
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

    /// "Vollkorn" and "WenQuanYi Micro Hei" are themselves, "Times New Roman" is the title face, and every other name
    /// gives Lato, so that text looks the same whatever else is installed. "bold" and "italic" anywhere in the name
    /// pick that style. Null if the family is not installed.
    const FontFace* find(const std::string& name, bool bold = false, bool italic = false);
    /// A face that has the character, or else one that draws it as a box.
    const FontFace* findWith(char32_t character);
    /// See FontFace::releasePages: for each face opened so far.
    void releasePages() const;

private:
    const FontFace* match(const char* family, bool bold, bool italic, char32_t character = 0);

    FT_LibraryRec_* freeType_ = nullptr;
    _FcConfig* config_ = nullptr;
    std::map<std::pair<std::string, int32_t>, std::unique_ptr<FontFace>> faces_;
};

}  // namespace engine
