/*
 * Converts between id maps and FlatBuffers files. Reading checks the whole buffer before anything
 * in it is used, then joins parallel lists of keys and values into a map; writing splits a map
 * into such lists again. Kingdoms are spread over numbered files by server id, and reader and
 * writer must agree on that through tmxAreaFileNumber().
 */
#include "Classes/Config/World/TmxFiles.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/Config/World/TmxIds_generated.h"
#include "Classes/Plugin/ZEMFileUtil.h"

namespace {

constexpr double kKingdomsPerFile = 200;
constexpr int32_t kAreaFiles = 100;

// The verifier checks offsets and sizes, without which damaged bytes could lead reads out of the
// buffer. The size is tested first because the verifier only takes buffers below that limit. The
// root points into the bytes, so they must outlive it.
template <class Root>
const Root* verifiedRoot(const std::string& bytes) {
    if (bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) return nullptr;
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return verifier.VerifyBuffer<Root>(nullptr) ? flatbuffers::GetRoot<Root>(bytes.data()) : nullptr;
}

// An absent list counts as empty, so two absent ones give an empty map. Lists of different length
// give nothing, as their pairs can't be matched. Of a repeated key the first value stays.
template <class Ids>
std::optional<TmxIdMap> readPairs(const Ids& ids) {
    const uint32_t count = ids.keys() ? ids.keys()->size() : 0;
    if (count != (ids.values() ? ids.values()->size() : 0)) return std::nullopt;
    TmxIdMap pairs(count);
    for (uint32_t index = 0; index < count; ++index) pairs.emplace(ids.keys()->Get(index), ids.values()->Get(index));
    return pairs;
}

// One pass fills both lists, so equal positions belong together whatever the map's order. Call it
// before the table is begun, since FlatBuffers can't build a vector inside an open table.
auto writePairs(flatbuffers::FlatBufferBuilder& builder, const TmxIdMap& pairs) {
    std::vector<int32_t> keys;
    std::vector<int32_t> values;
    for (const auto& [key, value] : pairs) {
        keys.push_back(key);
        values.push_back(value);
    }
    return std::pair{builder.CreateVector(keys), builder.CreateVector(values)};
}

void save(const std::string& name, const flatbuffers::FlatBufferBuilder& builder) {
    ZEMFileUtil::saveFile(name, reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize());
}

}  // namespace

// Servers 0 to 199 are in file 0, 200 to 399 in file 1; server 450 is in file 2.
int32_t tmxAreaFileNumber(int32_t serverId) { return static_cast<int32_t>(std::floor(serverId / kKingdomsPerFile)); }

TmxIdMaps parseTMXAreaIds(const std::string& bytes) {
    const auto* root = verifiedRoot<Game::TMXAreaIds>(bytes);
    if (!root || !root->ids()) return {};
    TmxIdMaps kingdoms;
    for (const Game::AreaIds* kingdom : *root->ids()) {
        auto cells = readPairs(*kingdom);
        // One kingdom with unmatched lists discards the whole file, including those already read.
        if (!cells) return {};
        kingdoms.emplace(kingdom->id(), std::move(*cells));
    }
    return kingdoms;
}

std::optional<std::pair<int32_t, TmxIdMap>> parseTMXIds(const std::string& bytes) {
    const auto* root = verifiedRoot<Game::TMXIds>(bytes);
    if (!root) return std::nullopt;
    auto tiles = readPairs(*root);
    if (!tiles) return std::nullopt;
    return std::pair(root->id(), std::move(*tiles));
}

void serializeTMXIds(const TmxIdMaps& areas) {
    for (const auto& [areaId, tiles] : areas) {
        flatbuffers::FlatBufferBuilder builder;
        const auto [keys, values] = writePairs(builder, tiles);
        builder.Finish(Game::CreateTMXIds(builder, areaId, keys, values));
        save(fmt::format("battlemap_tmx_ids_{:02}.fbb", areaId), builder);
    }
}

void serializeTMXAreaIds(const TmxIdMaps& kingdoms) {
    for (int32_t file = 0; file < kAreaFiles; ++file) {
        flatbuffers::FlatBufferBuilder builder;
        std::vector<flatbuffers::Offset<Game::AreaIds>> entries;
        for (const auto& [serverId, cells] : kingdoms) {
            // With 100 files of 200 kingdoms, server ids from 0 to 19999 find a place.
            if (tmxAreaFileNumber(serverId) != file) continue;
            const auto [keys, values] = writePairs(builder, cells);
            entries.push_back(Game::CreateAreaIds(builder, serverId, keys, values));
        }
        builder.Finish(Game::CreateTMXAreaIds(builder, builder.CreateVector(entries)));
        save(fmt::format("tmx_area_ids_{:02}.fbb", file), builder);
    }
}
