/*
 * Implements a JSON value as a variant whose arrays and objects sit in reference-counted nodes
 * that are copied on write. Reads go through get() and leave the sharing alone, while changes go
 * through edit(), which first gives the value a node of its own and then marks it lent. Later
 * copies do not share a lent node until settle() clears the mark, so non-const access can cost a
 * whole copy even when nothing is assigned. The lookup hooks and the slot for freed memory are
 * kept per thread.
 */
#include "Sandbox/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace sandbox {
namespace {

// Stands for whatever a const lookup does not find, so that lookups can be chained without adding
// anything.
const Json kNull;
thread_local Json::MissedLookup missedLookup = nullptr;
thread_local Json::Lookup lookup = nullptr;

/// See Json::reuseFreedMemory().
thread_local bool reusingMemory = false;
// Holds at most one block; freedBytes means something only while this is not null.
thread_local void* freedMemory = nullptr;
thread_local size_t freedBytes = 0;

int64_t truncate(double number) {
    constexpr double kLimit = 0x1p63;
    if (std::isnan(number)) return 0;
    return number >= kLimit ? INT64_MAX : number <= -kLimit ? INT64_MIN : static_cast<int64_t>(number);
}

// from_chars leaves its target alone when it fails, so the fallback survives a text with no
// leading number or one out of range. As an integer, "12abc" gives 12 and "3.9" gives 3, but " 5"
// gives the fallback, as spaces are not skipped.
template <class Number>
Number leadingNumber(const std::string& text, Number fallback) {
    std::from_chars(text.data(), text.data() + text.size(), fallback);
    return fallback;
}

// The values are references into the map, so the list must not outlive it.
template <class Value, class Map>
std::vector<std::pair<std::string, Value&>> presentMembers(Map& map) {
    std::vector<std::pair<std::string, Value&>> members;
    for (auto& [key, value] : map) {
        if (!value.isNull()) members.emplace_back(key, value);
    }
    return members;
}

// Goes by value, not type: 3.0, "3" and null are whole, 3.5 and NaN are not.
bool isWhole(const Json& number) { return number.asDouble() == std::floor(number.asDouble()); }

}  // namespace

template <class Content>
struct Json::Shared<Content>::Node {
    explicit Node(Content value) : content(std::move(value)) {}

    static void* operator new(size_t bytes) {
        // Array and object nodes use the same slot, so the sizes have to match exactly.
        if (freedMemory && freedBytes == bytes) return std::exchange(freedMemory, nullptr);
        return ::operator new(bytes);
    }
    static void operator delete(void* memory, size_t bytes) {
        if (!reusingMemory || freedMemory) return ::operator delete(memory);
        freedMemory = memory;
        freedBytes = bytes;
    }

    std::atomic<uint32_t> owners{1};
    /// Set by edit(): references into the content may be out.
    bool lent = false;
    /// 0 until asked for.
    std::atomic<uint64_t> identity{0};
    Content content;
};

template <class Content>
Json::Shared<Content>::Shared(Content content) : node_(new Node(std::move(content))) {}

// Copying lent content sends each nested item or member through this same choice: what is lent is
// copied too, the rest is shared.
template <class Content>
Json::Shared<Content>::Shared(const Shared& other) : node_(other.node_) {
    if (!node_) return;
    if (node_->lent) {
        node_ = new Node(node_->content);
    } else {
        // Relaxed order is enough, as the owner being copied from keeps the node alive.
        node_->owners.fetch_add(1, std::memory_order_relaxed);
    }
}

