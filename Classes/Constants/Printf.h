#pragma once

#include <fmt/printf.h>

#include <string>

/// fmt::sprintf, whose formatter is compiled once, in Printf.cpp, and not again in every source that formats.
std::string string_vprintf(fmt::string_view format, fmt::printf_args args);

/// The text of a printf format and its arguments.
template <class... Args>
std::string string_printf(fmt::string_view format, const Args&... args) {
    return string_vprintf(format, fmt::make_printf_args(args...));
}
