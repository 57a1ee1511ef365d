/*
 * Implements a tagged value for scalars, texts and containers, and the text-keyed map it can hold.
 * Scalars, short texts and the map's handle sit in the Value itself, the rest in blocks from
 * value_pool, and the type tells copying and destroy() what is owned. Conversions give zero, an
 * empty text or an empty container where a type does not fit. A ValueMap keeps its members side by
 * side in one block, with a hash table behind larger ones that must be rebuilt whenever members
 * change places. While value_reads records, it is told of lookups and of blocks copied, moved and
 * released.
 */
#include "Classes/Plugin/Value.h"

#include "Classes/Plugin/ValueReads.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

constexpr size_t kDecimalsRead = 7;

// Converts to the nearest value the type can hold: for uint8_t, 300 gives 255 and -5 gives 0.
// Fractions are cut towards zero.
template <class Integer, class Number>
Integer saturate(Number number) {
    constexpr Integer kLowest = std::numeric_limits<Integer>::min(), kHighest = std::numeric_limits<Integer>::max();
    if constexpr (std::is_floating_point_v<Number>) {
        // Converting a NaN to an integer is undefined, and it would pass both comparisons below.
        if (std::isnan(number)) return 0;
        if (number <= static_cast<Number>(kLowest)) return kLowest;
        // Must be >=, not >: the highest int64_t, 2^63 - 1, becomes 2^63 as a double, and that
        // number itself no longer fits the type.
        if (number >= static_cast<Number>(kHighest)) return kHighest;
    } else {
        // These compare by numeric value. With the plain operators a negative number could turn
        // into a huge unsigned one first.
        if (std::cmp_less(number, kLowest)) return kLowest;
        if (std::cmp_greater(number, kHighest)) return kHighest;
    }
    return static_cast<Integer>(number);
}

/// A whole number as the stream extraction of the type reads its decimal text. A negative number read into an
/// unsigned type of 32 or 64 bits is the negation of its magnitude there, as the stream gives it, so -1 is the largest
/// value; a magnitude beyond the type gives the largest value too. Everything else saturates.
template <class Integer>
Integer fromWhole(int64_t number) {
    if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) >= sizeof(uint32_t)) {
        if (number < 0) {
            // Negated as unsigned, because the lowest int64_t has no positive counterpart. For
            // uint32_t, -1 has magnitude 1 and gives 4294967295; -4294967297 has a magnitude
            // beyond the type and gives the same.
            const uint64_t magnitude = 0 - static_cast<uint64_t>(number);
            if (magnitude > std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
            return static_cast<Integer>(0 - static_cast<Integer>(magnitude));
        }
    }
    return saturate<Integer>(number);
}

template <class Integer>
Integer leadingInteger(const char* text) {
    const int64_t number = std::strtoll(text, nullptr, 10);
    // strtoll also returns INT64_MAX for anything larger, so such a text is read again as
    // unsigned. That lets "18446744073709551615" reach a uint64_t intact, while an int32_t gets
    // its highest value.
    if (number < INT64_MAX) return fromWhole<Integer>(number);
    return saturate<Integer>(std::strtoull(text, nullptr, 10));
}

// With from_chars, because the decimal point must not follow the device's locale.
double leadingReal(std::string_view text) {
    // For a text of blanks alone the search gives npos, and the minimum then removes the whole
    // text.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // from_chars accepts a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    // At most seven characters after the point are read: "1.123456789" gives 1.1234567. An
    // exponent counts among them, so "1.5e3" is 1500, but one that stands after seven decimals is
    // cut off.
    if (const size_t point = text.find('.'); point != text.npos) text = text.substr(0, point + 1 + kDecimalsRead);
    double number = 0;
    // On failure `number` keeps its 0, be it for a text without digits or for one out of range
    // such as "1e999". "inf" and "nan" do parse, and the next line turns them into 0.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::isfinite(number) ? number : 0;
}

/// A container for a value to hold, in a block of the pool.
template <class Container, class... Arguments>
Container* box(Arguments&&... arguments) {
    void* block = value_pool::allocate(sizeof(Container));
    try {
        return new (block) Container(std::forward<Arguments>(arguments)...);
    } catch (...) {
        // No Value owns the block yet, so it must go back to the pool here if the container's
        // constructor throws.
        value_pool::deallocate(block, sizeof(Container));
        throw;
    }
}

// Container must be the type given to box(), because the pool gets the block back by its size.
template <class Container>
void unbox(Container* container) noexcept {
    std::destroy_at(container);
    value_pool::deallocate(container, sizeof(Container));
}

