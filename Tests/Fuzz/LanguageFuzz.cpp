// Language files, the stored language setting and texts with placeholders.

#include <cstdlib>

#include "Classes/Config/LanguageConfig.h"

// Loads the input as language text over a known entry, then uses it as a placeholder's value and
// as a language setting.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto* language = LanguageConfig::getInstance();
    language->loadText("before=kept", false);

    language->loadText(bytes, false);
    // Holds even for an input with its own "before=" line.
    if (tr("before") != "kept") std::abort();
    language->loadText(bytes, true);
    tr("text", 1500, bytes, "{0}");
    if (LanguageConfig::chooseLanguage(bytes, "pt").find_first_of("/.") != std::string::npos) std::abort();

    engine::destroySingletons();
    return 0;
}
