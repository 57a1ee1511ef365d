#pragma once

#include <string>
#include <vector>

#include "Classes/Logic/World/WorldManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"

namespace test {

/// A troop selector as the march setup screen makes it, for troops of one kind; it lives to the end of the tests.
inline WorldManager::TroopWidgets troopSelectors(int32_t soldierId, int32_t count) {
    static std::vector<engine::Ref<engine::Widget>> kept;
    auto* widget = engine::Widget::create();
    widget->setCustomTag(soldierId);
    widget->setCustomText(std::to_string(count));
    kept.emplace_back(widget);
    return {widget};
}

}  // namespace test