template <class Container>
const Container& orEmpty(const Container* container) {
    // One empty container per type, never destroyed, so references to it stay valid even while
    // other static objects are torn down.
    static const Container* const empty = new Container();
    return container ? *container : *empty;
}

}  // namespace

const Value Value::Null;

Value::Value(ValueVector vector) : type_(Type::Vector), vector_(box<ValueVector>(std::move(vector))) {}
Value::Value(ValueMap map) : type_(Type::Map), map_(std::move(map)) {}
Value::Value(ValueMapIntKey map) : type_(Type::IntKeyMap), intKeyMap_(box<ValueMapIntKey>(std::move(map))) {}
Value::Value(ValueByteArray bytes) : type_(Type::ByteArray), bytes_(box<ValueByteArray>(std::move(bytes))) {}

Value::Value(std::string_view text) : type_(Type::String) {
    if (text.size() <= kTextInPlace) {
        textLength_ = static_cast<uint8_t>(text.size());
        std::memcpy(textInPlace(), text.data(), text.size());
        // Ended with a zero because asInteger() gives the text to strtoll. textLength_ holds the
        // length here, or kTextInBlock as the mark that text_ points to a block.
        textInPlace()[text.size()] = '\0';
    } else {
        text_ = box<std::string>(text);
        textLength_ = kTextInBlock;
    }
}

Value::Value(std::string&& text) : type_(Type::String) {
    if (text.size() <= kTextInPlace) {
        textLength_ = static_cast<uint8_t>(text.size());
        // The extra byte is the string's own terminating zero.
        std::memcpy(textInPlace(), text.data(), text.size() + 1);
    } else {
        text_ = box<std::string>(std::move(text));
        textLength_ = kTextInBlock;
    }
}

// Stored like the plain number and told apart by type alone. As operator== compares types first, a
// Long 5 does not equal an Int 5.
Value Value::ofLong(int32_t number) {
    Value value(number);
    value.type_ = Type::Long;
    return value;
}

Value::Value(const Value& other) {
    // Takes over the type, scalars and a text in place at one stroke. For the other types it also
    // copies pointers that belong to `other`, so the switch must replace each by a copy; a type
    // that owns memory and lacks a case would be freed twice.
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Value));
    switch (type_) {
        case Type::String:
            if (!holdsTextInPlace()) text_ = box<std::string>(*other.text_);
            break;
        case Type::Vector: vector_ = box<ValueVector>(*other.vector_); break;
        // Constructed in place, not assigned: the bytes of map_ still name the other map's block,
        // and an assignment would release it.
        case Type::Map: new (&map_) ValueMap(other.map_); break;
        case Type::IntKeyMap: intKeyMap_ = box<ValueMapIntKey>(*other.intKeyMap_); break;
        case Type::ByteArray: bytes_ = box<ValueByteArray>(*other.bytes_); break;
        default: break;
    }
}

// Leaves the type and the pointer as they were, so the value must be filled anew or end right
// after; a second call would free the same contents again.
void Value::destroy() noexcept {
    switch (type_) {
        case Type::String:
            if (!holdsTextInPlace()) unbox(text_);
            break;
        case Type::Vector: unbox(vector_); break;
        case Type::Map: std::destroy_at(&map_); break;
        case Type::IntKeyMap: unbox(intKeyMap_); break;
        case Type::ByteArray: unbox(bytes_); break;
        default: break;
    }
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: an integer 1 and a Double 1.0 are different values.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::None: return true;
        case Type::Float:
        case Type::Double: return real_ == other.real_;
        case Type::String: return text() == other.text();
        case Type::Vector: return *vector_ == *other.vector_;
        case Type::Map: return map_ == other.map_;
        case Type::IntKeyMap: return *intKeyMap_ == *other.intKeyMap_;
        case Type::ByteArray: return *bytes_ == *other.bytes_;
        case Type::UnsignedLongLong: return unsigned_ == other.unsigned_;
        default: return signed_ == other.signed_;
    }
}

// Reads any type as an integer: a Double 3.9 gives 3, the text "12abc" gives 12, a true Boolean 1,
// and a container 0.
template <class Integer>
Integer Value::asInteger() const {
    switch (type_) {
        case Type::Float:
        case Type::Double: return saturate<Integer>(real_);
        case Type::String: return leadingInteger<Integer>(holdsTextInPlace() ? textInPlace() : text_->c_str());
        case Type::UnsignedLongLong: return saturate<Integer>(unsigned_);
        default: return ownsMemory() ? 0 : fromWhole<Integer>(signed_);
    }
}

