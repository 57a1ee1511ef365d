#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

class ArmatureWidget;
class TameBullOXData;
namespace engine {
class ImageView;
}

/// The panel over the tamed bull-ox in the city: the beast or its empty pen, a tip, and the progress of its training
/// or of its production. It serves the tutorial's steps that point at the beast and at its product.
class TameBeastWidget : public UIWidget {
public:
    static constexpr float kWidth = 250;
    static constexpr float kHeight = 280;
    static constexpr int32_t kBeastTag = 202112011;
    static constexpr int32_t kBeastZOrder = 1300000000;
    static constexpr int32_t kTraining = 1;
    static constexpr int32_t kProducing = 2;
    static constexpr int32_t kTameOxEffect = 35101;

    CREATE_WITH_INIT(TameBeastWidget)
    bool init();

    /// Takes the beast's record and the tuning numbers, and refreshes.
    void setData();
    void refreshView();
    void setProgressBar();
    void setTameBullOXAction();
    void updatePerSecond(float seconds);
    bool onClick(engine::Touch* touch);
    void update(float) override {}
    /// Hides the beast, the panel and the pen while the city changes the beast's state.
    void resetUIVisible();

    /// The tutorial's button on the widget, for the steps that point at the beast or its product.
    engine::Widget* getUIButton(int32_t* type, engine::Vec2* position);
    bool onGuideClick(engine::Touch* touch);

private:
    /// The time left until the production ends.
    void showTimeLeft();
    /// What the tip over the beast says of its training or its product.
    std::string tipText() const;
    void startTicking();
    void stopTicking();
    bool trained() const { return trainingPoints >= trainingTarget; }

    engine::Widget* touchArea = nullptr;
    engine::ImageView* holdImage = nullptr;
    ArmatureWidget* armature = nullptr;
    std::shared_ptr<TameBullOXData> beastData;
    int32_t status = -1;
    int32_t productAmount = -1;
    std::string positionText = "-1";
    /// Server milliseconds.
    int64_t productionEnd = 0;
    int64_t productionDuration = 0;
    bool producing = false;
    int32_t secondValue = 0;
    int32_t trainingTarget = 0;
    int32_t trainingPoints = 0;
    int32_t positionIndex = 0;
    engine::Size widgetSize;
    std::string armatureName = "niutouguai_stand_01";
    bool guideTriggered = false;
    bool guideTriggerPosted = false;
    bool ticking_ = false;
};
