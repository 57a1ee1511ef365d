#include "Classes/Plugin/RapidJSONUtil.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <optional>

#include "Engine/Core/Log.h"

namespace {

using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Far beyond any real message. Copying and destroying a tree recurse, so its depth must be bounded.
constexpr int32_t kMaxDepth = 128;
constexpr size_t kWriterChunkBytes = 1024;
/// Room for the values that wait for their container, enough for most replies.
constexpr size_t kValuesAtFirst = 1024;

/// Builds the value tree as the reader goes, with no document in between, so that a large reply is walked once. The
/// finished values of the open arrays and objects wait on one stack, and an object's names on another, until their
/// container ends.
class ValueTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueTreeBuilder> {
public:
    ValueTreeBuilder() {
        values_.reserve(kValuesAtFirst);
        names_.reserve(kValuesAtFirst);
    }

    bool Null() { return add(Value()); }
    bool Bool(bool flag) { return add(flag); }
    bool Int(int number) { return add(int64_t{number}); }
    bool Uint(unsigned number) { return add(int64_t{number}); }
    bool Int64(int64_t number) { return add(number); }
    bool Uint64(uint64_t number) { return number <= uint64_t(INT64_MAX) ? add(int64_t(number)) : add(number); }
    bool Double(double number) { return add(number); }
    // A text ends at its first NUL, as the reader ends it.
    bool String(const char* text, rapidjson::SizeType, bool) { return add(text); }
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        if (bytes_) return true;
        names_.emplace_back(name, length);
        // A serialised message comes as an array of byte values.
        nextIsMessage_ = names_.back().find("proto_") != std::string::npos;
        return true;
    }
    bool StartObject() { return open(); }
    bool StartArray() { return open(true); }
    bool EndObject(rapidjson::SizeType count) {
        if (bytes_) return close();
        // Built where the tree keeps it, with its buckets for every member from the start.
        Value object{ValueMap(count)};
        ValueMap& map = object.editValueMap();
        const auto firstName = names_.end() - count;
        auto member = values_.end() - count;
        for (auto name = firstName; name != names_.end(); ++name, ++member) {
            map.insert_or_assign(std::move(*name), std::move(*member));
        }
        names_.erase(firstName, names_.end());
        values_.erase(values_.end() - count, values_.end());
        return finish(std::move(object));
    }
    bool EndArray(rapidjson::SizeType count) {
        if (bytes_) return close();
        ValueVector vector(std::make_move_iterator(values_.end() - count), std::make_move_iterator(values_.end()));
        values_.erase(values_.end() - count, values_.end());
        return finish(std::move(vector));
    }

    bool isTooDeep() const { return tooDeep_; }
    Value take() { return values_.empty() ? Value() : std::move(values_.back()); }

private:
    /// The byte array of a member named for a message: the low eight bits of each integer of its array, and 0 for any
    /// other element; a member that is no array gives an empty one. What an element holds is passed over.
    struct GetByteArrayFormJson {
        ValueByteArray array;
        bool fromArray = false;
        int32_t nesting = 0;

        void add(const Value& element) {
            if (fromArray && nesting == 1) {
                array.bytes += static_cast<char>(element.getType() == Value::Type::LongLong ? element.asLongLong() : 0);
            }
        }
    };

    /// A number, flag, text or none, made in its place on the stack.
    template <class Scalar>
    bool add(Scalar&& scalar) {
        if (bytes_) {
            bytes_->add(Value(std::forward<Scalar>(scalar)));
            return true;
        }
        if (std::exchange(nextIsMessage_, false)) return finish(ValueByteArray());
        if (tooDeepFor(0)) return false;
        values_.emplace_back(std::forward<Scalar>(scalar));
        return true;
    }

    bool open(bool isArray = false) {
        if (bytes_) {
            bytes_->add(Value());
            ++bytes_->nesting;
            // Bounded too, since the reader follows the nesting on the stack.
            return !tooDeepFor(bytes_->nesting);
        }
        if (std::exchange(nextIsMessage_, false)) {
            bytes_ = GetByteArrayFormJson{{}, isArray, 1};
            return true;
        }
        if (tooDeepFor(0)) return false;
        ++depth_;
        return true;
    }

