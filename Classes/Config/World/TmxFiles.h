#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

/// An area's image ids by tile number, or a kingdom's area ids by cell.
using TmxIdMap = std::unordered_map<int32_t, int32_t>;
/// Several of those, by area id or by server id.
using TmxIdMaps = std::unordered_map<int32_t, TmxIdMap>;

/// The number of the file that holds a kingdom's areas.
int32_t tmxAreaFileNumber(int32_t serverId);

/// The kingdoms in the bytes of a file; none if it is damaged.
TmxIdMaps parseTMXAreaIds(const std::string& bytes);
/// The area's id and its tiles; nothing if the file is damaged.
std::optional<std::pair<int32_t, TmxIdMap>> parseTMXIds(const std::string& bytes);

/// Writes "battlemap_tmx_ids_NN.fbb" into the writable folder for each area.
void serializeTMXIds(const TmxIdMaps& areas);
/// Writes "tmx_area_ids_00.fbb" to "tmx_area_ids_99.fbb" there, also those without kingdoms.
void serializeTMXAreaIds(const TmxIdMaps& kingdoms);
