#include "Classes/Plugin/Extension/EngineExtensionHelper.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/ShownText.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Text/FontTables.h"
#include "Engine/Text/TextBound.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Secrets.h"

namespace {

struct FontFamily {
    const char* bitmapFont = "";
    double bitmapSize = 0;
    const char* systemFont = "";
};

constexpr FontFamily kTimes{"fonts/font_times.fnt", 30, "Times New Roman"};
constexpr FontFamily kArial{"fonts/font_arial.fnt", 20, "Arial"};

constexpr std::pair<const char*, FontFamily> kRequestedFonts[] = {
    {"TrajanPro-Regular.ttf", kTimes},
    {"MinionPro-Regular.ttf", kArial},
    {"Thonburi-Bold", kTimes},
    {"Thonburi", kArial},
    {"fonts/Arial_Bold_Border.fnt", kTimes},
    {"fonts/Arial_Bold_Regular.fnt", kArial},
};

/// The city's art is drawn in flat colours, which 16 bits hold once dithered; that halves the largest sheets. The
/// interface keeps full colour. A sheet is read so however it is first reached: by the loading scene, or by the name of
/// one of its frames.
constexpr const char* kSixteenBitSheets[] = {"plist/city-image-"};

}  // namespace

void EngineExtensionHelper::initContext() {
    initPvrEncryption();
    initTextConfig();
    for (const char* sheet : kSixteenBitSheets) {
        engine::TextureCache::setPixelFormatOfFiles(sheet, engine::PixelFormat::Rgba4444);
    }
    engine::LayoutReader::getInstance()->setTranslator([](const std::string& key) { return tr(key); });
}

void EngineExtensionHelper::initPvrEncryption() { engine::Image::setTextureKey(secrets::kTextureKey); }

void EngineExtensionHelper::initTextConfig() {
    engine::FontTables tables;
    tables.currentLanguageCode = VAZIZO::getInstance()->getLanguageCode();
    tables.defaultBMFontName = kArial.bitmapFont;
    tables.defaultSystemFontName = kArial.systemFont;
    tables.bmFontLanguages = {{"en", "en"}, {"EN", "EN"}};
    for (const auto& [requested, family] : kRequestedFonts) {
        tables.bmFontNames[requested] = family.bitmapFont;
        tables.bmFontSizes[family.bitmapFont] = family.bitmapSize;
        tables.systemFontNames[requested] = family.systemFont;
    }
    engine::fontTables() = std::move(tables);
    // A letter, a chat line, a notice or a name from the server reaches many labels and rich texts: each is bounded.
    engine::setTextBound({kMostShownCharacters, &string_shown_part});
}

EngineExtensionHelper::EngineExtensionHelper() = default;
EngineExtensionHelper::~EngineExtensionHelper() = default;
