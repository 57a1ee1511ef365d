/*
 * Turns text into Json by way of a RapidJSON document, and Json back into text through a RapidJSON
 * writer. The write() overloads follow the type that the variant holds and call each other for
 * nested content. The same() overloads walk two values in the same manner to tell whether their
 * texts would match. The two sets have to agree on what is left out and what becomes null, so a
 * change to one needs the matching change in the other.
 */
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Sandbox/Json.h"

namespace sandbox {

/// Converts between Json and its text.
struct JsonText {
    // Limits the recursion of read(). The outermost value has depth 0, so 101 arrays inside one
    // another are read and 102 are refused.
    static constexpr int kMaxDepth = 100;

    /// RapidJSON's own buffer, which it fills a run of characters at a time.
    using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

    /// Json::isNull(), looked up in place: only nothing and an object can be null.
    static bool isNull(const Json& json) {
        return std::holds_alternative<std::monostate>(json.value_) ||
               (std::holds_alternative<Json::Shared<Json::Object>>(json.value_) && json.isNull());
    }

    // Passing the length keeps a text whole that has a zero character inside.
    static std::string textOf(const rapidjson::Value& value) { return {value.GetString(), value.GetStringLength()}; }

    // Integers are tried before other numbers, so what fits int64_t stays exact;
    // 18446744073709551615 does not fit and becomes a double.
    static Json read(const rapidjson::Value& value, int depth) {
        if (depth > kMaxDepth) throw std::length_error("nested too deeply");
        if (value.IsBool()) return value.GetBool();
        if (value.IsInt64()) return value.GetInt64();
        if (value.IsNumber()) return value.GetDouble();
        if (value.IsString()) return textOf(value);
        Json json = value.IsArray() ? Json::array() : value.IsObject() ? Json::object() : Json();
        if (value.IsArray()) {
            for (const auto& item : value.GetArray()) json.push(read(item, depth + 1));
        } else if (value.IsObject()) {
            // Of members with the same name the last one wins. Setting members and pushing items
            // are edits, so what is read starts out lent, and a copy of it is whole until settle()
            // is called.
            for (const auto& member : value.GetObject()) json[textOf(member.name)] = read(member.value, depth + 1);
        }
        return json;
    }

    static void write(Writer& writer, std::monostate) { writer.Null(); }
    static void write(Writer& writer, bool flag) { writer.Bool(flag); }
    static void write(Writer& writer, int64_t integer) { writer.Int64(integer); }
    // JSON has no way to write infinity or NaN, so they become null.
    static void write(Writer& writer, double real) { std::isfinite(real) ? writer.Double(real) : writer.Null(); }
    static void write(Writer& writer, const std::string& text) {
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }

    static void write(Writer& writer, const Json::Array& items) {
        writer.StartArray();
        // Null items are written, unlike null members, as leaving them out would shift the items
        // after them.
        for (const Json& item : items) write(writer, item);
        writer.EndArray();
    }

    template <class Content>
    static void write(Writer& writer, const Json::Shared<Content>& shared) {
        write(writer, shared.get());
    }

    static void write(Writer& writer, const Json::Object& object) {
        writer.StartObject();
        for (const auto& [key, value] : object.members) {
            // A NaN member is not null in this sense, so its key is written, with null as the
            // value.
            if (isNull(value)) continue;
            write(writer, key);
            write(writer, value);
        }
        writer.EndObject();
    }

    /// What write() writes null for.
    static bool writesNull(const Json& json) {
        const auto* real = std::get_if<double>(&json.value_);
        return isNull(json) || (real && !std::isfinite(*real));
    }

    /// Whether both hold one and the same array or object, which then write the same text without a look inside.
    static bool shareContent(const Json& one, const Json& other) {
        // False says only that the content is not shared; the texts may still match.
        if (const auto* items = std::get_if<Json::Shared<Json::Array>>(&one.value_)) {
            const auto* others = std::get_if<Json::Shared<Json::Array>>(&other.value_);
            return others && items->isSameAs(*others);
        }
        const auto* members = std::get_if<Json::Shared<Json::Object>>(&one.value_);
        const auto* others = std::get_if<Json::Shared<Json::Object>>(&other.value_);
        return members && others && members->isSameAs(*others);
    }

    // 0.0 and -0.0 compare equal but are written differently, hence the look at the sign.
    static bool same(double one, double other) { return one == other && std::signbit(one) == std::signbit(other); }
    static bool same(const Json::Array& one, const Json::Array& other) {
        return std::ranges::equal(one, other, [](const Json& a, const Json& b) { return same(a, b); });
    }
    static bool same(const Json::Object& one, const Json::Object& other) {
        // Members that are null are left out of the text.
        auto a = one.members.begin();
        auto b = other.members.begin();
        for (;; ++a, ++b) {
            // Members that share their content are alike, null or not, without a look at either.
            for (; a != one.members.end() && b != other.members.end() && a->first == b->first &&
                   shareContent(a->second, b->second);
                 ++a, ++b) {
            }
            while (a != one.members.end() && isNull(a->second)) ++a;
            while (b != other.members.end() && isNull(b->second)) ++b;
            // Both sides now stand at a member that is written, or at their end. For
            // {"a":null,"b":1} and {"b":1} both stand at b, and then both end, so the texts match.
            if (a == one.members.end() || b == other.members.end()) break;
            if (a->first != b->first || !same(a->second, b->second)) return false;
        }
        return a == one.members.end() && b == other.members.end();
    }
    template <class Content>
    static bool same(const Json::Shared<Content>& one, const Json::Shared<Content>& other) {
        return one.isSameAs(other) || same(one.get(), other.get());
    }
    template <class Value>
    static bool same(const Value& one, const Value& other) {
        return one == other;
    }

    static bool same(const Json& one, const Json& other) {
        if (shareContent(one, other)) return true;
        const bool nothing = writesNull(one);
        // Null, NaN and a tentative object without set members all write null, so they match each
        // other whatever their types.
        if (nothing || writesNull(other)) return nothing && writesNull(other);
        // Unlike operator==, this tells 1 from 1.0, which are written differently. It also lets
        // std::get below take the other value's type for granted.
        if (one.value_.index() != other.value_.index()) return false;
        return std::visit(
            [&](const auto& value) { return same(value, std::get<std::decay_t<decltype(value)>>(other.value_)); },
            one.value_);
    }

    static void write(Writer& writer, const Json& json) {
        // Has to come before the visit, which would write a tentative object as {} instead of
        // null.
        if (isNull(json)) return write(writer, std::monostate());
        std::visit([&](const auto& value) { write(writer, value); }, json.value_);
    }
};

std::optional<Json> Json::parse(std::string_view text) {
    rapidjson::Document document;
    // The iterative parser does not recurse, so deeply nested text cannot exhaust the stack before
    // read() checks the depth.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    try {
        // Empty text is a parse error and gives nothing, while the text "null" gives a null Json.
        if (!document.HasParseError()) return JsonText::read(document, 0);
    } catch (const std::length_error&) {
        // Too deep to be anything that the game sends.
    }
    return std::nullopt;
}

bool Json::sameText(const Json& other) const { return JsonText::same(*this, other); }

bool Json::sharesContent(const Json& other) const { return JsonText::shareContent(*this, other); }

std::string Json::dump() const {
    rapidjson::StringBuffer output;
    JsonText::Writer writer(output);
    JsonText::write(writer, *this);
    return {output.GetString(), output.GetSize()};
}

}  // namespace sandbox
