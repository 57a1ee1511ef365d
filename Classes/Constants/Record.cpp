/*
 * Finds members of value maps and converts them into typed fields. The readers that FIELD and
 * KIND_FIELD generate call find first, and a null result makes them reset or keep the field. On a
 * hit, the overload of convert that fits the field's type takes over, also for the elements of a
 * list.
 */
#include "Classes/Constants/Record.h"

#include "Classes/Plugin/ValueReads.h"

namespace record {

// The result points into `map` and must not outlive the entry.
const Value* find(const ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// With Keep, an absent key returns before noteFound, so only hits are noted here.
const Value* find(const ValueMap& map, std::string_view key, Missing missing) {
    if (missing == Missing::Reset) return find(map, key);
    const auto found = map.peek(key);
    if (found == map.end()) return nullptr;
    // What it takes counts as found, as a reader's find has it.
    if (value_reads::isRecording()) [[unlikely]]
        value_reads::noteFound(map.storage(), key);
    return &found->second;
}

void convert(const Value& value, bool& field) { field = value.asBool(); }
void convert(const Value& value, int32_t& field) { field = value.asInt(); }
void convert(const Value& value, uint32_t& field) { field = value.asUnsignedInt(); }
void convert(const Value& value, int64_t& field) { field = value.asLongLong(); }
void convert(const Value& value, uint64_t& field) { field = value.asUnsignedLongLong(); }
void convert(const Value& value, float& field) { field = value.asFloat(); }
void convert(const Value& value, double& field) { field = value.asDouble(); }
void convert(const Value& value, std::string& field) { field = value.asString(); }
void convert(const Value& value, Value& field) { field = value; }
void convert(const Value& value, ValueMap& field) { field = value.asValueMap(); }
void convert(const Value& value, ValueVector& field) { field = value.asValueVector(); }

}  // namespace record
