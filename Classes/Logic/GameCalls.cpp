// What the platform facades ask of the game and hand to it (Plugin/GameCalls.h).

#include "Classes/Plugin/GameCalls.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"

namespace {

// The singletons are looked up on each call, so a hook reads the state of the moment it runs and
// not that of its registration.
GameUser& facadeUser() { return *GameUser::getInstance(); }
LocalDataManager& facadeSettings() { return *LocalDataManager::getInstance(); }

// Asks for a link only when the id differs from the stored one, but records the comparison and
// logs the event either way. With "7" stored, an incoming "9" asks for the link and sets the flag
// to false; an incoming "7" asks for nothing and sets it to true.
void linkFacebookAccount(const std::string& userId) {
    engine::log("---cs---fb_login_success %s", "(hidden)");  // the id is enough to log in to a bound account
    // Kept as a copy from before the link call, so both comparisons below use the same earlier id.
    const std::string linkedId = facadeSettings().getUserLinkedFBAccount();
    if (userId != linkedId) AccountManager::getInstance()->doLinkFBAccount(userId);
    facadeSettings().setUserLinkedFBTheSame(userId == linkedId);
    VAZIZO::getInstance()->logGameEventByHttp("fbuid", {{"fbuid", userId}});
}

// Each key is optional, and a missing one leaves its stored value as it was. The test before each
// `at` is needed, because `at` does not accept an absent key.
void keepFacebookProfile(const ValueMap& profile) {
    if (profile.contains("user_id")) linkFacebookAccount(profile.at("user_id").asString());
    if (profile.contains("myfbname")) facadeSettings().setUserMyFbName(profile.at("myfbname").asString());
    if (profile.contains("mypic")) facadeSettings().setUserMyFbPic(profile.at("mypic").asString());
}

void providePlayerCalls() {
    using namespace facade;
    PlayerId::provide([] { return facadeUser().getId(); });
    PlayerName::provide([] { return facadeUser().getUserName(); });
    PlayerServerId::provide([] { return facadeUser().getServerId(); });
    // Account and village may both be missing, for instance before their data has arrived; each
    // then counts as 0, and the caller still gets a complete standing.
    Standing::provide([] {
        const auto account = UserDataManager::getInstance()->getUserData();
        const auto city = facadeUser().getVillage();
        return SupportStanding{account ? account->getPurchaseSum() : 0, facadeUser().getWorldServerId(),
                               city ? city->getOriginalWorldServerId() : 0};
    });
    TextOf::provide([](const std::string& key) { return tr(key); });
    // A feature without a row and one whose row has an open value of 0 both give an empty list, so
    // the caller needs no separate check for a closed feature.
    OpenFeatureNumbers::provide([](const std::string& feature) {
        const auto row = FunctionDesc::getFunctionDesc(feature);
        return row && row->getOpen() != 0 ? row->getServerIds() : std::vector<int32_t>();
    });
}

void provideDeviceCalls() {
    using namespace facade;
    EnvironmentSetting::provide([](const std::string& productionKey, const std::string& testKey) {
        return facadeSettings().getEnvironmentInfo(productionKey, testKey);
    });
    KeepAdid::provide([](const std::string& adid) { facadeSettings().setAdid(adid); });
    KeepIdfa::provide([](const std::string& idfa) { facadeSettings().setIdfa(idfa); });
    KeepPushToken::provide([](const std::string& token) { facadeSettings().setFcmToken(token); });
    KeepAttribution::provide([](const std::string& info) { facadeSettings().setKochavaInfo(info); });
    // The payload goes to two places, the local settings and the UserManager, and the two must be
    // kept in step.
    PurchaseStarted::provide([](const std::string& payload) {
        facadeSettings().setUserAndroidPayLoad(payload);
        UserManager::getInstance()->setPayload(payload);
    });
    FacebookProfile::provide(&keepFacebookProfile);
    FacebookInviteSent::provide(
        [](const std::string& requestId) { AccountManager::getInstance()->doSendInviteFriendRequestId(requestId); });
    FacebookRequests::provide(
        [](const ValueVector& requestIds) { AccountManager::getInstance()->doSendFbRequestIds(requestIds); });
    UserValueMap::provide([](const std::string& name) { return facadeSettings().getUserValueMap(name); });
    KeepUserValueMap::provide(
        [](const std::string& name, const ValueMap& map) { facadeSettings().setUserValueMap(name, map); });
}

// The constant exists for its initializer, which hands over the registration while the program's
// statics are set up; nothing reads the value. The lambdas capture nothing and fetch their
// singletons only when called, so registering them does not need the game's data to exist.
[[maybe_unused]] const bool kGameCallsProvided = provideHooks([] {
    providePlayerCalls();
    provideDeviceCalls();
});

}  // namespace
