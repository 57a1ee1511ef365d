#pragma once

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/Folders.h"

namespace test {

/// A running scene with the game's packed content, its tables and its English texts loaded as the game loads them.
class PackedContentTest : public ViewTest {
protected:
    PackedContentTest() {
        const auto app = programFolder() / "../content/app";
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        folder.write("json/database.pd", readFile(app / "json/database.pd"));
        ConfigManager::getInstance()->loadConfig();
        LanguageConfig::getInstance()->loadPath((app / "language/en.properties").string(), true);
    }
};

}  // namespace test
