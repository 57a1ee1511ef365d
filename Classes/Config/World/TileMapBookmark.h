#pragma once

#include "Classes/Constants/Record.h"

/// A tile that the player has saved under a name.
class TileMapBookmark {
public:
    enum class Type : int32_t { None = 0, Star = 1, Friend = 2, Kill = 3 };
    /// Where an operation on the bookmark comes from.
    enum class Source : int32_t { None = 0, Mail = 1, Edit = 2, Add = 3, Remove = 4 };

    RECORD(TileMapBookmark);
    /// The tile's id among all kingdoms.
    PROPERTY(int64_t, Id);
    FIELD(Type, Type, "type");
    FIELD(int32_t, ServerId, "server_id");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(std::string, Name, "name");
    FIELD(int32_t, TileType, "tileType");
    FIELD(int32_t, TileHead, "tileHead");
    FIELD(int64_t, CreatedAt, "createdAt");
    PROPERTY(Source, Source);

    static std::string getIcon(Type type);
    std::string getBookmarkIcon() const { return getIcon(Type_); }

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const;
    /// Adds all but the creation time. Members that `map` has already keep their values.
    void getFavoriteInfo(ValueMap& map) const;
};
