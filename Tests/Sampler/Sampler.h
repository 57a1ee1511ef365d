#pragma once

#include "Engine/Widgets/Widget.h"

namespace test {

/// A screen with one of each widget. It logs what is done to them, in lines that start with "sampler: ".
engine::Widget* createSampler();

}  // namespace test
