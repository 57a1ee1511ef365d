#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Tools/Packer/Error.h"

namespace packer {

/// One word of a line: `value` or `key=value`. Blanks may stand inside "quotes" and {braces}.
struct Word {
    std::string key;
    std::string value;  ///< Without its quotes; \" stands for a quote.
    bool quoted = false;
};

/// The words of a line, sorted into plain ones and `key=value` options.
struct Arguments {
    Position at;
    std::vector<std::string> plain;
    std::map<std::string, std::string> options;

    /// The plain word at `index`; its absence is an error that says `what` is expected.
    const std::string& word(size_t index, std::string_view what) const;
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    double number(const std::string& key, double fallback) const;
    /// Fails on any option but these.
    void allow(std::initializer_list<std::string_view> keys) const;
};

/// A line of a source with the lines that are indented under it.
struct Line {
    Position at;
    std::string text;  ///< Without the indentation.
    std::vector<Line> children;

    /// The words up to a comment, which starts at a `#` that stands alone.
    std::vector<Word> words() const;
    Arguments arguments() const;
};

/// A file under the content folder.
struct Source {
    std::filesystem::path path;
    std::string name;  ///< The path inside the folder that was listed, without the extension: "Mail/row".

    std::string stem() const { return path.stem(); }
    Position position() const { return {path}; }
    std::string bytes() const;
    /// The unindented lines. Blank lines and lines that start with `#` are left out.
    std::vector<Line> lines() const;
};

std::optional<double> parseNumber(std::string_view text);
double toNumber(std::string_view text, const Position& at);
int toInteger(std::string_view text, const Position& at);
/// Reads a list such as "10,20" or "64x48".
std::vector<double> toNumbers(std::string_view text, char separator, const Position& at);
/// The numbers of a range such as "1..25"; empty if `text` is no range.
std::vector<int> parseRange(std::string_view text);

}  // namespace packer
