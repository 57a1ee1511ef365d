#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/Plugin/ValuePool.h"

class Value;

/// Lets a standard map of texts be searched with a literal or a view, without building a string.
///
/// It is not `noexcept` on purpose: so the standard library keeps each key's hash in its node, and a map need not hash
/// a key again to link a new node in beside it, nor compare the texts of keys whose hashes differ.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using ValueVector = std::vector<Value>;

/// The members of an object, by name: the map that requests, replies and notifications carry. The members lie in one
/// block, in the order in which they came, with no block of their own: a reply's records have a handful of members
/// each, and are searched by comparing the names in turn. A map of more members keeps a table of their places by the
/// hash of their names after them in the same block. A member moves when the map grows or loses one before it, so a
/// reference into the map holds only until its next insertion or erasure. Two maps are equal when they hold the same
/// members, in whatever order.
class ValueMap {
public:
    using key_type = std::string;
    using mapped_type = Value;
    using value_type = std::pair<const std::string, Value>;
    using size_type = size_t;
    using difference_type = ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using pointer = value_type*;
    using const_pointer = const value_type*;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    ValueMap() noexcept = default;
    /// Takes room for so many members.
    explicit ValueMap(size_t room);
    ValueMap(std::initializer_list<value_type> members);
    template <class Iterator>
    ValueMap(Iterator first, Iterator last) {
        insert(first, last);
    }
    ValueMap(const ValueMap& other);
    ValueMap(ValueMap&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    ValueMap& operator=(const ValueMap& other);
    ValueMap& operator=(ValueMap&& other) noexcept;
    ValueMap& operator=(std::initializer_list<value_type> members);
    ~ValueMap() { release(); }

    iterator begin() noexcept;
    iterator end() noexcept;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }

    size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    size_t max_size() const noexcept { return UINT32_MAX / 2; }
    /// Keeps the room taken.
    void clear() noexcept;
    void reserve(size_t room);
    void swap(ValueMap& other) noexcept { std::swap(block_, other.block_); }
    friend void swap(ValueMap& one, ValueMap& other) noexcept { one.swap(other); }

    /// A lookup of a member that the map lacks is noted while the checks record what the game reads of the server's
    /// frames (Plugin/ValueReads.h); the map's own searches, to add or erase a member, are not.
    iterator find(std::string_view key) noexcept { return const_cast<iterator>(std::as_const(*this).find(key)); }
    const_iterator find(std::string_view key) const noexcept;
    size_t count(std::string_view key) const noexcept { return contains(key) ? 1 : 0; }
    bool contains(std::string_view key) const noexcept { return find(key) != end(); }
    /// Throws std::out_of_range for a missing member.
    Value& at(std::string_view key);
    const Value& at(std::string_view key) const;
    /// The member of that name, made empty if it is missing.
    Value& operator[](std::string_view key);

    std::pair<iterator, bool> insert(const value_type& member);
    std::pair<iterator, bool> insert(value_type&& member);
    template <class Pair, std::enable_if_t<std::is_constructible_v<value_type, Pair&&>, int> = 0>
    std::pair<iterator, bool> insert(Pair&& member) {
        return emplace(std::forward<Pair>(member));
    }
    iterator insert(const_iterator, const value_type& member);
    iterator insert(const_iterator, value_type&& member);
    template <class Iterator>
    void insert(Iterator first, Iterator last);
    void insert(std::initializer_list<value_type> members);

    template <class... Arguments>
    std::pair<iterator, bool> emplace(Arguments&&... arguments);
    template <class... Arguments>
    iterator emplace_hint(const_iterator, Arguments&&... arguments);
    /// Makes the member from `arguments` only if it is missing.
    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(std::string_view key, Arguments&&... arguments);
    template <class Mapped>
    std::pair<iterator, bool> insert_or_assign(std::string_view key, Mapped&& value);
    /// Adds a member whose name the map is known to lack, at the end, without searching for it first.
    template <class Mapped>
    iterator appendMissing(std::string_view key, Mapped&& value) {
        return append(key, std::forward<Mapped>(value));
    }

    /// Keeps the order of the others, and gives the member that followed.
    iterator erase(const_iterator position);
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    iterator erase(const_iterator first, const_iterator last);
    size_t erase(std::string_view key);
    /// Moves here the members of `source` whose names this map lacks; the others stay there.
    void merge(ValueMap& source);
    void merge(ValueMap&& source) { merge(source); }

    bool operator==(const ValueMap& other) const;

    /// The members' block, which tells this map from the others while the checks record what is read of the server's
    /// frames; none for a map that has never had room for a member.
    const void* storage() const noexcept { return block_; }

private:
    /// What the members' block begins with; the members follow, and after them, for a map of more than
    /// kMostSearchedInTurn of them, the table of their places.
    struct Block {
        uint32_t size;
        uint32_t room;
    };
    static constexpr size_t kMostSearchedInTurn = 12;

    value_type* members() const noexcept { return block_ ? reinterpret_cast<value_type*>(block_ + 1) : nullptr; }
    /// Slots of the table, each 0 or one more than the place of a member.
    uint32_t* slots() const noexcept;
    static size_t slotsFor(size_t room) noexcept;
    static size_t bytesFor(size_t room) noexcept;
    static size_t hashOf(std::string_view key) noexcept;
    /// The member of that name, or the end, unrecorded.
    const_iterator locate(std::string_view key) const noexcept;
    iterator locate(std::string_view key) noexcept { return const_cast<iterator>(std::as_const(*this).locate(key)); }
    /// Enters the member at `place` in the table, if the map keeps one.
    void enter(size_t place) noexcept;
    void enterAll() noexcept;
    /// Moves the members into a block with room for `room`.
    void relocate(size_t room);
    void release() noexcept;
    /// Makes a member that is known to be missing, at the end.
    template <class Key, class... Arguments>
    iterator append(Key&& key, Arguments&&... arguments);

