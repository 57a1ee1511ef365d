#pragma once

#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class ImageView;
}

/// The plate with a building's name above it in the city, which pops up when it is filled.
class CityBuildingNameWidget : public UIWidget {
public:
    CREATE_WITH_INIT(CityBuildingNameWidget)
    bool init();

    void setData(const std::string& nameKey, float plateWidth);
    void refreshView();

private:
    engine::Widget* layout = nullptr;
    engine::ImageView* plate = nullptr;
    std::string name;
    float width = 121;
    /// The plate's size as the layout has it.
    engine::Size plateSize;
};
