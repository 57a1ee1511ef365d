#pragma once

#include <string>
#include <vector>

#include "Classes/Config/NewTutorialConfig.h"

class TouchChainNode;

namespace engine {
class Widget;
}  // namespace engine

/// The pieces of the area of the tutorial's step when the step is limited to a screen area; empty otherwise. `step`
/// (when given) receives the step.
std::vector<std::string> uiLimitedGuideArea(NewTutorialConfig::Ptr* step = nullptr);

/// The button record of the tutorial's step when the step is limited to a screen area and its record lies on a screen
/// of the class of `screen`; `area` (when given) receives the pieces of the step's area, of which there are two at
/// least. Null otherwise.
const NewTutorialConfig::TutorialUIButtonInfo* uiLimitedGuideButton(const TouchChainNode& screen,
                                                                    std::vector<std::string>* area);

/// Moves a scroll view's content up by `step` until the target stands at `lowest` in the world or above: the
/// tutorial's way to a button below the bottom of the view.
void raiseIntoView(engine::Widget* content, const engine::Widget* target, float lowest, float step);
