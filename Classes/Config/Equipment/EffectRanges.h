#pragma once

#include "Classes/Constants/Record.h"

/// The effects of a core or a piece, each with the bounds of its value at the same index.
class EffectRanges {
    PROPERTY(std::vector<int32_t>, Effect);
    PROPERTY(std::vector<double>, ValueMax);
    PROPERTY(std::vector<double>, ValueMin);

protected:
    void readEffectRanges(const ValueMap& row) {
        Effect_ = toIntVector(row, "effect");
        ValueMax_ = toDoubleVector(row, "value_max");
        ValueMin_ = toDoubleVector(row, "value_min");
    }
};
