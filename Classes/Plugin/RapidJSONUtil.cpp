#include "Classes/Plugin/RapidJSONUtil.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "Engine/Core/Log.h"

namespace {

using Json = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Far beyond any real message. Copying and destroying a tree recurse, so its depth must be bounded.
constexpr int32_t kMaxDepth = 128;
constexpr size_t kWriterChunkBytes = 1024;
/// The most room for the values of open containers that a thread keeps from one reply to the next.
constexpr size_t kMostRoomKept = 4 << 20;

/// The text as the reader reads it: where it is, and nothing else. The reader copies its stream into a register as it
/// begins a value and back as it ends it. A stream of two words, with where the text began, is read whole just after
/// one of them was stored, which the processor cannot forward from that store, so the reader waited at every value.
struct TextStream {
    using Ch = char;
    Ch Peek() const { return *at; }
    Ch Take() { return *at++; }
    /// Only the distances between positions are read, so a position is the address of its character.
    size_t Tell() const { return reinterpret_cast<size_t>(at); }
    // Only a reader that decodes in place writes to its stream, which this one does not.
    Ch* PutBegin() { std::abort(); }
    size_t PutEnd(Ch*) { std::abort(); }
    void Put(Ch) { std::abort(); }

    const char* at;
};

}  // namespace

template <>
struct rapidjson::StreamTraits<TextStream> {
    enum { copyOptimization = 1 };
};

namespace {

/// Builds the value tree as the reader goes, with no document in between, so that a large reply is walked once. The
/// values of the open containers wait on a stack, each member with its name; a container is made when it closes, at
/// once at its full size, of what waits above it, and then waits in turn among its parent's values.
class ValueTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueTreeBuilder> {
public:
    ValueTreeBuilder() : waiting_(std::exchange(spare().waiting, {})), names_(std::exchange(spare().names, {})) {}
    ValueTreeBuilder(const ValueTreeBuilder&) = delete;
    ValueTreeBuilder& operator=(const ValueTreeBuilder&) = delete;
    /// Leaves the stack's room to the thread's next reply, unless a huge one took it.
    ~ValueTreeBuilder() {
        // What a reply cut short left waiting; the rest was moved into its containers.
        for (Waiting& waiting : waiting_) std::destroy_at(waiting.value());
        waiting_.clear();
        names_.clear();
        if (waiting_.capacity() * sizeof(Waiting) + names_.capacity() > kMostRoomKept) return;
        spare().waiting = std::move(waiting_);
        spare().names = std::move(names_);
    }

    bool Null() { return add(Value()); }
    bool Bool(bool flag) { return add(flag); }
    bool Int(int number) { return add(int64_t{number}); }
    bool Uint(unsigned number) { return add(int64_t{number}); }
    bool Int64(int64_t number) { return add(number); }
    bool Uint64(uint64_t number) { return number <= uint64_t(INT64_MAX) ? add(int64_t(number)) : add(number); }
    bool Double(double number) { return add(number); }
    // A text ends at its first NUL, as the reader ends it.
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return add(std::string_view(text, size_t(std::find(text, text + length, '\0') - text)));
    }
    /// Names the member whose value comes next.
    bool Key(const char* name, rapidjson::SizeType length, bool) {
        if (bytes_) return true;
        // A serialised message comes as an array of byte values.
        constexpr std::string_view kMessageMark = "proto_";
        const std::string_view key(name, length);
        nextIsMessage_ = length >= kMessageMark.size() && key.find(kMessageMark) != std::string_view::npos;
        name_ = {static_cast<uint32_t>(names_.size()), length};
        names_.append(key);
        return true;
    }
    bool StartObject() { return open(false); }
    bool StartArray() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return bytes_ ? closeBytes() : close(); }
    bool EndArray(rapidjson::SizeType) { return bytes_ ? closeBytes() : close(); }

    bool isTooDeep() const { return tooDeep_; }
    Value take() { return std::move(root_); }

