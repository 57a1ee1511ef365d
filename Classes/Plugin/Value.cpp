#include "Classes/Plugin/Value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr size_t kDecimalsRead = 7;

template <class Integer, class Number>
Integer saturate(Number number) {
    constexpr Integer kLowest = std::numeric_limits<Integer>::min(), kHighest = std::numeric_limits<Integer>::max();
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isnan(number)) return 0;
        if (number <= static_cast<Number>(kLowest)) return kLowest;
        if (number >= static_cast<Number>(kHighest)) return kHighest;
    } else {
        if (std::cmp_less(number, kLowest)) return kLowest;
        if (std::cmp_greater(number, kHighest)) return kHighest;
    }
    return static_cast<Integer>(number);
}

template <class Integer>
Integer leadingInteger(const char* text) {
    const int64_t number = std::strtoll(text, nullptr, 10);
    if (number < INT64_MAX) return saturate<Integer>(number);
    return saturate<Integer>(std::strtoull(text, nullptr, 10));
}

// With from_chars, because the decimal point must not follow the device's locale.
double leadingReal(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);
    if (const size_t point = text.find('.'); point != text.npos) text = text.substr(0, point + 1 + kDecimalsRead);
    double number = 0;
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
        value_pool::deallocate(block, sizeof(Container));
        throw;
    }
}

template <class Container>
void unbox(Container* container) noexcept {
    std::destroy_at(container);
    value_pool::deallocate(container, sizeof(Container));
}

template <class Container>
const Container& orEmpty(const Container* container) {
    static const Container* const empty = new Container();
    return container ? *container : *empty;
}

}  // namespace

const Value Value::Null;

Value::Value(ValueVector vector) : type_(Type::Vector), vector_(box<ValueVector>(std::move(vector))) {}
Value::Value(ValueMap map) : type_(Type::Map), map_(box<ValueMap>(std::move(map))) {}
Value::Value(ValueMapIntKey map) : type_(Type::IntKeyMap), intKeyMap_(box<ValueMapIntKey>(std::move(map))) {}
Value::Value(ValueByteArray bytes) : type_(Type::ByteArray), bytes_(box<ValueByteArray>(std::move(bytes))) {}

Value::Value(std::string_view text) : type_(Type::String) {
    if (text.size() <= kTextInPlace) {
        textLength_ = static_cast<uint8_t>(text.size());
        std::memcpy(textInPlace(), text.data(), text.size());
        textInPlace()[text.size()] = '\0';
    } else {
        text_ = box<std::string>(text);
        textLength_ = kTextInBlock;
    }
}

Value::Value(std::string&& text) : type_(Type::String) {
    if (text.size() <= kTextInPlace) {
        textLength_ = static_cast<uint8_t>(text.size());
        std::memcpy(textInPlace(), text.data(), text.size() + 1);
    } else {
        text_ = box<std::string>(std::move(text));
        textLength_ = kTextInBlock;
    }
}

Value Value::ofLong(int32_t number) {
    Value value(number);
    value.type_ = Type::Long;
    return value;
}

Value::Value(const Value& other) {
    std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(Value));
    switch (type_) {
        case Type::String:
            if (!holdsTextInPlace()) text_ = box<std::string>(*other.text_);
            break;
        case Type::Vector: vector_ = box<ValueVector>(*other.vector_); break;
        case Type::Map: map_ = box<ValueMap>(*other.map_); break;
        case Type::IntKeyMap: intKeyMap_ = box<ValueMapIntKey>(*other.intKeyMap_); break;
        case Type::ByteArray: bytes_ = box<ValueByteArray>(*other.bytes_); break;
        default: break;
    }
}

void Value::destroy() noexcept {
    switch (type_) {
        case Type::String:
            if (!holdsTextInPlace()) unbox(text_);
            break;
        case Type::Vector: unbox(vector_); break;
        case Type::Map: unbox(map_); break;
        case Type::IntKeyMap: unbox(intKeyMap_); break;
        case Type::ByteArray: unbox(bytes_); break;
        default: break;
    }
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::None: return true;
        case Type::Float:
        case Type::Double: return real_ == other.real_;
        case Type::String: return text() == other.text();
        case Type::Vector: return *vector_ == *other.vector_;
        case Type::Map: return *map_ == *other.map_;
        case Type::IntKeyMap: return *intKeyMap_ == *other.intKeyMap_;
        case Type::ByteArray: return *bytes_ == *other.bytes_;
        case Type::UnsignedLongLong: return unsigned_ == other.unsigned_;
        default: return signed_ == other.signed_;
    }
}

template <class Integer>
Integer Value::asInteger() const {
    switch (type_) {
        case Type::Float:
        case Type::Double: return saturate<Integer>(real_);
        case Type::String: return leadingInteger<Integer>(holdsTextInPlace() ? textInPlace() : text_->c_str());
        case Type::UnsignedLongLong: return saturate<Integer>(unsigned_);
        default: return ownsMemory() ? 0 : saturate<Integer>(signed_);
    }
}

uint8_t Value::asByte() const { return asInteger<uint8_t>(); }
int32_t Value::asInt() const { return asInteger<int32_t>(); }
uint32_t Value::asUnsignedInt() const { return asInteger<uint32_t>(); }
int64_t Value::asLongLong() const { return asInteger<int64_t>(); }
uint64_t Value::asUnsignedLongLong() const { return asInteger<uint64_t>(); }

float Value::asFloat() const {
    constexpr double kLimit = std::numeric_limits<float>::max();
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

bool Value::asBool() const { return isString() ? text() != "0" && text() != "false" : asDouble() != 0; }

std::string Value::asString() const {
    switch (type_) {
        case Type::None: return "";
        case Type::Byte: return std::string(1, static_cast<char>(signed_));
        case Type::Float: return fmt::format("{:.7f}", real_);
        case Type::Double: return fmt::format("{:.16f}", real_);
        case Type::Boolean: return signed_ ? "true" : "false";
        case Type::String: return std::string(text());
        case Type::UnsignedLongLong: return std::to_string(unsigned_);
        default: return ownsMemory() ? "" : std::to_string(signed_);
    }
}

const ValueVector& Value::asValueVector() const { return orEmpty(isVector() ? vector_ : nullptr); }
const ValueMap& Value::asValueMap() const { return orEmpty(isMap() ? map_ : nullptr); }
const ValueMapIntKey& Value::asIntKeyMap() const { return orEmpty(type_ == Type::IntKeyMap ? intKeyMap_ : nullptr); }
const ValueByteArray& Value::asValueByteArray() const { return orEmpty(type_ == Type::ByteArray ? bytes_ : nullptr); }

ValueVector& Value::editValueVector() {
    if (!isVector()) *this = ValueVector();
    return *vector_;
}

ValueMap& Value::editValueMap() {
    if (!isMap()) *this = ValueMap();
    return *map_;
}

const Value& Value::operator[](std::string_view key) const {
    const ValueMap& map = asValueMap();
    const auto found = map.find(key);
    return found == map.end() ? Null : found->second;
}
