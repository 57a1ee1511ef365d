/*
 * Turns XML property lists into trees of PropertyList nodes that own their text. Both loaders read
 * the bytes through FileUtils and hand them to parse(), which lets PropertyListReader walk the
 * elements recursively and turns whatever it throws into a fault and an empty list. Scalars stay
 * text until asInt64() or asDouble() reads them, so a malformed number shows only as a fallback at
 * the point of use. loadShared() can also keep what it parsed, in one table that all threads share
 * under its mutex.
 */
#include "Engine/Files/PropertyList.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <rapidxml/rapidxml.hpp>
#include <stdexcept>
#include <unordered_map>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Xml.h"

namespace engine {
namespace {

using Element = rapidxml::xml_node<>;

/// What loadShared() parsed, by the name it was asked for, with the bytes it was parsed from.
struct ParsedFiles {
    // Guards both members below.
    std::mutex mutex;
    bool keep = false;
    std::unordered_map<std::string, std::pair<std::string, std::shared_ptr<const PropertyList>>> files;
};

ParsedFiles& parsedFiles() {
    static ParsedFiles parsed;
    return parsed;
}

// Skips blanks and plus signs first, since from_chars() accepts neither: " +42" gives 42 and
// "12px" gives 12. Text that is empty, has no number in front or does not fit the type gives the
// fallback.
template <class Number>
Number leadingNumber(std::string_view text, Number fallback) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n+"), text.size()));
    Number number = fallback;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::string_view nameOf(const Element& element) { return {element.name(), element.name_size()}; }

// The parser makes a separate child of each run of text and each CDATA section, so they are
// joined: "a<![CDATA[b]]>c" gives "abc".
std::string textOf(const Element& element) {
    std::string text;
    for (const Element* part = element.first_node(); part; part = part->next_sibling()) {
        text.append(part->value(), part->value_size());
    }
    return text;
}

}  // namespace

/// Turns elements into nodes, and throws at what is not a property list.
struct PropertyListReader {
    using Kind = PropertyList::Kind;

    static PropertyList readDocument(std::string& xml) {
        // Checked before parsing, because both the parser and read() recurse once per level and
        // deep nesting would exhaust the stack.
        if (isXmlTooDeep(xml)) throw std::runtime_error("nested too deeply");
        // On the heap, because the document carries a large memory pool inside itself.
        const auto document = std::make_unique<rapidxml::xml_document<>>();
        // Parses in place: it writes into `xml`, and the elements point into it, so the string
        // must outlive the document. Closing tags are compared with their opening ones only
        // because of the flag.
        document->parse<rapidxml::parse_validate_closing_tags>(xml.data());
        const Element* root = document->first_node("plist");
        if (!root || !root->first_node()) throw std::runtime_error("no <plist> with a value");
        return read(*root->first_node());
    }

    static PropertyList read(const Element& element) {
        const std::string_view name = nameOf(element);
        if (name == "dict") return readDictionary(element);
        if (name == "array") return readArray(element);
        // Data and dates are kept as they are written, not decoded.
        if (name == "string" || name == "data" || name == "date") return make(Kind::String, textOf(element));
        if (name == "integer") return make(Kind::Integer, textOf(element));
        if (name == "real") return make(Kind::Real, textOf(element));
        if (name == "true" || name == "false") return make(Kind::Boolean, std::string(name));
        throw std::runtime_error("<" + std::string(name) + "> is no value");
    }

    static PropertyList readDictionary(const Element& element) {
        PropertyList node = make(Kind::Dictionary);
        // Steps over a key and its value at once. The check below has made sure that the value
        // exists before the step goes past it. Indentation between elements makes no nodes, so it
        // does not upset the pairing.
        for (const Element* key = element.first_node(); key; key = key->next_sibling()->next_sibling()) {
            if (nameOf(*key) != "key" || !key->next_sibling()) throw std::runtime_error("keys and values do not pair");
            // If a key occurs twice, the later value replaces the earlier one.
            node.dictionary_[textOf(*key)] = read(*key->next_sibling());
        }
        return node;
    }

    static PropertyList readArray(const Element& element) {
        PropertyList node = make(Kind::Array);
        for (const Element* item = element.first_node(); item; item = item->next_sibling()) {
            node.array_.push_back(read(*item));
        }
        return node;
    }

    static PropertyList make(Kind kind, std::string text = "") {
        PropertyList node;
        node.kind_ = kind;
        node.text_ = std::move(text);
        return node;
    }
};

PropertyList PropertyList::load(const std::string& fileName) {
    std::optional<std::string> xml = FileUtils::getInstance()->readRequired(fileName);
    return xml ? parse(std::move(*xml), fileName) : PropertyList();
}

std::shared_ptr<const PropertyList> PropertyList::loadShared(const std::string& fileName) {
    // The file is read on each call, even if its list is kept: only equal bytes prove that the
    // kept list still fits. What is saved is the parsing.
    std::optional<std::string> xml = FileUtils::getInstance()->readRequired(fileName);
    if (!xml) return std::make_shared<const PropertyList>();
    ParsedFiles& parsed = parsedFiles();
    {
        std::lock_guard lock(parsed.mutex);
        if (!parsed.keep) return std::make_shared<const PropertyList>(parse(std::move(*xml), fileName));
        const auto found = parsed.files.find(fileName);
        if (found != parsed.files.end() && found->second.first == *xml) return found->second.second;
    }
    // Parses a copy, since parsing overwrites its text and the original bytes are needed for later
    // comparisons. The lock is not held here, so two threads may parse the same file at once; the
    // later one replaces the entry, and lists already handed out live on through their shared
    // pointers.
    auto list = std::make_shared<const PropertyList>(parse(*xml, fileName));
    if (*list) {
        std::lock_guard lock(parsed.mutex);
        parsed.files.insert_or_assign(fileName, std::pair(std::move(*xml), list));
    }
    return list;
}

// Holds for later calls of loadShared() and is never switched off again. The table then has at
// most one entry for each name, which a changed file replaces.
void PropertyList::keepParsedFiles() {
    ParsedFiles& parsed = parsedFiles();
    std::lock_guard lock(parsed.mutex);
    parsed.keep = true;
}

// Takes the text by value because readDocument() overwrites it.
PropertyList PropertyList::parse(std::string xml, const std::string& name) {
    try {
        return PropertyListReader::readDocument(xml);
    } catch (const std::exception& error) {
        fault("Damaged property list %s: %s", name.c_str(), error.what());
        return {};
    }
}

int64_t PropertyList::asInt64(int64_t fallback) const { return leadingNumber(text_, fallback); }

double PropertyList::asDouble(double fallback) const {
    const double number = leadingNumber(text_, fallback);
    // from_chars() also reads "inf" and "nan" as numbers; they give the fallback instead.
    return std::isfinite(number) ? number : fallback;
}

// An absent key gives a shared empty node, so lookups can be chained: if "a" is missing,
// list["a"]["b"] is that same node. A node that is found belongs to this list, and the reference
// lasts no longer than it.
const PropertyList& PropertyList::operator[](std::string_view key) const {
    static const PropertyList kAbsent;
    const auto found = dictionary_.find(key);
    return found == dictionary_.end() ? kAbsent : found->second;
}

}  // namespace engine
