/*
 * Checks that the time to take in a map reply hardly depends on how many tiles are stored already.
 * Two stores are filled with 100,000 and 1,000 tiles, both are given the same reply, and the
 * larger may then take at most 1.5 times as long as the smaller.
 */
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Tests/Bench/Bench.h"

namespace {

using com::protobuf::vrk::MapData;

// The first kingdom's cell on the plane.
constexpr int32_t kLeft = 49 * kingdom_map::kWidth;
constexpr int32_t kBottom = 49 * kingdom_map::kHeight;

// The fields are fixed or follow from the coordinates, so a tile gets the same data each time: x =
// 98 gives type 2, level 18 and title 2.
void addTile(MapData& data, int32_t x, int32_t y) {
    auto* item = data.add_map_data_list();
    item->set_x(x);
    item->set_y(y);
    item->set_server_id(1);
    item->set_cross_map_id(TileData::generateId(engine::Vec3(x, y, 1)));
    item->set_type(x % 7 == 0 ? 2 : 5);
    item->set_level(x % 20);
    item->set_occupied("u" + std::to_string(x));
    item->set_occupied_name("Lord " + std::to_string(y));
    item->set_alliance_short_name("AB");
    item->set_power(int64_t{x} * y);
    item->set_wild_value(5000);
    item->set_wild_gather_time(1'600'000'000);
    item->add_kingdom_titles()->set_kingdom_title(x % 3);
}

/// The reply to the 3 x 3 blocks of 8 x 20 tiles around a place, listing every tile of them.
ValueMap nineAreaReply(int32_t centreX, int32_t centreY) {
    MapData data;
    ValueVector areas;
    for (int32_t blockX = -1; blockX <= 1; ++blockX) {
        for (int32_t blockY = -1; blockY <= 1; ++blockY) {
            const int32_t minX = centreX + blockX * 8;
            const int32_t minY = centreY + blockY * 20;
            // An area is left, bottom, right and top on the plane, while the tiles below go
            // without the kLeft and kBottom offsets.
            areas.push_back(ValueVector{kLeft + minX, kBottom + minY, kLeft + minX + 8, kBottom + minY + 20});
        }
    }
    for (int32_t y = centreY - 20; y <= centreY + 40; ++y) {
        // Tiles lie where x + y is even, so every other row starts one further right: around (100,
        // 200), row 180 runs from 92 to 116 and row 181 from 93 to 115.
        for (int32_t x = centreX - 8 + (centreX + y) % 2; x <= centreX + 16; x += 2) addTile(data, x, y);
    }
    return {{"proto_map_data", ValueByteArray{data.SerializeAsString()}}, {"cross_map_area", areas}};
}

// Lays 250 tiles to a row from row 500 up, again with x + y even: index 99,999 is (499, 899). The
// reply around (100, 200) ends at row 240, so the two never overlap.
engine::Vec3 filledTile(int32_t index) {
    const int32_t y = 500 + index / 250;
    return engine::Vec3((index % 250) * 2 + y % 2, y, 1);
}

/// A store that knows this many tiles, away from the blocks of the reply.
void fill(WorldDataManager& store, int32_t count) {
    MapData data;
    for (int32_t index = 0; index < count; ++index) {
        const engine::Vec3 tile = filledTile(index);
        addTile(data, static_cast<int32_t>(tile.x), static_cast<int32_t>(tile.y));
    }
    store.addTileDatas({{"proto_map_data", ValueByteArray{data.SerializeAsString()}}});
}

}  // namespace

BENCH(mapReplies) {
    const ValueMap reply = nineAreaReply(100, 200);
    WorldDataManager large;
    WorldDataManager small;
    fill(large, 100'000);
    fill(small, 1'000);
    // Both stores take the reply once untimed, so the timed calls do not include its first
    // arrival.
    large.addTileDatas(reply);
    small.addTileDatas(reply);
    // Looks up the last tile filled in; if it is missing, the figure is 1 and exceeds the limit of
    // 0.
    bench::expectAtMost("tiles of the larger store that it lacks", !large.getTileData(filledTile(99'999)), 0);
    const double ratio = bench::timeRatio([&] { large.addTileDatas(reply); }, [&] { small.addTileDatas(reply); });
    bench::expectAtMost("a nine-area map reply with 100,000 tiles stored, against 1,000", ratio, 1.5);
}
