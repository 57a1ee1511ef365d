/*
 * Sets up file lookup and picture decryption for tests on the game's packed content.
 */
#include "Tests/Classes/View/ViewTest.h"

#include "Classes/Plugin/Extension/EngineExtensionHelper.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/Folders.h"

namespace test {

ViewTest::ViewTest() {
    const auto app = programFolder() / "../content/app";
    // The test's own folder comes first, so a file put there hides the packed one of the same
    // name.
    engine::FileUtils::getInstance()->setSearchPaths({folder.path().string(), app.string()});
    EngineExtensionHelper::getInstance()->initPvrEncryption();
}

}  // namespace test
