/*
 * Swaps a requested font name for the one that suits the current language, by lookups alone; the
 * result can be `requested` itself, so it must not outlive that string.
 */
#include "Engine/Text/FontTables.h"

#include "Engine/Core/Singleton.h"

namespace engine {

const std::string& FontTables::choose(const std::string& requested) const {
    const bool useBitmaps = bmFontLanguages.contains(currentLanguageCode);
    if (requested.empty()) return useBitmaps ? defaultBMFontName : defaultSystemFontName;
    const auto& names = useBitmaps ? bmFontNames : systemFontNames;
    const auto found = names.find(requested);
    return found == names.end() ? requested : found->second;
}

FontTables& fontTables() { return processState<FontTables>(); }

}  // namespace engine
