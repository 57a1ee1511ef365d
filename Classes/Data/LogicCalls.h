#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Hook.h"
#include "Classes/Data/Mail/MailData.h"

/// The requests that the records start themselves, and the check that one of them reads, which stand on the floor
/// above: `Logic/LogicCalls.cpp` gives them.
namespace logic {

// The world
struct BattleServerList : Hook<BattleServerList, void(int32_t serverId)> {};
struct WonderList : Hook<WonderList, void(int32_t serverId)> {};
struct AddBookmark
    : Hook<AddBookmark, void(const std::shared_ptr<TileMapBookmark>& bookmark, TileMapBookmark::Source source)> {};
struct UpdateBookmark : Hook<UpdateBookmark, void(const std::shared_ptr<TileMapBookmark>& bookmark)> {};
struct RemoveBookmark : Hook<RemoveBookmark, void(int64_t tileId)> {};
/// A search around the point of a kingdom for targets of a kind and a level range.
struct WorldSearch : Hook<WorldSearch, void(int32_t serverId, int32_t x, int32_t y, int32_t searchId, int32_t minLevel,
                                            int32_t maxLevel)> {};

// The player
struct MailsOfType : Hook<MailsOfType, void(MailType type, int32_t lastMailId)> {};
struct ShowMyPosition : Hook<ShowMyPosition, void(bool show)> {};
/// Whether the building passes the upgrade's own checks.
struct CanUpgrade : Hook<CanUpgrade, bool(int32_t buildingId)> {};

}  // namespace logic