template <class Content>
Json::Shared<Content>::~Shared() {
    // The last owner frees the node, and acquire with release makes the other owners' use of it
    // happen before that.
    if (node_ && node_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
}

template <class Content>
const Content& Json::Shared<Content>::get() const {
    // A moved-from value has no node and reads as an empty array or object.
    static const Content kMovedAway;
    return node_ ? node_->content : kMovedAway;
}

template <class Content>
Content& Json::Shared<Content>::edit() {
    // The other owners' last reads happen before their release, which this acquires.
    if (!node_) {
        node_ = new Node(Content());
    } else if (node_->owners.load(std::memory_order_acquire) != 1) {
        *this = Shared(Content(node_->content));
    }
    // Needed even if the node had one owner all along: after `Json& food = a["food"]; Json b = a;
    // food = 1;` b would show the 1 if it shared the node.
    node_->lent = true;
    return node_->content;
}

// Numbers start at 1, as 0 means not asked yet or no node. Editing in place keeps the number,
// while a copied node starts without one.
template <class Content>
uint64_t Json::Shared<Content>::identity() const {
    static std::atomic<uint64_t> lastIdentity{0};
    if (!node_) return 0;
    uint64_t known = node_->identity.load(std::memory_order_acquire);
    if (known != 0) return known;
    const uint64_t made = lastIdentity.fetch_add(1, std::memory_order_relaxed) + 1;
    // Of two threads that ask at once, the first to set it gives it to both.
    return node_->identity.compare_exchange_strong(known, made, std::memory_order_acq_rel) ? made : known;
}

// Content that has not been edited holds none that has, as editing a member edits what holds it first: the walk
// ends there.
template <>
void Json::Shared<Json::Array>::settle() {
    if (!node_ || !node_->lent) return;
    // A lent node has a single owner, so no other copy sees this change. The items are reached
    // through the node, as edit() would set the mark again.
    node_->lent = false;
    for (Json& item : node_->content) item.settle();
}

template <>
void Json::Shared<Json::Object>::settle() {
    if (!node_ || !node_->lent) return;
    node_->lent = false;
    for (auto& member : node_->content.members) member.second.settle();
}

void Json::settle() {
    if (auto* items = std::get_if<Shared<Array>>(&value_)) items->settle();
    if (auto* object = std::get_if<Shared<Object>>(&value_)) object->settle();
}

// The template's members are defined in this source only, so they are instantiated here for
// Json_Text.cpp, which calls get().
template class Json::Shared<Json::Array>;
template class Json::Shared<Json::Object>;

// Of two members with the same key the later wins. Setting members edits the object, so unless the
// list is empty it starts out lent.
Json::Json(std::initializer_list<Member> members) : value_(Shared<Object>(Object())) {
    for (const Member& member : members) (*this)[member.key] = member.value;
}

Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

Json& Json::operator=(Json other) noexcept {
    value_ = std::move(other.value_);
    return *this;
}

// The object is not tentative, so it is empty but not null, unlike Json().
Json Json::object() { return Json(std::initializer_list<Member>()); }

Json Json::array(std::initializer_list<Json> items) {
    Json array;
    array.value_ = Shared<Array>(Array(items));
    return array;
}

// Going through uint8_t keeps the numbers within 0 to 255, even where char is signed.
Json Json::bytes(std::string_view data) { return std::vector<uint8_t>(data.begin(), data.end()); }

// Looking up a["b"]["c"] in a null, non-const `a` leaves two nested tentative objects around a
// null, and all of them still count as null. Once c is set, both are objects although their flags
// stay.
bool Json::isNull() const {
    const auto* object = std::get_if<Shared<Object>>(&value_);
    if (!object) return std::holds_alternative<std::monostate>(value_);
    return object->get().tentative &&
           std::all_of(map().begin(), map().end(), [](const auto& member) { return member.second.isNull(); });
}

bool Json::isNumber() const {
    return std::holds_alternative<int64_t>(value_) || std::holds_alternative<double>(value_);
}

bool Json::isObject() const { return std::holds_alternative<Shared<Object>>(value_) && !isNull(); }

bool Json::asBool() const { return asDouble() != 0 || (isString() && asString() == "true"); }

// A text is read as an integer, so "1e3" gives 1 here but 1000 in asDouble().
int64_t Json::asInt(int64_t fallback) const {
    if (const auto* integer = std::get_if<int64_t>(&value_)) return *integer;
    if (const auto* text = std::get_if<std::string>(&value_)) return leadingNumber(*text, fallback);
    if (const auto* real = std::get_if<double>(&value_)) return truncate(*real);
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
    return fallback;
}

double Json::asDouble(double fallback) const {
    if (const auto* real = std::get_if<double>(&value_)) return *real;
    if (const auto* text = std::get_if<std::string>(&value_)) {
        const double number = leadingNumber(*text, fallback);
        // "inf" and "nan" parse as numbers, but only a stored double may return them.
        return std::isfinite(number) ? number : fallback;
    }
    return isNumber() || std::holds_alternative<bool>(value_) ? static_cast<double>(asInt()) : fallback;
}

std::string Json::asString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* integer = std::get_if<int64_t>(&value_)) return std::to_string(*integer);
    if (const auto* real = std::get_if<double>(&value_)) return fmt::to_string(*real);
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    return std::string(fallback);
}

// Reverses bytes(). A number keeps its low eight bits, so 256 gives a zero byte.
std::string Json::asBytes() const {
    std::string data;
    for (const Json& byte : *this) data += static_cast<char>(byte.asInt());
    return data;
}

