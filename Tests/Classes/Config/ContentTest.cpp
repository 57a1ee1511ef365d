/*
 * Checks what pushes from the server do to the settings, with a helper that hands a command to the
 * extension handler as if it had arrived. One test lays the sandbox's push over the packed rows
 * and texts and reads the result through the config classes. The other sends document addresses in
 * turn and counts the notices.
 */
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Logic/Config/CDNDataManager.h"
#include "Classes/Logic/Config/ConfigLogicManager.h"
#include "Classes/Logic/ExtensionHandler.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

struct ConfigContent : test::ConfigTest {
    static void receive(const std::string& command, const ValueMap& params) {
        ExtensionHandler::getInstance()->handle({{"cmd", command}, {"params", params}});
        // Work that the handler leaves to the scheduler is done here, so the tests can check the
        // outcome right after receive() returns.
        engine::Scheduler::getInstance()->update(0);
    }
};

TEST_F(ConfigContent, ThePackedRowsAndTextsServeTheSandboxsPush) {
    const auto app = test::programFolder() / "../content/app";
    engine::FileUtils::getInstance()->setSearchPaths({app});
    folder.write("json/database.pd", test::readFile(app / "json/database.pd"));
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    ConfigManager::getInstance()->loadConfig();
    // The result is not used. The call is there to create the manager before the push arrives.
    ConfigLogicManager::getInstance();
    receive("pc", json(test::readFile(test::sourceFolder() / "Sandbox/Data/Config/general.json")));

    EXPECT_EQ(FunctionDesc::table().all().size(), 85u);
    EXPECT_TRUE(FunctionDesc::isOpen("second_build_queue"));
    EXPECT_FALSE(FunctionDesc::isOpen("puzzle_game_model"));
    EXPECT_EQ(ConfigManager::getInstance()->getDataConfig("max_num_5")->getValue(2), 12);
    EXPECT_EQ(tr(MoreConfig::getMoreConfig(MoreConfig::kRanks)->getName()), "Rankings");
    EXPECT_EQ(InviteConfig::getInviteConfig(1)->getRewardContentExtra()->getRewardInfos().at(0).getDescription(),
              "5,000 Wood");
}

TEST_F(ConfigContent, DocumentAddressesAreUpdatedInPlace) {
    auto* documents = CDNDataManager::getInstance();
    int announced = 0;
    engine::Tracked listener;
    observe(&listener, "cdnGetBack", [&](engine::Payload) { ++announced; });
    receive("egcdn", {});
    EXPECT_FALSE(documents->getCDNData("terms_of_use"));

    receive("egcdn", json(R"({"data":{"terms_of_use":"old","privacy_policy":"p"}})"));
    // This pointer is held across the next push on purpose: the new address must show up in the
    // same object, so that whoever holds it sees the change.
    const auto terms = documents->getCDNData("terms_of_use");
    receive("egcdn", json(R"({"data":{"terms_of_use":"new"}})"));
    EXPECT_EQ(terms->getUrl(), "new");
    // A push changes just the documents it names, and the others keep their address.
    EXPECT_EQ(documents->getCDNData("privacy_policy")->getUrl(), "p");
    // Three commands were received but two notices came, because the one without data announces
    // nothing.
    EXPECT_EQ(announced, 2);
}

}  // namespace
