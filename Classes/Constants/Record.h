#pragma once

#include <memory>
#include <type_traits>

#include "Classes/Constants/ValueReaders.h"

// Records and table rows name each of their fields once:
//
//     class RankDesc {
//         RECORD(RankDesc);
//         FIELD(int32_t, Id, "id");          // getId, setId, and the member Id_
//         FIELD(int32_t, Top6, "top6", -1);  // with the value for a missing key
//         PROPERTY(bool, Seen);              // accessors, but no key
//     };
//
// Each of these macros leaves the class in its public section.

/// A member with its getter and setter, and optionally its first value.
#define PROPERTY(Type, Name, ...)                              \
protected:                                                     \
    Type Name##_{__VA_ARGS__};                                 \
                                                               \
public:                                                        \
    record::Result<Type> get##Name() const { return Name##_; } \
    void set##Name(Type value) { Name##_ = std::move(value); } \
    static_assert(true)

/// Opens a class that has FIELDs, and gives it three ways to read them, in the order of their declaration:
/// - `readFields(map)` sets every field, to its default where the key is missing;
/// - `mergeFields(map)` sets only those whose key is present;
/// - `fromValueMap(map)` is `readFields`, unless the class declares its own.
/// They cover the class's own fields, not its base's.
#define RECORD(Class)                                                  \
public:                                                                \
    static constexpr int kFirstField = __COUNTER__ + 1;                \
    template <class Self = Class>                                      \
    void readFields(const ValueMap& map) {                             \
        record::readFrom<0, Self>(*this, map, record::Missing::Reset); \
    }                                                                  \
    template <class Self = Class>                                      \
    void mergeFields(const ValueMap& map) {                            \
        record::readFrom<0, Self>(*this, map, record::Missing::Keep);  \
    }                                                                  \
    template <class Self = Class>                                      \
    void fromValueMap(const ValueMap& map) {                           \
        readFields<Self>(map);                                         \
    }                                                                  \
    static_assert(true)

/// A PROPERTY that is read from the member `key` of a value map. See record::convert for the types.
#define FIELD(Type, Name, key, ...)                                                                          \
    PROPERTY(Type, Name, __VA_ARGS__);                                                                       \
    void readField(record::Index<__COUNTER__ - kFirstField>, const ValueMap& map, record::Missing missing) { \
        if (const Value* value = record::find(map, key)) {                                                   \
            record::convert(*value, Name##_);                                                                \
        } else if (missing == record::Missing::Reset) {                                                      \
            Name##_ = Type{__VA_ARGS__};                                                                     \
        }                                                                                                    \
    }                                                                                                        \
    static_assert(true)

/// A FIELD of a kind, a type or a state, whose readers tell apart the values listed after the key: one that is none
/// of them is noted where it is read, in the checks (`weighKind`).
#define KIND_FIELD(Type, Name, key, ...)                                                                     \
    PROPERTY(Type, Name);                                                                                    \
    void readField(record::Index<__COUNTER__ - kFirstField>, const ValueMap& map, record::Missing missing) { \
        if (const Value* value = record::find(map, key)) {                                                   \
            record::convert(*value, Name##_);                                                                \
            weighKind(map, key, static_cast<int32_t>(Name##_), {__VA_ARGS__}, #Name);                        \
        } else if (missing == record::Missing::Reset) {                                                      \
            Name##_ = Type{};                                                                                \
        }                                                                                                    \
    }                                                                                                        \
    static_assert(true)

namespace record {

template <int>
struct Index {};
enum class Missing { Reset, Keep };

template <class T>
using Result = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

template <class T>
concept ReadsItself = requires(T record, const ValueMap& map) {
    record.fromValueMap(map);
};

/// A member of the map; a merge looks for it as a reading does, so that what a frame leaves out is seen by the checks.
const Value* find(const ValueMap& map, std::string_view key);

void convert(const Value& value, bool& field);
void convert(const Value& value, int32_t& field);
void convert(const Value& value, uint32_t& field);
void convert(const Value& value, int64_t& field);
void convert(const Value& value, uint64_t& field);
void convert(const Value& value, float& field);
void convert(const Value& value, double& field);
void convert(const Value& value, std::string& field);
void convert(const Value& value, Value& field);
void convert(const Value& value, ValueMap& field);
void convert(const Value& value, ValueVector& field);

template <class Enum>
requires std::is_enum_v<Enum>
void convert(const Value& value, Enum& field) { field = static_cast<Enum>(value.asInt()); }

/// A nested record, held by value or shared.
template <ReadsItself Nested>
void convert(const Value& value, Nested& field) {
    field.fromValueMap(value.asValueMap());
}

template <ReadsItself Nested>
void convert(const Value& value, std::shared_ptr<Nested>& field) {
    field = std::make_shared<Nested>();
    convert(value, *field);
}

/// A list of any of the above. In a list of records, an element that is no map is skipped.
template <class Element>
void convert(const Value& value, std::vector<Element>& field) {
    constexpr bool kHoldsRecords = ReadsItself<Element> || requires { typename Element::element_type; };
    field.clear();
    for (const Value& element : value.asValueVector()) {
        if (!kHoldsRecords || element.isMap()) convert(element, field.emplace_back());
    }
}

template <int kIndex, class Record>
void readFrom(Record& record, const ValueMap& map, Missing missing) {
    if constexpr (requires { record.readField(Index<kIndex>(), map, missing); }) {
        record.readField(Index<kIndex>(), map, missing);
        readFrom<kIndex + 1>(record, map, missing);
    }
}

}  // namespace record

/// A new shared record, read from `map`.
template <class Record>
std::shared_ptr<Record> makeRecord(const ValueMap& map) {
    auto record = std::make_shared<Record>();
    record->fromValueMap(map);
    return record;
}

/// A new shared record for each element that is a map.
template <class Record>
std::vector<std::shared_ptr<Record>> makeRecords(const ValueVector& list) {
    std::vector<std::shared_ptr<Record>> records;
    for (const Value& element : list) {
        if (element.isMap()) records.push_back(makeRecord<Record>(element.asValueMap()));
    }
    return records;
}