// "1||3" gives "1", "" and "3", but "1|" gives only "1", as the loop ends once `start` reaches the
// size. The number 7 gives one piece, "7".
Json Json::split(char separator) const {
    if (isArray()) return *this;
    Json pieces = array();
    const std::string* own = findText();
    const std::string copied = own ? std::string() : asString();
    const std::string_view text = own ? std::string_view(*own) : std::string_view(copied);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push(Json(text.substr(start, end - start)));
        start = end + 1;
    }
    return pieces;
}

size_t Json::size() const {
    if (isArray()) return static_cast<size_t>(end() - begin());
    return static_cast<size_t>(
        std::ranges::count_if(map(), [](const auto& member) { return !member.second.isNull(); }));
}

// Includes null members, which callers have to skip themselves.
const Json::Map& Json::map() const {
    static const Map kNone;
    const auto* object = std::get_if<Shared<Object>>(&value_);
    return object ? object->get().members : kNone;
}

// Throws std::bad_variant_access for anything but an array, so callers test isArray() first.
Json::Array& Json::editArray() { return std::get<Shared<Array>>(value_).edit(); }

void Json::watchMissedLookups(MissedLookup watch) { missedLookup = watch; }

void Json::watchLookups(Lookup watch) { lookup = watch; }

const void* Json::contentId() const {
    if (const auto* object = std::get_if<Shared<Object>>(&value_)) return object->address();
    if (const auto* items = std::get_if<Shared<Array>>(&value_)) return items->address();
    return nullptr;
}

void Json::reuseFreedMemory(bool on) {
    reusingMemory = on;
    if (!on) ::operator delete(std::exchange(freedMemory, nullptr));
}

uint64_t Json::membersId() const {
    const auto* object = std::get_if<Shared<Object>>(&value_);
    return object ? object->identity() : 0;
}

const Json& Json::operator[](const Key& key) const {
    // In an array the key is an index: "2" gives the third item, and "x" becomes SIZE_MAX, for
    // which at() gives null.
    if (isArray()) return at(leadingNumber(key.text, SIZE_MAX));
    const auto found = map().find(key.text);
    if (lookup) [[unlikely]] {
        if (const auto* object = std::get_if<Shared<Object>>(&value_))
            lookup(object->address(), key.text, found != map().end() && !found->second.isNull());
    }
    if (found != map().end()) return found->second;
    if (missedLookup && std::holds_alternative<Shared<Object>>(value_)) missedLookup(membersId(), key.text);
    return kNull;
}

// Edits the object even when the caller only reads: shared content is separated and a missing key
// gets a null member, which counts as absent. Reading through a const value avoids both.
Json& Json::operator[](const Key& key) {
    if (std::holds_alternative<std::monostate>(value_)) value_ = Shared<Object>(Object{.tentative = true});
    if (auto* object = std::get_if<Shared<Object>>(&value_)) {
        Json& member = object->edit().members[key.text];
        if (missedLookup && member.isNull()) missedLookup(object->identity(), key.text);
        return member;
    }
    // Arrays do not grow here: "5" throws for three items, and any key throws for a text or
    // number, whose size is 0.
    if (const size_t index = leadingNumber(key.text, SIZE_MAX); index < size()) return begin()[index];
    throw std::logic_error("no room for the member \"" + key.text + "\" in what is not an object");
}

void Json::erase(const Key& key) {
    if (!isObject()) return;
    Object& object = std::get<Shared<Object>>(value_).edit();
    // An object that loses its last member stays an empty object instead of turning null.
    object.tentative = false;
    object.members.erase(key.text);
}

// Nested objects are replaced, not merged: {"a":{"x":1}} with {"a":{"y":2}} gives {"a":{"y":2}}.
// Null members of `other` are skipped, so they remove nothing.
Json& Json::merge(const Json& other) {
    for (const auto& [key, value] : other.members()) (*this)[key] = value;
    return *this;
}

Json Json::pick(std::initializer_list<Key> keys) const {
    Json picked = object();
    for (const Key& key : keys) picked[key] = (*this)[key];
    return picked;
}

// Counts as an edit, as the references allow changes. The list is made up front, so members added
// while looping over it do not appear.
std::vector<std::pair<std::string, Json&>> Json::members() & {
    auto* object = std::get_if<Shared<Object>>(&value_);
    if (!object || isNull()) return {};
    if (lookup) [[unlikely]]
        lookup(object->address(), "", true);
    return presentMembers<Json>(object->edit().members);
}

