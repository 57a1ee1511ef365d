#pragma once

#include "Classes/Constants/Record.h"

/// A world search: the one being run, or one of the positions that the server found for it.
class WorldSearchInfo {
public:
    enum class SearchStatus : int32_t { Idle = 0, Requested = 1 };

    /// In the kingdom's own coordinates.
    PROPERTY(int32_t, PosX);
    PROPERTY(int32_t, PosY);
    PROPERTY(int32_t, ServerId);
    PROPERTY(SearchStatus, Status, SearchStatus::Idle);
    /// The kind of target: the search window's id.
    PROPERTY(int32_t, CurrentSearchId);
    PROPERTY(int32_t, CurrentSearchMin);
    PROPERTY(int32_t, CurrentSearchMax);
    PROPERTY(bool, IsNeedOpenAuto);
    PROPERTY(int32_t, Mapid);
    PROPERTY(int32_t, Resource_tile_id);
    /// The tile type that the position must still have.
    PROPERTY(int32_t, SearchType);

    bool isAt(int32_t x, int32_t y, int32_t serverId) const {
        return PosX_ == x && PosY_ == y && ServerId_ == serverId;
    }
};
