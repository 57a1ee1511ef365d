// The requests and the check that the records start themselves (Data/LogicCalls.h).

#include "Classes/Data/LogicCalls.h"

#include "Classes/Logic/Building/BuildingValidators.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"

namespace {

// Looked up on each call, so that registering the hooks does not touch the manager.
WorldManager& worldRequests() { return *WorldManager::getInstance(); }

// The constant is there for the side effect of its initializer. Each hook lets the records start a
// request through its narrow signature, without including the managers themselves.
[[maybe_unused]] const bool kLogicCallsProvided = provideHooks([] {
    using namespace logic;
    BattleServerList::provide([](int32_t serverId) { worldRequests().doGetBattleServerList(serverId); });
    WonderList::provide([](int32_t serverId) { worldRequests().doGetWonderList(serverId); });
    AddBookmark::provide([](const std::shared_ptr<TileMapBookmark>& bookmark, TileMapBookmark::Source source) {
        worldRequests().doAddUserMapFavorite(bookmark, source);
    });
    UpdateBookmark::provide(
        [](const std::shared_ptr<TileMapBookmark>& bookmark) { worldRequests().doUpdateUserMapFavorite(bookmark); });
    RemoveBookmark::provide([](int64_t tileId) { worldRequests().doRemoveUserMapFavorite(tileId); });
    WorldSearch::provide(
        [](int32_t serverId, int32_t x, int32_t y, int32_t searchId, int32_t minLevel, int32_t maxLevel) {
            // The hook has six parameters and the request seven; the last is fixed at 0 for
            // searches started from here.
            worldRequests().doWorldSearch(serverId, x, y, searchId, minLevel, maxLevel, 0);
        });
    MailsOfType::provide(
        [](MailType type, int32_t lastMailId) { MailManager::getInstance()->doGetMailByType(type, lastMailId); });
    ShowMyPosition::provide([](bool show) { UserManager::getInstance()->doSetMyPosition(show); });
    // A new validator is made for each question, so no result carries over from another building.
    // Quiet must be set before `validate` to apply to it.
    CanUpgrade::provide([](int32_t buildingId) {
        BuildingUpgradeValidator validator(buildingId);
        validator.setQuiet(true);
        return validator.validate();
    });
});

}  // namespace
