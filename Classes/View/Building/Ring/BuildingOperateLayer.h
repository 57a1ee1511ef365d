#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Ring/BuildingOperateWidget.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

/// The arc of action buttons over a selected object of the city. Only the tame bull gets buttons; the layer pans
/// (and may zoom) the city so that the object comes into place.
class BuildingOperateLayer : public TouchChainMiddleLayer {
public:
    using OperateList = std::vector<std::shared_ptr<BuildingOperateWidgetData>>;

    CREATE_WITH_INIT(BuildingOperateLayer)
    ~BuildingOperateLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;

    void setBuildngIdAndPos(int32_t buildingId, int32_t position, int32_t extBuildingId);
    void showOperateLayer(engine::Vec2 point, float scale, bool zoom);
    void hideOperateLayer(bool animated);
    float getShowScale() const { return showScale; }
    void getOperateBtns(OperateList& list, int32_t buildingId, int32_t position, int32_t extBuildingId, bool suppress);
    void onClickTameBullRefreshBtnsOK(engine::Payload payload);
    bool isClick(engine::Touch* touch);
    /// Whether the city view restores its zoom after the tap: not for the bull's buttons.
    bool getHideScaleFlag(engine::Touch* touch);
    using TouchChainNode::getUIButton;
    engine::Widget* getUIButton(int32_t* index, engine::Vec2 point);

    /// The buttons' centres (x) and bottoms (y) in the container for a number of buttons; empty for other numbers.
    static std::vector<engine::Vec2> arcPositions(size_t count);

private:
    /// Fills the container for the stored selection; false when the number of buttons has no arc.
    bool placeButtons();
    BuildingOperateWidget* hitButton(engine::Touch* touch, bool (BuildingOperateWidget::*test)(engine::Touch*));

    int32_t buildingId = 0;
    int32_t position = 0;
    int32_t extBuildingId = -1;
    engine::Node* buttons = nullptr;
    float showScale = 1.0f;
    engine::Widget* layout = nullptr;
};
