#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/Plugin/ValuePool.h"

class Value;

/// Lets a map be searched with a literal or a view, without building a string.
///
/// It is not `noexcept` on purpose: so the standard library keeps each key's hash in its node, and a map need not hash
/// a key again to link a new node in beside it, nor compare the texts of keys whose hashes differ. The node is no
/// larger for it in the allocator's terms, and the order of the members is the same.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>,
                                    PooledAllocator<std::pair<const std::string, Value>>>;
using ValueMapIntKey = std::unordered_map<int32_t, Value>;

/// The bytes of a serialised message.
struct ValueByteArray {
    std::string bytes;
    bool operator==(const ValueByteArray&) const = default;
};

/// One node of the trees that carry requests, replies, notification payloads and table rows. Every read succeeds: a
/// value of another kind is converted where that makes sense, and is zero or empty otherwise.
class Value {
public:
    enum class Type : uint8_t {
        None = 0,
        Byte = 1,
        Integer = 2,
        Unsigned = 3,
        Float = 4,
        Double = 5,
        Boolean = 6,
        String = 7,
        Vector = 8,
        Map = 9,
        IntKeyMap = 10,
        UnsignedLong = 12,
        Long = 13,
        UnsignedLongLong = 14,
        LongLong = 15,
        ByteArray = 16,
    };

    static const Value Null;

    Value() noexcept {}
    Value(uint8_t number) noexcept : type_(Type::Byte), signed_(number) {}
    Value(int32_t number) noexcept : type_(Type::Integer), signed_(number) {}
    Value(uint32_t number) noexcept : type_(Type::Unsigned), signed_(number) {}
    Value(int64_t number) noexcept : type_(Type::LongLong), signed_(number) {}
    Value(uint64_t number) noexcept : type_(Type::UnsignedLongLong), unsigned_(number) {}
    Value(float number) noexcept : type_(Type::Float), real_(number) {}
    Value(double number) noexcept : type_(Type::Double), real_(number) {}
    Value(bool flag) noexcept : type_(Type::Boolean), signed_(flag) {}
    Value(const char* text) : Value(std::string_view(text ? text : "")) {}
    Value(std::string_view text);
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(std::string&& text);
    Value(ValueVector vector);
    Value(ValueMap map);
    Value(ValueMapIntKey map);
    Value(ValueByteArray bytes);
    Value(const void*) = delete;  // would otherwise pass for a boolean

    template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, int> = 0>
    Value(Enum value) : Value(static_cast<int32_t>(value)) {}
    /// A list of numbers or texts.
    template <class Element>
    Value(const std::vector<Element>& elements) : Value(ValueVector(elements.begin(), elements.end())) {}

    /// The phone's `long` has 32 bits, so these two kinds have no C++ type of their own here.
    static Value ofLong(int32_t number);

    Value(const Value& other);
    Value(Value&& other) noexcept { take(other); }
    Value& operator=(Value other) noexcept {
        if (ownsMemory()) destroy();
        take(other);
        return *this;
    }
    ~Value() {
        if (ownsMemory()) destroy();
    }

    bool operator==(const Value& other) const;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isString() const { return type_ == Type::String; }
    bool isVector() const { return type_ == Type::Vector; }
    bool isMap() const { return type_ == Type::Map; }
    /// Anything but a list or a map.
    bool isScalar() const { return !isVector() && !isMap() && type_ != Type::IntKeyMap; }

    /// Fractions are cut toward zero; a number that the type cannot hold gives the nearest one that it can.
    uint8_t asByte() const;
    int32_t asInt() const;
    uint32_t asUnsignedInt() const;
    int32_t asLong() const { return asInt(); }
    int64_t asLongLong() const;
    uint64_t asUnsignedLongLong() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    const ValueByteArray& asValueByteArray() const;

    /// The held container, to be changed in place. A value of another kind becomes an empty one first.
    ValueVector& editValueVector();
    ValueMap& editValueMap();

    /// A member of a map; none if it is missing or this is no map.
    const Value& operator[](std::string_view key) const;

private:
    /// A text of up to this many bytes is held in the value itself, after its type and length and ended by a NUL, as
    /// most names, keys and numbers in texts are; a longer one in a block of its own.
    static constexpr size_t kTextInPlace = 13;
    static constexpr uint8_t kTextInBlock = UINT8_MAX;

    bool holdsTextInPlace() const { return type_ == Type::String && textLength_ != kTextInBlock; }
    bool ownsMemory() const {
        return (type_ >= Type::Vector && type_ <= Type::IntKeyMap) || type_ == Type::ByteArray ||
               (type_ == Type::String && textLength_ == kTextInBlock);
    }
    char* textInPlace() { return reinterpret_cast<char*>(this) + offsetof(Value, textLength_) + 1; }
    const char* textInPlace() const { return reinterpret_cast<const char*>(this) + offsetof(Value, textLength_) + 1; }
    std::string_view text() const {
        return holdsTextInPlace() ? std::string_view(textInPlace(), textLength_) : std::string_view(*text_);
    }
    // In line, since a reply's values are moved several times on their way into the tree. Every kind is held in the
    // value's own bytes or by a pointer, so a move copies them.
    void take(Value& other) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Value));
        other.type_ = Type::None;
        other.signed_ = 0;
    }
    void destroy() noexcept;
    template <class Integer>
    Integer asInteger() const;

    Type type_ = Type::None;
    /// Of a text held in place; kTextInBlock for one in a block.
    uint8_t textLength_ = 0;
    /// The rest of a text held in place begins here and goes on over the union.
    [[maybe_unused]] char textStart_[6] = {};
    union {
        int64_t signed_ = 0;
        uint64_t unsigned_;
        double real_;
        std::string* text_;
        ValueVector* vector_;
        ValueMap* map_;
        ValueMapIntKey* intKeyMap_;
        ValueByteArray* bytes_;
    };
};
