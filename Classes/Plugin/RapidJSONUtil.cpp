#include "Classes/Plugin/RapidJSONUtil.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

#include "Engine/Core/Log.h"

namespace {

using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Far beyond any real message. Copying and destroying a tree recurse, so its depth must be bounded.
constexpr int32_t kMaxDepth = 128;
constexpr size_t kWriterChunkBytes = 1024;

Value GetByteArrayFormJson(const Json& json) {
    ValueByteArray array;
    if (!json.IsArray()) return array;
    array.bytes.reserve(json.Size());
    for (const Json& element : json.GetArray())
        array.bytes += static_cast<char>(element.IsInt64() ? element.GetInt64() : 0);
    return array;
}

Value parseValueFromJsonValue(const Json& json, int32_t depth) {
    if (depth > kMaxDepth) throw std::length_error("nested too deeply");
    switch (json.GetType()) {
        case rapidjson::kNullType: return {};
        case rapidjson::kFalseType: return false;
        case rapidjson::kTrueType: return true;
        case rapidjson::kStringType: return json.GetString();
        case rapidjson::kNumberType:
            if (json.IsDouble()) return json.GetDouble();
            return json.IsInt64() ? Value(json.GetInt64()) : Value(json.GetUint64());
        case rapidjson::kArrayType: {
            ValueVector vector;
            vector.reserve(json.Size());
            for (const Json& element : json.GetArray()) vector.push_back(parseValueFromJsonValue(element, depth + 1));
            return vector;
        }
        case rapidjson::kObjectType: {
            ValueMap map(json.MemberCount());
            for (const auto& [name, member] : json.GetObject()) {
                const std::string_view key(name.GetString(), name.GetStringLength());
                const bool isMessage = key.find("proto_") != key.npos;
                map.insert_or_assign(std::string(key), isMessage ? GetByteArrayFormJson(member)
                                                                 : parseValueFromJsonValue(member, depth + 1));
            }
            return map;
        }
    }
    engine::log("JSONType error:: %u", static_cast<unsigned>(json.GetType()));
    return {};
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
    // In place in one copy of the text, which spares a copy of every string; iteratively, so that no nesting can
    // exhaust the stack.
    std::string buffer = text;
    rapidjson::Document document;
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
    return document.HasParseError() ? Value() : parseValueFromJsonValue(document, 0);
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
