/*
 * Finds members of a value map by key and turns them into plain C++ types. The scalar getters
 * share read(), which takes the fallback only when the key is absent, so a member of an unexpected
 * kind is still converted. The map and list getters go through valuemap_safe_get() and return
 * references, while the vector readers build new vectors from a list or from a text split at "|".
 * readKind() also reports a value outside the kinds its caller knows, but returns it unchanged.
 */
#include "Classes/Constants/ValueReaders.h"

#include <algorithm>

#include "Classes/Constants/Record.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

using record::find;

// The conversion comes in as a pointer to a Value member function, so one lookup serves every
// scalar type. T is deduced from both that pointer and the fallback, so the two must agree
// exactly.
template <class T>
T read(const ValueMap& map, std::string_view key, T (Value::*as)() const, T fallback) {
    const Value* value = find(map, key);
    return value ? (value->*as)() : fallback;
}

// Keeps length and order: element i of the result is element i of the list, whatever its kind,
// since nothing is skipped.
template <class T>
std::vector<T> convert(const ValueVector& values, T (Value::*as)() const) {
    std::vector<T> converted;
    converted.reserve(values.size());
    for (const Value& value : values) converted.push_back((value.*as)());
    return converted;
}

}  // namespace

bool valuemap_contains_key(const ValueMap& map, std::string_view key) { return find(map, key) != nullptr; }

// The reference points into the map or at the shared Value::Null, so it must not be used after the
// map is gone or the member is erased.
const Value& valuemap_safe_get(const ValueMap& map, std::string_view key) {
    const Value* value = find(map, key);
    return value ? *value : Value::Null;
}

int32_t valuemap_safe_get_int(const ValueMap& map, std::string_view key) { return try_get_int_value(map, key); }

bool isBaseType(const ValueMap& map, std::string_view key) { return read(map, key, &Value::isScalar, false); }
bool isValueVector(const ValueMap& map, std::string_view key) { return valuemap_safe_get(map, key).isVector(); }
bool isValueMap(const ValueMap& map, std::string_view key) { return valuemap_safe_get(map, key).isMap(); }

bool try_get_bool_value(const ValueMap& map, std::string_view key, bool fallback) {
    return read(map, key, &Value::asBool, fallback);
}

int32_t try_get_int_value(const ValueMap& map, std::string_view key, int32_t fallback) {
    return read(map, key, &Value::asInt, fallback);
}

int32_t readKind(const ValueMap& map, std::string_view key, std::initializer_list<int32_t> kinds,
                 std::string_view where, int32_t fallback) {
    const auto found = map.find(key);
    // An absent member returns before the check, so the fallback need not be one of the kinds and
    // is not noted.
    if (found == map.end()) return fallback;
    const int32_t kind = found->second.asInt();
    // With kinds {1, 2} and a member of 7, the 7 is noted and still returned; the caller has to
    // cope with it.
    weighKind(map, key, kind, kinds, where);
    return kind;
}

void weighKind(const ValueMap& map, std::string_view key, int32_t kind, std::initializer_list<int32_t> kinds,
               std::string_view where) {
    // Recording is tested first, so the search and the number's text cost nothing while it is off.
    if (value_reads::isRecording() && std::ranges::find(kinds, kind) == kinds.end()) [[unlikely]]
        value_reads::noteUnknown(map, key, std::to_string(kind), where);
}

int32_t try_get_long_value(const ValueMap& map, std::string_view key, int32_t fallback) {
    return read(map, key, &Value::asLong, fallback);
}

int64_t try_get_longlong_value(const ValueMap& map, std::string_view key, int64_t fallback) {
    return read(map, key, &Value::asLongLong, fallback);
}

double try_get_double_value(const ValueMap& map, std::string_view key, double fallback) {
    return read(map, key, &Value::asDouble, fallback);
}

std::string try_get_string_value(const ValueMap& map, std::string_view key, std::string fallback) {
    return read(map, key, &Value::asString, std::move(fallback));
}

const ValueMap& try_get_value_map(const ValueMap& map, std::string_view key) {
    return valuemap_safe_get(map, key).asValueMap();
}

// The fallback is returned by reference, not copied, so it has to outlive the use of the result; a
// temporary passed here lasts only to the end of the caller's full expression.
const ValueMap& try_get_value_map(const ValueMap& map, std::string_view key, const ValueMap& fallback) {
    return isValueMap(map, key) ? try_get_value_map(map, key) : fallback;
}

const ValueVector& try_get_value_vector(const ValueMap& map, std::string_view key) {
    return valuemap_safe_get(map, key).asValueVector();
}

const ValueVector& try_get_value_vector(const ValueMap& map, std::string_view key, const ValueVector& fallback) {
    return isValueVector(map, key) ? try_get_value_vector(map, key) : fallback;
}

std::vector<int32_t> toIntVector(const ValueVector& values) { return convert(values, &Value::asInt); }
std::vector<double> toDoubleVector(const ValueVector& values) { return convert(values, &Value::asDouble); }

std::vector<int32_t> toIntVector(const ValueMap& map, std::string_view key) {
    // A scalar is read as text first, so a lone 4 becomes "4" and gives one element, while "4|5"
    // gives two. An absent key is no base type and takes the list path below.
    if (isBaseType(map, key)) return getIntVectorFromString(try_get_string_value(map, key), "|");
    return toIntVector(try_get_value_vector(map, key));
}

std::vector<double> toDoubleVector(const ValueMap& map, std::string_view key) {
    if (isBaseType(map, key)) return getDoubleVectorFromString(try_get_string_value(map, key), "|");
    return toDoubleVector(try_get_value_vector(map, key));
}

void forEachValueMapVector(const ValueVector& values, const std::function<void(const ValueMap&)>& callback) {
    for (const Value& value : values) {
        if (value.isMap()) callback(value.asValueMap());
    }
}

void forEachValueMapVector(const ValueMap& map, std::string_view key,
                           const std::function<void(const ValueMap&)>& callback) {
    forEachValueMapVector(try_get_value_vector(map, key), callback);
}