std::vector<std::pair<std::string, const Json&>> Json::members() const& {
    if (lookup) [[unlikely]] {
        if (const auto* object = std::get_if<Shared<Object>>(&value_)) lookup(object->address(), "", true);
    }
    return presentMembers<const Json>(map());
}

std::vector<std::string> Json::keys() const {
    std::vector<std::string> names;
    for (const auto& member : members()) names.push_back(member.first);
    return names;
}

Json Json::values() const {
    Json items = isArray() ? *this : array();
    for (const auto& member : members()) items.push(member.second);
    return items;
}

const Json& Json::at(size_t index) const { return isArray() && index < size() ? begin()[index] : kNull; }

// Taking the item by value lets an array push one of its own items, which is copied before the
// array grows.
Json& Json::push(Json item) {
    if (isNull()) value_ = Shared<Array>(Array());
    if (!isArray()) throw std::logic_error("an item is pushed to what is not an array");
    return editArray().emplace_back(std::move(item));
}

bool Json::contains(const Json& item) const { return std::find(begin(), end(), item) != end(); }

// has() keeps out items without the key, whose text "" would otherwise match a null `value`.
const Json* Json::find(const Key& key, const Json& value) const {
    const std::string text = value.asString();
    const Json* found =
        std::find_if(begin(), end(), [&](const Json& item) { return item.has(key) && item[key].asString() == text; });
    return found == end() ? nullptr : found;
}

Json* Json::find(const Key& key, const Json& value) {
    begin();  // the items found are this copy's own
    return const_cast<Json*>(std::as_const(*this).find(key, value));
}

const Json* Json::begin() const { return isArray() ? std::get<Shared<Array>>(value_).get().data() : nullptr; }
const Json* Json::end() const { return isArray() ? begin() + std::get<Shared<Array>>(value_).get().size() : nullptr; }
// The first call separates shared content and later ones find it separate, so begin() and end()
// point into the same vector.
Json* Json::begin() { return isArray() ? editArray().data() : nullptr; }
Json* Json::end() { return isArray() ? begin() + editArray().size() : nullptr; }

// Whole operands add as integers whatever their type: "3" plus 4 gives 7, while 0.5 plus 0.5 gives
// the double 1.0. INT64_MAX plus 1 overflows, and truncate() turns the real sum, 2^63, back into
// INT64_MAX.
Json& Json::operator+=(const Json& amount) {
    int64_t sum = 0;
    const double real = asDouble() + amount.asDouble();
    if (!isWhole(*this) || !isWhole(amount)) return *this = real;
    return *this = __builtin_add_overflow(asInt(), amount.asInt(), &sum) ? truncate(real) : sum;
}

Json& Json::operator-=(const Json& amount) {
    // INT64_MIN has no positive counterpart, so it is raised by one before the negation.
    return *this += isWhole(amount) ? Json(-std::max(amount.asInt(), -INT64_MAX)) : Json(-amount.asDouble());
}

bool Json::operator==(const Json& other) const {
    if (isNull() || other.isNull()) return isNull() && other.isNull();
    // Both tests are needed: 2^53 and 2^53 + 1 are the same double, 1 and 1.5 the same integer.
    if (isNumber() && other.isNumber()) return asInt() == other.asInt() && asDouble() == other.asDouble();
    if (value_.index() != other.value_.index()) return false;
    // Copies that still share their content are equal without looking.
    if (const auto* items = std::get_if<Shared<Array>>(&value_)) {
        if (items->isSameAs(std::get<Shared<Array>>(other.value_))) return true;
    } else if (const auto* members = std::get_if<Shared<Object>>(&value_)) {
        if (members->isSameAs(std::get<Shared<Object>>(other.value_))) return true;
    }
    if (isArray()) return std::equal(begin(), end(), other.begin(), other.end());
    if (const std::string* text = findText()) return *text == *other.findText();
    if (!isObject()) return asString() == other.asString();
    // The members that are not null, in the keys' order, walked in place.
    auto one = map().begin(), two = other.map().begin();
    // {"a":null,"b":1} equals {"b":1}: the null is skipped, so both walks meet at b and end
    // together.
    for (;; ++one, ++two) {
        while (one != map().end() && one->second.isNull()) ++one;
        while (two != other.map().end() && two->second.isNull()) ++two;
        if (one == map().end() || two == other.map().end()) break;
        if (one->first != two->first || !(one->second == two->second)) return false;
    }
    return one == map().end() && two == other.map().end();
}

std::ostream& operator<<(std::ostream& stream, const Json& json) { return stream << json.dump(); }

}  // namespace sandbox
