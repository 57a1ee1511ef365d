/*
 * Turns a bookmark into a map of values and back, and picks its icon. The id is written out but
 * not read back: it is worked out from the place.
 */
#include "Classes/Config/World/TileMapBookmark.h"

#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Numbers.h"

std::string TileMapBookmark::getIcon(Type type) {
    if (type == Type::Kill) return "kill_icon";
    return type == Type::Friend ? "friend_icon" : "star_icon";
}

void TileMapBookmark::fromValueMap(const ValueMap& map) {
    readFields(map);
    // Needs the coordinates and the server, so it must follow readFields().
    Id_ = kingdom_map::tileId(engine::Vec3(X_, Y_, ServerId_));
}

ValueMap TileMapBookmark::toValueMap() const {
    // The creation time goes in first; getFavoriteInfo() then merges the rest around it.
    ValueMap map{{"createdAt", num_to_int(CreatedAt_)}};
    getFavoriteInfo(map);
    return map;
}

void TileMapBookmark::getFavoriteInfo(ValueMap& map) const {
    map.merge(ValueMap{{"id", Id_},
                       {"type", Type_},
                       {"server_id", ServerId_},
                       {"x", X_},
                       {"y", Y_},
                       {"name", Name_},
                       {"tileType", TileType_},
                       {"tileHead", TileHead_}});
}
