// The configuration database, as an archive and as a document: a bad one must leave the rows that were loaded before.

#include <cstdlib>

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/NotificationDesc.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"

// Loads one known table, then the input over it by one of two routes, and reads the configuration
// stores built on the result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const test::TemporaryFolder folder;
    const test::LogCapture log;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    auto* database = ConfigController::getInstance();
    database->loadDocument("<table name='before'><row id='1'/></table>");

    // The first two bytes choose the route: "PK" goes through the file written below, anything
    // else is parsed straight from memory.
    const bool isArchive = bytes.starts_with("PK");
    folder.write("json/database.pd", bytes);
    try {
        isArchive ? database->loadConfig() : database->loadDocument(bytes);
    } catch (const std::exception&) {
        // Checked only when the load throws, since an input that loads may rightly replace the
        // table.
        if (!database->getConfigDataMap("before")) std::abort();
    }
    // Runs after a refused load too, on the rows that stayed.
    ConfigManager::getInstance()->loadConfig();
    ConfigManager::getInstance()->getDataConfig("max_num");
    ResourceTierConfig::getResourceTierConfigs();
    NotificationDesc::getNotificationDesc(1);

    engine::destroySingletons();
    return 0;
}
