#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace packer {

/// A place in the sources; line 0 stands for the whole file.
struct Position {
    std::string file;
    int line = 0;

    bool operator==(const Position&) const = default;
    std::string text() const { return line > 0 ? fmt::format("{}:{}", file, line) : file; }
};

/// A mistake in the sources, worded as a compiler would word it.
class Error : public std::runtime_error {
public:
    Error(const Position& at, std::string_view message)
        : std::runtime_error(fmt::format("{}: error: {}", at.text(), message)) {}
};

template <typename... Args>
[[noreturn]] void fail(const Position& at, fmt::format_string<Args...> format, Args&&... args) {
    throw Error(at, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace packer
