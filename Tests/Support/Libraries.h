#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace test {

/// Whether the process has a library of this name loaded.
inline bool isLoaded(std::string_view library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

}  // namespace test