uint8_t Value::asByte() const { return asInteger<uint8_t>(); }
int32_t Value::asInt() const { return asInteger<int32_t>(); }
uint32_t Value::asUnsignedInt() const { return asInteger<uint32_t>(); }
int64_t Value::asLongLong() const { return asInteger<int64_t>(); }
uint64_t Value::asUnsignedLongLong() const { return asInteger<uint64_t>(); }

float Value::asFloat() const {
    constexpr double kLimit = std::numeric_limits<float>::max();
    // Clamped first, because converting a double beyond the range of float is undefined; 1e300
    // gives the largest float.
    return static_cast<float>(std::clamp(asDouble(), -kLimit, kLimit));
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Float:
        case Type::Double: return real_;
        case Type::String: return leadingReal(text());
        case Type::UnsignedLongLong: return static_cast<double>(unsigned_);
        default: return ownsMemory() ? 0 : static_cast<double>(signed_);
    }
}

// A text is false just when it is exactly "0" or "false"; "0.0" and "False" are true. Other types
// are true when their number is not 0.
bool Value::asBool() const { return isString() ? text() != "0" && text() != "false" : asDouble() != 0; }

std::string Value::asString() const {
    switch (type_) {
        case Type::None: return "";
        // A Byte is a character here: 65 gives "A", not "65".
        case Type::Byte: return std::string(1, static_cast<char>(signed_));
        // The number of decimals is fixed, so 1.5 comes out as "1.5000000", and a Double gets 16
        // of them.
        case Type::Float: return fmt::format("{:.7f}", real_);
        case Type::Double: return fmt::format("{:.16f}", real_);
        case Type::Boolean: return signed_ ? "true" : "false";
        case Type::String: return std::string(text());
        case Type::UnsignedLongLong: return std::to_string(unsigned_);
        default: return ownsMemory() ? "" : std::to_string(signed_);
    }
}

const ValueVector& Value::asValueVector() const { return orEmpty(isVector() ? vector_ : nullptr); }
// The reference is to the value's own map and lasts until the value is changed; for another type
// it is the shared empty map.
const ValueMap& Value::asValueMap() const { return isMap() ? map_ : orEmpty<ValueMap>(nullptr); }
const ValueMapIntKey& Value::asIntKeyMap() const { return orEmpty(type_ == Type::IntKeyMap ? intKeyMap_ : nullptr); }
const ValueByteArray& Value::asValueByteArray() const { return orEmpty(type_ == Type::ByteArray ? bytes_ : nullptr); }

// A value of another type loses its contents and becomes an empty list, so the returned reference
// can be filled at once. editValueMap() does the same for maps.
ValueVector& Value::editValueVector() {
    if (!isVector()) *this = ValueVector();
    return *vector_;
}

ValueMap& Value::editValueMap() {
    if (!isMap()) *this = ValueMap();
    return map_;
}

const Value& Value::operator[](std::string_view key) const {
    const ValueMap& map = asValueMap();
    const auto found = map.find(key);
    // A missing key, or a value that is no map, gives Null. Lookups can therefore be chained, as
    // in a["x"]["y"], with no test in between.
    return found == map.end() ? Null : found->second;
}

// Small maps have no table and are searched in turn. Above the limit there are at least two slots
// per member, rounded up to a power of two so that a mask can replace the remainder: a room of 100
// gets 256 slots. At most half are filled, so a search always meets an empty one.
size_t ValueMap::slotsFor(size_t room) noexcept { return room <= kMostSearchedInTurn ? 0 : std::bit_ceil(room * 2); }

// Allocation and release both compute the size from the room, which is why the block records its
// room.
size_t ValueMap::bytesFor(size_t room) noexcept {
    return sizeof(Block) + room * sizeof(value_type) + slotsFor(room) * sizeof(uint32_t);
}

size_t ValueMap::hashOf(std::string_view key) noexcept {
    constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;
    // The length enters the hash because the last word is filled up with zeros: "a" and "a"
    // followed by a zero byte would otherwise hash alike.
    uint64_t hash = key.size() * kSpread;
    const auto mix = [&](uint64_t word) {
        hash = (hash ^ word) * kSpread;
        // A multiplication carries bits upwards only, while the table's mask looks at the lowest
        // ones, so high bits are folded back down.
        hash ^= hash >> 29;
    };
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= key.size(); at += sizeof(uint64_t)) {
        uint64_t word;
        // Copied, because the key's bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, key.data() + at, sizeof(word));
        mix(word);
    }
    if (at < key.size()) {
        uint64_t word = 0;
        std::memcpy(&word, key.data() + at, key.size() - at);
        mix(word);
    }
    hash *= 0xFF51AFD7ED558CCDull;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