    Block* block_ = nullptr;
};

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
    // One test of a mask for the containers, since every value that is moved from or destroyed asks.
    bool ownsMemory() const {
        constexpr uint32_t kContainers = 1u << uint8_t(Type::Vector) | 1u << uint8_t(Type::Map) |
                                         1u << uint8_t(Type::IntKeyMap) | 1u << uint8_t(Type::ByteArray);
        return (kContainers >> uint8_t(type_) & 1) || (type_ == Type::String && textLength_ == kTextInBlock);
    }
    char* textInPlace() { return reinterpret_cast<char*>(this) + offsetof(Value, textLength_) + 1; }
    const char* textInPlace() const { return reinterpret_cast<const char*>(this) + offsetof(Value, textLength_) + 1; }
    std::string_view text() const {
        return holdsTextInPlace() ? std::string_view(textInPlace(), textLength_) : std::string_view(*text_);
    }
    // In line, since a reply's values are moved several times on their way into the tree. Every kind is held in the
    // value's own bytes or by a pointer (a map is one), so a move copies them.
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
        ValueMap map_;
        ValueMapIntKey* intKeyMap_;
        ValueByteArray* bytes_;
    };
};

inline ValueMap::iterator ValueMap::begin() noexcept { return members(); }
inline ValueMap::iterator ValueMap::end() noexcept { return members() + size(); }
inline ValueMap::const_iterator ValueMap::begin() const noexcept { return members(); }
inline ValueMap::const_iterator ValueMap::end() const noexcept { return members() + size(); }
inline uint32_t* ValueMap::slots() const noexcept { return reinterpret_cast<uint32_t*>(members() + block_->room); }

inline ValueMap::iterator ValueMap::insert(const_iterator, const value_type& member) { return insert(member).first; }
inline ValueMap::iterator ValueMap::insert(const_iterator, value_type&& member) {
    return insert(std::move(member)).first;
}
inline void ValueMap::insert(std::initializer_list<value_type> members) { insert(members.begin(), members.end()); }

template <class Iterator>
void ValueMap::insert(Iterator first, Iterator last) {
    for (; first != last; ++first) emplace(*first);
}

template <class... Arguments>
ValueMap::iterator ValueMap::emplace_hint(const_iterator, Arguments&&... arguments) {
    return emplace(std::forward<Arguments>(arguments)...).first;
}

template <class Key, class... Arguments>
ValueMap::iterator ValueMap::append(Key&& key, Arguments&&... arguments) {
    if (size() == (block_ ? block_->room : 0)) {
        // What the member is made of may lie in this map, which growing moves, so it is made first.
        std::string name(std::forward<Key>(key));
        Value made(std::forward<Arguments>(arguments)...);
        relocate(std::max<size_t>(4, size() * 2));
        value_type* place = members() + block_->size;
        new (place) value_type(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                               std::forward_as_tuple(std::move(made)));
    } else {
        new (members() + block_->size)
            value_type(std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(key)),
                       std::forward_as_tuple(std::forward<Arguments>(arguments)...));
    }
    const size_t place = block_->size++;
    if (block_->room > kMostSearchedInTurn) enter(place);
    return members() + place;
}

template <class... Arguments>
std::pair<ValueMap::iterator, bool> ValueMap::try_emplace(std::string_view key, Arguments&&... arguments) {
    if (const iterator found = locate(key); found != end()) return {found, false};
    return {append(key, std::forward<Arguments>(arguments)...), true};
}

template <class... Arguments>
std::pair<ValueMap::iterator, bool> ValueMap::emplace(Arguments&&... arguments) {
    if constexpr (sizeof...(Arguments) == 2) {
        return [this]<class Key, class Mapped>(Key&& key, Mapped&& value) {
            if constexpr (std::is_convertible_v<Key&&, std::string_view>) {
                return try_emplace(std::string_view(key), std::forward<Mapped>(value));
            } else {
                value_type member(std::forward<Key>(key), std::forward<Mapped>(value));
                return try_emplace(member.first, std::move(member.second));
            }
        }(std::forward<Arguments>(arguments)...);
    } else if constexpr (sizeof...(Arguments) == 1) {
        return [this]<class Pair>(Pair&& member) {
            if constexpr (std::is_convertible_v<decltype((member.first)), std::string_view>) {
                return try_emplace(std::string_view(member.first), std::forward<Pair>(member).second);
            } else {
                value_type made(std::forward<Pair>(member));
                return try_emplace(made.first, std::move(made.second));
            }
        }(std::forward<Arguments>(arguments)...);
    } else {
        value_type member(std::forward<Arguments>(arguments)...);
        return try_emplace(member.first, std::move(member.second));
    }
}

template <class Mapped>
std::pair<ValueMap::iterator, bool> ValueMap::insert_or_assign(std::string_view key, Mapped&& value) {
    if (const iterator found = locate(key); found != end()) {
        found->second = std::forward<Mapped>(value);
        return {found, false};
    }
    return {append(key, std::forward<Mapped>(value)), true};
}
