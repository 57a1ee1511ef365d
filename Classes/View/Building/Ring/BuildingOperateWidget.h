#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

/// What a ring button does. The bull's five are the only ones that a selection produces.
enum BuildingOperateType : int32_t {
    kOperateNone = 0,
    kOperateUpgrade = 3,
    kOperateSpeedup = 6,
    kOperateSpeedupResearch = 8,
    kOperateSpeedupHeal = 10,
    kOperateSpeedupTrain = 12,
    kOperateSpeedupCraft = 14,
    kOperateSpeedupForge = 16,
    kOperateResearch = 100,
    kOperateSupply = 300,
    kOperateCraft = 400,
    kOperateTrain = 600,
    kOperateTrap = 700,
    kOperateAvatarHall = 1000,
    kOperateDragon = 1200,
    kOperateBullTrainTime = 2000,
    kOperateBullTrainGold = 2001,
    kOperateBullTrainItem = 2002,
    kOperateBullProduceStone = 2003,
    kOperateBullProduceWood = 2004,
    kOperateHunt = 3100,
    kOperateCut = 3200,
    kOperateBurn = 3500,
    kOperateClean = 3600,
};

/// 0 is normal; in any other mode the button swallows its taps.
using BuildingOperateLayerMode = int32_t;

/// One button of the ring, as the ring hands it over.
class BuildingOperateWidgetData {
public:
    virtual ~BuildingOperateWidgetData() = default;

#define OPERATE_FIELD(Type, Name, initial)                  \
public:                                                     \
    virtual Type get##Name() const { return Name##_; }      \
    virtual void set##Name(Type value) { Name##_ = value; } \
                                                            \
private:                                                    \
    Type Name##_ = initial;

    OPERATE_FIELD(std::string, BtnName, {})
    OPERATE_FIELD(std::string, BtnPic, {})
    OPERATE_FIELD(std::string, BtnPic1, {})
    OPERATE_FIELD(BuildingOperateType, BtnType, kOperateNone)
    OPERATE_FIELD(int32_t, BuildingId, 0)
    OPERATE_FIELD(int32_t, ExtBuildingId, 0)
    OPERATE_FIELD(int32_t, Pos, 0)
    OPERATE_FIELD(int32_t, CityGroundId, 0)
    OPERATE_FIELD(bool, IsBlinkLight, false)
    OPERATE_FIELD(BuildingOperateLayerMode, OperateTypeMode, 0)
#undef OPERATE_FIELD
};

/// A round button of the ring: its picture, caption, an optional second line and glow. The bull's buttons also show
/// the training countdown and the training cost, kept current every frame.
class BuildingOperateWidget : public UIWidget {
public:
    /// The glow's action.
    static constexpr int32_t kGlowTag = 20220122;
    static constexpr int32_t kTameBull = BuildingType::kTameBull;

    CREATE_WITH_INIT(BuildingOperateWidget)

    bool init();
    void update(float seconds) override;
    /// Whether the tap was on the button; the action runs unless the record's mode makes taps inert.
    virtual bool onClick(engine::Touch* touch);

    void setData(std::shared_ptr<BuildingOperateWidgetData> record);
    void refreshView();
    bool isClick(engine::Touch* touch);
    engine::Button* getBtn();
    std::shared_ptr<BuildingOperateWidgetData> getData() const { return data; }

private:
    bool isBull() const { return buildingId == kTameBull && extBuildingId == kTameBull; }
    void showSingleLine(const std::string& caption);
    void showTwoLines(const std::string& second, const std::string& caption);
    /// "(held/needed)" of the gold and item buttons.
    std::string costText() const;
    void readTrainingCost();
    void startGlow();

    std::shared_ptr<BuildingOperateWidgetData> data;
    engine::Widget* layout = nullptr;
    engine::Widget* secondLabel = nullptr;
    engine::Widget* captionLabel = nullptr;
    engine::Widget* iconImage = nullptr;
    engine::Size iconSize;
    engine::Widget* glowImage = nullptr;
    float captionY = 0;
    int32_t buildingId = -1;
    int32_t extBuildingId = -1;
    BuildingOperateType type = kOperateNone;
    int64_t trainingEnd = 0;
    int32_t trainingItem = -1;
    int32_t trainingPrice = 0;
};
