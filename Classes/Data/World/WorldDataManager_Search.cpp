/*
 * Runs the search for a target on the world map. onSearchStart asks the server for positions,
 * onSearchBack sorts them by distance from the player's village, and showCandidate takes one and
 * compares it with the tile data. A candidate that still fits ends the search through
 * confirmSearch; for any other its tile is requested, and continueSearch judges it again, dropping
 * it if it does not fit. The candidates outlive one search, so starting the same search again
 * moves on to the next, until searchInfoTimer lets them expire. The methods share
 * searchCandidates_, searchCandidateIndex_, currentSearchInfo_ and isSearching.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Classes/Plugin/SFSClient.h"

namespace {

/// How many timer steps of the search window the candidates live.
int32_t searchCountdown() {
    const auto row = ConfigManager::getInstance()->getDataConfig("search_num");
    // Without the configuration row the countdown is zero, and the next timer call clears the
    // candidates.
    return row ? static_cast<int32_t>(row->getValue("k2")) : 0;
}

/// Asks for the candidate's tile; the reply comes back through addTileDatas.
void probe(const WorldSearchInfo& candidate) {
    SFSClient::getInstance()->send({"gmtd",
                                    {{"x", candidate.getPosX()},
                                     {"y", candidate.getPosY()},
                                     {"server_id", candidate.getServerId()},
                                     {"client_type", 1}},
                                    false});
}

ValueMap searchData(int32_t searchId) { return {{"search_id", searchId}}; }

}  // namespace

void WorldDataManager::initSearchInfo() {
    // An existing search info is kept, so calling this repeatedly does not lose the running
    // search.
    if (!currentSearchInfo_) currentSearchInfo_ = std::make_shared<WorldSearchInfo>();
}

std::shared_ptr<WorldSearchInfo> WorldDataManager::getSearchResult() {
    initSearchInfo();
    return currentSearchInfo_;
}

void WorldDataManager::onSearchStart(int32_t min, int32_t max, int32_t id) {
    isSearching = true;
    searchCountdown_ = searchCountdown();
    // The same search goes on to its next candidate; the search window asks for one level, so the lower bound is
    // not compared.
    if (currentSearchInfo_ && currentSearchInfo_->getCurrentSearchMax() == max &&
        currentSearchInfo_->getCurrentSearchId() == id && !searchCandidates_.empty()) {
        // Advancing steps past the candidate that the previous search ended on; no new request
        // goes to the server unless the next tile has to be probed.
        showCandidate(true);
        return;
    }
    const auto village = GameUser::getInstance()->getVillage();
    if (!village) {
        // Distances and the request itself start from the village, so without one the flag set
        // above is taken back and nothing is sent.
        isSearching = false;
        return;
    }
    logic::WorldSearch::call(GameUser::getInstance()->getWorldServerId(), village->getX(), village->getY(), id, min,
                             max);
    initSearchInfo();
    currentSearchInfo_->setStatus(WorldSearchInfo::SearchStatus::Requested);
    // onSearchBack copies the bounds and the id from here into its candidates, and onSearchStart
    // compares the upper bound and the id to recognise a repeated search.
    currentSearchInfo_->setCurrentSearchMin(min);
    currentSearchInfo_->setCurrentSearchMax(max);
    currentSearchInfo_->setCurrentSearchId(id);
}

void WorldDataManager::onSearchBack(const ValueMap& reply) {
    initSearchInfo();
    // The old candidates go even if the reply has no list, and such a reply then ends below as a
    // search without a target.
    searchCandidates_ = {};
    searchCountdown_ = searchCountdown();
    if (valuemap_contains_key(reply, "map_search_list")) {
        const auto village = GameUser::getInstance()->getVillage();
        if (!village) {
            isSearching = false;
            return;
        }
        forEachValueMapVector(reply, "map_search_list", [&](const ValueMap& found) {
            auto candidate = std::make_shared<WorldSearchInfo>();
            candidate->setPosX(try_get_int_value(found, "x"));
            candidate->setPosY(try_get_int_value(found, "y"));
            candidate->setMapid(try_get_int_value(found, "mapid"));
            candidate->setResource_tile_id(try_get_int_value(found, "resource_tile_id"));
            candidate->setSearchType(try_get_int_value(found, "type"));
            candidate->setServerId(try_get_int_value(found, "server_id"));
            // The id and bounds are taken from the request, not from the reply. Since a candidate
            // becomes currentSearchInfo_ when shown, it must carry them for the next comparison in
            // onSearchStart.
            candidate->setCurrentSearchId(currentSearchInfo_->getCurrentSearchId());
            candidate->setCurrentSearchMin(currentSearchInfo_->getCurrentSearchMin());
            candidate->setCurrentSearchMax(currentSearchInfo_->getCurrentSearchMax());
            searchCandidates_.push_back(std::move(candidate));
        });
        // Straight-line distance in tiles: from a village at (500, 500), a target at (503, 504) is
        // 5 away and comes before one at (500, 506), which is 6 away. The server id plays no part.
        const auto distance = [&](const std::shared_ptr<WorldSearchInfo>& candidate) {
            return std::hypot(double(candidate->getPosX()) - village->getX(),
                              double(candidate->getPosY()) - village->getY());
        };
        std::ranges::sort(searchCandidates_, {}, distance);
    }
    searchCountdown_ = searchCountdown();
    if (searchCandidates_.empty()) {
        notify(note::kHideSearchPointer);
        notify(note::kUiSearchComplete);
        isSearching = false;
        postInfoEvent(note::kSearchNoTarget, searchData(currentSearchInfo_->getCurrentSearchId()));
        return;
    }
    // The nearest candidate is first after the sort, and it is shown without advancing.
    searchCandidateIndex_ = 0;
    showCandidate(false);
}

void WorldDataManager::onSearchError() { isSearching = false; }

// Removes the candidate at this position, if there is one, so that a repeated search does not
// offer it again. The index is left alone; the modulo in showCandidate keeps it inside the shorter
// list.
void WorldDataManager::resetSearch(int32_t x, int32_t y, int32_t serverId) {
    initSearchInfo();
    currentSearchInfo_->setStatus(WorldSearchInfo::SearchStatus::Idle);
    notify(note::kHideSearchPointer);
    const auto found = std::ranges::find_if(searchCandidates_, [&](const auto& c) { return c->isAt(x, y, serverId); });
    if (found != searchCandidates_.end()) searchCandidates_.erase(found);
}

void WorldDataManager::searchInfoTimer(float elapsed) {
    if (searchCountdown_ > 0) {
        // The cast drops the fraction, so 10 less 0.5 becomes 9: a call with a small positive
        // elapsed time costs a whole step.
        searchCountdown_ = static_cast<int32_t>(static_cast<float>(searchCountdown_) - elapsed);
    } else if (!searchCandidates_.empty()) {
        // Once the candidates are gone, the next onSearchStart has to ask the server again, even
        // for the same search. currentSearchInfo_ keeps its last value.
        searchCandidates_.clear();
    }
}

// Needs at least one candidate, because the modulo would otherwise divide by zero; the callers
// check this first. With three candidates, advancing from index 2 gives 3, which wraps round to
// the nearest one at 0.
void WorldDataManager::showCandidate(bool advance) {
    if (advance) ++searchCandidateIndex_;
    currentSearchInfo_ = searchCandidates_[searchCandidateIndex_ % searchCandidates_.size()];
    if (isConfirmed(*currentSearchInfo_)) {
        confirmSearch();
    } else {
        // The tile is either not loaded or no longer fits as known, so the server is asked for its
        // present state before the candidate is given up.
        probe(*currentSearchInfo_);
    }
}

bool WorldDataManager::isConfirmed(const WorldSearchInfo& candidate) {
    const auto tile = getTileData(engine::Vec3(candidate.getPosX(), candidate.getPosY(), candidate.getServerId()));
    // A tile that is not loaded counts as unconfirmed. Otherwise it must still have the type that
    // was searched for and have no occupant.
    return tile && tile->getType() == candidate.getSearchType() && tile->getOccupied().empty();
}

void WorldDataManager::confirmSearch() {
    notify(note::kSearchInfoBack);
    notify(note::kUiSearchComplete);
    isSearching = false;
}

// Judges the current candidate by the tile data now at hand, and either ends the search or drops
// it and goes on. There must be at least one candidate, as in showCandidate.
void WorldDataManager::continueSearch() {
    const size_t at = searchCandidateIndex_ % searchCandidates_.size();
    currentSearchInfo_ = searchCandidates_[at];
    if (isConfirmed(*currentSearchInfo_)) {
        confirmSearch();
        return;
    }
    const WorldSearchInfo gone = *currentSearchInfo_;
    // The candidate was just taken from this list, so the search finds a match and erase gets a
    // valid position.
    const auto found = std::ranges::find_if(
        searchCandidates_, [&](const auto& c) { return c->isAt(gone.getPosX(), gone.getPosY(), gone.getServerId()); });
    // The next candidate moves into the place of the one removed, so the index stays there.
    searchCandidateIndex_ = static_cast<uint32_t>(found - searchCandidates_.begin());
    searchCandidates_.erase(found);
    // Each candidate turned out to be gone, which is reported with a different event from a search
    // that found nothing in the first place.
    if (searchCandidates_.empty()) {
        notify(note::kUiSearchComplete);
        isSearching = false;
        postInfoEvent(note::kSearchTargetKilled, searchData(gone.getCurrentSearchId()));
        return;
    }
    isSearching = true;
    // The remaining candidates get the full countdown again. If B is dropped from A, B, C, index 1
    // now means C; if C is dropped, index 2 wraps round to A.
    searchCountdown_ = searchCountdown();
    showCandidate(false);
}
