#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/Constants/Strings.h"

/// The numbers of one ";"-separated part of a lord level's requirement ("600000;5000"), empty pieces left out.
inline std::vector<int64_t> lordQuestRequirementNumbers(const std::string& part) {
    std::vector<int64_t> numbers;
    for (const std::string& piece : string_split(part, ";")) {
        if (!piece.empty()) numbers.push_back(std::atoll(piece.c_str()));
    }
    return numbers;
}
