#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace sandbox {

/// A JSON value that copies like an int.
///
///     Json troop{{"id", 7}, {"cost", {{"food", 50}}}, {"tags", Json::array({"a", "b"})}};
///     player["items"][itemId] += 3;
///
/// Reading is forgiving: what is absent is null, null reads as 0 or "", and numbers and their texts read as each other.
/// A null member does not exist, so looking at `a["b"]["c"]` changes nothing. References to members stay valid until
/// those are erased; references to an array's items only until it grows or shrinks.
///
/// A copy shares the arrays and objects of the original until one of the two changes them, so copying a large value and
/// comparing it with its copy cost next to nothing. Whatever has handed out a reference that can change it is copied
/// whole instead, so that a change through that reference never shows in a copy.
class Json {
public:
    /// The name of a member: a text, or an id.
    struct Key {
        Key(const char* name) : text(name) {}
        Key(std::string name) : text(std::move(name)) {}
        Key(std::string_view name) : text(name) {}
        Key(std::integral auto id) : text(std::to_string(id)) {}
        Key(const Json& id) : text(id.asString()) {}

        std::string text;
    };
    struct Member;
    using Array = std::vector<Json>;
    using Map = std::map<std::string, Json>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(std::same_as<bool> auto value) : value_(value) {}
    template <class Integer>
    requires(std::is_enum_v<Integer> || (std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>))
        Json(Integer value)
        : value_(static_cast<int64_t>(value)) {}
    Json(std::floating_point auto value) : value_(static_cast<double>(value)) {}
    Json(const char* text) : value_(std::string(text)) {}
    Json(std::string text) : value_(std::move(text)) {}
    Json(std::string_view text) : value_(std::string(text)) {}
    template <class Item>
    Json(const std::vector<Item>& items) : value_(Shared<Array>(Array(items.begin(), items.end()))) {}
    /// Braces always make an object.
    Json(std::initializer_list<Member> members);

    Json(const Json&);
    Json(Json&&) noexcept;
    /// By value, so that a part of this very value may be assigned to it.
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json object();
    static Json array(std::initializer_list<Json> items = {});
    /// Bytes as a member named "proto_..." carries them: an array of numbers.
    static Json bytes(std::string_view data);

    /// While set, told on this thread of each member that is looked up where there is none, with what identifies the
    /// object that lacks it (`membersId`): for the tests' check that what the server reads, something writes.
    using MissedLookup = void (*)(uint64_t members, const std::string& key);
    static void watchMissedLookups(MissedLookup watch);
    /// While set, told on this thread of each member looked up in an object, found or not, with what tells the
    /// object's content from every other that exists (`contentId`), and with an empty key of each object whose members
    /// are taken all at once: for the tests' check that what the game sends, the server reads.
    using Lookup = void (*)(const void* content, const std::string& key, bool found);
    static void watchLookups(Lookup watch);
    /// The array's or the object's content, shared by the copies that share it; null for anything else.
    const void* contentId() const;
    /// What identifies an object's members, shared by the copies that share them and never given to another object,
    /// even one made where a freed one was; 0 for anything else.
    uint64_t membersId() const;
    /// While on, on this thread, the memory of the last array or object freed goes to the next one made, as an
    /// allocator may give it: for the tests of what tells objects apart.
    static void reuseFreedMemory(bool on);

    /// Nothing if the text is not JSON, or is nested absurdly deep.
    static std::optional<Json> parse(std::string_view text);
    std::string dump() const;
    /// Whether dump() gives both the same text, found without writing either.
    bool sameText(const Json& other) const;
    /// Whether both hold one and the same array or object: copies of each other that neither has edited since.
    bool sharesContent(const Json& other) const;
    /// Lets copies share again what edits of this value gave out references into, as once those references are all
    /// gone a copy no longer needs to be whole. Only for a value through whose references nothing changes any more.
    void settle();

    bool isNull() const;
    bool isNumber() const;
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Shared<Array>>(value_); }
    bool isObject() const;

    bool asBool() const;
    int64_t asInt(int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asString(std::string_view fallback = "") const;
    /// A text's own characters, without a copy; null for any other value.
    const std::string* findText() const { return std::get_if<std::string>(&value_); }
    std::string asBytes() const;
    /// The pieces of a text such as "1|2|3", as an array; an array gives itself.
    Json split(char separator) const;

    /// The number of items or members.
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Objects. Null turns into an object when a member is set.
    const Json& operator[](const Key& key) const;
    Json& operator[](const Key& key);
    bool has(const Key& key) const { return !(*this)[key].isNull(); }
    void erase(const Key& key);
    /// Sets every member of `other` here.
    Json& merge(const Json& other);
    /// A copy with `other` merged in.
    Json with(const Json& other) const { return Json(*this).merge(other); }
    /// A copy with the named members only.
    Json pick(std::initializer_list<Key> keys) const;
    /// For `for (auto& [key, value] : json.members())`, in the order of the keys' texts.
    std::vector<std::pair<std::string, Json&>> members() &;
    std::vector<std::pair<std::string, const Json&>> members() const&;
    void members() && = delete;
    std::vector<std::string> keys() const;
    /// An array with a copy of each member or item; empty for anything else.
    Json values() const;

    // Arrays. Null turns into an array when an item is pushed, and anything else iterates as an empty one.
    const Json& at(size_t index) const;
    /// Returns the new item.
    Json& push(Json item);
    bool contains(const Json& item) const;
    /// The first item whose member `key` has the same text as `value`, or null.
    const Json* find(const Key& key, const Json& value) const;
    Json* find(const Key& key, const Json& value);
    template <class Test>
    size_t eraseIf(Test test) {
        return isArray() ? std::erase_if(editArray(), test) : 0;
    }
    const Json* begin() const;
    const Json* end() const;
    Json* begin();
    Json* end();

    /// Integers stay integers, and stop at the ends of their range.
    Json& operator+=(const Json& amount);
    Json& operator-=(const Json& amount);
    /// 1 equals 1.0, but not "1".
    bool operator==(const Json& other) const;

private:
    friend struct JsonText;
    struct Object {
        Map members;
        /// Made by operator[] on null: it counts as null for as long as nothing is set in it.
        bool tentative = false;
    };

    /// An array's or an object's content, shared by the copies of a value until one of them edits it. Content that has
    /// been edited may still be changed through the references that the edit gave out, so it is never shared again:
    /// copying it copies it. Copies may live on different threads.
    template <class Content>
    class Shared {
    public:
        explicit Shared(Content content);
        Shared(const Shared& other);
        Shared(Shared&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
        Shared& operator=(Shared other) noexcept {
            std::swap(node_, other.node_);
            return *this;
        }
        ~Shared();

        const Content& get() const;
        /// The content for changing, of this copy alone.
        Content& edit();
        /// Whether both are one and the same content, which is then the same without looking.
        bool isSameAs(const Shared& other) const { return node_ == other.node_; }
        /// See Json::settle().
        void settle();
        /// What identifies this content among all that were ever made: handed out when first asked.
        uint64_t identity() const;
        const void* address() const { return node_; }

    private:
        struct Node;
        Node* node_;
    };

    const Map& map() const;
    Array& editArray();

    std::variant<std::monostate, bool, int64_t, double, std::string, Shared<Array>, Shared<Object>> value_;
};

struct Json::Member {
    Member(Key name, Json content) : key(std::move(name)), value(std::move(content)) {}

    Key key;
    Json value;
};

std::ostream& operator<<(std::ostream& stream, const Json& json);

}  // namespace sandbox
