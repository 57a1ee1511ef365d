#pragma once

#include <string>

#include "Classes/Constants/Containers.h"
#include "Engine/Forward.h"

namespace game::ui {

/// The icons of a flight, each with the picture that it shows, in the order in which they were recorded: the order in
/// which the player saw them laid out, and in which they take off.
using FlyWidgets = game::map::InsertionOrdered<engine::Widget*, std::string>;

}  // namespace game::ui
