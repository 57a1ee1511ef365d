#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/Plugin/Value.h"

/// Turns JSON text into a value tree and back. What cannot be read gives a value of kind none.
///
/// Integers become 64-bit values and a member whose name contains "proto_" becomes a byte array. In writing, none and
/// byte arrays are left out.
class RapidJSONUtil {
public:
    static Value getValueFromJsonString(const std::string& text);
    /// A file with ".yy" in its path is deciphered first.
    static Value getValueFromJsonFile(const std::string& path);
    static Value getValueFromWritableJsonFile(const std::string& name);
    /// Reads the first of these files that exists. Each is a name, and whether to try the writable folder first.
    static Value getValueFromJsonFile(const std::vector<std::pair<std::string, bool>>& candidates);

    static std::string getJsonString(const ValueMap& map);
    static std::string getJsonString(const ValueVector& vector);
    /// Empty unless the value is a list or a map.
    static std::string getJsonString(const Value& value);
};
