/*
 * Covers how texts get in and how they come out. Files are read line by line into one map, where
 * the source of a text decides which one wins, and lookups fall back to the key when there is no
 * text. The language that picks the files comes from the stored setting or the device. Placeholder
 * filling is checked both for typed arguments and for a printf format whose output is split into
 * arguments.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Desktop/DesktopPlatform.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

using namespace std::string_view_literals;

struct Language : test::ConfigTest {
    LanguageConfig* language = LanguageConfig::getInstance();
};

TEST_F(Language, LinesAreReadAsTheyStand) {
    // The sv suffix keeps the whole literal; as a plain C string it would end at the embedded
    // null. A line splits at its first equals sign, spaces belong to key and value, and # starts
    // no comment. The null ends a line, a written \n becomes a line break but \t does not, and an
    // empty text differs from a missing one.
    language->loadText("a=b=c\r\n k = v \n\nno separator\n#c=hash\0nul=x\\ny\\t\ra=again\nTODO=done\nlast="sv, false);
    const std::pair<const char*, const char*> cases[] = {
        {"a", "b=c"}, {" k ", " v "}, {"k", "k"}, {"#c", "hash"}, {"nul", "x\ny\\t"}, {"TODO", "TODO"}, {"last", ""}};
    for (const auto& [key, text] : cases) EXPECT_EQ(tr(key), text);
    EXPECT_FALSE(language->hasString("no separator"));
}

TEST_F(Language, ThePackBeatsTheLoadingFileWhichBeatsTheMainFile) {
    engine::FileUtils::getInstance()->setSearchPaths({folder.path() / "app"});
    folder.write("app/language/loading-en.properties", "a=loading\nb=loading");
    folder.write("app/language/en.properties", "a=main\nb=main\nc=main");
    // The main file is loaded first and again last, so the result must come from the rank of the
    // sources and not from the order of loading. Within the pack the later of two equal keys wins.
    language->loadLanguageConfig();
    language->loadLoadingLanguageConfig();
    folder.write("lang/pack-en.properties", "a=early\na=pack");
    language->loadLanguageConfig();
    EXPECT_EQ(tr("a") + tr("b") + tr("c"), "packloadingmain");
    EXPECT_EQ(language->getLanguage(), "en");

    // Clearing drops the texts of both shipped files, but those of the pack survive, so b and c
    // fall back to their keys.
    language->clearStringMap();
    EXPECT_EQ(tr("a") + tr("b") + tr("c"), "packbc");
}

TEST_F(Language, AStartReadsTheDevicesLanguageUntilTheServerNamesAnother) {
    desktop::installPlatform(folder.path() / "profile", "de_DE.UTF-8");
    engine::FileUtils::getInstance()->setSearchPaths({folder.path() / "app"});
    folder.write("app/language/loading-de.properties", "L20000=Netzwerkfehler");
    folder.write("app/language/loading-en.properties", "L20000=Network error\nL10015=Try again");
    folder.write("app/language/en.properties", "900001=Main");
    language->loadStartingLanguageConfig();
    EXPECT_EQ(language->getLanguage(), "de");
    // There is no German main file, so the main texts come from the English one while the loading
    // text stays German.
    EXPECT_EQ(tr("L20000") + tr("900001"), "NetzwerkfehlerMain");
    // The server names English: its texts replace the German ones, and a later start keeps them.
    LocalDataManager::getInstance()->setNowLanguage("en");
    language->loadLoadingLanguageConfig();
    language->loadStartingLanguageConfig();
    EXPECT_EQ(language->getLanguage(), "en");
    EXPECT_EQ(tr("L20000") + tr("L10015") + tr("900001"), "Network errorTry againMain");
}

TEST_F(Language, TheSettingIsACodeOrAListOfDeviceCodes) {
    // Each case is setting, device language and result. A device without an entry gets en, and of
    // two entries for pt the first one holds. The choice ends up in file names, so anything with
    // path characters also gives en.
    const char* const cases[][3] = {
        {"fr", "de", "fr"},
        {"zh-CHS", "de", "zh-CHS"},
        {"es,es;pt,pt,x;pt,fr", "pt", "pt"},
        {"es,es;pt,pt", "de", "en"},
        {"../../x", "de", "en"},
        {"de,../x", "de", "en"},
        {"", "de", "en"},
    };
    for (const auto& [setting, device, chosen] : cases)
        EXPECT_EQ(LanguageConfig::chooseLanguage(setting, device), chosen) << setting;
    EXPECT_EQ(LanguageConfig::getLanguageCode("115002"), "zh-CHT");
    EXPECT_EQ(LanguageConfig::getLanguageCode("115031"), "en");
    EXPECT_EQ(LanguageConfig::getLanguageName("ar"), "115030");
    EXPECT_EQ(LanguageConfig::getLanguageName("xx"), "115000");
}

TEST_F(Language, PlaceholdersAreFilledOnce) {
    language->loadText("sent={1} gave {0} {0} {2}", false);
    // Just the first {0} is replaced, a placeholder without an argument stays, and numbers get
    // digit grouping.
    EXPECT_EQ(tr("sent", 1500, std::string("Ann")), "Ann gave 1,500 {0} {2}");
    // Inserted text is not searched again: the "{2}" and "{0}" that come in as arguments stand
    // unchanged, and the surplus argument is ignored.
    EXPECT_EQ(tr("sent", "{2}", "{0}", size_t{3}, "spare"), "{0} gave {2} {0} 3");
}

TEST_F(Language, PrintedArgumentsOfAnyLengthFillTheKey) {
    language->loadText("sent={1} gave {0}", false);
    EXPECT_EQ(game::ui::getText("sent", "%d|%s", 7, "Ann"), "Ann gave 7");
    // Past the short buffer the text is printed whole; past the limit it is cut.
    for (const size_t length : {size_t{255}, size_t{256}, size_t{5000}, size_t{102399}, size_t{200000}}) {
        const std::string name(length, 'n');
        const std::string text = game::ui::getText("sent", "%d|%s", 7, name.c_str());
        // The limit holds for the printed string, where "7|" already takes two characters.
        const size_t kept = std::min(length, size_t{102399} - 2);
        EXPECT_EQ(text, std::string(kept, 'n') + " gave 7") << length;
    }
}

}  // namespace
