#include "Classes/Plugin/RapidJSONUtil.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/Core/Log.h"

namespace {

using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Far beyond any real message. Copying and destroying a tree recurse, so its depth must be bounded.
constexpr int32_t kMaxDepth = 128;
constexpr size_t kWriterChunkBytes = 1024;
/// The most room that a new container takes at first for what its neighbours held: enough for the records of a list,
/// which are alike, and little to waste where they are not.
constexpr size_t kMostRoomGuessed = 64;

/// Builds the value tree as the reader goes, with no document in between, so that a large reply is walked once. Each
/// value is made where the tree keeps it: a container is placed in its parent as it opens and takes its members as they
/// come. A container takes room at first for as many members as the last one closed at its depth held, so that the
/// records of a list are each built in one go. An object is laid out as if its buckets had been made for all its
/// members before the first: one whose room was guessed wrong is laid out again, in the order of its members, so that
/// the order in which a map is walked does not depend on its neighbours.
class ValueTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueTreeBuilder> {
public:
    bool Null() { return add(Value()); }
    bool Bool(bool flag) { return add(flag); }
    bool Int(int number) { return add(int64_t{number}); }
    bool Uint(unsigned number) { return add(int64_t{number}); }
    bool Int64(int64_t number) { return add(number); }
    bool Uint64(uint64_t number) { return number <= uint64_t(INT64_MAX) ? add(int64_t(number)) : add(number); }
    bool Double(double number) { return add(number); }
    // A text ends at its first NUL, as the reader ends it.
    bool String(const char* text, rapidjson::SizeType, bool) { return add(text); }
    /// Makes the member, which the value that follows fills in; the last of several members of one name holds.
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        if (bytes_) return true;
        // A serialised message comes as an array of byte values.
        constexpr std::string_view kMessageMark = "proto_";
        nextIsMessage_ = length >= kMessageMark.size() &&
                         std::string_view(name, length).find(kMessageMark) != std::string_view::npos;
        const auto [member, isNew] = open_.back().map->emplace(
            std::piecewise_construct, std::forward_as_tuple(name, length), std::forward_as_tuple());
        if (isNew) members_.push_back(&*member);
        member_ = &member->second;
        return true;
    }
    bool StartObject() { return open(false); }
    bool StartArray() { return open(true); }
    bool EndObject(rapidjson::SizeType count) { return bytes_ ? closeBytes() : close(count); }
    bool EndArray(rapidjson::SizeType count) { return bytes_ ? closeBytes() : close(count); }

    bool isTooDeep() const { return tooDeep_; }
    Value take() { return std::move(root_); }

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

    /// A container that is open, where its members go.
    struct Open {
        ValueMap* map = nullptr;
        ValueVector* vector = nullptr;
        /// Of an object: the members for which it took room, and where its own begin among `members_`.
        size_t room = 0;
        size_t firstMember = 0;
    };

    /// The room that was taken by the last container of a kind closed at some depth.
    struct Room {
        uint32_t members = 0;
        uint32_t elements = 0;
    };

    /// A number, flag, text or none, made in its place.
    template <class Scalar>
    bool add(Scalar&& scalar) {
        if (bytes_) {
            bytes_->add(Value(std::forward<Scalar>(scalar)));
            return true;
        }
        if (std::exchange(nextIsMessage_, false)) {
            place(ValueByteArray());
            return true;
        }
        if (tooDeepFor(0)) return false;
        place(std::forward<Scalar>(scalar));
        return true;
    }

    /// Puts a value where the open container takes its next member: in an object, the member that the name read last
    /// made.
    template <class Made>
    Value& place(Made&& made) {
        if (open_.empty()) {
            root_ = Value(std::forward<Made>(made));
            return root_;
        }
        const Open& parent = open_.back();
        if (parent.vector) return parent.vector->emplace_back(std::forward<Made>(made));
        *member_ = Value(std::forward<Made>(made));
        return *member_;
    }

    bool open(bool isArray) {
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
        if (rooms_.size() < size_t(depth_)) rooms_.resize(depth_);
        const Room& room = rooms_[depth_ - 1];
        if (isArray) {
            ValueVector& vector = place(ValueVector()).editValueVector();
            vector.reserve(std::min<size_t>(room.elements, kMostRoomGuessed));
            open_.push_back({nullptr, &vector});
        } else {
            ValueMap& map = place(ValueMap()).editValueMap();
            const size_t guessed = std::min<size_t>(room.members, kMostRoomGuessed);
            if (guessed > 0) map.reserve(guessed);
            open_.push_back({&map, nullptr, guessed, members_.size()});
        }
        return true;
    }

    bool close(rapidjson::SizeType count) {
        Room& room = rooms_[depth_ - 1];
        const Open& closing = open_.back();
        if (closing.vector) {
            room.elements = count;
        } else {
            room.members = count;
            if (closing.room != count) layOutAgain(*closing.map, count, closing.firstMember);
            members_.resize(closing.firstMember);
        }
        open_.pop_back();
        --depth_;
        return true;
    }

    /// Moves the members into buckets made for `count` of them, in the order in which they came.
    void layOutAgain(ValueMap& map, size_t count, size_t firstMember) {
        ValueMap laidOut(count);
        for (auto member = members_.begin() + firstMember; member != members_.end(); ++member) {
            laidOut.insert(map.extract((*member)->first));
        }
        map.swap(laidOut);
    }

    bool closeBytes() {
        if (--bytes_->nesting > 0) return true;
        ValueByteArray array = std::move(bytes_->array);
        bytes_.reset();
        place(std::move(array));
        return true;
    }

    /// Whether a value `more` levels below the open containers lies deeper than any real message.
    bool tooDeepFor(int32_t more) {
        tooDeep_ = depth_ + more > kMaxDepth;
        return tooDeep_;
    }

    Value root_;
    std::vector<Open> open_;
    std::vector<Room> rooms_;
    /// The members of the open objects, each object's in the order in which they came.
    std::vector<ValueMap::value_type*> members_;
    /// The member that the value which comes next fills in.
    Value* member_ = nullptr;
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
