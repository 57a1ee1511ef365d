/*
 * Formats printf-style text from arguments that string_printf has already packed.
 */
#include "Classes/Constants/Printf.h"

std::string string_vprintf(fmt::string_view format, fmt::printf_args args) { return fmt::vsprintf(format, args); }
