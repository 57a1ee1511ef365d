#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A node of an XML property list. Reading is forgiving: what is absent, or of another kind, reads as empty or zero.
class PropertyList {
public:
    enum class Kind { None, String, Integer, Real, Boolean, Array, Dictionary };
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;

    /// Reads a file through the search paths. If it is missing or damaged, a fault names it and the result is empty.
    static PropertyList load(const std::string& fileName);
    /// As load(), for readers that only look. Programs that asked keepParsedFiles() parse a file once for the whole
    /// process and share what they parsed while the same bytes are read again; the game parses each time, so that
    /// lists that nothing reads any longer leave memory. What could not be read is never kept.
    static std::shared_ptr<const PropertyList> loadShared(const std::string& fileName);
    static void keepParsedFiles();
    /// The same for a document in memory; `name` is for the fault.
    static PropertyList parse(std::string xml, const std::string& name);

    Kind getKind() const { return kind_; }
    /// False for what is absent or could not be read.
    explicit operator bool() const { return kind_ != Kind::None; }

    /// Every scalar has a text: a number's as it was written, a boolean's "true" or "false".
    const std::string& asString() const { return text_; }
    int64_t asInt64(int64_t fallback = 0) const;
    int32_t asInt(int32_t fallback = 0) const { return static_cast<int32_t>(asInt64(fallback)); }
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    /// False for "", "0" and "false".
    bool asBool() const { return !text_.empty() && text_ != "0" && text_ != "false"; }
    const Array& asArray() const { return array_; }
    const Dictionary& asDictionary() const { return dictionary_; }

    bool has(std::string_view key) const { return dictionary_.contains(key); }
    const PropertyList& operator[](std::string_view key) const;

private:
    friend struct PropertyListReader;

    Kind kind_ = Kind::None;
    std::string text_;
    Array array_;
    Dictionary dictionary_;
};

}  // namespace engine