private:
    /// The byte array of a member named for a message: the low eight bits of each integer of its array, and 0 for any
    /// other element; a member that is no array gives an empty one. What an element holds is passed over.
    struct GetByteArrayFormJson {
        ValueByteArray array;
        bool fromArray = false;
        int32_t nesting = 0;

        /// An integer of a signed 64-bit value, as the tree would hold it, goes straight into its byte.
        void add(int64_t number) {
            if (fromArray && nesting == 1) array.bytes += static_cast<char>(number);
        }
        template <class Other>
        void add(const Other&) {
            if (fromArray && nesting == 1) array.bytes += '\0';
        }
    };

    /// Where a member's name lies in `names_`.
    struct Name {
        uint32_t start = 0;
        uint32_t length = 0;
    };

    /// A value of an open container; in an object, with the name of its member. The value moves by its bytes, as values
    /// do, and is moved out as its container closes, which leaves nothing to destroy: so the stack drops the entries of
    /// a closed container without a walk over them, and only those of a text cut short are destroyed with the builder.
    struct Waiting {
        template <class Made>
        Waiting(Made&& made, Name name) : name(name) {
            new (bytes) Value(std::forward<Made>(made));
        }
        Value* value() { return std::launder(reinterpret_cast<Value*>(bytes)); }
        alignas(Value) std::byte bytes[sizeof(Value)];
        Name name;
    };
    static_assert(std::is_trivially_destructible_v<Waiting>);

    /// A container that is open: where its values begin on the stack, and its own name in its parent.
    struct Open {
        size_t first = 0;
        Name name;
        bool isArray = false;
    };

    /// A number, flag, text or none.
    template <class Scalar>
    bool add(Scalar&& scalar) {
        if (bytes_) {
            bytes_->add(scalar);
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

    /// Adds a value to the open container, in an object under the name read last.
    template <class Made>
    void place(Made&& made) {
        if (open_.empty()) {
            root_ = Value(std::forward<Made>(made));
        } else {
            waiting_.emplace_back(std::forward<Made>(made), open_.back().isArray ? Name{} : name_);
        }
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
        open_.push_back({waiting_.size(), name_, isArray});
        return true;
    }

    /// One of 64 marks for a member's name: names of different marks are known to differ without comparing them.
    static uint64_t markOf(std::string_view name) {
        const size_t sum = name.size() * 7 + (name.empty() ? 0 : uint8_t(name.front()) + uint8_t(name.back()));
        return uint64_t{1} << (sum % 64);
    }

    /// Makes the closing container of the values that wait above its start. Of several members of one name, the last
    /// holds, in the place of the first; a member is searched for among those before it only when a name before it has
    /// its mark, as a record's handful of names seldom do.
    bool close() {
        const Open closing = open_.back();
        open_.pop_back();
        --depth_;
        const auto first = waiting_.begin() + ptrdiff_t(closing.first);
        Value made;
        if (closing.isArray) {
            ValueVector vector;
            vector.reserve(size_t(waiting_.end() - first));
            for (auto at = first; at != waiting_.end(); ++at) vector.push_back(std::move(*at->value()));
            made = Value(std::move(vector));
        } else {
            ValueMap& map = made.editValueMap();
            map.reserve(size_t(waiting_.end() - first));
            const std::string_view names = names_;
            uint64_t marks = 0;
            for (auto member = first; member != waiting_.end(); ++member) {
                const std::string_view name = names.substr(member->name.start, member->name.length);
                const uint64_t mark = markOf(name);
                if (marks & mark) {
                    map.insert_or_assign(name, std::move(*member->value()));
                } else {
                    map.appendMissing(name, std::move(*member->value()));
                    marks |= mark;
                }
            }
            if (first != waiting_.end()) names_.resize(first->name.start);
        }
        waiting_.erase(first, waiting_.end());
        name_ = closing.name;
        place(std::move(made));
        return true;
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

    /// The stack's room, kept between the replies of a thread.
    struct Spare {
        std::vector<Waiting> waiting;
        std::string names;
    };
    static Spare& spare() {
        static thread_local Spare kept;
        return kept;
    }

    Value root_;
    std::vector<Open> open_;
    std::vector<Waiting> waiting_;
    /// The names of the members that wait, one after another.
    std::string names_;
    /// The name of the member whose value comes next.
    Name name_;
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
    TextStream stream{text.c_str()};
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