ValueMap::ValueMap(size_t room) { reserve(room); }

ValueMap::ValueMap(std::initializer_list<value_type> members) {
    reserve(members.size());
    insert(members);
}

ValueMap::ValueMap(const ValueMap& other) {
    reserve(other.size());
    for (const value_type& member : other) append(member.first, member.second);
    // A copy of a frame's map is read as the frame: a handler keeps what it needs, a screen its notification's.
    if (value_reads::isRecording() && value_reads::isKnown(other.block_)) [[unlikely]] {
        // An empty source leaves the copy without a block, and value_reads knows maps by their
        // blocks, so one is made.
        reserve(1);
        value_reads::noteCopied(other.block_, block_);
    }
}

ValueMap& ValueMap::operator=(const ValueMap& other) {
    if (this != &other) {
        // The copy is complete before anything is replaced, so if it throws, this map keeps its
        // members.
        ValueMap copy(other);
        swap(copy);
    }
    return *this;
}

ValueMap& ValueMap::operator=(ValueMap&& other) noexcept {
    if (this != &other) {
        release();
        block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
}

ValueMap& ValueMap::operator=(std::initializer_list<value_type> members) {
    ValueMap made(members);
    swap(made);
    return *this;
}

void ValueMap::clear() noexcept {
    if (!block_) return;
    std::destroy_n(members(), block_->size);
    block_->size = 0;
    // The block is kept for refilling, but its slots must be emptied: a leftover entry would lead
    // locate() to a destroyed member. Without a table the count is 0 and nothing is written.
    std::fill_n(slots(), slotsFor(block_->room), 0);
}

void ValueMap::reserve(size_t room) {
    // Grows to exactly the room asked for and never shrinks. Growing moves the members, so
    // iterators and references into the map become invalid.
    if (room > (block_ ? block_->room : 0)) relocate(room);
}

// The recorded lookup, for readers of the map. The map's own searches use locate(), so that
// adding, erasing and comparing do not count as reads.
ValueMap::const_iterator ValueMap::find(std::string_view key) const noexcept {
    const const_iterator found = locate(key);
    if (value_reads::isRecording()) [[unlikely]] {
        if (found == end()) {
            value_reads::noteMissed(block_, key);
        } else {
            value_reads::noteFound(block_, key);
        }
    }
    return found;
}

ValueMap::const_iterator ValueMap::locate(std::string_view key) const noexcept {
    const value_type* const first = members();
    const size_t count = size();
    if (count == 0) return first;
    if (const size_t slotCount = slotsFor(block_->room); slotCount > 0) {
        const uint32_t* const table = slots();
        // Starts at the slot the hash points to and steps on, wrapping at the end, until it meets
        // the key or an empty slot.
        for (size_t slot = hashOf(key) & (slotCount - 1);; slot = (slot + 1) & (slotCount - 1)) {
            if (table[slot] == 0) return first + count;
            // Slots hold the member's place plus one, so that 0 can mean empty.
            const value_type& member = first[table[slot] - 1];
            if (std::string_view(member.first) == key) return &member;
        }
    }
    // Names are short: those of another length are passed over at once, and the others compared here.
    for (const value_type* member = first; member != first + count; ++member) {
        const std::string& name = member->first;
        if (name.size() != key.size()) continue;
        size_t same = 0;
        while (same < key.size() && name[same] == key[same]) ++same;
        if (same == key.size()) return member;
    }
    return first + count;
}

Value& ValueMap::at(std::string_view key) { return const_cast<Value&>(std::as_const(*this).at(key)); }

const Value& ValueMap::at(std::string_view key) const {
    const const_iterator found = find(key);
    // Unlike Value::operator[], a missing key is an error here.
    if (found == end()) throw std::out_of_range(fmt::format("no member {} in the map", key));
    return found->second;
}

Value& ValueMap::operator[](std::string_view key) {
    const iterator found = locate(key);
    // A missing key is added. That may move the members to a larger block, so a reference obtained
    // earlier may no longer hold.
    return found != end() ? found->second : append(key)->second;
}

std::pair<ValueMap::iterator, bool> ValueMap::insert(const value_type& member) {
    return try_emplace(member.first, member.second);
}

std::pair<ValueMap::iterator, bool> ValueMap::insert(value_type&& member) {
    return try_emplace(member.first, std::move(member.second));
}

ValueMap::iterator ValueMap::erase(const_iterator position) {
    // The position must be that of a member; end() is not allowed.
    value_type* const first = members();
    const size_t place = size_t(position - first);
    std::destroy_at(first + place);
    for (size_t next = place + 1; next < block_->size; ++next) {
        // The members behind the gap move up by one, so order is kept. Erasing place 1 of 4
        // destroys it, then moves 2 to 1 and 3 to 2.
        new (first + next - 1) value_type(first[next].first, std::move(first[next].second));
        std::destroy_at(first + next);
    }
    --block_->size;
    // The places in the table are out of date after the shift, so it is rebuilt from the start.
    enterAll();
    // This place now holds the member that followed, or is the end, so a loop that erases must not
    // advance as well.
    return first + place;
}

ValueMap::iterator ValueMap::erase(const_iterator first, const_iterator last) {
    const size_t place = size_t(first - members());
    // Each step erases at the same place, because the next member moves into it. The count is
    // taken once, before the first erase makes `last` meaningless.
    for (ptrdiff_t left = last - first; left > 0; --left) erase(members() + place);
    return members() + place;
}

size_t ValueMap::erase(std::string_view key) {
    const const_iterator found = locate(key);
    if (found == end()) return 0;
    erase(found);
    return 1;
}

void ValueMap::merge(ValueMap& source) {
    if (&source == this) return;
    for (auto member = source.begin(); member != source.end();) {
        // A key that both maps have keeps its value here, and its member stays in the source.
        if (locate(member->first) != end()) {
            ++member;
            continue;
        }
        // Must come before the erase, which destroys the member whose key and value are taken.
        append(member->first, std::move(member->second));
        member = source.erase(member);
    }
}

bool ValueMap::operator==(const ValueMap& other) const {
    // The order of members does not matter: keys are unique, so equal sizes and a match for each
    // member here leave nothing over in the other map.
    return size() == other.size() && std::all_of(begin(), end(), [&other](const value_type& member) {
               const const_iterator found = other.locate(member.first);
               return found != other.end() && found->second == member.second;
           });
}

// Adds a member to the table without looking for its key, so it must be called once per member,
// after the member is in its place.
void ValueMap::enter(size_t place) noexcept {
    const size_t slotCount = slotsFor(block_->room);
    if (slotCount == 0) return;
    uint32_t* const table = slots();
    size_t slot = hashOf(members()[place].first) & (slotCount - 1);
    while (table[slot] != 0) slot = (slot + 1) & (slotCount - 1);
    table[slot] = static_cast<uint32_t>(place + 1);
}

void ValueMap::enterAll() noexcept {
    const size_t slotCount = slotsFor(block_->room);
    if (slotCount == 0) return;
    std::fill_n(slots(), slotCount, 0);
    for (size_t place = 0; place < block_->size; ++place) enter(place);
}

void ValueMap::relocate(size_t room) {
    // Tested before anything is allocated. The room must also be no smaller than the current size,
    // since all members are moved into it.
    if (room > max_size()) throw std::length_error("a map of too many members");
    Block* const fresh = new (value_pool::allocate(bytesFor(room))) Block{0, static_cast<uint32_t>(room)};
    value_type* const to = reinterpret_cast<value_type*>(fresh + 1);
    const size_t count = size();
    value_type* const from = members();
    try {
        for (; fresh->size < count; ++fresh->size) {
            // The size grows with each finished member, so the handler below knows how many to
            // undo. The key is copied, which may run out of memory; the value is moved.
            new (to + fresh->size) value_type(from[fresh->size].first, std::move(from[fresh->size].second));
        }
    } catch (...) {
        // Gives the values already moved back to the old members, whose keys were left alone, so
        // the map is as it was before the call.
        for (size_t place = 0; place < fresh->size; ++place) from[place].second = std::move(to[place].second);
        std::destroy_n(to, fresh->size);
        value_pool::deallocate(fresh, bytesFor(room));
        throw;
    }
    if (value_reads::isRecording() && block_) [[unlikely]]
        value_reads::noteMoved(block_, fresh);
    // Comes after noteMoved(), so that the record has passed to the new block before the old one
    // is reported as released.
    release();
    block_ = fresh;
    // The slots of a fresh block hold arbitrary bytes until this call clears and fills them.
    enterAll();
}

void ValueMap::release() noexcept {
    if (!block_) return;
    // Reported before the block goes back to the pool, which may hand the same address to another
    // map.
    if (value_reads::isRecording()) [[unlikely]]
        value_reads::noteReleased(block_);
    std::destroy_n(members(), block_->size);
    value_pool::deallocate(block_, bytesFor(block_->room));
    block_ = nullptr;
}
