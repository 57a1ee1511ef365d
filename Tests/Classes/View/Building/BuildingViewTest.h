#pragma once

#include <string>
#include <string_view>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace test {

/// A logged-in client whose city has a headquarters at level 10, for the tests of the building windows.
class BuildingViewTest : public GameViewTest {
protected:
    static constexpr int32_t kHeadquartersId = 1;

    BuildingViewTest() { city()->addBuilding(building(kHeadquartersId, BuildingType::kHeadquarters, 10)); }

    static BuildingDataManager* city() { return BuildingDataManager::getInstance(); }

    /// A finished building's record, on the plot of its id.
    static ValueMap building(int32_t id, int32_t type, int32_t level) {
        return {{"id", id}, {"uid", "u1"}, {"pos", id}, {"itemid", type}, {"level", level}, {"status", 0}};
    }

    /// The middle of a widget's area in the world.
    static engine::Vec2 middleOf(const engine::Widget* widget) {
        const engine::Rect box = ui_get_rect(widget);
        return widget->convertToWorldSpace(widget->getAnchorPointInPoints() +
                                           engine::Vec2(box.size.width / 2, box.size.height / 2) + box.origin);
    }

    static std::string textOf(engine::Widget* root, std::string_view name) {
        auto* text = ui_get_child_text(root, name);
        return text ? text->getString() : "";
    }
};

}  // namespace test
