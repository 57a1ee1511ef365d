#pragma once

#include "Classes/Constants/Record.h"

/// What the alliance's lists of applicants and invited players show of a lord: the head, name, headline, power and
/// kills.
class LordCardFields {
public:
    RECORD(LordCardFields);
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, Headlines, "headlines");
    FIELD(int64_t, Power, "power");
    FIELD(int64_t, Kills, "kills");
};
