/*
 * Turns language keys into visible texts: tr gives the text, and arguments then replace its
 * numbered placeholders. The ui_get_string_with_arg functions and the getText overloads that take
 * arguments share one filling routine and differ in how they gather the arguments: plain strings,
 * Values, or a printf-style format whose output is split at "|". Resource and tile names come from
 * a small fixed table of keys. Nothing here keeps state between calls.
 */
#include "Classes/Config/Texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <span>

#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"

namespace {

// What the printf-style forms print, at most; the rest is cut.
constexpr size_t kFormatBuffer = 102400;

constexpr int32_t kAllianceRankNames = 135500;

struct ResourceNames {
    int32_t type;
    const char* resource;
    const char* tile;
};

constexpr ResourceNames kResourceTextNames[] = {
    {4, "900401", "N102000"}, {5, "900402", "N101900"}, {6, "900403", "N101800"},
    {7, "900404", "N101900"}, {8, "900405", ""},        {9, "900400", "N102500"},
};

// Placeholder i at its first place, in turn, so that later ones may come in with earlier arguments.
std::string fillInTurn(std::string text, std::span<const std::string> arguments) {
    // Each pass searches the whole text again from its start and replaces one occurrence.
    // "{0}/{1}" with the arguments "{1}" and "7" becomes "{1}/{1}" and then "7/{1}".
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string placeholder = fmt::format("{{{}}}", index);
        // An argument without a placeholder is dropped, and the later ones keep their own numbers.
        if (const size_t at = text.find(placeholder); at != text.npos)
            text.replace(at, placeholder.size(), arguments[index]);
    }
    return text;
}

std::string fillInTurn(const std::string& key, std::initializer_list<std::string> arguments) {
    return fillInTurn(tr(key), std::span(arguments.begin(), arguments.size()));
}

// The pieces between "|", without empty ones.
std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        // Without another "|", find gives npos and min turns it into the text's end, so the last
        // piece is kept too. "7||x" gives "7" and "x", which then fill {0} and {1}: an empty
        // argument moves the later ones forward.
        const size_t end = std::min(text.find('|', start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

const ResourceNames* resourceNames(int32_t type) {
    const auto* names = std::ranges::find(kResourceTextNames, type, &ResourceNames::type);
    return names == std::end(kResourceTextNames) ? nullptr : names;
}

}  // namespace

std::string ui_get_string_with_arg_1(const std::string& key, const std::string& a0) { return fillInTurn(key, {a0}); }
std::string ui_get_string_with_arg_2(const std::string& key, const std::string& a0, const std::string& a1) {
    return fillInTurn(key, {a0, a1});
}
std::string ui_get_string_with_arg_3(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2) {
    return fillInTurn(key, {a0, a1, a2});
}
std::string ui_get_string_with_arg_4(const std::string& key, const std::string& a0, const std::string& a1,
                                     const std::string& a2, const std::string& a3) {
    return fillInTurn(key, {a0, a1, a2, a3});
}

std::string ui_get_resource_name(int32_t type) {
    const ResourceNames* names = resourceNames(type);
    return names ? tr(names->resource) : std::string();
}

std::string ui_get_tile_type_name(int32_t type) {
    const ResourceNames* names = resourceNames(type);
    // Type 8 has a resource name but an empty tile key, so it gives an empty text without a
    // lookup.
    return names && *names->tile ? tr(names->tile) : std::string();
}

std::string getAllianceRankLanguageId(int32_t rank) { return std::to_string(kAllianceRankNames + rank); }

namespace game::ui {

std::string printed(const char* format, va_list arguments) {
    // Most texts fit the small buffer; a longer one is printed again at its own length, cut as ever at the limit.
    char small[256];
    va_list again;
    // The first vsnprintf uses up `arguments`, so the second pass needs a copy taken before it.
    va_copy(again, arguments);
    const int length = std::vsnprintf(small, sizeof small, format, arguments);
    std::string text;
    // vsnprintf returns the length without the closing null, so 255 characters still fit and 256
    // do not. A negative result, a failed format, leaves the text empty.
    if (length >= 0 && static_cast<size_t>(length) < sizeof small) {
        text.assign(small, static_cast<size_t>(length));
    } else if (length > 0) {
        text.resize(std::min(static_cast<size_t>(length), kFormatBuffer - 1));
        // The extra one lets the closing null land on the string's own terminator; with less room
        // the last character would be lost.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

std::vector<std::string> printedArguments(const char* format, va_list arguments) {
    return piecesOf(printed(format, arguments));
}

std::string getText(const std::string& key) { return tr(key); }

// A "|" inside a printed argument splits it as well, so a text "a|b" takes two placeholders.
std::string getText(const std::string& key, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vector<std::string> pieces = printedArguments(format, arguments);
    va_end(arguments);
    return getText(key, pieces);
}

std::string getText(const std::string& key, const std::vector<std::string>& arguments) {
    return fillInTurn(tr(key), arguments);
}

std::string getText(const std::string& key, const ValueVector& arguments) {
    std::vector<std::string> texts;
    // An empty text stays in the list here, so the later arguments keep their placeholders.
    for (const Value& argument : arguments) texts.push_back(argument.asString());
    return getText(key, texts);
}

}  // namespace game::ui