    bool close() {
        if (--bytes_->nesting > 0) return true;
        ValueByteArray array = std::move(bytes_->array);
        bytes_.reset();
        values_.emplace_back(std::move(array));
        return true;
    }

    bool finish(Value container) {
        if (!bytes_ && container.getType() != Value::Type::ByteArray) --depth_;
        values_.push_back(std::move(container));
        return true;
    }

    /// Whether a value `more` levels below the open containers lies deeper than any real message.
    bool tooDeepFor(int32_t more) {
        tooDeep_ = depth_ + more > kMaxDepth;
        return tooDeep_;
    }

    std::vector<Value> values_;
    /// Short names are held in place, as most are.
    std::vector<std::string> names_;
    std::optional<GetByteArrayFormJson> bytes_;
    bool nextIsMessage_ = false;
    bool tooDeep_ = false;
    int32_t depth_ = 0;
};

/// The value tree of a JSON text, by the reader's events. The reader decodes each string into a small buffer of its
/// own, which its value then copies: decoding in place in a copy of the text would copy the whole text first, and a
/// large reply's copy is a large block for the heap to find, which makes it gather up its small free blocks first.
Value parseValueFromJsonValue(const std::string& text) {
    ValueTreeBuilder builder;
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    const bool read = !reader.Parse(stream, builder).IsError();
    if (builder.isTooDeep()) engine::log("parseValueFromJsonValue error %s", "nested too deeply");
    return read ? builder.take() : Value();
}

Json toJson(const Value& value, Allocator& allocator);

bool isWritten(const Value& value) { return !value.isNull() && value.getType() != Value::Type::ByteArray; }

Json toJsonText(const std::string& text, Allocator& allocator) {
    return Json(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

Json fromValueVectorToJSONValue(const ValueVector& vector, Allocator& allocator) {
    Json array(rapidjson::kArrayType);
    for (const Value& element : vector) {
        if (isWritten(element)) array.PushBack(toJson(element, allocator), allocator);
    }
    return array;
}

Json fromValueMapToJSONValue(const ValueMap& map, Allocator& allocator) {
    Json object(rapidjson::kObjectType);
    for (const auto& [key, member] : map) {
        if (isWritten(member)) object.AddMember(toJsonText(key, allocator), toJson(member, allocator), allocator);
    }
    return object;
}

Json fromIntKeyMapToJSONValue(const ValueMapIntKey& map, Allocator& allocator) {
    ValueMap named;
    for (const auto& [key, member] : map) named[std::to_string(key)] = member;
    return fromValueMapToJSONValue(named, allocator);
}

Json toJson(const Value& value, Allocator& allocator) {
    using enum Value::Type;
    switch (value.getType()) {
        case Float:
        case Double: return std::isfinite(value.asDouble()) ? Json(value.asDouble()) : Json();  // JSON has no NaN
        case Boolean: return Json(value.asBool());
        case String: return toJsonText(value.asString(), allocator);
        case Vector: return fromValueVectorToJSONValue(value.asValueVector(), allocator);
        case Map: return fromValueMapToJSONValue(value.asValueMap(), allocator);
        case IntKeyMap: return fromIntKeyMapToJSONValue(value.asIntKeyMap(), allocator);
        case UnsignedLongLong: return Json(value.asUnsignedLongLong());
        default: return Json(value.asLongLong());
    }
}

template <class Container>
std::string write(const Container& container, Json (*convert)(const Container&, Allocator&)) {
    Allocator allocator(kWriterChunkBytes);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    convert(container, allocator).Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

Value RapidJSONUtil::getValueFromJsonString(const std::string& text) try {
    return parseValueFromJsonValue(text);
} catch (const std::exception& error) {
    engine::log("parseValueFromJsonValue error %s", error.what());
    return {};
}

std::string RapidJSONUtil::getJsonString(const ValueMap& map) { return write(map, fromValueMapToJSONValue); }

std::string RapidJSONUtil::getJsonString(const ValueVector& vector) {
    return write(vector, fromValueVectorToJSONValue);
}

std::string RapidJSONUtil::getJsonString(const Value& value) {
    if (value.isMap()) return getJsonString(value.asValueMap());
    return value.isVector() ? getJsonString(value.asValueVector()) : "";
}
