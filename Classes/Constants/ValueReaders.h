#pragma once

#include <functional>
#include <initializer_list>

#include "Classes/Plugin/Value.h"

// Reads from a value map. A member that is present is converted, whatever its kind; only an absent one gives the
// default. The try_get functions may leave the default out, which makes it zero or empty.

bool valuemap_contains_key(const ValueMap& map, std::string_view key);
inline bool containsKey(const ValueMap& map, std::string_view key) { return valuemap_contains_key(map, key); }
/// The member, or a value of kind none.
const Value& valuemap_safe_get(const ValueMap& map, std::string_view key);
int32_t valuemap_safe_get_int(const ValueMap& map, std::string_view key);

/// Present, and neither a list nor a map.
bool isBaseType(const ValueMap& map, std::string_view key);
bool isValueVector(const ValueMap& map, std::string_view key);
bool isValueMap(const ValueMap& map, std::string_view key);

bool try_get_bool_value(const ValueMap& map, std::string_view key, bool fallback = false);
int32_t try_get_int_value(const ValueMap& map, std::string_view key, int32_t fallback = 0);
int32_t try_get_long_value(const ValueMap& map, std::string_view key, int32_t fallback = 0);
int64_t try_get_longlong_value(const ValueMap& map, std::string_view key, int64_t fallback = 0);
double try_get_double_value(const ValueMap& map, std::string_view key, double fallback = 0);
/// A member that tells one of a few kinds, types or states apart, or the default where it is absent. A value that is
/// none of `kinds`, which the reader would take for none of them, is noted in the checks where it is read
/// (`value_reads::noteUnknown`), named by `where`, the reader's own name, for a map that came in no frame.
int32_t readKind(const ValueMap& map, std::string_view key, std::initializer_list<int32_t> kinds,
                 std::string_view where, int32_t fallback = 0);
/// The same for a value read already.
void weighKind(const ValueMap& map, std::string_view key, int32_t kind, std::initializer_list<int32_t> kinds,
               std::string_view where);
std::string try_get_string_value(const ValueMap& map, std::string_view key, std::string fallback = "");

/// These give the default for a member of another kind too.
const ValueMap& try_get_value_map(const ValueMap& map, std::string_view key);
const ValueMap& try_get_value_map(const ValueMap& map, std::string_view key, const ValueMap& fallback);
const ValueVector& try_get_value_vector(const ValueMap& map, std::string_view key);
const ValueVector& try_get_value_vector(const ValueMap& map, std::string_view key, const ValueVector& fallback);

std::vector<int32_t> toIntVector(const ValueVector& values);
std::vector<double> toDoubleVector(const ValueVector& values);
/// From a list, a single number or a text such as "4|5".
std::vector<int32_t> toIntVector(const ValueMap& map, std::string_view key);
std::vector<double> toDoubleVector(const ValueMap& map, std::string_view key);

/// Calls back with each element that is a map, and skips the others.
void forEachValueMapVector(const ValueVector& values, const std::function<void(const ValueMap&)>& callback);
void forEachValueMapVector(const ValueMap& map, std::string_view key,
                           const std::function<void(const ValueMap&)>& callback);
